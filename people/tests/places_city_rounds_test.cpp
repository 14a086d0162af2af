// The mobile-number rule and the city rounds built on it: area rounds, the own-city round, the
// skipped round and the round of chosen people.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/places/city_pull.h"
#include "people/places/city_rounds.h"

namespace plimsy {
namespace places_city_rounds_test {

using Metro = AreaCodeIndex::Metro;
using Statewide = AreaCodeIndex::Statewide;

// Built once and kept for the whole run, so the areas that tests hold by reference or pointer stay
// valid. The overlaps matter: 800 is both non-geographic and listed under California, and must end
// up with no area. San Francisco is among its own metro's towns, so suggestions have to pass over
// it. Texas has no towns, which leaves its rounds with nothing to suggest.
const AreaCodeIndex& roundsIndex() {
    static const AreaCodeIndex index(
        "s", {"800", "500"},
        {Metro{"sf",
               "Bay Area",
               "San Francisco",
               "CA",
               {"415", "628"},
               {"Oakland", "San Francisco", "Berkeley", "Daly City"}},
         Metro{"la", "Los Angeles", "Los Angeles", "CA", {"213"}, {"Pasadena"}}},
        {Statewide{"CA",
                   "California",
                   {"530", "800"},
                   {"Redding", "Chico", "Davis", "Yreka", "Weed", "Eureka", "Arcata"}},
         Statewide{"TX", "Texas", {"325"}, {}}});
    return index;
}

// A candidate with one unlabelled number of the code: 415-555-NNNN, a new NNNN each time.
CityCandidate person(const std::string& id, const std::string& code,
                     std::optional<std::string> city = std::nullopt, bool placed = false,
                     std::optional<std::int64_t> lastInTouch = std::nullopt) {
    CityCandidate candidate;
    candidate.personID = id;
    candidate.displayName = "Name " + id;
    // The counter is shared by all tests in this file, so the exact number depends on which ran
    // before; checks should compare only the part up to "555". Starting at 1000 keeps the last
    // part at four digits for 9000 people.
    static int next = 1000;
    candidate.phones = {LabeledPhone{std::nullopt, code + "555" + std::to_string(next++)}};
    if (city) candidate.city = PersonCity{*city, CitySource::manual, Date{}};
    candidate.placed = placed;
    if (lastInTouch) candidate.lastInTouch = DayNumber(*lastInTouch);
    return candidate;
}

std::vector<std::string> ids(const std::vector<CityRoundPerson>& people) {
    std::vector<std::string> out;
    for (const auto& p : people) out.push_back(p.personID);
    return out;
}

TEST(CityPullTest, LabelRule) {
    // Labels are mobile unless they name a landline, so unfamiliar ones such as "Assistant" or
    // "mine" pass. A mobile word outweighs a landline one, as in "Work Mobile".
    for (const char* label :
         {"", "Mobile", "iPhone", "CELL", "Work Mobile", "Assistant", "Other", "Cellular", "mine"})
        EXPECT_TRUE(CityPull::isMobile(std::string(label))) << label;
    EXPECT_TRUE(CityPull::isMobile(std::nullopt));
    // The landline word need not stand alone: "Workshop" is refused for its "Work", and the
    // address book's own "_$!<Home>!$_" for the "Home" inside the marks.
    for (const char* label : {"Home", "Work", "Main", "Home Fax", "Pager", "Landline", "Office", "School",
                              "Workshop", "_$!<Home>!$_"})
        EXPECT_FALSE(CityPull::isMobile(std::string(label))) << label;
}

TEST(CityPullTest, AreaCodesAndDisplayForms) {
    struct Case {
        const char* number;
        std::optional<std::string> code;
        const char* shown;
    };
    // Only the digits count, and a leading 1 is dropped from eleven of them, so "+1 (212)
    // 555-0199" yields 212. Numbers that do not come down to ten digits have no area code and are
    // shown exactly as stored. 800 is still returned as a code here; leaving out non-geographic
    // ones is the business of the functions that take an index.
    for (const Case& c : std::vector<Case>{{"415.555.0101", "415", "(415) 555-0101"},
                                           {"+1 (212) 555-0199", "212", "(212) 555-0199"},
                                           {"1-800-555-0000", "800", "(800) 555-0000"},
                                           {"+44 20 7946 0958", std::nullopt, "+44 20 7946 0958"},
                                           {"911", std::nullopt, "911"},
                                           {"no number", std::nullopt, "no number"}}) {
        EXPECT_EQ(CityPull::areaCode(c.number), c.code) << c.number;
        EXPECT_EQ(CityPull::formatted(c.number), c.shown) << c.number;
    }
}

TEST(CityPullTest, MobileAndPlaceableNumbers) {
    const AreaCodeIndex& index = roundsIndex();
    using Phones = std::vector<LabeledPhone>;
    const Phones phones{{"Home", "530 555 0001"},
                        {"Mobile", "800.555.0002"},
                        {std::nullopt, "(972) 555-0003"},
                        {"iPhone", "415 555 0004"}};
    struct Case {
        const char* what;
        Phones phones;
        // Compared with the stored numbers by digits, not text: "+15305550001" is the home line
        // "530 555 0001" and so takes on its label.
        std::optional<std::string> preferred;
        std::optional<std::string> mobile;     // as stored
        std::optional<std::string> placeable;  // display form
    };
    for (const Case& c : std::vector<Case>{
             // 530 is a home line, 800 non-geographic, 972 has no area: the first mobile is 972, the
             // first placeable one 415.
             {"walk", phones, std::nullopt, "(972) 555-0003", "(415) 555-0004"},
             // A preferred number on no card has no label and wins when it qualifies.
             {"preferred elsewhere", phones, "530-555-0099", "530-555-0099", "(530) 555-0099"},
             // A preferred number matching the home line is passed over.
             {"preferred home", phones, "+15305550001", "(972) 555-0003", "(415) 555-0004"},
             // The only mobile is non-geographic: nothing, even beside a geographic landline.
             {"non-geographic", Phones{{"Mobile", "8005550000"}, {"Work", "4155550000"}}, std::nullopt,
              std::nullopt, std::nullopt},
             {"foreign", Phones{{"Mobile", "+44 20 7946 0958"}}, std::nullopt, std::nullopt, std::nullopt},
             {"empty", Phones{}, std::nullopt, std::nullopt, std::nullopt},
         }) {
        // The first function returns the number as stored and accepts a code without an area. The
        // second also needs an area and returns the display form.
        auto mobile = CityPull::theMobile(c.phones, c.preferred, index);
        EXPECT_EQ(mobile ? std::optional(mobile->number) : std::nullopt, c.mobile) << c.what;
        auto placeable = CityPull::placeablePhone(c.phones, c.preferred, index);
        EXPECT_EQ(placeable ? std::optional(placeable->number) : std::nullopt, c.placeable) << c.what;
    }
    auto placeable = CityPull::placeablePhone(phones, std::nullopt, index);
    ASSERT_TRUE(placeable);
    EXPECT_EQ(placeable->code, "415");
    EXPECT_EQ(placeable->area->id(), "city:sf");
}

TEST(CityRoundsTest, OrderAndSuggestions) {
    std::vector<CityRoundPerson> people{{"a", "", "", "", false, DayNumber(100)},
                                        {"b", "", "", "", true, DayNumber(5)},
                                        {"c", "", "", "", false, {}},
                                        {"d", "", "", "", false, DayNumber(200)},
                                        {"e", "", "", "", false, {}},
                                        {"f", "", "", "", true, {}}};
    // Those flagged true lead however long ago they were in touch, so b with day 5 comes before d
    // with day 200. Inside each half the latest day is first and people without a day come last, c
    // and e in the order given.
    EXPECT_EQ(ids(CityPull::order(people)), (std::vector<std::string>{"b", "f", "d", "a", "c", "e"}));

    const AreaCodeIndex& index = roundsIndex();
    const AreaCodeIndex::Area& bay = *index.areaWithID("city:sf");
    // Counted first (three before two, equal counts by name), then towns; the metro's own city
    // and repeats passed over; six at most.
    EXPECT_EQ(
        CityPull::suggestions(bay, {{"Oakland", 2}, {"Alameda", 3}, {"San Francisco", 9}, {"Berkeley", 2}}),
        (std::vector<std::string>{"Alameda", "Berkeley", "Oakland", "Daly City"}));
    const AreaCodeIndex::Area& california = *index.areaWithID("state:CA");
    // Fresno, the one counted town, leaves room for five of the seven listed ones, so Eureka and
    // Arcata fall off.
    EXPECT_EQ(CityPull::suggestions(california, {{"Fresno", 1}}),
              (std::vector<std::string>{"Fresno", "Redding", "Chico", "Davis", "Yreka", "Weed"}));
}

TEST(CityRoundsTest, AreaRoundsAndRoundIDs) {
    const AreaCodeIndex& index = roundsIndex();
    std::vector<CityCandidate> candidates;
    // These people have no city, which makes them the ones a round asks about.
    auto add = [&](const std::string& code, int count, const std::string& prefix) {
        for (int i = 0; i < count; ++i) candidates.push_back(person(prefix + std::to_string(i), code));
    };
    add("530", 8, "s");  // statewide California
    add("415", 9, "b");  // the Bay Area
    add("213", 8, "l");  // Los Angeles: ties with California, "city:" sorts first
    add("325", 7, "t");  // Texas: one short
    add("800", 9, "n");  // no area
    // People with a city are not asked, so the Bay Area round keeps 9 people, but their cities
    // lead the suggestions. 628 and 415 are the same metro, so Oakland and Alameda land in one
    // list.
    candidates.push_back(person("k1", "628", "Oakland"));
    candidates.push_back(person("k2", "415", "Alameda"));
    candidates.push_back(person("k3", "530", "Chico"));

    // An area needs 8 people by default, and larger areas come first: 9 for the Bay Area, then 8
    // each for Los Angeles and California, settled by id. Had the nine 800 numbers counted for
    // California, it would lead with 17.
    std::vector<CityRound> rounds = CityPull::rounds(candidates, index);
    ASSERT_EQ(rounds.size(), 3u);
    EXPECT_EQ(rounds[0].id(), "city:sf");
    EXPECT_EQ(rounds[1].id(), "city:la");
    EXPECT_EQ(rounds[2].id(), "state:CA");
    EXPECT_EQ(rounds[0].people.size(), 9u);
    // Ten characters reach just past the dash, before the digits that vary from run to run.
    EXPECT_EQ(rounds[0].people[0].number.substr(0, 10), "(415) 555-");
    EXPECT_EQ(rounds[0].people[0].areaCode, "415");
    EXPECT_EQ(rounds[0].suggestions,
              (std::vector<std::string>{"Alameda", "Oakland", "Berkeley", "Daly City"}));
    EXPECT_EQ(rounds[0].rightCity(), "San Francisco");
    EXPECT_EQ(rounds[0].placeName(), "San Francisco");
    // A statewide area has no city of its own, so its first suggestion stands in as the right one,
    // here Chico from k3. The other five of the six suggestions become the edge cities.
    EXPECT_EQ(rounds[2].rightCity(), "Chico");
    EXPECT_EQ(rounds[2].edgeCities(),
              (std::vector<std::string>{"Redding", "Davis", "Yreka", "Weed", "Eureka"}));
    EXPECT_TRUE(rounds[2].isStatewide());
    EXPECT_EQ(rounds[2].placeName(), "California");

    // The last two arguments are the fewest people an area needs and the most rounds returned. A
    // negative cap gives no rounds, and a minimum of 7 lets Texas in as the fourth.
    EXPECT_EQ(CityPull::rounds(candidates, index, 8, 1).size(), 1u);
    EXPECT_TRUE(CityPull::rounds(candidates, index, 8, -1).empty());
    EXPECT_EQ(CityPull::rounds(candidates, index, 7, 9).size(), 4u);
    // Unlike the rounds, the ids have no minimum size, so Texas is listed, and they follow the
    // order in which the candidates first reach each area: 530, 415, 213, 325.
    EXPECT_EQ(CityPull::roundIDs(candidates, nullptr, index),
              (std::vector<std::string>{"state:CA", "city:sf", "city:la", "state:TX"}));

    // With neither a city, a suggestion nor an own city there is no right answer to offer, and
    // callers must be ready for that.
    CityRound texas{*index.areaWithID("state:TX"), {}, {}, std::nullopt};
    EXPECT_EQ(texas.rightCity(), std::nullopt);
    EXPECT_TRUE(texas.edgeCities().empty());
    // An own city changes the id from the area's to "own:" and the city in lower case, so its
    // history is kept apart from that of the Texas round.
    CityRound own{*index.areaWithID("state:TX"), {}, {}, "Abilene"};
    EXPECT_EQ(CityPull::roundIDs(candidates, &own, index).front(), "own:abilene");
    EXPECT_EQ(CityPull::roundIDs(candidates, &texas, index).size(), 4u);  // its id is not listed twice
}

TEST(CityRoundsTest, CanonicallyEqualCityNamesAreOneName) {
    // Both strings show the same name but differ in bytes, so a plain string comparison would take
    // them for two cities.
    const std::string composed = "Montr\u00e9al";    // é as one letter
    const std::string combining = "Montre\u0301al";  // e and a combining acute accent
    const AreaCodeIndex& index = roundsIndex();
    std::vector<CityCandidate> candidates;
    for (int i = 0; i < 8; ++i) candidates.push_back(person("b" + std::to_string(i), "415"));
    // Counted apart, the spellings would have 2 and 1 people and Montréal would only tie with
    // Berkeley's 2. Together they have 3 and come first. The composed form is expected back
    // although two of the three people use the other.
    candidates.push_back(person("k1", "415", combining));
    candidates.push_back(person("k2", "415", combining));
    candidates.push_back(person("k3", "415", composed));
    candidates.push_back(person("k4", "415", "Berkeley"));
    candidates.push_back(person("k5", "415", "Berkeley"));
    std::vector<CityRound> rounds = CityPull::rounds(candidates, index);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].suggestions, (std::vector<std::string>{composed, "Berkeley", "Oakland", "Daly City"}))
        << "three people in Montréal, counted once and first";

