/*
 * Measures how fast the bundled area and town tables load and answer, and judges some of the
 * figures against fixed aims. The first loads come before all else, because a table is read once
 * per process and a later call would find it in memory. Each round then times four kinds of lookup
 * on text prepared beforehand, and after the rounds the town list is decoded again from its bytes.
 * Medians go into the report, and a single missed aim turns the return value from 0 to 1. Results
 * of timed calls are added up and stored in a volatile.
 */
#include "tools/bench/area_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "people/base/resources.h"
#include "people/base/unicode.h"
#include "people/places/area_code_index.h"
#include "people/places/area_code_towns.h"
#include "people/places/area_places.h"
#include "people/places/city_pull.h"
#include "people/places/town_search.h"
#include "tools/sample-source/sample_world.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Reads the clock when called, so the call has to follow the timed work directly. The steady clock
// does not jump when the system time is changed, and the double keeps fractions of a microsecond.
double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values, not their mean: 1, 2, 3, 4 gives 3. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Keeps a result alive so the timed loop is not optimised away.
volatile std::size_t areaCaseSink = 0;

// A value equal to the aim counts as missed. The unit is only printed, so value and aim must
// already be in the same one.
bool check(const char* what, double value, double aim, const char* unit) {
    bool met = value < aim;
    std::printf("  %-44s %10.3f %s  (aim < %g %s) %s\n", what, value, unit, aim, unit, met ? "ok" : "MISSED");
    return met;
}

}  // namespace

