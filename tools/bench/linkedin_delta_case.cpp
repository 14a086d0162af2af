#include "tools/bench/linkedin_delta_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using DeltaClock = std::chrono::steady_clock;

double deltaMilliseconds(DeltaClock::time_point start) {
    return std::chrono::duration<double, std::milli>(DeltaClock::now() - start).count();
}

// Lets the allocator settle what earlier steps freed, so that a timed section pays for its own
// work only. glibc keeps small freed blocks aside and merges them all at the next request of a
// larger size, whoever makes it: after a step that freed some hundred thousand blocks (the full
// delta's JSON, a snapshot), that merge alone takes several milliseconds. One such request here
// makes the merge happen now, and keeps the memory (unlike malloc_trim, whose returned pages
// would be faulted in again inside the next timed section).
void settleHeap() {
    void* volatile block = std::malloc(64 * 1024);
    std::free(block);
}

double deltaMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int linkedInDelta(const fs::path& data, std::uint64_t seed, int rounds) {
    const fs::path folder = data / ("linkedin-delta-" + std::to_string(seed));
    const SampleSourceOptions world = SampleSourceOptions::large(seed);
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
    const Date now = Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds));
    LinkedInMacStore store(folder / "state");
    if (!store.exists()) {
        std::fprintf(stderr, "importing the large LinkedIn export into %s ...\n", folder.c_str());
        writeLinkedInExport(folder / "large.zip", world, SampleLinkedInOptions::large(seed));
        LinkedInImporter::run(LinkedInZip(folder / "large.zip", folder / "work"), "large.zip", store, people,
                              now, {});
    }
    LinkedInMacEngine engine(store, [] { return true; });
    engine.refresh(people, now);
    const std::vector<LinkedInRecord> records = store.records();
    if (records.empty()) return 1;

    std::vector<double> fullTimes, incrementalTimes, roundTimes;
    std::size_t fullBytes = 0, incrementalBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        settleHeap();
        auto start = DeltaClock::now();
        const SyncLinkedInDelta full = *store.syncDelta(SyncLinkedInHello{});
        fullTimes.push_back(deltaMilliseconds(start));
        fullBytes = nlohmann::json(full).dump().size();

        const std::string& url = records[static_cast<std::size_t>(round) % records.size()].row.profileURL;
        const Date at = now.adding(60.0 * (round + 1));
        settleHeap();
        start = DeltaClock::now();
        engine.answer(round % 2 ? SyncLinkedInAnswer::Kind::unarchive : SyncLinkedInAnswer::Kind::archive,
                      url, std::nullopt, at);
        const LinkedInSnapshot snapshot = engine.snapshot();
        roundTimes.push_back(deltaMilliseconds(start));
        if (snapshot.rows.empty()) return 1;

        SyncLinkedInHello hello;
        hello.mark = full.mark;
        hello.rows = static_cast<std::int64_t>(records.size());
        settleHeap();
        start = DeltaClock::now();
        const SyncLinkedInDelta incremental = *store.syncDelta(hello);
        incrementalTimes.push_back(deltaMilliseconds(start));
        incrementalBytes = nlohmann::json(incremental).dump().size();
    }
    const double full = deltaMedian(fullTimes);
    const double incremental = deltaMedian(incrementalTimes);
    std::printf("linkedin-delta over %zu records (medians of %d rounds):\n", records.size(), rounds);
    std::printf("  full delta          %.1f ms, %zu bytes\n", full, fullBytes);
    std::printf(
        "  after one answer    %.1f ms (%.1f%%), %zu bytes (%.2f%%) (aim: within 5%% of the full)\n",
        incremental, full > 0 ? 100.0 * incremental / full : 0.0, incrementalBytes,
        fullBytes ? 100.0 * static_cast<double>(incrementalBytes) / static_cast<double>(fullBytes) : 0.0);
    std::printf("  one answer's round  %.1f ms (aim: under 500)\n", deltaMedian(roundTimes));
    return 0;
}

}  // namespace plimsy::bench
