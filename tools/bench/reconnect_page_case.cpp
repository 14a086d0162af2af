/*
 * Builds the paired application offscreen in this process, opens the Reconnect page and times it
 * through the real models and window. The run is strictly staged: the first visit is timed, then
 * the people must load, then one placed person is chosen, and only then do the timed rounds start.
 * A handler on the page model counts each page set and stamps its time, and the rounds read both
 * to time the rebuild apart from the frame that follows. The stall watch is told the scenario and
 * step along the way, so its figures fall under the same names as the timings.
 */
#include "tools/bench/reconnect_page_case.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <string>
#include <vector>

#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "tools/bench/loop_stall_watch.h"

namespace plimsy::bench {

namespace {

constexpr double kPageAimMilliseconds = 50;

}  // namespace

int reconnectPage(const PairedWorld& world, int rounds) {
    // Qt reads the platform name while the application object is constructed, so this has to come
    // before it. QApplication also keeps references to argc and argv, which is why they are locals
    // that outlive it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    // The pages the Reconnect page model set, and when it set the last (outliving the application,
    // whose model tells them until it goes).
    int pagesSet = 0;
    PageClock::time_point pageSetAt;
    PairedApplication application(world);
    if (!application.open()) return 1;
    MacModel& appModel = application.model();
    MacReconnectModel& reconnect = *appModel.reconnect();
    LoopStallWatch watch;

    // The page's first visit, to the frame that draws it.
    watch.scenario("first visit");
    watch.step("selecting reconnect");
    application.clearSwapped();
    const auto opened = PageClock::now();
    appModel.go({MacPage::reconnect, std::nullopt});
    const double firstVisit = application.frameAfter(opened);
    // A negative time means no frame came. The item is looked up as well, since a frame alone does
    // not prove that this page was the one drawn.
    if (firstVisit < 0 || !shownItem(application.window().contentItem(), QStringLiteral("mac.reconnect"))) {
        std::fprintf(stderr, "the Reconnect page did not show\n");
        return 1;
    }
    watch.step("after the first frame");
    settle(500);
    watch.scenario("");
    // The page names the phone's people, so the orbit model reads them whichever page shows.
    if (!application.until([&] { return appModel.orbit() && appModel.orbit()->ready(); }, 120'000)) {
        std::fprintf(stderr, "the people did not load\n");
        return 1;
    }
    MacOrbitModel& orbit = *appModel.orbit();
    // While the page shows, every list the orbit model shows rebuilds it with a new directory:
    // timed from the change to the page set.
    QObject::connect(&reconnect, &MacReconnectModel::pageChanged, &reconnect, [&] {
        // Connected only after the first visit, so the page sets of that visit are not counted.
        // The handler runs inside the signal, which makes the stamp the moment of the set and not
        // the moment a waiting loop notices it.
        ++pagesSet;
        pageSetAt = PageClock::now();
    });
    std::vector<double> rebuilds;
    // Lets rebuilds still under way from loading pass before the rounds, where a late one would be
    // taken for the answer to a ring change.
    settle(1000);

    // A person the page can name, placed on a line, whose ring is set and set back.
    std::string person;
    // The shown list holds positions into the rows. The first person with a line is enough, and
    // the id is copied because the ring changes below alter the model.
    for (std::size_t position : orbit.shown()) {
        if (!orbit.rows()[position].lines.empty()) {
            person = orbit.rows()[position].id;
            break;
        }
    }
    if (person.empty()) {
        std::fprintf(stderr, "nobody is placed\n");
        return 1;
    }
    const MacLine line = orbit.placing().row(person)->lines.front();
    // The length is passed along with the data, so the raw value need not end in a null character.
    const QString layer =
        QString::fromUtf8(rawValue(line.layer).data(), static_cast<qsizetype>(rawValue(line.layer).size()));

    std::vector<double> sideSwitches, sideCalls, peopleChanges;
    rebuilds.clear();
    for (int round = 0; round < rounds; ++round) {
        watch.scenario("side switch");
        // Ends on All, so the next round's switch to Personal is again a real change.
        for (const ReconnectSide side : {ReconnectSide::personal, ReconnectSide::all}) {
            settle(50);
            watch.step(side == ReconnectSide::personal ? "switching to Personal" : "switching to All");
            application.clearSwapped();
            const auto start = PageClock::now();
            reconnect.setFilter(reconnect.filter().switching(side));
            // Taken before waiting for the frame, from the same start, so the call's time is a
            // part of the switch-to-frame time and not an addition to it.
            sideCalls.push_back(msBetween(start, PageClock::now()));
            sideSwitches.push_back(application.frameAfter(start));
        }
        watch.scenario("people change");
        for (int ring : {0, 1}) {
            settle(50);
            watch.step("ring " + std::to_string(ring) + " set");
            // Read before the ring is set, so a page set during the call itself counts too. With 4
            // pages before, the wait ends once the handler has made it 5.
            const int before = pagesSet;
            application.clearSwapped();
            const auto start = PageClock::now();
            orbit.setRing(QString::fromStdString(person), layer, ring);
            if (!application.until([&] { return pagesSet > before; }, 10'000)) {
                std::fprintf(stderr, "the Reconnect page was not rebuilt after a ring was set\n");
                return 1;
            }
            // Uses the handler's stamp, which leaves out the delay until the wait loop looks
            // again. Two rings a round give two rebuild times, so 3 rounds give 6.
            rebuilds.push_back(msBetween(start, pageSetAt));
            peopleChanges.push_back(application.frameAfter(start));
        }
        watch.scenario("");
    }
    orbit.notice()->dismiss();
    settle(200);

    // The page can be null, in which case the heading reports 0 rows.
    const auto page = reconnect.page();
    std::printf(
        "reconnect page in the application on %s, paired, %zu LinkedIn connections: %zu people, %zu rows "
        "shown, 1280 x 800, offscreen\n",
        world.source.c_str(), application.connections(), orbit.rows().size(),
        page ? page->all.rows().size() : std::size_t{0});
    const double median = percentile(rebuilds, 0.5);
    std::printf(
        "  rebuild with a new directory, from the ring set to the page set: %zu, best %.2f ms, median %.2f "
        "ms, "
        "slowest %.2f ms (aim under %.0f ms)\n",
        rebuilds.size(), percentile(rebuilds, 0), median, percentile(rebuilds, 1), kPageAimMilliseconds);
    std::printf("  first visit to frame: %.1f ms (aim: under 100 ms)\n", firstVisit);
    std::printf("  side switch to frame: median %.1f ms, slowest %.1f ms (aim: under 50 ms)\n",
                percentile(sideSwitches, 0.5), percentile(sideSwitches, 1));
    std::printf("    in the model call (the page rebuilt, same directory): median %.1f ms, slowest %.1f ms\n",
                percentile(sideCalls, 0.5), percentile(sideCalls, 1));
    std::printf("  people change to frame: median %.1f ms, slowest %.1f ms (aim: under 50 ms)\n",
                percentile(peopleChanges, 0.5), percentile(peopleChanges, 1));
    watch.print("first visit", 100);
    watch.print("side switch");
    watch.print("people change");
    std::fflush(stdout);
    // Only the rebuild median decides the result; the other aims are printed for the reader. The
    // comparison is strict, so a median of exactly 50 ms fails.
    return median < kPageAimMilliseconds ? 0 : 1;
}

}  // namespace plimsy::bench
