// The area-code index, the area-code towns and the area places: lookups on small tables, the
// shipped files, and the lookup maps checked against the walk in file order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/places/area_code_index.h"
#include "people/places/area_code_towns.h"
#include "people/places/area_places.h"
#include "people/places/town_areas.h"
#include "people/places/us_states.h"

namespace plimsy {
namespace places_area_tables_test {

using Metro = AreaCodeIndex::Metro;
using Statewide = AreaCodeIndex::Statewide;

// The entries overlap on purpose. 305 belongs to two metros and Florida, Springfield is a town of
// one metro and the city of a later one, Hialeah is listed under both Miami and Florida, and 212
// is a metro code that is also marked non-geographic. Removing an overlap would leave its
// precedence case testing nothing.
AreaCodeIndex smallIndex() {
    return AreaCodeIndex(
        "plimsy-area-codes/1", {"800", "212"},
        {
            Metro{
                "nyc", "New York City", "New York", "NY", {"212", "646", "305"}, {"Yonkers", "Springfield"}},
            Metro{"miami", "Miami", "Miami", "FL", {"305", "786"}, {"Hialeah"}},
            Metro{"spring", "Springfield", "Springfield", "IL", {"217"}, {}},
            Metro{"mtl", "Montr\u00E9al", "Montr\u00E9al", "QC", {"514"}, {}},
        },
        {
            Statewide{"FL", "Florida", {"305", "239"}, {"Naples", "Hialeah"}},
            Statewide{"CA", "California", {"530"}, {"Redding"}},
        });
}

// The lookups as the index's file order defines them: the reference the maps must agree with.
const AreaCodeIndex::Area* walkCode(const AreaCodeIndex& index, const std::string& code,
                                    std::vector<AreaCodeIndex::Area>& holder) {
    // The whole metro list is searched before the first statewide entry. The match is built on the
    // spot and stored in the caller's holder, so the returned pointer lasts as long as that
    // element does and can be invalidated when the vector grows.
    for (const Metro& m : index.metros())
        for (const std::string& c : m.codes)
            if (c == code) return &holder.emplace_back(AreaCodeIndex::Area{m});
    for (const Statewide& s : index.statewide())
        for (const std::string& c : s.codes)
            if (c == code) return &holder.emplace_back(AreaCodeIndex::Area{s});
    return nullptr;
}

// The city lookup's walk over keys formed once: (key, area) in the order the walk meets them.
std::vector<std::pair<std::string, AreaCodeIndex::Area>> cityWalk(const AreaCodeIndex& index) {
    std::vector<std::pair<std::string, AreaCodeIndex::Area>> walk;
    for (const Metro& m : index.metros()) walk.emplace_back(cityKey(m.city), AreaCodeIndex::Area{m});
    // Towns need a pass of their own after the metro cities. Joined with the loop above, the first
    // metro's town Springfield would come before the later metro whose city is Springfield, and
    // the reference would give the wrong winner.
    for (const Metro& m : index.metros())
        for (const std::string& t : m.towns) walk.emplace_back(cityKey(t), AreaCodeIndex::Area{m});
    for (const Statewide& s : index.statewide())
        for (const std::string& t : s.towns) walk.emplace_back(cityKey(t), AreaCodeIndex::Area{s});
    return walk;
}

std::string walkCityID(const std::vector<std::pair<std::string, AreaCodeIndex::Area>>& walk,
                       const std::string& name) {
    std::string key = cityKey(name);
    // A blank name folds to an empty key and has to give no area, whatever keys the walk holds.
    if (key.empty()) return "none";
    // The first hit ends the search, so the order in which cityWalk added its entries is what sets
    // precedence.
    for (const auto& [k, area] : walk)
        if (k == key) return area.id();
    return "none";
}

// Turns a missing area into the text "none", so hits and misses can share one table of expected
// strings.
std::string idOf(const AreaCodeIndex::Area* area) {
    return area ? area->id() : "none";
}

TEST(AreaCodeIndexTest, LookupsTakeTheFirstMatchMetrosFirst) {
    AreaCodeIndex index = smallIndex();
    // The same struct serves three tables: code holds an area code in the first, a city name in
    // the second and an area id in the third.
    struct Case {
        const char* code;
        const char* area;
    };
    for (Case c : std::vector<Case>{{"212", "city:nyc"},  // non-geographic but listed: still found
                                    {"305", "city:nyc"},  // two metros and a statewide entry
                                    {"786", "city:miami"},
                                    {"239", "state:FL"},
                                    {"999", "none"},
                                    {" 305", "none"}}) {
        EXPECT_EQ(idOf(index.area(c.code)), c.area) << c.code;
    }
    // Being non-geographic and having an area are separate answers: 212 is marked here and still
    // resolves to New York above. Code that wants to leave such numbers out has to ask both
    // questions.
    EXPECT_TRUE(index.isNonGeographic("800"));
    EXPECT_TRUE(index.isNonGeographic("212"));
    EXPECT_FALSE(index.isNonGeographic(" 800"));

    // City names, unlike codes, are folded before the lookup. Spacing, letter case, accents and
    // full-width letters make no difference, and a name made up of white space finds nothing.
    for (Case c : std::vector<Case>{{"  new   YORK ", "city:nyc"},
                                    {"Springfield", "city:spring"},  // a later metro's city beats a town
                                    {"hialeah", "city:miami"},       // metro town beats statewide town
                                    {"Naples", "state:FL"},
                                    {"MONTREAL", "city:mtl"},
                                    {"\uFF2E\uFF41\uFF50\uFF4C\uFF45\uFF53", "state:FL"},  // full-width
                                    {"", "none"},
                                    {"   ", "none"},
                                    {"\n\r\n", "none"},
                                    {"Nowhere", "none"}}) {
        EXPECT_EQ(idOf(index.areaForCity(c.code)), c.area) << c.code;
    }

    // Ids are matched exactly, with "city:" for a metro and "state:" for a statewide entry. The
    // "metro:" prefix belongs to the ids of AreaCodePlaces, so the two kinds of id cannot be
    // swapped.
    for (Case c : std::vector<Case>{{"city:nyc", "city:nyc"},
                                    {"state:CA", "state:CA"},
                                    {"metro:nyc", "none"},
                                    {"State:CA", "none"},
                                    {"city:NYC", "none"},
                                    {"", "none"}}) {
        EXPECT_EQ(idOf(index.areaWithID(c.code)), c.area) << c.code;
    }
    const AreaCodeIndex::Area* florida = index.areaWithID("state:FL");
    ASSERT_NE(florida, nullptr);
    EXPECT_TRUE(florida->isStatewide());
    // Florida still lists 305 although looking up that code gives New York City. Overlaps are
    // settled at lookup and the entries keep their full code lists.
    EXPECT_EQ(florida->codes(), (std::vector<std::string>{"305", "239"}));
}

TEST(AreaCodeIndexTest, JsonRoundTripsAndRejectsBadFiles) {
    AreaCodeIndex index = smallIndex();
    nlohmann::json encoded = index;
    EXPECT_EQ(AreaCodeIndex::decode(encoded.dump()), index);
    EXPECT_TRUE(encoded.contains("nonGeographic"));
    EXPECT_EQ(encoded["metros"][0]["city"], "New York");

    nlohmann::json missingTowns = encoded;
    // The towns list is required even where it would be empty; leaving the key out is an error,
    // not a short form.
    missingTowns["statewide"][0].erase("towns");
    EXPECT_THROW(AreaCodeIndex::decode(missingTowns.dump()), json::JsonError);
    nlohmann::json numberCode = encoded;
    // Codes are text in the file, and a number with the same digits is refused.
    numberCode["metros"][0]["codes"][0] = 212;
    EXPECT_THROW(AreaCodeIndex::decode(numberCode.dump()), json::JsonError);
    // Text that does not parse raises the same error type as a wrongly shaped file, so a caller
    // has one type to catch.
    EXPECT_THROW(AreaCodeIndex::decode("not json"), json::JsonError);
    // Any schema is accepted.
    nlohmann::json otherSchema = encoded;
    otherSchema["schema"] = "something/9";
    EXPECT_EQ(AreaCodeIndex::decode(otherSchema.dump()).schema(), "something/9");
}

TEST(AreaCodeTownsTest, MergesTownsAcrossCodesLargestFirst) {
    // A town is written as a name alone, with null or with a population; the first two both mean
    // unknown. For 612 then 651, "saint  paul" comes first without a count, then "Saint Paul" with
    // 500 takes over the name and number. Minneapolis follows with 400, and the towns without a
    // count come last in the order met. For 952 with 309, Bloomington counts once for MN and once
    // for IL, which with Saint Paul makes three.
    AreaCodeTowns table = AreaCodeTowns::decode(R"({"schema":"plimsy-area-code-towns/1","codes":{
        "651":{"state":"MN","family":[],"towns":[["Saint Paul",500],["Woodbury"],["Eagan",null]]},
        "612":{"state":"MN","family":["612"],"towns":[["saint  paul"],["Minneapolis",400]]},
        "952":{"state":"MN","family":[],"towns":[["Bloomington",400],["Saint Paul",600]]},
        "309":{"state":"IL","family":[],"towns":[["Bloomington",90]],"extra":1}}})");
    EXPECT_EQ(table.state("651"), "MN");
    EXPECT_EQ(table.state("999"), std::nullopt);
    // An unknown code is an ordinary miss: the state is nullopt and the town list is empty, with
    // no exception.
    EXPECT_TRUE(table.towns("999").empty());
    EXPECT_TRUE(table.townsForAny({}).empty());
    EXPECT_TRUE(table.townsForAny({"999"}).empty());

