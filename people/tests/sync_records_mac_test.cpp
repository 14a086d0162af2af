/*
 * Covers the edits a mac sends to the phone: how their values are cleaned, how they are coded, and
 * when the phone should still accept them. Every edit of a label or reason carries the value it
 * started from, and it applies only while the phone's present value still matches that one under
 * the field's own rules. Placements follow the same idea with digests, comparing a person's
 * current entries with the acknowledged ones. Constructors clean and sort their input, while
 * decoding keeps label edits as they were written. The change set ties the edits together and
 * counts them.
 */
#include "people/sync/records/sync_mac_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/base/json_coding.h"
#include "people/sync/records/sync_reason_edit.h"

namespace plimsy {
namespace sync_records_mac_test {

using Field = SyncLabelEdit::Field;
using Texts = std::vector<std::string>;

const Date kAt = Date::since1970(1'717'250'589.5);

// Goes through the encoded text and not only the JSON value, so writing and parsing are both
// tested.
template <class T>
T roundTrip(const T& value) {
    return json::decode(json::encode(json::Json(value))).get<T>();
}

TEST(SyncMacEditingTest, Normalising) {
    // Tags are trimmed and compared without case or accents, and the first spelling is the one
    // kept. A city is reduced to its first non-blank value with inner spaces collapsed. Crews are
    // matched exactly: only empty and repeated entries go, and " run", "Run" and "run" stay three.
    EXPECT_EQ(SyncMacEditing::normalized(Field::tags, {" Caf\u00E9 ", "cafe", "CAFE"}), Texts{"Caf\u00E9"});
    EXPECT_EQ(SyncMacEditing::normalized(Field::city, {"", "  New   York ", "Boston"}), Texts{"New York"});
    EXPECT_EQ(SyncMacEditing::normalized(Field::city, {}), Texts{});
    EXPECT_EQ(SyncMacEditing::normalized(Field::crews, {"b", "", "a", "b"}), (Texts{"a", "b"}));
    EXPECT_EQ(SyncMacEditing::normalized(Field::crews, {"Run", "run", " run"}),
              (Texts{" run", "Run", "run"}));

    std::vector<std::string> many;
    // Makes 45 tags from t44 down to t00, padded to two digits so that text order equals number
    // order.
    for (int i = 44; i >= 0; --i) many.push_back("t" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    Texts tags = SyncMacEditing::normalized(Field::tags, many);
    // The limit of 40 is applied after sorting. Cutting first would have kept t05 to t44 and lost
    // t00, which comes last in the input.
    ASSERT_EQ(tags.size(), 40u);
    EXPECT_EQ(tags.front(), "t00");
    EXPECT_EQ(tags.back(), "t39");
}

TEST(SyncMacEditingTest, SameChangedAndApplies) {
    struct Case {
        Field field;
        Texts a;
        Texts b;
        bool same;
    };
    // City and tags ignore case, accents and order, while crews differ as soon as the case does. A
    // repeat makes no difference, since both sides are normalised first.
    const Case cases[] = {
        {Field::city, {"paris"}, {"Paris "}, true}, {Field::city, {"Montr\u00E9al"}, {"montreal"}, true},
        {Field::city, {"Paris"}, {}, false},        {Field::tags, {"b", "a"}, {"A", "B"}, true},
        {Field::tags, {"a"}, {"a", "b"}, false},    {Field::crews, {"c1", "c1"}, {"c1"}, true},
        {Field::crews, {"C1"}, {"c1"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SyncMacEditing::same(c.field, c.a, c.b), c.same) << rawValue(c.field) << " " << c.a.size();
        // Checked on every row so that the two answers stay exact opposites.
        EXPECT_EQ(SyncMacEditing::phoneChanged(c.field, c.a, c.b), !c.same);
    }
    SyncLabelEdit edit({"k2", "k1"}, Field::city, {"Paris"}, {"Lyon"}, kAt, SyncDevice::mac);
    // The phone still holds the value the edit started from, apart from case and a space. Lyon
    // fails although it is the edit's own target, because only the starting value is compared.
    EXPECT_TRUE(SyncMacEditing::macEditApplies(edit, {" paris"}));
    EXPECT_FALSE(SyncMacEditing::macEditApplies(edit, {"Lyon"}));
}

TEST(SyncMacEditingTest, AddedAndRemoved) {
    // Run and run are the same tag, so a mere change of spelling is neither an addition nor a
    // removal. Results keep the spelling of the side they come from and are sorted.
    EXPECT_EQ(SyncMacEditing::added(Field::tags, {"Run"}, {"run", "Swim"}), Texts{"Swim"});
    EXPECT_EQ(SyncMacEditing::removed(Field::tags, {"Run"}, {"run", "Swim"}), Texts{});
    EXPECT_EQ(SyncMacEditing::removed(Field::tags, {"Run", "Bike"}, {"swim"}), (Texts{"Bike", "Run"}));
    EXPECT_EQ(SyncMacEditing::added(Field::crews, {"c1"}, {"C1", "c1"}), Texts{"C1"});
    EXPECT_EQ(SyncMacEditing::added(Field::city, {}, {" ", "  Oslo "}), Texts{"Oslo"});
}

TEST(SyncMacEditsTest, LabelEditBuildsItsIdAndNormalises) {
    SyncLabelEdit edit({"k2", "k1", "k2"}, Field::tags, {" Run "}, {"swim", "RUN", "run"}, kAt,
                       SyncDevice::mac);
    // Keys are sorted but repeats stay. The id joins the smallest key and the field, so edits of
    // one person's tags share the id k1|tags whatever order the keys came in.
    EXPECT_EQ(edit.keys, (Texts{"k1", "k2", "k2"}));
    EXPECT_EQ(edit.id, "k1|tags");
    EXPECT_EQ(edit.before, Texts{"Run"});
    // RUN comes before run in the input, so its spelling survives.
    EXPECT_EQ(edit.after, (Texts{"RUN", "swim"}));
    // An edit without keys still gets an id, with nothing before the bar.
    EXPECT_EQ(SyncLabelEdit({}, Field::crews, {}, {}, kAt, SyncDevice::mac).id, "|crews");
    EXPECT_EQ(roundTrip(edit), edit);
    EXPECT_EQ(
        json::encode(json::Json(SyncLabelEdit({"k"}, Field::city, {}, {"Oslo"}, kAt, SyncDevice::mac))),
        R"({"actedAt":1717250589500,"after":["Oslo"],"before":[],"device":"mac","field":"city","id":"k|city","keys":["k"]})");
}

TEST(SyncMacEditsTest, LabelEditDecodesAsWritten) {
    auto edit =
        json::decode(R"({"id":"x","keys":["b","a"],"field":"tags","before":["  Run ","run"],"after":[],)"
                     R"("actedAt":1,"device":"mac"})")
            .get<SyncLabelEdit>();
    // The id is not rebuilt from the keys, the keys stay unsorted and both spellings of run
    // remain. Code that needs normal form cannot assume it of a decoded edit.
    EXPECT_EQ(edit.id, "x");
    EXPECT_EQ(edit.keys, (Texts{"b", "a"}));
    EXPECT_EQ(edit.before, (Texts{"  Run ", "run"}));
    // Every key is required; unknown fields fail.
    EXPECT_THROW(json::decode(R"({"id":"x","keys":[],"field":"tags","before":[],"actedAt":1,"device":"mac"})")
                     .get<SyncLabelEdit>(),
                 json::JsonError);
    EXPECT_THROW(json::decode(R"({"id":"x","keys":[],"field":"notes","before":[],"after":[],"actedAt":1,)"
                              R"("device":"mac"})")
                     .get<SyncLabelEdit>(),
                 json::JsonError);
    // Raw field names are matched exactly, including case.
    EXPECT_EQ(syncLabelEditFieldFromRaw("crews"), Field::crews);
    EXPECT_EQ(syncLabelEditFieldFromRaw("Crews"), std::nullopt);
}

TEST(SyncMacEditsTest, NewCrewsAndAnswers) {
    EXPECT_EQ(SyncNewCrew::prefix, "mac:");
    // The prefix has to stand at the very start, and a text shorter than it is not a match.
    EXPECT_TRUE(SyncNewCrew::isNew("mac:12"));
    EXPECT_FALSE(SyncNewCrew::isNew("ma"));
    EXPECT_FALSE(SyncNewCrew::isNew("phone:mac:1"));
    EXPECT_EQ(roundTrip(SyncNewCrew{"mac:3", "Climbers"}), (SyncNewCrew{"mac:3", "Climbers"}));

    // The values are given in the order upTo, applied, phoneWon, unmatched. None of them may be
    // missing when decoded.
    SyncMacChangesAck ack{9, 3, 1, 2};
    EXPECT_EQ(json::encode(json::Json(ack)), R"({"applied":3,"phoneWon":1,"unmatched":2,"upTo":9})");
    EXPECT_EQ(roundTrip(ack), ack);
    EXPECT_THROW(json::decode(R"({"applied":3,"phoneWon":1,"upTo":9})").get<SyncMacChangesAck>(),
                 json::JsonError);
}

TEST(SyncMacEditsTest, ChangesCountAndAbsentLists) {
    SyncMacChanges onlyCrew;
    onlyCrew.upTo = 4;
    onlyCrew.labels = std::vector<SyncLabelEdit>{};
    onlyCrew.newCrews = std::vector<SyncNewCrew>{{"mac:4", "New"}};
    // New crews do not count as changes, and neither does a label list that is present but empty.
    // A set holding just a crew therefore reports itself as empty.
    EXPECT_TRUE(onlyCrew.isEmpty());
    EXPECT_EQ(onlyCrew.count(), 0);

    SyncMacChanges full = onlyCrew;
    full.placements = {SyncPlacement({"k"}, Layer::family, Ring::inner, Pull::hold, kAt, SyncDevice::mac)};
    full.removed = {SyncTombstone(SyncTombstone::Kind::placement, "k|friend", kAt, SyncDevice::mac)};
    full.labels =
        std::vector<SyncLabelEdit>{SyncLabelEdit({"k"}, Field::tags, {}, {"x"}, kAt, SyncDevice::mac)};
    full.reasons =
        std::vector<SyncReasonEdit>{SyncReasonEdit({"k"}, std::nullopt, "catch up", kAt, SyncDevice::mac)};
    full.contexts = std::vector<SyncContextEdit>{
        SyncContextEdit({"k"}, std::nullopt, "met at work", kAt, SyncDevice::mac)};
    // One each from placements, removed, labels, reasons and contexts. The crew copied from
    // onlyCrew is still there but adds nothing.
    EXPECT_EQ(full.count(), 5);
    EXPECT_FALSE(full.isEmpty());
    EXPECT_EQ(roundTrip(full), full);

    SyncMacChanges bare = json::decode(R"({"upTo":2,"placements":[],"removed":[]})").get<SyncMacChanges>();
    EXPECT_EQ(bare.labels, std::nullopt);
    EXPECT_EQ(bare.newCrews, std::nullopt);
    EXPECT_EQ(bare.reasons, std::nullopt);
    EXPECT_EQ(bare.contexts, std::nullopt);
    EXPECT_EQ(json::encode(json::Json(bare)), R"({"placements":[],"removed":[],"upTo":2})");
    // An empty list is written out and compares unequal to an absent one, so the two cannot be
    // swapped freely.
    SyncMacChanges empty = bare;
    empty.reasons = std::vector<SyncReasonEdit>{};
    EXPECT_NE(empty, bare);
    EXPECT_EQ(json::encode(json::Json(empty)), R"({"placements":[],"reasons":[],"removed":[],"upTo":2})");
    EXPECT_THROW(json::decode(R"({"upTo":2,"placements":[]})").get<SyncMacChanges>(), json::JsonError);
}

TEST(SyncMacPlacingTest, MatchingAPersonsPlacements) {
    // Only the p: entries of the person asked about matter. The name entry and those of k2 must
    // not affect the answer for k1.
    std::map<std::string, std::string> acked{
        {"p:k1|family", "d1"}, {"p:k1|friend", "d2"}, {"p:k2|family", "e1"}, {"n:k1", "n1"}};
    EXPECT_TRUE(SyncMacPlacing::macChangeApplies("k9", {}, {}));
    // The differing digest belongs to k1, so for k9 there is nothing to compare on either side and
    // the change applies.
    EXPECT_TRUE(SyncMacPlacing::macChangeApplies("k9", {{"p:k1|family", "x"}}, acked));
    EXPECT_TRUE(
        SyncMacPlacing::macChangeApplies("k1", {{"p:k1|family", "d1"}, {"p:k1|friend", "d2"}}, acked));
    // One Type of the person differs or goes missing.
    EXPECT_TRUE(SyncMacPlacing::phoneChanged("k1", {{"p:k1|family", "d1"}, {"p:k1|friend", "zz"}}, acked));
    // The friend entry was acknowledged but is gone from the phone. Comparing only the entries
    // that are present would miss this.
    EXPECT_TRUE(SyncMacPlacing::phoneChanged("k1", {{"p:k1|family", "d1"}}, acked));
    // A person whose id is a prefix of another's is not confused with it.
    EXPECT_TRUE(SyncMacPlacing::macChangeApplies("k", {{"p:k1|family", "zz"}}, {}));
}

TEST(SyncMacPlacingTest, SplitsAtTheLastBar) {
    EXPECT_EQ(SyncMacPlacing::split("abc|friend"), (SyncPlacementID{"abc", Layer::friend_}));
    // A person's id may itself contain a bar, so the search runs from the end and leaves a|b
    // whole.
    EXPECT_EQ(SyncMacPlacing::split("a|b|providers"), (SyncPlacementID{"a|b", Layer::providers}));
    EXPECT_EQ(SyncMacPlacing::split("abc"), std::nullopt);
    // A missing bar, an empty id, an empty layer and an unknown layer all give no result instead
    // of a partly filled one.
    EXPECT_EQ(SyncMacPlacing::split("|family"), std::nullopt);
    EXPECT_EQ(SyncMacPlacing::split("abc|work"), std::nullopt);
    EXPECT_EQ(SyncMacPlacing::split("abc|"), std::nullopt);
}

TEST(SyncReasonEditTest, BuildsCleansAndCodesWithShortKeys) {
    // Runs of spaces collapse to one, and a text of spaces alone becomes no reason at all, which
    // then leaves its key out of the JSON.
    SyncReasonEdit edit({"k2", "k1"}, "  old   friend ", "   ", kAt, SyncDevice::mac);
    EXPECT_EQ(edit.id, "k1|reason");
    EXPECT_EQ(edit.keys, (Texts{"k1", "k2"}));
    EXPECT_EQ(edit.before, "old friend");
    EXPECT_EQ(edit.after, std::nullopt);
    EXPECT_EQ(json::encode(json::Json(edit)),
              R"({"at":1717250589500,"b":"old friend","d":"mac","i":"k1|reason","k":["k1","k2"]})");
    EXPECT_EQ(roundTrip(edit), edit);
    EXPECT_EQ(SyncReasonEdit({}, std::nullopt, "x", kAt, SyncDevice::phone).id, "|reason");

    SyncMacReasonEdit queued{7, edit};
    EXPECT_EQ(roundTrip(queued), queued);
    EXPECT_THROW(json::decode(R"({"seq":7})").get<SyncMacReasonEdit>(), json::JsonError);
}

TEST(SyncReasonEditTest, AppliesWhileTheReasonIsUnchanged) {
    SyncReasonEdit fromNone({"k"}, std::nullopt, "x", kAt, SyncDevice::mac);
    SyncReasonEdit fromOld({"k"}, "Caf\u00E9 chat", "x", kAt, SyncDevice::mac);
    EXPECT_TRUE(fromNone.applies(std::nullopt));
    // A blank reason on the phone counts as none, so it still matches an edit that started from
    // none.
    EXPECT_TRUE(fromNone.applies("  "));
    EXPECT_FALSE(fromNone.applies("something"));
    EXPECT_FALSE(fromOld.applies(std::nullopt));
    // The comparison ignores case, accents and spacing, as it does for a city. Different words, or
    // no reason at all, mean that the phone has moved on and the edit no longer applies.
    EXPECT_TRUE(fromOld.applies("cafe   CHAT "));
    EXPECT_FALSE(fromOld.applies("tea chat"));
}

}  // namespace sync_records_mac_test
}  // namespace plimsy
