/*
 * Checks how a SyncMirror is stored, counted and merged with what the phone pushes. Encoding must
 * reproduce a fixture exactly, keeping absent and empty optional maps apart. apply compares each
 * pushed record with the held one and with its tombstone by time, reports what it accepted or
 * ignored, and prunes old tombstones. The current moment is passed in, so the limits can be tested
 * to the second.
 */
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/mirror/sync_mirror.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace mirror_store_test {

using Texts = std::vector<std::string>;

const Date kNow = Date::since1970(1'700'000'000);

SyncPlacement placement(Texts keys, Layer layer, Date at, SyncDevice device = SyncDevice::phone) {
    // Ring and pull are fixed, so a test that needs to tell two records apart changes one of them
    // by hand.
    return SyncPlacement(std::move(keys), layer, Ring::second, Pull::leanIn, at, device);
}

TEST(MirrorStoredForm, GoldenRoundTripsByteForByte) {
    std::string golden = testing::fixture("people", "mirror/golden.json");
    SyncMirror mirror = decodeSyncMirror(golden);
    // Compared as text, so key order, number format and the presence of empty maps all count.
    EXPECT_EQ(encodeSyncMirror(mirror), golden);
    ASSERT_TRUE(mirror.macOutbox.has_value());  // present and empty survives
    EXPECT_TRUE(mirror.macOutbox->empty());
    EXPECT_FALSE(mirror.macReasons.has_value());
    EXPECT_EQ(mirror.macSeq, 3);
}

TEST(MirrorStoredForm, NewMirrorHasSevenKeysAndDecodingNeedsThem) {
    SyncMirror mirror("e1");
    // The seven base fields are written even when empty; unset optional ones are left out.
    EXPECT_EQ(
        encodeSyncMirror(mirror),
        R"({"crews":{},"epoch":"e1","flags":{},"names":{},"placements":{},"stars":{},"tombstones":{}})");
    EXPECT_EQ(decodeSyncMirror(encodeSyncMirror(mirror)), mirror);
    // The stars key is missing here, and a missing base field is an error, not an empty map.
    EXPECT_THROW(decodeSyncMirror(
                     R"({"crews":{},"epoch":"e1","flags":{},"names":{},"placements":{},"tombstones":{}})"),
                 json::JsonError);
    // macSeq may be absent, but when present it has to be a number; the text 1 is not converted.
    EXPECT_THROW(
        decodeSyncMirror(
            R"({"crews":{},"epoch":"e1","flags":{},"names":{},"placements":{},"stars":{},"tombstones":{},"macSeq":"1"})"),
        json::JsonError);
}

TEST(MirrorViews, CountsRestoreAndPlacedLabels) {
    SyncMirror mirror("e");
    auto family = placement({"b", "a"}, Layer::family, kNow);
    auto friends = placement({"a", "b"}, Layer::friend_, kNow);
    mirror.placements[family.id] = family;
    mirror.placements[friends.id] = friends;
    // A record with no keys, filed under its own id. It raises the placements to 3 but adds no
    // person, and the other two share the same keys in a different order, so they make one person.
    SyncPlacement keyless = family;
    keyless.id = "|social";
    keyless.keys = {};
    mirror.placements[keyless.id] = keyless;
    mirror.stars["t1"] = SyncStar("t1", true, kNow, SyncDevice::phone);
    mirror.stars["t2"] = SyncStar("t2", false, kNow, SyncDevice::phone);
    SyncCounts counts = mirror.counts();
    EXPECT_EQ(counts.placements, 3);
    EXPECT_EQ(counts.people, 1);
    // t2 is stored with its star off and does not count.
    EXPECT_EQ(counts.stars, 1);
    EXPECT_EQ(mirror.placedOnlyOnPhone({}), 1);
    // Sharing one key is enough to match the person, so b alone brings the count to 0.
    EXPECT_EQ(mirror.placedOnlyOnPhone({"b"}), 0);

    mirror.labels = std::map<std::string, SyncPersonLabels>{};
    (*mirror.labels)["a"] = SyncPersonLabels({"a"}, {"x"}, std::nullopt, kNow, SyncDevice::phone);
    (*mirror.labels)["z"] = SyncPersonLabels({"z"}, {"x"}, std::nullopt, kNow, SyncDevice::phone);
    mirror.macPlace({"z"}, Layer::family, Ring::inner, std::nullopt, kNow);  // only queued on the Mac
    // z has labels and a queued Mac placement, but only placements from the phone count here,
    // which leaves a.
    EXPECT_EQ(mirror.placedLabels().size(), 1u);
    EXPECT_TRUE(mirror.placedLabels().contains("a"));

    SyncItems restore = SyncMirror("e").restore();
    EXPECT_TRUE(restore.placements.empty() && restore.flags.empty() && restore.stars.empty());
    // Crews and labels are unset, not empty lists; in a push the two mean different things.
    EXPECT_FALSE(restore.crews || restore.labels);
}

// --- Merging ----------------------------------------------------------------------------

SyncPush pushOf(SyncItems items, std::vector<SyncTombstone> removed = {}) {
    // The epoch equals that of the mirrors below, and 5 is the number the mirror stores as its
    // seq.
    return SyncPush("e", 5, std::move(items), std::move(removed), SyncCounts{});
}

TEST(MirrorMerge, LastActionWinsTable) {
    struct Case {
        const char* name;
        double heldAt;
        SyncDevice heldDevice;
        double pushedAt;
        SyncDevice pushedDevice;
        bool accepted;
    };
    // Times are seconds relative to kNow. At equal times the phone beats the Mac, and a push from
    // the same device replaces what is held.
    const Case cases[] = {
        {"later wins", 0, SyncDevice::phone, 10, SyncDevice::phone, true},
        {"earlier loses", 10, SyncDevice::phone, 0, SyncDevice::phone, false},
        {"phone over mac at equal time", 0, SyncDevice::mac, 0, SyncDevice::phone, true},
        {"mac over phone at equal time", 0, SyncDevice::phone, 0, SyncDevice::mac, false},
        {"same device at equal time", 0, SyncDevice::phone, 0, SyncDevice::phone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncMirror mirror("e");
        auto held = placement({"a"}, Layer::family, kNow.adding(c.heldAt), c.heldDevice);
        // The pushed record has ring second, so the ring afterwards shows which of the two was
        // kept.
        held.ring = Ring::outer;
        mirror.placements[held.id] = held;
        SyncItems items;
        items.placements = {placement({"a"}, Layer::family, kNow.adding(c.pushedAt), c.pushedDevice)};
        // The moment passed in lies after all stamps in the table, so capping of future times does
        // not disturb the comparison.
        auto applied = mirror.apply(pushOf(items), kNow.adding(100));
        EXPECT_EQ(applied.accepted, c.accepted ? 1 : 0);
        EXPECT_EQ(applied.ignored, c.accepted ? 0 : 1);
        EXPECT_EQ(mirror.placements.at(held.id).ring == Ring::second, c.accepted);
    }
}

TEST(MirrorMerge, FutureTimesAreCappedAndTombstonesBeatOlderRecords) {
    SyncMirror mirror("e");
    SyncItems items;
    items.placements = {placement({"a"}, Layer::family, kNow.adding(2 * 86'400))};
    mirror.apply(pushOf(items), kNow);
    // The stamp was two days ahead. Capped to the push time, it can still be beaten by later
    // actions.
    EXPECT_EQ(mirror.placements.at("a|family").actedAt, kNow);
    EXPECT_EQ(mirror.lastPushAt, kNow);
    EXPECT_EQ(mirror.seq, 5);

    // A tombstone later than the stored record: being later than the record is not enough.
    mirror.tombstones["placement:a|family"] =
        SyncTombstone(SyncTombstone::Kind::placement, "a|family", kNow.adding(50), SyncDevice::phone);
    // 20 is later than the stored record but earlier than the tombstone at 50, so it is ignored.
    // At 60 it beats both, and the outdated tombstone is erased.
    items.placements = {placement({"a"}, Layer::family, kNow.adding(20))};
    auto applied = mirror.apply(pushOf(items), kNow.adding(100));
    EXPECT_EQ(applied.ignored, 1);
    items.placements = {placement({"a"}, Layer::family, kNow.adding(60))};
    applied = mirror.apply(pushOf(items), kNow.adding(100));
    EXPECT_EQ(applied.accepted, 1);
    EXPECT_FALSE(mirror.tombstones.contains("placement:a|family"));
}

TEST(MirrorMerge, RemovalsAfterRecordsAndOldTombstonesPruned) {
    SyncMirror mirror("e");
    SyncItems items;
    items.placements = {placement({"a"}, Layer::family, kNow)};
    SyncTombstone removal(SyncTombstone::Kind::placement, "a|family", kNow.adding(1), SyncDevice::phone);
    auto applied = mirror.apply(pushOf(items, {removal}), kNow.adding(10));
    // The record and its removal both count. Since removals are applied after records, the
    // placement added by this same push is gone at the end.
    EXPECT_EQ(applied.accepted, 2);
    EXPECT_TRUE(mirror.placements.empty());
    EXPECT_TRUE(mirror.tombstones.contains("placement:a|family"));

    const double day = 86'400;
    SyncMirror old("e");
    old.flags["a|deferred"] =
        SyncFlag({"a"}, SyncFlag::Kind::deferred, std::nullopt, kNow.adding(-40 * day), SyncDevice::phone);
    // The removal is 31 days old yet later than the flag at 40, so it deletes the flag first and
    // is then pruned itself within the same push.
    SyncTombstone oldRemoval(SyncTombstone::Kind::flag, "a|deferred", kNow.adding(-31 * day),
                             SyncDevice::phone);
    applied = old.apply(pushOf({}, {oldRemoval}), kNow);
    EXPECT_EQ(applied.accepted, 1);
    EXPECT_TRUE(old.flags.empty());
    EXPECT_TRUE(old.tombstones.empty());

    SyncMirror aging("e");
    // Tombstones last 30 days, or 2,592,000 seconds: one second short of that is kept, exactly
    // that is dropped.
    aging.tombstones["flag:x"] =
        SyncTombstone(SyncTombstone::Kind::flag, "x", kNow.adding(-2'591'999), SyncDevice::phone);
    aging.tombstones["flag:y"] =
        SyncTombstone(SyncTombstone::Kind::flag, "y", kNow.adding(-2'592'000), SyncDevice::phone);
    aging.prune(kNow);
    EXPECT_TRUE(aging.tombstones.contains("flag:x"));
    EXPECT_FALSE(aging.tombstones.contains("flag:y"));
}

TEST(MirrorMerge, StarsLabelsAndHeld) {
    SyncMirror mirror("e");
    SyncItems items;
    items.stars = {SyncStar("t", true, kNow, SyncDevice::phone)};
    EXPECT_EQ(mirror.apply(pushOf(items), kNow).starsChanged.size(), 1u);
    auto again = mirror.apply(pushOf(items), kNow);
    // Equal time and device means accepted again, but the star's value is the same, so no change
    // is reported.
    EXPECT_EQ(again.accepted, 1);
    EXPECT_TRUE(again.starsChanged.empty());

    EXPECT_FALSE(mirror.labels.has_value());
    items = {};
    // An empty list still says that the phone sends labels, which turns the absent map into a
    // present one.
    items.labels = std::vector<SyncPersonLabels>{};
    mirror.apply(pushOf(items), kNow);
    ASSERT_TRUE(mirror.labels.has_value());
    EXPECT_TRUE(mirror.labels->empty());

    (*mirror.labels)["a"] = SyncPersonLabels({"a"}, {"x"}, std::nullopt, kNow.adding(50), SyncDevice::phone);
    // Labels with neither tags nor city remove the entry. The stamp at 60 beats the held one at
    // 50, though both lie ahead of the moment passed in.
    SyncPersonLabels cleared({"a"}, {}, std::nullopt, kNow.adding(60), SyncDevice::phone);
    SyncPersonLabels noID = cleared;
    noID.id = "";
    items.labels = std::vector<SyncPersonLabels>{cleared, noID};
    auto applied = mirror.apply(pushOf(items), kNow);
    EXPECT_EQ(applied.accepted, 1);
    // The record without an id is skipped and appears in neither count.
    EXPECT_EQ(applied.ignored, 0);
    EXPECT_TRUE(mirror.labels->empty());

    SyncPush removing = pushOf({});
    // Removals count as accepted even though no such labels are held.
    removing.labelsRemoved = Texts{"nobody", "other"};
    removing.held = Texts{"k"};
    EXPECT_EQ(mirror.apply(removing, kNow).accepted, 2);
    EXPECT_EQ(mirror.phoneHeld, Texts{"k"});
    // A push without held keys leaves the earlier list alone instead of clearing it.
    mirror.apply(pushOf({}), kNow);
    EXPECT_EQ(mirror.phoneHeld, Texts{"k"});
}

}  // namespace mirror_store_test
}  // namespace plimsy
