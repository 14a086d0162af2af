#include "tools/bench/linkedin_table_case.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "tools/bench/linkedin_bench_support.h"
#include "tools/bench/offscreen_page.h"
#include "tools/sample-source/linkedin_export.h"

// The style and text modules are imported by the window's cases of this program.
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using TableClock = std::chrono::steady_clock;

double msSince(TableClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TableClock::now() - start).count();
}

// Runs the loop until the window has drawn a frame after `done` held.
template <typename Done>
double untilDrawn(QQuickWindow& window, TableClock::time_point start, Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    bool drawn = false;
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window.update();
    while (!drawn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return msSince(start);
}

}  // namespace

int linkedInTable(const fs::path& data, std::uint64_t seed, int rounds) {
    const fs::path folder = data / ("linkedin-page-" + std::to_string(seed));
    const fs::path zip = folder / "large.zip";
    if (!fs::exists(zip)) {
        std::fprintf(stderr, "writing the large LinkedIn export into %s ...\n", folder.c_str());
        writeLinkedInExport(zip, SampleSourceOptions::large(seed), SampleLinkedInOptions::large(seed));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    int argc = 1;
    char name[] = "plimsy-bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const fs::path state = folder / "table-state";
    fs::remove_all(state);
    LinkedInMacModel model(LinkedInMacModel::Environment{
        state, folder / "work", nullptr, std::make_shared<ClosedDoor>(), {}, folder / "cards"});
    while (!model.snapshot().isOn) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    model.importArchive(zip);
    while (model.step().has_value() || model.list().rows.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    LinkedInListFilter everyone;
    everyone.showEveryone = true;
    model.setFilter(everyone);
    while (model.list().rows.size() < static_cast<std::size_t>(model.snapshot().counts.connections) / 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    LinkedInPageView view(&model);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    auto root = placeInWindow(engine, window,
                              "import QtQuick\nimport PlimsyLinkedInViews\n"
                              "Item { id: host; required property QtObject model\n"
                              "  LinkedInOrbitPage { anchors.fill: parent; page: host.model } }",
                              QUrl(QStringLiteral("qrc:/bench/Table.qml")), QStringLiteral("model"), &view);
    if (!root) return 1;
    window.show();
    untilDrawn(window, TableClock::now(), [] { return true; });
    auto* list = root->findChild<QQuickItem*>(QStringLiteral("mac.linkedin.list"));

    std::printf("%zu rows listed of %lld connections\n", model.list().rows.size(),
                static_cast<long long>(model.snapshot().counts.connections));
    for (int round = 0; round < rounds; ++round) {
        // Search keystrokes: "a", "an", "ann", then back to nothing. Each is timed until the rows
        // it lists are drawn: the model builds the new list on its pool and replaces the one shown
        // (its revision already counts up as the search is set).
        double slowest = 0;
        for (const char* typed : {"a", "an", "ann", ""}) {
            const LinkedInList* shown = &model.list();
            const auto start = TableClock::now();
            view.setSearch(QString::fromUtf8(typed));
            slowest = std::max(slowest, untilDrawn(window, start, [&] { return &model.list() != shown; }));
        }
        // Scrolling is timed over a list at rest: the search's trailing work (the model's
        // follow-up updates and the rows made ahead of the view) lands first.
        for (int i = 0; i < 4; ++i) {
            model.waitForWork();
            QCoreApplication::processEvents();
        }
        for (const auto settle = TableClock::now(); msSince(settle) < 1000;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Scrolling: 200 frames of 60 points each.
        double longestFrame = 0, total = 0;
        const int frames = 200;
        for (int frame = 1; frame <= frames && list; ++frame) {
            const auto start = TableClock::now();
            list->setProperty("contentY", list->property("contentY").toDouble() + 60);
            const double ms = untilDrawn(window, start, [] { return true; });
            longestFrame = std::max(longestFrame, ms);
            total += ms;
        }
        if (list) list->setProperty("contentY", 0);
        std::printf(
            "round %d: slowest search keystroke to drawn rows %.1f ms (aim: under 100 ms); scrolling: "
            "longest "
            "frame %.1f ms, mean %.1f ms (aim: under 16 ms)\n",
            round + 1, slowest, longestFrame, total / frames);
        std::fflush(stdout);
    }
    root.reset();
    fs::remove_all(state);
    return 0;
}

}  // namespace plimsy::bench
