// Reads of the sources take turns: a read that comes while another one's copies are on disk
// waits for them to go, whichever of the readers it is, and a wait that is cancelled ends.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "people/headstart/pairing.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace fs = std::filesystem;
using namespace plimsy;

namespace reader_copy_turn_test {

// Copies of the Messages database anywhere under the work root just now.
int messagesCopies(const fs::path& workRoot) {
    int count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(workRoot, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == "chat.db") ++count;
    }
    return count;
}

struct World {
    plimsy::testing::ScratchDir scratch;
    MacSources sources;
    fs::path workRoot;
    Date now;
    std::string nonce = Pairing::generateNonce();

    World() {
        auto summary = generateSampleSource(scratch.path() / "source", SampleSourceOptions::tiny(3));
        sources = MacSources::locate(summary.root);
        workRoot = scratch.path() / "work";
        now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    }

    HeadStartRunner runner() const {
        return HeadStartRunner(sources, workRoot, HighWaterStore(scratch.path() / "high-water.json"),
                               {"salt", nonce});
    }
};

// Sets the calling thread's hook for as long as it lives.
struct HookScope {
    explicit HookScope(ReadOnlyDatabase::PartCopiedHook hook) {
        ReadOnlyDatabase::setPartCopiedHook(std::move(hook));
    }
    ~HookScope() { ReadOnlyDatabase::setPartCopiedHook(nullptr); }
};

// A book read holds its Messages copy until the second read has either copied its own or is
// waiting for the turn; every copy counts the Messages copies on disk at that moment.
TEST(ReaderCopyTurn, ASecondReadNeverCopiesBesideTheFirst) {
    struct Case {
        const char* what;
        std::function<void(const World&)> read;
    };
    const Case cases[] = {
        {"sync build", [](const World& w) { w.runner().build(std::nullopt, w.now, {}, nullptr, nullptr); }},
        {"head start", [](const World& w) { w.runner().prepareSince(std::nullopt, w.now, {}); }},
        {"book read", [](const World& w) { BookFactsReader::read(w.sources, w.workRoot); }},
    };
    for (const Case& c : cases) {
        World world;
        std::atomic<int> most{0};
        std::atomic<bool> firstCopied{false}, secondCopied{false};
        auto count = [&] {
            int now = messagesCopies(world.workRoot);
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
        };
        auto first = std::async(std::launch::async, [&] {
            HookScope hook([&](std::string_view suffix, const fs::path& part) {
                count();
                if (!suffix.empty() || part.filename() != "chat.db") return;
                firstCopied = true;
                EXPECT_TRUE(plimsy::testing::pollUntil(
                    [&] { return secondCopied.load() || CopyTurn::waiting() > 0; }));
            });
            BookFactsReader::read(world.sources, world.workRoot);
        });
        ASSERT_TRUE(plimsy::testing::pollUntil([&] { return firstCopied.load(); })) << c.what;
        auto second = std::async(std::launch::async, [&] {
            HookScope hook([&](std::string_view suffix, const fs::path& part) {
                count();
                if (suffix.empty() && part.filename() == "chat.db") secondCopied = true;
            });
            c.read(world);
        });
        first.get();
        second.get();
        WorkFolderRemoval::waitUntilIdle();
        EXPECT_TRUE(secondCopied.load()) << c.what;
        EXPECT_EQ(most.load(), 1) << c.what;
    }
}

// The phone's answer goes before the background reads that wait with it, once the read that
// runs is done.
TEST(ReaderCopyTurn, AReadFirstInLineGoesBeforeTheOthersThatWait) {
    World world;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    std::mutex lock;
    std::vector<std::string> order;
    auto read = [&](const char* who, bool first) {
        HookScope hook([&, who](std::string_view suffix, const fs::path& part) {
            if (!suffix.empty() || part.filename() != "chat.db") return;
            std::lock_guard guard(lock);
            order.push_back(who);
        });
        std::optional<CopyTurn::FirstInLine> inLine;
        if (first) inLine.emplace();
        BookFactsReader::read(world.sources, world.workRoot);
    };
    auto running = std::async(std::launch::async, [&] {
        HookScope hook([&](std::string_view suffix, const fs::path& part) {
            if (!suffix.empty() || part.filename() != "chat.db") return;
            holding = true;
            released.wait();
        });
        BookFactsReader::read(world.sources, world.workRoot);
    });
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return holding.load(); }));
    auto background = std::async(std::launch::async, read, "background", false);
    ASSERT_TRUE(plimsy::testing::pollUntil([] { return CopyTurn::waiting() == 1; }));
    auto answer = std::async(std::launch::async, read, "answer", true);
    ASSERT_TRUE(plimsy::testing::pollUntil([] { return CopyTurn::waiting() == 2; }));
    release.set_value();
    running.get();
    answer.get();
    background.get();
    EXPECT_EQ(order, (std::vector<std::string>{"answer", "background"}));
    WorkFolderRemoval::waitUntilIdle();
}

// A read waiting for the turn gives up when its cancel says so (a newer load took its place, or
// the window closed) and makes no folder; the read that runs is not disturbed.
TEST(ReaderCopyTurn, AWaitThatIsCancelledEndsWithoutACopy) {
    World world;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    auto first = std::async(std::launch::async, [&] {
        HookScope hook([&](std::string_view suffix, const fs::path& part) {
            if (!suffix.empty() || part.filename() != "chat.db") return;
            holding = true;
            released.wait();
        });
        return BookFactsReader::read(world.sources, world.workRoot);
    });
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return holding.load(); }));
    std::atomic<bool> cancelled{false};
    auto second = std::async(std::launch::async, [&] {
        ReadOnlyDatabase::CancelScope cancel([&] { return cancelled.load(); });
        BookFactsReader::read(world.sources, world.workRoot);
    });
    ASSERT_TRUE(plimsy::testing::pollUntil([] { return CopyTurn::waiting() == 1; }));
    cancelled = true;
    try {
        second.get();
        ADD_FAILURE() << "a cancelled wait read on";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::sqlite);
        EXPECT_EQ(error.detail(), "read cancelled");
    }
    EXPECT_EQ(CopyTurn::waiting(), 0);
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(world.workRoot)) folders += entry.is_directory();
    EXPECT_EQ(folders, 1);  // the first read's
    release.set_value();
    EXPECT_FALSE(first.get().handles.empty());
    WorkFolderRemoval::waitUntilIdle();
}

}  // namespace reader_copy_turn_test
