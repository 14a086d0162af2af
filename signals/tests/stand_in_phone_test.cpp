// The stand-in phone (plimsy-phone's store) paired with the Mac sync host over loopback TCP: one
// pull leaves the host holding the sample's phone side, its Reconnect snapshot included.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "local-sync/sync_client.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/patient_budget.h"
#include "people/sync/sync_wire.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/plimsy-phone/stand_in_phone.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;

namespace stand_in_phone_test {

// The server's port once it listens, and how many sessions have ended.
class ServerEvents {
public:
    void take(const SyncServer::Event& event) {
        std::lock_guard guard(lock_);
        if (event.kind() == SyncServer::Event::Kind::listening) port_ = event.port();
        if (event.kind() == SyncServer::Event::Kind::session ||
            event.kind() == SyncServer::Event::Kind::sessionError)
            ++ended_;
        changed_.notify_all();
    }
    std::uint16_t port() {
        std::unique_lock lock(lock_);
        changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return port_ != 0; });
        return port_;
    }
    bool ended(int n) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return ended_ >= n; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint16_t port_ = 0;
    int ended_ = 0;
};

TEST(StandInPhone, APullLeavesTheHostWithThePhoneSideAndItsReconnectSnapshot) {
    plimsy::testing::ScratchDir dir;
    const SampleSourceSummary summary = generateSampleSource(dir / "src", SampleSourceOptions::tiny(3));
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    auto host = std::make_shared<MacSyncHost>(
        dir / "state", std::make_shared<MemorySyncSecretsStore>(),
        [&] { return MacSources::locate(summary.root); }, dir / "work",
        ThreadPinStore(dir / "state" / "thread-pins.json"), [&] { return now; },
        [] { return FullDiskAccess::State::granted; });
    ServerEvents events;
    SyncServer server("Test Mac", host, std::uint16_t{0});
    server.setOnEvent([&](const SyncServer::Event& event) { events.take(event); });
    server.start();
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(events.port()));
    ASSERT_TRUE(route);

    ASSERT_TRUE(host->setCode("ABCD-2345"));
    const SyncSecrets secrets =
        SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    ASSERT_TRUE(events.ended(1));
    const SamplePhoneSide side = makeSamplePhoneSide(summary, secrets.handleSalt);
    ASSERT_TRUE(side.push.reconnect);
    StandInPhone phone(side);
    SyncClient::pull(secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                     SyncWire::version, std::nullopt, true);
    ASSERT_TRUE(events.ended(2));

    const auto mirror = host->mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->placements.size(), side.push.items.placements.size());
    EXPECT_TRUE(host->macReconnectLive());
    const auto reconnect = host->macReconnectState().phone;
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(*reconnect, *side.push.reconnect);
    server.stop();
}

}  // namespace stand_in_phone_test
