/*
 * Exercises the phone's record of what it has already sent, and how the next push is worked out
 * from it. A push first reduces the records, then compares their digests with the acknowledged
 * ones: new or changed records go out, and vanished ones turn into removals. It returns the
 * message together with the next acknowledged map, which the tests feed into a ledger to play the
 * following round. Crews and labels are optional lists, and absent means something other than
 * empty all the way through. A different epoch discards the comparison and starts the sequence
 * again.
 */
#include "people/sync/records/sync_phone_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/base/json_coding.h"

namespace plimsy {
namespace sync_records_ledger_test {

using Texts = std::vector<std::string>;

const Date kAt = Date::since1970(1'717'000'000);
// The half second makes sure that milliseconds survive coding. It is later than kAt, so a removal
// stamped with the push time can be told from a record's own time.
const Date kNow = Date::since1970(1'717'250'589.5);

SyncPlacement placement(const Texts& keys, Layer layer, Ring ring = Ring::inner) {
    return SyncPlacement(keys, layer, ring, Pull::hold, kAt, SyncDevice::phone);
}

// A phone with two placed people, a star, a flag, names (one unplaced with a full name),
// crews and labels (one of them empty).
SyncItems phoneItems() {
    // The ids used below come from the smallest key: the first placement is k1|friend although k2
    // is listed first. k9 has a name but no placement, and k3 has a labels record without labels.
    SyncItems items;
    items.placements = {placement({"k2", "k1"}, Layer::friend_), placement({"k3"}, Layer::family)};
    items.stars = {SyncStar("t1", true, kAt, SyncDevice::phone)};
    items.flags = {SyncFlag({"k3"}, SyncFlag::Kind::deferred, std::nullopt, kAt, SyncDevice::phone)};
    items.names = {
        SyncName({"k1", "k2"}, "Ann", std::nullopt, kAt, SyncDevice::phone, std::nullopt, "Ann Lee"),
        SyncName({"k9"}, "Bo", std::nullopt, kAt, SyncDevice::phone, std::nullopt, "Bo Diddley")};
    items.crews = std::vector<SyncCrew>{SyncCrew("c1", "Climbers", {"k1", "k3"}, kAt, SyncDevice::phone)};
    items.labels = std::vector<SyncPersonLabels>{
        SyncPersonLabels({"k1"}, {"run"}, std::nullopt, kAt, SyncDevice::phone),
        SyncPersonLabels({"k3"}, {}, std::nullopt, kAt, SyncDevice::phone),
    };
    return items;
}

// The default epoch and sequence stand for a ledger in mid-conversation, so a push under E1
// continues with 5.
SyncPhoneLedger ackedLedger(const std::map<std::string, std::string>& acked, std::int64_t seq = 4) {
    SyncPhoneLedger ledger;
    ledger.epoch = "E1";
    ledger.seq = seq;
    ledger.acked = acked;
    return ledger;
}

TEST(SyncPhoneLedgerTest, FreshLedgerCodesToTwoKeys) {
    // Optional fields that are not set are left out of the JSON. On reading, seq and acked are
    // required and digests must be strings, while a null optional counts as absent and unknown
    // keys are ignored.
    SyncPhoneLedger fresh;
    EXPECT_EQ(json::encode(json::Json(fresh)), R"({"acked":{},"seq":0})");
    EXPECT_EQ(json::decode(R"({"acked":{},"seq":0})").get<SyncPhoneLedger>(), fresh);
    EXPECT_THROW(json::decode(R"({"acked":{}})").get<SyncPhoneLedger>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"seq":0})").get<SyncPhoneLedger>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"seq":0,"acked":{"p:a":1}})").get<SyncPhoneLedger>(), json::JsonError);
    EXPECT_EQ(json::decode(R"({"acked":{},"seq":0,"fingerprint":null,"other":1})").get<SyncPhoneLedger>(),
              fresh);
}

TEST(SyncPhoneLedgerTest, FullLedgerRoundTrips) {
    SyncPhoneLedger ledger = ackedLedger({{"p:k1|friend", "d1"}, {"s:t1", "d2"}}, 9);
    ledger.fingerprint = "0a1b2c3d";
    ledger.macMark = "m7";
    // Set to an empty list on purpose, because it must come back as present and empty.
    ledger.macCardKeys = Texts{};
    ledger.contactKeysDigest = "cd";
    ledger.mirrorCounts = SyncCounts{1, 1, 0, 0, 1, 0};
    ledger.lastPullAt = kNow;
    ledger.lastMacDataAt = kAt;
    SyncLinkedInLedger linkedIn(std::string("L3"));
    linkedIn.states["https://www.linkedin.com/in/x"] = "c:k1";
    // The literal is split after the separator because a hex escape takes in every hex digit that
    // follows. Written in one piece, the b would become part of the escape.
    linkedIn.tags = std::map<std::string, std::string>{{"https://www.linkedin.com/in/x",
                                                        "a\x1e"
                                                        "b"}};
    ledger.linkedIn = linkedIn;
    ledger.heldDigest = "hd";
    BookCounts book;
    book.asOf = kAt;
    book.talkedTo = 12;
    ledger.bookCounts = book;
    json::Json coded = ledger;
    // Dates are coded as whole milliseconds since 1970, so 1,717,250,589.5 seconds becomes
    // 1717250589500.
    EXPECT_EQ(coded.at("lastPullAt"), 1717250589500);
    EXPECT_EQ(coded.at("macCardKeys"), json::Json::array());  // empty, not absent
    EXPECT_EQ(json::decode(json::encode(coded)).get<SyncPhoneLedger>(), ledger);
}

TEST(SyncPhoneLedgerTest, EntriesReduceNamesAndLabels) {
    SyncItems reduced = SyncPhoneLedger::entries(phoneItems());
    // k1 is the smallest key of a placement listed as k2, k1.
    EXPECT_EQ(reduced.names[0].fullName, "Ann Lee");
    // k9 has no placement, so only the full name is withheld and the first name still goes out.
    EXPECT_EQ(reduced.names[1].fullName, std::nullopt);
    EXPECT_EQ(reduced.names[1].firstName, "Bo");
    ASSERT_TRUE(reduced.labels);
    // The record for k3 carries no labels and is dropped, which leaves only k1.
    ASSERT_EQ(reduced.labels->size(), 1u);
    EXPECT_EQ((*reduced.labels)[0].id, "k1");
    EXPECT_EQ(reduced.placements, phoneItems().placements);
    EXPECT_EQ(reduced.crews, phoneItems().crews);

    // No placements: every full name goes, the rest of the names stays.
    SyncItems unplaced = phoneItems();
    // Without placements Ann counts as unplaced too, although she kept her full name above.
    unplaced.placements.clear();
    SyncItems stripped = SyncPhoneLedger::entries(unplaced);
    EXPECT_EQ(stripped.names[0].fullName, std::nullopt);
    EXPECT_EQ(stripped.names[0].firstName, "Ann");

    // Names without full names pass unchanged, placed or not.
    SyncItems plain;
    plain.names = {SyncName({"k9"}, "Bo", Bytes{1}, kAt, SyncDevice::phone)};
    EXPECT_EQ(SyncPhoneLedger::entries(plain).names, plain.names);

    // A labels record with tags but no id is dropped; absent labels stay absent; a list that
    // loses everything stays present and empty.
    SyncItems odd;
    // Without keys there is nothing to build an id from, so the record could not be tracked in the
    // acknowledged map.
    SyncPersonLabels noID({}, {"x"}, std::nullopt, kAt, SyncDevice::phone);
    odd.labels = std::vector<SyncPersonLabels>{noID};
    EXPECT_EQ(SyncPhoneLedger::entries(odd).labels, std::vector<SyncPersonLabels>{});
    EXPECT_EQ(SyncPhoneLedger::entries(SyncItems{}).labels, std::nullopt);
}

// A fresh ledger has no epoch and stands at sequence 0, so its first push is number 1 and carries
// every reduced record. With nothing acknowledged there is nothing to remove, and labelsRemoved
// stays absent instead of becoming an empty list.
TEST(SyncPhoneLedgerTest, FreshLedgerPushesEverything) {
    SyncCounts counts{2, 2, 1, 1, 2, 0};
    SyncPhoneLedger::Push out = SyncPhoneLedger().push(phoneItems(), "E1", kNow, counts);
    SyncItems reduced = SyncPhoneLedger::entries(phoneItems());
    EXPECT_EQ(out.push.items, reduced);
    EXPECT_EQ(out.push.seq, 1);
    EXPECT_EQ(out.push.epoch, "E1");
    EXPECT_TRUE(out.push.removed.empty());
    EXPECT_EQ(out.push.labelsRemoved, std::nullopt);
    EXPECT_EQ(out.push.counts, counts);
    EXPECT_EQ(out.push.held, std::nullopt);
    EXPECT_EQ(out.push.sends, std::nullopt);
    EXPECT_EQ(out.acked, reduced.digests());
    // The name of the unplaced person went out without its full name.
    EXPECT_EQ(out.acked.at("n:k9"), reduced.names[1].digest());
}

TEST(SyncPhoneLedgerTest, SameEpochAndNothingChanged) {
    auto first = SyncPhoneLedger().push(phoneItems(), "E1", kNow, {});
    // Feeding back the first push's acknowledged map plays the case where everything sent has
    // arrived.
    SyncPhoneLedger ledger = ackedLedger(first.acked, 4);
    auto again = ledger.push(phoneItems(), "E1", kNow, {});
    EXPECT_TRUE(again.push.items.placements.empty());
    EXPECT_TRUE(again.push.items.stars.empty());
    EXPECT_TRUE(again.push.items.flags.empty());
    EXPECT_TRUE(again.push.items.names.empty());
    // The records did include crews and labels, so the lists are present but empty: known, with
    // nothing new.
    EXPECT_EQ(again.push.items.crews, std::vector<SyncCrew>{});
    EXPECT_EQ(again.push.items.labels, std::vector<SyncPersonLabels>{});
    EXPECT_TRUE(again.push.removed.empty());
    EXPECT_EQ(again.push.labelsRemoved, std::nullopt);
    EXPECT_EQ(again.push.seq, 5);
    EXPECT_EQ(again.acked, ledger.acked);

    // Without crews and labels they stay absent.
    SyncItems bare = phoneItems();
    bare.crews.reset();
    bare.labels.reset();
    auto bareOut = ledger.push(bare, "E1", kNow, {});
    EXPECT_EQ(bareOut.push.items.crews, std::nullopt);
    EXPECT_EQ(bareOut.push.items.labels, std::nullopt);

    // A flag whose only change is its time and device does not go out again.
    SyncItems touched = phoneItems();
    touched.flags[0].actedAt = kNow;
    touched.flags[0].device = SyncDevice::mac;
    EXPECT_TRUE(ledger.push(touched, "E1", kNow, {}).push.items.flags.empty());
}

TEST(SyncPhoneLedgerTest, AnotherEpochStartsOver) {
    auto first = SyncPhoneLedger().push(phoneItems(), "E1", kNow, {});
    // Sequence 12 and the extra placement both belong to E1. Under E2 the push is number 1, not
    // 13, and p:gone|family produces no removal because the new epoch has no history.
    SyncPhoneLedger ledger = ackedLedger(first.acked, 12);
    ledger.acked["p:gone|family"] = "dd";
    auto out = ledger.push(phoneItems(), "E2", kNow, {});
    EXPECT_EQ(out.push.seq, 1);
    EXPECT_EQ(out.push.items, SyncPhoneLedger::entries(phoneItems()));
    EXPECT_TRUE(out.push.removed.empty());
}

TEST(SyncPhoneLedgerTest, VanishedRecordsBecomeRemovals) {
    auto first = SyncPhoneLedger().push(phoneItems(), "E1", kNow, {});
    SyncPhoneLedger ledger = ackedLedger(first.acked);
    // Acknowledged keys are a kind prefix, a colon and the record's id. None of the ones added
    // here has a matching record in phoneItems, so each counts as vanished.
    ledger.acked["c:c0"] = "old";
    ledger.acked["f:k0|excluded"] = "old";
    ledger.acked["p:k0|business"] = "old";
    ledger.acked["p:k0|family"] = "old";
    ledger.acked["n:k0"] = "old";
    ledger.acked["s:t0"] = "old";
    ledger.acked["l:k0"] = "old";

    SyncItems now = phoneItems();
    // The ring is part of the digest but not of the id, so the placement goes out again as
    // k3|family and is not also reported as removed.
    now.placements[1].ring = Ring::outer;                                                   // changed
    (*now.labels)[0] = SyncPersonLabels({"k1"}, {}, std::nullopt, kAt, SyncDevice::phone);  // cleared

    auto out = ledger.push(now, "E1", kNow, {});
    ASSERT_EQ(out.push.items.placements.size(), 1u);
    EXPECT_EQ(out.push.items.placements[0].id, "k3|family");
    // Clearing the labels of k1 leaves no record to send. The change travels as a removal in
    // labelsRemoved instead.
    EXPECT_EQ(out.push.items.labels, std::vector<SyncPersonLabels>{});

    using Kind = SyncTombstone::Kind;
    // The order follows the sorted acknowledged keys, c, f, n, p, and within placements business
    // comes before family. Each removal carries the push time, not the time of the lost record.
    std::vector<SyncTombstone> expected{
        {Kind::crew, "c0", kNow, SyncDevice::phone},
        {Kind::flag, "k0|excluded", kNow, SyncDevice::phone},
        {Kind::name, "k0", kNow, SyncDevice::phone},
        {Kind::placement, "k0|business", kNow, SyncDevice::phone},
        {Kind::placement, "k0|family", kNow, SyncDevice::phone},
    };
    EXPECT_EQ(out.push.removed, expected);  // grouped by kind, no star
    EXPECT_EQ(out.push.labelsRemoved, (Texts{"k0", "k1"}));
    // Removed keys leave the acknowledged map, or the same removal would be found again on the
    // next push. The star's key goes as well, although no removal is sent for it.
    EXPECT_FALSE(out.acked.contains("l:k1"));
    EXPECT_FALSE(out.acked.contains("s:t0"));

    // Without crews and labels in the records, their vanished keys produce nothing.
    now.crews.reset();
    now.labels.reset();
    auto bare = ledger.push(now, "E1", kNow, {});
    // The five removals from before lose the crew, which makes the flag the first. An absent list
    // says nothing about its records, so it must not be read as everything having been deleted.
    EXPECT_EQ(bare.push.removed.size(), 4u);
    EXPECT_EQ(bare.push.removed.front().kind, Kind::flag);
    EXPECT_EQ(bare.push.labelsRemoved, std::nullopt);
}

}  // namespace sync_records_ledger_test
}  // namespace plimsy
