// The US town directory (search, labels, rejected files) and the grouping of the user's towns.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/places/area_code_index.h"
#include "people/places/area_code_towns.h"
#include "people/places/town_areas.h"
#include "people/places/town_search.h"

namespace plimsy {
namespace places_towns_test {

using Place = TownSearch::Place;

std::vector<std::string> labels(const std::vector<TownSearch::Match>& matches) {
    std::vector<std::string> out;
    for (const auto& match : matches) out.push_back(match.label);
    return out;
}

TownSearch springTowns() {
    return TownSearch({Place("Springfield", "MO", 166000), Place("Spring", "TX", 60000),
                       Place("Springdale", "AR", 80000), Place("Springfield", "IL", 116000),
                       Place("Spring Valley", "NY", 30000), Place("Twin Springs", "ID", 3000),
                       Place("Hope", "AR", 9000), Place("Hope", "AR", 2000), Place("  ", "AR", 5000)});
}

TEST(TownSearchTest, RanksPreferredThenExactThenPrefix) {
    TownSearch search = springTowns();
    TownSearch::Result result = search.search("  SPRING ", {}, std::nullopt, 3);
    EXPECT_EQ(labels(result.top), (std::vector<std::string>{"Spring", "Springfield, MO", "Springfield, IL"}));
    EXPECT_EQ(labels(result.more), (std::vector<std::string>{"Springdale", "Spring Valley"}));

    // A preferred town that only starts with the text comes first; the state narrows it.
    EXPECT_EQ(labels(search.search("spring", {" springfield "}, std::string("IL"), 2).top),
              (std::vector<std::string>{"Springfield, IL", "Spring"}));
    EXPECT_EQ(labels(search.search("spring", {"Springfield"}, std::nullopt, 2).top),
              (std::vector<std::string>{"Springfield, MO", "Springfield, IL"}));
    EXPECT_TRUE(search.search("spring", {"Springfield"}, std::nullopt, 2).top[0].preferred);

    for (int limit : {0, -4}) {
        TownSearch::Result none = search.search("spring", {}, std::nullopt, limit);
        EXPECT_TRUE(none.top.empty());
        EXPECT_EQ(none.more.size(), 5u);
    }
    EXPECT_EQ(search.search("spring", {}, std::nullopt, 99).all().size(), 5u);
    EXPECT_TRUE(search.search(" \t ", {}, std::nullopt, 5).all().empty());
    EXPECT_TRUE(search.search("zzz", {}, std::nullopt, 5).all().empty());
    EXPECT_TRUE(search.search("valley", {}, std::nullopt, 5).all().empty());  // prefixes of the key only
}

TEST(TownSearchTest, LabelsNamesAndParts) {
    TownSearch search = springTowns();
    // A name borne twice in one state is not shared; equal populations keep the given order.
    EXPECT_EQ(search.label(Place("Hope", "AR", 1)), "Hope");
    EXPECT_EQ(search.label(Place("Springfield", "IL", 1)), "Springfield, IL");
    std::vector<Place> named = search.townsNamed("SPRINGFIELD");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].state, "MO");
    EXPECT_TRUE(search.townsNamed("  ").empty());
    EXPECT_EQ(search.places().size(), 9u);  // the blank name is kept, never found

    EXPECT_TRUE(TownSearch::matchesAnyPart("Spring Valley", "ng va"));
    EXPECT_TRUE(TownSearch::matchesAnyPart("Spring Valley", "VALLEY"));
    EXPECT_FALSE(TownSearch::matchesAnyPart("Spring Valley", "   "));
}

TEST(TownSearchTest, SkipsBadRowsAndRejectsBadFiles) {
    TownSearch loaded = TownSearch::decode(
        R"({"schema":"plimsy-us-towns/1","places":[["A","NY",5],["B"],["C","NY","7"],["D","NY",7.5],["E","NY",9,"x"]],"x":1})");
    ASSERT_EQ(loaded.places().size(), 2u);
    EXPECT_EQ(loaded.places()[0].name, "E");

    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c :
         std::vector<Case>{{R"({"schema":"plimsy-us-towns/1","places":[{"a":1}]})", "not a town list"},
                           {R"({"places":[]})", "not a town list"},
                           {R"({"schema":"other/1","places":{}})", "not a town list"},
                           {R"({"schema":"plimsy-us-towns/2","places":[]})", "schema plimsy-us-towns/2"}}) {
        try {
            TownSearch::decode(c.text);
            ADD_FAILURE() << c.text;
        } catch (const TownListError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(TownSearch::decode("{"), json::JsonError);
}

TEST(TownSearchTest, ShippedDirectory) {
    const TownSearch& search = TownSearch::bundled();
    EXPECT_GE(search.places().size(), 10000u);
    TownSearch::Result newYork = search.search("  new   YORK ", {}, std::nullopt, TownSearch::defaultLimit);
    ASSERT_FALSE(newYork.top.empty());
    EXPECT_EQ(newYork.top[0].place.name, "New York");
    EXPECT_EQ(newYork.top[0].place.state, "NY");
    EXPECT_EQ(search.label(search.townsNamed("Springfield").front()).substr(0, 13), "Springfield, ");
}

// A small world: a Springfield metro in Illinois, a St. Louis metro that lists a town in
// Illinois, and statewide Illinois and Missouri.
struct SmallWorld {
    AreaCodeIndex index{
        "s",
        {},
        {AreaCodeIndex::Metro{"stl", "St. Louis", "St. Louis", "MO", {"314"}, {"Belleville IL", "Clayton"}},
         AreaCodeIndex::Metro{"spr", "Springfield", "Springfield", "IL", {"217"}, {"Chatham"}}},
        {AreaCodeIndex::Statewide{"IL", "Illinois", {"309"}, {"Peoria"}},
         AreaCodeIndex::Statewide{"MO", "Missouri", {"417"}, {"Springfield", "Joplin"}}}};
    AreaCodeTowns codeTowns = AreaCodeTowns::decode(R"({"schema":"plimsy-area-code-towns/1","codes":{
        "217":{"state":"IL","family":[],"towns":[["Springfield",116000],["Decatur",70000]]},
        "417":{"state":"MO","family":[],"towns":[["Springfield",166000],["Joplin",50000]]}}})");
    TownSearch search{{Place("Springfield", "MO", 166000), Place("Springfield", "IL", 116000),
                       Place("Peoria", "IL", 110000), Place("Decatur", "IL", 70000),
                       Place("Decatur", "AL", 55000), Place("Joplin", "MO", 50000),
                       Place("Belleville", "IL", 42000), Place("Clayton", "MO", 16000),
                       Place("Chatham", "IL", 12000)}};

    std::vector<TownAreas::Group> groups(const std::vector<CityCount>& towns,
                                         std::optional<std::string> myCity) const {
        return TownAreas::groups(towns, myCity, index, codeTowns, search);
    }
};

