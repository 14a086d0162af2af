// plimsy: the desktop application. Builds the app model on the desktop's settings, applies the
// launch options once start-up has finished, and quits cleanly on SIGTERM or SIGINT.
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "app/model/mac_model.h"
#include "app/settings/app_settings.h"
#include "signals/reading/work_folder_removal.h"

namespace {

int quitPipe[2] = {-1, -1};

void askToQuit(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; the event loop reads the byte and quits.
    [[maybe_unused]] auto written = ::write(quitPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(plimsy::AppSettings::organisation);
    QGuiApplication::setApplicationName(plimsy::AppSettings::application);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0) return 1;
    QSocketNotifier quitNotifier(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] auto read = ::read(quitPipe[0], &byte, 1);
        QGuiApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = askToQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    auto settings = plimsy::AppSettings::standard(QGuiApplication::arguments());
    auto model = std::make_unique<plimsy::MacModel>(plimsy::MacModelEnvironment::standard(settings));
    QObject::connect(model.get(), &plimsy::MacModel::startedChanged, model.get(),
                     [model = model.get()] { model->applyLaunchOptions(); }, Qt::SingleShotConnection);

    const int status = QGuiApplication::exec();

    // Quitting: no new phone, a running session may finish, an unsent head start goes.
    if (auto* sync = model->sync()) {
        sync->stop();
        sync->waitForSession(10);
    }
    model->discardPrepared();
    model.reset();
    // Copies of the databases still being deleted go before the process does.
    plimsy::WorkFolderRemoval::waitUntilIdle();
    return status;
}
