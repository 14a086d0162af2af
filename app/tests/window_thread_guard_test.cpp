// The guard every Qt test program runs under: a blocking call the window's thread makes as its
// loop turns fails the test that made it; the same call on a worker, or in the test's own body,
// passes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <thread>

#include "people/base/secret_store.h"
#include "people/base/window_thread.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/reading/read_only_database.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace window_thread_guard_test {

struct BlockingCall {
    const char* name;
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
    {"LinkedIn store write", [](const ScratchDir& dir) { LinkedInMacStore(dir.path()).replace({}); }},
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
        writeSourceDatabase(dir / "source.db");
        EXPECT_NONFATAL_FAILURE(fromTheLoop([&] { call.make(dir); }), call.name);
        std::thread worker([&] { call.make(dir); });
        worker.join();
        call.make(dir);
        // A test's setup in an event of its own says so.
        fromTheLoop([&] {
            window_thread::Allowed setUp;
            call.make(dir);
        });
    }
}

}  // namespace window_thread_guard_test
}  // namespace plimsy::testing
