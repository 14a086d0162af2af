/*
 * Verifies the order of people in the grid for each sort key, in both directions. Expected orders
 * are either listed by hand for small cases or produced by a plain stable sort that spells out the
 * rule, and are then compared by id with what the grid returns. The rule runs in layers: placed
 * rows come before unplaced ones, then the key decides, then the name, then the id. Reversing
 * affects the key alone, so missing values and ties keep their place. City order rests on the
 * folded city key, and time order on an instant or, failing that, a day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "people/base/json_coding.h"
#include "signals/cards/city_fold.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy {
namespace grid_sort_test {

// Uses the id as the sole key and goes through Made, so that the constructor derives what sorting
// needs, such as sortName, from the name.
MacPersonRow gridSortRow(std::string id, std::string name, std::vector<MacLine> lines = {}) {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {id};
    made.name = std::move(name);
    made.lines = std::move(lines);
    return MacPersonRow(std::move(made));
}

std::vector<std::string> gridSortIds(const std::vector<MacPersonRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

TEST(GridSort, HeadersArrowsAndJson) {
    MacGridSort sort = MacGridSort::lastNewest();
    // Clicking the header already in use flips the direction, while clicking another header starts
    // that one in its own first direction, whichever way the old sort ran.
    sort = sort.clicked(MacGridSort::Header::last);
    EXPECT_EQ(sort, MacGridSort::lastOldest());
    EXPECT_EQ(sort.clicked(MacGridSort::Header::last), MacGridSort::lastNewest());
    EXPECT_EQ(sort.clicked(MacGridSort::Header::person), MacGridSort::nameSort());
    EXPECT_EQ(MacGridSort::lastNewest().clicked(MacGridSort::Header::person), MacGridSort::nameSort());
    EXPECT_EQ(MacGridSort::standard().arrow(MacGridSort::Header::city), std::nullopt);
    // The false here is a value inside the optional: the ring header does carry an arrow, unlike
    // city above, which gives nullopt.
    EXPECT_EQ(MacGridSort::standard().arrow(MacGridSort::Header::ring), false);

    // An unknown key name falls back to ringType and keeps reversed, and missing fields take
    // defaults. A value of the wrong JSON type throws instead, so a caller that wants leniency has
    // to catch it.
    EXPECT_EQ(gridSortFromJson(json::decode(R"({"key":"pets","reversed":true})")),
              (MacGridSort{MacGridSort::Key::ringType, true}));
    EXPECT_EQ(gridSortFromJson(json::decode("{}")), MacGridSort::standard());
    EXPECT_THROW(gridSortFromJson(json::decode(R"({"key":3})")), json::JsonError);
    EXPECT_THROW(gridSortFromJson(json::decode(R"({"reversed":"yes"})")), json::JsonError);
    EXPECT_EQ(gridSortFromJson(toJson({MacGridSort::Key::lastCounts, true})),
              (MacGridSort{MacGridSort::Key::lastCounts, true}));
}

TEST(GridSort, PlacementKeys) {
    // Two placed lines make the two placement keys disagree: by ring this row counts as an inner
    // friend, by Type as outer family.
    MacPersonRow friendInner =
        gridSortRow("a", "Zed", {{Layer::family, Ring::outer}, {Layer::friend_, Ring::inner}});
    MacPersonRow familySecond = gridSortRow("b", "Amy", {{Layer::family, Ring::second}});
    MacPersonRow unplaced = gridSortRow("c", "Aaron", {{Layer::family}});
    MacPersonRow providers = gridSortRow("d", "Bea", {{Layer::providers, Ring::inner}});
    MacPersonRow leanIn = gridSortRow("e", "Cy", {{Layer::community, Ring::outer, Pull::leanIn}});
    MacPersonRow noPull = gridSortRow("f", "Di", {{Layer::family, Ring::outer}});
    MacPersonRow hold = gridSortRow("g", "Ed", {{Layer::friend_, Ring::inner, Pull::hold}});
    std::vector<MacPersonRow> rows{unplaced, familySecond, friendInner};

    struct Case {
        MacGridSort sort;
        std::vector<MacPersonRow> rows;
        std::vector<std::string> ids;
    };
    // By ring, a is inner and b second. By Type both are family, so second beats outer and b
    // leads. With pulls, leanIn comes first, then no pull, then hold, and providers go last
    // although d has an inner ring. By name, Aaron would lead but is unplaced, so c stays at the
    // end in both directions.
    const Case cases[] = {
        {{MacGridSort::Key::ringType, false}, rows, {"a", "b", "c"}},
        {{MacGridSort::Key::ringType, true}, rows, {"b", "a", "c"}},   // placed first either way
        {{MacGridSort::Key::typeRing, false}, rows, {"b", "a", "c"}},  // family second before family outer
        {{MacGridSort::Key::pullTypeRing, false}, {providers, noPull, hold, leanIn}, {"e", "f", "g", "d"}},
        {{MacGridSort::Key::name, false}, rows, {"b", "a", "c"}},
        {{MacGridSort::Key::name, true}, rows, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(c.rows, c.sort, "UTC")), c.ids)
            << MacGridSort::rawValue(c.sort.key) << (c.sort.reversed ? " reversed" : "");
    }
}

TEST(GridSort, TimeCityAndNameKeys) {
    MacLine placed{Layer::friend_, Ring::third};
    MacPersonRow dated = gridSortRow("a", "Ann", {placed});
    // This is 2023-11-14 at 22:13:20 UTC, later than the noon that stands in for the day-only row.
    dated.lastAt = Date::since1970(1'700'000'000);
    MacPersonRow dayOnly = gridSortRow("b", "Bob", {placed});
    dayOnly.lastDay = "2023-11-13";  // noon that day, a day before `dated`
    MacPersonRow never = gridSortRow("c", "Cat", {placed});
    MacPersonRow unplacedDated = gridSortRow("d", "Dan");
    // The latest time of all goes to the unplaced row, to show that placement is decided before
    // time.
    unplacedDated.lastAt = Date::since1970(1'800'000'000);
    std::vector<MacPersonRow> rows{never, unplacedDated, dayOnly, dated};
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, MacGridSort::lastNewest(), "UTC")),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    // Only the two dated rows change places; the row with no time stays behind them, and the
    // unplaced one last.
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, MacGridSort::lastOldest(), "UTC")),
              (std::vector<std::string>{"b", "a", "c", "d"}));

    // Same local day in New York at 09:00 and 21:00 (the later one already the next UTC day).
    MacPersonRow morning = gridSortRow("m", "Mo", {placed});
    morning.lastAt = Date::since1970(static_cast<double>(daysFromCivil({2024, 5, 1})) * 86400 + 13 * 3600);
    morning.msgs90d = 9;
    MacPersonRow evening = gridSortRow("n", "Ev", {placed});
    evening.lastAt = Date::since1970(static_cast<double>(daysFromCivil({2024, 5, 2})) * 86400 + 1 * 3600);
    evening.msgs90d = 2;
    // This key compares calendar days first and message counts second, so the time zone matters.
    // In New York both fall on 1 May and 9 messages beat 2; in UTC the evening row is on 2 May and
    // leads in spite of its lower count.
    MacGridSort counts{MacGridSort::Key::lastCounts, false};
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted({evening, morning}, counts, "America/New_York")),
              (std::vector<std::string>{"m", "n"}));
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted({morning, evening}, counts, "UTC")),
              (std::vector<std::string>{"n", "m"}));

    // A day past the month's end rolls over, so 30 February 2024 becomes 1 March. A month out of
    // range, a missing part or a stray letter gives nullopt.
    EXPECT_EQ(MacOrbitGrid::dayNumber("2024-02-30"), daysFromCivil({2024, 3, 1}));
    EXPECT_EQ(MacOrbitGrid::dayNumber("1970-01-01"), 0);
    EXPECT_EQ(MacOrbitGrid::dayNumber("2024-13-01"), std::nullopt);
    EXPECT_EQ(MacOrbitGrid::dayNumber("2024-02"), std::nullopt);
    EXPECT_EQ(MacOrbitGrid::dayNumber("2024-0x-01"), std::nullopt);

    MacPersonRow portland = gridSortRow("p", "Zoe", {placed});
    portland.cardCity = "Portland, OR";
    // A row without a city folds to "|", which sorts after any letter, so Al follows Zoe here.
    MacPersonRow nowhere = gridSortRow("q", "Al", {placed});
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted({nowhere, portland}, {MacGridSort::Key::city, false}, "UTC")),
              (std::vector<std::string>{"p", "q"}));

    MacPersonRow twinA = gridSortRow("x2", "Sam", {placed});
    MacPersonRow twinB = gridSortRow("x1", "Sam", {placed});
    // Reversing by name does not reverse the id that settles equal names, so x1 still comes first.
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted({twinA, twinB}, {MacGridSort::Key::name, true}, "UTC")),
              (std::vector<std::string>{"x1", "x2"}));

    // Unreversed, this key puts the newest first, and a row that was never added goes behind both.
    MacPersonRow added = gridSortRow("r", "Ri", {placed});
    added.addedAt = Date::since1970(5);
    MacPersonRow newer = gridSortRow("s", "Si", {placed});
    newer.addedAt = Date::since1970(9);
    EXPECT_EQ(
        gridSortIds(MacOrbitGrid::sorted({nowhere, added, newer}, {MacGridSort::Key::added, false}, "UTC")),
        (std::vector<std::string>{"s", "r", "q"}));
}

// Names alike in their first eight bytes or shorter than eight, twins by name, and cities that
// fold to one key from several spellings: every order matches the rule spelled out directly.
TEST(GridSort, NameAndCityOrdersFollowTheRuleWhereNamesShareLongBeginnings) {
    MacLine placed{Layer::friend_, Ring::third};
    const std::vector<std::pair<std::string, std::string>> people{{"Alexandra Smith", "Portland, Oregon"},
                                                                  {"Alexandra Smyth", "Portland, OR"},
                                                                  {"Alexandr", ""},
                                                                  {"Alex", "Paris, France"},
                                                                  {"Alexandra Smith", "Springfield, IL"},
                                                                  {"Zoë", "paris, france"},
                                                                  {"Al", "Springfield, MO"},
                                                                  {"Álvaro", "Portland, ME"},
                                                                  {"Alexandra", "Portland, OR"}};
    std::vector<MacPersonRow> rows;
    for (std::size_t i = 0; i < people.size(); ++i) {
        // Ids count down as the list goes on, so the two Alexandra Smiths arrive as id9 and id5. A
        // sort that left ties in input order would get them wrong.
        MacPersonRow row = gridSortRow("id" + std::to_string(people.size() - i), people[i].first, {placed});
        row.cardCity = people[i].second;
        rows.push_back(std::move(row));
    }
    for (bool reversed : {false, true}) {
        std::vector<MacPersonRow> byName = rows;
        // The rule for names: direction applies to the name, never to the id. All rows are placed,
        // so placement needs no mention.
        std::ranges::stable_sort(byName, [reversed](const MacPersonRow& a, const MacPersonRow& b) {
            if (a.sortName != b.sortName) return reversed ? a.sortName > b.sortName : a.sortName < b.sortName;
            return a.id < b.id;
        });
        EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, {MacGridSort::Key::name, reversed}, "UTC")),
                  gridSortIds(byName))
            << reversed;

        std::vector<MacPersonRow> byCity = rows;
        std::ranges::stable_sort(byCity, [reversed](const MacPersonRow& a, const MacPersonRow& b) {
            // Comparing folded keys brings "Portland, Oregon" and "Portland, OR" together, leaving
            // name and then id to order them forwards even when the city is reversed. The row
            // without a city has the key "|", which is last going up and first when reversed.
            const std::string keyA = MacCityFold::key(a.city()), keyB = MacCityFold::key(b.city());
            if (keyA != keyB) return reversed ? keyA > keyB : keyA < keyB;
            if (a.sortName != b.sortName) return a.sortName < b.sortName;
            return a.id < b.id;
        });
        EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, {MacGridSort::Key::city, reversed}, "UTC")),
                  gridSortIds(byCity))
            << reversed;
    }
}

// Rows close enough in their first key that only the whole records tell them apart, where the
// names would order them the other way round.
TEST(GridSort, KeysDecideBeforeNamesHoweverCloseTheKeys) {
    MacLine placed{Layer::friend_, Ring::third};
    const auto addedAt = [&](std::string id, std::string name, double when) {
        MacPersonRow row = gridSortRow(std::move(id), std::move(name), {placed});
        row.addedAt = Date::since1970(when);
        return row;
    };
    const double when = 1'700'000'000.5;
    // nextafter gives the very next double, less than a millionth of a second later. Rounding the
    // time to anything coarser would make the two equal, and Al would wrongly go before Zed.
    const std::vector<MacPersonRow> close{addedAt("z", "Zed", std::nextafter(when, 2e9)),
                                          addedAt("a", "Al", when)};
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(close, {MacGridSort::Key::added, false}, "UTC")),
              (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(close, {MacGridSort::Key::added, true}, "UTC")),
              (std::vector<std::string>{"a", "z"}));
    // The two zeros are one time: the names decide.
    const std::vector<MacPersonRow> zeros{addedAt("z", "Zed", 0.0), addedAt("a", "Al", -0.0),
                                          addedAt("m", "Mo", -1.0)};
    // 0.0 and -0.0 are equal as numbers but differ in their bits, so a sort working on raw bits
    // would separate them. Mo, one second earlier, comes last here and first when reversed.
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(zeros, {MacGridSort::Key::added, false}, "UTC")),
              (std::vector<std::string>{"a", "z", "m"}));
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(zeros, {MacGridSort::Key::added, true}, "UTC")),
              (std::vector<std::string>{"m", "a", "z"}));

    // Cities reversed, names alike in their first bytes within a city.
    std::vector<MacPersonRow> rows;
    for (const auto& [id, name, city] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"1", "Alexandra Smyth", "Boston, MA"},
             {"2", "Alexandra Smith", "Boston, MA"},
             {"3", "Alexandra Smith", "Austin, TX"},
             {"4", "Zed", "Chicago, IL"}}) {
        MacPersonRow row = gridSortRow(id, name, {placed});
        row.cardCity = city;
        rows.push_back(std::move(row));
    }
    // Chicago, Boston, Austin going down, yet within Boston Smith still precedes Smyth. The two
    // names part only after their first eight bytes, so a comparison of those bytes alone cannot
    // settle it.
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, {MacGridSort::Key::city, true}, "UTC")),
              (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, {MacGridSort::Key::city, false}, "UTC")),
              (std::vector<std::string>{"3", "2", "1", "4"}));
}

// Many rows alike in each key: placed and not, times shared, missing or given as a day, names
// and ids sharing long beginnings. Every order matches the rule spelled out directly.
TEST(GridSort, EveryKeyFollowsTheRuleAmongManyTies) {
    const std::vector<std::string> names{"Alexandra Smith", "Alexandra Smyth", "Al", "Bo", "alexandra smith"};
    const std::vector<std::string> cities{"Portland, OR", "portland oregon", "", "Austin, TX"};
    // Five kinds of placement: two placed lines, one, a line still without a ring, no lines, and
    // another Type. The third and fourth make unplaced rows.
    const std::vector<std::vector<MacLine>> lines{
        {{Layer::family, Ring::outer}, {Layer::friend_, Ring::inner}},
        {{Layer::family, Ring::second}},
        {{Layer::family}},
        {},
        {{Layer::business, Ring::inner}}};
    std::vector<MacPersonRow> rows;
    // Enough rows that a pass sorts them a byte at a time rather than by comparing.
    for (int i = 0; i < 300; ++i) {
        // Each id twice, some alike in their first eight bytes.
        const std::string id =
            i % 7 == 0 ? "longidentifier" + std::to_string(i % 3) : "id" + std::to_string(i % 150);
        // The fields step at different rates, the name with each row, the lines every third and
        // the city every second, so that they do not change in lockstep.
        MacPersonRow row = gridSortRow(id, names[static_cast<std::size_t>(i) % names.size()],
                                       lines[static_cast<std::size_t>(i / 3) % lines.size()]);
        row.cardCity = cities[static_cast<std::size_t>(i / 2) % cities.size()];
        // Of every four rows one has an instant, one a day and two neither. Half of the days end
        // in "1x" and cannot be read, so those rows must sort as having no time.
        if (i % 4 == 0) row.lastAt = Date::since1970(1'700'000'000 + (i % 3) * 86400);
        if (i % 4 == 1) row.lastDay = i % 8 == 1 ? "2023-11-14" : "2023-11-1x";
        // Every fifth row has no added time. The rest mix -0.0 with 0.0, which comes from i % 4,
        // and with 1 to 3, so equal times also occur with different bits.
        if (i % 5 != 0) row.addedAt = Date::since1970(i % 3 == 0 ? -0.0 : static_cast<double>(i % 4));
        rows.push_back(std::move(row));
    }
    // Finds the time a row sorts by. An instant wins over a day; a day counts as its noon, so
    // 2023-11-14 is midnight plus 43200 seconds; an unreadable day gives nullopt like a missing
    // one.
    const auto when = [](const MacPersonRow& row, MacGridSort::Key key) -> std::optional<double> {
        if (key == MacGridSort::Key::added)
            return row.addedAt ? std::optional(row.addedAt->secondsSince1970) : std::nullopt;
        if (row.lastAt) return row.lastAt->secondsSince1970;
        const auto day = row.lastDay ? MacOrbitGrid::dayNumber(*row.lastDay) : std::nullopt;
        return day ? std::optional(static_cast<double>(*day) * 86400 + 43200) : std::nullopt;
    };
    // The least (ring, Type) or (Type, ring) of the placed lines.
    const auto placement = [](const MacPersonRow& row, MacGridSort::Key key) {
        std::vector<std::pair<int, int>> tuples;
        for (const MacLine& line : row.lines) {
            // A line without a ring has no place in the order, so a row with nothing else ends up
            // with nullopt.
            if (!line.ring) continue;
            const int ring = static_cast<int>(*line.ring), type = MacOrbitGrid::typePosition(line.layer);
            // Pairs compare by their first part and then the second, so swapping the parts is all
            // it takes to change from one key to the other. For the row with outer family and
            // inner friend, ring first picks the friend line and Type first the family line.
            tuples.push_back(key == MacGridSort::Key::ringType ? std::pair(ring, type)
                                                               : std::pair(type, ring));
        }
        return tuples.empty() ? std::optional<std::pair<int, int>>() : *std::ranges::min_element(tuples);
    };
    // The keys that compare pulls and message counts are not in this list; their orders are
    // checked on small hand-made cases above.
    for (MacGridSort::Key key :
         {MacGridSort::Key::ringType, MacGridSort::Key::typeRing, MacGridSort::Key::last,
          MacGridSort::Key::added, MacGridSort::Key::city, MacGridSort::Key::name}) {
        for (bool reversed : {false, true}) {
            std::vector<MacPersonRow> expected = rows;
            // Each step returns as soon as two rows differ, so a later one sees only ties of those
            // before it. That keeps the relation a strict weak ordering, which stable_sort
            // requires.
            std::ranges::stable_sort(expected, [&](const MacPersonRow& a, const MacPersonRow& b) {
                // Reached before reversed is looked at, so unplaced rows stay last in both
                // directions. It is true just when a is the placed one.
                if (a.isUnplaced() != b.isUnplaced()) return b.isUnplaced();
                if (key == MacGridSort::Key::last || key == MacGridSort::Key::added) {
                    const auto whenA = when(a, key), whenB = when(b, key);
                    // Also independent of reversed: a row with a time precedes one without,
                    // whichever way the times run.
                    if (whenA.has_value() != whenB.has_value()) return whenA.has_value();
                    if (whenA && *whenA != *whenB) return reversed ? *whenA < *whenB : *whenA > *whenB;
                } else if (key == MacGridSort::Key::city) {
                    const std::string keyA = MacCityFold::key(a.city()), keyB = MacCityFold::key(b.city());
                    if (keyA != keyB) return reversed ? keyA > keyB : keyA < keyB;
                } else if (key != MacGridSort::Key::name) {
                    const auto placeA = placement(a, key), placeB = placement(b, key);
                    // Rows here have either ringed lines or none, and the placed check has already
                    // parted those, so two empty places meet and are equal. Swapping the operands
                    // reverses the order and still treats equal places as a tie.
                    if (placeA != placeB) return reversed ? placeB < placeA : placeA < placeB;
                }
                // The name runs backwards only when it is the key itself; as a tie-breaker under
                // another key it runs forwards.
                const bool nameReversed = key == MacGridSort::Key::name && reversed;
                if (a.sortName != b.sortName)
                    return nameReversed ? a.sortName > b.sortName : a.sortName < b.sortName;
                return a.id < b.id;
            });
            // Only ids are compared, so rows that tie on everything down to the id may change
            // places without any effect on the result.
            EXPECT_EQ(gridSortIds(MacOrbitGrid::sorted(rows, {key, reversed}, "UTC")), gridSortIds(expected))
                << MacGridSort::rawValue(key) << (reversed ? " reversed" : "");
        }
    }
}

TEST(GridSort, RowsFilterThenSort) {
    // Bo is placed and Al is not, so Bo leads even in name order.
    std::vector<MacPersonRow> rows{gridSortRow("b", "Bo", {{Layer::family, Ring::inner}}),
                                   gridSortRow("a", "Al")};
    const MacLinkedInMarks marks;
    EXPECT_EQ(
        gridSortIds(MacOrbitGrid::rows(rows, {}, MacGridSort::nameSort(), Date::since1970(0), "UTC", marks)),
        (std::vector<std::string>{"b", "a"}));
    MacGridFilter nobody;
    nobody.search = "  zz ";
    EXPECT_TRUE(
        MacOrbitGrid::rows(rows, nobody, MacGridSort::standard(), Date::since1970(0), "UTC", marks).empty());
    MacGridFilter al;
    // Case, the leading space and the trailing newline must not matter to the search, so this
    // finds Al alone.
    al.search = " AL\n";
    EXPECT_EQ(
        gridSortIds(MacOrbitGrid::rows(rows, al, MacGridSort::standard(), Date::since1970(0), "UTC", marks)),
        (std::vector<std::string>{"a"}));
    // No rows in gives no rows out, whatever the sort.
    EXPECT_TRUE(
        MacOrbitGrid::rows({}, {}, MacGridSort::standard(), Date::since1970(0), "UTC", marks).empty());
}

}  // namespace grid_sort_test
}  // namespace plimsy
