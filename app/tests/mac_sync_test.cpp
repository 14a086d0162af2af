// The sync controller: when it runs the server, the outcome line of every kind of session end,
// what a refused code, a failed server and a later refresh do, the status file and opening at
// login.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/core/latest_write.h"
#include "app/settings/app_settings.h"
#include "app/sync/mac_sync.h"
#include "app/sync/open_at_login.h"
#include "app/tests/app_test_support.h"
#include "people/base/atomic_file.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"
#include "tools/testsupport/window_thread_watch.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace mac_sync_test {

using Outcome = SyncHostSession::Outcome;
using Event = SyncServer::Event;

const Date now = Date::since1970(1'750'000'000.0);

struct Controller {
    ScratchDir dir;
    std::shared_ptr<MemorySyncSecretsStore> secrets = std::make_shared<MemorySyncSecretsStore>();
    std::shared_ptr<MacSyncHost> host;
    std::unique_ptr<MacSync> sync;
    int serversMade = 0;
    int refreshes = 0;
    // While set, a status read waits on the worker before it looks at access.
    std::shared_ptr<std::atomic<bool>> readsHeld = std::make_shared<std::atomic<bool>>(false);

    Controller() {
        host = std::make_shared<MacSyncHost>(
            dir / "state", secrets, [] { return MacSources{}; }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return now; },
            [] { return FullDiskAccess::State::granted; });
    }
    MacSync& make() {
        sync = std::make_unique<MacSync>(host, [held = readsHeld] {
            while (held->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return FullDiskAccess::State::granted;
        });
        sync->setClock([] { return now; });
        sync->setServerFactory([this](const std::string& name, std::shared_ptr<MacSyncHost> served) {
            ++serversMade;
            return std::make_shared<SyncServer>(name, served, std::uint16_t{0});
        });
        QObject::connect(sync.get(), &MacSync::refreshed, [this] { ++refreshes; });
        sync->attachHostCallbacks();
        return *sync;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            sync->waitForWorker();
            EXPECT_TRUE(waitForQueued());
        }
    }
};

