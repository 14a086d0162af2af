#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "people/base/json_coding.h"
#include "people/mirror/mirror_filters.h"
#include "people/mirror/mirror_outcome.h"
#include "people/mirror/sync_mac_change.h"

namespace plimsy {
namespace mirror_types_test {

using Texts = std::vector<std::string>;

// The quarter second shows that times are stored in whole milliseconds: 1717250589.25 becomes
// 1717250589250.
const Date kAt = Date::since1970(1'717'250'589.25);

SyncMacChange change(std::int64_t seq, const std::string& key, Layer layer, bool withPlacement) {
    SyncMacChange out;
    out.seq = seq;
    // The id joins key and layer name, the same form that keys the outbox, such as k1|friend.
    out.id = key + "|" + std::string(rawValue(layer));
    out.keys = {key};
    out.layer = layer;
    // A change without a placement stands for a removal.
    if (withPlacement)
        out.placement = SyncPlacement({key}, layer, Ring::second, Pull::leanIn, kAt, SyncDevice::mac);
    out.actedAt = kAt;
    return out;
}

SyncMacEdit labelEdit(std::int64_t seq, const Texts& keys, const Texts& crews = {}) {
    // SyncLabelEdit derives the id itself, so keys may be passed in any order.
    return {seq, SyncLabelEdit(keys, SyncLabelEdit::Field::crews, {}, crews, kAt, SyncDevice::mac)};
}

TEST(MirrorTypesTest, MacChangeCoding) {
    SyncMacChange removal = change(3, "k1", Layer::friend_, false);
    // A removal leaves the placement key out instead of writing null.
    EXPECT_EQ(json::encode(json::Json(removal)),
              R"({"actedAt":1717250589250,"id":"k1|friend","keys":["k1"],"layer":"friend","seq":3})");
    EXPECT_EQ(json::decode(json::encode(json::Json(removal))).get<SyncMacChange>(), removal);
    // Reading is more lenient than writing: a null placement equals a missing one, and the unknown
    // key is ignored.
    auto nulled = json::decode(R"({"actedAt":1717250589250,"id":"k1|friend","keys":["k1"],"layer":"friend",)"
                               R"("placement":null,"seq":3,"extra":true})")
                      .get<SyncMacChange>();
    EXPECT_EQ(nulled, removal);

    SyncMacChange placing = change(4, "k1", Layer::business, true);
    std::string text = json::encode(json::Json(placing));
    // Keys are written in alphabetical order. The placement repeats some of these names, but find
    // returns the first match, which is the outer one.
    EXPECT_LT(text.find("\"actedAt\""), text.find("\"id\""));
    EXPECT_LT(text.find("\"layer\""), text.find("\"placement\""));
    EXPECT_LT(text.find("\"placement\""), text.find("\"seq\""));
    EXPECT_EQ(json::decode(text).get<SyncMacChange>(), placing);
    // The missing placement would be fine; it is the missing seq that makes this fail.
    EXPECT_THROW(
        json::decode(R"({"actedAt":1,"id":"k|friend","keys":[],"layer":"friend"})").get<SyncMacChange>(),
        json::JsonError);

    SyncMacChange later = removal;
    // One millisecond is enough to make two changes unequal, so the time takes part in the
    // comparison.
    later.actedAt = kAt.adding(0.001);
    EXPECT_NE(later, removal);
    EXPECT_EQ(change(3, "k1", Layer::friend_, false), removal);
}

TEST(MirrorTypesTest, MacEditCoding) {
    SyncMacEdit edit = labelEdit(5, {"k2", "k1"}, {"c2", "c1"});
    json::Json coded = edit;
    EXPECT_EQ(coded.at("seq"), 5);
    // The keys were given as k2, k1, and the id still starts with k1.
    EXPECT_EQ(coded.at("edit").at("id"), "k1|crews");
    EXPECT_EQ(json::decode(json::encode(coded)).get<SyncMacEdit>(), edit);
    EXPECT_THROW(json::decode(R"({"seq":5})").get<SyncMacEdit>(), json::JsonError);
    json::Json stringSeq = coded;
    // A number in quotes is refused, not converted.
    stringSeq["seq"] = "5";
    EXPECT_THROW(stringSeq.get<SyncMacEdit>(), json::JsonError);
}

TEST(MirrorTypesTest, OutcomeAndErrors) {
    SyncMirrorApplied applied;
    EXPECT_EQ(applied, SyncMirrorApplied{});
    applied.starsChanged.push_back(SyncStar("t", true, kAt, SyncDevice::phone));
    EXPECT_NE(applied, SyncMirrorApplied{});

    std::unordered_set<SyncMacEditError> seen;
    // Inserting each kind into a hash set shows that the eight are distinct both by hash lookup
    // and by equality.
    for (SyncMacEditError::Kind kind : allSyncMacEditErrorKinds) seen.insert(SyncMacEditError(kind));
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(SyncMacEditError(SyncMacEditError::Kind::lastInCrew),
              SyncMacEditError(SyncMacEditError::Kind::lastInCrew));
    // The message is the bare name of the kind, so renaming a kind changes the text.
    EXPECT_STREQ(SyncMacEditError(SyncMacEditError::Kind::phoneNeedsUpdate).what(), "phoneNeedsUpdate");
    EXPECT_NE(SyncMacPlacingError(SyncMacPlacingError::Kind::noKeys),
              SyncMacPlacingError(SyncMacPlacingError::Kind::notPlaced));
    // Callers can catch this through the common Error base.
    EXPECT_THROW(throw SyncMacPlacingError(SyncMacPlacingError::Kind::notPlaced), Error);
}

// The mirror's fields that carry what the phone says about people, and two that do not.
struct FakeMirror {
    // phoneWordDiffers accepts this struct because it asks only for members with these names.
    // Renaming one here breaks the build.
    std::map<std::string, SyncPlacement> placements;
    std::map<std::string, SyncFlag> flags;
    std::map<std::string, SyncName> names;
    std::map<std::string, SyncCrew> crews;
    std::optional<std::map<std::string, SyncPersonLabels>> labels;
    std::map<std::string, SyncStar> stars;
    std::optional<std::map<std::string, SyncMacChange>> macOutbox;
};

TEST(MirrorTypesTest, PhoneWordDiffers) {
    FakeMirror empty;
    // With no earlier mirror the answer is true, even when the new one is empty.
    EXPECT_TRUE(SyncMirrorRules::phoneWordDiffers(empty, nullptr));

    FakeMirror mirror;
    SyncPlacement placement({"k1"}, Layer::family, Ring::inner, Pull::hold, kAt, SyncDevice::phone);
    mirror.placements[placement.id] = placement;
    // Copied while the two are equal, so what is added to the copy below is the only difference.
    FakeMirror copy = mirror;
    EXPECT_FALSE(SyncMirrorRules::phoneWordDiffers(mirror, &copy));

    copy.stars["t"] = SyncStar("t", true, kAt, SyncDevice::phone);
    copy.macOutbox =
        std::map<std::string, SyncMacChange>{{"k1|friend", change(1, "k1", Layer::friend_, true)}};
    EXPECT_FALSE(SyncMirrorRules::phoneWordDiffers(copy, &mirror));

    FakeMirror emptyLabels = mirror;
    // Going from absent labels to an empty map counts as a difference, because it says that the
    // phone now sends labels.
    emptyLabels.labels = std::map<std::string, SyncPersonLabels>{};
    EXPECT_TRUE(SyncMirrorRules::phoneWordDiffers(emptyLabels, &mirror));

    FakeMirror moved = mirror;
    // The key and the number of placements stay the same, so the records themselves must be
    // compared.
    moved.placements.begin()->second.ring = Ring::outer;
    EXPECT_TRUE(SyncMirrorRules::phoneWordDiffers(moved, &mirror));
}

TEST(MirrorTypesTest, Unanswered) {
    // Numbers 2 and 5 leave a gap, so an answer can fall below, on or above an entry.
    std::map<std::string, SyncMacChange> outbox{{"a|family", change(2, "a", Layer::family, true)},
                                                {"b|family", change(5, "b", Layer::family, false)}};
    EXPECT_EQ(SyncMirrorRules::unanswered(outbox, 1), outbox);
    // The limit is inclusive: an answer of 2 settles entry 2 and leaves 5.
    auto left = SyncMirrorRules::unanswered(outbox, 2);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.contains("b|family"));
    EXPECT_TRUE(SyncMirrorRules::unanswered(outbox, 5).empty());
    EXPECT_TRUE(SyncMirrorRules::unanswered(std::map<std::string, SyncMacEdit>{}, 0).empty());
    // The same rule serves the reason queue, whose entries also carry a number.
    std::map<std::string, SyncMacReasonEdit> reasons{
        {"k|reason", {3, SyncReasonEdit({"k"}, std::nullopt, "x", kAt, SyncDevice::mac)}}};
    EXPECT_EQ(SyncMirrorRules::unanswered(reasons, 2).size(), 1u);
}

TEST(MirrorTypesTest, TouchingPlacedAndKeyed) {
    // One edit overlaps the placement below by its middle key a2, one has no key in common, and
    // one has no keys at all, so only the first is kept.
    std::map<std::string, SyncMacEdit> edits{{"a|crews", labelEdit(1, {"a1", "a2", "a3"})},
                                             {"b|crews", labelEdit(2, {"b1"})},
                                             {"|crews", labelEdit(3, {})}};
    EXPECT_TRUE(SyncMirrorRules::touchingPlaced(edits, {}).empty());

    std::map<std::string, SyncPlacement> placements;
    SyncPlacement placed({"a2", "z9"}, Layer::friend_, Ring::inner, Pull::hold, kAt, SyncDevice::phone);
    placements[placed.id] = placed;
    auto kept = SyncMirrorRules::touchingPlaced(edits, SyncMirrorRules::placedKeySets(placements));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->first, "a|crews");

