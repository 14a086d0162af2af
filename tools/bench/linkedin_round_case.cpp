#include "tools/bench/linkedin_round_case.h"

#include <QApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/core/press_interval.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_page_view.h"
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "tools/bench/linkedin_bench_support.h"
#include "tools/bench/loop_stall_watch.h"

namespace plimsy::bench {

int linkedInRound(const PairedWorld& world, int rounds) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    TimedApplicationOf<QApplication> app(argc, argv);
    constexpr std::size_t waiting = 2000;
    constexpr int answers = 50;
    // The keys' time stamps, as the window's keyboard gives them.
    ulong pressedAt = 1'000'000;
    // The round times its keys by the application's press clock as they arrive, not by their
    // stamps: the case presses each answer as soon as the last one is drawn, so the clock is moved
    // on ten seconds before each, as far apart as the stamps, or every answer after the first would
    // be taken for its double press. The time the window takes stays the real clock's.
    quint64 pressedAhead = 0;
    const auto pressStart = std::chrono::steady_clock::now();
    const auto ownPressClock = setPressClockForTests([&pressedAhead, pressStart]() -> quint64 {
        const auto real = std::chrono::steady_clock::now() - pressStart;
        return 1'000'000 + pressedAhead +
               static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(real).count());
    });
    struct PressClockBack {
        std::function<quint64()> clock;
        ~PressClockBack() { setPressClockForTests(clock); }
    } pressClockBack{ownPressClock};

    PairedApplication application(world);
    if (!application.open()) return 1;
    MacModel& appModel = application.model();
    LinkedInMacModel& model = *appModel.linkedIn();
    auto* table = qobject_cast<LinkedInPageView*>(application.mainWindow().context()->linkedInTableObject());
    if (!table || !table->sheets()) {
        std::fprintf(stderr, "the window has no LinkedIn table\n");
        return 1;
    }
    LinkedInSheetsView& sheets = *table->sheets();
    // The people of the start-up read land first, as in the other page cases: a load landing is
    // timed below on purpose, not in whichever answer it happens to meet.
    if (!application.until(
            [&] { return appModel.orbit() && appModel.orbit()->ready() && !appModel.orbit()->loading(); },
            120'000)) {
        std::fprintf(stderr, "the people did not load\n");
        return 1;
    }
    // The round is one of the table page's sheets: the page shows first.
    appModel.go({MacPage::linkedIn, std::nullopt});
    if (!application.until(
            [&] {
                return shownItem(application.window().contentItem(), QStringLiteral("mac.linkedin.list")) !=
                       nullptr;
            },
            60'000)) {
        std::fprintf(stderr, "the LinkedIn page did not show\n");
        return 1;
    }
    settle(2000);
    LoopStallWatch watch;

    std::printf(
        "linkedin round in the application on %s, paired, %zu LinkedIn connections, offscreen, software "
        "renderer\n",
        world.source.c_str(), application.connections());
    for (int round = 0; round < rounds; ++round) {
        // 2,000 cards of the large export, each offering its changes to a card of another company.
        std::vector<LinkedInMatchUpdateCard> cards;
        for (const auto& row : model.snapshot().rows) {
            if (cards.size() == waiting) break;
            cards.push_back({row, LinkedInMatchUpdateCard::Kind::match,
                             LinkedInMacUpdate::fields(row.row(), "Elsewhere")});
        }
        watch.scenario("opening the round");
        watch.step("cards set waiting");
        model.setMatchUpdate(cards);
        watch.step("opening the round");
        application.clearSwapped();
        model.setRoundShown(true);
        if (!application.until([&] { return sheets.roundView() && application.swapped(); }, 10'000)) {
            std::fprintf(stderr, "the round did not open\n");
            return 1;
        }
        LinkedInRoundView* view = sheets.roundView();
        watch.step("after the round's first frame");
        settle(200);

        watch.scenario("key answer");
        // The keys go where the user's would: the round takes them once it has them.
        if (!application.until([&] { return application.window().activeFocusItem() != nullptr; }, 10'000))
            std::fprintf(stderr, "no item has the keys in the round\n");
        app.longestMs = 0;
        double slowest = 0, total = 0;
        int unanswered = 0;
        for (int answer = 0; answer < answers; ++answer) {
            const std::string before = view->currentCard() ? view->currentCard()->id() : std::string();
            // Alternately Y (same person with the update) and "?" (skip), pressed and released at
            // the window as the keyboard gives them, far enough apart not to be taken for a held
            // key or a double press; timed until the window has drawn the next card.
            const bool skips = answer % 2 != 0;
            const char* key = skips ? "?" : "y";
            watch.step("answer " + std::to_string(answer + 1) + " (" + key + ")");
            application.clearSwapped();
            const auto start = PageClock::now();
            pressedAt += 10'000;
            pressedAhead += 10'000;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, skips ? Qt::Key_Question : Qt::Key_Y,
                                skips ? Qt::ShiftModifier : Qt::NoModifier, QString::fromLatin1(key));
                event.setTimestamp(pressedAt);
                QCoreApplication::sendEvent(&application.window(), &event);
            }
            const double ms = application.frameAfter(start);
            if (ms < 0) {
                std::fprintf(stderr, "no frame after answer %d\n", answer + 1);
                return 1;
            }
            if (!view->currentCard() || view->currentCard()->id() == before) ++unanswered;
            slowest = std::max(slowest, ms);
            total += ms;
        }
        const double longestStep = app.longestMs;
        if (unanswered > 0) {
            std::fprintf(stderr, "%d of %d key answers at the window did not move to the next card\n",
                         unanswered, answers);
            return 1;
        }
        watch.step("after the answers");
        settle(200);

        // The people read again with the round open, as after a sync with the phone: the load
        // lands on the window's thread, under the round's card.
        watch.scenario("a people load landing");
        watch.step("the people loading again");
        MacOrbitModel& orbit = *appModel.orbit();
        const int loads = orbit.loads();
        app.longestMs = 0;
        appModel.reloadOrbit();
        if (!application.until([&] { return orbit.loads() > loads; }, 120'000)) {
            std::fprintf(stderr, "the people did not load again\n");
            return 1;
        }
        const double landingStep = app.longestMs;
        watch.step("after the load");
        settle(500);
        // The case's own wait for the pool is not the application's.
        watch.ownWork();
        for (int i = 0; i < 4; ++i) {
            model.waitForWork();
            QCoreApplication::processEvents();
        }
        model.setRoundShown(false);
        settle(500);
        std::printf(
            "  round %d: %zu cards waiting; a key answer at the window shows the next card in %.2f ms on "
            "average, %.2f ms at most; longest GUI step meanwhile %.1f ms (aim: at most 16 ms)\n",
            round + 1, cards.size(), total / answers, slowest, longestStep);
        std::printf("  round %d: a people load landing under the round: longest GUI step %.1f ms\n",
                    round + 1, landingStep);
    }
    watch.print("opening the round");
    watch.print("key answer");
    watch.print("a people load landing");
    std::fflush(stdout);
    return 0;
}

}  // namespace plimsy::bench
