#include "tools/bench/linkedin_page_case.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using PageClock = std::chrono::steady_clock;

// Times the handling of every event the GUI thread delivers, keeping the longest.
class TimedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    double longestMs = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        const auto start = PageClock::now();
        const bool handled = QGuiApplication::notify(receiver, event);
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(PageClock::now() - start).count());
        return handled;
    }
};

// A door that opens nothing.
class ClosedDoor : public LinkedInOutbound {
public:
    void copy(const std::string&) override {}
    void open(const std::string&) override {}
    void openInChrome(const std::string&, const std::optional<std::string>&) override {}
    std::optional<ChromeInstall> findChrome() override { return std::nullopt; }
    bool openInContacts(const fs::path&) override { return false; }
};

// Runs the loop until `done` holds, then lets the model's rebuilds land.
template <typename Done>
void runUntil(LinkedInMacModel& model, Done done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    for (int i = 0; i < 4; ++i) {
        model.waitForWork();
        QCoreApplication::processEvents();
    }
}

}  // namespace

int linkedInPage(const fs::path& data, std::uint64_t seed, int rounds) {
    const fs::path folder = data / ("linkedin-page-" + std::to_string(seed));
    const fs::path zip = folder / "large.zip";
    if (!fs::exists(zip)) {
        std::fprintf(stderr, "writing the large LinkedIn export into %s ...\n", folder.c_str());
        writeLinkedInExport(zip, SampleSourceOptions::large(seed), SampleLinkedInOptions::large(seed));
    }
    int argc = 1;
    char name[] = "plimsy-bench";
    char* argv[] = {name, nullptr};
    TimedApplication app(argc, argv);

    for (int round = 0; round < rounds; ++round) {
        const fs::path state = folder / ("state-" + std::to_string(round));
        fs::remove_all(state);
        LinkedInMacModel model(
            LinkedInMacModel::Environment{state, folder / "work", nullptr, std::make_shared<ClosedDoor>(), {}, folder / "cards"});
        runUntil(model, [&] { return model.snapshot().isOn; });

        app.longestMs = 0;
        const auto importStart = PageClock::now();
        model.importArchive(zip);
        runUntil(model, [&] { return !model.step().has_value(); });
        const double importMs = std::chrono::duration<double, std::milli>(PageClock::now() - importStart).count();
        const double importLongest = app.longestMs;
        const auto connections = model.snapshot().counts.connections;

        app.longestMs = 0;
        const std::int64_t before = model.listRevision();
        model.reload();
        runUntil(model, [&] { return model.listRevision() > before && model.list().rows.size() > 0; });
        const double reloadLongest = app.longestMs;

        std::printf("round %d: %lld connections; import %.0f ms, longest GUI step %.1f ms; reload's longest GUI step "
                    "%.1f ms (aim: at most 16 ms)\n",
                    round + 1, static_cast<long long>(connections), importMs, importLongest, reloadLongest);
        std::fflush(stdout);
        fs::remove_all(state);
    }
    return 0;
}

}  // namespace plimsy::bench
