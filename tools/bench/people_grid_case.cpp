#include "tools/bench/people_grid_case.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/act_tally.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "people/model/placement.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/bench/paired_application.h"
#include "tools/bench/phone_pulls.h"
#include "tools/bench/profiled_span.h"
#include "tools/bench/thread_clock.h"
#include "tools/bench/window_press.h"

namespace plimsy::bench {

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMegabytes() {
    return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
}

QQuickItem* findItem(QQuickItem* under, const QString& name) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// A figure is made only of what was measured: with no samples the line says so, and the case
// fails (`missing`), so that a run that found nothing to press never reads as a fast one.
bool unmeasured(const std::string& what, const std::vector<double>& values, bool& missing) {
    if (!values.empty()) return false;
    std::printf("  %s: not measured, no samples\n", what.c_str());
    missing = true;
    return true;
}

// Where a person's first line stands: its Type's raw name, as its row's ring stops carry it, and
// the index of its ring (Inner for a line not placed yet).
struct FirstLine {
    QString layer;
    int ring = 0;
};

FirstLine firstLineOf(const MacOrbitModel& model, const std::string& person) {
    const MacLine line = model.placing().row(person)->lines.front();
    const std::string_view layer = rawValue(line.layer);
    return FirstLine{
        QString::fromUtf8(layer.data(), static_cast<qsizetype>(layer.size())),
        line.ring ? static_cast<int>(std::ranges::find(allRings, *line.ring) - allRings.begin()) : 0};
}

}  // namespace

