/*
 * Carries one message per sealed frame in each direction, between the encoded text and the
 * channel's box, leaving the frame's order and delivery to the pipe.
 */
#include "people/sessions/sync_sealed.h"

#include <exception>

namespace plimsy {

void sendSealed(const SyncMessage& message, SyncChannel& channel, SyncPipe& pipe) {
    Bytes plain = message.encoded();
    SyncFrame frame;
    frame.t = SyncFrame::Kind::sealed;
    frame.box = channel.seal(plain);
    pipe.send(frame);
}

SyncMessage receiveSealed(SyncChannel& channel, SyncPipe& pipe) {
    SyncFrame frame = pipe.receive();
    if (frame.t == SyncFrame::Kind::refused)
        throw SyncProtocolError::refused(frame.refusal.value_or(SyncRefusal::unknownPairing()));
    // The box is tested here because the opening below dereferences it.
    if (frame.t != SyncFrame::Kind::sealed || !frame.box) throw SyncProtocolError::unexpected("sealed");

    Bytes plain;
    try {
        plain = channel.open(*frame.box);
    } catch (const SyncProtocolError&) {
        throw;
    } catch (const std::exception&) {
        // Tampered, too short or sealed under other keys: the peer learns nothing more.
        throw SyncProtocolError::malformed("seal");
    }
    // Told after the box has opened but before decoding, so unreadable JSON still counts as
    // opened.
    pipe.opened();
    return SyncMessage::decode(plain);
}

}  // namespace plimsy
