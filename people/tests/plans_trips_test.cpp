/*
 * Checks the chain behind planning a trip: a destination is found, the people tied to it are
 * pooled, a filter narrows them, and dates are suggested. A destination is either an area from a
 * file or a typed city, and both become a TripPlace that TripBook can match against people's towns
 * and phone codes. Town names are compared loosely throughout, ignoring case and extra spaces,
 * while the spelling shown to the user is kept. Small hand-made tables stand behind most checks,
 * so the expected codes can be read off the test itself. The date checks use fixed instants and
 * named zones, chosen where a UTC day or a clock change would give another answer.
 */
#include "people/plans/trip_areas.h"
#include "people/plans/trip_book.h"
#include "people/plans/trip_dates.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/labels/person_city.h"
#include "people/places/area_code_index.h"
#include "people/places/area_code_towns.h"
#include "people/places/area_places.h"
#include "people/repository/picker.h"

namespace plimsy {
namespace plans_trips_test {

using Ids = std::vector<std::string>;

TripArea sampleTripArea(const std::string& id, const std::string& state, Ids cities, Ids codes) {
    return {id, id + " area", "in the " + id + " area", id, state, std::move(cities), std::move(codes)};
}

std::string tripAreaFileWith(const nlohmann::json& areas, const std::string& schema = "plimsy-trip-areas/1") {
    return nlohmann::json{{"schema", schema}, {"areas", areas}}.dump();
}

// One bad area empties the whole result, so a caller sees either the complete list or nothing and
// never a list with gaps.
TEST(TripAreasTest, TheFileIsTakenWholeOrNotAtAll) {
    nlohmann::json areas =
        nlohmann::json::array({nlohmann::json(sampleTripArea("den", "CO", {"Denver"}, {"303"})),
                               nlohmann::json(sampleTripArea("cos", "CO", {"Ca\u00f1on City"}, {"719"}))});
    // Unknown keys are tolerated: the extra one stays in for the checks below, and both areas
    // still load.
    areas[0]["extra"] = 1;
    EXPECT_EQ(TripAreas::read(tripAreaFileWith(areas)).size(), 2u);
    EXPECT_TRUE(TripAreas::read(tripAreaFileWith(areas, "plimsy-trip-areas/2")).empty());
    nlohmann::json broken = areas;
    // Only the second area is damaged, yet the intact first one must not be returned either.
    broken[1].erase("planName");
    EXPECT_TRUE(TripAreas::read(tripAreaFileWith(broken)).empty());
    broken = areas;
    // A single string is not accepted in place of a list of codes.
    broken[0]["codes"] = "303";
    EXPECT_TRUE(TripAreas::read(tripAreaFileWith(broken)).empty());
    EXPECT_TRUE(TripAreas::read("not json").empty());
    EXPECT_TRUE(TripAreas::read(R"({"areas":[]})").empty());
}

// Guards the shipped data against drifting apart: a code listed for an area but unknown to the
// area code index would fail here, with the area and code in the message.
TEST(TripAreasTest, ShippedAreasLoadAndTheirCodesHaveAreas) {
    const std::vector<TripArea>& areas = TripAreas::bundled();
    ASSERT_FALSE(areas.empty());
    const AreaCodeIndex& index = AreaCodeIndex::bundled();
    for (const TripArea& area : areas) {
        EXPECT_FALSE(area.cities.empty()) << area.id;
        EXPECT_FALSE(area.codes.empty()) << area.id;
        for (const std::string& code : area.codes)
            EXPECT_NE(index.area(code), nullptr) << area.id << " " << code;
    }
    std::optional<TripArea> denver = TripAreas::areaForTown("boulder", "co", areas);
    ASSERT_TRUE(denver);
    EXPECT_EQ(denver->id, "denver");
}

TEST(TripAreasTest, FindingTheAreaOfATown) {
    const std::vector<TripArea> areas{sampleTripArea("first", "CO", {"Denver", "Boulder"}, {"303"}),
                                      sampleTripArea("second", "CO", {"Ca\u00f1on City", "Boulder"}, {"719"}),
                                      sampleTripArea("other", "TX", {"Canon City"}, {"512"})};
    EXPECT_EQ(TripAreas::areaForTown("CANON  CITY", std::nullopt, areas)->id, "second");
    EXPECT_EQ(TripAreas::areaForTown("canon city", "tx", areas)->id, "other");
    // Boulder is listed in two Colorado areas, so the state cannot settle it and the earlier area
    // wins.
    EXPECT_EQ(TripAreas::areaForTown("Boulder", "co", areas)->id, "first");
    // A state that is given must match: Denver exists only under CO here, and there is no falling
    // back to the name alone.
    EXPECT_FALSE(TripAreas::areaForTown("Denver", "TX", areas));
    EXPECT_FALSE(TripAreas::areaForTown("Austin", std::nullopt, areas));
}

AreaCodePlaces tripSmallPlaces() {
    AreaCodeIndex index("s", {"800"}, {}, {});
    AreaCodeTowns towns = AreaCodeTowns::decode(R"({"schema":"plimsy-area-code-towns/1","codes":{
        "217":{"state":"IL","family":[],"towns":[["Springfield",100]]},
        "413":{"state":"MA","family":[],"towns":[["Springfield",200]]},
        "719":{"state":"CO","family":[],"towns":[["Ca\u00f1on City",50]]}}})");
    return AreaCodePlaces(index, towns);
}