int peopleGrid(const PairedWorld& world, int rounds) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    PairedApplication application(world);
    if (!application.open()) return 1;
    MacModel* appModel = &application.model();
    QQuickWindow& window = application.window();
    const std::size_t connections = application.connections();
    appModel->go({MacPage::people, std::nullopt});
    if (!application.until([&] { return appModel->orbit() && appModel->orbit()->ready(); }, 120'000)) {
        std::fprintf(stderr, "People did not load\n");
        return 1;
    }
    MacOrbitModel& model = *appModel->orbit();
    model.setView(MacOrbitView::grid);
    const std::size_t people = model.rows().size();
    LoopStallWatch watch;
    settle(1000);

    // Where a frame's time goes: the change itself (for a scroll, the list's refill), then the
    // events and polish up to the scene graph's sync, the sync, and the render to the swap.
    PageClock::time_point syncStart, syncEnd;
    // The window's thread's own clocks at the same points (thread_clock.h), and when the window
    // was asked for its frame (the platform's update request reaching it).
    double cpuAtSyncStart = 0, cpuAtSyncEnd = 0, cpuAtSwap = 0;
    ThreadSwitches switchesAtSyncStart, switchesAtSyncEnd, switchesAtSwap;
    bool swapTimed = false;
    PageClock::time_point updateAsked;
    bool updateTimed = false;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &app,
        [&] {
            syncStart = PageClock::now();
            cpuAtSyncStart = threadCpuMs();
            switchesAtSyncStart = threadSwitches();
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &app,
        [&] {
            syncEnd = PageClock::now();
            cpuAtSyncEnd = threadCpuMs();
            switchesAtSyncEnd = threadSwitches();
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&] {
            if (swapTimed) return;
            cpuAtSwap = threadCpuMs();
            switchesAtSwap = threadSwitches();
            swapTimed = true;
        },
        Qt::DirectConnection);
    struct UpdateRequestWatch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::UpdateRequest) seen();
            return false;
        }
    } updateWatch;
    updateWatch.seen = [&] {
        if (updateTimed) return;
        updateAsked = PageClock::now();
        updateTimed = true;
    };
    window.installEventFilter(&updateWatch);
    const auto ms = [](PageClock::time_point from, PageClock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // With PLIMSY_BENCH_FRAMES set, every scroll frame, keystroke and ring click is also written
    // to stderr with its parts.
    const bool eachFrame = std::getenv("PLIMSY_BENCH_FRAMES") != nullptr;
    std::vector<double> moves, toSyncs, syncs, renders, keyCalls, ringCalls;

    QQuickItem* list = findItem(window.contentItem(), "mac.orbit.grid.rows");
    if (!list) {
        std::fprintf(stderr, "no grid list\n");
        return 1;
    }
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const auto delegates = [&] {
        int made = 0;
        for (const QList<QQuickItem*> children = content->childItems(); auto* child : children)
            if (child->objectName() == "mac.orbit.row") ++made;
        return made;
    };

    // A full scroll from top to bottom, a screenful less a row per frame.
    const auto scroll = [&](std::vector<double>& frames, int& mostDelegates) {
        list->setProperty("contentY", list->property("originY").toDouble());
        settle(100);
        const double step = std::max(40.0, list->height() * 0.9);
        for (;;) {
            const double y = list->property("contentY").toDouble();
            const double end = list->property("originY").toDouble() +
                               list->property("contentHeight").toDouble() - list->height();
            if (y >= end - 0.5) break;
            application.clearSwapped();
            watch.step("scrolling to " + std::to_string(static_cast<int>(std::min(end, y + step))));
            const auto start = PageClock::now();
            list->setProperty("contentY", std::min(end, y + step));
            const auto moved = PageClock::now();
            const double frame = application.frameAfter(start);
            const auto shown = PageClock::now();
            if (frame < 0) {
                std::fprintf(stderr, "no frame after moving to %.0f of %.0f\n", std::min(end, y + step), end);
                return false;
            }
            frames.push_back(frame);
            moves.push_back(ms(start, moved));
            toSyncs.push_back(ms(moved, syncStart));
            syncs.push_back(ms(syncStart, syncEnd));
            renders.push_back(ms(syncEnd, shown));
            const int made = delegates();
            mostDelegates = std::max(mostDelegates, made);
            if (eachFrame)
                std::fprintf(
                    stderr,
                    "frame at %.0f: %.1f ms, move %.1f, to sync %.1f, sync %.1f, render %.1f, %d row items\n",
                    y, frame, moves.back(), toSyncs.back(), syncs.back(), renders.back(), made);
        }
        return true;
    };
    std::vector<double> firstFrames, secondFrames;
    int mostDelegates = 0;
    // With PLIMSY_BENCH_RING_CLICKS_ONLY set, the case makes only its ring clicks and prints them:
    // a profiler attached to the window's thread then samples little else (see docs/building.md).
    const bool onlyRing = std::getenv("PLIMSY_BENCH_RING_CLICKS_ONLY") != nullptr;
    // With PLIMSY_BENCH_PULLS_ONLY set, it makes only the ring clicks and ticks while the phone
    // syncs, for the rounds' seconds twice over, and prints those and their longest stalls.
    const bool onlyPulls = std::getenv("PLIMSY_BENCH_PULLS_ONLY") != nullptr;
    const int quietRounds = onlyPulls ? 0 : rounds;
    watch.scenario("full scroll");
    if (!onlyRing && !onlyPulls && !scroll(firstFrames, mostDelegates)) return 1;
    settle(200);
    // The heap's measure is the case's own work, not the application's.
    watch.ownWork();
    ::malloc_trim(0);
    const double heapFirst = heapMegabytes();
    watch.scenario("full scroll");
    if (!onlyRing && !onlyPulls && !scroll(secondFrames, mostDelegates)) return 1;
    watch.scenario("");
    settle(200);

    watch.ownWork();
    ::malloc_trim(0);
    const double heapSecond = heapMegabytes();
    double rowHeight = 0;
    for (const QList<QQuickItem*> children = content->childItems(); auto* child : children)
        if (child->objectName() == "mac.orbit.row" && child->isVisible() && child->height() > 0)
            rowHeight = rowHeight == 0 ? child->height() : std::min(rowHeight, child->height());
    const int visibleRows = rowHeight > 0 ? static_cast<int>(std::ceil(list->height() / rowHeight)) + 1 : 0;

    // A search keystroke and its removal, and a ring click on the top row, each to the next frame.
    list->setProperty("contentY", list->property("originY").toDouble());
    settle(200);
    std::vector<double> keystrokes, ringClicks, ticks, filterChanges, sortChanges;
    for (int round = 0; round < quietRounds; ++round) {
        watch.scenario("search keystroke");
        for (const char* typed : {"a", ""}) {
            if (onlyRing) break;
            settle(50);
            application.clearSwapped();
            watch.step(*typed ? "typing a" : "Backspace");
            const auto start = PageClock::now();
            model.setSearchText(QString::fromLatin1(typed));
            keyCalls.push_back(ms(start, PageClock::now()));
            keystrokes.push_back(application.frameAfter(start));
            if (eachFrame)
                std::fprintf(stderr, "keystroke \"%s\" in round %d: %.1f ms, in the call %.1f, sync %.1f\n",
                             typed, round + 1, keystrokes.back(), keyCalls.back(), ms(syncStart, syncEnd));
        }
        // Two clicks, each on the first placed row a press reaches at the top of the list, as a
        // hand finds it: its line to the next ring, so that each click moves a line (the grid
        // sorts by ring, so the row clicked may move away).
        watch.scenario("ring click");
        for (int click = 0; click < 2; ++click) {
            // The act of the click before has landed (until then its line takes no press), and a
            // hand's pace has passed: a press where the one before was, within the double-click
            // interval, is its double and lands on nothing (a row moved up there meanwhile).
            application.until([] { return ActTally::shared().running() == 0; }, 10'000);
            settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            std::string person;
            int ring = 0;
            std::optional<QPointF> stop;
            for (std::size_t position : model.shown()) {
                const MacPersonRow& shownRow = model.rows()[position];
                QQuickItem* row = shownRow.lines.empty()
                                      ? nullptr
                                      : gridRowOf(content, QString::fromStdString(shownRow.id));
                if (!row) continue;
                const FirstLine line = firstLineOf(model, shownRow.id);
                ring = (line.ring + 1) % static_cast<int>(allRings.size());
                stop = ringStopIn(row, line.layer, ring);
                if (stop) {
                    person = shownRow.id;
                    break;
                }
            }
            if (!stop) {
                std::fprintf(stderr, "no placed row's ring stop is drawn to be pressed\n");
                return 1;
            }
            application.clearSwapped();
            swapTimed = false;
            updateTimed = false;
            watch.step("ring " + std::to_string(ring) + " click");
            const double cpuAtStart = threadCpuMs();
            const ThreadSwitches switchesAtStart = threadSwitches();
            const auto start = PageClock::now();
            // Pressed at the window where the stop is drawn, as a hand clicks it.
            pressAt(window, *stop);
            const auto called = PageClock::now();
            const double cpuCalled = threadCpuMs();
            const ThreadSwitches switchesCalled = threadSwitches();
            ringCalls.push_back(ms(start, called));
            ringClicks.push_back(application.frameAfter(start));
            // The press reached the stop: the line is in that ring.
            const auto inRing = [&] {
                const auto* placed = model.placing().row(person);
                return placed && !placed->lines.empty() && placed->lines.front().ring &&
                       *placed->lines.front().ring == allRings[static_cast<std::size_t>(ring)];
            };
            if (!application.until(inRing, 10'000)) {
                std::fprintf(stderr, "the press on the ring stop %d placed nobody\n", ring);
                return 1;
            }
            if (eachFrame)
                std::fprintf(
                    stderr,
                    "ring %d click in round %d: %.1f ms, in the call %.1f, to sync %.1f, sync %.1f, render "
                    "%.1f; on a core: call %.1f, to sync %.1f, sync %.1f, render %.1f; gave up/put off its "
                    "core: call %ld/%ld, to sync %ld/%ld, sync %ld/%ld, render %ld/%ld; frame asked for at "
                    "%.1f\n",
                    ring, round + 1, ringClicks.back(), ringCalls.back(), ms(called, syncStart),
                    ms(syncStart, syncEnd), ringClicks.back() - ms(start, syncEnd), cpuCalled - cpuAtStart,
                    cpuAtSyncStart - cpuCalled, cpuAtSyncEnd - cpuAtSyncStart, cpuAtSwap - cpuAtSyncEnd,
                    switchesCalled.gaveUp - switchesAtStart.gaveUp,
                    switchesCalled.putOff - switchesAtStart.putOff,
                    switchesAtSyncStart.gaveUp - switchesCalled.gaveUp,
                    switchesAtSyncStart.putOff - switchesCalled.putOff,
                    switchesAtSyncEnd.gaveUp - switchesAtSyncStart.gaveUp,
                    switchesAtSyncEnd.putOff - switchesAtSyncStart.putOff,
                    switchesAtSwap.gaveUp - switchesAtSyncEnd.gaveUp,
                    switchesAtSwap.putOff - switchesAtSyncEnd.putOff,
                    updateTimed ? ms(start, updateAsked) : -1.0);
        }
    }
    model.notice()->dismiss();
    settle(200);
    bool missing = false;
    if (onlyRing) {
        if (unmeasured("ring clicks only, pressed at the window", ringClicks, missing)) return 1;
        std::printf(
            "ring clicks only, %zu of them, pressed at the window: to frame median %.1f ms, p90 %.1f ms, "
            "slowest "
            "%.1f ms (aim: under 10 ms)%s\n",
            ringClicks.size(), percentile(ringClicks, 0.5), percentile(ringClicks, 0.9),
            percentile(ringClicks, 1.0), percentile(ringClicks, 1.0) > 10 ? ", over the aim" : "");
        std::printf("  in the press's delivery: median %.1f ms, slowest %.1f ms\n",
                    percentile(ringCalls, 0.5), percentile(ringCalls, 1.0));
        std::fflush(stdout);
        return 0;
    }

    // A tick of the top row's box and its removal, a filter change (to the first Type and back)
    // and a sort change (to the menu's next key and back), each to the next frame.
    const auto toFrame = [&](std::vector<double>& into, const std::string& step,
                             const std::function<void()>& act) {
        settle(50);
        application.clearSwapped();
        watch.step(step);
        const auto start = PageClock::now();
        act();
        into.push_back(application.frameAfter(start));
        if (eachFrame) {
            // Ended at this monotonic time, to be found in a trace (perf record -k CLOCK_MONOTONIC).
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "%s: %.1f ms, ended at %ld.%06ld s\n", step.c_str(), into.back(),
                         static_cast<long>(now.tv_sec), static_cast<long>(now.tv_nsec / 1000));
        }
    };
    watch.scenario("tick");
    for (int round = 0; round < quietRounds; ++round) {
        if (model.shown().empty()) break;
        const QString top = QString::fromStdString(model.rows()[model.shown().front()].id);
        toFrame(ticks, "tick", [&] { model.toggleSelect(top); });
        toFrame(ticks, "untick", [&] { model.toggleSelect(top); });
    }
    model.clearSelection();
    watch.scenario("filter change");
    for (int round = 0; round < quietRounds; ++round) {
        MacGridFilter filter = MacGridFilter::cleared();
        filter.types.insert(Layer::friend_);
        toFrame(filterChanges, "filter to one Type", [&] { model.setFilter(filter); });
        toFrame(filterChanges, "filter cleared", [&] { model.clearFilter(); });
    }
    watch.scenario("sort change");
    for (int round = 0; round < quietRounds; ++round) {
        toFrame(sortChanges, "sort by city", [&] {
            model.setSort(MacGridSort{MacGridSort::Key::city, false});
        });
        toFrame(sortChanges, "sort by ring and type", [&] {
            model.setSort(MacGridSort{MacGridSort::Key::ringType, false});
        });
    }

    // Ring clicks and ticks while the phone pulls once a second: the host's work for each pull
    // runs meanwhile, and an edit goes to the host.
    std::vector<double> ringWhilePulls, tickWhilePulls;
    int pulls = 0;
    int pullFailures = 0;
    int pushes = 0;
    // The idle window's resident memory, taken before the stand-in phone starts: what the
    // application keeps for its syncs is the phone's work, not the idle window's.
    settle(2000);
    const double resident = residentMegabytes();
    if (MacSync* sync = appModel->sync(); sync && sync->port() && !model.shown().empty()) {
        PhonePulls phone(world.secrets, *sync->port(), world.phoneItems);
        // The first pull after the pairing sends everything: it is not the case's.
        if (!application.until([&] { return phone.pulls() >= 1; }, 300'000)) {
            std::fprintf(stderr, "the phone's first pull did not end\n");
            return 1;
        }
        const int before = phone.pulls();
        const int pushedBefore = phone.pushes();
        watch.scenario("while the phone pulls");
        // With PLIMSY_BENCH_PERF_CONTROL, perf records these clicks and ticks alone.
        std::optional<ProfiledSpan> profiled(std::in_place);
        const auto end = PageClock::now() + std::chrono::seconds(std::max(10, rounds * 2));
        while (PageClock::now() < end) {
            // Finding the row to press walks the grid's items on the window's thread: the case's
            // own work, which took up to 9 ms and was counted as the application's stall.
            watch.ownWork();
            // The first row drawn whose first line's ring stop is drawn too (after the sort change,
            // the first row drawn may show its stops out of the view).
            std::string person;
            for (std::size_t position : model.shown()) {
                const MacPersonRow& shownRow = model.rows()[position];
                if (shownRow.lines.empty()) continue;
                QQuickItem* row = gridRowOf(content, QString::fromStdString(shownRow.id));
                if (!row) continue;
                const FirstLine line = firstLineOf(model, shownRow.id);
                if (!ringStopIn(row, line.layer, line.ring)) continue;
                person = shownRow.id;
                break;
            }
            watch.scenario("while the phone pulls");
            if (!person.empty()) {
                const FirstLine line = firstLineOf(model, person);
                const int next = (line.ring + 1) % static_cast<int>(allRings.size());
                for (int ring : {next, line.ring}) {
                    application.until([] { return ActTally::shared().running() == 0; }, 10'000);
                    settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
                    watch.ownWork();
                    QQuickItem* row = gridRowOf(content, QString::fromStdString(person));
                    const std::optional<QPointF> stop =
                        row ? ringStopIn(row, line.layer, ring) : std::nullopt;
                    watch.scenario("while the phone pulls");
                    if (stop)
                        toFrame(ringWhilePulls,
                                "ring " + std::to_string(ring) + " click while the phone pulls",
                                [&] { pressAt(window, *stop); });
                }
            }
            const QString top = QString::fromStdString(model.rows()[model.shown().front()].id);
            toFrame(tickWhilePulls, "tick while the phone pulls", [&] { model.toggleSelect(top); });
            toFrame(tickWhilePulls, "untick while the phone pulls", [&] { model.toggleSelect(top); });
        }
        profiled.reset();
        watch.scenario("");
        pulls = phone.pulls() - before;
        pullFailures = phone.failures();
        pushes = phone.pushes() - pushedBefore;
        model.clearSelection();
        model.notice()->dismiss();
        // The stand-in phone stops as it goes, after the sync it is in: the case's own wait on the
        // window's thread, not the application's.
        watch.ownWork();
    }

    // Under load the aim is a quarter second's tenth: no click, tick or stall over 25 ms.
    const auto printUnderLoad = [&](const char* what, const std::vector<double>& values) {
        if (unmeasured(what, values, missing)) return;
        const auto over = std::ranges::count_if(values, [](double value) { return value > 25; });
        std::printf("  %s to frame: %zu, median %.1f ms, p90 %.1f ms, slowest %.1f ms, %td over 25 ms\n",
                    what, values.size(), percentile(values, 0.5), percentile(values, 0.9),
                    percentile(values, 1.0), over);
    };
    if (onlyPulls) {
        std::printf("people grid in the application on %s, paired, %zu people, while the phone syncs\n",
                    world.source.c_str(), people);
        std::printf("  %d syncs (%d failed), %d of them pushing a placement it moved\n", pulls, pullFailures,
                    pushes);
        printUnderLoad("ring click, pressed at the window", ringWhilePulls);
        printUnderLoad("tick", tickWhilePulls);
        std::vector<double> both = ringWhilePulls;
        both.insert(both.end(), tickWhilePulls.begin(), tickWhilePulls.end());
        printUnderLoad("every click and tick", both);
        watch.print("while the phone pulls", 25);
        std::fflush(stdout);
        return missing ? 1 : 0;
    }

    std::vector<double> frames = firstFrames;
    frames.insert(frames.end(), secondFrames.begin(), secondFrames.end());
    std::printf(
        "people grid in the application on %s, paired, %zu LinkedIn connections: %zu people, 1280 x 800, "
        "offscreen\n",
        world.source.c_str(), connections, people);
    if (!unmeasured("full scroll", frames, missing))
        std::printf(
            "  full scroll: %zu frames, median %.1f ms, p99 %.1f ms, slowest %.1f ms (aim: p99 under 16 "
            "ms)\n",
            frames.size(), percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0));
    std::printf(
        "    its parts, median / p99: move %.1f / %.1f ms, to sync %.1f / %.1f, sync %.1f / %.1f, render "
        "%.1f / %.1f\n",
        percentile(moves, 0.5), percentile(moves, 0.99), percentile(toSyncs, 0.5), percentile(toSyncs, 0.99),
        percentile(syncs, 0.5), percentile(syncs, 0.99), percentile(renders, 0.5), percentile(renders, 0.99));
    std::printf("  delegates made: at most %d for %d visible rows (aim: no more than the visible rows)\n",
                mostDelegates, visibleRows);
    std::printf(
        "  heap after the first scroll %.1f MB, after the second %.1f MB: %+.1f MB (aim: within 5 MB)\n",
        heapFirst, heapSecond, heapSecond - heapFirst);
    if (!unmeasured("search keystroke to frame", keystrokes, missing)) {
        std::printf("  search keystroke to frame: median %.1f ms, slowest %.1f ms (aim: under 50 ms)\n",
                    percentile(keystrokes, 0.5), percentile(keystrokes, 1.0));
        std::printf("    in the model call: median %.1f ms, slowest %.1f ms\n", percentile(keyCalls, 0.5),
                    percentile(keyCalls, 1.0));
    }
    if (!unmeasured("ring click, pressed at the window, to frame", ringClicks, missing)) {
        std::printf(
            "  ring click, pressed at the window, to frame: median %.1f ms, slowest %.1f ms (aim: under 10 "
            "ms)%s\n",
            percentile(ringClicks, 0.5), percentile(ringClicks, 1.0),
            percentile(ringClicks, 1.0) > 10 ? ", over the aim" : "");
        std::printf("    in the press's delivery: median %.1f ms, slowest %.1f ms\n",
                    percentile(ringCalls, 0.5), percentile(ringCalls, 1.0));
    }
    const auto print = [&](const std::string& what, const std::vector<double>& values) {
        if (unmeasured(what + " to frame", values, missing)) return;
        std::printf("  %s to frame: median %.1f ms, slowest %.1f ms (aim: under 50 ms)\n", what.c_str(),
                    percentile(values, 0.5), percentile(values, 1.0));
    };
    print("tick", ticks);
    print("filter change", filterChanges);
    print("sort change", sortChanges);
    if (ringWhilePulls.empty() && tickWhilePulls.empty()) {
        std::printf("  while the phone pulls: not measured, the application does not listen\n");
        missing = true;
    } else {
        std::printf(
            "  while the phone syncs: %d syncs (%d failed), %d of them pushing a placement it moved\n", pulls,
            pullFailures, pushes);
        print("ring click, pressed at the window, while the phone pulls", ringWhilePulls);
        print("tick while the phone pulls", tickWhilePulls);
    }
    for (const char* scenario : {"full scroll", "search keystroke", "ring click", "tick", "filter change",
                                 "sort change", "while the phone pulls"})
        watch.print(scenario);
    std::printf("  idle application resident, before the stand-in phone runs: %.0f MB\n", resident);
    std::fflush(stdout);
    return missing ? 1 : 0;
}

}  // namespace plimsy::bench
