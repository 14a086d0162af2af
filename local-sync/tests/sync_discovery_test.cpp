#include "local-sync/sync_service_discovery.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "local-sync/connection_pipe.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/avahi_test_env.h"
#include "local-sync/tests/transport_test_support.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/sync_wire.h"

namespace plimsy {
namespace sync_discovery_test {

using namespace std::chrono_literals;
using testing::EventLog;
using testing::FakeHostStore;

// The browser's latest result set, and a wait for a set that fits.
class Found {
public:
    SyncBrowser::ResultsHandler handler() {
        return [this](const std::vector<SyncBrowser::Result>& results) {
            std::lock_guard guard(lock_);
            results_ = results;
            changed_.notify_all();
        };
    }
    bool waitFor(const std::function<bool(const std::vector<SyncBrowser::Result>&)>& fits) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, testing::waitDeadline(), [&] { return fits(results_); });
    }
    std::vector<SyncBrowser::Result> results() {
        std::lock_guard guard(lock_);
        return results_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<SyncBrowser::Result> results_;
};

bool lists(const std::vector<SyncBrowser::Result>& results, const std::string& name, std::uint16_t port) {
    for (const SyncBrowser::Result& result : results)
        if (result.name == name &&
            result.endpoint == SyncEndpoint::hostPort(SyncIPv4Address::loopback(), port))
            return true;
    return false;
}

TEST(SyncDiscoveryTest, ComputerNameIsTheFirstLabelOfTheHostName) {
    std::string name = localComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('.'), std::string::npos);
}

// Through a real avahi-daemon on loopback: the server is advertised (even when the system bus and
// the daemon come up after it, as after a restart of either), found and resolved by the browser
// (started before them too), paired with at the address found, renamed when its name is taken,
// and withdrawn when it stops.
TEST(SyncDiscoveryTest, AdvertisedServerIsFoundAndPairedWith) {
    testing::AvahiTestEnv env;
    if (auto why = env.pointAtBus()) GTEST_SKIP() << "no private Avahi: " << *why;

    auto store = std::make_shared<FakeHostStore>();
    EventLog log;
    SyncServer server("Plimsy Test Mac", store);
    server.setOnEvent(log.handler());
    server.start();
    auto listening = log.waitFor(SyncServer::Event::Kind::listening);
    ASSERT_TRUE(listening);
    std::uint16_t port = listening->port();

    SyncQueue queue("test.browse");
    Found found;
    SyncBrowser browser{std::string(SyncWire::serviceType), std::string(SyncNetworkPolicy::domain)};
    browser.setResultsHandler(found.handler());
    browser.start(queue);

    if (auto why = env.startBus()) GTEST_SKIP() << "no private Avahi: " << *why;
    if (auto why = env.startAvahi()) GTEST_SKIP() << "no private Avahi: " << *why;
    ASSERT_TRUE(found.waitFor([&](const auto& results) { return lists(results, "Plimsy Test Mac", port); }))
        << found.results().size() << " results; the daemon's log:\n"
        << env.avahiLog();

    // A phone connects to the address the browser found.
    SyncBrowser::Result mac = found.results().front();
    {
        SyncQueue phoneQueue("test.phone");
        auto connection = SyncConnection::to(mac.endpoint, SyncNetworkPolicy::parameters(false));
        ready(connection, phoneQueue, testing::waitDeadline());
        ConnectionPipe pipe(connection, testing::waitDeadline());
        SyncSecrets secrets = SyncPhoneSession::pair(FakeHostStore::code, pipe);
        EXPECT_EQ(secrets, store->stored());
        connection->cancel();
    }

    // A second Mac of the same name is published under the daemon's next name.
    {
        EventLog otherLog;
        SyncServer other("Plimsy Test Mac", store);
        other.setOnEvent(otherLog.handler());
        other.start();
        auto otherListening = otherLog.waitFor(SyncServer::Event::Kind::listening);
        ASSERT_TRUE(otherListening);
        EXPECT_TRUE(found.waitFor([&](const auto& results) {
            return lists(results, "Plimsy Test Mac", port) &&
                   lists(results, "Plimsy Test Mac #2", otherListening->port());
        }));
    }

    server.stop();
    EXPECT_TRUE(found.waitFor([](const auto& results) { return results.empty(); }));
    server.start();
    EXPECT_TRUE(found.waitFor([](const auto& results) { return results.size() == 1; }));
    EXPECT_EQ(log.count(SyncServer::Event::Kind::failed), 0u);

    browser.cancel();
    server.stop();
}

}  // namespace sync_discovery_test
}  // namespace plimsy
