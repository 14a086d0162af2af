/*
 * Measures start-up by forking a child per round that opens the window offscreen, reads the sample
 * and prints its own figures; the parent learns from the exit status whether the round was
 * measured. The start time is taken in the parent before the fork, so the figures include creating
 * the process but not loading the program. A second entry point runs the same rounds while one
 * spinning process per available core competes for the processor.
 */
#include "tools/bench/window_start_case.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/model/mac_model.h"
#include "app/settings/app_settings.h"
#include "signals/reading/work_folder_removal.h"

// These stand outside the namespace because the macro declares the plugin's function, which must
// be found by its global name.
Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)
Q_IMPORT_QML_PLUGIN(PlimsyWindowPlugin)

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // "VmRSS:" is 6 characters; stod skips the blanks after it and stops at the unit, so "VmRSS:
    // 204800 kB" gives 204800 / 1024 = 200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One launch in this (child) process: the window's first frame, the first read, the idle memory.
int launchOnce(const std::filesystem::path& sample, Clock::time_point launched) {
    // Must be set before QApplication is built, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "plimsy";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir state;

    // An AirDrop pairing by code and the automatic read: the first read runs right after start-up.
    auto settings = std::make_shared<AppSettings>(
        std::make_shared<MemorySettingsBackend>(),
        QStringList{"plimsy", "-PlimsyMacStateDir", state.path(), "-PlimsyMacSource",
                    QString::fromStdString(sample.string()), "-PlimsyMacEphemeralPairing", "YES",
                    "-PlimsyMacPairCode", "ABCDEF", "-PlimsyMacAutoRead", "YES"});
    AppDelegate delegate;
    auto model = std::make_unique<MacModel>(MacModelEnvironment::standard(settings));
    TextZoom zoom(settings);
    PaneState panes(MacPaneStore::inStateDir(model->stateDir()));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto window = std::make_unique<MainWindow>(
        MainWindow::Parts{model.get(), settings, &delegate, &zoom, &panes, &engine, {}});

    double firstFrame = -1;
    if (!window->open()) return 1;
    // Later frames leave the value alone. With app as the context the lambda runs on the
    // application's thread, so firstFrame needs no lock.
    QObject::connect(window->window(), &QQuickWindow::frameSwapped, &app, [&] {
        if (firstFrame < 0) firstFrame = std::chrono::duration<double>(Clock::now() - launched).count();
    });

    // Until the first read is done (ready or failed), at most two minutes.
    QElapsedTimer waited;
    waited.start();
    const auto readDone = [&] {
        const auto kind = model->phase().kind;
        return kind == MacModel::Phase::Kind::ready || kind == MacModel::Phase::Kind::failed;
    };
    while ((firstFrame < 0 || !readDone()) && waited.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    const double readSeconds = std::chrono::duration<double>(Clock::now() - launched).count();
    // Idle for a moment so that the read's temporary memory is handed back.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double idleMiB = residentMiB();

    std::printf("first frame %.0f ms; first read done at %.2f s (%s); idle window resident %.0f MiB\n",
                firstFrame * 1000, readSeconds,
                !readDone()                                           ? "timed out"
                : model->phase().kind == MacModel::Phase::Kind::ready ? "ready"
                                                                      : "failed",
                idleMiB);
    // The child leaves through _Exit, which need not flush stdio; without this the line could be
    // lost when output goes to a file or pipe.
    std::fflush(stdout);

    // A read that ended as failed counts as measured too; a missing frame or a read still
    // unfinished by now gives 1.
    const bool measured = firstFrame >= 0 && readDone();
    // The window goes before the model, to which it was given a plain pointer. The wait comes
    // last, before _Exit ends any thread still at work.
    window.reset();
    model->discardPrepared();
    if (auto* sync = model->sync()) sync->stop();
    model.reset();
    WorkFolderRemoval::waitUntilIdle();
    return measured ? 0 : 1;
}

}  // namespace

int windowStartBesideBusyLoops(const std::filesystem::path& sample, int rounds) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Counts the cores this process may run on, which can be fewer than the machine has; 1 when
    // the call fails.
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    // Each loop is a program of its own at the user's share, free to run on any of the cores.
    std::vector<pid_t> loops;
    for (int core = 0; core < cores; ++core) {
        const pid_t loop = ::fork();
        // A failed fork leaves fewer loops than cores, so nothing is timed and the result is 1,
        // but the loops already started are still killed below.
        if (loop < 0) break;
        if (loop == 0) {
            volatile unsigned long spins = 0;
            for (;;) spins = spins + 1;
        }
        loops.push_back(loop);
    }
    std::printf("beside %zu busy loops, one per core\n", loops.size());
    // Emptied before windowStart forks: each child would otherwise inherit the buffered line and
    // print it again with its own flush.
    std::fflush(stdout);
    const int result = static_cast<int>(loops.size()) == cores ? windowStart(sample, rounds) : 1;
    // Killing comes before waiting: the loops never end by themselves, so waitpid would block
    // forever.
    for (const pid_t loop : loops) ::kill(loop, SIGKILL);
    for (const pid_t loop : loops) ::waitpid(loop, nullptr, 0);
    return result;
}

int windowStart(const std::filesystem::path& sample, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        const auto launched = Clock::now();
        const pid_t child = ::fork();
        if (child < 0) return 1;
        // _Exit skips the exit handlers and static destructors that the child inherited from the
        // parent.
        if (child == 0) std::_Exit(launchOnce(sample, launched));
        int status = 0;
        // The status is read only once waitpid has returned this child. A child ended by a signal
        // counts as failed, and the first failure ends the run.
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}

}  // namespace plimsy::bench