    using Town = AreaCodeTowns::Town;
    // The population-less form first, 500 later: one town, named as the larger one.
    EXPECT_EQ(
        table.townsForAny({"612", "651"}),
        (std::vector<Town>{{"Saint Paul", 500}, {"Minneapolis", 400}, {"Woodbury", {}}, {"Eagan", {}}}));
    // Equal populations keep the first town seen; giving a code twice changes nothing.
    EXPECT_EQ(table.townsForAny({"612", "952", "612"}),
              (std::vector<Town>{{"Saint Paul", 600}, {"Minneapolis", 400}, {"Bloomington", 400}}));
    // The same name in two states stays two towns.
    EXPECT_EQ(table.townsForAny({"952", "309"}).size(), 3u);

    // Writing uses the two-element form, with null for an unknown population, although reading
    // also takes the one-element form.
    nlohmann::json town = Town{"Woodbury", std::nullopt};
    EXPECT_EQ(town.dump(), R"(["Woodbury",null])");
}

TEST(AreaCodeTownsTest, RejectsBadFilesAndOtherSchemas) {
    // These files carry the accepted schema, so it is their content that fails: a number as a
    // name, then a population given as text, then a missing family list.
    EXPECT_THROW(
        AreaCodeTowns::decode(
            R"({"schema":"plimsy-area-code-towns/1","codes":{"1":{"state":"X","family":[],"towns":[[5]]}}})"),
        json::JsonError);
    EXPECT_THROW(
        AreaCodeTowns::decode(
            R"({"schema":"plimsy-area-code-towns/1","codes":{"1":{"state":"X","family":[],"towns":[["A","9"]]}}})"),
        json::JsonError);
    EXPECT_THROW(AreaCodeTowns::decode(
                     R"({"schema":"plimsy-area-code-towns/1","codes":{"1":{"state":"X","towns":[]}}})"),
                 json::JsonError);
    // A try block is used because the message is checked too. FAIL reports the case where nothing
    // is thrown. Unlike AreaCodeIndex, this table refuses a schema other than its own.
    try {
        AreaCodeTowns::decode(R"({"schema":"plimsy-area-code-towns/2","codes":{}})");
        FAIL() << "another schema was accepted";
    } catch (const AreaTableSchemaError& error) {
        EXPECT_STREQ(error.what(), "schema plimsy-area-code-towns/2");
    }
}

