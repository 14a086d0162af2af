// plimsy: the desktop application. One instance per user and state folder: a second launch
// hands its links to the first and quits. Builds the app model on the desktop's settings,
// opens the main window, and quits cleanly on SIGTERM or SIGINT.
#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QMenu>
#include <QQmlEngine>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/frame_pace.h"
#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/save_dialog_asker.h"
#include "app/PlimsyWindow/scene_graph_choice.h"
#include "app/PlimsyWindow/single_instance.h"
#include "app/PlimsyWindow/state_folder_problem.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/core/stuck_read_quit.h"
#include "app/core/worker_pool.h"
#include "app/dailyviews/archive_chooser.h"
#include "app/model/mac_model.h"
#include "app/send/save_dialog_file_sender.h"
#include "app/settings/app_settings.h"
#include "app/tray/sync_menu_model.h"
#include "app/tray/tray_item.h"
#include "people/base/freed_memory.h"
#include "people/base/give_back_once_quiet.h"
#include "people/base/window_thread.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"

Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyWindowPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySyncViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyDailyViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyComposeViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsySetupViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyFirstRunViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyOrbitViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyReconnectViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyLinkedInViewsPlugin)
Q_IMPORT_QML_PLUGIN(PlimsyTextPlugin)

namespace {

int quitPipe[2] = {-1, -1};

// Only async-signal-safe calls in the handlers; the event loop reads the byte and acts on it.
constexpr char quitByte = 1;
constexpr char walkByte = 2;

void askToQuit(int) {
    [[maybe_unused]] auto written = ::write(quitPipe[1], &quitByte, 1);
}

void askToWalk(int) {
    [[maybe_unused]] auto written = ::write(quitPipe[1], &walkByte, 1);
}

// For measuring the application as it is used (the benchmarks' memory case): with
// -PlimsyMacVisitPages FILE, SIGUSR1 takes the window through every page of the sidebar, each
// shown for three seconds so that what it loads lands (-PlimsyMacVisitDwell SECONDS sets another
// time, as the walk's own test does), then back to Home, and writes the pages shown to FILE, one a
// line. On Setup it opens the LinkedIn export's file dialog, as the user does to choose the export,
// and closes it as it leaves. A second signal during a walk is ignored.
class PageWalk {
public:
    PageWalk(plimsy::MacModel& model, QString file, std::optional<double> dwellSeconds)
        : model_(model), file_(std::move(file)), dwellMs_(dwellMsOf(dwellSeconds)) {}

    void start() {
        if (next_ != 0) return;
        step();
    }

private:
    static constexpr plimsy::MacPage pages[] = {
        plimsy::MacPage::home,  plimsy::MacPage::reconnect, plimsy::MacPage::compose,
        plimsy::MacPage::plans, plimsy::MacPage::people,    plimsy::MacPage::crews,
        plimsy::MacPage::orbit, plimsy::MacPage::linkedIn,  plimsy::MacPage::guide,
        plimsy::MacPage::setup, plimsy::MacPage::me};
    static constexpr int defaultDwellMs = 3000;

    static int dwellMsOf(std::optional<double> seconds) {
        return seconds && *seconds >= 0 ? static_cast<int>(*seconds * 1000) : defaultDwellMs;
    }

    void step() {
        chooser_.reset();  // the file dialog opened on the last page closes with it
        if (next_ == std::size(pages)) {
            next_ = 0;
            model_.go({plimsy::MacPage::home, std::nullopt});
            // Written on the pool: the window's thread does not wait on the disk.
            plimsy::WorkerPool::shared().start([file = file_, shown = shown_] {
                QSaveFile out(file);
                if (out.open(QIODevice::WriteOnly)) {
                    out.write(shown.toUtf8());
                    out.commit();
                }
            });
            shown_.clear();
            return;
        }
        const plimsy::MacPage page = pages[next_++];
        model_.go({page, std::nullopt});
        if (page == plimsy::MacPage::setup) {
            chooser_ = std::make_unique<plimsy::ArchiveChooser>();
            chooser_->choose([](const QString&) {});
        }
        shown_ += QString::fromUtf8(plimsy::rawValue(page).data(), plimsy::rawValue(page).size()) + '\n';
        QTimer::singleShot(dwellMs_, &model_, [this] { step(); });
    }