    // The right city and a suggestion spelt the other way are the same city.
    CityRound own{*index.areaWithID("state:CA"), {}, {composed, "Chico"}, combining};
    EXPECT_EQ(own.edgeCities(), (std::vector<std::string>{"Chico"}));
}

TEST(CityRoundsTest, OwnCityRound) {
    const AreaCodeIndex& index = roundsIndex();
    // Only a fits an Oakland round: b and d already have a city, and c's 530 lies outside the
    // metro. Their cities still matter, since d supplies Alameda.
    std::vector<CityCandidate> candidates{person("a", "415"), person("b", "628", "OAKLAND"),
                                          person("c", "530"), person("d", "415", "Alameda")};
    const std::vector<LabeledPhone> ownPhones{{"Mobile", "530-555-1234"}};
    EXPECT_EQ(CityPull::ownCityRound("   ", candidates, ownPhones, index), std::nullopt);

    auto round = CityPull::ownCityRound("  oakland ", candidates, ownPhones, index);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->id(), "own:oakland");
    EXPECT_EQ(ids(round->people), (std::vector<std::string>{"a"}));
    // The own city (any case) stays out; the metro's city may be suggested.
    EXPECT_EQ(round->suggestions,
              (std::vector<std::string>{"Alameda", "San Francisco", "Berkeley", "Daly City"}));
    // The typed name is trimmed but keeps its case. It was never among the suggestions, so all of
    // them serve as edge cities.
    EXPECT_EQ(round->rightCity(), "oakland");
    EXPECT_EQ(round->edgeCities(), round->suggestions);

    // A city the index does not know: the area of the user's own phone.
    auto fallback = CityPull::ownCityRound("Paradise", candidates, ownPhones, index);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->area.id(), "state:CA");
    EXPECT_EQ(ids(fallback->people), (std::vector<std::string>{"c"}));
    // An unknown city needs one of the user's own phones to find an area. The next check does get
    // Texas from 325, but its only candidate is in the Bay Area, and a round without people is not
    // returned.
    EXPECT_EQ(CityPull::ownCityRound("Paradise", candidates, {}, index), std::nullopt);
    EXPECT_EQ(CityPull::ownCityRound("Abilene", {person("x", "415")}, {{"Mobile", "325 555 0000"}}, index),
              std::nullopt);
}

