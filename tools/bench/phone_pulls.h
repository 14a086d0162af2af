// The phone syncing while a case measures: a stand-in phone in a process of its own that syncs
// with the application's sync server over the loopback once a second, as a phone left open on
// the sync screen does while its user places people, so that the window's figures take in the
// host's work for each sync: the pull, and a push of one moved placement that the host writes.
// A phone is another device: on a thread of the benchmark's own process it shared the window's
// allocator and took the window's core in the middle of its frames, which no phone does. In a
// process of its own it runs in the idle class, so it takes no core from the window either.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::bench {

class PhonePulls {
public:
    // Starts syncing at once with the application listening on `port`, paired with `secrets`;
    // the phone holds `items` (the phone side the application was paired with) and moves one of
    // its placements to another ring before each sync. The phone is this program again, run as
    // `phone-pulls FILE` (runAsPhone), with what it holds in FILE.
    PhonePulls(const SyncSecrets& secrets, std::uint16_t port, const SyncPhoneItems& items);
    // Stops after the sync that runs, and waits for the phone's process to end.
    ~PhonePulls();
    PhonePulls(const PhonePulls&) = delete;
    PhonePulls& operator=(const PhonePulls&) = delete;

    // Syncs ended, and of them the ones that failed.
    int pulls() const { return pulls_->load(); }
    int failures() const { return failures_->load(); }
    // Syncs that pushed a moved placement the application took.
    int pushes() const { return pushes_->load(); }

    // The phone's process: syncs as above with what `file` holds, telling each sync's end on its
    // standard output, until its standard input ends. Returns the process's exit code.
    static int runAsPhone(const std::string& file);

private:
    std::shared_ptr<std::atomic<int>> pulls_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> failures_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> pushes_ = std::make_shared<std::atomic<int>>(0);
    std::string file_;
    pid_t phone_ = -1;
    int toPhone_ = -1;    // the phone's standard input: closed to stop it
    std::jthread heard_;  // reads what the phone tells
};

}  // namespace plimsy::bench
