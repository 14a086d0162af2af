/*
 * Tests how the sync client browses for Macs, judges a network path and sleeps until stopped. A
 * scripted browser stands in for discovery: it posts its results and states to the queue and
 * counts its stops, so a test sees both how browse ended and that it stopped the browser exactly
 * once. Lower time bounds show that a call waited, and the shared deadline as upper bound shows
 * that it did not use up a much longer limit.
 */
#include "local-sync/sync_client_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

#include "local-sync/sync_client_failure.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace sync_client_helpers_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Interface = SyncInterfaceType;
using testing::waitDeadline;

// Twice the shared wait deadline: a call given that long and ending within the deadline ended for
// another reason than its time, however slowly the machine runs.
const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(waitDeadline());

// The address is fixed, so two Macs in these tests differ by port alone.
SyncEndpoint mac(std::uint16_t port) {
    return SyncEndpoint::hostPort(SyncIPv4Address{{192, 168, 1, 20}}, port);
}

// A browser that tells its handlers, on the queue, what the script says after each delay.
struct ScriptedBrowser {
    // Left empty, the browser starts and stops but reports nothing.
    std::function<void(SyncBrowser::ResultsHandler&, SyncBrowser::StateHandler&)> script;
    // Shared with the stop function handed out, which can therefore still count after this browser
    // is gone.
    std::shared_ptr<std::atomic<int>> stops = std::make_shared<std::atomic<int>>(0);

    // The returned function reads this object when it is called, so the browser must still exist
    // then. The posted work holds its own copies of the script and the handlers and does not
    // depend on it.
    SyncBrowserStart start() {
        return [this](const SyncQueue& queue, SyncBrowser::ResultsHandler results,
                      SyncBrowser::StateHandler state) -> std::function<void()> {
            if (script) {
                queue.post([script = script, results, state]() mutable { script(results, state); });
            }
            return [stops = stops] { ++*stops; };
        };
    }
};

// The second result repeats the first Mac and adds another. Browse must wait long enough after the
// first to take in the second, list each Mac once, and still return long before the time it was
// given.
TEST(SyncClientHelpersTest, BrowseSettlesSoonAfterTheFirstMac) {
    SyncQueue queue("test.browse");
    ScriptedBrowser browser;
    browser.script = [](SyncBrowser::ResultsHandler& results, SyncBrowser::StateHandler&) {
        results({{mac(1), "One"}});
        results({{mac(1), "One"}, {mac(2), "Two"}});
    };
    auto start = Clock::now();
    std::vector<SyncEndpoint> found = SyncClient::browse(never, queue, {}, browser.start());
    auto took = Clock::now() - start;
    EXPECT_EQ(found, (std::vector<SyncEndpoint>{mac(1), mac(2)}));
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, waitDeadline());
    EXPECT_EQ(browser.stops->load(), 1);
}

