#include "tools/bench/read_send_road_case.h"

#include <chrono>
#include <cstdio>
#include <sstream>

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
    HeadStartRunner::Keying keying{toHex(randomBytes(32)), toHex(randomBytes(16))};
    const fs::path state = WorkRoot(workRoot).makeFolder("bench-");
    std::string output;
    const bool ran = runInChild(
        [&] {
            HeadStartRunner runner(MacSources::locate(sample), workRoot, HighWaterStore(state / "high-water.json"),
                                   keying);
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
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!wholeRoad) runner.discard(prepared);
            return std::to_string(seconds);
        },
        output, figures.peakKiB);
    std::error_code ignored;
    fs::remove_all(state, ignored);
    if (!ran) return false;
    std::istringstream(output) >> figures.seconds;
    return true;
}

}  // namespace

int readSendRoad(const fs::path& sample, Date now, const fs::path& workRoot, const ChildRunner& runInChild) {
    Figures prepare, road;
    if (!timed(sample, now, workRoot, false, runInChild, prepare) ||
        !timed(sample, now, workRoot, true, runInChild, road)) {
        std::fprintf(stderr, "the road failed\n");
        return 1;
    }
    std::printf("head-start road on %s\n", sample.c_str());
    std::printf("  prepare        %8.3f s  peak %.1f MiB\n", prepare.seconds,
                static_cast<double>(prepare.peakKiB) / 1024.0);
    std::printf("  read+seal+send %8.3f s  peak %.1f MiB\n", road.seconds, static_cast<double>(road.peakKiB) / 1024.0);
    std::printf("  road / prepare %8.2f x (aim: at most 1.3 x)\n", road.seconds / prepare.seconds);
    return 0;
}

}  // namespace plimsy::bench