TEST(AreaCodePlacesTest, BuildsStatesMetrosAndCities) {
    // State codes are given in mixed case on purpose, since entries must come out under upper-case
    // ids such as "state:OR". The ZZ metro and the QQ entry have nothing but non-geographic codes
    // and must disappear.
    AreaCodeIndex index("s", {"800", "900"},
                        {Metro{"pdx", "Portland", "Portland", "or", {"503", "971"}, {}},
                         Metro{"toll", "Toll Area", "Nowhere", "ZZ", {"800"}, {}},
                         Metro{"nyc", "New York", "New York", "ny", {"212"}, {}}},
                        {Statewide{"tx", "Texas", {"512"}, {}}, Statewide{"QQ", "Nowhere", {"900"}, {}}});
    // The towns cover the awkward cases: a name shared by two states, a negative, a zero and an
    // absent population, one town spelled two ways, and a blank name that must yield no city.
    AreaCodeTowns towns = AreaCodeTowns::decode(R"({"schema":"plimsy-area-code-towns/1","codes":{
        "217":{"state":"il","family":[],"towns":[["Springfield",100]]},
        "413":{"state":"MA","family":[],"towns":[["Springfield",100],["Nowhere Town",-5],["Zero",0],["Nopop"]]},
        "651":{"state":"MN","family":[],"towns":[["Saint Paul",10]]},
        "612":{"state":"MN","family":[],"towns":[["saint  paul",20],["   ",7]]}}})");
    AreaCodePlaces places(index, towns);

    // States are gathered from both tables: New York, Oregon and Texas come from the index,
    // Illinois, Massachusetts and Minnesota from the towns. They are listed by name, not in file
    // order.
    std::vector<std::string> stateNames;
    for (const auto& entry : places.states()) stateNames.push_back(entry.place.name);
    // "ZZ" and "QQ" have only non-geographic codes; every other key is named by USStates.
    EXPECT_EQ(stateNames, (std::vector<std::string>{"Illinois", "Massachusetts", "Minnesota", "New York",
                                                    "Oregon", "Texas"}));
    const AreaCodePlaces::Entry* oregon = places.entry("state:OR");
    ASSERT_NE(oregon, nullptr);
    EXPECT_EQ(oregon->codes, (std::vector<std::string>{"503", "971"}));
    ASSERT_NE(places.entry("state:TX"), nullptr);

    // Two of the three metros remain because the toll one has no geographic code. They are sorted,
    // so New York comes before Portland although the input lists Portland first.
    ASSERT_EQ(places.metros().size(), 2u);
    EXPECT_EQ(places.metros()[0].place,
              (AreaPlace{AreaPlace::Kind::metro, "metro:nyc", "New York area", "NY"}));
    // A metro's title leaves out its state, while a city's title has it, as in "Springfield, IL".
    EXPECT_EQ(places.metros()[1].place.title(), "Portland area");

    // Larger populations come first, and the tie at 100 puts IL before MA. Zero is a known count,
    // so it goes ahead of the unknown ones. Nowhere Town's -5 is treated as unknown, which places
    // it after Nopop by name.
    std::vector<std::string> cityTitles;
    for (const auto& entry : places.cities()) cityTitles.push_back(entry.place.title());
    EXPECT_EQ(cityTitles, (std::vector<std::string>{"Springfield, IL", "Springfield, MA", "saint  paul, MN",
                                                    "Zero, MA", "Nopop, MA", "Nowhere Town, MA"}));
    // A city id joins the upper-case state and the folded name, so both spellings of the town meet
    // in one entry that collects both codes.
    const AreaCodePlaces::Entry* saintPaul = places.entry("city:MN|saint paul");
    ASSERT_NE(saintPaul, nullptr);
    EXPECT_EQ(saintPaul->codes, (std::vector<std::string>{"612", "651"}));
    EXPECT_EQ(saintPaul->place.name, "saint  paul");  // the first code walked names it
    // The counts of the two codes are not added up: the entry has 20, not 30.
    EXPECT_EQ(saintPaul->population, 20);
    EXPECT_EQ(places.entry("city:MA|nowhere town")->population, std::nullopt);

    // Comparing addresses shows that entries hands back the stored list itself and not a copy.
    EXPECT_EQ(&places.entries(AreaPlace::Kind::city), &places.cities());
    EXPECT_EQ(places.entry("state:ZZ"), nullptr);
    // Places are resolved by id, so the made-up names and missing states do not matter. The state
    // and the metro both yield 212, which appears once, and the unknown city adds nothing.
    EXPECT_EQ(places.codes({AreaPlace{AreaPlace::Kind::state, "state:NY", "x", {}},
                            AreaPlace{AreaPlace::Kind::metro, "metro:nyc", "y", {}},
                            AreaPlace{AreaPlace::Kind::city, "city:XX|none", "z", {}}}),
              (std::vector<std::string>{"212"}));
    EXPECT_TRUE(places.codes({}).empty());
}

