#include "tools/bench/phone_pulls.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "local-sync/sync_client.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_wire.h"

namespace plimsy::bench {

namespace {

// A phone that keeps its ledger and takes every delta without storing it; it has nothing to
// push, so each pull is hello, delta and ack.
class PullingPhone : public SyncPhoneStore {
public:
    SyncPhoneLedger stored;

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta&, const std::string&, Date) override { return {}; }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return std::nullopt; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
};

}  // namespace

PhonePulls::PhonePulls(const SyncSecrets& secrets, std::uint16_t port)
    : thread_([secrets, port, pulls = pulls_, failures = failures_](std::stop_token stop) {
          const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
          if (!route) return;
          const SyncClient::Budget budget{SyncDuration(3000), SyncDuration(4000), SyncDuration(60'000),
                                          SyncDuration(120'000)};
          PullingPhone phone;
          while (!stop.stop_requested()) {
              const auto started = std::chrono::steady_clock::now();
              try {
                  SyncClient::pull(secrets, phone, SyncWants::app(), *route, budget, SyncWire::version, 7,
                                   true, stop);
              } catch (const std::exception& error) {
                  if (stop.stop_requested()) break;
                  if (failures->fetch_add(1) == 0) std::fprintf(stderr, "a pull failed: %s\n", error.what());
              }
              pulls->fetch_add(1);
              // Once a second from the start of the last pull; at once after a pull that took longer.
              while (!stop.stop_requested() &&
                     std::chrono::steady_clock::now() < started + std::chrono::seconds(1))
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      }) {}

PhonePulls::~PhonePulls() {
    thread_.request_stop();
}

}  // namespace plimsy::bench
