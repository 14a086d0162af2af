/*
 * Waits for what the system reports about the local network, and passes a call's cancellation on
 * to its connection. The two waits have one shape: handlers on a queue write into a box and the
 * calling thread polls it. The wait and its handlers share ownership of the box, so a handler that
 * runs late still has somewhere to write. The path check lists the interfaces with getifaddrs,
 * types them from /sys/class/net and takes the default routes from /proc/net; decide turns the
 * result into yes or no.
 */
#include "local-sync/sync_client_helpers.h"

#include <avahi-common/error.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_network_policy.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

// The connection is stored and the flag read under one lock, so whichever of track and cancel
// comes second sees what the other wrote: either cancel finds this connection, or track finds the
// flag set. The connection's own cancel runs after the lock is released.
void LiveConnection::track(std::shared_ptr<SyncConnection> connection) {
    bool cancelled = false;
    {
        std::lock_guard guard(lock_);
        c_ = connection;
        cancelled = cancelled_;
    }
    if (cancelled && connection) connection->cancel();
}

void LiveConnection::cancel() {
    std::shared_ptr<SyncConnection> connection;
    {
        std::lock_guard guard(lock_);
        cancelled_ = true;
        connection = c_;
    }
    if (connection) connection->cancel();
}

bool LiveConnection::isCancelled() const {
    std::lock_guard guard(lock_);
    return cancelled_;
}

bool sleepUnlessStopped(SyncDuration duration, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The predicate is constantly false, so a spurious wake-up does not shorten the sleep; only
    // the time limit or the stop ends it. wait_for then returns false in both cases, and
    // stop_requested() gives the answer. A default stop token can never stop, so the full duration
    // passes.
    return !wake.wait_for(lock, stop, duration, [] { return false; }) && !stop.stop_requested();
}