TEST(AreaCodePlacesTest, PlaceJson) {
    AreaPlace city{AreaPlace::Kind::city, "city:OR|portland", "Portland", "OR"};
    EXPECT_EQ(city.title(), "Portland, OR");
    nlohmann::json encoded = city;
    EXPECT_EQ(encoded.get<AreaPlace>(), city);
    AreaPlace noState{AreaPlace::Kind::metro, "metro:x", "X area", std::nullopt};
    nlohmann::json bare = noState;
    // An absent state is written by leaving the key out, whereas reading accepts an explicit null
    // as well.
    EXPECT_FALSE(bare.contains("state"));
    EXPECT_EQ(nlohmann::json::parse(R"({"kind":"metro","id":"metro:x","name":"X area","state":null})")
                  .get<AreaPlace>(),
              noState);
    // An unknown kind is an error and does not fall back to a default; a missing id fails in the
    // same way.
    EXPECT_THROW(nlohmann::json::parse(R"({"kind":"town","id":"a","name":"b"})").get<AreaPlace>(),
                 json::JsonError);
    EXPECT_THROW(nlohmann::json::parse(R"({"kind":"city","name":"b"})").get<AreaPlace>(), json::JsonError);
}

TEST(TownAreasTest, ParsesTownsAndNamesAreas) {
    struct Case {
        const char* text;
        const char* name;
        std::optional<std::string> state;
    };
    // A state is split off when the text ends in a known code and a name remains before it. "Paris
    // XX" has no known code and ", IL" has no name, so each stays whole. Without a comma,
    // lower-case "il" is taken as part of the name. Outer spaces are trimmed in either case.
    for (const Case& c : std::vector<Case>{{"Springfield, IL", "Springfield", "IL"},
                                           {"  Springfield   IL ", "Springfield", "IL"},
                                           {"springfield il", "springfield il", std::nullopt},
                                           {"Toronto ON", "Toronto", "ON"},
                                           {"Washington DC", "Washington", "DC"},
                                           {", IL", ", IL", std::nullopt},
                                           {"IL", "IL", std::nullopt},
                                           {"Paris XX", "Paris XX", std::nullopt},
                                           {"   ", "", std::nullopt}}) {
        EXPECT_EQ(TownAreas::parse(c.text), (TownAreas::ParsedTown{c.name, c.state})) << c.text;
    }
    // A metro named differently from its city keeps its name; one named after its city gets "area"
    // added, which tells the region from the city.
    EXPECT_EQ(TownAreas::areaName(Metro{"sf", "Bay Area", "San Francisco", "CA", {}, {}}), "Bay Area");
    EXPECT_EQ(TownAreas::areaName(Metro{"chi", "Chicago", "Chicago", "IL", {}, {}}), "Chicago area");
    // Names are found in either letter case, and the table also covers Canadian provinces.
    EXPECT_EQ(USStates::name("il"), "Illinois");
    EXPECT_EQ(USStates::name("QC"), "Quebec");
    EXPECT_EQ(USStates::name("XX"), std::nullopt);
}