TEST(MacSyncLines, EachSessionEndHasItsLine) {
    struct Case {
        Outcome outcome;
        double seconds;
        std::int64_t in;
        std::int64_t out;
        const char* line;
    };
    const std::vector<Case> cases = {
        {Outcome::synced(3, 1200, true), 0.8509, 3500, 99000,
         "Synced \u00B7 1200 rows (everything) \u00B7 3 changes from the iPhone \u00B7 850 ms \u00B7 96 KB "
         "out, 3 KB in"},
        {Outcome::synced(0, 7, false), 0.0019, 1023, 1024,
         "Synced \u00B7 7 rows \u00B7 0 changes from the iPhone \u00B7 1 ms \u00B7 1 KB out, 0 KB in"},
        {Outcome::paired("ab12cd34"), 1, 0, 0, "Paired with your iPhone"},
        {Outcome::wrongCode(0), 1, 0, 0, "Five wrong codes \u2014 type a new one"},
        {Outcome::wrongCode(2), 1, 0, 0, "Wrong code from the iPhone (2 tries left)"},
        {Outcome::refused(SyncRefusal::macCantRead(SyncReadProblem::fullDiskAccess)), 1, 0, 0,
         "Your iPhone asked, but this Mac has no Full Disk Access"},
        {Outcome::refused(SyncRefusal::macCantRead(SyncReadProblem::other)), 1, 0, 0,
         "Your iPhone asked, but Messages could not be read"},
        // Every refusal in words, never the protocol's code.
        {Outcome::refused(SyncRefusal::version(3)), 1, 0, 0,
         "Your iPhone's Plimsy is too old to sync with this Mac: update it"},
        {Outcome::refused(SyncRefusal::wrongCode(4)), 1, 0, 0, "Wrong code from the iPhone (4 tries left)"},
        {Outcome::refused(SyncRefusal::busy()), 1, 0, 0,
         "Your iPhone asked, but the keyring is locked: unlock it to sync"},
        {Outcome::refused(SyncRefusal::unknownPairing()), 1, 0, 0,
         "Your iPhone asked with a pairing this Mac doesn't keep: pair again"},
        {Outcome::refused(SyncRefusal::noCode()), 1, 0, 0,
         "Your iPhone asked to pair, but no code is waiting here: type the code it shows"},
        {Outcome::refused(SyncRefusal::locked()), 1, 0, 0, "Five wrong codes \u2014 type a new one"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacSync::outcomeLine(c.outcome, c.seconds, c.in, c.out).toStdString(), c.line);
}

// A failed session is said in the user's words, never in the server's error text; the keyring's
// own reason is cut after 60 characters as a reader counts them, never inside one.
// A settings file this start could not read, kept aside or left in place as it could not be, is
// said on the Sync page; one that read, or was not there, says nothing.
TEST(MacSyncLines, ASettingsFileKeptAsideIsSaid) {
    struct KeptAside : MemorySettingsBackend {
        std::optional<std::string> kept;
        std::optional<std::filesystem::path> left;
        std::optional<std::string> setAside() const override { return kept; }
        std::optional<std::filesystem::path> leftInPlace() const override { return left; }
    };
    const std::string kept = "plimsy.conf.unreadable-2027-01-02T11-20-00Z";
    const std::filesystem::path left = "/home/someone/.config/app.plimsy/plimsy.conf";
    const struct {
        std::optional<std::string> kept;
        std::optional<std::filesystem::path> left;
        std::optional<QString> said;
    } cases[] = {
        {kept, std::nullopt, MacSync::settingsSetAsideLine(kept)},
        {std::nullopt, left, MacSync::settingsLeftInPlaceLine(left)},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Controller controller;
        MacSync& sync = controller.make();
        auto stored = std::make_shared<KeptAside>();
        stored->kept = c.kept;
        stored->left = c.left;
        sync.setHeldChangeNote(nullptr, std::make_shared<AppSettings>(stored, QStringList{"plimsy"}));
        EXPECT_EQ(sync.problem(), c.said);
    }
    EXPECT_TRUE(MacSync::settingsLeftInPlaceLine(left).contains(QString::fromStdString(left.string())));
}

TEST(MacSyncLines, ASessionErrorIsSaidInTheUsersWords) {
    const std::string refused = "the keyring refused: ";
    const std::string x(60, 'x');
    const std::string smile = "\U0001F600";           // two UTF-16 units
    const std::string accented = "e\u0301";           // a letter and its mark
    const std::string flag = "\U0001F1E9\U0001F1EA";  // two regional indicators
    struct Case {
        const char* name;
        std::string text;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"the time ran out", "timedOut", "timed out"},
        {"a cancelled connection", "cancelled(125): operation canceled", "the connection was lost"},
        {"a reset connection", "connectionReset(104): connection reset by peer", "the connection was lost"},
        {"a connection the phone closed", "closed", "the connection was lost"},
        {"a bad frame", "malformed(\"frame\")", "the iPhone sent something this Mac could not read"},
        {"no Full Disk Access", "SyncHostCantRead(problem: fullDiskAccess)",
         "this Mac has no Full Disk Access"},
        {"an error of this Mac's own", "database or disk is full", "something went wrong on this Mac"},
        {"the keyring's reason", "secret store: Cannot create an item in a locked collection",
         refused + "Cannot create an item in a locked collection"},
        {"a character of two units at the cut", "secret store: " + x.substr(1) + smile + "z",
         refused + x.substr(1) + smile},
        {"a letter with its mark at the cut", "secret store: " + x.substr(1) + accented + "z",
         refused + x.substr(1) + accented},
        {"a flag at the cut", "secret store: " + x.substr(1) + flag + "z", refused + x.substr(1) + flag},
        {"a character of two units past the cut", "secret store: " + x + smile, refused + x},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacSync::sessionErrorLine(c.text).toStdString(), "A pull did not finish (" + c.said + ")")
            << c.name;
}

