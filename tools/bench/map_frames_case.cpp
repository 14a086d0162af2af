#include "tools/bench/map_frames_case.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/model/mac_model.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/map/map_canvas.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "people/base/secret_store.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/bench/phone_pulls.h"
#include "tools/bench/profiled_span.h"
#include "tools/sample-source/sample_source.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)

extern char** environ;

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A field of /proc/<process>/status in KiB ("VmRSS", "RssAnon"); -1 when it is not there.
long statusKb(const std::string& process, const std::string& field) {
    std::ifstream status("/proc/" + process + "/status");
    const std::string key = field + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    }
    return -1;
}

// The processor time a process has had so far (user and system), in clock ticks; -1 once it is gone.
long long processorTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces: the fields are counted after its closing one.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int number = 3; fields >> field; ++number) {
        if (number == 14) utime = std::atoll(field.c_str());
        if (number == 15) {
            stime = std::atoll(field.c_str());
            return utime + stime;
        }
    }
    return -1;
}

// The application binary itself on the case's world, opened on the Orbit page: its resident
// memory once it has gone idle with the map drawn, the benchmark and its copy of the sample not
// in the figure. The pairing's secrets go to the keyring first (the private one of
// scripts/with-test-services), where the application looks for them.
void binaryIdleWithMap(const PairedWorld& world) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    if (binary == nullptr || *binary == '\0' || std::getenv("PLIMSY_SECRET_SERVICE") == nullptr) {
        std::printf(
            "  the application itself: not measured (PLIMSY_APP_BINARY names it; it needs the keyring of "
            "scripts/with-test-services)\n");
        return;
    }
    try {
        SyncKeychain(std::make_shared<SecretServiceStore>()).save(world.secrets);
        PairingKeychain(std::make_shared<SecretServiceStore>())
            .save(PairingRecord{world.secrets.handleSalt, world.secrets.bundleNonce});
    } catch (const std::exception& error) {
        std::printf("  the application itself: not measured, the keyring refused the pairing (%s)\n",
                    error.what());
        return;
    }
    std::vector<std::string> arguments{binary,
                                       "-PlimsyMacStateDir",
                                       world.stateDir.string(),
                                       "-PlimsyMacSource",
                                       world.source.string(),
                                       "-PlimsyMacWindowSize",
                                       "1280x800",
                                       "-PlimsyMacView",
                                       "orbit"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, binary, nullptr, nullptr, argv.data(), environ) != 0) {
        std::printf("  the application itself: not measured, %s did not start\n", binary);
        return;
    }
    const std::string process = std::to_string(pid);
    // Idle once it has had less than 2 % of a core for five seconds in a row (its start, the
    // first read, the page's load and the faces' decoding are over), at most three minutes.
    const long tick = ::sysconf(_SC_CLK_TCK);
    const auto start = Clock::now();
    long long before = processorTicks(pid);
    int quietSeconds = 0;
    long peakKb = 0;
    while (quietSeconds < 5 && Clock::now() - start < std::chrono::minutes(3) && before >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long now = processorTicks(pid);
        quietSeconds = now >= 0 && (now - before) * 50 < tick ? quietSeconds + 1 : 0;
        before = now;
        peakKb = std::max(peakKb, statusKb(process, "VmRSS"));
    }
    const double settledSeconds = msSince(start) / 1000;
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long resident = statusKb(process, "VmRSS");
    const long anonymous = statusKb(process, "RssAnon");
    const long fileBacked = statusKb(process, "RssFile");
    peakKb = std::max(peakKb, statusKb(process, "VmHWM"));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (before < 0 || resident < 0) {
        std::printf("  the application itself: not measured, it ended before going idle\n");
        return;
    }
    std::printf(
        "  the application itself (%s) on the Orbit page, idle with the map drawn: %.1f MiB resident, "
        "%.1f MiB anonymous, %.1f MiB file-backed (aim under 300 MB); idle after %.0f s, peak %.1f MiB%s\n",
        binary, resident / 1024.0, anonymous / 1024.0, fileBacked / 1024.0, settledSeconds, peakKb / 1024.0,
        quietSeconds < 5 ? " (it never went quiet within three minutes)" : "");
}

// Turns the event loop until the window draws a frame; milliseconds, or −1 after five seconds.
double nextFrame(PairedApplication& application) {
    application.clearSwapped();
    return application.frameAfter(Clock::now());
}

}  // namespace