TEST(TripAreasTest, TypedCities) {
    TripCityCodes table(tripSmallPlaces());
    EXPECT_EQ(table.lookup("springfield", std::nullopt),
              (TripCityCodes::Entry{"MA", {"413"}}));  // the first added
    // A state, in either case, picks its own entry; the codes of the two Springfields are never
    // merged into one.
    EXPECT_EQ(table.lookup("Springfield", "il"), (TripCityCodes::Entry{"IL", {"217"}}));
    EXPECT_FALSE(table.lookup("Springfield", "TX"));
    EXPECT_FALSE(table.lookup("Shelbyville", std::nullopt));

    // The typed spelling is kept for display with its spaces tidied, while the state and codes
    // come from the table's accented entry. The id uses the folded name, so differently typed
    // forms of one city share it.
    std::optional<TripPlace> canon = TripPlace::city("  CANON   city ", table);
    ASSERT_TRUE(canon);
    EXPECT_EQ(canon->name(), "CANON city");
    EXPECT_EQ(canon->state(), "CO");
    EXPECT_EQ(canon->codes(), (Ids{"719"}));
    EXPECT_EQ(canon->id(), "city:canon city|CO");
    EXPECT_EQ(canon->cities(), (Ids{"CANON city"}));

    // The typed state wins even though the table has no Springfield in TX. The place is still
    // made, but without codes, rather than borrowing 413 or 217 from another state.
    std::optional<TripPlace> typedState = TripPlace::city("Springfield TX", table);
    ASSERT_TRUE(typedState);
    EXPECT_EQ(typedState->state(), "TX");
    EXPECT_TRUE(typedState->codes().empty());
    std::optional<TripPlace> unknown = TripPlace::city("Shelbyville", table);
    // With no state known, the part after the bar is left empty.
    EXPECT_EQ(unknown->id(), "city:shelbyville|");
    EXPECT_FALSE(unknown->state());
    EXPECT_EQ(TripPlace::city("shelbyville", table)->id(), unknown->id());
    EXPECT_FALSE(TripPlace::city(" \t ", table));

    TripPlace area(sampleTripArea("den", "CO", {"Denver"}, {"303"}));
    EXPECT_EQ(area.id(), "area:den");
    EXPECT_EQ(area.inName(), "in the den area");
}

