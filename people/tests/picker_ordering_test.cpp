/*
 * Checks PickerOrdering on small hand-built rows: the closest and crew comparisons, the frequent
 * and suggested lists, and the folding, search and link keys. pickerRow makes a row whose unset
 * arguments stay absent, and idsOf cuts a result down to ids so a wrong order prints as a short
 * list. The comparison cases set a later criterion against an earlier one, so swapping two
 * criteria makes a case fail.
 */
#include "people/crews/picker_ordering.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace picker_ordering_test {

PickerRow pickerRow(std::string id, std::string name, std::optional<Ring> ring = std::nullopt,
                    std::optional<double> lastTouch = std::nullopt,
                    std::optional<std::int64_t> messages = std::nullopt) {
    PickerRow row;
    // Copied, not moved, because the placement below is built from the same id.
    row.id = id;
    row.displayName = std::move(name);
    // Without a ring the row has no placement at all, which is how the tests express an unplaced
    // person.
    if (ring) row.placements.push_back(Placement(id, Layer::friend_, *ring));
    if (lastTouch) row.lastTouch = Date::since1970(*lastTouch);
    row.messages90d = messages;
    return row;
}

std::vector<std::string> idsOf(const std::vector<PickerRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

TEST(PickerOrderingTest, Fold) {
    EXPECT_EQ(PickerOrdering::fold(" \tÉLAN Über\n"), "elan uber\n") << "a line end is not trimmed";
}

TEST(PickerOrderingTest, ClosestAndFrequent) {
    const PickerRow outer = pickerRow("o", "Zed", Ring::outer);
    const PickerRow unplaced = pickerRow("u", "Abe", std::nullopt, 100);
    const PickerRow touched = pickerRow("t", "Zoe", Ring::second, 50);
    const PickerRow untouched = pickerRow("n", "Amy", Ring::second);
    const PickerRow ann2 = pickerRow("a2", "Ann 2", Ring::third),
                    ann10 = pickerRow("a10", "Ann 10", Ring::third);
    // Placement is compared first: the outer row wins although the unplaced one has a touch date
    // and the earlier name.
    EXPECT_TRUE(PickerOrdering::closest(outer, unplaced, {}));
    EXPECT_FALSE(PickerOrdering::closest(unplaced, outer, {}));
    // Within one ring a touch date beats none, even though "Amy" sorts before "Zoe".
    EXPECT_TRUE(PickerOrdering::closest(touched, untouched, {}));
    // Digits in names compare by value, 2 before 10; a plain character comparison would put "Ann
    // 10" first.
    EXPECT_TRUE(PickerOrdering::closest(ann2, ann10, {}));
    EXPECT_TRUE(PickerOrdering::closest(ann10, ann2, {{"a10", 1}})) << "rank before name";
    EXPECT_TRUE(PickerOrdering::closest(ann2, ann10, {{"x", 1}})) << "the unranked tie falls to the name";
    // A row must not come before itself, since std::sort requires a strict ordering.
    EXPECT_FALSE(PickerOrdering::closest(ann2, ann2, {}));

    std::vector<PickerRow> rows{pickerRow("none", "A"), pickerRow("zero", "B", std::nullopt, std::nullopt, 0),
                                pickerRow("few", "C", Ring::inner, std::nullopt, 2),
                                pickerRow("many", "D", std::nullopt, std::nullopt, 9),
                                pickerRow("few-far", "E", Ring::outer, std::nullopt, 2)};
    // Absent and zero counts are both left out. 9 leads, and the tie at 2 puts the inner ring
    // ahead of the outer one.
    EXPECT_EQ(idsOf(PickerOrdering::frequent(rows, {})),
              (std::vector<std::string>{"many", "few", "few-far"}));
}

TEST(PickerOrderingTest, SuggestedTakesEachPersonOnceWithTheFirstReason) {
    std::vector<PickerRow> rows;
    std::map<std::string, std::int64_t> month;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(pickerRow("m" + std::to_string(i), "M"));
        // The counts fall from 20 for m0 to 9 for m11, so the month ranking follows the index.
        month["m" + std::to_string(i)] = 20 - i;
    }
    rows.push_back(pickerRow("link", "L"));
    rows.push_back(pickerRow("cal", "C"));
    month["link"] = 100;  // counts toward the ten though already suggested
    auto got = PickerOrdering::suggested(rows, {"link", "ghost"}, {"cal", "link"}, month, {});
    // "ghost" has no row and adds nothing, so link and cal give two entries. The ten highest month
    // counts belong to link and m0 to m8, of which nine are new: 2 + 9 = 11.
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[0].id, "link");
    EXPECT_EQ(got[0].reason, std::string(PickerOrdering::reasonLink));
    EXPECT_EQ(got[1].reason, std::string(PickerOrdering::reasonCalendar));
    EXPECT_EQ(got[2].id, "m0");
    EXPECT_EQ(got[2].reason, std::string(PickerOrdering::reasonMonth));
    EXPECT_EQ(got.back().id, "m8") << "only the first ten month entries are looked at";
}

