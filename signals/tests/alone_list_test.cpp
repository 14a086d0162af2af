// The people list before pairing: bands, sorts, search, the cache and its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signals/firstrun/mac_alone_list.h"
#include "signals/firstrun/mac_first_copy.h"

using namespace plimsy;

namespace alone_list_test {

MacPersonRow person(std::string id, std::string name, std::int64_t msgs = 0,
                    std::optional<std::string> day = {}) {
    MacPersonRow::Made made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.lastDay = std::move(day);
    made.msgsTotal = msgs;
    return MacPersonRow(std::move(made));
}

std::vector<std::string> ids(const MacAloneList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) out.push_back(item.id());
    return out;
}

const std::vector<MacPersonRow> kRows = {
    person("1", "bea", 5, "2025-01-02"),
    person("2", "No name", 5),
    person("3", "  \u00c9mile", 9, "2025-03-01"),
    person("4", "Ann", 0, "bad"),
    person("5", "7 Eleven", 5),
    person("6", "\u0416ora", 1, "2024-01-01"),
    person("7", "anna"),
};

}  // namespace alone_list_test

using alone_list_test::ids;
using alone_list_test::kRows;

TEST(MacAloneList, BandsAndSorts) {
    using Key = MacAloneSort::Key;
    EXPECT_EQ(ids(MacAloneList::build(kRows, "", MacAloneSort::aToZ())),
              (std::vector<std::string>{"band.A", "4", "7", "band.B", "1", "band.E", "3", "band.#", "5", "2",
                                        "6"}));
    EXPECT_EQ(ids(MacAloneList::build(kRows, "", {Key::person, true})),
              (std::vector<std::string>{"band.#", "6", "2", "5", "band.E", "3", "band.B", "1", "band.A", "7",
                                        "4"}));
    // Most messages first; equal counts by folded name, then id.
    EXPECT_EQ(ids(MacAloneList::build(kRows, "", {Key::messages, false})),
              (std::vector<std::string>{"3", "5", "1", "2", "6", "4", "7"}));
    // The latest contact first; no usable day last, and first when reversed.
    const auto byLast = ids(MacAloneList::build(kRows, "", {Key::last, false}));
    EXPECT_EQ(byLast, (std::vector<std::string>{"3", "1", "6", "5", "4", "7", "2"}));
    EXPECT_EQ(ids(MacAloneList::build(kRows, "", {Key::last, true})).front(), "2");
}

TEST(MacAloneList, SearchAndCache) {
    const auto found = MacAloneList::build(kRows, "  ANN ", MacAloneSort::aToZ());
    EXPECT_EQ(found.shown, 2);
    EXPECT_EQ(ids(found), (std::vector<std::string>{"band.A", "4", "7"}));
    EXPECT_EQ(MacAloneList::build(kRows, "   ", MacAloneSort::aToZ()).shown, 7);
    EXPECT_EQ(MacAloneList::build(kRows, "emile", MacAloneSort::aToZ()).shown, 1);

    MacAloneListCache cache;
    cache.list(kRows, "t1", "an", MacAloneSort::aToZ());
    cache.list(kRows, "t1", "an", MacAloneSort::aToZ());
    EXPECT_EQ(cache.builds, 1);
    cache.list(kRows, "t1", "AN", MacAloneSort::aToZ());
    EXPECT_EQ(cache.builds, 2);
    cache.list(kRows, "t2", "AN", MacAloneSort::aToZ());
    cache.list(kRows, "t2", "AN", MacAloneSort::aToZ().clicked(MacAloneSort::Key::person));
    EXPECT_EQ(cache.builds, 4);
    EXPECT_TRUE(cache.sort.reversed);
}