int areaTables(int rounds, std::uint64_t seed) {
    std::printf("area tables from %s\n", resourceDir().c_str());
    // First uses: each table is read once per process.
    auto start = Clock::now();
    const TownSearch& search = TownSearch::bundled();
    const double searchLoad = microsecondsSince(start) / 1000.0;
    start = Clock::now();
    const AreaCodeIndex& index = AreaCodeIndex::bundled();
    const double indexLoad = microsecondsSince(start) / 1000.0;
    start = Clock::now();
    const AreaCodeTowns& towns = AreaCodeTowns::bundled();
    const double townsLoad = microsecondsSince(start) / 1000.0;
    start = Clock::now();
    const AreaCodePlaces& places = AreaCodePlaces::bundled();
    const double placesLoad = microsecondsSince(start) / 1000.0;
    std::printf(
        "  sizes: %zu towns in the directory, %zu codes with towns, %zu metros, %zu statewide, %zu cities\n",
        search.places().size(), towns.codes.size(), index.metros().size(), index.statewide().size(),
        places.cities().size());
    std::printf("  first loads: area codes %.1f ms, area-code towns %.1f ms, places %.1f ms\n", indexLoad,
                townsLoad, placesLoad);

    // Every number of the sample's people and businesses, as their cards write it.
    sample_source::World world = sample_source::makeWorld(SampleSourceOptions::large(seed));
    // Kept as text in each phone's own style, so that the timed lookups include reading the number
    // out of it.
    std::vector<std::string> numbers;
    for (const auto* group : {&world.people, &world.businesses})
        for (const sample_source::Person& person : *group)
            for (const sample_source::Phone& phone : person.phones)
                numbers.push_back(phone.number.written(phone.cardStyle));
    // Names alternate between blanks around them and upper case, starting with blanks at size 0,
    // so the lookup is timed on text that does not match the table's spelling exactly.
    std::vector<std::string> cityNames;
    for (const auto& [code, entry] : towns.codes)
        for (const AreaCodeTowns::Town& town : entry.towns)
            cityNames.push_back(cityNames.size() % 2 ? unicode::uppercased(town.name)
                                                     : "  " + town.name + " ");
    const std::vector<std::string> twoLetters{"sa", "ne", "po", "ma", "be", "ch",
                                              "wa", "la", "st", "mo", "ok", "zz"};

    std::vector<double> perNumber, perPlaceable, perCity, perSearch;
    // Holds one time per round for the text at the same index in twoLetters.
    std::vector<std::vector<double>> perText(twoLetters.size());
    std::size_t sink = 0;
    std::size_t placed = 0;
    double firstSearch = 0;
    // Runs at least once even for zero or negative rounds, because median needs a value.
    for (int round = 0; round < std::max(rounds, 1); ++round) {
        start = Clock::now();
        std::size_t found = 0;
        for (const std::string& number : numbers) {
            std::optional<std::string> code = CityPull::areaCode(number);
            if (code && index.area(*code)) ++found;
        }
        // The clock is read around the whole pass and the time divided by the count, since one
        // lookup is too short to time by itself.
        perNumber.push_back(microsecondsSince(start) / static_cast<double>(numbers.size()));
        // The numbers do not change between rounds, so the last round's count stands for each of
        // them.
        placed = found;

        start = Clock::now();
        // Making the one-phone list for each call is part of this figure.
        for (const std::string& number : numbers)
            sink += CityPull::placeablePhone({LabeledPhone{"Mobile", number}}, std::nullopt, index) ? 1 : 0;
        perPlaceable.push_back(microsecondsSince(start) / static_cast<double>(numbers.size()));

        start = Clock::now();
        for (const std::string& name : cityNames) sink += index.areaForCity(name) ? 1 : 0;
        perCity.push_back(microsecondsSince(start) / static_cast<double>(cityNames.size()));

        for (std::size_t t = 0; t < twoLetters.size(); ++t) {
            start = Clock::now();
            sink += search.search(twoLetters[t], {}, std::nullopt, TownSearch::defaultLimit).all().size();
            double took = microsecondsSince(start);
            perSearch.push_back(took);
            perText[t].push_back(took);
            // The cold search is also counted in the lists above; over several rounds the median
            // keeps it from setting the result.
            if (round == 0 && t == 0) firstSearch = took;
        }
    }

    std::vector<double> reloads;
    // Read once outside the timing, so only the decoding is measured. Without the bytes the loop
    // does not run, reloads stays empty and its line is not printed, with no effect on the return
    // value.
    std::optional<std::string> bytes = places_detail::readResource("us_towns.json");
    for (int round = 0; round < std::max(rounds, 1) && bytes; ++round) {
        start = Clock::now();
        sink += TownSearch::decode(*bytes).places().size();
        reloads.push_back(microsecondsSince(start) / 1000.0);
    }

    areaCaseSink = sink;
    std::printf("  %zu numbers (%zu placed in an area), %zu city names, %d rounds\n", numbers.size(), placed,
                cityNames.size(), std::max(rounds, 1));
    // Combined with &= and not &&, so that each check still runs and prints its line after an
    // earlier one has missed.
    bool met = true;
    met &= check("number text to area, per number (median)", median(perNumber), 1.0, "us");
    std::printf("  %-44s %10.3f us\n", "placeable phone of a one-number list", median(perPlaceable));
    met &= check("area(forCity:), per name (median)", median(perCity), 2.0, "us");
    met &= check("TownSearch.bundled first load", searchLoad, 200.0, "ms");
    if (!reloads.empty())
        std::printf("  %-44s %10.3f ms\n", "town list decode from bytes (median)", median(reloads));
    // Each text's median over the rounds; the slowest text counts.
    double slowestText = 0;
    // Texts with medians of 300 and 900 us count as 900, checked as 0.9 ms against 1. One median
    // over all the searches could hide a text that is slow every time.
    for (const std::vector<double>& times : perText) slowestText = std::max(slowestText, median(times));
    met &= check("two-letter search, slowest text (median)", slowestText / 1000.0, 1.0, "ms");
    std::printf("  %-44s %10.3f us\n", "two-letter search, all (median)", median(perSearch));
    std::printf("  %-44s %10.3f us\n", "the very first search (cold)", firstSearch);
    return met ? 0 : 1;
}

}  // namespace plimsy::bench