TEST(MacSyncEvents, SessionsCountLinesAndPullsButRefusedPeersAndBusyPhonesOnlyRefresh) {
    Controller c;
    MacSync& sync = c.make();
    int pulled = 0;
    sync.onPulled = [&] { ++pulled; };

    sync.handle(Event::session(Outcome::wrongCode(2), 0.5, 10, 10));
    EXPECT_EQ(sync.sessions(), 1);
    EXPECT_EQ(sync.lastSession(), QString("Wrong code from the iPhone (2 tries left)"));
    EXPECT_EQ(pulled, 1);

    // A session whose phone never proved itself was no pull: nothing is said of it.
    sync.handle(Event::sessionError("cancelled(125): operation canceled"));
    EXPECT_EQ(sync.lastSession(), QString("Wrong code from the iPhone (2 tries left)"));
    EXPECT_FALSE(sync.lastPullFailed());
    EXPECT_FALSE(sync.problem());
    EXPECT_EQ(pulled, 1);

    sync.handle(Event::sessionError("timedOut", true));
    EXPECT_EQ(sync.sessions(), 1);
    EXPECT_EQ(sync.lastSession(), QString("A pull did not finish (timed out)"));
    EXPECT_EQ(pulled, 2);

    c.settle();
    // A flood of refused peers refreshes the status, and the reads still waiting come down to one,
    // so the worker (and a quit waiting for it) never holds a queue of them. The first read is
    // held while the flood comes, so that none ends in between: the one running and the one
    // waiting are all that are read.
    const int before = c.refreshes;
    c.readsHeld->store(true);
    for (int i = 0; i < 1000; ++i) sync.handle(i % 2 ? Event::refusedPeer() : Event::busy());
    c.readsHeld->store(false);
    c.settle();
    EXPECT_EQ(sync.sessions(), 1);
    EXPECT_EQ(sync.lastSession(), QString("A pull did not finish (timed out)"));
    EXPECT_EQ(pulled, 2);
    EXPECT_GT(c.refreshes, before);
    EXPECT_LE(c.refreshes, before + 2);
}

TEST(MacSyncEvents, AFailedServerStaysUntilStoppedAndThePortIsKept) {
    Controller c;
    MacSync& sync = c.make();
    ASSERT_TRUE(sync.setCode("ABCD-EFGH"));
    c.settle();
    EXPECT_EQ(c.serversMade, 1);
    ASSERT_TRUE(waitUntil([&] { return sync.listening(); }));
    const auto port = sync.port();
    ASSERT_TRUE(port);

    sync.handle(Event::failed("address in use"));
    EXPECT_FALSE(sync.listening());
    EXPECT_EQ(sync.problem(), MacSync::stoppedText);
    sync.startServer();
    EXPECT_EQ(c.serversMade, 1);
    sync.stop();
    EXPECT_FALSE(sync.hasServer());
    EXPECT_EQ(sync.port(), port);
    sync.startServer();
    EXPECT_EQ(c.serversMade, 2);
    ASSERT_TRUE(waitUntil([&] { return sync.listening(); }));
    EXPECT_FALSE(sync.problem());  // listening again clears it
}

TEST(MacSyncCode, ARefusedCodeStartsNothingButStillRefreshes) {
    Controller c;
    MacSync& sync = c.make();
    EXPECT_FALSE(sync.setCode("hello"));
    c.settle();
    EXPECT_FALSE(sync.hasServer());
    EXPECT_FALSE(sync.hasWaitTask());
    EXPECT_EQ(c.refreshes, 1);

    // The host takes the code on the worker; the server and the later refresh follow.
    EXPECT_TRUE(sync.setCode("abcd efgh"));
    c.settle();
    EXPECT_TRUE(sync.hasServer());
    EXPECT_TRUE(sync.hasWaitTask());
    EXPECT_TRUE(sync.status().waitingForPhone);
}