// The shipped tables, loaded once for this binary.
TEST(ShippedAreaTablesTest, LoadAndReachTheirSizes) {
    const AreaCodeIndex& index = AreaCodeIndex::bundled();
    const AreaCodeTowns& towns = AreaCodeTowns::bundled();
    // A lower bound lets the shipped metro list grow without touching the test, while the
    // statewide count is fixed.
    EXPECT_GE(index.metros().size(), 56u);
    EXPECT_EQ(index.statewide().size(), 52u);  // 50 states, DC and Puerto Rico
    EXPECT_GT(towns.codes.size(), 300u);
    for (const char* code : {"800", "888", "900", "500", "700", "710"})
        EXPECT_TRUE(index.isNonGeographic(code)) << code;

    // The two shipped files must fit together: a code with towns has to be geographic and known to
    // the index, otherwise its towns would belong to no area.
    for (const auto& [code, entry] : towns.codes) {
        EXPECT_FALSE(index.isNonGeographic(code)) << code;
        const AreaCodeIndex::Area* area = index.area(code);
        ASSERT_NE(area, nullptr) << code;
        EXPECT_LE(entry.towns.size(), AreaCodeTowns::maxTowns) << code;
    }
    const AreaCodeIndex::Area* newYork = index.areaForCity("  new   YORK ");
    ASSERT_NE(newYork, nullptr);
    ASSERT_TRUE(newYork->isMetro());
    EXPECT_EQ(newYork->metro()->city, "New York");
    ASSERT_NE(index.area("415"), nullptr);
    EXPECT_TRUE(index.area("415")->isMetro());
    // This compares pointers, so both codes must lead to the same stored Area and not merely to
    // equal ones.
    EXPECT_EQ(index.area("415"), index.area("628"));
    ASSERT_NE(index.areaWithID("state:CA"), nullptr);

    const AreaCodePlaces& places = AreaCodePlaces::bundled();
    EXPECT_GE(places.states().size(), 50u);
    // Equal sizes show that no shipped metro is dropped for having nothing but non-geographic
    // codes, as the toll metro was in the small table.
    EXPECT_EQ(places.metros().size(), index.metros().size());
    EXPECT_GT(places.cities().size(), 2000u);
}

