/*
 * Checks the sealed channel between phone and Mac: separate keys for each direction, a running
 * count that serves as the nonce, and the refusal of replayed, reordered, altered, short or
 * foreign boxes. Both ends of a pair are built from one seal key and the same two nonces, so what
 * one seals the other can open. Sealing and opening advance counts held in the channels, which
 * makes the order of calls part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/sync/sync_channel.h"
#include "people/sync/sync_errors.h"

namespace plimsy {
namespace sync_channel_test {

using SyncPAKE::Role;

// The channels are built from the three byte strings above them. Members are initialised in the
// order they are declared, so the strings must stay first. The material is random for each pair,
// so tests compare keys with one another, not with fixed values.
struct Pair {
    Bytes sealKey = SyncPAKE::randomBytes(32);
    Bytes phoneNonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    Bytes macNonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    SyncChannel phone{sealKey, phoneNonce, macNonce, Role::phone};
    SyncChannel mac{sealKey, phoneNonce, macNonce, Role::mac};
};

// The whole error is compared, not just its type. A call that returns is reported as a failure,
// since opening the box is the wrong outcome here.
template <class Call>
void expectReplayed(Call call) {
    try {
        call();
        ADD_FAILURE() << "opened";
    } catch (const SyncProtocolError& error) {
        EXPECT_EQ(error, SyncProtocolError::replayed());
    }
}

template <class Call>
void expectChannelError(SyncChannelError::Kind kind, Call call) {
    try {
        call();
        ADD_FAILURE() << "opened";
    } catch (const SyncChannelError& error) {
        EXPECT_EQ(error.kind(), kind);
    }
}

TEST(SyncChannelTest, DirectionsHaveTheirOwnKeysAndLabels) {
    Pair pair;
    EXPECT_EQ(pair.phone.sendKey(), pair.mac.receiveKey());
    EXPECT_EQ(pair.mac.sendKey(), pair.phone.receiveKey());
    EXPECT_NE(pair.phone.sendKey(), pair.phone.receiveKey());
    EXPECT_EQ(pair.phone.sendLabel(), "phone>mac");
    EXPECT_EQ(pair.phone.receiveLabel(), "mac>phone");
    EXPECT_EQ(pair.mac.sendLabel(), "mac>phone");
    EXPECT_EQ(pair.phone.sent(), 0u);
    EXPECT_EQ(pair.phone.received(), 0u);
    // Another connection's nonces give other keys under the same seal key.
    SyncChannel again(pair.sealKey, SyncPAKE::randomBytes(32), pair.macNonce, Role::phone);
    // Changing the phone nonce alone is enough, as the seal key and the Mac nonce are reused.
    EXPECT_NE(again.sendKey(), pair.phone.sendKey());
}

TEST(SyncChannelTest, BoxesOpenInOrderAndCountBothWays) {
    Pair pair;
    std::vector<Bytes> boxes;
    for (const char* text : {"hello", "push", "ack"}) boxes.push_back(pair.phone.seal(viewOf(text)));
    EXPECT_EQ(pair.phone.sent(), 3u);
    // The first box of a connection starts with twelve zero bytes: the count is the nonce.
    EXPECT_EQ(Bytes(boxes[0].begin(), boxes[0].begin() + 12), Bytes(12, 0));
    // The count is big-endian, so the second box carries its 1 in the last of the twelve bytes.
    EXPECT_EQ(boxes[1][11], 1);
    // Twelve bytes of nonce, five of text and sixteen of tag make 33.
    EXPECT_EQ(boxes[0].size(), 12 + 5 + 16u);
    EXPECT_EQ(textOf(pair.mac.open(boxes[0])), "hello");
    EXPECT_EQ(textOf(pair.mac.open(boxes[1])), "push");
    EXPECT_EQ(textOf(pair.mac.open(boxes[2])), "ack");
    EXPECT_EQ(pair.mac.received(), 3u);
    // The Mac's own count starts at 0 for its first answer.
    EXPECT_EQ(textOf(pair.phone.open(pair.mac.seal(viewOf("delta")))), "delta");
}

TEST(SyncChannelTest, ReplayedSkippedAndReorderedBoxesAreRefusedWithoutLosingPlace) {
    Pair pair;
    Bytes first = pair.phone.seal(viewOf("one"));
    Bytes second = pair.phone.seal(viewOf("two"));
    Bytes third = pair.phone.seal(viewOf("three"));
    expectReplayed([&] { pair.mac.open(second); });  // skips a count
    // A refused box does not advance the count, so the box that was expected can still be opened
    // next.
    EXPECT_EQ(pair.mac.received(), 0u);
    EXPECT_EQ(textOf(pair.mac.open(first)), "one");
    // The Mac now expects count 1. The first box carries 0 and the third 2, so both are refused
    // until the second has been opened.
    expectReplayed([&] { pair.mac.open(first); });  // the same box again
    expectReplayed([&] { pair.mac.open(third); });  // out of order
    EXPECT_EQ(textOf(pair.mac.open(second)), "two");
    EXPECT_EQ(textOf(pair.mac.open(third)), "three");
}

TEST(SyncChannelTest, TamperedShortAndForeignBoxesFail) {
    Pair pair;
    Bytes box = pair.phone.seal(viewOf("hello"));
    Bytes tampered = box;
    // Index 14 is past the twelve nonce bytes, so the count still fits and the failure comes from
    // authentication, not from the replay check.
    tampered[14] ^= 0x40;  // ciphertext
    expectChannelError(SyncChannelError::Kind::authenticationFailure, [&] { pair.mac.open(tampered); });
    Bytes badTag = box;
    badTag.back() ^= 1;
    expectChannelError(SyncChannelError::Kind::authenticationFailure, [&] { pair.mac.open(badTag); });
    // The nonce and tag alone take 28 bytes, so 27 is the longest box that is too short.
    expectChannelError(SyncChannelError::Kind::boxTooShort, [&] { pair.mac.open(Bytes(27, 0)); });
    expectChannelError(SyncChannelError::Kind::boxTooShort, [&] { pair.mac.open({}); });
    EXPECT_EQ(pair.mac.received(), 0u);
    // The unaltered box of that count still opens.
    EXPECT_EQ(textOf(pair.mac.open(box)), "hello");

    // A box opens on no channel of its own role: the key and label belong to the other direction.
    Pair other;
    Bytes phoneBox = other.phone.seal(viewOf("x"));
    SyncChannel secondPhone(other.sealKey, other.phoneNonce, other.macNonce, Role::phone);
    // The box carries count 0 and this channel has opened nothing yet, so the count matches and
    // the wrong key is what makes it fail.
    expectChannelError(SyncChannelError::Kind::authenticationFailure, [&] { secondPhone.open(phoneBox); });
    // Nor under another connection's keys.
    Pair third;
    expectChannelError(SyncChannelError::Kind::authenticationFailure, [&] { third.mac.open(phoneBox); });
}

TEST(SyncChannelTest, NonceLayout) {
    EXPECT_EQ(toHex(SyncChannel::nonce(0)), "000000000000000000000000");
    // Four zero bytes come first, then the eight bytes of the count with the highest first.
    EXPECT_EQ(toHex(SyncChannel::nonce(0x0102030405060708ull)), "000000000102030405060708");
}

}  // namespace sync_channel_test
}  // namespace plimsy