// "id: town, town | id: town" for comparing whole groupings.
std::string shape(const std::vector<TownAreas::Group>& groups) {
    std::string out;
    for (const auto& group : groups) {
        if (!out.empty()) out += " | ";
        out += group.id + " " + group.name + ":";
        for (const auto& town : group.towns)
            out += " " + town.name + " (" + std::to_string(town.people) + ")";
    }
    return out;
}

TEST(TownAreasGroupsTest, GroupsTheUsersTowns) {
    SmallWorld world;
    const std::vector<CityCount> towns{{"Springfield, IL", 3}, {"Chatham", 2}, {"Peoria", 4},
                                       {"Belleville IL", 1},   {"Joplin", 1},  {"Springfield, MO", 2},
                                       {"Clayton", 2}};
    struct Case {
        std::optional<std::string> myCity;
        std::vector<CityCount> towns;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             // Own city in a metro: the metro, then the rest of its state; a lone metro town is elsewhere.
             {"Springfield, IL", towns,
              "own Springfield area: Springfield, IL (3) Chatham (2) | state Rest of Illinois: Peoria (4) "
              "Belleville (1) | "
              "elsewhere Elsewhere: Clayton (2) Springfield, MO (2) Joplin (1)"},
             // No own city, most people in a metro: that metro (with its town in another state), then its
             // state.
             {std::nullopt,
              {{"Clayton", 5}, {"Belleville IL", 2}, {"Peoria", 1}, {"Joplin", 1}},
              "own St. Louis area: Clayton (5) Belleville (2) | state Rest of Missouri: Joplin (1) | "
              "elsewhere Elsewhere: Peoria (1)"},
             // No own city, most people in statewide towns: the state, and no rest-of-state group.
             {std::nullopt,
              {{"Peoria", 3}, {"Decatur", 1}, {"Joplin", 1}},
              "own Illinois: Peoria (3) Decatur (1) | elsewhere Elsewhere: Joplin (1)"},
             // Own city in no metro: the typed town's area holds only that town.
             {"Peoria",
              {{"Peoria", 3}, {"Decatur", 1}},
              "own Peoria area: Peoria (3) | state Rest of Illinois: Decatur (1)"},
             // A metro with two of the user's towns gets a group of its own.
             {"Decatur AL",
              {{"Decatur AL", 1}, {"Clayton", 2}, {"Belleville IL", 2}, {"Chatham", 1}},
              "own Decatur area: Decatur (1) | metro:stl St. Louis area: Belleville (2) Clayton (2) | "
              "elsewhere Elsewhere: Chatham (1)"},
             {"Springfield, IL", {}, ""},
         }) {
        EXPECT_EQ(shape(world.groups(c.towns, c.myCity)), c.expected) << c.myCity.value_or("none");
    }
}

TEST(TownAreasGroupsTest, TellsSameNamedTownsApartByState) {
    SmallWorld world;
    // The home state decides an open name when the tables list it there, or the directory has
    // it there with at least a fiftieth of the top place's people.
    auto decatur = world.groups({{"Decatur", 1}}, "Mobile AL");
    ASSERT_EQ(decatur.size(), 1u);
    EXPECT_EQ(decatur[0].towns[0].state, "AL");
    EXPECT_EQ(world.groups({{"Decatur", 1}}, "Savannah GA")[0].towns[0].state, "IL");

    // Nothing known: "Springfield, IL" and an undecided "Springfield" stay apart; spellings of
    // one town merge under the first one.
    SmallWorld empty{AreaCodeIndex(), AreaCodeTowns{}, TownSearch()};
    auto groups = TownAreas::groups({{"springfield, IL", 1}, {"Springfield", 1}, {"Springfield IL", 2}},
                                    std::nullopt, empty.index, empty.codeTowns, empty.search);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].kind, TownAreas::Group::Kind::elsewhere);
    ASSERT_EQ(groups[0].towns.size(), 2u);
    EXPECT_EQ(groups[0].towns[0].name, "springfield, IL");
    EXPECT_EQ(groups[0].towns[0].ids, (std::vector<std::string>{"Springfield IL", "springfield, IL"}));
    EXPECT_EQ(groups[0].towns[1].name, "Springfield");
    EXPECT_EQ(groups[0].towns[1].state, std::nullopt);

    // Both states known: each carries its state.
    auto both = world.groups({{"Springfield, IL", 1}, {"Springfield, MO", 1}}, std::nullopt);
    std::vector<std::string> names;
    for (const auto& group : both)
        for (const auto& town : group.towns) names.push_back(town.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Springfield, IL", "Springfield, MO"}));
}

}  // namespace places_towns_test
}  // namespace plimsy
