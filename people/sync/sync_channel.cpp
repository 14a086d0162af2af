/*
 * Derives one key for each direction and seals and opens boxes under a counter that serves as the
 * nonce. Sealing moves only the send counter and opening only the receive counter, so the
 * directions run independently. Boxes must be opened in the order in which they were sealed: once
 * one is lost, the next carries a count the receiver does not expect and is refused.
 */
#include "people/sync/sync_channel.h"

#include "people/base/crypto.h"
#include "people/base/crypto_labels.h"
#include "people/sync/sync_errors.h"

namespace plimsy {

static_assert(CryptoLabels::syncChannelKeyLabel.size() == 28);
static_assert(CryptoLabels::syncPhoneToMac.size() == 9 && CryptoLabels::syncMacToPhone.size() == 9);

namespace {

constexpr std::size_t kBoxNonce = 12;
constexpr std::size_t kBoxTag = 16;

}  // namespace

SyncChannelError::SyncChannelError(Kind kind)
    : Error(kind == Kind::boxTooShort ? "sealed box too short" : "sealed box failed authentication"),
      kind_(kind) {}

SyncChannel::SyncChannel(ByteView sealKey, ByteView phoneNonce, ByteView macNonce, SyncPAKE::Role role) {
    Bytes salt(phoneNonce.begin(), phoneNonce.end());
    salt.insert(salt.end(), macNonce.begin(), macNonce.end());
    bool phone = role == SyncPAKE::Role::phone;
    // The labels are crossed between the roles, so that one device's send key equals the other's
    // receive key.
    sendLabel_ = phone ? CryptoLabels::syncPhoneToMac : CryptoLabels::syncMacToPhone;
    receiveLabel_ = phone ? CryptoLabels::syncMacToPhone : CryptoLabels::syncPhoneToMac;
    sendKey_ = key(sendLabel_, sealKey, salt);
    receiveKey_ = key(receiveLabel_, sealKey, salt);
}

Bytes SyncChannel::key(std::string_view directionLabel, ByteView sealKey, ByteView salt) {
    Bytes info = bytesOf(CryptoLabels::syncChannelKeyLabel);
    info.insert(info.end(), directionLabel.begin(), directionLabel.end());
    return hkdfSha256(sealKey, salt, info, 32);
}

Bytes SyncChannel::nonce(std::uint64_t count) {
    Bytes out(kBoxNonce, 0);
    // The highest byte goes first: count 258 gives ten zero bytes, then 1 and 2.
    for (int i = 0; i < 8; ++i) out[4 + i] = static_cast<std::uint8_t>(count >> (56 - 8 * i));
    return out;
}

Bytes SyncChannel::seal(ByteView plain) {
    Bytes boxNonce = nonce(sent_);
    // Counted before sealing, so that no nonce is used twice under this key even if aeadSeal
    // throws.
    ++sent_;
    return aeadSeal(Aead::chaChaPoly, sendKey_, plain, viewOf(sendLabel_), std::move(boxNonce)).combined();
}

Bytes SyncChannel::open(ByteView box) {
    // The size test must come first, because the comparison below reads the first 12 bytes of the
    // box.
    if (box.size() < kBoxNonce + kBoxTag) throw SyncChannelError(SyncChannelError::Kind::boxTooShort);
    Bytes expected = nonce(received_);
    if (!std::equal(expected.begin(), expected.end(), box.begin())) throw SyncProtocolError::replayed();
    auto sealed = SealedBox::fromCombined(box);
    auto plain =
        sealed ? aeadOpen(Aead::chaChaPoly, receiveKey_, *sealed, viewOf(receiveLabel_)) : std::nullopt;
    if (!plain) throw SyncChannelError(SyncChannelError::Kind::authenticationFailure);
    // Reached only once the box has opened, so a damaged box leaves the count alone and the intact
    // one can still be opened.
    ++received_;
    return std::move(*plain);
}

}  // namespace plimsy
