#include "tools/bench/map_frames_case.h"

// The Qt-free headers come before Qt's, whose keyword macros would rewrite their names.
#include "people/handles/handle_key.h"
#include "signals/cards/mac_people_load.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/reading/mac_sources.h"
#include "tools/bench/people_load_case.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/orbit/map/mac_faces.h"
#include "app/orbit/map/map_canvas.h"
#include "app/orbit/map/map_stage.h"
#include "app/orbit/orbit_page_model.h"
#include "tools/bench/offscreen_page.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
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

fs::path facesSample(const fs::path& data, unsigned long long seed) {
    const fs::path root = data / ("faces-" + std::to_string(seed));
    if (fs::exists(root / SampleSourcePaths::marker)) return root;
    std::fprintf(stderr, "generating the faces sample in %s ...\n", root.c_str());
    SampleSourceOptions options = SampleSourceOptions::large(seed);
    options.messages = 40000;
    options.calls = 4000;
    options.photoShare = 1.0;
    generateSampleSource(root, options);
    return root;
}

std::optional<std::string> keyed(std::string_view raw) {
    return HandleKey::normalize(raw);
}

std::vector<MacPersonRow> rowsOf(const fs::path& root, const fs::path& work, unsigned long long seed) {
    const MacSources sources = MacSources::locate(root);
    const Date now =
        Date::sinceReferenceDate(static_cast<double>(SampleSourceOptions::large(seed).nowAppleSeconds));
    const std::vector<MacCard> cards = MacPeopleReader::read(sources, work / "cards", &keyed);
    const std::string salt(64, 'b');
    SamplePhoneSideOptions phoneOptions;
    phoneOptions.seed = seed;
    const SamplePhoneSide phone = makeSamplePhoneSide(summaryOfCards(cards, now), salt, phoneOptions);
    MacPeopleLoad::Arguments arguments;
    arguments.sources = sources;
    arguments.workDir = work / "load";
    fs::create_directories(arguments.workDir);
    arguments.salt = salt;
    arguments.mirror = phone.mirror;
    arguments.now = now;
    arguments.cards = cards;
    arguments.readsSignals = true;
    return MacPeopleLoad::live(arguments).rows;
}

// Turns the event loop until the window draws a frame; milliseconds, or −1 after five seconds.
double nextFrame(QQuickWindow& window, bool& swapped) {
    swapped = false;
    const auto start = Clock::now();
    window.update();
    QElapsedTimer waited;
    waited.start();
    while (!swapped && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return swapped ? msSince(start) : -1;
}

}  // namespace

int mapFrames(const fs::path& data, unsigned long long seed, int rounds) {
    const fs::path root = facesSample(data, seed);
    const fs::path work = data / "work" / "map-frames";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::vector<MacPersonRow> rows = rowsOf(root, work, seed);
    fs::remove_all(work);
    std::size_t photos = 0;
    for (const MacPersonRow& row : rows) photos += row.details.photo ? 1 : 0;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    MacOrbitModel model([&rows] {
        MacOrbitLoad load;
        load.withSignals = true;
        load.withMirror = true;
        load.people = rows;
        load.sink = std::make_shared<MacPreviewSink>();
        load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
        return load;
    });
    model.reload();
    QElapsedTimer loading;
    loading.start();
    while (!model.ready() && loading.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!model.ready()) return 1;
    std::printf("map frames over %zu people, %zu with photo data\n", rows.size(), photos);

    // The window, as the Orbit page shows it; the faces decode while the event loop turns, and a
    // 1 ms timer measures the longest the window's thread was kept from it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    auto page =
        placeInWindow(engine, window,
                      "import QtQuick\nimport PlimsyOrbitViews\n"
                      "Item { required property QtObject model\n"
                      "  OrbitPage { anchors.fill: parent; page: model; pinned: \"map\" } }",
                      QUrl(QStringLiteral("qrc:/bench/MapFrames.qml")), QStringLiteral("model"), &model);
    if (!page) return 1;
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] { swapped = true; });
    window.show();
    // The window's first frame builds the whole page; it is shown apart from the decoding's waits.
    const auto showing = Clock::now();
    QElapsedTimer shown;
    shown.start();
    while (!swapped && shown.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double firstFrameMs = msSince(showing);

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
    std::printf("  first frame    %.0f ms (the page built and drawn once)\n", firstFrameMs);
    std::printf(
        "  faces          %zu decoded, the last %.0f ms after the first frame; the window's thread waited at "
        "most %.1f ms meanwhile, of which it worked at most %.1f ms (taking a batch in or announcing "
        "faces: %.1f ms; aim under 16 ms)\n",
        static_cast<std::size_t>(MacFaces::shared().images().size()), decodeMs, longestGap, longestBusy,
        MacFaces::shared().longestTakeMs());
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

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
    if (!canvas) return 1;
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
    if (!dot) return 1;
    nextFrame(window, swapped);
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
        stage->dragChanged(x, y, from.x, from.y);
        const double drawn = nextFrame(window, swapped);
        if (drawn < 0) return 1;
        steps.push_back(msSince(start));
        busiestStep = std::max(busiestStep, threadCpuMs() - busyFrom);
    }
    stage->cancelPress();
    std::printf(
        "  drag           200 steps: median %.1f ms, worst %.1f ms per frame, the thread working at most "
        "%.1f ms of one (aim under 16 ms); canvas repainted %d times (aim 0)\n",
        median(steps), *std::max_element(steps.begin(), steps.end()), busiestStep,
        canvas->repaints() - repaints);

    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("  idle window    %ld MB resident with the map drawn (aim under 300 MB)\n",
                residentKb() / 1024);
    return 0;
}

}  // namespace plimsy::bench
