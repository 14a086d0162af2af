// Every reader that keeps what it read from one load to the next — the People and Orbit loads'
// read cache, the sync host's cached build (from its last mark and whole) and the Home page's book
// facts — against a fresh, uncached read of the same files, after each way a Mac's Messages
// database changes under it: rows that reach only the live log, rows deleted in the middle and at
// the top, edits in place (one of them with the files' times put back), a file put in place under
// the same largest ROWID, a vacuum and a check-point. Nothing is copied again when nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cache/salted_key_memo.h"
#include "signals/headstart/book_counts.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/high_water.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/tests/read_cache_support.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace read_cache_fresh_test {

namespace fs = std::filesystem;
using testing::expectSameRead;
using testing::keyingForm;
using testing::ScratchDir;

constexpr std::int64_t kSecondNanos = 1'000'000'000;
constexpr std::int64_t kDayNanos = 86'400 * kSecondNanos;

// The first message row with a handle: a conversation that is not the newest one.
const std::string kFirstHandle =
    "(SELECT handle_id FROM message WHERE handle_id > 0 AND date != 0 ORDER BY ROWID LIMIT 1)";

struct Change {
    const char* name;
    std::function<void(const fs::path& root)> apply;
    bool changes = true;  // false: nothing may be copied or read again
};

class ReadCacheFresh : public ::testing::Test {
protected:
    void SetUp() override {
        summary_ = generateSampleSource(dir_ / "root", SampleSourceOptions::tiny(17));
        root_ = summary_.root;
        now_ = Date::sinceReferenceDate(static_cast<double>(summary_.nowAppleSeconds));
        ASSERT_GT(summary_.messagesInWal, 0);  // the sample starts with rows only in the log
        ASSERT_GT(summary_.groupChats, 0);
        runner_.emplace(MacSources::locate(root_), dir_ / "work", HighWaterStore(dir_ / "high-water.json"),
                        HeadStartRunner::Keying{"salt-1", "nonce-1"});
    }

    // The loads' reader: the read cache the People and Orbit pages share.
    void liveLoad(const Change& change) {
        const MacSources sources = MacSources::locate(root_);
        const MacReadCache::Stats before = live_.stats();
        const MacRead cached = live_.read(sources, work("live"), &keyingForm, {now_, std::nullopt, false});
        const MacRead fresh =
            MacReader::read(sources, work("fresh"), &keyingForm, {now_, std::nullopt, false});
        expectSameRead(cached, fresh, "the loads' read");
        const std::int64_t copies = live_.stats().snapshots - before.snapshots;
        if (change.changes) {
            EXPECT_GT(copies, 0) << "the loads' read copied nothing";
        } else {
            EXPECT_EQ(copies, 0) << "the loads' read copied an unchanged source";
        }
        largestRow_ = fresh.nextMarks.messageRowID;
    }

    // The sync host's reader: its build through its own cache and memo, from the last mark, and
    // the whole build it makes for a phone that asks for everything. A build from a mark shows
    // only what came above it, so only the whole one shows an edit below the mark.
    void syncBuild(const Change& change) {
        SCOPED_TRACE("the sync host's build");
        const MacReadCache::Stats before = sync_.stats();
        const auto expectSameBuild = [&](const std::optional<HighWater>& since, const char* which) {
            SCOPED_TRACE(which);
            const HeadStartRunner::Built cached = runner_->build(since, now_, {}, &sync_, &memo_);
            const HeadStartRunner::Built plain = runner_->build(since, now_, {}, nullptr, nullptr);
            EXPECT_EQ(cached.body.rows, plain.body.rows);
            EXPECT_EQ(cached.body.unsaved, plain.body.unsaved);
            EXPECT_EQ(cached.cardKeys, plain.cardKeys);
            EXPECT_EQ(cached.nextMark, plain.nextMark);
            EXPECT_EQ(cached.counts, plain.counts);
            EXPECT_EQ(cached.threads, plain.threads);
            return plain.nextMark;
        };
        const std::optional<HighWater> next = expectSameBuild(mark_, "from the last mark");
        expectSameBuild(std::nullopt, "everything");
        if (!change.changes) EXPECT_EQ(sync_.stats().snapshots, before.snapshots);
        mark_ = next;
    }

