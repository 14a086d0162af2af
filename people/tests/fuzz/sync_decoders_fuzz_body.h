// One input fed to every decoder that reads a peer's sync bytes: the length prefix and the
// frame as the connection pipe reads them, the frame decoder, the message decoder and the
// sealed channel. Any input must end in a value or in SyncProtocolError / SyncChannelError;
// a crash, a sanitizer report, another exception or a value that does not write and read back
// is a finding (the process aborts). Shared by the libFuzzer target and the smoke test.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "people/sync/sync_channel.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_wire.h"

namespace plimsy::fuzzing {

inline void mustHold(bool condition) {
    if (!condition) std::abort();
}

inline void feedFrame(ByteView body) {
    try {
        SyncFrame frame = SyncFrame::decode(body);
        // A frame that reads writes back and reads back as the same frame.
        mustHold(SyncFrame::decode(frame.encoded()) == frame);
    } catch (const SyncProtocolError& error) {
        mustHold(error == SyncProtocolError::malformed("frame"));
    }
}

inline void feedMessage(ByteView bytes) {
    try {
        SyncMessage message = SyncMessage::decode(bytes);
        // A message that reads writes back, and what it writes reads again.
        SyncMessage again = SyncMessage::decode(message.encoded());
        mustHold(again.kind() == message.kind());
    } catch (const SyncProtocolError& error) {
        mustHold(error == SyncProtocolError::malformed("message"));
    }
}

inline void feedChannel(ByteView box) {
    static const Bytes key(32, 0x5a);
    static const Bytes phoneNonce(32, 0x01);
    static const Bytes macNonce(32, 0x02);
    SyncChannel channel(key, phoneNonce, macNonce, SyncPAKE::Role::mac);
    try {
        Bytes plain = channel.open(box);
        feedMessage(plain);
    } catch (const SyncProtocolError& error) {
        mustHold(error == SyncProtocolError::replayed());
    } catch (const SyncChannelError&) {
        // A box that does not open is refused, as it should be.
    }
    mustHold(channel.received() <= 1);
}

inline void feedSyncDecoders(const std::uint8_t* data, std::size_t size) {
    ByteView bytes(data, size);
    if (size >= 4) {
        std::optional<std::uint32_t> length = SyncWire::lengthOf(bytes.first(4));
        mustHold(!length || *length <= SyncWire::maxFrameBytes);
        std::optional<std::uint32_t> clear = SyncWire::lengthOf(bytes.first(4), SyncWire::maxClearFrameBytes);
        mustHold(!clear || (*clear <= SyncWire::maxClearFrameBytes && clear == length));
        if (length && *length <= size - 4) feedFrame(bytes.subspan(4, *length));
    }
    feedFrame(bytes);
    feedMessage(bytes);
    feedChannel(bytes);
}

}  // namespace plimsy::fuzzing
