/*
 * Builds one in-memory store from a generated large address book and takes it through a fixed
 * sequence: queue batches, recorded sends, picker rows and people search, repeated head-start
 * imports, then queue batches again. The steps share that store, so their order is part of what is
 * measured: the first batches must run before the import, and the picker is timed over the
 * recorded sends. Medians checked against an aim decide the exit code; the build and send times
 * are only printed.
 */
#include "tools/bench/store_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "people/store/in_memory_orbit_repository.h"
#include "tools/sample-source/address_book_export.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy::bench {

namespace {

using StoreClock = std::chrono::steady_clock;

double storeCaseMilliseconds(StoreClock::time_point start) {
    return std::chrono::duration<double, std::milli>(StoreClock::now() - start).count();
}

double storeCaseMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: of 4 sorted times, index 2,
    // the third. The vector must not be empty, which storeCase ensures by raising rounds to at
    // least 1.
    return values[values.size() / 2];
}

bool storeCaseCheck(const char* what, double value, double aim) {
    const bool met = value < aim;
    std::printf("  %-44s %10.3f ms  (aim < %g ms) %s\n", what, value, aim, met ? "ok" : "MISSED");
    return met;
}

double timedBatches(InMemoryOrbitRepository& store, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = StoreClock::now();
        // The batch is held until the round ends, so freeing it stays out of the time; in
        // timedMedian the temporaries of the call are freed inside the timed part.
        const auto batch = store.nextBatch(10);
        times.push_back(storeCaseMilliseconds(start));
        if (batch.empty()) std::printf("  (an empty batch)\n");
    }
    return storeCaseMedian(times);
}

// Records 1,000 sends of one to four people each, with the address chosen for each, as the
// Composer would after handing them over.
void recordSends(InMemoryOrbitRepository& store, std::uint64_t seed) {
    std::vector<std::string> people;
    for (const auto& row : store.pickerRows({PickerTab::closest, PeopleFilter::all, "", std::nullopt})) {
        people.push_back(row.id);
    }
    if (people.empty()) return;
    std::mt19937_64 random(seed);
    // Both bounds are inclusive, hence the - 1: with 1,000 rows the index runs from 0 to 399, the
    // first 400 of the closest tab. On an empty list the unsigned 0 - 1 would wrap around, which
    // the return above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, std::min<std::size_t>(people.size(), 400) - 1);
    std::uniform_int_distribution<int> size(1, 4);
    for (int send = 0; send < 1000; ++send) {
        std::vector<std::string> recipients;
        // Draws are independent, so one send can name the same person twice.
        for (int n = size(random); n > 0; --n) recipients.push_back(people[pick(random)]);
        std::map<std::string, std::string> addresses = store.messageAddresses(recipients);
        // Every tenth send carries a link, and send % 30 is 0, 10 or 20 there, so 100 sends share
        // three links.
        store.recordSend(
            recipients, addresses, PayloadKind::photo, std::nullopt,
            send % 10 == 0 ? std::optional<std::string>("https://example.org/p/" + std::to_string(send % 30))
                           : std::nullopt);
    }
}

template <typename Call>
double timedMedian(int rounds, Call&& call) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = StoreClock::now();
        call();
        times.push_back(storeCaseMilliseconds(start));
    }
    return storeCaseMedian(times);
}

}  // namespace

int storeCase(int rounds, std::uint64_t seed, const HeadStartFileMaker& makeFile) {
    rounds = std::max(rounds, 1);
    const auto world = sample_source::makeWorld(SampleSourceOptions::large(seed));
    const auto book = sample_source::addressBookExport(world);
    auto start = StoreClock::now();
    InMemoryOrbitRepository store(book, nullptr, SyntheticAddressBook::calendar());
    std::printf("store over %zu cards, built in %.1f ms\n", book.records.size(),
                storeCaseMilliseconds(start));
    bool met = storeCaseCheck("next batch of 10, no head start (median)", timedBatches(store, rounds), 20);

    start = StoreClock::now();
    recordSends(store, seed);
    std::printf("  1,000 sends recorded in %.1f ms (addresses chosen for each)\n",
                storeCaseMilliseconds(start));
    std::size_t rows = 0;
    // The check stands left of && so that it runs and prints even after an earlier miss; with met
    // first, a miss would skip the timing too.
    met =
        storeCaseCheck(
            "picker rows, closest tab (median)",
            timedMedian(
                rounds,
                [&] {
                    rows = store.pickerRows({PickerTab::closest, PeopleFilter::all, "", std::nullopt}).size();
                }),
            20) &&
        met;
    std::size_t searched = 0;
    met =
        storeCaseCheck(
            "picker rows, closest tab, \"ma\" (median)",
            timedMedian(
                rounds,
                [&] {
                    searched =
                        store.pickerRows({PickerTab::closest, PeopleFilter::all, "ma", std::nullopt}).size();
                }),
            20) &&
        met;
    std::size_t found = 0;
    met = storeCaseCheck("find people \"ma\" (median)",
                         timedMedian(rounds, [&] { found = store.findPeople("ma").size(); }), 20) &&
          met;
    std::printf("  %zu picker rows, %zu for \"ma\", %zu people found\n", rows, searched, found);

    const auto file = makeFile(store.pairing().code);
    const Bytes bytes(file.begin(), file.end());
    std::vector<double> imports;
    HeadStartImportResult result;
    // The same bytes go into the same store each round, so rounds after the first import over a
    // head start already taken in.
    for (int round = 0; round < rounds; ++round) {
        start = StoreClock::now();
        result = store.importHeadStart(bytes);
        imports.push_back(storeCaseMilliseconds(start));
    }
    std::printf(
        "  head start: %lld rows, %lld people matched, %lld threads, %zu unsaved numbers, rank check %s\n",
        static_cast<long long>(result.rows), static_cast<long long>(result.matchedPeople),
        static_cast<long long>(result.threads.value_or(0)), store.unsavedNumbers().size(),
        result.rankCheck ? "made" : "absent");
    met = storeCaseCheck("full head-start import (median)", storeCaseMedian(imports), 1000) && met;
    met = storeCaseCheck("next batch of 10, with the head start (median)", timedBatches(store, rounds), 20) &&
          met;
    return met ? 0 : 1;
}

}  // namespace plimsy::bench
