// The small helpers of the phone's sync client: the holder through which a cancelled call
// reaches the connection it is using, the browse that finds Macs offering the sync service,
// and the check that the phone is on a Wi-Fi or wired network before it looks for one.
//
// The two waiting helpers keep what the system delivers in a small box behind one lock and look
// at it at a fixed interval (25 ms for the browse, 10 ms for the network path) until a decision
// or a deadline.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "local-sync/sync_connection.h"
#include "local-sync/sync_endpoint.h"
#include "local-sync/sync_queue.h"
#include "local-sync/sync_service_discovery.h"
#include "local-sync/sync_timing.h"
#include "people/base/errors.h"

namespace plimsy {

// The calling task was cancelled: the client's call ends without a verdict on the Mac.
class SyncClientCancelled : public Error {
public:
    SyncClientCancelled() : Error("cancelled") {}
};

// The connection one client call is using now, and whether the call was cancelled. A
// connection recorded after the cancellation is cancelled at once.
class LiveConnection {
public:
    // Takes a new connection (the previous one is only let go, not cancelled); cancels it when
    // the call was already cancelled.
    void track(std::shared_ptr<SyncConnection> connection);
    // Marks the call cancelled and cancels its connection, if any. Any thread, any number of times.
    void cancel();
    bool isCancelled() const;

private:
    mutable std::mutex lock_;
    std::shared_ptr<SyncConnection> c_;
    bool cancelled_ = false;
};

// Sleeps on the monotonic clock; false when the stop came first.
bool sleepUnlessStopped(SyncDuration duration, std::stop_token stop);

// Starts a browser of the sync service whose handlers run on the queue; returns what stops it.
using SyncBrowserStart = std::function<std::function<void()>(
    const SyncQueue& queue, SyncBrowser::ResultsHandler, SyncBrowser::StateHandler)>;

// The network path as the client sees it.
struct SyncNetworkPath {
    // Some interface other than loopback and cellular is up and has an address.
    bool satisfied = false;
    // The types of the interfaces that carry the default routes.
    std::vector<SyncInterfaceType> uses;
    // The types of every interface that is up and has an address (loopback and cellular left out).
    std::vector<SyncInterfaceType> available;

    bool operator==(const SyncNetworkPath&) const = default;
};

// Delivers the current path, once it is known, to the function it is given; runs on the path
// check's queue.
using SyncPathMonitor = std::function<void(const std::function<void(SyncNetworkPath)>& deliver)>;

namespace SyncClient {

// The Avahi browser for the sync service type in the "local." domain.
SyncBrowserStart avahiBrowser();

// Browses for `within`: returns the endpoints listed about 150 ms after the first were seen, or
// what is listed at the deadline (possibly nothing). Throws SyncClientFailure
// localNetworkDenied when the browser reports that the system denies it the network, and
// SyncClientCancelled when `stop` is requested. The browser is stopped on every way out.
std::vector<SyncEndpoint> browse(SyncDuration within, const SyncQueue& queue, std::stop_token stop = {},
                                 const SyncBrowserStart& start = avahiBrowser());

// This machine's interfaces now: up and running, with an address, each typed as Wi-Fi (a
// wireless device), wired Ethernet (any other Ethernet-type link), cellular (a WWAN device),
// loopback or other; the default routes' interfaces as the ones in use.
SyncNetworkPath currentPath();
// A monitor that reads currentPath() once.
SyncPathMonitor systemPathMonitor();

// Whether a path counts as being on Wi-Fi or wired Ethernet: satisfied, and using one, or
// having one available.
bool decide(const SyncNetworkPath& path);

// Starts the monitor on a queue of its own and looks for a path at most 20 times, 10 ms apart;
// decides on the first path seen. No path by then counts as being on Wi-Fi.
bool isOnWiFi(const SyncPathMonitor& monitor = systemPathMonitor());

}  // namespace SyncClient

}  // namespace plimsy