namespace SyncClient {

namespace {

constexpr SyncDuration kBrowsePoll{25};
constexpr SyncDuration kBrowseSettle{150};
constexpr SyncDuration kPathPoll{10};
constexpr int kPathLooks = 20;

// What the browser's handlers leave for the browse.
struct EndpointBox {
    std::mutex lock;
    std::vector<SyncEndpoint> list;
    bool isDenied = false;
};

// The system would not let this process look on the local network.
bool isDenial(const std::optional<SyncNetworkError>& error) {
    if (!error) return false;
    if (error->kind() == SyncNetworkError::Kind::accessDenied) return true;
    return error->kind() == SyncNetworkError::Kind::serviceDiscovery &&
           error->code() == AVAHI_ERR_ACCESS_DENIED;
}

struct PathBox {
    std::mutex lock;
    std::optional<SyncNetworkPath> p;
};

// A file that cannot be opened gives an empty string, which the callers treat as no match.
std::string readSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SyncInterfaceType interfaceType(const std::string& name, unsigned int flags) {
    if (flags & IFF_LOOPBACK) return SyncInterfaceType::loopback;
    // Interface names come from the kernel; a name that could leave the folder is not looked up.
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
        return SyncInterfaceType::other;
    const std::filesystem::path folder = std::filesystem::path("/sys/class/net") / name;
    std::error_code ignored;
    // Wireless and WWAN are looked for before the link type, because a Wi-Fi device also reports
    // type 1 and would otherwise pass as wired. The error_code overload keeps exists from
    // throwing; a failed look counts as not there.
    if (std::filesystem::exists(folder / "wireless", ignored) ||
        std::filesystem::exists(folder / "phy80211", ignored))
        return SyncInterfaceType::wifi;
    if (readSmallFile(folder / "uevent").find("DEVTYPE=wwan") != std::string::npos)
        return SyncInterfaceType::cellular;
    std::string type = readSmallFile(folder / "type");
    while (!type.empty() && (type.back() == '\n' || type.back() == ' ')) type.pop_back();
    if (type == "1") return SyncInterfaceType::wiredEthernet;  // ARPHRD_ETHER
    return SyncInterfaceType::other;
}

// The interfaces named by the default routes of IPv4 and IPv6.
std::set<std::string> defaultRouteInterfaces() {
    std::set<std::string> names;
    {
        std::ifstream routes("/proc/net/route");
        std::string line;
        std::getline(routes, line);  // the heading
        // The kernel writes these fields in hex. A default route has both destination and mask
        // zero; a zero destination with another mask is not one. If the file is missing, the loop
        // simply adds nothing.
        while (std::getline(routes, line)) {
            std::istringstream fields(line);
            std::string name, destination, gateway, flags, refs, use, metric, mask;
            if (fields >> name >> destination >> gateway >> flags >> refs >> use >> metric >> mask &&
                destination == "00000000" && mask == "00000000")
                names.insert(name);
        }
    }
    {
        std::ifstream routes("/proc/net/ipv6_route");
        std::string line;
        while (std::getline(routes, line)) {
            std::istringstream fields(line);
            std::vector<std::string> parts;
            for (std::string part; fields >> part;) parts.push_back(part);
            // The IPv6 table writes an address as 32 hex digits followed by its prefix length, so
            // ::/0 is 32 zeros and "00". The interface name is the last field. Entries on lo are
            // skipped, as they lead nowhere outside the machine.
            if (parts.size() >= 10 && parts[0] == std::string(32, '0') && parts[1] == "00" &&
                parts.back() != "lo")
                names.insert(parts.back());
        }
    }
    return names;
}

void addOnce(std::vector<SyncInterfaceType>& types, SyncInterfaceType type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

bool hasType(const std::vector<SyncInterfaceType>& types, SyncInterfaceType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

SyncBrowserStart avahiBrowser() {
    return [](const SyncQueue& queue, SyncBrowser::ResultsHandler results,
              SyncBrowser::StateHandler state) -> std::function<void()> {
        auto browser = std::make_shared<SyncBrowser>(std::string(SyncWire::serviceType),
                                                     std::string(SyncNetworkPolicy::domain));
        // Both handlers are in place before start, so no early result or state is missed. The
        // returned function shares ownership of the browser and so keeps it alive until the caller
        // lets that function go.
        browser->setResultsHandler(std::move(results));
        browser->setStateHandler(std::move(state));
        browser->start(queue);
        return [browser] { browser->cancel(); };
    };
}

std::vector<SyncEndpoint> browse(SyncDuration within, const SyncQueue& queue, std::stop_token stop,
                                 const SyncBrowserStart& start) {
    auto box = std::make_shared<EndpointBox>();
    std::function<void()> cancelBrowser = start(
        queue,
        [box](const std::vector<SyncBrowser::Result>& results) {
            std::vector<SyncEndpoint> endpoints;
            endpoints.reserve(results.size());
            for (const auto& result : results) endpoints.push_back(result.endpoint);
            std::lock_guard guard(box->lock);
            // Each report replaces the whole list, so an endpoint that has gone away drops out
            // again.
            box->list = std::move(endpoints);
        },
        [box](SyncBrowser::State state, const std::optional<SyncNetworkError>& error) {
            // Only a denial ends the browse early. Any other error is passed over, and the loop
            // goes on until something is found or the time is up.
            if ((state == SyncBrowser::State::waiting || state == SyncBrowser::State::failed) &&
                isDenial(error)) {
                std::lock_guard guard(box->lock);
                box->isDenied = true;
            }
        });
    auto stopBrowser = [&] {
        if (cancelBrowser) cancelBrowser();
    };
    auto current = [&] {
        std::lock_guard guard(box->lock);
        return box->list;
    };

    const auto deadline = std::chrono::steady_clock::now() + within;
    std::optional<std::chrono::steady_clock::time_point> firstSeen;
    while (std::chrono::steady_clock::now() < deadline) {
        bool denied = false;
        bool seen = false;
        {
            std::lock_guard guard(box->lock);
            denied = box->isDenied;
            seen = !box->list.empty();
        }
        // Looked at before the list, so a denial wins over endpoints that were already found.
        if (denied) {
            stopBrowser();
            throw SyncClientFailure::localNetworkDenied();
        }
        if (seen) {
            auto now = std::chrono::steady_clock::now();
            // Set once and not restarted when the list changes, so a steady trickle of Macs cannot
            // delay the answer. With a first sighting at 100 ms, the list is returned at the first
            // look later than 250 ms; with one at 800 ms and a limit of 900 ms, the deadline comes
            // first.
            if (!firstSeen) firstSeen = now;
            if (now - *firstSeen > kBrowseSettle) {
                std::vector<SyncEndpoint> found = current();
                stopBrowser();
                return found;
            }
        }
        if (!sleepUnlessStopped(kBrowsePoll, stop)) {
            stopBrowser();
            throw SyncClientCancelled();
        }
    }
    // Also reached directly when `within` is zero or negative. The last sleep is not cut to fit,
    // so the call can overrun its limit by about one poll interval.
    std::vector<SyncEndpoint> found = current();
    stopBrowser();
    return found;
}

SyncNetworkPath currentPath() {
    SyncNetworkPath path;
    ifaddrs* list = nullptr;
    // On failure the empty path goes back with satisfied false, which decide answers with no.
    if (getifaddrs(&list) != 0) return path;
    std::set<std::string> routed = defaultRouteInterfaces();
    std::set<std::string> seen;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_name) continue;
        int family = entry->ifa_addr->sa_family;
        // An interface can be listed with a link-layer entry alone; only an IPv4 or IPv6 entry
        // shows that it has an IP address.
        if (family != AF_INET && family != AF_INET6) continue;
        if (!(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
        std::string name = entry->ifa_name;
        // getifaddrs gives one entry per address, so an interface with both IPv4 and IPv6 comes up
        // more than once; it is typed only the first time.
        if (!seen.insert(name).second) continue;
        SyncInterfaceType type = interfaceType(name, entry->ifa_flags);
        if (type == SyncInterfaceType::loopback || type == SyncInterfaceType::cellular) continue;
        addOnce(path.available, type);
        if (routed.count(name)) addOnce(path.uses, type);
    }
    freeifaddrs(list);
    path.satisfied = !path.available.empty();
    return path;
}

SyncPathMonitor systemPathMonitor() {
    return [](const std::function<void(SyncNetworkPath)>& deliver) { deliver(currentPath()); };
}

bool decide(const SyncNetworkPath& path) {
    if (!path.satisfied) return false;
    // currentPath adds a type to `uses` only after adding it to `available`, so for its paths the
    // check below would be enough. This loop matters for a monitor that fills in only `uses`.
    for (SyncInterfaceType type : {SyncInterfaceType::wifi, SyncInterfaceType::wiredEthernet}) {
        if (hasType(path.uses, type)) return true;
    }
    return hasType(path.available, SyncInterfaceType::wifi) ||
           hasType(path.available, SyncInterfaceType::wiredEthernet);
}

bool isOnWiFi(const SyncPathMonitor& monitor) {
    auto box = std::make_shared<PathBox>();
    SyncQueue queue("app.plimsy.localsync.path");
    queue.post([box, monitor] {
        if (!monitor) return;
        monitor([box](SyncNetworkPath path) {
            std::lock_guard guard(box->lock);
            box->p = std::move(path);
        });
    });
    for (int look = 0; look < kPathLooks; ++look) {
        if (look > 0) std::this_thread::sleep_for(kPathPoll);
        std::optional<SyncNetworkPath> path;
        {
            std::lock_guard guard(box->lock);
            path = box->p;
        }
        if (path) return decide(*path);
    }
    // One last pause after the twentieth look, about 200 ms in all. The path is not read again: a
    // monitor that is empty or stays silent ends here, and the client goes on to browse.
    std::this_thread::sleep_for(kPathPoll);
    return true;
}

}  // namespace SyncClient

}  // namespace plimsy
