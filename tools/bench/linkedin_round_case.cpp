#include "tools/bench/linkedin_round_case.h"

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
#include <vector>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "tools/bench/linkedin_bench_support.h"
#include "tools/bench/offscreen_page.h"
#include "tools/sample-source/linkedin_export.h"

namespace plimsy::bench {

namespace {

namespace fs = std::filesystem;
using RoundClock = std::chrono::steady_clock;

// Runs the loop until the window has drawn a frame after the events already queued.
void untilNextFrame(QQuickWindow& window) {
    bool drawn = false;
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window.update();
    while (!drawn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

}  // namespace

int linkedInRound(const fs::path& data, std::uint64_t seed, int rounds) {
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
    TimedApplication app(argc, argv);
    constexpr std::size_t waiting = 2000;
    constexpr int answers = 50;

    for (int round = 0; round < rounds; ++round) {
        const fs::path state = folder / ("round-state-" + std::to_string(round));
        fs::remove_all(state);
        LinkedInMacModel model(LinkedInMacModel::Environment{
            state, folder / "work", nullptr, std::make_shared<ClosedDoor>(), {}, folder / "cards"});
        model.isPaired = [] { return true; };
        runUntil(model, [&] { return model.snapshot().isOn; });
        model.importArchive(zip);
        runUntil(model, [&] { return !model.step().has_value(); });

        // 2,000 cards of the large export, each offering its changes to a card of another company.
        std::vector<LinkedInMatchUpdateCard> cards;
        for (const auto& row : model.snapshot().rows) {
            if (cards.size() == waiting) break;
            cards.push_back({row, LinkedInMatchUpdateCard::Kind::match,
                             LinkedInMacUpdate::fields(row.row(), "Elsewhere")});
        }
        model.setMatchUpdate(cards);

        // The round sheet as the page presents it, drawn in an offscreen window.
        LinkedInSheetsView sheets(&model);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        auto root =
            placeInWindow(engine, window,
                          "import QtQuick\nimport PlimsyLinkedInViews\n"
                          "Item { id: host; required property QtObject sheets\n"
                          "  LinkedInReviewSheets { anchors.fill: parent; sheets: host.sheets } }",
                          QUrl(QStringLiteral("qrc:/bench/Round.qml")), QStringLiteral("sheets"), &sheets);
        if (!root) return 1;
        window.show();
        model.setRoundShown(true);
        untilNextFrame(window);
        LinkedInRoundView* view = sheets.roundView();
        if (!view) {
            std::fprintf(stderr, "the round did not open\n");
            return 1;
        }

        app.longestMs = 0;
        double slowest = 0, total = 0;
        for (int answer = 0; answer < answers; ++answer) {
            const std::string before = view->currentCard() ? view->currentCard()->id() : std::string();
            const auto start = RoundClock::now();
            // Alternately Y (same person with the update) and "?" (skip); timed until the window
            // has drawn the next card.
            view->handleKey(answer % 2 ? "?" : "y", false, false, false, false, false);
            untilNextFrame(window);
            const double ms = std::chrono::duration<double, std::milli>(RoundClock::now() - start).count();
            if (!view->currentCard() || view->currentCard()->id() == before)
                std::fprintf(stderr, "no next card\n");
            slowest = std::max(slowest, ms);
            total += ms;
        }
        runUntil(model, [] { return true; });
        model.setRoundShown(false);
        root.reset();
        std::printf(
            "round %d: %zu cards waiting; a key answer shows the next card in %.2f ms on average, %.2f ms at "
            "most; longest GUI step meanwhile %.1f ms (aim: at most 16 ms)\n",
            round + 1, cards.size(), total / answers, slowest, app.longestMs);
        std::fflush(stdout);
        fs::remove_all(state);
    }
    return 0;
}

}  // namespace plimsy::bench
