// The background writer of the sealed mirror: coalescing, order and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "signals/synchost/mac_mirror_writer.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;

namespace mirror_writer_test {

// The host's side: `current` is the epoch of the mirror in memory. Records the epoch of every
// mirror written; holds the write of a chosen epoch until opened, and fails while `failing` is set.
struct RecordingFile {
    std::mutex lock;
    std::string current;
    std::condition_variable changed;
    std::vector<std::string> written;
    std::string holdEpoch;
    bool holding = false;  // a held write has started
    bool open = false;
    bool failing = false;

    MacMirrorWriter::Take take() {
        return [this]() -> std::shared_ptr<const SyncMirror> {
            std::lock_guard guard(lock);
            return std::make_shared<SyncMirror>(current);
        };
    }
    void change(MacMirrorWriter& writer, const std::string& epoch) {
        {
            std::lock_guard guard(lock);
            current = epoch;
        }
        writer.markChanged(SyncSecrets{});
    }
    MacMirrorWriter::Write write() {
        return [this](const SyncMirror& mirror, const SyncSecrets&) {
            std::unique_lock guard(lock);
            if (mirror.epoch == holdEpoch) {
                holding = true;
                changed.notify_all();
                changed.wait(guard, [this] { return open; });
            }
            if (failing) return false;
            written.push_back(mirror.epoch);
            return true;
        };
    }
    void waitUntilHeld() {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return holding; });
    }
    void release() {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

}  // namespace mirror_writer_test

using mirror_writer_test::RecordingFile;

TEST(MacMirrorWriter, ABurstOfEditsCostsFewWritesAndTheLastOneLands) {
    RecordingFile file;
    file.holdEpoch = "e1";
    MacMirrorWriter writer(file.take(), file.write());
    file.change(writer, "e1");
    file.waitUntilHeld();
    for (int n = 2; n <= 20; ++n) file.change(writer, "e" + std::to_string(n));
    file.release();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(file.written, (std::vector<std::string>{"e1", "e20"}));
}

TEST(MacMirrorWriter, AWriteAtOnceIsNeverFollowedByAnOlderMirror) {
    RecordingFile file;
    file.holdEpoch = "e1";
    MacMirrorWriter writer(file.take(), file.write());
    file.change(writer, "e1");
    file.waitUntilHeld();
    file.change(writer, "e2");  // waits behind e1
    bool written = false;
    std::thread direct([&] { written = writer.writeNow(SyncMirror("e3"), SyncSecrets{}); });
    file.release();
    direct.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(writer.flush());
    ASSERT_FALSE(file.written.empty());
    EXPECT_EQ(file.written.back(), "e3");
    EXPECT_EQ(std::count(file.written.begin(), file.written.end(), "e3"), 1);
}

TEST(MacMirrorWriter, AFailedWriteIsReportedAndTriedAgain) {
    RecordingFile file;
    MacMirrorWriter writer(file.take(), file.write());
    file.failing = true;
    file.change(writer, "e1");
    EXPECT_FALSE(writer.flush());  // tried again in the flush, still failing
    EXPECT_TRUE(writer.failed());
    {
        std::lock_guard guard(file.lock);
        file.failing = false;
    }
    EXPECT_TRUE(writer.flush());  // the kept mirror lands on the next try
    EXPECT_FALSE(writer.failed());
    EXPECT_EQ(file.written, (std::vector<std::string>{"e1"}));

    // A failed write at once is reported at once and keeps the writer failed until one lands.
    file.failing = true;
    EXPECT_FALSE(writer.writeNow(SyncMirror("e2"), SyncSecrets{}));
    EXPECT_TRUE(writer.failed());
    file.failing = false;
    EXPECT_TRUE(writer.writeNow(SyncMirror("e3"), SyncSecrets{}));
    EXPECT_FALSE(writer.failed());
}

TEST(MacMirrorWriter, AFailedBackgroundWriteIsReportedAtOnceAndLandsOnceTheDiskHasRoom) {
    RecordingFile file;
    std::mutex lock;
    std::vector<bool> failedWhenReported;
    MacMirrorWriter* writerSeen = nullptr;
    const auto reports = [&] {
        std::lock_guard guard(lock);
        return failedWhenReported.size();
    };
    // A disk that is full: every write fails until there is room again.
    file.failing = true;
    MacMirrorWriter writer(
        file.take(), file.write(),
        [&] {
            std::lock_guard guard(lock);
            failedWhenReported.push_back(writerSeen->failed());
        },
        std::chrono::milliseconds(20));
    writerSeen = &writer;
    file.change(writer, "e1");
    // Reported without a flush, an edit or a quit.
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return reports() >= 1; }));
    EXPECT_TRUE(writer.failed());
    {
        std::lock_guard guard(file.lock);
        file.failing = false;
    }
    // Tried again by itself: nothing else happens here.
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return reports() >= 2; }));
    EXPECT_FALSE(writer.failed());
    {
        std::lock_guard guard(file.lock);
        EXPECT_EQ(file.written, (std::vector<std::string>{"e1"}));
    }
    std::lock_guard guard(lock);
    EXPECT_EQ(failedWhenReported, (std::vector<bool>{true, false}));
}

TEST(MacMirrorWriter, DroppedMirrorsAreNotWrittenAndTheLastWaitsAtTheEnd) {
    RecordingFile file;
    file.holdEpoch = "e1";
    {
        MacMirrorWriter writer(file.take(), file.write());
        file.change(writer, "e1");
        file.waitUntilHeld();
        file.change(writer, "e2");
        // Opens the held write a little later, while drop() waits for it.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            file.release();
        });
        writer.drop();
        opener.join();
        EXPECT_TRUE(writer.flush());
        file.change(writer, "e3");
    }  // the writer's end writes what waits
    EXPECT_EQ(file.written, (std::vector<std::string>{"e1", "e3"}));
}