TEST(MacSyncStart, ListensWhenPairedWithACodePendingOrRecentlyUnpaired) {
    struct Case {
        const char* what;
        std::function<void(Controller&)> arrange;
        bool listens;
    };
    const std::vector<Case> cases = {
        {"fresh", [](Controller&) {}, false},
        {"paired", [](Controller& c) { c.secrets->save(SyncSecrets::fresh(std::nullopt, now)); }, true},
        {"code pending", [](Controller& c) { c.host->setCode("ABCDEFGH"); }, true},
        {"unpaired 29 days ago",
         [](Controller& c) {
             writeText(c.dir / "state" / "sync-unpaired.json",
                       "{\"unpaired_at\":" + std::to_string(now.secondsSince1970 - 29 * 86400.0) + "}");
         },
         true},
        {"unpaired 31 days ago",
         [](Controller& c) {
             writeText(c.dir / "state" / "sync-unpaired.json",
                       "{\"unpaired_at\":" + std::to_string(now.secondsSince1970 - 31 * 86400.0) + "}");
         },
         false},
    };
    for (const auto& k : cases) {
        Controller c;
        k.arrange(c);
        MacSync& sync = c.make();
        sync.start();
        c.settle();
        EXPECT_EQ(sync.hasServer(), k.listens) << k.what;
        EXPECT_EQ(c.serversMade, k.listens ? 1 : 0) << k.what;
    }
}

TEST(MacSyncRefresh, TellsOfALandingOnlyAfterTheFirstRefreshAndOncePerChange) {
    Controller c;
    MacSync& sync = c.make();
    int synced = 0;
    sync.onSynced = [&] { ++synced; };
    sync.refresh();
    c.settle();
    EXPECT_EQ(synced, 0);
    sync.refresh();
    c.settle();
    EXPECT_EQ(synced, 0);
    c.secrets->save(SyncSecrets::fresh(std::nullopt, now));
    sync.refresh();
    sync.refresh();
    c.settle();
    EXPECT_EQ(synced, 1);
    EXPECT_TRUE(sync.paired());
}

