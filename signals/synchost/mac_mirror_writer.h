// Writes the sealed mirror file off the caller's thread. An edit from the window changes the
// host's mirror in memory and marks it changed; the writer's thread then takes the mirror as it
// is (a shared reference, briefly under the host's lock; the host copies a mirror before changing
// it while a write holds it), seals it and writes it. Marks made while a write runs are all served
// by the next one, so a burst of edits costs one or two writes and the window never waits for
// sealing or the disk.
//
// A background write that fails is reported at once (through `Reported`, on the writer's thread)
// and its changes stay marked: the thread tries again by itself, after a pause that grows from
// `retryPause` to `longestRetryPause`, until a write lands; that too is reported.
//
// Thread safety: every member may be called from any thread, but `flush` and the destructor take
// the host's lock (through `Take`) and must not be called with it held. Writes of the file, in
// the background or at once, never overlap and never go back in time: a mirror taken for an
// earlier mark is never written after a later mirror was written at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "people/mirror/sync_mirror.h"
#include "people/sync/sync_secrets.h"

namespace plimsy {

class MacMirrorWriter {
public:
    // The mirror to write now, taken under the host's lock and left unchanged while held; nothing
    // when there is none any more (the pairing was forgotten).
    using Take = std::function<std::shared_ptr<const SyncMirror>()>;
    // Seals and writes one mirror; false when nothing was written. Never two at once.
    using Write = std::function<bool(const SyncMirror&, const SyncSecrets&)>;
    // Runs after a background write that succeeded, still in the writer's turn.
    using AfterWrite = std::function<void()>;
    // Runs on the writer's thread, with no lock held, when a background write has made failed()
    // change: a write failed after one that landed, or landed after one that failed.
    using Reported = std::function<void()>;

    static constexpr std::chrono::milliseconds defaultRetryPause{2'000};
    static constexpr std::chrono::milliseconds longestRetryPause{60'000};

    MacMirrorWriter(Take take, Write write, Reported reported = {},
                    std::chrono::milliseconds retryPause = defaultRetryPause);
    // Writes a change still waiting (or, after a failed write, tries once more), then stops.
    ~MacMirrorWriter();
    MacMirrorWriter(const MacMirrorWriter&) = delete;
    MacMirrorWriter& operator=(const MacMirrorWriter&) = delete;

    // Notes that the mirror changed and is to be written under these secrets; returns at once.
    void markChanged(const SyncSecrets& secrets, AfterWrite after = {});
    // Writes the mirror now, after a write in progress; every change marked before is part of it
    // and is not written again. True when written.
    bool writeNow(const SyncMirror& mirror, const SyncSecrets& secrets);
    // Forgets the marked changes and waits for a write in progress: after it, nothing marked
    // earlier touches the file.
    void drop();
    // Waits until the marked changes are written; after a failed write, tries once more. True
    // when the last write succeeded (or there was none).
    bool flush();
    // The last write, in the background or at once, failed and nothing was written since.
    bool failed() const;
    // A marked change is in memory only: its write failed and no later write carried it.
    bool holdsUnwritten() const;
    // The newest mark a background write failed to carry: it grows with each change whose write
    // was refused, not with a try again of the same changes.
    std::uint64_t newestRefusedMark() const;
    // A mark waits for the thread, or the thread is taking, sealing or writing a mirror.
    bool underWay() const;

private:
    void run();
    // Takes and writes the mirror of the newest mark unless a later write made it needless; true
    // when that changed failed().
    bool writeMarked();

    const Take take_;
    const Write write_;
    const Reported reported_;
    const std::chrono::milliseconds retryPause_;
    mutable std::mutex lock_;  // guards the members below; never held while taking or writing
    std::condition_variable changed_;
    std::optional<SyncSecrets> secrets_;
    AfterWrite after_;
    bool dirty_ = false;  // a mark waits for the thread
    bool busy_ = false;   // the thread is taking or writing
    bool failed_ = false;
    bool retry_ = false;  // the last background write failed; the thread or flush tries again
    bool stopping_ = false;
    std::uint64_t marked_ = 0;
    std::uint64_t written_ = 0;  // the newest mark on disk, or dropped
    std::uint64_t refused_ = 0;  // the newest mark a background write failed to carry
    std::mutex fileLock_;        // held while the file is written
    std::thread thread_;
};

}  // namespace plimsy
