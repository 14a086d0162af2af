/*
 * Drives the page's model through an import and a reload inside a real Qt event loop, and reports
 * the longest single event the GUI thread handled in each. The application records that maximum,
 * and this code sets it to zero before each part and reads it after the wait. Each round gets a
 * model and a state folder of its own, while the export is written once.
 */
#include "tools/bench/linkedin_page_case.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "tools/bench/linkedin_bench_support.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using PageClock = std::chrono::steady_clock;

}  // namespace

int linkedInPage(const fs::path& data, std::uint64_t seed, int rounds) {
    const fs::path folder = data / ("linkedin-page-" + std::to_string(seed));
    const fs::path zip = folder / "large.zip";
    if (!fs::exists(zip)) {
        std::fprintf(stderr, "writing the large LinkedIn export into %s ...\n", folder.c_str());
        writeLinkedInExport(zip, SampleSourceOptions::large(seed), SampleLinkedInOptions::large(seed));
    }
    // QGuiApplication keeps references to argc and argv, so both must outlive it; being declared
    // first, they are destroyed after it.
    int argc = 1;
    char name[] = "plimsy-bench";
    char* argv[] = {name, nullptr};
    TimedApplication app(argc, argv);

    for (int round = 0; round < rounds; ++round) {
        const fs::path state = folder / ("state-" + std::to_string(round));
        fs::remove_all(state);
        LinkedInMacModel model(LinkedInMacModel::Environment{
            state, folder / "work", nullptr, std::make_shared<ClosedDoor>(), {}, folder / "cards"});
        // Waits until the model is on, so that its start-up events are over before the maximum is
        // reset.
        runUntil(model, [&] { return model.snapshot().isOn; });

        app.longestMs = 0;
        const auto importStart = PageClock::now();
        model.importArchive(zip);
        // The import is over when the model reports no step. runUntil then also lets the rebuilds
        // land, so both the time and the longest step include them.
        runUntil(model, [&] { return !model.step().has_value(); });
        const double importMs =
            std::chrono::duration<double, std::milli>(PageClock::now() - importStart).count();
        const double importLongest = app.longestMs;
        const auto connections = model.snapshot().counts.connections;

        app.longestMs = 0;
        // Taken before the reload, so that a list already on show cannot pass for the reloaded
        // one.
        const std::int64_t before = model.listRevision();
        model.reload();
        runUntil(model, [&] { return model.listRevision() > before && model.list().rows.size() > 0; });
        const double reloadLongest = app.longestMs;

        std::printf(
            "round %d: %lld connections; import %.0f ms, longest GUI step %.1f ms; reload's longest GUI step "
            "%.1f ms (aim: at most 16 ms)\n",
            round + 1, static_cast<long long>(connections), importMs, importLongest, reloadLongest);
        // Shows each round at once, even when the output goes to a pipe or a file.
        std::fflush(stdout);
        fs::remove_all(state);
    }
    return 0;
}

}  // namespace plimsy::bench