// Takes town and code ahead of placements and tags, unlike the order of TripPerson's fields, so
// that tests can leave the last two out.
TripPerson sampleTripPerson(const std::string& id, std::optional<std::string> town,
                            std::optional<std::string> code, std::vector<Placement> placements = {},
                            Ids tags = {}) {
    return {id,
            "Person " + id,
            "",
            false,
            std::move(placements),
            std::move(town),
            std::move(code),
            std::move(tags)};
}

// Marks how each person got into the pool: "a" lives there, while "b#303" was matched through the
// phone code 303.
Ids tripPoolIDs(const TripPool& pool) {
    Ids out;
    for (const TripPoolPerson& person : pool.people)
        out.push_back(person.person.personID + (person.byNumber ? "#" + *person.byNumber : ""));
    return out;
}

// Covers both ways into a pool: a matching town, or a matching phone code for someone with no
// town. A town without a state, as for c, fits any state, and a blank one, as for e, counts as no
// town.
TEST(TripBookTest, PoolsOfResidentsAndNumbers) {
    TripBook book({sampleTripPerson("a", "Boulder CO", "512"), sampleTripPerson("b", std::nullopt, "303"),
                   sampleTripPerson("c", "boulder", std::nullopt),
                   sampleTripPerson("d", "Boulder TX", std::nullopt), sampleTripPerson("e", "  ", "720"),
                   sampleTripPerson("f", std::nullopt, "999"), sampleTripPerson("g", std::nullopt, "720")});
    // Towns and codes are repeated on purpose, since a person must still be pooled once.
    TripPlace denver(
        sampleTripArea("den", "co", {"Denver", "BOULDER", "Boulder"}, {"720", "303", "303", "970"}));
    TripPool pool = book.pool(denver);
    // a and c live there; b, e and g come in by number. d is in the wrong state and the code 999
    // of f is not in the area.
    EXPECT_EQ(tripPoolIDs(pool), (Ids{"a", "b#303", "c", "e#720", "g#720"}));
    EXPECT_EQ(pool.live, 2);
    EXPECT_EQ(pool.byNumber, 3);
    // Lists the codes that brought somebody in, each once: 970 matched nobody and drops out, and
    // the doubled 303 appears a single time.
    EXPECT_EQ(pool.codes, (Ids{"303", "720"}));
    EXPECT_EQ(book.count(denver), pool.count());

    // A city typed without a state matches Boulder in every state, so d from TX joins a and c.
    TripPlace typed(TripPlace::City{"Boulder", std::nullopt, {}});
    EXPECT_EQ(tripPoolIDs(book.pool(typed)), (Ids{"a", "c", "d"}));
    TripPlace texas(TripPlace::City{"Boulder", "tx", {"512"}});
    EXPECT_EQ(tripPoolIDs(book.pool(texas)), (Ids{"c", "d"}));  // a has a town, so never by number
    EXPECT_EQ(book.count(texas), 2);
    TripPlace nowhere(sampleTripArea("none", "CO", {}, {}));
    EXPECT_EQ(book.pool(nowhere), TripPool::empty());
    EXPECT_TRUE(book.pool(nowhere).isEmpty());

    EXPECT_EQ(book.person("g")->code, "720");
    EXPECT_EQ(book.person("zz"), nullptr);
    // When an id occurs twice, looking it up gives the later person.
    TripBook twice({sampleTripPerson("x", "A", std::nullopt), sampleTripPerson("x", "B", std::nullopt)});
    EXPECT_EQ(twice.person("x")->town, "B");
}