TEST(SyncClientHelpersTest, BrowseEndings) {
    SyncQueue queue("test.browse");
    // Nothing found: the whole duration, then an empty list.
    {
        ScriptedBrowser browser;
        auto start = Clock::now();
        EXPECT_TRUE(SyncClient::browse(200ms, queue, {}, browser.start()).empty());
        EXPECT_GE(Clock::now() - start, 200ms);
        EXPECT_EQ(browser.stops->load(), 1);
    }
    // Denied, even with a Mac already listed; another failure is waited out.
    const std::pair<SyncNetworkError, bool> states[] = {
        {SyncNetworkError(SyncNetworkError::Kind::accessDenied, 13, "denied"), true},
        {SyncNetworkError(SyncNetworkError::Kind::serviceDiscovery, -20, "Access denied"), true},
        {SyncNetworkError(SyncNetworkError::Kind::serviceDiscovery, -26, "Daemon not running"), false},
    };
    // The last two errors share their kind and differ in code and text, so the kind alone cannot
    // tell a denial from a failure to wait out.
    for (const auto& [error, denied] : states) {
        SCOPED_TRACE(error.what());
        ScriptedBrowser browser;
        browser.script = [error = error](SyncBrowser::ResultsHandler& results,
                                         SyncBrowser::StateHandler& state) {
            // The Mac is listed before the error, so a denial has to win over a result that would
            // otherwise end the browse normally.
            results({{mac(1), "One"}});
            state(SyncBrowser::State::waiting, error);
        };
        bool threw = false;
        try {
            SyncClient::browse(3s, queue, {}, browser.start());  // waited out when not denied
        } catch (const SyncClientFailure& failure) {
            threw = failure == SyncClientFailure::localNetworkDenied();
        }
        EXPECT_EQ(threw, denied);
        EXPECT_EQ(browser.stops->load(), 1);
    }
    // Cancelled while browsing.
    {
        ScriptedBrowser browser;
        // Set on the queue's thread and polled by the canceller, so the stop is requested only
        // once the browse is really under way.
        std::atomic<bool> browsing = false;
        browser.script = [&](SyncBrowser::ResultsHandler&, SyncBrowser::StateHandler&) { browsing = true; };
        std::stop_source stop;
        std::thread canceller([&] {
            testing::pollUntil([&] { return browsing.load(); });
            stop.request_stop();
        });
        auto start = Clock::now();
        EXPECT_THROW(SyncClient::browse(never, queue, stop.get_token(), browser.start()),
                     SyncClientCancelled);
        EXPECT_LT(Clock::now() - start, waitDeadline());
        // Joined before the block ends, because the thread uses its locals by reference and
        // destroying a joinable thread ends the process.
        canceller.join();
        EXPECT_EQ(browser.stops->load(), 1);
    }
}

TEST(SyncClientHelpersTest, PathDecisions) {
    struct Case {
        SyncNetworkPath path;
        bool onWiFi;
    };
    // The leading false outweighs Wi-Fi in both lists. Otherwise Wi-Fi or wired Ethernet in the
    // second list is enough: the fourth case has only another type in the first list and still
    // counts, as does the fifth with that list empty.
    const Case cases[] = {
        {{false, {Interface::wifi}, {Interface::wifi}}, false},
        {{true, {Interface::wifi}, {Interface::wifi}}, true},
        {{true, {Interface::wiredEthernet}, {Interface::wiredEthernet}}, true},
        {{true, {Interface::other}, {Interface::other, Interface::wifi}}, true},
        {{true, {}, {Interface::wiredEthernet}}, true},
        {{true, {Interface::other}, {Interface::other}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SyncClient::decide(c.path), c.onWiFi);

    // The first path delivered decides; none within the looks counts as on Wi-Fi.
    EXPECT_FALSE(SyncClient::isOnWiFi([](const std::function<void(SyncNetworkPath)>& deliver) {
        // Delivered before the function returns, so the answer must be picked up even when it
        // comes at once.
        deliver(SyncNetworkPath{false, {}, {}});
    }));
    auto start = Clock::now();
    // This source never delivers, so the call has to give up by itself, after at least 200 ms, and
    // answer true.
    EXPECT_TRUE(SyncClient::isOnWiFi([](const std::function<void(SyncNetworkPath)>&) {}));
    auto took = Clock::now() - start;
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, waitDeadline());

    // The machine's own path reads without failing; loopback is never listed.
    SyncNetworkPath here = SyncClient::currentPath();
    // The list depends on the machine and may be empty, so only the absence of loopback is
    // checked.
    for (Interface type : here.available) EXPECT_NE(type, Interface::loopback);
}

TEST(SyncClientHelpersTest, SleepEndsEarlyOnStop) {
    std::stop_source stop;
    // True means that the full time was slept; false, that a stop cut it short.
    EXPECT_TRUE(sleepUnlessStopped(10ms, stop.get_token()));
    stop.request_stop();
    auto start = Clock::now();
    // The stop is already requested when this sleep begins, so it must return at once rather than
    // wait for a new request.
    EXPECT_FALSE(sleepUnlessStopped(never, stop.get_token()));
    EXPECT_LT(Clock::now() - start, waitDeadline());
}

}  // namespace sync_client_helpers_test
}  // namespace plimsy
