/*
 * Each round measures the head-start work twice, first the prepare step alone and then the whole
 * road with the send recorded, each in a child process started through the caller's runner. The
 * child hands back its time as text, and the runner supplies the peak memory. The parent gathers
 * times, per-round ratios and highest peaks, and prints them after the last round. A child that
 * fails ends the case with 1.
 */
#include "tools/bench/read_send_road_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/headstart/last_send.h"
#include "signals/reading/private_folder.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Figures {
    double seconds = 0;
    long peakKiB = 0;
};

// One run in a child: a fresh pairing (so the read is full) and a state folder of its own.
bool timed(const fs::path& sample, Date now, const fs::path& workRoot, bool wholeRoad,
           const ChildRunner& runInChild, Figures& figures) {
    // New random keys for each run, written as 64 and 32 hex digits.
    HeadStartRunner::Keying keying{toHex(randomBytes(32)), toHex(randomBytes(16))};
    const fs::path state = WorkRoot(workRoot).makeFolder("bench-");
    std::string output;
    const bool ran = runInChild(
        [&] {
            // The sources are located and the runner is built before the clock starts.
            HeadStartRunner runner(MacSources::locate(sample), workRoot,
                                   HighWaterStore(state / "high-water.json"), keying);
            const auto start = Clock::now();
            auto prepared = runner.prepare(false, now, {});
            if (wholeRoad) {
                // What recording a send does: the mark, then the run folder, then the summary.
                runner.didSend(prepared);
                LastSendSummary summary;
                summary.contacts = prepared.counts.contactsWithEvidence;
                summary.handles = prepared.rowCount;
                summary.threads = static_cast<std::int64_t>(prepared.threads.size());
                summary.threadShapes = LastSendSummary::shapes(prepared.threads, {});
                summary.pinsAtSend = std::vector<std::int64_t>{};
                summary.save(runner.store);
            }
            // Read before the discard below, so that removing the prepared run does not count as
            // part of the prepare step.
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!wholeRoad) runner.discard(prepared);
            // What the lambda changes in the child's memory does not reach the parent, so the time
            // travels as text, with six decimals: 1.2345678 becomes 1.234568.
            return std::to_string(seconds);
        },
        output, figures.peakKiB);
    std::error_code ignored;
    // Done before the result is looked at, so a failed run loses its state folder too; an error in
    // the removal does not spoil the figures.
    fs::remove_all(state, ignored);
    if (!ran) return false;
    std::istringstream(output) >> figures.seconds;
    return true;
}

// With an even count this is the mean of the middle two. It needs at least one value, hence at
// least one round.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int readSendRoad(const fs::path& sample, Date now, const fs::path& workRoot, int rounds,
                 const ChildRunner& runInChild) {
    std::vector<double> prepareSeconds, roadSeconds, ratios;
    long preparePeak = 0, roadPeak = 0;
    for (int round = 0; round < rounds; ++round) {
        Figures prepare, road;
        // The road does not run when the prepare step has failed.
        if (!timed(sample, now, workRoot, false, runInChild, prepare) ||
            !timed(sample, now, workRoot, true, runInChild, road)) {
            std::fprintf(stderr, "the road failed\n");
            return 1;
        }
        std::printf("  round %d: prepare %.3f s, road %.3f s\n", round + 1, prepare.seconds, road.seconds);
        prepareSeconds.push_back(prepare.seconds);
        roadSeconds.push_back(road.seconds);
        // The ratio is taken within the round, so a machine that slows both runs alike leaves it
        // unchanged: 1.2 s over 1.0 s and 2.4 s over 2.0 s both give 1.2.
        ratios.push_back(road.seconds / prepare.seconds);
        preparePeak = std::max(preparePeak, prepare.peakKiB);
        roadPeak = std::max(roadPeak, road.peakKiB);
    }
    std::printf("head-start road on %s, %d rounds (medians; highest peaks)\n", sample.c_str(), rounds);
    std::printf("  prepare        %8.3f s  peak %.1f MiB\n", median(prepareSeconds),
                static_cast<double>(preparePeak) / 1024.0);
    std::printf("  read+seal+send %8.3f s  peak %.1f MiB\n", median(roadSeconds),
                static_cast<double>(roadPeak) / 1024.0);
    std::printf("  road / prepare %8.2f x (aim: at most 1.3 x)\n", median(ratios));
    return 0;
}

}  // namespace plimsy::bench