// Towns are grouped by folded name plus the state as written. Plain "Springfield" is therefore its
// own entry and is not added to IL or MA.
TEST(TripBookTest, OwnTownsOncePerStateWritten) {
    TripBook book({sampleTripPerson("1", "Springfield IL", std::nullopt),
                   sampleTripPerson("2", "springfield  IL", std::nullopt),
                   sampleTripPerson("3", "Springfield", std::nullopt),
                   sampleTripPerson("4", "Springfield MA", std::nullopt),
                   sampleTripPerson("5", "Aurora", std::nullopt),
                   sampleTripPerson("6", "aurora", std::nullopt)});
    std::vector<TripBook::OwnTown> expected{{"Aurora", std::nullopt, 2},
                                            {"Springfield", "IL", 2},
                                            {"Springfield", std::nullopt, 1},
                                            {"Springfield", "MA", 1}};
    std::vector<TripBook::OwnTown> towns = book.ownTowns();
    ASSERT_EQ(towns.size(), 4u);
    // More people come first, then the name: Aurora and Springfield IL both have 2, so the name
    // puts Aurora ahead.
    EXPECT_EQ(towns[0], expected[0]);
    EXPECT_EQ(towns[1], expected[1]);
    // Equal in people and name: no order between them.
    EXPECT_TRUE((towns[2] == expected[2] && towns[3] == expected[3]) ||
                (towns[2] == expected[3] && towns[3] == expected[2]));
}

TEST(TripBookTest, FiltersAndMembers) {
    TripPerson outer =
        sampleTripPerson("o", std::nullopt, std::nullopt, {Placement("o", Layer::friend_, Ring::outer)});
    TripPerson unplaced = sampleTripPerson("u", std::nullopt, std::nullopt, {}, {"book club"});
    // Passes the standard filter through the business placement alone; an outer ring placement did
    // not get the person above admitted.
    TripPerson close = sampleTripPerson(
        "c", std::nullopt, std::nullopt,
        {Placement("c", Layer::family, Ring::outer), Placement("c", Layer::business, Ring::second)});
    const TripFilter& standard = TripFilter::standard();
    EXPECT_FALSE(standard.admits(outer));
    EXPECT_FALSE(standard.admits(unplaced));
    EXPECT_TRUE(standard.admits(close));
    TripFilter filter = standard;
    filter.notPlaced = true;
    // Tags are compared like town names: this matches "book club" despite the capitals and the
    // double space.
    filter.tags = {"BOOK  Club"};
    EXPECT_TRUE(filter.admits(unplaced));
    EXPECT_FALSE(filter.admits(close));  // no tag
    filter.tags.clear();
    filter.layers = {Layer::family};
    EXPECT_FALSE(filter.admits(close));  // family only in the outer ring
    // An empty layer set does not mean all layers: close still has a second ring business
    // placement but is refused.
    filter.layers.clear();
    EXPECT_FALSE(filter.admits(close));
    std::vector<TripPoolPerson> pool{{outer, std::nullopt}, {close, "303"}, {unplaced, std::nullopt}};
    std::vector<TripPoolPerson> kept = standard.apply(pool);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id(), "c");

    TripPerson spaced = sampleTripPerson("s", std::nullopt, std::nullopt);
    // The display name is passed on with its spaces, but the given name is taken from its first
    // word. A given name that is set comes first, and a blank display name yields an empty one.
    spaced.displayName = "   Ada Lovelace";
    EXPECT_EQ(spaced.member(), (CrewMember{"s", std::nullopt, "   Ada Lovelace", "Ada", false}));
    spaced.givenName = "Augusta";
    EXPECT_EQ(spaced.member().givenName, "Augusta");
    spaced.givenName.clear();
    spaced.displayName = "  ";
    EXPECT_EQ(spaced.member().givenName, "");
}

