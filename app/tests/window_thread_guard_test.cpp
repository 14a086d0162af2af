// The guard every Qt test program runs under: the window's thread is marked for the program's
// whole life, so a blocking call it makes (as its loop turns or in a test's own body) fails the
// test that made it, as does a wait on a lock whose holder does I/O; the same call or wait on a
// worker passes, and a test's setup says so where it does I/O on that thread on purpose.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <future>
#include <string>
#include <thread>

#include "people/base/atomic_file.h"
#include "people/base/secret_store.h"
#include "people/base/window_thread.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/reading/read_only_database.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {
namespace window_thread_guard_test {

struct BlockingCall {
    const char* name;
    // Run once on a worker first, then where the case says.
    std::function<void(const ScratchDir&)> make;
};

void writeSourceDatabase(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

const BlockingCall blockingCalls[] = {
    {"copy of a source database",
     [](const ScratchDir& dir) {
         ReadOnlyDatabase::snapshot(dir / "source.db", dir.path(), std::string("copy.db"),
                                    ReadOnlyDatabase::Policy::metadata);
     }},
    {"Secret Service store", [](const ScratchDir&) { InMemorySecretStore().save("service", "account", {}); }},
    // A store's first use opens the file and brings its layout up to date; a read is enough.
    {"LinkedIn store open", [](const ScratchDir& dir) { LinkedInMacStore(dir.path()).counts(); }},
    {"LinkedIn store write",
     [](const ScratchDir& dir) {
         LinkedInMacStore store(dir.path());
         {
             window_thread::Allowed opened;
             store.counts();
         }
         store.replace({});
     }},
};

// Runs `work` as the window's thread runs the application's: from its event loop.
void fromTheLoop(const std::function<void()>& work) {
    bool ran = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        work();
        ran = true;
    });
    while (!ran) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(WindowThreadGuard, ABlockingCallFailsOnTheWindowsThreadOnly) {
    for (const BlockingCall& call : blockingCalls) {
        SCOPED_TRACE(call.name);
        ScratchDir dir;
        {
            window_thread::Allowed setUp;
            writeSourceDatabase(dir / "source.db");
        }
        std::thread worker([&] { call.make(dir); });
        worker.join();
        EXPECT_NONFATAL_FAILURE(fromTheLoop([&] { call.make(dir); }), call.name);
        // The test's own body runs on the window's thread too.
        EXPECT_NONFATAL_FAILURE(call.make(dir), call.name);
        // A test's setup says so.
        fromTheLoop([&] {
            window_thread::Allowed setUp;
            call.make(dir);
        });
    }
}

// Holds the sync host's lock on a worker while it writes a file, until the window's thread waits
// for the lock (at most the shared wait deadline).
class LockHeldDuringAWrite {
public:
    LockHeldDuringAWrite(MacSyncHost& host, const std::filesystem::path& file) {
        std::promise<void> held;
        auto taken = held.get_future();
        holder_ = std::thread([&host, &held, file] {
            IoMutexLock guard(host.lock());
            writeFileAtomically(file, "{}");
            held.set_value();
            pollUntil([&] { return host.lock().waiting() > 0; });
        });
        taken.wait();
    }
    ~LockHeldDuringAWrite() { holder_.join(); }

private:
    std::thread holder_;
};

TEST(WindowThreadGuard, AWaitOnALockHeldDuringIoFailsWithBothStacks) {
    ScratchDir dir;
    MacSyncHost host(
        dir / "state", std::make_shared<MemorySyncSecretsStore>(), [] { return MacSources{}; }, dir / "work",
        ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return Date::now(); },
        [] { return FullDiskAccess::State::granted; });
    // Free, the lock is taken without a word.
    EXPECT_FALSE(host.isLocked());
    {
        LockHeldDuringAWrite holder(host, dir / "written.json");
        EXPECT_NONFATAL_FAILURE(host.isLocked(), "a wait on the sync host's lock");
    }
    {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            LockHeldDuringAWrite holder(host, dir / "written.json");
            fromTheLoop([&] { host.isLocked(); });
        }
        ASSERT_EQ(failures.size(), 1);
        const std::string message = failures.GetTestPartResult(0).message();
        EXPECT_NE(message.find("the waiter's stack:\n    "), std::string::npos) << message;
        EXPECT_NE(message.find("the holder's stack:\n    "), std::string::npos) << message;
        EXPECT_EQ(message.find("(not known)"), std::string::npos) << message;
    }
    // A worker that waits on it is not the window.
    {
        LockHeldDuringAWrite holder(host, dir / "written.json");
        std::thread worker([&] { host.isLocked(); });
        worker.join();
    }
}

}  // namespace window_thread_guard_test
}  // namespace plimsy::testing
