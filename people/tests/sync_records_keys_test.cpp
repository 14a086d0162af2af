/*
 * Pins down the rules by which sync turns handles into person keys, reduces texts to digests and
 * picks the winner of two actions. The key tests build on each other: handles give a sorted key
 * list, its smallest entry is the person's id, and a last step settles keys that several people
 * share. The digest tests show which differences in a list of texts must survive hashing. The
 * last-action tests fix how far a stamp may lie in the future and how equal times are decided.
 * Time is passed in as a fixed value, so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {
namespace sync_records_keys_test {

TEST(SyncKeysTest, PersonIdIsTheSmallestKeyOfAnyList) {
    EXPECT_EQ(SyncPersonKey::id({}), std::nullopt);
    EXPECT_EQ(SyncPersonKey::id({"bb"}), "bb");
    EXPECT_EQ(SyncPersonKey::id({"c3", "a1", "c3", "b2", "a1"}), "a1");
}

TEST(SyncKeysTest, KeysFromHandlesAreDistinctSortedAndSkipUnusableOnes) {
    // Four handles give two keys. Both phone spellings reduce to 5551234567, the address is
    // lower-cased, and "not a number" yields nothing.
    const std::string salt = "pairing-salt";
    std::vector<NormalizedHandle> handles{
        {HandleKind::phone, "+15551234567"},
        {HandleKind::email, "Ann@Example.com"},
        {HandleKind::phone, "not a number"},
        {HandleKind::phone, "(555) 123-4567"},  // the same ten digits as the first
    };
    std::vector<std::string> keys = SyncPersonKey::keys(handles, salt);
    std::vector<std::string> expected{HandleKey::key(salt, "5551234567"),
                                      HandleKey::key(salt, "ann@example.com")};
    // The order of the two salted keys cannot be read off the handles, so the expected list is
    // sorted before the comparison.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(SyncPersonKey::id(keys), expected.front());

    // Order of the handles does not matter; the kind is not consulted.
    std::vector<NormalizedHandle> reversed(handles.rbegin(), handles.rend());
    // This is the parenthesised phone number. Relabelled as email, it must still fold into the
    // same phone key and not add a third one.
    reversed[0].kind = HandleKind::email;
    EXPECT_EQ(SyncPersonKey::keys(reversed, salt), expected);

    EXPECT_TRUE(SyncPersonKey::keys({{HandleKind::phone, "--"}, {HandleKind::email, "  "}}, salt).empty());
}

// A shared key is dropped from a list that still has another key. A gives up k because m remains,
// while B keeps it. C and D both hold y, and both drop it because x and z remain.
TEST(SyncKeysTest, OwnSettlesSharedKeys) {
    std::map<std::string, std::vector<std::string>> people{
        {"A", {"k", "m"}},
        {"B", {"k"}},
        {"C", {"x", "y", "x"}},  // repeats within one list count once and stay repeated
        {"D", {"y", "z"}},
    };
    auto owned = SyncPersonKey::own(people);
    ASSERT_EQ(owned.size(), 4u);
    EXPECT_EQ(owned["A"], (std::vector<std::string>{"m"}));
    EXPECT_EQ(owned["B"], (std::vector<std::string>{"k"}));  // nothing else would be left
    EXPECT_EQ(owned["C"], (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(owned["D"], (std::vector<std::string>{"z"}));
}

// The literal digests hold the output format fixed, so a change to the hashing or the separator
// fails here even if it is consistent with itself.
TEST(SyncDigestTest, Vectors) {
    EXPECT_EQ(SyncDigest::of({"abc"}), "ba7816bf8f01cfea414140de");
    EXPECT_EQ(SyncDigest::of({"a", "b", "c"}), "e0dee694aed26d323b0d8b86");
    EXPECT_EQ(SyncDigest::of({}), "e3b0c44298fc1c149afbf4c8");
    // The separator sits between the parts only.
    EXPECT_NE(SyncDigest::of({"a", "bc"}), SyncDigest::of({"ab", "c"}));
    // A single empty part has no neighbour to be separated from, so it hashes the same text as no
    // parts at all.
    EXPECT_EQ(SyncDigest::of({""}), SyncDigest::of({}));
    std::string digest = SyncDigest::of({"Zoë", "ünïcode"});
    EXPECT_EQ(digest.size(), 24u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// The keys are put in order before hashing, so callers need not sort them. Repeats are kept: a, b,
// b is a different list from a, b.
TEST(SyncDigestTest, ContactKeysIgnoreOrderButNotRepeats) {
    EXPECT_EQ(SyncContactKeys::digest({"b", "a", "c"}), SyncDigest::of({"a", "b", "c"}));
    EXPECT_EQ(SyncContactKeys::digest({"c", "b", "a"}), SyncContactKeys::digest({"a", "c", "b"}));
    EXPECT_NE(SyncContactKeys::digest({"a", "b", "b"}), SyncContactKeys::digest({"a", "b"}));
}

// The limit is inclusive. A stamp exactly 86,400 seconds ahead stands, one a millisecond further
// is replaced by now, and past times are left alone.
TEST(LastActionWinsTest, EffectiveTimeCapsTheFutureAtNow) {
    const Date now = Date::since1970(1'700'000'000);
    EXPECT_EQ(LastActionWins::futureSlack, 86'400.0);
    EXPECT_EQ(LastActionWins::effective(now.adding(86'400), now), now.adding(86'400));
    EXPECT_EQ(LastActionWins::effective(now.adding(86'400.001), now), now);
    EXPECT_EQ(LastActionWins::effective(now.adding(-5), now), now.adding(-5));
}

TEST(LastActionWinsTest, Table) {
    const Date now = Date::since1970(1'700'000'000);
    const Date at = now.adding(-60);
    const SyncDevice phone = SyncDevice::phone;
    const SyncDevice mac = SyncDevice::mac;
    struct Case {
        const char* name;
        SyncStamp incoming;
        std::optional<SyncStamp> held;
        bool wins;
    };
    // The later effective time wins whatever the device. On equal times the phone beats the mac,
    // and an incoming stamp from the same device as the held one wins.
    const Case cases[] = {
        {"nothing held", {at, mac}, std::nullopt, true},
        {"later mac over phone", {at.adding(1), mac}, SyncStamp{at, phone}, true},
        {"later phone over mac", {at.adding(0.001), phone}, SyncStamp{at, mac}, true},
        {"earlier phone", {at.adding(-1), phone}, SyncStamp{at, mac}, false},
        {"earlier mac", {at.adding(-1), mac}, SyncStamp{at, mac}, false},
        {"same phone phone", {at, phone}, SyncStamp{at, phone}, true},
        {"same mac mac", {at, mac}, SyncStamp{at, mac}, true},
        {"same phone over mac", {at, phone}, SyncStamp{at, mac}, true},
        {"same mac over phone", {at, mac}, SyncStamp{at, phone}, false},
        // Both far in the future count as now: the device tie-break decides.
        {"future mac over future phone",
         {now.adding(200'000), mac},
         SyncStamp{now.adding(90'000), phone},
         false},
        {"future phone over future mac",
         {now.adding(90'000), phone},
         SyncStamp{now.adding(200'000), mac},
         true},
        // A future stamp counts as now and so loses to nothing later than now.
        {"future vs slightly future", {now.adding(90'000), mac}, SyncStamp{now.adding(10), mac}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastActionWins::incomingWins(c.incoming, c.held, now), c.wins) << c.name;
}

}  // namespace sync_records_keys_test
}  // namespace plimsy