TEST(TripBookTest, PersonFromAPickerRow) {
    AreaCodeIndex index("s", {"800"}, {AreaCodeIndex::Metro{"den", "Denver", "Denver", "CO", {"303"}, {}}},
                        {});
    PickerRow row{
        "p",          "Pat Doe",    "Pat",        true,        {Placement("p", Layer::friend_, Ring::inner)},
        std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    CityCandidate candidate;
    candidate.personID = "p";
    // The result has 303, so the first number listed does not simply win: 303 belongs to the
    // index's metro, while 800 is in its separate list.
    candidate.phones = {{"work", "(800) 555-0100"}, {"mobile", "303-555-0100"}};
    candidate.city = PersonCity{"Boulder CO", CitySource::manual, Date{}};
    TripPerson person = TripPerson::fromRow(row, candidate, {"hikers"}, index);
    EXPECT_EQ(person,
              (TripPerson{"p", "Pat Doe", "Pat", true, row.placements, "Boulder CO", "303", {"hikers"}}));
    // Without a candidate there are no phones to read, so the code stays unset.
    EXPECT_EQ(TripPerson::fromRow(row, std::nullopt, {}, index).code, std::nullopt);
}

TEST(TripDatesTest, WeekendAndNextWeekFromEachWeekday) {
    Calendar calendar = Calendar::inZone("America/Chicago");
    // Sunday 2024-06-09 through Saturday 2024-06-15, each at 23:30 in Chicago.
    const Date sundayLate = Date::since1970(1717993800);
    auto day = [&](int offset) { return calendar.startOfDay(*calendar.addingDays(sundayLate, offset)); };
    struct Case {
        int today;  // days after Sunday the 9th
        // Counted from Sunday the 9th, like today, whereas weekStart is counted from today itself.
        int weekendStart;
        int weekStart;
    };
    // On Sunday the weekend is the one under way, starting Friday the 7th (-2). On Monday, next
    // week is 7 days off, not the current day: 1 + 7 = 8, Monday the 17th. Saturday reaches the
    // same Monday with 6 + 2.
    const std::vector<Case> cases{{0, -2, 1}, {1, 5, 7}, {2, 5, 6}, {3, 5, 5},
                                  {4, 5, 4},  {5, 5, 3}, {6, 5, 2}};
    for (const Case& c : cases) {
        Date now = *calendar.addingDays(sundayLate, c.today);
        EXPECT_EQ(calendar.weekday(now), c.today + 1);
        TripDates::Range weekend = TripDates::thisWeekend(now, calendar);
        EXPECT_EQ(weekend, (TripDates::Range{day(c.weekendStart), day(c.weekendStart + 2)})) << c.today;
        EXPECT_EQ(TripDates::days(weekend.start, weekend.end, calendar), 3);
        TripDates::Range week = TripDates::nextWeek(now, calendar);
        EXPECT_EQ(week, (TripDates::Range{day(c.today + c.weekStart), day(c.today + c.weekStart + 6)}))
            << c.today;
        EXPECT_EQ(calendar.weekday(week.start), 2);
        EXPECT_EQ(TripDates::days(week.start, week.end, calendar), 7);
    }
    EXPECT_EQ(TripDates::days(day(3), day(3), calendar), 1);
    // Both ends are counted, so one day gives 1. A reversed range is not clamped: 1 - 3 + 1 = -1.
    EXPECT_EQ(TripDates::days(day(3), day(1), calendar), -1);
}

TEST(TripDatesTest, RangesStartAtMidnightEvenOnADayWhoseClockSkipsIt) {
    // In Santiago the clock went from 00:00 to 01:00 on Sunday 2024-09-08: that day starts at
    // 01:00, the days around it at midnight.
    Calendar calendar = Calendar::inZone("America/Santiago");
    const Date sundayNoon = Date::since1970(1725807600);
    EXPECT_EQ(TripDates::thisWeekend(sundayNoon, calendar),
              (TripDates::Range{Date::since1970(1725595200), Date::since1970(1725768000)}))
        << "Fri 6 00:00 -04 to Sun 8 01:00 -03";
    // Monday must be at midnight again. Adding a day to Sunday's 01:00 start and keeping the clock
    // time would give Monday 01:00, so the start of each day has to be worked out anew.
    EXPECT_EQ(TripDates::nextWeek(sundayNoon, calendar),
              (TripDates::Range{Date::since1970(1725850800), Date::since1970(1726369200)}))
        << "Mon 9 00:00 -03 to Sun 15 00:00 -03";
}

}  // namespace plans_trips_test
}  // namespace plimsy
