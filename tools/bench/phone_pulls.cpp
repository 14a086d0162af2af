#include "tools/bench/phone_pulls.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "local-sync/sync_client.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_wire.h"

namespace plimsy::bench {

namespace {

// A phone that keeps its ledger, takes every delta without storing it, and pushes what it
// holds: the ledger sends only what changed since the last push the application took.
class SyncingPhone : public SyncPhoneStore {
public:
    explicit SyncingPhone(SyncPhoneItems items) : held(std::move(items)) {}

    SyncPhoneItems held;
    SyncPhoneLedger stored;

    // Its user moves the next placement one ring outwards (the outermost back to the centre).
    void moveOnePlacement() {
        if (held.items.placements.empty()) return;
        SyncPlacement& moved = held.items.placements[next_++ % held.items.placements.size()];
        moved.ring =
            moved.ring == Ring::outer ? Ring::inner : static_cast<Ring>(static_cast<int>(moved.ring) + 1);
        moved.actedAt = Date::now();
        moved.device = SyncDevice::phone;
        movedKey_ = std::string(SyncRecordKey::placement) + moved.id;
        movedDigest_ = moved.digest();
    }
    // Whether the application has taken the last placement moved.
    bool tookTheMove() const {
        const auto taken = stored.acked.find(movedKey_);
        return taken != stored.acked.end() && taken->second == movedDigest_;
    }

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta&, const std::string&, Date) override { return {}; }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return held; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }

private:
    std::size_t next_ = 0;
    std::string movedKey_, movedDigest_;
};

}  // namespace

PhonePulls::PhonePulls(const SyncSecrets& secrets, std::uint16_t port, SyncPhoneItems items)
    : thread_([secrets, port, items = std::move(items), pulls = pulls_, failures = failures_,
               pushes = pushes_](std::stop_token stop) {
          const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
          if (!route) return;
          const SyncClient::Budget budget{SyncDuration(3000), SyncDuration(4000), SyncDuration(60'000),
                                          SyncDuration(120'000)};
          SyncingPhone phone(items);
          while (!stop.stop_requested()) {
              const auto started = std::chrono::steady_clock::now();
              phone.moveOnePlacement();
              try {
                  SyncClient::pull(secrets, phone, SyncWants::app(), *route, budget, SyncWire::version, 7,
                                   true, stop);
                  if (phone.tookTheMove()) pushes->fetch_add(1);
              } catch (const std::exception& error) {
                  if (stop.stop_requested()) break;
                  if (failures->fetch_add(1) == 0) std::fprintf(stderr, "a sync failed: %s\n", error.what());
              }
              pulls->fetch_add(1);
              // Once a second from the start of the last sync; at once after one that took longer.
              while (!stop.stop_requested() &&
                     std::chrono::steady_clock::now() < started + std::chrono::seconds(1))
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      }) {}

PhonePulls::~PhonePulls() {
    thread_.request_stop();
}

}  // namespace plimsy::bench