    std::map<std::string, SyncPersonLabels> labels{
        {"b1", SyncPersonLabels({"b1"}, {"x"}, std::nullopt, kAt, SyncDevice::phone)},
        {"z9", SyncPersonLabels({"z9"}, {"y"}, std::nullopt, kAt, SyncDevice::phone)}};
    // z9 matches through the placement's second key, although the placement is filed under a2.
    EXPECT_EQ(SyncMirrorRules::touchingPlaced(labels, SyncMirrorRules::placedKeySets(placements)).size(), 1u);

    std::map<std::string, std::string> newCrews{{"mac:4", "Climbers"}, {"mac:7", "Chess"}};
    EXPECT_TRUE(SyncMirrorRules::keyed(newCrews, {}).empty());
    // Entries are kept by their map key; c1 has no entry and is simply passed over.
    EXPECT_EQ(SyncMirrorRules::keyed(newCrews, {"mac:7", "c1"}),
              (std::map<std::string, std::string>{{"mac:7", "Chess"}}));
    EXPECT_EQ(SyncMirrorRules::keyed(labels, {"z9"}).size(), 1u);
}

TEST(MirrorTypesTest, Orders) {
    // The numbers run against the map's own order, so returning the entries unsorted would give 9,
    // 2, 5.
    std::map<std::string, SyncMacEdit> edits{
        {"a|crews", labelEdit(9, {"a"})}, {"b|crews", labelEdit(2, {"b"})}, {"c|crews", labelEdit(5, {"c"})}};
    auto ordered = SyncMirrorRules::bySeq(edits);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].seq, 2);
    EXPECT_EQ(ordered[1].seq, 5);
    EXPECT_EQ(ordered[2].seq, 9);

    // Map keys and crew ids are deliberately opposed: x holds b and y holds a, so the result shows
    // sorting by the crew's id.
    std::map<std::string, SyncCrew> crews{{"x", SyncCrew("b", "B", {}, kAt, SyncDevice::phone)},
                                          {"y", SyncCrew("a", "A", {}, kAt, SyncDevice::phone)}};
    auto byID = SyncMirrorRules::byID(crews);
    EXPECT_EQ(byID[0].id, "a");
    EXPECT_EQ(byID[1].id, "b");
}

}  // namespace mirror_types_test
}  // namespace plimsy
