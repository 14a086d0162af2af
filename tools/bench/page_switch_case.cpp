#include "tools/bench/page_switch_case.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/firstrunviews/alone_list_model.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/settings/app_settings.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/bench/loop_stall_watch.h"
#include "tools/bench/paired_application.h"
#include "tools/bench/profiled_span.h"

// The style and window modules are imported beside the window-start case.
Q_IMPORT_QML_PLUGIN(PlimsySyncViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyComposeViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySetupViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

// People and Orbit share one page, so Orbit straight after People would only swap the grid for
// the map: each is visited from a page of its own, as from the sidebar.
constexpr MacPage pageOrder[] = {MacPage::home,   MacPage::reconnect, MacPage::compose, MacPage::plans,
                                 MacPage::people, MacPage::crews,     MacPage::orbit,   MacPage::linkedIn,
                                 MacPage::guide,  MacPage::setup,     MacPage::me};

// Turns the event loop until the window has drawn a frame after `since`; milliseconds from
// `since`, or a negative number after five seconds without one.
double untilNextFrame(QQuickWindow& window, Clock::time_point since, const bool& swapped) {
    QElapsedTimer waited;
    waited.start();
    window.update();
    while (!swapped && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    if (!swapped) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The shown item carrying the identifier.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Turns the event loop for `ms`, deleting what was let go as the application's own loop does
// (processEvents outside a running loop leaves deferred deletes waiting, so a page the window
// left would live on and still answer the models).
void turnFor(int ms) {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Home as drawn now, at the zoom's scale, into PLIMSY_SHOTS_DIR.
void shootHome(QQuickWindow& window, const char* name) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty()) return;
    turnFor(500);
    const QString file = dir + QStringLiteral("/") + QString::fromLatin1(name);
    if (!window.grabWindow().save(file))
        std::fprintf(stderr, "could not write %s\n", file.toLocal8Bit().constData());
}

int runOnce(const std::filesystem::path& sample, int rounds, const std::optional<PageSwitchPhone>& phone) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir state;
    QStringList arguments{
        "plimsy",   "-PlimsyMacSource",  QString::fromStdString(sample.string()), "-PlimsyMacWindowSize",
        "1280x800", "-PlimsyMacStateDir"};
    if (phone)
        arguments << QString::fromStdString(phone->stateDir.string());
    else
        arguments << state.path() << "-PlimsyMacEphemeralPairing"
                  << "YES";
    auto settings = std::make_shared<AppSettings>(std::make_shared<MemorySettingsBackend>(), arguments);
    AppDelegate delegate;
    MacModelEnvironment environment = MacModelEnvironment::standard(settings);
    if (phone) {
        const SyncSecrets secrets = phone->secrets;
        environment.keychainSecretsStore = [secrets] {
            return std::make_shared<MemorySyncSecretsStore>(secrets);
        };
        environment.keychainPairingStore = [secrets] {
            return std::make_shared<MemoryPairingStore>(
                PairingRecord{secrets.handleSalt, secrets.bundleNonce});
        };
    }
    auto model = std::make_unique<MacModel>(std::move(environment));
    TextZoom zoom(settings);
    PaneState panes(MacPaneStore::inStateDir(model->stateDir()));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = std::make_unique<MainWindow>(
        MainWindow::Parts{model.get(), settings, &delegate, &zoom, &panes, &engine, {}});
    if (!window->open()) return 1;
    QQuickWindow& shown = *window->window();
    bool swapped = false;
    QObject::connect(&shown, &QQuickWindow::frameSwapped, &app, [&] { swapped = true; });

    // The window settles on Home with the model started, the first frame drawn.
    QElapsedTimer settle;
    settle.start();
    while ((!model->started() || !swapped) && settle.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!model->started()) return 1;
    while (settle.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (phone) {
        // The sample's state was paired but never synced, so the window would stay on the
        // walk-through: finish the first read as the user does, and Home shows.
        model->finishReading();
        model->go({MacPage::home, std::nullopt});
        // Paired: Home's Reconnect card draws today's people once the Reconnect model has its page.
        while ((!model->reconnect()->page() || model->reconnect()->todayCount() == 0) &&
               settle.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!model->reconnect()->page()) {
            std::fprintf(stderr, "the Reconnect page model built no page\n");
            return 1;
        }
        std::printf("paired with the sample's phone side: %d people due today on Reconnect\n",
                    model->reconnect()->todayCount());
        // The LinkedIn page then shows the user's connections rather than an empty page.
        if (LinkedInMacModel* linkedIn = model->linkedIn(); linkedIn && !phone->linkedInExport.empty()) {
            // A wait of its own: on a loaded machine the waits above can use up the settling's minute,
            // and an import asked for before LinkedIn is on is refused at once.
            QElapsedTimer comingOn;
            comingOn.start();
            while (!linkedIn->snapshot().isOn && comingOn.elapsed() < 60'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!linkedIn->snapshot().isOn) {
                std::fprintf(stderr, "LinkedIn did not come on\n");
                return 1;
            }
            linkedIn->importArchive(phone->linkedInExport);
            QElapsedTimer importing;
            importing.start();
            while (!importEnded(*linkedIn) && importing.elapsed() < 300'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (linkedIn->step().has_value() || linkedIn->snapshot().rows.empty()) {
                std::fprintf(stderr, "the LinkedIn import did not end%s%s\n", linkedIn->problem() ? ": " : "",
                             linkedIn->problem() ? linkedIn->problem()->toUtf8().constData() : "");
                return 1;
            }
            std::printf("  with %zu LinkedIn connections imported\n", linkedIn->snapshot().rows.size());
        }
        // The card names them once the people are read; neither People nor Orbit has shown yet.
        while ((!model->orbit() || !model->orbit()->ready()) && settle.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shootHome(shown, "home-reconnect-today.png");
        while (zoom.scale() < 1.5 && zoom.canMakeBigger()) zoom.bigger();
        shootHome(shown, "home-reconnect-today-text-1.5.png");
        zoom.reset();
        turnFor(500);
    }

    std::map<MacPage, std::vector<double>> first, again;
    // The longest stall of the window's thread from each selection until the next one.
    std::map<MacPage, LoopStallWatch::Worst> firstStall, againStall;
    LoopStallWatch watch;
    // The first visit of a page happens once per process; later rounds measure revisits only.
    for (int round = 0; round < rounds + 1; ++round) {
        for (const MacPage page : pageOrder) {
            // From another page, so each switch is a real one.
            if (model->selection() == page)
                model->go({page == MacPage::home ? MacPage::me : MacPage::home, std::nullopt});
            turnFor(50);
            const bool firstVisit = round == 0 && !first.contains(page);
            watch.scenario((firstVisit ? "first visit of " : "revisit of ") + std::string(rawValue(page)));
            watch.step("selecting " + std::string(rawValue(page)));
            swapped = false;
            // A paired People's first visit, to its frame, is the span a profiler may record alone;
            // with PLIMSY_BENCH_PROFILED_PAGE naming a page ("crews"), each revisit of that page.
            std::optional<ProfiledSpan> profiled;
            if (phone && firstVisit && page == MacPage::people) profiled.emplace();
            if (const char* named = std::getenv("PLIMSY_BENCH_PROFILED_PAGE");
                named && !firstVisit && rawValue(page) == std::string_view(named))
                profiled.emplace();
            const auto start = Clock::now();
            model->go({page, page == MacPage::setup ? std::optional(NavSetupRow::features) : std::nullopt});
            const double ms = untilNextFrame(shown, start, swapped);
            profiled.reset();
            if (ms < 0) {
                std::fprintf(stderr, "no frame after selecting %s\n", std::string(rawValue(page)).c_str());
                return 1;
            }
            (firstVisit ? first : again)[page].push_back(ms);
            // People and Orbit ask for the orbit model as they first show; let its load land.
            watch.step("after the first frame of " + std::string(rawValue(page)));
            turnFor(200);
            (firstVisit ? firstStall : againStall)[page] =
                watch.worst((firstVisit ? "first visit of " : "revisit of ") + std::string(rawValue(page)));
        }
    }

    // Paired, People's page is kept while another page shows: a load of the people landing then
    // (as after a sync) should cost the window's thread no more than with no People page at all.
    LoopStallWatch::Worst landedOnHome;
    if (phone && model->orbit()) {
        model->go({MacPage::people, std::nullopt});
        turnFor(300);
        model->go({MacPage::home, std::nullopt});
        turnFor(300);
        watch.scenario("a load landing on Home");
        for (int round = 0; round < rounds; ++round) {
            const int loads = model->orbit()->loads();
            watch.step("reloading the people");
            model->orbit()->reload();
            QElapsedTimer landing;
            landing.start();
            while (model->orbit()->loads() == loads && landing.elapsed() < 60'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            watch.step("after the load landed");
            turnFor(300);
        }
        landedOnHome = watch.worst("a load landing on Home");
    }

    // Before a phone is paired People is the list A to Z: a key typed into its search field, then
    // Backspace, each to the first frame after it, once the people have loaded.
    std::vector<double> keystrokes;
    std::int64_t listed = 0;
    model->go({MacPage::people, std::nullopt});
    QElapsedTimer loaded;
    loaded.start();
    while ((!model->orbit() || !model->orbit()->ready()) && loaded.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (model->orbit() && model->orbit()->ready() && model->firstScreen() != MacFirstScreen::today) {
        listed = model->orbit()->people();
        MacAloneListModel* list = window->context()->aloneList();
        QQuickItem* field = findItem(shown.contentItem(), QStringLiteral("mac.orbit.alone.search"));
        if (!field) {
            std::fprintf(stderr, "no search field on the A-to-Z list\n");
            return 1;
        }
        field->forceActiveFocus();
        watch.scenario("A-to-Z search");
        for (int round = 0; round < rounds; ++round) {
            for (const char* typed : {"a", ""}) {
                turnFor(50);
                swapped = false;
                const auto start = Clock::now();
                // A key typed into the page's own search field, as the user types it.
                const bool adds = *typed != '\0';
                QKeyEvent press(QEvent::KeyPress, adds ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                                adds ? QStringLiteral("a") : QString());
                watch.step(adds ? "typing a" : "Backspace");
                QCoreApplication::sendEvent(field, &press);
                keystrokes.push_back(untilNextFrame(shown, start, swapped));
                if (list->search() != QLatin1String(typed)) {
                    std::fprintf(stderr, "the search field did not take the keystroke\n");
                    return 1;
                }
            }
        }
    }

    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    std::printf("page switch on %s: selection to the first frame after it, offscreen, software renderer\n",
                sample.c_str());
    std::printf("  %-10s %12s %16s %26s %26s\n", "page", "first visit", "revisit (median)",
                "first visit stall (work)", "revisit stall, max (work)");
    double worst = 0;
    for (const MacPage page : pageOrder) {
        const double firstMs = first[page].empty() ? 0 : first[page].front();
        const double againMs = median(again[page]);
        worst = std::max({worst, firstMs, againMs});
        std::printf("  %-10s %9.1f ms %13.1f ms %14.1f ms (%5.1f ms) %14.1f ms (%5.1f ms)\n",
                    std::string(rawValue(page)).c_str(), firstMs, againMs, firstStall[page].ms,
                    firstStall[page].workedMs, againStall[page].ms, againStall[page].workedMs);
    }
    std::printf(
        "  (stall: the longest time the window's thread was away from its loop, from the selection until "
        "the next, and the processor time it had in it; aims: 100 ms on a first visit, 50 ms otherwise)\n");
    std::printf("  slowest %.1f ms (aim: under 100 ms for every page)\n", worst);
    if (phone)
        std::printf(
            "  a load of the people landing on Home, People visited before: longest stall %.1f ms "
            "(working %.1f ms, %s)\n",
            landedOnHome.ms, landedOnHome.workedMs, landedOnHome.step.c_str());
    if (!keystrokes.empty())
        std::printf(
            "  A-to-Z list of %lld people: search keystroke to frame, median %.1f ms, slowest %.1f ms "
            "(aim: under 50 ms)\n",
            static_cast<long long>(listed), median(keystrokes),
            *std::max_element(keystrokes.begin(), keystrokes.end()));
    if (!keystrokes.empty()) watch.print("A-to-Z search");
    std::fflush(stdout);

    window.reset();
    if (auto* sync = model->sync()) sync->stop();
    model.reset();
    WorkFolderRemoval::waitUntilIdle();
    return 0;
}

}  // namespace

int pageSwitch(const std::filesystem::path& sample, int rounds, const std::optional<PageSwitchPhone>& phone) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) std::_Exit(runOnce(sample, rounds, phone));
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

}  // namespace plimsy::bench
