// The phone syncing while a case measures: a stand-in phone on a thread of its own that syncs
// with the application's sync server over the loopback once a second, as a phone left open on
// the sync screen does while its user places people, so that the window's figures take in the
// host's work for each sync: the pull, and a push of one moved placement that the host writes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::bench {

class PhonePulls {
public:
    // Starts syncing at once with the application listening on `port`, paired with `secrets`;
    // the phone holds `items` (the phone side the application was paired with) and moves one of
    // its placements to another ring before each sync.
    PhonePulls(const SyncSecrets& secrets, std::uint16_t port, SyncPhoneItems items);
    // Stops after the sync that runs.
    ~PhonePulls();
    PhonePulls(const PhonePulls&) = delete;
    PhonePulls& operator=(const PhonePulls&) = delete;

    // Syncs ended, and of them the ones that failed.
    int pulls() const { return pulls_->load(); }
    int failures() const { return failures_->load(); }
    // Syncs that pushed a moved placement the application took.
    int pushes() const { return pushes_->load(); }

private:
    std::shared_ptr<std::atomic<int>> pulls_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> failures_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> pushes_ = std::make_shared<std::atomic<int>>(0);
    std::jthread thread_;
};

}  // namespace plimsy::bench
