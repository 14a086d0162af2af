// The read cache over a generated source that changes step by step the way a Mac's databases
// do: after every step the cached read equals a full uncached read field by field, and the
// counters say which road the cache took.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "signals/cache/mac_read_cache.h"
#include "signals/reading/mac_reader.h"
#include "signals/tests/read_cache_support.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace read_cache_series_test {

namespace fs = std::filesystem;
using testing::expectSameRead;
using testing::keyingForm;
using testing::ScratchDir;

constexpr double kDay = 86'400;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void setMtime(const fs::path& file, std::int64_t nanos) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(nanos / 1'000'000'000);
    times[0].tv_nsec = times[1].tv_nsec = static_cast<long>(nanos % 1'000'000'000);
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// What a step may copy and read, as differences of the counters.
struct Expected {
    std::int64_t snapshots = 0;
    std::int64_t fullMessageReads = 0;
    std::optional<std::int64_t> messageRowsRead;  // when the step knows it
};

class ReadCacheSeries : public ::testing::Test {
protected:
    void SetUp() override {
        // Dense enough that every day some messages leave the 90-day window.
        SampleSourceOptions options = SampleSourceOptions::tiny(11);
        options.messages = 900;
        options.historyDays = 150;
        summary_ = generateSampleSource(dir_ / "root", options);
        root_ = summary_.root;
        now_ = Date::sinceReferenceDate(static_cast<double>(summary_.nowAppleSeconds));
    }

    MacReader::Options options() const { return {now_, mark_, false}; }

    // One step: the cached read against the uncached one, the counters against what the step
    // may copy and read; the mark then moves on as a sent head start's would.
    MacRead step(const std::string& name, const Expected& expected) {
        SCOPED_TRACE(name);
        MacReadCache::Stats before = cache_.stats();
        MacSources sources = MacSources::locate(root_);
        ScratchDir cachedWork;
        MacRead cached = cache_.read(sources, cachedWork.path(), &keyingForm, options());
        ScratchDir work;
        MacRead uncached = MacReader::read(sources, work.path(), &keyingForm, options());
        expectSameRead(cached, uncached, name);

        MacReadCache::Stats after = cache_.stats();
        EXPECT_EQ(after.reads, before.reads + 1);
        EXPECT_EQ(after.snapshots - before.snapshots, expected.snapshots);
        EXPECT_EQ(after.fullMessageReads - before.fullMessageReads, expected.fullMessageReads);
        if (expected.messageRowsRead) {
            EXPECT_EQ(after.messageRowsRead - before.messageRowsRead, *expected.messageRowsRead);
        }
        if (expected.snapshots == 0) {
            EXPECT_EQ(after.bytesSnapshotted, before.bytesSnapshotted);
        } else {
            EXPECT_GT(after.bytesSnapshotted, before.bytesSnapshotted);
        }

        mark_ = HighWater{"f00dfeed",
                          now_,
                          cached.nextMarks.messageRowID,
                          cached.nextMarks.callPK,
                          cached.nextMarks.chatRowID,
                          cached.nextMarks.contactCreatedMicros};
        return cached;
    }

    const fs::path& bookFile(std::size_t i) const { return summary_.books.at(i).file; }

    ScratchDir dir_;
    SampleSourceSummary summary_;
    fs::path root_;
    Date now_;
    std::optional<HighWater> mark_;
    MacReadCache cache_;
};

TEST_F(ReadCacheSeries, CachedReadEqualsAFullReadAfterEveryChange) {
    const auto books = static_cast<std::int64_t>(summary_.books.size());
    ASSERT_GE(books, 3);

    step("first read", {2 + books, 1, std::nullopt});
    step("nothing changed", {0, 0, 0});

    // A changed Messages database is read whole: the rows above the last one seen would not
    // show what changed below it.
    SampleAppend appended = appendMessages(root_, 40, 3);
    MacRead read = step("messages appended", {1, 1, std::nullopt});
    EXPECT_EQ(read.nextMarks.messageRowID, appended.lastRowId);
    EXPECT_FALSE(read.changed->empty());

    addMessage(root_, {.handleId = "newcomer@example.org"});
    addMessage(root_, {.handleId = "+12025550143", .fromMe = true});
    read = step("messages from new handles", {1, 1, std::nullopt});
    EXPECT_TRUE(read.changed->contains("newcomer@example.org"));

    addCall(root_, {.address = "+12025550143", .originated = true});
    read = step("a new call", {1, 0, 0});
    EXPECT_EQ(read.changed->size(), 1u);
    {
        MacReadCache::Locked locked = cache_.lock();
        EXPECT_EQ(locked.calls()->count, read.counts.calls);  // read in full, not only the new row
    }

    SampleCardTouch touch = touchAddressBook(bookFile(1), 5);
    step("a touched address book", {1, 0, 0});

    SampleCard card;
    card.firstName = "Ada";
    card.phones = {"(202) 555-0143"};
    card.created = static_cast<double>(summary_.nowAppleSeconds);
    addCard(bookFile(0), card);
    read = step("a new card", {1, 0, 0});
    EXPECT_TRUE(read.changed->contains(*keyingForm("+12025550143")));
    EXPECT_EQ(read.nextMarks.contactCreatedMicros, summary_.nowAppleSeconds * 1'000'000);

    std::int64_t lastRow = read.nextMarks.messageRowID;
    rewindMessages(root_, lastRow - 60);
    mark_.reset();  // after a restore the phone starts over
    read = step("messages rewound", {1, 1, std::nullopt});
    EXPECT_LT(read.nextMarks.messageRowID, lastRow);

    // However old the kept read, an unchanged database is not copied; a changed one is read whole.
    const Date readAt = now_;
    now_ = readAt.adding(kDay - 1);
    step("almost a day, nothing changed", {0, 0, 0});
    appended = appendMessages(root_, 10, 8);
    step("almost a day, messages appended", {1, 1, std::nullopt});
    now_ = readAt.adding(kDay);
    appended = appendMessages(root_, 10, 9);
    step("a day passed, messages appended", {1, 1, std::nullopt});
    now_ = now_.adding(3 * kDay);
    read = step("three more days, nothing changed", {0, 0, 0});
    EXPECT_FALSE(read.changed->empty());  // messages that left the 90-day window

    // A book that fails, then recovers under the size and time it had when it failed.
    const fs::path failing = bookFile(2);
    const std::string good = bytesOf(failing);
    writeBytes(failing, std::string(good.size(), 'x'));
    std::optional<MacReadCache::Stamp> failedStamp = MacReadCache::Stamp::of(failing);
    // A copy whose log cannot be folded in fails as a snapshot; one without a log opens and
    // fails at its card table.
    const std::int64_t copied = fs::exists(failing.string() + "-wal") ? 0 : 1;
    read = step("an address book fails", {copied, 0, 0});
    {
        MacReadCache::Locked locked = cache_.lock();
        const MacReadCache::BookState& state = locked.books().at(failing);
        EXPECT_FALSE(state.readable);
        EXPECT_FALSE(state.stamp.has_value());
    }
    writeBytes(failing, good);
    setMtime(failing, failedStamp->mtime);
    ASSERT_EQ(fs::file_size(failing), static_cast<std::uintmax_t>(failedStamp->size));
    // The stamp still moved: the file's header and its change time say it changed.
    ASSERT_NE(MacReadCache::Stamp::of(failing), failedStamp);
    read = step("the address book recovers", {1, 0, 0});
    {
        MacReadCache::Locked locked = cache_.lock();
        EXPECT_TRUE(locked.books().at(failing).readable);
    }
    EXPECT_TRUE(read.cardHandles->contains(*keyingForm(touch.addedPhoneE164)));
}

TEST_F(ReadCacheSeries, ConcurrentReadsEqualSerialOnes) {
    constexpr int kThreads = 6;
    MacReadCache serial;
    ScratchDir works;
    int made = 0;
    auto readSerially = [&](MacReadCache& cache) {
        ScratchDir work;
        return cache.read(MacSources::locate(root_), work.path(), &keyingForm, options());
    };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) appendMessages(root_, 25, 4);
        if (round == 2) {
            addCall(root_, {.address = "+12025550199"});
            touchAddressBook(bookFile(0), 6);
        }
        MacReadCache::Stats serialBefore = serial.stats();
        MacRead expected = readSerially(serial);
        const std::int64_t serialCopies = serial.stats().snapshots - serialBefore.snapshots;
        MacReadCache::Stats before = cache_.stats();

        std::vector<MacRead> results(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            fs::path work = works / ("w" + std::to_string(made++));
            threads.emplace_back([&, i, work] {
                results[static_cast<std::size_t>(i)] =
                    cache_.read(MacSources::locate(root_), work, &keyingForm, options());
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (const MacRead& result : results) expectSameRead(result, expected, "concurrent read");

        // One read copied what changed; the others, after it under the lock, copied nothing.
        MacReadCache::Stats after = cache_.stats();
        EXPECT_EQ(after.reads - before.reads, kThreads);
        EXPECT_EQ(after.snapshots - before.snapshots, serialCopies);
    }
}

}  // namespace read_cache_series_test
}  // namespace plimsy
