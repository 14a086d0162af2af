// The phone pulling while a case measures: a stand-in phone on a thread of its own that pulls
// from the application's sync server over the loopback once a second, as a phone left open on
// the sync screen does, so that the window's figures take in the host's work for each pull.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "people/sync/sync_secrets.h"

namespace plimsy::bench {

class PhonePulls {
public:
    // Starts pulling at once from the application listening on `port`, paired with `secrets`.
    PhonePulls(const SyncSecrets& secrets, std::uint16_t port);
    // Stops after the pull that runs.
    ~PhonePulls();
    PhonePulls(const PhonePulls&) = delete;
    PhonePulls& operator=(const PhonePulls&) = delete;

    // Pulls ended, and of them the ones that failed.
    int pulls() const { return pulls_->load(); }
    int failures() const { return failures_->load(); }

private:
    std::shared_ptr<std::atomic<int>> pulls_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> failures_ = std::make_shared<std::atomic<int>>(0);
    std::jthread thread_;
};

}  // namespace plimsy::bench
