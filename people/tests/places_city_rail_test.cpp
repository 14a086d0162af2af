// The town rail: building, showing, picking, directory offers and an area's town counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/places/city_rail.h"
#include "people/places/town_search.h"

namespace plimsy {
namespace places_city_rail_test {

using Town = CityRail::Town;
using Group = CityRail::Group;

// Keeps the order and drops counts and flags, for checks that are only about which towns appear
// and where.
std::vector<std::string> names(const std::vector<Town>& towns) {
    std::vector<std::string> out;
    for (const auto& town : towns) out.push_back(town.name);
    return out;
}

TEST(CityRailTest, UngroupedRail) {
    // The number of arguments picks the kind of rail: four build an ungrouped one, six a grouped
    // one. Both report their groups even when they hold no towns.
    CityRail empty({}, {}, {}, std::nullopt);
    EXPECT_TRUE(empty.towns.empty());
    EXPECT_EQ(empty.groups(), (std::vector<Group>{Group::all}));
    EXPECT_EQ(CityRail({}, {}, {}, {}, {}, std::nullopt).groups(),
              (std::vector<Group>{Group::area, Group::elsewhere}));

    const std::string longName(45, 'x');
    // Names are trimmed and compared without case, so "oakland" counts towards the listed
    // "Oakland", whose spelling stays, and Alameda's 3 and 2 add up to 5. Higher totals come
    // first, and towns with equal totals keep the order they arrived in. "berkeley" in the third
    // list is already on the rail, so only Piedmont joins as a dashed town.
    CityRail rail({"  Oakland ", "Berkeley", "   "},
                  {{"oakland", 1}, {"Alameda", 3}, {"ALAMEDA", 2}, {longName, 4}}, {"berkeley", "Piedmont"},
                  "CA");
    EXPECT_EQ(rail.towns, (std::vector<Town>{{"Alameda", 5, 5, false, Group::all, false},
                                             {"Oakland", 1, 1, false, Group::all, false},
                                             {"Berkeley", 0, 0, false, Group::all, false},
                                             {std::string(40, 'x'), 0, 0, false, Group::all, false},
                                             {"Piedmont", 0, 0, true, Group::all, false}}));
    EXPECT_EQ(rail.towns[0].label(), "Alameda (5)");
    EXPECT_TRUE(rail.towns[4].dashed());
    EXPECT_FALSE(rail.towns[0].dashed());
    EXPECT_EQ(cityRailGroupFromRaw("area"), Group::area);
    // Raw group names are matched with their case; an unknown one gives no group rather than a
    // default.
    EXPECT_EQ(cityRailGroupFromRaw("Area"), std::nullopt);
}

TEST(CityRailTest, GroupedRailOrdersAreaThenElsewhere) {
    // The first list alone decides who is in the area group, and that group leads whatever the
    // totals: Emeryville with 0 stands before Reno with 3. Alameda has one of the area's people
    // but is not in that list, so it goes elsewhere. Its total is 1 although the overall counts
    // lack it, so a total never falls below the area count here.
    CityRail rail({"Oakland", "Berkeley", "Emeryville"}, {{"Oakland", 2}, {"Alameda", 1}},
                  {{"Oakland", 7}, {"Reno", 3}, {"Napa", 3}}, {"Sacramento", "Reno"}, {"Ojai"}, "CA");
    EXPECT_EQ(rail.towns, (std::vector<Town>{{"Oakland", 2, 7, false, Group::area, false},
                                             {"Berkeley", 0, 0, false, Group::area, false},
                                             {"Emeryville", 0, 0, false, Group::area, false},
                                             {"Reno", 0, 3, false, Group::elsewhere, false},
                                             {"Napa", 0, 3, false, Group::elsewhere, false},
                                             {"Alameda", 1, 1, false, Group::elsewhere, false},
                                             {"Sacramento", 0, 0, false, Group::elsewhere, false},
                                             {"Ojai", 0, 0, true, Group::elsewhere, false}}));
    // Equal totals: more of the area's people first, whatever the walk order.
    CityRail tie({}, {{"B", 1}}, {{"A", 3}, {"B", 3}}, {"A"}, {}, std::nullopt);
    EXPECT_EQ(names(tie.towns), (std::vector<std::string>{"B", "A"}));
}

TEST(CityRailTest, MatchesShowsAndPicks) {
    CityRail rail({"New York", "New York Mills", "Yonkers", "A", "B", "C", "D", "E"}, {}, {}, std::nullopt);
    // Case and runs of spaces are evened out first. The text must then start a word of the name:
    // "york" finds the second word of "New York", while "ork" starts none. Blank text matches the
    // whole rail.
    EXPECT_EQ(names(rail.matches(" NEW   york ")), (std::vector<std::string>{"New York", "New York Mills"}));
    EXPECT_EQ(names(rail.matches("york")), (std::vector<std::string>{"New York", "New York Mills"}));
    EXPECT_TRUE(rail.matches("ork").empty());
    EXPECT_EQ(rail.matches(" \t").size(), 8u);

    // When towns are left over, one of the places goes to the "more" entry: a limit of 5 on 8
    // towns shows 4 and leaves 4. With a limit of 8 they all fit and no place is given up.
    EXPECT_EQ(rail.shown(Group::all, "", 5, false).towns.size(), 4u);
    EXPECT_EQ(rail.shown(Group::all, "", 5, false).more, 4);
    EXPECT_EQ(rail.shown(Group::all, "", 8, false).more, 0);
    // A limit of 0 means no limit, and the last argument opens the whole group. Typed text also
    // lifts the limit: "y" shows its three matches despite a limit of 1.
    EXPECT_EQ(rail.shown(Group::all, "", 0, false).towns.size(), 8u);
    EXPECT_EQ(rail.shown(Group::all, "", 5, true).towns.size(), 8u);
    EXPECT_EQ(rail.shown(Group::all, "y", 1, false), (CityRail::Shown{rail.matches("y"), 0}));
    EXPECT_TRUE(rail.shown(Group::area, "", 5, false).towns.empty());

    EXPECT_EQ(rail.top("yonk"), "Yonkers");
    // With no match the trimmed text itself is the answer, so a town the rail lacks can still be
    // entered.
    EXPECT_EQ(rail.top(" Zanesville "), "Zanesville");
    EXPECT_EQ(rail.top("  "), std::nullopt);

    // An unknown town is appended as a dashed one that already counts the person picked. The next
    // pick finds it without regard to case and returns the stored spelling, so callers should keep
    // the returned name, not the typed one.
    EXPECT_EQ(rail.pick("  zanesville", false), "zanesville");
    EXPECT_EQ(rail.towns.back(), (Town{"zanesville", 1, 1, true, Group::all, false}));
    EXPECT_EQ(rail.pick("ZANESVILLE", true), "zanesville");
    EXPECT_EQ(rail.towns.back().total, 2);
    rail.unpick("Zanesville");
    rail.unpick("zanesville ");
    EXPECT_EQ(rail.towns.back().count, 0);
    EXPECT_EQ(rail.towns.back().total, 0);
    // A third unpick after two picks must not take the count below zero. The emptied town also
    // stays on the rail, hence nine towns at the end.
    rail.unpick("zanesville");
    EXPECT_EQ(rail.towns.back().count, 0);
    EXPECT_EQ(rail.pick(" ", true), std::nullopt);
    EXPECT_EQ(rail.towns.size(), 9u);
}

TEST(CityRailTest, DirectoryOffersAndTopTown) {
    using Place = TownSearch::Place;
    TownSearch search({Place("Portland", "OR", 650000), Place("Portland", "ME", 68000),
                       Place("Porterville", "CA", 60000), Place("Port Arthur", "TX", 55000),
                       Place("Portola", "CA", 2000)});
    CityRail rail({"Portland"}, {}, {}, {}, {}, "OR");
    // The limit covers the rail's own matches and the directory's together: Portland takes the
    // first place, Portland of Maine the second, and the remaining three go to "more" by falling
    // population.
    CityRail::Offer offer = rail.typed("port", search, 2);
    // Portland of Oregon is the rail's own town; Portland of Maine keeps its state and is offered.
    EXPECT_EQ(names(offer.towns), (std::vector<std::string>{"Portland", "Portland, ME"}));
    EXPECT_EQ(names(offer.more), (std::vector<std::string>{"Porterville", "Port Arthur", "Portola"}));
    EXPECT_TRUE(offer.more[0].searched);
    EXPECT_EQ(offer.more[0].group, Group::elsewhere);
    // A negative limit leaves the first list empty, as zero would.
    EXPECT_EQ(rail.typed("port", search, -1).towns.size(), 0u);
    EXPECT_EQ(rail.typed("   ", search, 3), CityRail::Offer{});

    // Without a state, places whose keys the rail holds are never offered.
    CityRail stateless({"Porterville"}, {}, {}, std::nullopt);
    EXPECT_EQ(names(stateless.typed("porter", search, 9).towns), (std::vector<std::string>{"Porterville"}));

    // The order of preference is a town of the rail, then a directory place, marked as searched,
    // then the typed text as a dashed town.
    EXPECT_EQ(rail.top("portl", search), (Town{"Portland", 0, 0, false, Group::area, false}));
    EXPECT_EQ(rail.top("PORTERVILLE", search), (Town{"Porterville", 0, 0, false, Group::elsewhere, true}));
    // This rail has no Portland, so the directory's larger one wins, 650000 people against 68000,
    // and the shared name carries its state.
    EXPECT_EQ(stateless.top("Portla", search)->name, "Portland, OR");
    EXPECT_EQ(rail.top("Xanadu", search), (Town{"Xanadu", 0, 0, true, Group::elsewhere, false}));
    EXPECT_EQ(rail.top("", search), std::nullopt);
}

// Leaving out the city gives a person nobody has placed yet, which differs from a city of blanks,
// as person k has below.
CityCandidate withCity(const std::string& id, const std::string& number, std::optional<std::string> city) {
    CityCandidate candidate;
    candidate.personID = id;
    candidate.phones = {LabeledPhone{std::nullopt, number}};
    if (city) candidate.city = PersonCity{*city, CitySource::round, Date{}};
    return candidate;
}

TEST(CityRailTest, AreaCounts) {
    AreaCodeIndex index("s", {}, {AreaCodeIndex::Metro{"sf", "Bay Area", "San Francisco", "CA", {"415"}, {}}},
                        {AreaCodeIndex::Statewide{"CA", "California", {"530"}, {}}});
    const AreaCodeIndex::Area& bay = *index.areaWithID("city:sf");
    const std::string longName = std::string(40, 'q') + "-one";
    // Oakland gets 3 from a, b and c. Persons d and h live under codes outside the Bay Area, and e
    // and k have no usable city. The names of i and j differ only after the 40th character, so
    // once cut they count as one town with 2 people.
    std::vector<CityCandidate> candidates{withCity("a", "4155550001", "Oakland"),
                                          withCity("b", "4155550002", " oakland  "),
                                          withCity("c", "4155550003", "\u00D6akland"),  // the same key
                                          withCity("d", "5305550004", "Oakland"),
                                          withCity("e", "4155550005", std::nullopt),
                                          withCity("f", "4155550006", "Alameda"),
                                          withCity("g", "4155550007", "Berkeley"),
                                          withCity("h", "8005550008", "Oakland"),
                                          withCity("i", "4155550009", longName),
                                          withCity("j", "4155550010", std::string(40, 'q') + "-two"),
                                          withCity("k", "4155550011", "   ")};
    EXPECT_EQ(
        CityRail::areaCounts(candidates, bay, index),
        (std::vector<CityCount>{{"Oakland", 3}, {std::string(40, 'q'), 2}, {"Alameda", 1}, {"Berkeley", 1}}));
    EXPECT_TRUE(CityRail::areaCounts({}, bay, index).empty());
}

}  // namespace places_city_rail_test
}  // namespace plimsy