TEST(PickerOrderingTest, CrewOrder) {
    auto crewAt = [](std::string id, double created, std::optional<double> sent) {
        Crew crew;
        crew.id = std::move(id);
        crew.createdAt = Date::since1970(created);
        if (sent) crew.lastSentAt = Date::since1970(*sent);
        return crew;
    };
    // The last send outranks creation: 10 beats 5 although crew b was created later.
    EXPECT_TRUE(PickerOrdering::crewOrder(crewAt("a", 1, 10), crewAt("b", 9, 5)));
    EXPECT_TRUE(PickerOrdering::crewOrder(crewAt("a", 1, 1), crewAt("b", 9, std::nullopt)))
        << "sent before never sent";
    // With neither crew sent, the newer creation comes first; when that ties too, the smaller id
    // does, as the next two checks show.
    EXPECT_TRUE(PickerOrdering::crewOrder(crewAt("b", 9, std::nullopt), crewAt("a", 1, std::nullopt)));
    EXPECT_TRUE(PickerOrdering::crewOrder(crewAt("a", 1, std::nullopt), crewAt("b", 1, std::nullopt)));
    EXPECT_FALSE(PickerOrdering::crewOrder(crewAt("b", 1, std::nullopt), crewAt("a", 1, std::nullopt)));
}

TEST(PickerOrderingTest, MatchesAndLinkKeys) {
    // Each query word needs a word that starts with it, and the two may come from different
    // fields: "ann" from the first, "sm" from the second.
    EXPECT_TRUE(PickerOrdering::matches("ann sm", {"Ann", "Smith-Jones"}));
    EXPECT_FALSE(PickerOrdering::matches("ann sm", {"Ann"}));
    // A blank query has no words to fail, so it matches even an empty field list.
    EXPECT_TRUE(PickerOrdering::matches("  ", {}));
    EXPECT_TRUE(PickerOrdering::matches("JOS", {"José"}));
    EXPECT_FALSE(PickerOrdering::matches("nn", {"Ann"})) << "words match at their start";

    auto key = PickerOrdering::linkKey(Url::parse("https://Example.com/Photos//"));
    // Must stop the test on an empty key, because the next line dereferences it.
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 24u);
    // Letter case and trailing slashes do not affect the key, so both spellings of the link share
    // one.
    EXPECT_EQ(key, PickerOrdering::linkKey(Url::parse("https://example.com/photos")));
    EXPECT_NE(key, PickerOrdering::linkKey(Url::parse("https://example.com/photos"), "another-salt"));
    EXPECT_EQ(PickerOrdering::linkKey(std::nullopt), std::nullopt);
    // Fixed so the phone's key for the same link stays the same.
    EXPECT_EQ(key, "fae63a038e5cb8c33d922cb5");
}

}  // namespace picker_ordering_test
}  // namespace plimsy