// Days are small plain numbers so that they can be set directly against a candidate's last day in
// touch.
RoundEntry skipOn(std::int64_t day, bool bucket = false) {
    return RoundEntry{RoundOutcome::skip, DayNumber(day).date(), bucket};
}

TEST(CityRoundsTest, SkippedRound) {
    const AreaCodeIndex& index = roundsIndex();
    std::vector<CityCandidate> candidates{
        person("a", "415", std::nullopt, false, 5),   // skipped twice, in touch before: bucket
        person("b", "530", std::nullopt, true),       // skipped twice
        person("c", "530"),                           // skipped twice, then skipped in the skipped round too
        person("d", "415", std::nullopt, false, 15),  // in touch after the first skip only: one skip counts
        person("e", "213"),                           // skipped once with the bucket flag
        person("f", "415"),                           // answered at last
        person("g", "530"),                           // bucket only in the own round
        person("h", "530", "Chico"),
        person("i", "530", "Chico"),
    };
    RoundHistory history;
    // History is kept by round id, then person. Two skips put someone in the bucket, but only
    // those after the last contact count: a was in touch on day 5, so days 10 and 20 both do,
    // while d's contact on day 15 leaves just day 20.
    history["city:sf"]["a"] = {skipOn(10), skipOn(20)};
    history["state:CA"]["b"] = {skipOn(10), skipOn(20)};
    history["state:CA"]["c"] = {skipOn(10), skipOn(20)};
    history["city:sf"]["d"] = {skipOn(10), skipOn(20)};
    // The flag is enough by itself, without a second skip.
    history["city:la"]["e"] = {skipOn(10, true)};
    // The latest entry is an answer, so the two earlier skips no longer hold.
    history["city:sf"]["f"] = {skipOn(10), skipOn(20), RoundEntry{RoundOutcome::no, DayNumber(30).date()}};
    // These entries are found only when the own round is passed in, because its id is not among
    // those of the candidates' areas.
    history["own:davis"]["g"] = {skipOn(10), skipOn(20)};
    history[std::string(CityPull::skippedRoundID)]["c"] = {skipOn(40)};
    CityRound own{*index.areaWithID("state:CA"), {}, {}, "Davis"};

    auto round = CityPull::skippedRound(candidates, history, &own, index);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->id(), "state:CA");  // three from California
    // The placed person b leads, then a, the only other one with a day in touch. c comes last,
    // having been skipped in the skipped round as well.
    EXPECT_EQ(ids(round->people), (std::vector<std::string>{"b", "a", "e", "g", "c"}));
    EXPECT_EQ(round->suggestions.front(), "Chico");

    // Without the own round, g is no bucket person; ties go to the smaller id.
    history["state:CA"].erase("c");
    // The erased entries leave c with the single skip from the skipped round, too few for the
    // bucket. a, b and e now stand for one area each, and "city:la" is the smallest of the three
    // ids.
    auto tie = CityPull::skippedRound(candidates, history, nullptr, index);
    ASSERT_TRUE(tie);
    EXPECT_EQ(ids(tie->people), (std::vector<std::string>{"b", "a", "e"}));
    EXPECT_EQ(tie->id(), "city:la");
    EXPECT_EQ(CityPull::skippedRound(candidates, {}, nullptr, index), std::nullopt);
}