    plimsy::MacModel& model_;
    QString file_;
    int dwellMs_;
    std::size_t next_ = 0;
    QString shown_;
    std::unique_ptr<plimsy::ArchiveChooser> chooser_;
};

// The scene graph packs the small images a window draws (the symbols) into one texture, sized by
// default after the window however few they are: 2048 x 1024 pixels, 8 MB, for a window of
// 1280 x 800, all of it held in memory by a software renderer such as Mesa's. 512 x 512 (Qt's own
// smallest) is room for the symbols; an image that does not fit gets a texture of its own, drawn
// the same. A value the user set stays.
void sizeTheSymbolAtlas() {
    for (const char* side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"})
        if (!qEnvironmentVariableIsSet(side)) qputenv(side, "512");
}

// Links the desktop hands over ("plimsy %u"): arguments with the application's scheme.
QStringList openedLinks(const QStringList& arguments) {
    QStringList links;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith(QLatin1String("plimsy:"), Qt::CaseInsensitive))
            links.append(arguments[i]);
    return links;
}

}  // namespace

int main(int argc, char** argv) {
    // Before Qt starts its threads: the pools share a few arenas, so what one frees another
    // reuses, and a large block goes back to the system as it is freed.
    plimsy::limitAllocatorArenas();
    plimsy::mapLargeBlocksApart();
    plimsy::startGivingBackOnceQuiet();
    sizeTheSymbolAtlas();
    plimsy::drawSoonAfterChanges();
    QApplication app(argc, argv);
    // The window's thread: nothing on it may wait on a disk, the keyring or a database write.
    plimsy::window_thread::mark();
    QApplication::setOrganizationName(plimsy::AppSettings::organisation);
    QApplication::setApplicationName(plimsy::AppSettings::application);
    QApplication::setApplicationDisplayName(QStringLiteral("Plimsy for Mac"));
    QApplication::setDesktopFileName(QStringLiteral("app.plimsy.mac"));
    QApplication::setQuitOnLastWindowClosed(false);

    auto settings = plimsy::AppSettings::standard(QApplication::arguments());
    // Before the first window: without a graphics device, Qt Quick's own software renderer.
    plimsy::useSceneGraph(plimsy::chooseSceneGraph(
        *settings, "/dev",
        qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")));
    const QStringList links = openedLinks(QApplication::arguments());

    // One instance per state folder: a later launch hands over its links and ends.
    auto environment = plimsy::MacModelEnvironment::standard(settings);
    plimsy::SingleInstance instance(environment.stateFolder());
    switch (instance.start(links)) {
        case plimsy::SingleInstance::Start::listening:
            break;
        case plimsy::SingleInstance::Start::handedOff:
            return 0;
        case plimsy::SingleInstance::Start::failed:
            return plimsy::StateFolderProblem::show(
                plimsy::StateFolderProblem::words(plimsy::StateFolderProblem::Cause::heldByAnotherLaunch,
                                                  instance.folder()),
                settings->path(QStringLiteral("PlimsyMacSnapshot")));
        case plimsy::SingleInstance::Start::folderUnusable:
            return plimsy::StateFolderProblem::show(
                plimsy::StateFolderProblem::words(plimsy::StateFolderProblem::Cause::cannotBeOpened,
                                                  instance.folder(), instance.folderError()),
                settings->path(QStringLiteral("PlimsyMacSnapshot")));
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0) return 1;
    std::unique_ptr<PageWalk> walk;
    QSocketNotifier quitNotifier(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] auto read = ::read(quitPipe[0], &byte, 1);
        if (byte == walkByte) {
            if (walk) walk->start();
            return;
        }
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = askToQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Taken from here on, so that a walk asked for as soon as the application shows signs of life
    // (its status file) is not a kill; the walk starts from the event loop.
    if (settings->path(QStringLiteral("PlimsyMacVisitPages"))) {
        struct sigaction walkAction = action;
        walkAction.sa_handler = askToWalk;
        sigaction(SIGUSR1, &walkAction, nullptr);
    }

    plimsy::AppDelegate delegate;
    delegate.open(links);
    auto model = std::make_unique<plimsy::MacModel>(std::move(environment));
    // With a window, the head-start file goes where the user chooses in the save dialog.
    model->setFileSender(
        std::make_shared<plimsy::SaveDialogFileSender>(std::make_shared<plimsy::SaveDialogAsker>()));
    if (const auto walked = settings->path(QStringLiteral("PlimsyMacVisitPages")))
        walk = std::make_unique<PageWalk>(*model, QString::fromStdString(walked->string()),
                                          settings->number(QStringLiteral("PlimsyMacVisitDwell")));
    plimsy::TextZoom zoom(settings);
    plimsy::PaneState panes(plimsy::MacPaneStore::inStateDir(model->stateDir()));

    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = std::make_unique<plimsy::MainWindow>(
        plimsy::MainWindow::Parts{model.get(), settings, &delegate, &zoom, &panes, engine.get(), {}});
    if (!window->open()) return 1;

    QObject::connect(&instance, &plimsy::SingleInstance::received, &app, [&](const QStringList& urls) {
        window->open();
        delegate.open(urls);
    });
    QObject::connect(&delegate, &plimsy::AppDelegate::activateRequested, &app, [&] { window->open(); });
    // Coming back to the application re-reads the permissions, which may have changed meanwhile.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [&](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && model->started()) model->refreshAccess();
    });
    // Started at login: the window closes right away, once start-up knows whether the sync is
    // paired; an unpaired computer then quits.
    bool closingAtLogin = false;
    if (settings->isLoginLaunch()) {
        const auto closeWindow = [&] {
            QTimer::singleShot(0, &app, [&] {
                if (auto* shown = window->window(); shown && shown->isVisible()) {
                    closingAtLogin = true;
                    shown->close();
                    closingAtLogin = false;
                }
            });
        };
        if (model->started())
            closeWindow();
        else
            QObject::connect(model.get(), &plimsy::MacModel::startedChanged, &app, closeWindow,
                             Qt::SingleShotConnection);
    }

    // The tray item keeps the application reachable after its window closed; where the desktop
    // has no tray it stays hidden and the window is the way in.
    auto menuModel = std::make_unique<plimsy::MacSyncMenuModel>(model->sync());
    auto tray = std::make_unique<plimsy::MacTrayItem>(menuModel.get());
    QObject::connect(tray.get(), &plimsy::MacTrayItem::menuShown, &app, [&] {
        if (model->started()) model->refreshAccess();
    });
    QObject::connect(tray.get(), &plimsy::MacTrayItem::openWindowRequested, &app, [&] { window->open(); });
    // The read-access help is a sheet of the window.
    QObject::connect(tray.get(), &plimsy::MacTrayItem::openFullDiskAccessRequested, &app, [&] {
        window->open();
        model->openFullDiskAccessSettings();
    });
    // A quit the user asks for goes through the model, which asks first when it would lose an
    // edit; the question shows in the window.
    QObject::connect(tray.get(), &plimsy::MacTrayItem::quitRequested, model.get(),
                     &plimsy::MacModel::requestQuit);
    QObject::connect(model.get(), &plimsy::MacModel::quitApproved, &app, [] { QApplication::quit(); });
    QObject::connect(model.get(), &plimsy::MacModel::quitQuestionChanged, &app, [&] {
        if (!model->quitQuestionText().isEmpty()) window->open();
    });
    tray->show();
    // Without a tray item, closing the window the user opened quits; the window closed at login
    // leaves a paired application syncing in the background, reached by launching it again.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&] {
        if (delegate.shouldQuitAfterLastWindowClosed(tray->visible() || closingAtLogin)) model->requestQuit();
    });
    // A picture of the tray menu for tests and people: drawn once start-up has finished, then quit.
    if (const auto menuShot = settings->path(QStringLiteral("PlimsyMacMenuSnapshot"))) {
        const auto takeMenuShot = [&app, &tray, path = QString::fromStdString(menuShot->string())] {
            QTimer::singleShot(1000, &app, [&tray, path] {
                tray->rebuild();
                QApplication::exit(tray->menu()->grab().save(path, "PNG") ? 0 : 1);
            });
        };
        if (model->started())
            takeMenuShot();
        else
            QObject::connect(model.get(), &plimsy::MacModel::startedChanged, &app, takeMenuShot,
                             Qt::SingleShotConnection);
    }

    const int status = QApplication::exec();
    // A launch from now on waits for this process to end rather than hand its links to one that
    // no longer reads them.
    instance.stopListening();
    // A read of the local databases still running ends at its next step rather than holding the quit.
    plimsy::ReadOnlyDatabase::stopAllReads();
    // One that never gets to its next step (a source on a share that stopped answering) does not
    // hold it for good either: the process ends without it.
    const plimsy::StuckReadQuit stuckRead(
        std::chrono::seconds(5), [] { return plimsy::ReadOnlyDatabase::snapshotsUnderway() > 0; },
        [status] { std::_Exit(status); });

    tray.reset();
    menuModel.reset();
    window.reset();
    engine.reset();
    // Quitting: no new phone, a running session may finish, an unsent head start goes.
    if (auto* sync = model->sync()) {
        sync->stop();
        sync->waitForSession(10);
    }
    model->discardPrepared();
    model.reset();
    // Copies of the databases still being deleted go before the process does.
    plimsy::WorkFolderRemoval::waitUntilIdle();
    // The shared pool's threads end before the process's exit handlers run: one that ended during
    // them, after OpenSSL's own exit handler freed its state, would crash freeing the thread's
    // share of it. A read that never ends is left behind by the stuck-read guard above.
    plimsy::WorkerPool::shared().waitForDone();
    return status;
}
