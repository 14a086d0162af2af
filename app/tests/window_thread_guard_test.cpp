// The guard every Qt test program runs under: a blocking call on the window's thread fails the
// test that made it, and the same call on a worker passes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

const BlockingCall blockingCalls[] = {
    {"copy of a source database",
     [](const ScratchDir& dir) {
         ReadOnlyDatabase::snapshot(dir / "source.db", dir.path(), std::string("copy.db"),
                                    ReadOnlyDatabase::Policy::metadata);
     }},
    {"Secret Service store", [](const ScratchDir&) { InMemorySecretStore().save("service", "account", {}); }},
    {"LinkedIn store write",
     [](const ScratchDir& dir) { LinkedInMacStore(dir.path()).replace({}); }},
};

TEST(WindowThreadGuard, ABlockingCallFailsOnTheWindowsThreadOnly) {
    ASSERT_TRUE(window_thread::isMarked()) << "the test program marks its main thread as the window's";
    for (const BlockingCall& call : blockingCalls) {
        SCOPED_TRACE(call.name);
        ScratchDir dir;
        {
            window_thread::Allowed setUp;
            writeSourceDatabase(dir / "source.db");
        }
        EXPECT_NONFATAL_FAILURE(call.make(dir), call.name);
        std::thread worker([&] { call.make(dir); });
        worker.join();
    }
}

}  // namespace window_thread_guard_test
}  // namespace plimsy::testing