TEST(CityRoundsTest, RoundOfChosenPeople) {
    const AreaCodeIndex& index = roundsIndex();
    std::vector<CityCandidate> candidates{
        person("a", "530"), person("b", "415"), person("c", "530"), person("d", "415", "Berkeley"),
        person("e", "415"), person("f", "800"), person("g", "213")};
    // Being chosen is not enough: d already has a city, f's 800 has no area, and x is no
    // candidate, so all three are passed over without failing the round. The area is the one most
    // of the others share, yet a and c from California stay in the round although it takes the Bay
    // Area.
    auto round = CityPull::round({"a", "b", "c", "d", "e", "f", "x"}, candidates, index);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->id(), "city:sf");  // two and two: the metro's id sorts first
    EXPECT_EQ(ids(round->people), (std::vector<std::string>{"a", "b", "c", "e"}));
    // Comes from d, who is not asked but whose known city still counts.
    EXPECT_EQ(round->suggestions.front(), "Berkeley");
    EXPECT_EQ(round->ownCity, std::nullopt);
    // When nobody is left to ask, there is no round at all rather than an empty one.
    EXPECT_EQ(CityPull::round({"d", "f"}, candidates, index), std::nullopt);
}

}  // namespace places_city_rounds_test
}  // namespace plimsy
