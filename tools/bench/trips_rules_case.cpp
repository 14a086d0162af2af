/*
 * Generates one address book from the seed as two parallel lists, one for the trip book and one
 * for the round rules, then times three steps each round: running the rules, building the trip
 * book and counting one place in it. The random draws come from a single engine, so adding or
 * moving a draw changes everyone generated after it. Aims are only reported as met or missed; the
 * return value is 1 just when the Denver area is absent.
 */
#include "tools/bench/trips_rules_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "people/labels/round_rules.h"
#include "people/plans/trip_areas.h"
#include "people/plans/trip_book.h"

namespace plimsy::bench {

namespace tripsrules_detail {

using Clock = std::chrono::steady_clock;

constexpr int kPeople = 5'000;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Best and median of the rounds, against the aim.
void report(const char* what, std::vector<double> micros, double aimMicros) {
    // Sorting puts the best round in front and the median at size / 2, the upper middle one for an
    // even count; both need at least one round.
    std::sort(micros.begin(), micros.end());
    double median = micros[micros.size() / 2];
    std::printf("  %-22s best %10.1f us  median %10.1f us  (aim under %.0f us: %s)\n", what, micros.front(),
                median, aimMicros, median < aimMicros ? "met" : "missed");
}

}  // namespace tripsrules_detail

int tripsRules(int rounds, std::uint64_t seed) {
    using namespace tripsrules_detail;
    std::mt19937_64 random(seed);
    // Gives 0 to n - 1, so below(3) == 0 holds about one time in three; n must not be 0.
    auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    const std::vector<TripArea>& areas = TripAreas::bundled();
    auto denver =
        std::find_if(areas.begin(), areas.end(), [](const TripArea& area) { return area.id == "denver"; });
    if (denver == areas.end()) {
        std::fprintf(stderr, "trips-rules: the shipped trip areas have no Denver area\n");
        return 1;
    }
    // Towns and codes from the shipped areas, so that a fair share of the book lives in each.
    std::vector<std::string> towns;
    std::vector<std::string> codes;
    for (const TripArea& area : areas) {
        for (const std::string& city : area.cities)
            towns.push_back(below(3) == 0 ? city + " " + area.state : city);
        codes.insert(codes.end(), area.codes.begin(), area.codes.end());
    }
    const std::vector<std::string> tagNames{"Hikers", "Book club", "Neighbours", "Work", "Climbing", "Choir"};

    std::vector<TripPerson> tripPeople;
    std::vector<RoundRulePerson> rulePeople;
    for (int i = 0; i < kPeople; ++i) {
        std::string id = "person-" + std::to_string(i);
        std::vector<Placement> placements;
        // The count is drawn in the initializer, once per person; in the condition it would be
        // drawn anew on every pass. The same placement can come up twice, as can a tag below.
        for (std::size_t p = 0, n = below(3); p < n; ++p)
            placements.emplace_back(id, allLayers[below(allLayers.size())], allRings[below(allRings.size())]);
        std::vector<std::string> tags;
        for (std::size_t t = 0, n = below(3); t < n; ++t) tags.push_back(tagNames[below(tagNames.size())]);
        // A user living in Denver: a fifth of the book has a Denver town or number.
        bool local = below(5) == 0;
        // Town and code follow the same local draw. Of about 1,000 local people, half get a Denver
        // town and three quarters a Denver code, so about 875 have at least one (1 - 1/2 * 1/4 =
        // 7/8). The others can draw Denver entries too, from the full lists.
        std::optional<std::string> town;
        if (below(2) == 0)
            town = local ? denver->cities[below(denver->cities.size())] : towns[below(towns.size())];
        std::optional<std::string> code;
        if (below(4) != 0)
            code = local ? denver->codes[below(denver->codes.size())] : codes[below(codes.size())];

        tripPeople.push_back(
            {id, "Person " + std::to_string(i), "Person", false, placements, town, code, tags});
        RoundRulePerson rulePerson;
        rulePerson.personID = id;
        rulePerson.displayName = "Person " + std::to_string(i);
        if (code) rulePerson.areaCodes = {*code};
        rulePerson.town = town;
        rulePerson.placements = placements;
        rulePerson.tags = tags;
        if (below(3) != 0) rulePerson.messagedDaysAgo = static_cast<std::int64_t>(below(400));
        rulePeople.push_back(std::move(rulePerson));
    }

    // The tag differs from "Book club" in tagNames by case and a second space, so whom this rule
    // leaves out depends on how it compares names.
    const std::vector<RoundRule> rules{
        RoundRule::areaCodeIn({}, denver->codes), RoundRule::typeRing({}, {Ring::inner, Ring::second}),
        RoundRule::hasntTag("book  club"), RoundRule::messaged(MessagedWhen::last30)};
    const TripPlace place(*denver);

    std::vector<double> runTimes, buildTimes, countTimes;
    std::size_t matched = 0;
    std::int64_t counted = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        matched = RoundRules::run(NewRoundKind::tag, rules, rulePeople).size();
        runTimes.push_back(microsecondsSince(start));

        start = Clock::now();
        // A new book each round makes the count below the first one on it; the book is freed after
        // both times are taken.
        TripBook book(tripPeople);
        buildTimes.push_back(microsecondsSince(start));

        start = Clock::now();
        counted = book.count(place);
        countTimes.push_back(microsecondsSince(start));
    }
    std::printf("trips-rules: %d people, %zu matched by the rules, %lld in the %s\n", kPeople, matched,
                static_cast<long long>(counted), denver->name.c_str());
    report("rules run (4 rules)", runTimes, 5000);
    report("trip book built", buildTimes, 10000);
    report("count of a metro area", countTimes, 50);
    return 0;
}

}  // namespace plimsy::bench