// Waits for a condition that other threads make true, with the window's thread handling no events
// meanwhile: what they post to it waits until the test lets it through.
bool waitWithoutEvents(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + waitDeadline();
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Each edit whose background write the folder refused is told, also one refused after an earlier
// refused edit was written by a try after it and before the status was read again: the status
// then reads "not saved" both times, yet the new edit's own toast still claims it was done.
TEST(MacSyncRefresh, AnEditRefusedAfterAHeldOneWasWrittenIsToldAsWell) {
    Controller c;
    MacSync& sync = c.make();
    const SyncSecrets secrets = testsOwnIo([&] { return c.host->completePairing(now, 3); });
    c.settle();
    std::vector<std::string> told;
    sync.onMirrorNotSaved = [&](const std::string& folder) { told.push_back(folder); };
    const fs::path folder = c.dir / "state";
    int edits = 0;
    const auto edit = [&] {
        testsOwnIo([&] {
            IoMutexLock guard(c.host->lock());
            EXPECT_TRUE(c.host->macPlacingEdit(secrets, [&](SyncMirror& mirror) {
                mirror.phoneTakesContext = ++edits % 2 == 1;
                return true;
            }));
        });
    };
    std::optional<faults::WriteFaults> full(std::in_place, folder, faults::WriteFault::diskFull);
    edit();
    ASSERT_TRUE(waitUntil([&] { return told.size() == 1; }));
    c.settle();
    // The room comes back and the held edit is written; the disk is full again before the window
    // has read the status after that write.
    full.reset();
    ASSERT_TRUE(testsOwnIo([&] { return c.host->flushMirror(); }));
    full.emplace(folder, faults::WriteFault::diskFull);
    edit();
    ASSERT_TRUE(waitWithoutEvents([&] { return c.host->holdsUnsavedEdit(); }));
    c.settle();
    EXPECT_TRUE(waitUntil([&] { return told.size() == 2; })) << "the second refused edit was not told";
    EXPECT_EQ(told, std::vector<std::string>(told.size(), folder.string()));
}

// A flood of server events asks for a status write each: those asked for while one write runs come
// down to the latest, so a quit waits for two writes at most and the file ends with the latest.
TEST(MacSyncFiles, StatusWritesComeDownToTheLatest) {
    std::mutex lock;
    std::vector<std::string> written;
    std::atomic<int> made{0};
    std::atomic<bool> writing{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        LatestWrite status([&](const std::string& text) {
            if (!writing.exchange(true)) released.wait_for(waitDeadline());
            std::lock_guard guard(lock);
            written.push_back(text);
        });
        const auto contents = [&](int n) {
            return [&made, n] {
                ++made;
                return std::to_string(n);
            };
        };
        status.ask(contents(0));
        EXPECT_TRUE(waitUntil([&] { return writing.load(); }));
        for (int n = 1; n <= 1000; ++n) status.ask(contents(n));
        release.set_value();
        status.waitForDone();
        {
            std::lock_guard guard(lock);
            EXPECT_EQ(written, (std::vector<std::string>{"0", "1000"}));
        }
        EXPECT_EQ(made.load(), 2);
        status.ask(contents(1001));
    }
    // Going waits for the last write asked for.
    EXPECT_EQ(written.back(), "1001");
}

TEST(MacSyncFiles, StatusFileOnlyWhereGivenAndTheLoginEntryItsState) {
    Controller c;
    MacSync& sync = c.make();
    sync.refresh();
    c.settle();
    EXPECT_FALSE(fs::exists(c.dir / "state" / "status.json"));

    const fs::path file = c.dir / "inspect" / "status.json";
    sync.setStatusFile(file);
    sync.writeStatusFile();
    ASSERT_TRUE(waitUntil([&] { return fs::exists(file); }));
    auto json = nlohmann::json::parse(readText(file));
    EXPECT_EQ(json["paired"], false);
    EXPECT_EQ(json["access"], "granted");
    EXPECT_EQ(json["onboarding"], "off");
    EXPECT_FALSE(json.contains("port"));
    EXPECT_FALSE(json.contains("last_session"));

    auto entry = std::make_shared<OpenAtLogin>(c.dir / "autostart", "/opt/My \"Apps\"/plimsy");
    sync.setOpenAtLoginEntry(entry);
    EXPECT_FALSE(sync.openAtLogin());
    sync.setOpenAtLogin(true);
    c.settle();
    EXPECT_TRUE(sync.openAtLogin());
    EXPECT_FALSE(sync.problem());
    const std::string text = readText(entry->entry());
    EXPECT_NE(text.find("Exec=\"/opt/My \\\\\"Apps\\\\\"/plimsy\" --login-item\n"), std::string::npos)
        << text;
    sync.setOpenAtLogin(false);
    c.settle();
    EXPECT_FALSE(sync.openAtLogin());
    EXPECT_FALSE(fs::exists(entry->entry()));

    // Where the entry cannot be written the controller says so; turning off clears it.
    writeText(c.dir / "blocked", "a file where the folder should be");
    sync.setOpenAtLoginEntry(std::make_shared<OpenAtLogin>(c.dir / "blocked", "/usr/bin/plimsy"));
    sync.setOpenAtLogin(true);
    c.settle();
    EXPECT_EQ(sync.problem(), MacSync::loginRefused);
    sync.setOpenAtLogin(false);
    c.settle();
    EXPECT_FALSE(sync.problem());
}

}  // namespace mac_sync_test
