// The `plimsy` binary's window: a snapshot of the window written to a PNG with status 0, a
// second launch handing its link to the first, and the window on a real X server under Xvfb.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/single_instance.h"
#include "app/PlimsyWindow/state_folder_problem.h"
#include "app/tests/app_test_support.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace window_binary_test {

QString binary() {
    const char* path = std::getenv("PLIMSY_APP_BINARY");
    return path ? QString::fromLocal8Bit(path) : QString();
}

QStringList launch(const fs::path& state, const fs::path& source) {
    return {"-PlimsyMacStateDir",         QString::fromStdString(state.string()),
            "-PlimsyMacSource",           QString::fromStdString(source.string()),
            "-PlimsyMacEphemeralPairing", "YES"};
}

// Many colours means something was drawn: a sidebar with its symbols and text, not a flat fill.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(WindowBinary, SnapshotWritesThePictureAndExitsZero) {
    ASSERT_FALSE(binary().isEmpty()) << "PLIMSY_APP_BINARY names the application";
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path picture = dir / "out.png";

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    // Three seconds rather than one: on a busy machine under the sanitizers the first frame of the
    // home page can take longer than a second.
    app.start(binary(), launch(dir / "state", dir / "src") +
                            QStringList{"-PlimsyMacSnapshot", QString::fromStdString(picture.string()),
                                        "-PlimsyMacSnapshotDelay", "3"});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);

    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 800));
    EXPECT_GT(distinctColours(image), 20);
    // The sidebar's colour differs from the page's: the left edge is not the page.
    EXPECT_NE(image.pixel(20, 400), image.pixel(900, 400));
}

TEST(WindowBinary, MenuSnapshotDrawsTheTrayMenuAndExitsZero) {
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path picture = dir / "menu.png";

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(binary(), launch(dir / "state", dir / "src") +
                            QStringList{"-PlimsyMacMenuSnapshot", QString::fromStdString(picture.string())});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);

    // An unpaired computer's menu: its status line, then open and quit.
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), 40);
    EXPECT_GT(distinctColours(image), 5);
}

TEST(WindowBinary, SecondLaunchHandsItsLinkToTheFirst) {
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(binary(), launch(dir / "state", dir / "src"));
    ASSERT_TRUE(first.waitForStarted(plimsy::testing::waitDeadlineMs()));
    // Only once the first launch answers on its socket is it the one instance: a second launch
    // before that could take the folder itself. A busy machine under the sanitizers can take many
    // seconds to get there.
    const QString socketName = SingleInstance(dir / "state").serverName();
    ASSERT_TRUE(plimsy::testing::waitUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(socketName);
        return probe.waitForConnected(plimsy::testing::waitDeadlineMs());
    }));

    // The second launch ends at once with status 0 once the first one took the link.
    QProcess second;
    second.start(binary(), launch(dir / "state", dir / "src") + QStringList{"plimsy://pair?c=ABCDEF"});
    ASSERT_TRUE(second.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);  // the first keeps running, asking before pairing
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(WindowBinary, TwoLaunchesAtOnceLeaveOneRunningWithBothLinks) {
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());

    QProcess launches[2];
    for (int i = 0; i < 2; ++i) {
        launches[i].setProcessChannelMode(QProcess::ForwardedChannels);
        launches[i].start(binary(), launch(dir / "state", dir / "src") +
                                        QStringList{QStringLiteral("plimsy://pair?c=ABCDE%1").arg(i)});
    }
    for (auto& process : launches) ASSERT_TRUE(process.waitForStarted(plimsy::testing::waitDeadlineMs()));

    // One of them hands its link to the other and ends with status 0; the other runs on alone.
    ASSERT_TRUE(plimsy::testing::waitUntil([&] {
        return launches[0].state() == QProcess::NotRunning || launches[1].state() == QProcess::NotRunning;
    })) << "both launches run on one state folder";
    QProcess& handed = launches[0].state() == QProcess::NotRunning ? launches[0] : launches[1];
    QProcess& running = &handed == &launches[0] ? launches[1] : launches[0];
    EXPECT_EQ(handed.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(handed.exitCode(), 0);

    // The state folder stays locked by the running one: a third launch hands over too, which also
    // shows that the other one did not end.
    SingleInstance third(dir / "state");
    EXPECT_FALSE(third.listen());
    EXPECT_EQ(third.start({"plimsy://pair?c=GHJKLM"}, plimsy::testing::waitDeadlineMs()),
              SingleInstance::Start::handedOff);
    EXPECT_EQ(running.state(), QProcess::Running);

    running.terminate();
    ASSERT_TRUE(running.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(running.exitCode(), 0);
}

TEST(WindowBinary, LoginLaunchWithoutPairingClosesAndQuits) {
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(binary(), launch(dir / "state", dir / "src") + QStringList{"--login-item"});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()))
        << "a login launch of an unpaired computer keeps running";
    EXPECT_EQ(app.exitCode(), 0);
}