TEST(ShippedAreaTablesTest, LookupMapsAgreeWithTheWalkInFileOrder) {
    const AreaCodeIndex& index = AreaCodeIndex::bundled();
    std::vector<AreaCodeIndex::Area> holder;
    // walkCode appends one Area for each hit and returns a pointer into this vector. Each pointer
    // is turned into an id within the same statement, before the next append could move the
    // elements.
    holder.reserve(1000);
    // Built once, since forming the key of every listed name again for each lookup would repeat
    // the same work.
    auto walk = cityWalk(index);
    for (const auto& [code, entry] : AreaCodeTowns::bundled().codes) {
        EXPECT_EQ(idOf(index.area(code)), idOf(walkCode(index, code, holder))) << code;
        // Each code's largest towns, and every name the index itself lists.
        for (std::size_t i = 0; i < entry.towns.size() && i < 3; ++i)
            EXPECT_EQ(idOf(index.areaForCity(entry.towns[i].name)), walkCityID(walk, entry.towns[i].name))
                << entry.towns[i].name;
    }
    // The expected id comes from the walk and not from this entry's own area, because a key can be
    // listed more than once and its earliest entry must win.
    for (const auto& [key, area] : walk)
        EXPECT_EQ(idOf(index.areaForCity(key)), walkCityID(walk, key)) << key;
}

}  // namespace places_area_tables_test
}  // namespace plimsy
