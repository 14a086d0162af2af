/*
 * Measures how fast the people grid filters, sorts and lists its options, on rows joined from a
 * sample's cards, signals and a generated phone side. The rows and their keys are made first and
 * then stay unchanged, since the passes read the two together. A first part times a pass for each
 * sort order on the sample's own rows, then the option lists and the making of keys. A second part
 * cuts or repeats those rows to fixed sizes and compares the processor time per row, to show
 * whether the cost grows in step with the rows. Missed aims are only visible in the printed
 * figures; the result is still 0.
 */
#include "tools/bench/grid_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "people/handles/handle_key.h"
#include "people/sync/sync_pake.h"
#include "signals/cards/mac_people_load.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/grid/mac_grid_keys.h"
#include "signals/grid/mac_grid_options.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/reading/private_folder.h"
#include "tools/bench/card_summary.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::bench {

namespace grid_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread alone: on a shared machine, a pass of 10 ms is nearly always
// interrupted by other programs where one of 0.3 ms seldom is, so wall time would grow with the
// machine's load rather than with the rows.
double threadMillisecondsOf(const std::function<void()>& work) {
    // This clock counts the calling thread only, so anything the work hands to another thread is
    // left out of the figure.
    const auto now = [] {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// Takes its own copy, so the caller's values keep their order. Needs at least one value. An even
// count gives the mean of the middle two: 1, 2, 4 and 9 give 3.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::optional<std::string> gridKeyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

}  // namespace grid_bench

// Asked for 7 of 3 rows, it gives the 3 originals, 3 copies prefixed with 1 and a single copy
// prefixed with 2. Asked for fewer than there are, it gives just the first ones. The rows must not
// be empty when the count is above zero, as the loop ends only by adding copies.
std::vector<MacPersonRow> rowsOf(const std::vector<MacPersonRow>& rows, std::size_t count) {
    std::vector<MacPersonRow> out(rows.begin(),
                                  rows.begin() + static_cast<std::ptrdiff_t>(std::min(count, rows.size())));
    for (std::size_t copy = 1; out.size() < count; ++copy) {
        for (const MacPersonRow& row : rows) {
            if (out.size() == count) break;
            MacPersonRow again = row;
            again.id = std::to_string(copy) + row.id;
            // Keys get the same prefix as the id, so a copy doesn't share them with its original.
            // Names, tags and cities stay equal, so larger sets hold more rows but no new values
            // of these.
            for (auto& key : again.keys) key = std::to_string(copy) + key;
            out.push_back(std::move(again));
        }
    }
    return out;
}

std::vector<MacPersonRow> joinedSampleRows(const std::filesystem::path& sample, Date now,
                                           const std::filesystem::path& data, unsigned long long seed) {
    using namespace grid_bench;
    const MacSources sources = MacSources::locate(sample);
    const WorkRoot workRoot(data / "work");
    // One salt serves the phone side, the signals, the instants and the join. They have to agree
    // on it, or the keys made on either side would not match. It is drawn anew in each run.
    const std::string salt = SyncPAKE::randomHex(32);
    std::vector<MacCard> cards;
    MacRead read;
    {
        const fs::path work = workRoot.makeFolder("bench-");
        cards = MacPeopleReader::read(sources, work / "cards", &gridKeyingForm);
        read = MacReader::read(sources, work / "signals", &gridKeyingForm, {now, std::nullopt, false});
        // Cards and signals each had a subfolder here. What the join needs is in memory by now, so
        // the whole folder can go.
        fs::remove_all(work);
    }
    SamplePhoneSideOptions phoneOptions;
    phoneOptions.seed = seed;
    const SamplePhoneSide phone = makeSamplePhoneSide(summaryOfCards(cards, now), salt, phoneOptions);
    return MacPeople::rows(cards, salt, phone.mirror, MacPeopleLoad::signals(read, salt), read.threads,
                           MacPeopleLoad::instants(read, salt), now)
        .rows;
}

int grid(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
         unsigned long long seed) {
    using namespace grid_bench;
    const std::vector<MacPersonRow> rows = joinedSampleRows(sample, now, data, seed);
    const MacLinkedInMarks marks;
    // A fixed zone keeps the passes independent of the zone the machine is set to.
    const std::string zone = "America/New_York";

    const MacGridOptions options = MacOrbitGrid::options(rows);
    // The grid keeps its rows' keys while the rows stay as they are, as the People page does:
    // passes read them, and they are made again only when the rows change.
    const MacGridKeys keys = MacGridKeys::of(rows);
    MacGridFilter narrowed;
    narrowed.search = "a";
    // Values taken from the sample's own options occur in its rows. If the sample has no tags or
    // no cities, that filter stays off and the pass is narrowed by the rest.
    if (!options.tags.empty()) narrowed.tags = {options.tags.front().name};
    if (!options.cities.empty()) narrowed.cities = {options.cities.front().name};
    std::printf("grid of %s\n", sample.c_str());
    std::printf("  rows %zu, tags %zu, cities %zu, companies %zu\n", rows.size(), options.tags.size(),
                options.cities.size(), options.companies.size());

    double worst = 0;
    for (MacGridSort::Key key : MacGridSort::allKeys) {
        for (bool reversed : {false, true}) {
            const MacGridSort sort{key, reversed};
            std::vector<double> plain, filtered;
            std::size_t shownPlain = 0, shownFiltered = 0;
            for (int round = 0; round < rounds; ++round) {
                plain.push_back(millisecondsOf([&] {
                    shownPlain = MacOrbitGrid::shownIndexes(rows, keys, {}, sort, now, zone, marks).size();
                }));
                filtered.push_back(millisecondsOf([&] {
                    shownFiltered =
                        MacOrbitGrid::shownIndexes(rows, keys, narrowed, sort, now, zone, marks).size();
                }));
            }
            // Takes medians, so a single slow round doesn't set the worst figure.
            worst = std::max({worst, medianOf(plain), medianOf(filtered)});
            std::printf("  %-28s %6.2f ms (%zu rows)  searched, tag, city %6.2f ms (%zu rows)\n",
                        MacGridCopy::sortButton(sort).c_str(), medianOf(plain), shownPlain,
                        medianOf(filtered), shownFiltered);
        }
    }
    std::vector<double> optionTimes;
    for (int round = 0; round < rounds; ++round)
        optionTimes.push_back(millisecondsOf([&] { MacOrbitGrid::options(rows); }));
    std::printf("  options                      %6.2f ms\n", medianOf(optionTimes));
    std::vector<double> keyTimes, keyProcessorTimes;
    for (int round = 0; round < rounds; ++round) {
        double processor = 0;
        // The processor timer runs inside the wall timer, so both figures describe the same run.
        keyTimes.push_back(
            millisecondsOf([&] { processor = threadMillisecondsOf([&] { MacGridKeys::of(rows); }); }));
        keyProcessorTimes.push_back(processor);
    }
    std::printf("  keys, made when rows change  %6.2f ms (%.2f ms of processor time)\n", medianOf(keyTimes),
                medianOf(keyProcessorTimes));
    // Covers the sort passes and the option lists. Making the keys is left out, as it is not part
    // of a pass.
    std::printf("  slowest pass %.2f ms (aim under 16 ms)\n", std::max(worst, medianOf(optionTimes)));

    // Every sample covers 10,000 rows' worth of passes (ten passes over 1,000 rows, one over 10,000),
    // after one pass that is not counted: a single pass over 1,000 rows takes a few tenths of a
    // millisecond, where a cold cache or one interruption would move its figure by half. The sizes
    // take turns sample by sample, so that a spell of load elsewhere on the machine falls on all
    // of them rather than on whichever size was being timed.
    constexpr std::size_t rowsPerSample = 10000;
    const std::vector<std::size_t> counts{1000, 2000, 5000, 10000};
    // At least nine samples are taken even if fewer rounds are asked for, to steady the medians.
    const int samples = std::max(rounds, 9);
    std::vector<std::vector<MacPersonRow>> someRows;
    std::vector<MacGridKeys> someKeys;
    for (std::size_t count : counts) {
        someRows.push_back(rowsOf(rows, count));
        someKeys.push_back(MacGridKeys::of(someRows.back()));
    }
    // Takes an index into counts, not a number of rows. One pass is two calls, a narrowed one in
    // standard order and an unfiltered one by city, so the figures per row below cover both.
    const auto pass = [&](std::size_t size) {
        const std::vector<MacPersonRow>& some = someRows[size];
        MacOrbitGrid::shownIndexes(some, someKeys[size], narrowed, MacGridSort::standard(), now, zone, marks);
        MacOrbitGrid::shownIndexes(some, someKeys[size], {}, {MacGridSort::Key::city, false}, now, zone,
                                   marks);
    };
    std::vector<std::vector<double>> times(counts.size()), processorTimes(counts.size());
    for (std::size_t size = 0; size < counts.size(); ++size) pass(size);
    for (int sample = 0; sample < samples; ++sample) {
        for (std::size_t size = 0; size < counts.size(); ++size) {
            // Gives 10, 5, 2 and 1 passes. A new size should divide 10,000 evenly to keep the
            // samples equal, and must not exceed it: the passes would be 0, and the times are
            // divided by them.
            const std::size_t passes = rowsPerSample / counts[size];
            double processor = 0;
            const double clock = millisecondsOf([&] {
                processor = threadMillisecondsOf([&] {
                    for (std::size_t i = 0; i < passes; ++i) pass(size);
                });
            });
            processorTimes[size].push_back(processor / static_cast<double>(passes));
            times[size].push_back(clock / static_cast<double>(passes));
        }
    }
    std::vector<double> perRow;
    for (std::size_t size = 0; size < counts.size(); ++size) {
        // In milliseconds per row, hence the factor of 1000 when printed: 4 ms for 2,000 rows is
        // 0.002 ms, shown as 2.00 us.
        perRow.push_back(medianOf(processorTimes[size]) / static_cast<double>(counts[size]));
        std::printf("  %5zu rows %7.2f ms  %6.2f us per row of processor time (%.2f ms on the clock)\n",
                    counts[size], medianOf(processorTimes[size]), perRow.back() * 1000,
                    medianOf(times[size]));
    }
    // A ratio of 1 means that time grows exactly with the rows. Taking the extremes instead of the
    // first and last size also catches a bump in the middle.
    std::printf(
        "  per row, largest/smallest %.2f (aim within 1.5)\n",
        *std::max_element(perRow.begin(), perRow.end()) / *std::min_element(perRow.begin(), perRow.end()));
    return 0;
}

}  // namespace plimsy::bench