TEST(WindowBinary, LinksReachTheRunningInstanceInOrder) {
    plimsy::testing::ScratchDir dir;
    SingleInstance running(dir / "state");
    SingleInstance later(dir / "state");
    SingleInstance elsewhere(dir / "other");
    EXPECT_FALSE(later.handOff({"plimsy://pair?c=AAAAAA"}, 200));  // nobody listens yet
    ASSERT_TRUE(running.listen());

    QStringList received;
    QObject::connect(&running, &SingleInstance::received, [&](const QStringList& urls) { received += urls; });
    EXPECT_TRUE(later.handOff({"plimsy://pair?c=ABCDEF", "plimsy://pair?c=GHJKLM"}));
    EXPECT_FALSE(
        elsewhere.handOff({"plimsy://pair?c=AAAAAA"}, 200));  // another state folder, another instance
    ASSERT_TRUE(plimsy::testing::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QStringList{"plimsy://pair?c=ABCDEF", "plimsy://pair?c=GHJKLM"}));
}

// The state folder is this user's alone, whatever the umask, also when an earlier launch made it
// open to others.
TEST(WindowBinary, TheStateFolderIsPrivate) {
    plimsy::testing::ScratchDir dir;
    const mode_t umask = ::umask(022);
    const fs::path fresh = dir / "fresh" / "state";
    const fs::path earlier = dir / "earlier";
    fs::create_directories(earlier);
    fs::permissions(earlier, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    for (const fs::path& state : {fresh, earlier}) {
        SingleInstance instance(state);
        ASSERT_TRUE(instance.listen()) << state;
        struct stat info {};
        ASSERT_EQ(::stat(state.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << state;
    }
    ::umask(umask);
}

// Whoever else holds the state folder or its socket: listening takes over only a socket nobody
// answers on, and a launch that cannot listen hands its links to the one that does.
TEST(WindowBinary, ListeningTakesOverOnlyAnAbandonedSocket) {
    enum class Other { none, abandonedSocket, liveSocket, folderLock };
    struct Case {
        const char* name;
        Other other;
        bool listens;
    };
    const std::vector<Case> cases = {
        {"nobody else", Other::none, true},
        {"a socket file left by a crash", Other::abandonedSocket, true},
        {"a live socket of a process without the lock", Other::liveSocket, false},
        {"the folder locked by a launch not listening yet", Other::folderLock, false},
    };
    for (const auto& c : cases) {
        plimsy::testing::ScratchDir dir;
        const fs::path state = dir / "state";
        fs::create_directories(state);
        SingleInstance instance(state);
        QLocalServer live;
        int folderLock = -1;
        switch (c.other) {
            case Other::none:
                break;
            case Other::abandonedSocket: {
                // Bound and closed without listening: the file stays, a connect to it is refused.
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address = {};
                address.sun_family = AF_UNIX;
                const QByteArray path = QFile::encodeName(instance.serverName());
                std::memcpy(address.sun_path, path.constData(),
                            std::min<size_t>(path.size(), sizeof(address.sun_path) - 1));
                ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << c.name;
                ::close(fd);
                break;
            }
            case Other::liveSocket:
                ASSERT_TRUE(live.listen(instance.serverName())) << c.name;
                break;
            case Other::folderLock:
                folderLock = ::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ASSERT_EQ(::flock(folderLock, LOCK_EX | LOCK_NB), 0) << c.name;
                break;
        }
        EXPECT_EQ(instance.listen(), c.listens) << c.name;
        if (c.other == Other::liveSocket) {
            // The live socket is still there and answers.
            QLocalSocket client;
            client.connectToServer(instance.serverName());
            EXPECT_TRUE(client.waitForConnected(plimsy::testing::waitDeadlineMs())) << c.name;
        }
        if (c.other == Other::folderLock) {
            // Nobody answers before the deadline: the launch gives up instead of running beside it.
            EXPECT_EQ(instance.start({}, 300), SingleInstance::Start::failed) << c.name;
            ::close(folderLock);
            EXPECT_EQ(instance.start({}, 300), SingleInstance::Start::listening) << c.name;
        }
    }
}

// An instance that is quitting no longer listens, but holds the folder until it has gone: a launch
// meanwhile hands it nothing (its links would be lost with it) and takes the folder over after.
TEST(WindowBinary, ALaunchDuringAQuitWaitsForTheQuittingInstance) {
    plimsy::testing::ScratchDir dir;
    auto quitting = std::make_unique<SingleInstance>(dir / "state");
    ASSERT_EQ(quitting->start({}), SingleInstance::Start::listening);
    QStringList received;
    QObject::connect(quitting.get(), &SingleInstance::received,
                     [&](const QStringList& urls) { received += urls; });
    quitting->stopListening();
    SingleInstance later(dir / "state");
    EXPECT_EQ(later.start({"plimsy://pair?c=ABCDEF"}, 300), SingleInstance::Start::failed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
    quitting.reset();
    EXPECT_EQ(later.start({"plimsy://pair?c=ABCDEF"}, 300), SingleInstance::Start::listening);
}

TEST(WindowBinary, StartHandsTheLinksToTheInstanceThatListens) {
    plimsy::testing::ScratchDir dir;
    SingleInstance running(dir / "state");
    ASSERT_EQ(running.start({}), SingleInstance::Start::listening);
    QStringList received;
    QObject::connect(&running, &SingleInstance::received, [&](const QStringList& urls) { received += urls; });
    fs::create_directory_symlink(dir / "state", dir / "link");
    SingleInstance later(dir / "link");  // another way to the same folder
    EXPECT_EQ(later.start({"plimsy://pair?c=ABCDEF"}), SingleInstance::Start::handedOff);
    ASSERT_TRUE(plimsy::testing::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"plimsy://pair?c=ABCDEF"});
}

TEST(WindowBinary, TheInstanceTakesOnlyShortMessagesFromPeersThatFinish) {
    const auto links = [](int count, int length) {
        QByteArray message;
        for (int i = 0; i < count; ++i)
            message += "plimsy://pair?c=" + QByteArray::number(i).rightJustified(length, 'A') + "\n";
        return message;
    };
    struct Case {
        const char* name;
        QByteArray message;
        bool ends;                      // the peer closes its end once written
        std::optional<int> linksTaken;  // nothing: the message is dropped
    };
    const std::vector<Case> cases = {
        {"two links", links(2, 6), true, 2},
        {"twenty links", links(20, 6), true, 8},
        {"300 KiB of links", links(2850, 90), true, std::nullopt},
        {"a peer that never ends its message", links(1, 6), false, std::nullopt},
    };
    for (const auto& c : cases) {
        plimsy::testing::ScratchDir dir;
        SingleInstance running(dir / "state");
        ASSERT_TRUE(running.listen()) << c.name;
        std::optional<QStringList> received;
        QObject::connect(&running, &SingleInstance::received,
                         [&](const QStringList& urls) { received = urls; });
        // The instance has taken the links or dropped them by the time it lets go of the peer's
        // connection (its socket, a child of the server, is deleted).
        bool letGo = false;
        auto* server = running.findChild<QLocalServer*>();
        ASSERT_TRUE(server) << c.name;
        QObject::connect(server, &QLocalServer::newConnection, [&] {
            for (auto* socket : server->findChildren<QLocalSocket*>())
                QObject::connect(socket, &QObject::destroyed, [&] { letGo = true; });
        });

        QLocalSocket peer;
        peer.connectToServer(running.serverName());
        ASSERT_TRUE(peer.waitForConnected(plimsy::testing::waitDeadlineMs())) << c.name;
        peer.write(c.message);
        if (c.ends) peer.disconnectFromServer();
        EXPECT_TRUE(plimsy::testing::waitUntil([&] {
            return letGo && peer.state() == QLocalSocket::UnconnectedState;
        })) << c.name;
        if (c.linksTaken) {
            ASSERT_TRUE(received) << c.name;
            EXPECT_EQ(received->size(), *c.linksTaken) << c.name;
            EXPECT_EQ(received->front(), "plimsy://pair?c=AAAAA0") << c.name;
        } else {
            EXPECT_FALSE(received) << c.name << ": " << received.value_or(QStringList()).size()
                                   << " links taken";
            EXPECT_EQ(peer.state(), QLocalSocket::UnconnectedState) << c.name;
        }
    }
}

TEST(WindowBinary, RunsOnARealXServer) {
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "Xvfb (xvfb-run) is missing: the window is not tried on a real X server";
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path picture = dir / "x11.png";

    // The application draws itself on the X server and writes its picture; GL stays off, since
    // Mesa under the sanitizers' full unwinding can stall.
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("QT_QUICK_BACKEND", "software");
    app.setProcessEnvironment(environment);
    app.start("xvfb-run", QStringList{"-a", "-s", "-screen 0 1400x900x24", binary()} +
                              launch(dir / "state", dir / "src") +
                              QStringList{"-PlimsyMacSnapshot", QString::fromStdString(picture.string()),
                                          "-PlimsyMacSnapshotDelay", "2"});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitCode(), 0);
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(distinctColours(image), 20);
}

// A state folder that cannot be made or opened is told from one another launch holds: the first
// is said at once with its cause, the second after the wait for that launch.
TEST(WindowBinary, AStateFolderThatCannotBeOpenedIsToldFromOneHeldByAnotherLaunch) {
    plimsy::testing::ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    plimsy::testing::writeText(dir / "file", "");
    struct Case {
        fs::path folder;
        int error;
    };
    for (const Case& c : {Case{dir / "pipe", ENOTDIR}, Case{dir / "file" / "state", ENOTDIR}}) {
        SingleInstance instance(c.folder);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(instance.start({}, plimsy::testing::waitDeadlineMs()),
                  SingleInstance::Start::folderUnusable)
            << c.folder;
        EXPECT_LT(took.elapsed(), plimsy::testing::waitDeadlineMs()) << "said at once";
        EXPECT_EQ(instance.folderError(), c.error) << c.folder;
    }
    EXPECT_EQ(StateFolderProblem::words(StateFolderProblem::Cause::cannotBeOpened, dir / "pipe", ENOTDIR),
              QString::fromStdString("Plimsy for Mac can't start: its folder " + (dir / "pipe").string() +
                                     " can't be made or opened (Not a directory). Plimsy for Mac keeps your "
                                     "pairing and settings there. Make sure nothing else stands at that "
                                     "place and that you can write to the folder above it, then open Plimsy "
                                     "for Mac again."));

    // Another launch holds the folder and never answers.
    const fs::path held = dir / "held";
    fs::create_directories(held);
    const int lock = ::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    SingleInstance later(held);
    EXPECT_EQ(later.start({}, 200), SingleInstance::Start::failed);
    EXPECT_EQ(later.folderError(), 0);
    ::close(lock);
    EXPECT_EQ(StateFolderProblem::words(StateFolderProblem::Cause::heldByAnotherLaunch, held),
              QString::fromStdString(
                  "Plimsy for Mac can't start: another launch of Plimsy for Mac holds its "
                  "folder " +
                  held.string() + " and doesn't answer. Quit that launch, then open Plimsy for Mac again."));
    // The window says the words as plain text, a path with markup in it too.
    const QString odd =
        StateFolderProblem::words(StateFolderProblem::Cause::cannotBeOpened, "/tmp/<b>x", ENOTDIR);
    auto window = StateFolderProblem::window(odd);
    EXPECT_EQ(window->text(), odd);
    EXPECT_EQ(window->textFormat(), Qt::PlainText);
}

// A launch whose state folder is a pipe shows a window that names the folder, and quits with 1.
TEST(WindowBinary, AStateFolderThatIsAPipeIsNamedInAWindow) {
    ASSERT_FALSE(binary().isEmpty());
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path state = dir / "state";
    ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
    const fs::path picture = dir / "problem.png";

    QProcess app;
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(binary(), launch(state, dir / "src") +
                            QStringList{"-PlimsyMacSnapshot", QString::fromStdString(picture.string())});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitCode(), 1);
    const QString said = QString::fromUtf8(app.readAll());
    EXPECT_TRUE(
        said.contains(QString::fromStdString("its folder " + state.string() + " can't be made or opened")))
        << said.toStdString();
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull()) << "no window was drawn";
    EXPECT_GT(distinctColours(image), 5);
    if (const char* shots = std::getenv("PLIMSY_SHOTS_DIR"))
        image.save(QString::fromLocal8Bit(shots) + "/state-folder-problem.png");
}

}  // namespace window_binary_test