TEST(MacAloneList, Texts) {
    using Key = MacAloneSort::Key;
    EXPECT_EQ(MacFirstCopy::title(1, 1, MacAloneSort::aToZ(), false, "en_US"), "1 person \u00b7 A to Z");
    EXPECT_EQ(MacFirstCopy::title(1200, 3, MacAloneSort::aToZ(), true, "en_US"),
              "1,200 people \u00b7 3 shown");
    EXPECT_EQ(MacFirstCopy::title(1200, 3, MacAloneSort::aToZ(), true, "de_DE"),
              "1.200 people \u00b7 3 shown");
    EXPECT_EQ(MacFirstCopy::title(5, 5, {Key::calls, false}, false, "en_US"), "5 people");
    EXPECT_EQ(MacFirstCopy::header(Key::person, MacAloneSort::aToZ()), "Person \u2191 A\u2013Z");
    EXPECT_EQ(MacFirstCopy::header(Key::person, {Key::person, true}), "Person \u2193 Z\u2013A");
    EXPECT_EQ(MacFirstCopy::header(Key::last, {Key::last, true}), "Last talked \u25b4");
    EXPECT_EQ(MacFirstCopy::header(Key::calls, {Key::last, true}), "Calls");
    // As spoken: the direction in words, never the drawn arrow.
    EXPECT_EQ(MacFirstCopy::spokenHeader(Key::person, MacAloneSort::aToZ()), "Person, sorted A to Z");
    EXPECT_EQ(MacFirstCopy::spokenHeader(Key::person, {Key::person, true}), "Person, sorted Z to A");
    EXPECT_EQ(MacFirstCopy::spokenHeader(Key::last, {Key::last, false}), "Last talked, sorted");
    EXPECT_EQ(MacFirstCopy::spokenHeader(Key::last, {Key::last, true}), "Last talked, sorted, reversed");
    EXPECT_EQ(MacFirstCopy::spokenHeader(Key::calls, {Key::last, true}), "Calls");
    EXPECT_EQ(MacAloneSort{}.clicked(Key::calls), (MacAloneSort{Key::calls, false}));
    EXPECT_EQ(macAloneSortKeyFromRaw("messages"), Key::messages);
    EXPECT_EQ(macAloneSortKeyFromRaw("Messages"), std::nullopt);

    const std::string zone = "America/Los_Angeles";
    const Date now = dateFromCivil({{2025, 6, 15}, 9, 0, 0}, zone);
    const Date lateYesterday = dateFromCivil({{2025, 6, 14}, 23, 0, 0}, zone);
    EXPECT_EQ(MacFirstCopy::lastTalked(std::nullopt, lateYesterday, now, zone), "yesterday");
    struct Case {
        int days;
        const char* text;
    };
    const Case cases[] = {{0, "today"},      {3, "3 days ago"},   {7, "1 wk ago"},   {20, "2 wks ago"},
                          {58, "1 mos ago"}, {364, "12 mos ago"}, {400, "1 yr ago"}, {730, "2 yrs ago"}};
    for (const auto& c : cases)
        EXPECT_EQ(MacFirstCopy::lastTalked(std::nullopt, now.adding(-86400.0 * c.days), now, zone), c.text)
            << c.days;
    EXPECT_EQ(MacFirstCopy::lastTalked("nope", std::nullopt, now, zone), "\u2014");

    const MacPersonGroup unnamed{1, "3 people", 3, std::nullopt};
    const MacPersonGroup named{2, "Trip", 4, std::nullopt};
    EXPECT_EQ(MacFirstCopy::crewsCell({"Walkers"}, {named}), "\u2068Walkers\u2069");
    EXPECT_EQ(MacFirstCopy::crewsCell({"Walkers", "Book club"}, {}), "\u2068Walkers\u2069 \u00b7 2");
    EXPECT_EQ(MacFirstCopy::crewsCell({}, {}), "\u2014");
    EXPECT_EQ(MacFirstCopy::crewsCell({}, {named}), "\u2068Trip\u2069");
    EXPECT_EQ(MacFirstCopy::crewsCell({}, {unnamed, named}), "\u2068Trip\u2069 \u00b7 2");
    EXPECT_EQ(MacFirstCopy::crewsCell({}, {unnamed}), "1 chat");
    EXPECT_EQ(MacFirstCopy::crewsCell({}, {unnamed, unnamed}), "2 chats");
}
