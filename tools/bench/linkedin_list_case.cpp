/*
 * Times the building of the LinkedIn list in memory from records imported once into a store that
 * later runs reuse. Each round turns the records into shared rows, then builds two lists from
 * those rows, one narrowed by a search and one by a company. The records are read before the first
 * round, so database time is in none of the figures.
 */
#include "tools/bench/linkedin_list_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using ListClock = std::chrono::steady_clock;

double listMilliseconds(ListClock::time_point start) {
    return std::chrono::duration<double, std::milli>(ListClock::now() - start).count();
}

// With an even number of rounds this is the upper of the two middle values: 10, 20, 30, 40 gives
// 30. No rounds give 0.
double listMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int linkedInList(const fs::path& data, std::uint64_t seed, int rounds) {
    const fs::path folder = data / ("linkedin-list-" + std::to_string(seed));
    const SampleSourceOptions world = SampleSourceOptions::large(seed);
    LinkedInMacStore store(folder / "state");
    if (!store.exists()) {
        std::fprintf(stderr, "importing the large LinkedIn export into %s ...\n", folder.c_str());
        writeLinkedInExport(folder / "large.zip", world, SampleLinkedInOptions::large(seed));
        std::vector<LinkedInPhonePerson> people;
        for (const SampleLinkedInPhonePerson& p : sampleLinkedInPhonePeople(world)) {
            LinkedInPhonePerson person;
            person.id = p.id;
            person.keys = p.keys;
            person.name = p.name;
            person.company = p.company;
            person.emails.insert(p.emails.begin(), p.emails.end());
            people.push_back(std::move(person));
        }
        LinkedInImporter::run(LinkedInZip(folder / "large.zip", folder / "work"), "large.zip", store, people,
                              Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds)), {});
    }
    // Read once, since nothing below changes the store; every round works on the same records.
    const std::vector<LinkedInRecord> records = store.records();

    std::vector<double> rowTimes, searchTimes, chipTimes;
    // Overwritten in each round, so the report shows the row counts of the last one.
    std::size_t searched = 0, chipped = 0;
    for (int round = 0; round < rounds; ++round) {
        // The rows go behind a shared pointer to const, so both lists below are built from the
        // same rows.
        auto start = ListClock::now();
        const auto rows =
            std::make_shared<const std::vector<LinkedInListRow>>(LinkedInListBuild::rows(records));
        rowTimes.push_back(listMilliseconds(start));
        // Options and counts are inputs to both lists and are worked out between the timed
        // sections, so neither the row time nor the list times include them.
        const LinkedInListOptions options = LinkedInListBuild::options(*rows);
        const LinkedInCounts counts = LinkedInCounts::of(records);

        LinkedInListFilter search;
        search.search = "ash";
        start = ListClock::now();
        // Only the size is kept from the returned list. The list itself is a temporary that is
        // destroyed at the end of this statement, before the clock is read, so the search time
        // includes freeing it.
        searched = LinkedInListBuild::list(rows, counts, search, LinkedInListSort::reachBackOut, options, {},
                                           std::nullopt, {})
                       .rows.size();
        searchTimes.push_back(listMilliseconds(start));

        LinkedInListFilter chip;
        // front() on an empty vector is undefined, hence the check before it.
        chip.company = options.companies.empty() ? std::string() : options.companies.front();
        start = ListClock::now();
        // The same call as the search, with a header sort passed where the search passes none. Its
        // result is freed inside the timed section too.
        chipped = LinkedInListBuild::list(rows, counts, chip, LinkedInListSort::reachBackOut, options, {},
                                          LinkedInHeaderSort{LinkedInColumn::signals, false}, {})
                      .rows.size();
        chipTimes.push_back(listMilliseconds(start));
    }
    std::printf("linkedin-list over %zu records (medians of %d rounds):\n", records.size(), rounds);
    std::printf("  rows with search keys   %.1f ms (aim: under 150)\n", listMedian(rowTimes));
    std::printf("  search \"ash\", reach-back-out sort   %.1f ms, %zu rows (aim: under 50)\n",
                listMedian(searchTimes), searched);
    std::printf("  company chip, signals header sort   %.1f ms, %zu rows (aim: under 50)\n",
                listMedian(chipTimes), chipped);
    return 0;
}

}  // namespace plimsy::bench