    // The book counts' reader: the facts kept for Home and for every delta.
    void bookFacts(const Change& change) {
        SCOPED_TRACE("the book facts");
        const MacSources sources = MacSources::locate(root_);
        const std::int64_t before = book_.reads();
        auto [kept, readAt] =
            book_.facts(now_, false, sources, [&] { return BookFactsReader::read(sources, dir_ / "work"); });
        EXPECT_EQ(kept, BookFactsReader::readInto(sources, work("facts")));
        EXPECT_EQ(book_.reads() - before, change.changes ? 1 : 0);
    }

    fs::path work(const std::string& what) {
        fs::path folder = dir_ / "copies" / (what + std::to_string(++made_));
        fs::create_directories(folder);
        return folder;
    }

    ScratchDir dir_;
    SampleSourceSummary summary_;
    fs::path root_;
    Date now_;
    int made_ = 0;
    std::int64_t largestRow_ = 0;

    MacReadCache live_;
    MacReadCache sync_;
    SaltedKeyMemo memo_;
    std::optional<HeadStartRunner> runner_;
    std::optional<HighWater> mark_;
    MacBookCountsCache book_;
};

TEST_F(ReadCacheFresh, EveryKeptReadEqualsAFreshOneAfterEveryChange) {
    const fs::path chat = root_ / SampleSourcePaths::messages;
    const fs::path log = chat.string() + "-wal";
    std::int64_t largestBefore = 0;
    const Change changes[] = {
        {"first read", [](const fs::path&) {}},
        {"nothing changed", [](const fs::path&) {}, false},
        {"new rows only in the log",
         [&](const fs::path& root) {
             const auto fileBefore = fs::last_write_time(chat);
             appendMessages(root, 6, 21);
             EXPECT_EQ(fs::last_write_time(chat), fileBefore);
         }},
        {"a conversation deleted, not the newest",
         [](const fs::path& root) {
             const std::string belowTheNewest = " AND ROWID < (SELECT max(ROWID) FROM message)";
             changeMessages(root,
                            {"DELETE FROM chat_message_join WHERE message_id IN (SELECT ROWID FROM message "
                             "WHERE handle_id = " +
                                 kFirstHandle + belowTheNewest + ")",
                             "DELETE FROM message WHERE handle_id = " + kFirstHandle + belowTheNewest});
         }},
        {"rows deleted at the top",
         [](const fs::path& root) {
             changeMessages(root,
                            {"DELETE FROM chat_message_join WHERE message_id > (SELECT max(ROWID) - 3 FROM "
                             "message)",
                             "DELETE FROM message WHERE ROWID > (SELECT max(ROWID) - 3 FROM message)"});
         }},
        {"a date and a direction edited in place",
         [](const fs::path& root) {
             changeMessages(
                 root, {"UPDATE message SET date = (SELECT max(date) FROM message) + 1000000000 "
                        "WHERE ROWID = (SELECT min(ROWID) FROM message WHERE handle_id > 0 AND date > 0)",
                        "UPDATE message SET is_from_me = 1 - is_from_me WHERE ROWID = (SELECT "
                        "min(ROWID) + 7 FROM message WHERE handle_id > 0 AND date > 0)"});
         }},
        {"a vacuum", [](const fs::path& root) { vacuumMessages(root); }},
        {"a check-point", [](const fs::path& root) { checkpointMessages(root); }},
        {"an edit in place, check-pointed, its files' times put back",
         [&](const fs::path& root) {
             const auto fileTime = fs::last_write_time(chat);
             const auto logTime = fs::last_write_time(log);
             const auto fileSize = fs::file_size(chat);
             ASSERT_EQ(fs::file_size(log), 0u);
             changeMessages(root, {"UPDATE message SET date = date - " + std::to_string(40 * kDayNanos) +
                                   " WHERE ROWID = (SELECT max(ROWID) FROM message WHERE handle_id > 0)"});
             checkpointMessages(root);
             fs::last_write_time(chat, fileTime);
             fs::last_write_time(log, logTime);
             // Size and times as they were: only what SQLite and the file system record of the
             // change tells it.
             ASSERT_EQ(fs::file_size(chat), fileSize);
             ASSERT_EQ(fs::file_size(log), 0u);
         }},
        {"another file under the same largest ROWID",
         [&](const fs::path& root) {
             largestBefore = largestRow_;
             replaceMessages(root, -30 * kDayNanos);
         }},
        {"nothing changed again", [](const fs::path&) {}, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(root_);
        liveLoad(change);
        syncBuild(change);
        bookFacts(change);
    }
    EXPECT_EQ(largestRow_, largestBefore);  // the replacement kept the largest ROWID
    WorkFolderRemoval::waitUntilIdle();
}

}  // namespace read_cache_fresh_test
}  // namespace plimsy
