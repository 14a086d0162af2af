// The area-code counter and the lists of city names offered for a person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/places/area_code_counter.h"
#include "people/places/member_cities.h"
#include "people/places/town_search.h"

namespace plimsy {
namespace places_city_lists_test {

TEST(AreaCodeCounterTest, CountsDistinctPeople) {
    // A person is known by position in this list. The first repeats 212 and the last has no code
    // at all.
    AreaCodeCounter counter({{"212", "212", "646"}, {"305"}, {"305", "212"}, {}});
    struct Case {
        std::vector<std::string> codes;
        std::int64_t people;
    };
    // People are counted, not matches: 212, 305 and 646 belong to 2, 2 and 1 people, yet asking
    // for all three gives 3, since persons 0 and 2 each match twice. A repeated or unknown code
    // adds nothing, and " 212" finds nobody because codes are compared untrimmed.
    for (const Case& c : std::vector<Case>{{{"212"}, 2},
                                           {{"646"}, 1},
                                           {{"212", "646"}, 2},
                                           {{"305", "786"}, 2},
                                           {{"305", "305"}, 2},
                                           {{"212", "305", "646"}, 3},
                                           {{}, 0},
                                           {{"999"}, 0},
                                           {{" 212"}, 0}}) {
        EXPECT_EQ(counter.count(c.codes), c.people) << c.codes.size();
    }
    EXPECT_EQ(AreaCodeCounter({{}, {}}).count({"212"}), 0);
    // The positions refer to the constructor's list. Person 0 gave 212 twice but stands here once.
    EXPECT_EQ(counter.byCode().at("212"), (std::vector<std::size_t>{0, 2}));
}

TEST(MemberCitiesTest, ListsEachCityOnce) {
    // The sources are walked in argument order, and the first spelling of a name wins, so "
    // OAKLAND " adds nothing after "Oakland". Blank names drop out. Names are cut to 40 characters
    // before they are compared, which turns the two long ones into a single entry.
    EXPECT_EQ(
        MemberCities::list({"Oakland", "  "}, std::string("Berkeley"), {{" OAKLAND ", 3}, {"Alameda", 1}},
                           {std::string(50, 'z'), std::string(40, 'z') + "y"}),
        (std::vector<std::string>{"Oakland", "Berkeley", "Alameda", std::string(40, 'z')}));
    EXPECT_TRUE(MemberCities::list({}, std::nullopt, {}, {}).empty());
}

TEST(OtherTownsTest, YoursAndBiggest) {
    using Place = TownSearch::Place;
    TownSearch search({Place("New York", "NY", 8000000), Place("Los Angeles", "CA", 4000000),
                       Place("Portland", "OR", 650000), Place("Portland", "ME", 68000),
                       Place("Oakland", "CA", 400000), Place("Reno", "NV", 250000)});
    AreaCodeIndex index(
        "s", {},
        {AreaCodeIndex::Metro{"sf", "Bay Area", "San Francisco", "CA", {"415"}, {"Oakland"}},
         AreaCodeIndex::Metro{"la", "Los Angeles", "Los Angeles", "CA", {"213"}, {"Pasadena"}}},
        {});
    // This points into index, so index has to outlive it.
    const AreaCodeIndex::Area* bay = index.areaWithID("city:sf");
    std::vector<CityCount> inUse{{"Berkeley", 2},  {"oakland", 9},       {"Pasadena", 3}, {"Reno", 3},
                                 {"Daly City", 1}, {"San Francisco", 4}, {"  ", 5}};

    OtherTowns::Lists lists =
        OtherTowns::lists(inUse, bay, {"Berkeley", "Daly City"}, std::string("CA"), index, search);
    // Area towns and the outside metro's towns and city never reach "yours"; equal counts keep order.
    EXPECT_EQ(lists.yours, (std::vector<CityCount>{{"Pasadena", 3}, {"Reno", 3}}));
    // "biggest" leaves out the state's towns and every town already listed; a shared name carries its state.
    EXPECT_EQ(lists.biggest, (std::vector<std::string>{"New York", "Portland, OR"}));

    // The last two arguments cap "yours" and "biggest" in that order. Without a state, Los Angeles
    // is no longer held back.
    OtherTowns::Lists open = OtherTowns::lists(inUse, nullptr, {}, std::nullopt, index, search, 0, 3);
    EXPECT_TRUE(open.yours.empty());
    EXPECT_EQ(open.biggest, (std::vector<std::string>{"New York", "Los Angeles", "Portland, OR"}));
    EXPECT_TRUE(OtherTowns::lists(inUse, nullptr, {}, std::nullopt, index, search, 9, 0).biggest.empty());
}

}  // namespace places_city_lists_test
}  // namespace plimsy
