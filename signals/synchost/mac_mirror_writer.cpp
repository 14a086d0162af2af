/*
 * Numbers every mark and compares it with the newest number written, so that an outdated mirror is
 * recognised and left out. markChanged raises the number and wakes the thread, which takes the
 * mirror and writes it in writeMarked; writeNow and drop raise written_ to overtake marks still
 * waiting. Where both locks are held, fileLock_ is taken first, and lock_ is released before a
 * mirror is taken, written or reported.
 */
#include "signals/synchost/mac_mirror_writer.h"

#include <algorithm>
#include <utility>

namespace plimsy {

MacMirrorWriter::MacMirrorWriter(Take take, Write write, Reported reported,
                                 std::chrono::milliseconds retryPause)
    : take_(std::move(take)),
      write_(std::move(write)),
      reported_(std::move(reported)),
      retryPause_(retryPause) {}

MacMirrorWriter::~MacMirrorWriter() {
    // Must come before stopping_ is set and the thread joined, as the thread is what serves a
    // waiting mark.
    flush();
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void MacMirrorWriter::markChanged(const SyncSecrets& secrets, AfterWrite after) {
    {
        std::lock_guard guard(lock_);
        secrets_ = secrets;
        after_ = std::move(after);
        ++marked_;
        dirty_ = true;
        // Started at the first mark and under lock_, so two first marks at once can't start two
        // threads.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void MacMirrorWriter::run() {
    std::unique_lock guard(lock_);
    std::chrono::milliseconds pause = retryPause_;
    for (;;) {
        const auto wanted = [this] { return dirty_ || stopping_; };
        if (retry_) {
            // A failed write is tried again after a pause, unless a new mark comes first.
            if (!changed_.wait_for(guard, pause, [&] { return wanted() || !retry_; })) {
                // The pause ran out with no new mark, so the retry is raised as if it were one.
                // From the default, the pauses run 2, 4, 8, 16, 32 and then 60 seconds.
                retry_ = false;
                dirty_ = true;
                pause = std::min(pause * 2, longestRetryPause);
            }
        } else {
            changed_.wait(guard, [&] { return wanted() || retry_; });
        }
        if (!dirty_) {
            if (stopping_) return;  // stopping with nothing left
            continue;
        }
        // Lowered before the mirror is taken: a mark made during the write raises it again and
        // gets its own turn.
        dirty_ = false;
        busy_ = true;
        guard.unlock();
        const bool flipped = writeMarked();
        if (flipped && reported_) reported_();
        guard.lock();
        busy_ = false;
        if (!failed_) pause = retryPause_;
        changed_.notify_all();
    }
}

bool MacMirrorWriter::writeMarked() {
    std::uint64_t number = 0;
    {
        std::lock_guard guard(lock_);
        number = marked_;
        if (number <= written_) return false;
    }
    // The mirror includes every change marked up to `number`, and perhaps later ones.
    std::shared_ptr<const SyncMirror> mirror = take_();
    std::lock_guard file(fileLock_);
    std::optional<SyncSecrets> secrets;
    AfterWrite after;
    {
        std::lock_guard guard(lock_);
        // Checked again because fileLock_ may have been waited for. If number is 5 and a writeNow
        // has meanwhile raised written_ to 5, writing this mirror would put older data over newer.
        if (number <= written_ || !mirror) return false;  // dropped, or written at once meanwhile
        secrets = secrets_;
        after = after_;
    }
    const bool ok = secrets && write_(*mirror, *secrets);
    if (ok && after) after();
    std::lock_guard guard(lock_);
    // A drop during the write has raised written_, so the outcome no longer counts and a failure
    // starts no retry.
    if (number <= written_) return false;
    // failed_ still holds the previous outcome here: equal to ok means failure turned to success
    // or the reverse.
    const bool flipped = failed_ == ok;
    failed_ = !ok;
    retry_ = !ok;
    if (ok) written_ = number;
    if (!ok) refused_ = std::max(refused_, number);
    return flipped;
}

bool MacMirrorWriter::writeNow(const SyncMirror& mirror, const SyncSecrets& secrets) {
    std::lock_guard file(fileLock_);
    std::uint64_t supersedes = 0;
    {
        std::lock_guard guard(lock_);
        // Read before the write: if mark 8 arrives while 7 is being covered, written_ becomes 7
        // and dirty_ stays up for 8.
        supersedes = marked_;
    }
    const bool ok = write_(mirror, secrets);
    std::lock_guard guard(lock_);
    failed_ = !ok;
    if (ok) {
        written_ = std::max(written_, supersedes);
        retry_ = false;
        if (marked_ <= written_) dirty_ = false;
    }
    changed_.notify_all();
    return ok;
}

void MacMirrorWriter::drop() {
    {
        std::lock_guard guard(lock_);
        dirty_ = false;
        retry_ = false;
        failed_ = false;
        written_ = marked_;
    }
    // A write that took its copy before the drop finishes first; one that did not yet lock the
    // file sees the drop and writes nothing.
    std::lock_guard file(fileLock_);
}

bool MacMirrorWriter::flush() {
    {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !dirty_ && !busy_; });
        if (!retry_) return !failed_;
        // Tried once more on this thread: the mark is still newer than anything written.
        retry_ = false;
    }
    if (writeMarked() && reported_) reported_();
    return !failed();
}

bool MacMirrorWriter::failed() const {
    std::lock_guard guard(lock_);
    return failed_;
}

std::uint64_t MacMirrorWriter::newestRefusedMark() const {
    std::lock_guard guard(lock_);
    return refused_;
}

bool MacMirrorWriter::holdsUnwritten() const {
    std::lock_guard guard(lock_);
    // failed_ alone is not enough, since a writeNow can fail when every mark is already on disk.
    return failed_ && marked_ > written_;
}

bool MacMirrorWriter::underWay() const {
    std::lock_guard guard(lock_);
    return dirty_ || busy_;
}

}  // namespace plimsy
