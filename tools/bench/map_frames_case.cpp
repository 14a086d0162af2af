#include "tools/bench/map_frames_case.h"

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
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/model/mac_model.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/map/map_canvas.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/sample-source/sample_source.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)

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

// The calling thread's processor time, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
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

    PairedApplication application(world);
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
    std::printf("  first frame    %.0f ms (the page built and drawn once)\n", firstFrameMs);
    std::printf(
        "  faces          %zu decoded, the last %.0f ms after the first frame; the window's thread waited at "
        "most %.1f ms meanwhile, of which it worked at most %.1f ms (taking a batch in or announcing "
        "faces: %.1f ms; aim under 16 ms)\n",
        static_cast<std::size_t>(MacFaces::shared().images().size()), decodeMs, longestGap, longestBusy,
        MacFaces::shared().longestTakeMs());
    settle(200);
    watch.scenario("");

    QQuickItem* view = nullptr;
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* under) -> QQuickItem* {
        for (QQuickItem* child : under->childItems()) {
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
    watch.scenario("drag");
    const int repaints = canvas->repaints();
    const MacMapPoint from = stage->zoom().toScreen(dot->x, dot->y);
    const MacMapPoint to{layout.cx + layout.outer() * 0.6, layout.cy + layout.outer() * 0.3};
    std::vector<double> steps;
    double busiestStep = 0;  // the thread's own processor time, as for the decoding above
    stage->dragChanged(from.x, from.y, from.x, from.y);
    for (int step = 1; step <= 200; ++step) {
        const auto start = Clock::now();
        const double busyFrom = threadCpuMs();
        const double x = from.x + (to.x - from.x) * step / 200;
        const double y = from.y + (to.y - from.y) * step / 200;
        watch.step("drag step " + std::to_string(step));
        stage->dragChanged(x, y, from.x, from.y);
        const double drawn = nextFrame(application);
        if (drawn < 0) return 1;
        steps.push_back(msSince(start));
        busiestStep = std::max(busiestStep, threadCpuMs() - busyFrom);
    }
    watch.step("cancelling the drag");
    stage->cancelPress();
    settle(100);
    watch.scenario("");
    std::printf(
        "  drag           200 steps: median %.1f ms, worst %.1f ms per frame, the thread working at most "
        "%.1f ms of one (aim under 16 ms); canvas repainted %d times (aim 0)\n",
        median(steps), *std::max_element(steps.begin(), steps.end()), busiestStep,
        canvas->repaints() - repaints);

    settle(500);
    watch.print("first visit", 100);
    watch.print("face decoding");
    watch.print("drag");
    std::printf("  idle application %ld MB resident with the map drawn (aim under 300 MB)\n",
                residentKb() / 1024);
    std::fflush(stdout);
    return 0;
}

}  // namespace plimsy::bench
