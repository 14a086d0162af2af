// Service discovery on the local network (mDNS and DNS-SD through the Avahi daemon): the
// advertisement of a listening port, the browser that finds advertised services and resolves
// each to an address and port, and the name this computer gives its services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local-sync/sync_endpoint.h"
#include "local-sync/sync_network_error.h"
#include "local-sync/sync_queue.h"

namespace plimsy {

// The computer's name for its advertised services: the first label of the host name ("desk"
// for "desk.example.org"); "localhost" when the host name is empty.
std::string localComputerName();

// Advertises one service while it exists. The observer runs on the discovery thread.
class SyncAdvertisement {
public:
    // published: the service is on the network (again); daemonUnreachable: the discovery daemon
    // cannot be reached for now, and the service is published once it can; failed: the daemon
    // refused the service.
    enum class Status { published, daemonUnreachable, failed };
    using Observer = std::function<void(Status, const std::optional<SyncNetworkError>&)>;

    // A name taken by another device on the network is replaced by the daemon's alternative
    // ("Name #2"); a name longer than 63 bytes is cut at a character boundary.
    SyncAdvertisement(std::string name, std::string type, std::string domain, std::uint16_t port,
                      Observer observer);
    // Withdraws the service; no observer call follows. Never call it from the observer.
    ~SyncAdvertisement();
    SyncAdvertisement(const SyncAdvertisement&) = delete;
    SyncAdvertisement& operator=(const SyncAdvertisement&) = delete;

    // The name the service is published under now.
    std::string name() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Finds the services of one type and resolves each to the address and port it listens on.
class SyncBrowser {
public:
    enum class State { setup, ready, waiting, failed, cancelled };
    struct Result {
        SyncEndpoint endpoint;  // an address and port
        std::string name;       // the service's name
        bool operator==(const Result&) const = default;
    };
    // The whole current result set, each time it changes.
    using ResultsHandler = std::function<void(const std::vector<Result>&)>;
    using StateHandler = std::function<void(State, const std::optional<SyncNetworkError>&)>;

    SyncBrowser(std::string type, std::string domain);
    ~SyncBrowser();
    SyncBrowser(const SyncBrowser&) = delete;
    SyncBrowser& operator=(const SyncBrowser&) = delete;

    // Set before start; both run on the queue given to start.
    void setResultsHandler(ResultsHandler handler);
    void setStateHandler(StateHandler handler);
    // Starts browsing: ready once the daemon answers, waiting while it cannot be reached, failed
    // when it refuses the browse.
    void start(const SyncQueue& queue);
    // Stops browsing; after the handler already running, if any, only the state handler runs
    // once more, with cancelled. Any thread, any number of times.
    void cancel();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace plimsy
