// Plain TCP connections and listeners of the local-network transport, driven from a serial
// queue: every handler runs on the queue the connection or listener was started on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "local-sync/sync_endpoint.h"
#include "local-sync/sync_network_error.h"
#include "local-sync/sync_queue.h"
#include "local-sync/sync_timing.h"
#include "people/base/bytes.h"

namespace plimsy {

enum class SyncInterfaceType { loopback, wifi, wiredEthernet, cellular, other };

// How a connection, listener or browser of the sync uses the network.
struct SyncNetworkParameters {
    bool noDelay = true;
    // Whole seconds a TCP connection attempt may take; 0 leaves it to the system.
    int connectionTimeoutSeconds = 0;
    bool prohibitCellular = false;
    bool includePeerToPeer = false;
    // Only peers of the local network are wanted (the server also checks each peer itself).
    bool acceptLocalOnly = false;
    std::optional<SyncInterfaceType> requiredInterfaceType;
    // A listener listens exactly here (an address and a port, 0 for any).
    std::optional<SyncEndpoint> requiredLocalEndpoint;

    bool operator==(const SyncNetworkParameters&) const = default;
};

class SyncConnection {
public:
    // set-up and preparing are passed through on the way; waiting means the peer cannot be
    // reached for now (the error says why); failed and cancelled are final.
    enum class State { setup, preparing, waiting, ready, failed, cancelled };

    using StateHandler = std::function<void(State, const std::optional<SyncNetworkError>&)>;
    using SendCompletion = std::function<void(const std::optional<SyncNetworkError>&)>;
    // The bytes read (absent when none), whether the peer ended the stream, and any error.
    using ReceiveCompletion = std::function<void(std::optional<Bytes> data, bool isComplete,
                                                 const std::optional<SyncNetworkError>&)>;

    // An outgoing connection; nothing happens until start.
    static std::shared_ptr<SyncConnection> to(SyncEndpoint endpoint, SyncNetworkParameters parameters);
    ~SyncConnection();
    SyncConnection(const SyncConnection&) = delete;
    SyncConnection& operator=(const SyncConnection&) = delete;

    // The peer this connection goes to (outgoing) or came from (incoming).
    const SyncEndpoint& endpoint() const;
    // The address and port of the peer once the connection is ready; nothing before.
    std::optional<SyncEndpoint> remoteEndpoint() const;
    State state() const;

    // Called on the queue for each new state; install it before start.
    void setStateHandler(StateHandler handler);
    // Starts the connection on the queue; an incoming connection is ready at once. A connection
    // cancelled before start reports cancelled.
    void start(const SyncQueue& queue);
    // Closes the connection: pending sends and receives complete with `cancelled`, the state
    // becomes cancelled. Any thread, any time, any number of times.
    void cancel();

    // Sends all the bytes; the completion runs on the queue once they are handed to the system.
    void send(Bytes bytes, SendCompletion completion);
    // Reads at least `minimum` and at most `maximum` bytes, or until the peer ends the stream;
    // one completion on the queue. Memory grows with what arrives, not with what is asked for.
    void receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion);

    struct Impl;

private:
    explicit SyncConnection(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    friend class SyncListener;
    std::shared_ptr<Impl> impl_;
};

// A TCP listener, optionally advertised by service discovery.
class SyncListener {
public:
    enum class State { setup, waiting, ready, failed, cancelled };
    struct Service {
        std::string name;
        std::string type;
        std::string domain;
    };

    using StateHandler = std::function<void(State, const std::optional<SyncNetworkError>&)>;
    using ConnectionHandler = std::function<void(std::shared_ptr<SyncConnection>)>;

    // Listens on `port` (0: any free one) once started; without a required local endpoint it
    // listens on every address of the machine, IPv4 and IPv6. Throws SyncNetworkError when the
    // parameters cannot make a listener (a required local endpoint that is not an address).
    explicit SyncListener(SyncNetworkParameters parameters, std::uint16_t port = 0);
    ~SyncListener();
    SyncListener(const SyncListener&) = delete;
    SyncListener& operator=(const SyncListener&) = delete;

    // Set before start: the advertisement of the listening port.
    void setService(std::optional<Service> service);
    void setStateHandler(StateHandler handler);
    // Called on the queue for each accepted connection; the listener goes on accepting
    // whatever the handler does, an exception included.
    void setNewConnectionHandler(ConnectionHandler handler);

    // Binds and listens on the queue: ready, or failed with the error (a port in use). The
    // advertisement follows; while the discovery daemon cannot be reached the listener reports
    // waiting, and a failed advertisement reports failed.
    void start(const SyncQueue& queue);
    // Stops listening and withdraws the advertisement; any thread.
    void cancel();
    // The port listened on, once known.
    std::optional<std::uint16_t> port() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace plimsy
