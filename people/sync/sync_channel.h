// The sealed channel of one sync connection. Each direction has its own key, derived from the
// pairing's seal key and both devices' fresh connection nonces, and its own message counter,
// which is also the nonce: a box must be the next one of its direction or it is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "people/base/bytes.h"
#include "people/base/errors.h"
#include "people/sync/sync_pake.h"

namespace plimsy {

// A box the channel cannot open for a reason other than its count: too short to be a box, or
// failing authentication (tampered, or sealed under other keys).
class SyncChannelError : public Error {
public:
    enum class Kind { boxTooShort, authenticationFailure };
    explicit SyncChannelError(Kind kind);
    Kind kind() const { return kind_; }
    bool operator==(const SyncChannelError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

class SyncChannel {
public:
    // Length of each device's connection nonce.
    static constexpr std::size_t nonceBytes = 32;

    // Both counters start at 0. The HKDF salt is the phone's nonce followed by the Mac's, on
    // both devices; a phone channel sends under "phone>mac" and receives under "mac>phone".
    SyncChannel(ByteView sealKey, ByteView phoneNonce, ByteView macNonce, SyncPAKE::Role role);

    // HKDF-SHA256 of the seal key with the salt, info = the channel-key label and the
    // direction label; 32 bytes.
    static Bytes key(std::string_view directionLabel, ByteView sealKey, ByteView salt);
    // Four zero bytes, then the count as 8 bytes big-endian.
    static Bytes nonce(std::uint64_t count);

    // ChaCha20-Poly1305 under the send key, the count as nonce and the send label as associated
    // data; the combined box. The count advances even when sealing fails.
    Bytes seal(ByteView plain);
    // Opens the next box of the peer's direction. A box under 28 bytes throws SyncChannelError
    // boxTooShort; another count throws SyncProtocolError replayed; a failed authentication
    // throws SyncChannelError authenticationFailure. The count advances only on success.
    Bytes open(ByteView box);

    const Bytes& sendKey() const { return sendKey_; }
    const Bytes& receiveKey() const { return receiveKey_; }
    const std::string& sendLabel() const { return sendLabel_; }
    const std::string& receiveLabel() const { return receiveLabel_; }
    std::uint64_t sent() const { return sent_; }
    std::uint64_t received() const { return received_; }

private:
    Bytes sendKey_;
    Bytes receiveKey_;
    std::string sendLabel_;
    std::string receiveLabel_;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};

}  // namespace plimsy