void everyCardWithPhoto(SampleSourceOptions& options) {
    options.photoShare = 1.0;
}

int mapFrames(const PairedWorld& world, int rounds) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    auto running = std::make_unique<PairedApplication>(world);
    PairedApplication& application = *running;
    if (!application.open()) return 1;
    MacModel& appModel = application.model();
    QQuickWindow& window = application.window();
    LoopStallWatch watch;

    // The Orbit page's first visit builds the page and asks for the people; its first frame is
    // shown apart from the decoding's waits.
    watch.scenario("first visit");
    watch.step("selecting orbit");
    application.clearSwapped();
    const auto showing = Clock::now();
    appModel.go({MacPage::orbit, std::nullopt});
    const double firstFrameMs = application.frameAfter(showing);
    watch.step("loading the people");
    if (firstFrameMs < 0 ||
        !application.until([&] { return appModel.orbit() && appModel.orbit()->ready(); }, 120'000)) {
        std::fprintf(stderr, "the Orbit page did not load\n");
        return 1;
    }
    // What the people's landing left queued runs before the page shows them (the other models'
    // copies of the rows, the map laid out with its list and labels made, the whole map drawn):
    // still the first visit, not the faces' decoding that began meanwhile.
    watch.step("drawing the loaded people");
    application.clearSwapped();
    const double peopleDrawnMs = application.frameAfter(Clock::now());
    const double withPeopleMs = msSince(showing);
    if (peopleDrawnMs < 0) {
        std::fprintf(stderr, "the Orbit page did not draw its people\n");
        return 1;
    }
    const MacOrbitModel& model = *appModel.orbit();
    std::size_t photos = 0;
    for (const MacPersonRow& row : model.rows()) photos += row.details.photo ? 1 : 0;
    std::printf(
        "map frames in the application on %s, paired, %zu LinkedIn connections: %zu people, %zu with photo "
        "data, 1280 x 800, offscreen\n",
        world.source.c_str(), application.connections(), model.rows().size(), photos);
    watch.scenario("face decoding");
    watch.step("decoding faces");

    // Besides the wall-clock gap, the thread's own processor time between two ticks: on a shared,
    // loaded machine the gap also holds the time the thread was waiting for a core.
    double longestGap = 0;
    double longestBusy = 0;
    auto lastTick = Clock::now();
    double lastBusy = threadCpuMs();
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, msSince(lastTick));
        longestBusy = std::max(longestBusy, threadCpuMs() - lastBusy);
        lastTick = Clock::now();
        lastBusy = threadCpuMs();
    });
    const auto decodeStart = Clock::now();
    lastTick = decodeStart;
    lastBusy = threadCpuMs();
    ticker.start();
    QElapsedTimer decoding;
    decoding.start();
    while (decoding.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Done once something was asked for and nothing is left to decode.
        if (MacFaces::shared().images().size() > 0 && MacFaces::shared().waiting() == 0) break;
    }
    ticker.stop();
    const double decodeMs = msSince(decodeStart);
    watch.step("after the faces");
    std::printf(
        "  first visit    %.0f ms from the selection to the map drawn with its people (the people's read "
        "included); the page's first frame, before them, %.0f ms; the loaded people drawn %.0f ms after the "
        "page said it was ready (aim under 100 ms)%s\n",
        withPeopleMs, firstFrameMs, peopleDrawnMs, peopleDrawnMs >= 100 ? ", over the aim" : "");
    std::printf(
        "  faces          %zu decoded, the last %.0f ms after the people were drawn; the window's thread "
        "waited at most %.1f ms meanwhile, of which it worked at most %.1f ms (taking a batch in or "
        "announcing "
        "faces: %.1f ms; aim under 16 ms)\n",
        static_cast<std::size_t>(MacFaces::shared().images().size()), decodeMs, longestGap, longestBusy,
        MacFaces::shared().longestTakeMs());
    settle(200);
    watch.scenario("");

    QQuickItem* view = nullptr;
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* under) -> QQuickItem* {
        for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
            if (child->objectName() == "mac.orbit.map.canvas") return child;
            if (QQuickItem* found = find(child)) return found;
        }
        return nullptr;
    };
    view = find(window.contentItem());
    auto* canvas = qobject_cast<MapCanvas*>(view);
    if (!canvas) {
        std::fprintf(stderr, "no map canvas\n");
        return 1;
    }
    MapStage* stage = canvas->stage();
    // The canvas frames below are drawn by the case itself.
    watch.ownWork();

    // The canvas's frame, drawn into an image of the stage's size as the software renderer does.
    const auto frame = [&](double scale) {
        const MacOrbitMapLayout& layout = stage->layout();
        const MacMapZoom zoom =
            MacMapZoom::fit().zoomed(scale, layout.width / 2, layout.height / 2, layout.width, layout.height);
        const MacFaces::Faces faces = stage->faces();
        MapCanvas::Cache cache;
        QImage image(static_cast<int>(layout.width), static_cast<int>(layout.height),
                     QImage::Format_ARGB32_Premultiplied);
        std::vector<double> times;
        double first = 0;
        for (int round = 0; round < std::max(rounds, 10) + 1; ++round) {
            image.fill(Qt::transparent);
            const auto start = Clock::now();
            QPainter painter(&image);
            MapCanvas::draw(painter, layout, stage->selection(), faces.images, zoom, QFont(), image.size(),
                            cache);
            painter.end();
            // The first drawing at a zoom makes the sprites the later ones copy; shown apart.
            if (round == 0) {
                first = msSince(start);
            } else {
                times.push_back(msSince(start));
            }
        }
        struct Figures {
            double median, worst, first;
        };
        return Figures{median(times), *std::max_element(times.begin(), times.end()), first};
    };
    const auto fit = frame(1);
    const auto zoomed = frame(2.5);
    std::printf(
        "  canvas frame   %.1f ms at fit (worst %.1f), %.1f ms at 2.5x (worst %.1f); %zu dots, %zu faces "
        "(aim under 16 ms)\n"
        "                 first drawing at a new zoom, sprites made: %.1f ms at fit, %.1f ms at 2.5x\n",
        fit.median, fit.worst, zoomed.median, zoomed.worst, stage->layout().dots.size(),
        stage->faces().images.size(), fit.first, zoomed.first);

    // A 200-step drag of a dot across the map, one drawn frame per step.
    const MacOrbitMapLayout layout = stage->layout();
    const MacMapDot* dot = nullptr;
    for (const MacMapDot& d : layout.dots) {
        if (d.layer == Layer::family) {
            dot = &d;
            break;
        }
    }
    if (!dot) {
        std::fprintf(stderr, "nobody on the map's family ring\n");
        return 1;
    }
    nextFrame(application);
    const MacMapPoint from = stage->zoom().toScreen(dot->x, dot->y);
    const MacMapPoint to{layout.cx + layout.outer() * 0.6, layout.cy + layout.outer() * 0.3};
    // One drag of the dot there, cancelled at its end; false when a frame did not come.
    // `landed`, when given, counts what the syncs brought the window's thread so far (the refreshes
    // it applied, the Orbit page's loads it took in); the slowest step keeps what it brought. The
    // map lays out what landed during a drag as the drag ends: the frame of its end is kept too,
    // the slowest of those that ended a drag a load landed in.
    using Landed = std::pair<int, int>;
    struct Slowest {
        double ms = 0;
        Landed before;
        Landed after;
        double endMs = 0;
    };
    const auto drag = [&](std::vector<double>& steps, double& busiestStep, Slowest* slowest = nullptr,
                          const std::function<Landed()>& landed = {}) {
        const Landed atStart = landed ? landed() : Landed{};
        stage->dragChanged(from.x, from.y, from.x, from.y);
        for (int step = 1; step <= 200; ++step) {
            const auto start = Clock::now();
            const double busyFrom = threadCpuMs();
            const Landed landedBefore = landed ? landed() : Landed{};
            const double x = from.x + (to.x - from.x) * step / 200;
            const double y = from.y + (to.y - from.y) * step / 200;
            watch.step("drag step " + std::to_string(step));
            stage->dragChanged(x, y, from.x, from.y);
            const double drawn = nextFrame(application);
            if (drawn < 0) return false;
            steps.push_back(msSince(start));
            busiestStep = std::max(busiestStep, threadCpuMs() - busyFrom);
            if (slowest && steps.back() > slowest->ms)
                *slowest = Slowest{steps.back(), landedBefore, landed ? landed() : Landed{}, slowest->endMs};
        }
        watch.step("cancelling the drag");
        const auto ending = Clock::now();
        stage->cancelPress();
        if (nextFrame(application) < 0) return false;
        if (slowest && landed && landed().second > atStart.second)
            slowest->endMs = std::max(slowest->endMs, msSince(ending));
        settle(100);
        return true;
    };
    watch.scenario("drag");
    const int repaints = canvas->repaints();
    std::vector<double> steps;
    double busiestStep = 0;  // the thread's own processor time, as for the decoding above
    if (!drag(steps, busiestStep)) return 1;
    watch.scenario("");
    std::printf(
        "  drag           200 steps: median %.1f ms, worst %.1f ms per frame, the thread working at most "
        "%.1f ms of one (aim under 16 ms); canvas repainted %d times (aim 0)\n",
        median(steps), *std::max_element(steps.begin(), steps.end()), busiestStep,
        canvas->repaints() - repaints);

    // Drags while the phone pulls once a second: the host's work for each pull runs meanwhile.
    std::vector<double> pulledSteps;
    double pulledBusiest = 0;
    int pulls = 0;
    int pullFailures = 0;
    int pushes = 0;
    Slowest pulledSlowest;
    // This process's resident memory with the map drawn, taken before the stand-in phone starts
    // (what the application keeps for its syncs is the phone's work, not the idle map's).
    settle(500);
    const long residentKb = statusKb("self", "VmRSS");
    if (MacSync* sync = appModel.sync(); sync && sync->port()) {
        PhonePulls phone(world.secrets, *sync->port(), world.phoneItems);
        // The first pull after the pairing sends everything: it is not the case's.
        if (!application.until([&] { return phone.pulls() >= 1; }, 300'000)) {
            std::fprintf(stderr, "the phone's first pull did not end\n");
            return 1;
        }
        const int before = phone.pulls();
        const int pushedBefore = phone.pushes();
        // The window's side of each sync: the refresh the host's answer is applied in.
        Landed landed;
        const QMetaObject::Connection refreshes =
            QObject::connect(sync, &MacSync::refreshed, [&landed] { ++landed.first; });
        const QMetaObject::Connection loads =
            QObject::connect(appModel.orbit(), &MacOrbitModel::loaded, [&landed] { ++landed.second; });
        watch.scenario("drag while the phone pulls");
        {
            const ProfiledSpan profiled;
            const auto end = Clock::now() + std::chrono::seconds(std::max(10, rounds * 2));
            while (Clock::now() < end)
                if (!drag(pulledSteps, pulledBusiest, &pulledSlowest, [&landed] { return landed; })) return 1;
        }
        watch.scenario("");
        QObject::disconnect(refreshes);
        QObject::disconnect(loads);
        pulls = phone.pulls() - before;
        pullFailures = phone.failures();
        pushes = phone.pushes() - pushedBefore;
        // The stand-in phone stops as it goes, after the sync it is in: the case's own wait on the
        // window's thread, not the application's.
        watch.ownWork();
    }
    if (pulledSteps.empty()) {
        std::printf("  drag while the phone pulls: not measured, the application does not listen\n");
    } else {
        std::printf(
            "  drag while the phone syncs, %zu steps over %d syncs (%d failed, %d pushing a placement it "
            "moved): median %.1f ms, slowest %.1f ms per frame, the thread working at most %.1f ms of one "
            "(aim "
            "under 50 ms)\n",
            pulledSteps.size(), pulls, pullFailures, pushes, median(pulledSteps),
            *std::max_element(pulledSteps.begin(), pulledSteps.end()), pulledBusiest);
        std::printf(
            "                 the slowest frame took in %d of the syncs' refreshes and %d of the Orbit "
            "page's loads after them; the end of a drag that a load landed in, laying it out: "
            "slowest %.1f ms to its frame (aim under 50 ms)\n",
            pulledSlowest.after.first - pulledSlowest.before.first,
            pulledSlowest.after.second - pulledSlowest.before.second, pulledSlowest.endMs);
    }

    settle(500);
    watch.print("first visit", 100);
    watch.print("face decoding");
    watch.print("drag");
    watch.print("drag while the phone pulls");
    std::printf(
        "  this process, the benchmark's own memory included: %ld MB resident with the map drawn, before the "
        "stand-in phone ran\n",
        residentKb / 1024);
    std::fflush(stdout);
    // The application let go of its state folder before the binary opens it.
    running.reset();
    binaryIdleWithMap(world);
    std::fflush(stdout);
    return 0;
}

}  // namespace plimsy::bench
