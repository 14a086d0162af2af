/*
 * Runs TCP connections and a listener on asio behind thin handles. The public methods record what
 * is wanted under a lock and post the work to the queue's context, where sockets, timers and state
 * changes are handled. Posted work and pending operations own the Impl, not the handle, so they
 * can finish after the handle is gone. Handlers should be set before start, since past states are
 * not replayed. Sending and receiving work only in the ready state, and a cancelled state is
 * final.
 */
#include "local-sync/sync_connection.h"

#include <atomic>
#include <cerrno>
#include <mutex>

#include "local-sync/asio_core.h"
#include "local-sync/sync_service_discovery.h"

namespace plimsy {

namespace {

using asio::ip::tcp;

// A read asks the system for at most this much at a time, so a peer that announces a large
// frame and sends little costs little.
constexpr std::size_t kReadChunk = 256 * 1024;

SyncNetworkError networkError(const asio::error_code& error) {
    // Tested first because asio's aborted code is itself a system error and would otherwise be
    // reported as a plain errno.
    if (error == asio::error::operation_aborted) return SyncNetworkError::cancelled();
    if (error.category() == asio::system_category() || error.category() == std::generic_category())
        return SyncNetworkError::fromErrno(error.value());
    // Other categories, such as the resolver's, number their errors in their own way, so the value
    // is kept as it is and not read as an errno.
    return SyncNetworkError(SyncNetworkError::Kind::other, error.value(), error.message());
}

SyncEndpoint endpointOf(const tcp::endpoint& endpoint) {
    const asio::ip::address address = endpoint.address();
    if (address.is_v4()) {
        SyncIPv4Address v4;
        v4.raw = address.to_v4().to_bytes();
        return SyncEndpoint::hostPort(v4, endpoint.port());
    }
    SyncIPv6Address v6;
    v6.raw = address.to_v6().to_bytes();
    // A link-local IPv6 address means something only together with its interface, so the scope
    // travels with it; addressOf puts it back.
    v6.scopeId = static_cast<std::uint32_t>(address.to_v6().scope_id());
    return SyncEndpoint::hostPort(v6, endpoint.port());
}

std::optional<asio::ip::address> addressOf(const SyncEndpoint::Host& host) {
    if (const auto* v4 = std::get_if<SyncIPv4Address>(&host)) return asio::ip::address_v4(v4->raw);
    if (const auto* v6 = std::get_if<SyncIPv6Address>(&host))
        return asio::ip::address_v6(v6->raw, v6->scopeId);
    // A host name has no address yet; beginOutgoing sends it through the resolver.
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connections

struct SyncConnection::Impl : std::enable_shared_from_this<SyncConnection::Impl> {
    Impl(SyncEndpoint endpoint, SyncNetworkParameters parameters, bool incoming)
        : endpoint(std::move(endpoint)), parameters(std::move(parameters)), incoming(incoming) {}

    const SyncEndpoint endpoint;
    const SyncNetworkParameters parameters;
    // Decides what start does: an accepted socket goes straight to ready, an outgoing one has to
    // connect first.
    const bool incoming;

    mutable std::mutex lock;  // guards everything up to `state`
    std::shared_ptr<SyncQueue::Core> core;
    std::optional<SyncQueueWork> work;
    bool started = false;
    // Set once and never cleared. It makes a second cancel do nothing and makes a later start end
    // in cancelled.
    bool cancelRequested = false;
    std::optional<SyncEndpoint> remote;
    StateHandler handler;
    // Atomic so that state() can read it from any thread without the lock; it is written only in
    // setState, on the queue.
    std::atomic<State> state{State::setup};

    // Touched only on the queue (or before start).
    std::optional<tcp::socket> socket;
    std::optional<asio::steady_timer> connectTimer;
    std::optional<tcp::resolver> resolver;

    // Cancelled is final, and failed can only become cancelled, so a late result cannot revive a
    // connection. The new state is stored before the handler runs, so the handler reads the same
    // value through state(). The handler is copied under the lock and called outside it, which
    // lets it call cancel or remoteEndpoint without a deadlock.
    void setState(State next, const std::optional<SyncNetworkError>& error = std::nullopt) {
        State current = state.load();
        if (current == State::cancelled) return;
        if (current == State::failed && next != State::cancelled) return;
        state = next;
        StateHandler call;
        {
            std::lock_guard guard(lock);
            call = handler;
        }
        if (call) call(next, error);
    }

    void closeEverything() {
        asio::error_code ignored;
        if (connectTimer) connectTimer->cancel();
        if (resolver) resolver->cancel();
        if (socket) socket->close(ignored);
    }

    void doCancel() {
        // Closing makes pending operations finish with an error, but asio queues their handlers
        // and does not run them from inside close. By the time they run, the state below is
        // already cancelled and they drop out.
        closeEverything();
        setState(State::cancelled);
    }

    void beginIncoming() {
        asio::error_code ignored;
        // A failure here is ignored: without the option, small writes may be delayed but the
        // connection still works.
        if (parameters.noDelay) socket->set_option(tcp::no_delay(true), ignored);
        setState(State::ready);
    }

    void beginOutgoing() {
        // Preparing marks an attempt in progress. The timer, lookup and connect handlers each
        // check for it first and do nothing once the attempt has been settled another way.
        setState(State::preparing);
        const SyncEndpoint::HostPort* hostPort = endpoint.asHostPort();
        if (!hostPort) {
            setState(State::failed,
                     SyncNetworkError(SyncNetworkError::Kind::other, 0,
                                      "a service is reached through the address its browser found"));
            return;
        }
        // One timer covers the name lookup and all candidate addresses together. Zero or a
        // negative value sets no limit.
        if (parameters.connectionTimeoutSeconds > 0) {
            connectTimer.emplace(core->context);
            connectTimer->expires_after(std::chrono::seconds(parameters.connectionTimeoutSeconds));
            connectTimer->async_wait([self = shared_from_this()](const asio::error_code& error) {
                // The error means the timer was cancelled. The state check is needed as well: a
                // timer that had already expired when it was cancelled still delivers success.
                if (error || self->state.load() != State::preparing) return;
                asio::error_code ignored;
                if (self->resolver) self->resolver->cancel();
                if (self->socket) self->socket->close(ignored);
                self->setState(State::failed, SyncNetworkError::fromErrno(ETIMEDOUT));
            });
        }
        // A literal address needs no lookup and is connected to directly.
        if (std::optional<asio::ip::address> address = addressOf(hostPort->host)) {
            connectTo({tcp::endpoint(*address, hostPort->port)});
            return;
        }
        resolver.emplace(core->context);
        resolver->async_resolve(std::get<std::string>(hostPort->host), std::to_string(hostPort->port),
                                [self = shared_from_this()](const asio::error_code& error,
                                                            const tcp::resolver::results_type& results) {
                                    // Checked before the error, because a cancellation or the
                                    // timeout also aborts the lookup and must not be reported as
                                    // an unreachable host.
                                    if (self->state.load() != State::preparing) return;
                                    if (error) {
                                        self->fail(SyncNetworkError(SyncNetworkError::Kind::hostUnreachable,
                                                                    error.value(), error.message()));
                                        return;
                                    }
                                    std::vector<tcp::endpoint> candidates;
                                    for (const auto& entry : results) candidates.push_back(entry.endpoint());
                                    self->connectTo(std::move(candidates));
                                });
    }

    void fail(const SyncNetworkError& error) {
        if (connectTimer) connectTimer->cancel();
        setState(State::failed, error);
    }

    void connectTo(std::vector<tcp::endpoint> candidates) {
        if (parameters.requiredInterfaceType == SyncInterfaceType::loopback) {
            // Runs after the lookup, so it holds for names too: one that resolves to a loopback
            // and a Wi-Fi address keeps only the loopback one, and one with no loopback address
            // leaves the list empty.
            std::erase_if(candidates, [](const tcp::endpoint& e) { return !e.address().is_loopback(); });
        }
        if (candidates.empty()) {
            // No allowed way to the peer: wait, as for a network that is not there, until the
            // caller gives up.
            if (connectTimer) connectTimer->cancel();
            setState(State::waiting, SyncNetworkError::fromErrno(ENETUNREACH));
            return;
        }
        socket.emplace(core->context);
        // Tries the candidates in order until one accepts; if none does, the error is that of the
        // last attempt.
        asio::async_connect(
            *socket, candidates,
            [self = shared_from_this()](const asio::error_code& error, const tcp::endpoint& peer) {
                self->connected(error, peer);
            });
    }

    void connected(const asio::error_code& error, const tcp::endpoint& peer) {
        if (state.load() != State::preparing) return;  // cancelled or timed out meanwhile
        if (connectTimer) connectTimer->cancel();
        if (error) {
            SyncNetworkError reported = networkError(error);
            // A refused or denied connection is reported as waiting, which is not final, where
            // other errors end in failed. No new attempt is made from here; the connection stays
            // in waiting until it is cancelled.
            bool waits = reported.kind() == SyncNetworkError::Kind::connectionRefused ||
                         reported.kind() == SyncNetworkError::Kind::accessDenied;
            setState(waits ? State::waiting : State::failed, reported);
            return;
        }
        asio::error_code ignored;
        if (parameters.noDelay) socket->set_option(tcp::no_delay(true), ignored);
        {
            std::lock_guard guard(lock);
            // Recorded before ready is announced, so a ready handler can already ask for the
            // remote endpoint. With several candidates this is the one that answered.
            remote = endpointOf(peer);
        }
        setState(State::ready);
    }

    // Reads the socket, so it may be called only on the queue.
    bool usable() const { return state.load() == State::ready && socket && socket->is_open(); }

    // One receive call's progress. The read handlers share it, so it lives across as many reads as
    // the minimum takes.
    struct ReadOp {
        Bytes data;
        std::size_t minimum = 0;
        std::size_t maximum = 0;
        ReceiveCompletion completion;
    };

    void readMore(const std::shared_ptr<ReadOp>& op) {
        std::size_t had = op->data.size();
        // Asks for what is still missing, capped at one chunk. For a frame of 600 KiB the requests
        // are 256, 256 and 88 KiB if each fills up; if the first brings only 100 KiB, the next
        // asks for 256 again, as 500 are still missing.
        std::size_t chunk = std::min(op->maximum - had, kReadChunk);
        op->data.resize(had + chunk);
        socket->async_read_some(
            asio::buffer(op->data.data() + had, chunk),
            [self = shared_from_this(), op, had](const asio::error_code& error, std::size_t count) {
                // Cuts the buffer back to what really arrived, so that the size tests below count
                // received bytes only. On an error the count can be zero.
                op->data.resize(had + count);
                auto data = [&]() -> std::optional<Bytes> {
                    if (op->data.empty()) return std::nullopt;
                    // Moves the bytes out, so it may be called only once for each operation; each
                    // branch that completes does so once.
                    return std::move(op->data);
                };
                if (error == asio::error::eof) {
                    // The peer closed its side. What came before is still delivered, even if it is
                    // less than the minimum, with the flag that marks the end.
                    op->completion(data(), true, std::nullopt);
                } else if (error) {
                    op->completion(data(), false, networkError(error));
                } else if (op->data.size() >= op->minimum || op->data.size() >= op->maximum) {
                    op->completion(data(), false, std::nullopt);
                } else if (!self->usable()) {
                    // The read succeeded, but the connection was closed before this handler ran;
                    // starting another read would use a closed socket.
                    op->completion(data(), false, SyncNetworkError::cancelled());
                } else {
                    self->readMore(op);
                }
            });
    }
};

std::shared_ptr<SyncConnection> SyncConnection::to(SyncEndpoint endpoint, SyncNetworkParameters parameters) {
    return std::shared_ptr<SyncConnection>(
        new SyncConnection(std::make_shared<Impl>(std::move(endpoint), std::move(parameters), false)));
}

// Does not wait: once started, the closing is posted to the queue, so the state handler can still
// be called with cancelled after the destructor has returned.
SyncConnection::~SyncConnection() {
    // Nobody can use the connection any more; let it go rather than hold its socket open.
    cancel();
}

const SyncEndpoint& SyncConnection::endpoint() const {
    return impl_->endpoint;
}

std::optional<SyncEndpoint> SyncConnection::remoteEndpoint() const {
    std::lock_guard guard(impl_->lock);
    return impl_->remote;
}

SyncConnection::State SyncConnection::state() const {
    return impl_->state.load();
}

// Takes effect from the next change; states already passed are not delivered again.
void SyncConnection::setStateHandler(StateHandler handler) {
    std::lock_guard guard(impl_->lock);
    impl_->handler = std::move(handler);
}

void SyncConnection::start(const SyncQueue& queue) {
    bool cancelled = false;
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->started) return;
        impl_->started = true;
        cancelled = impl_->cancelRequested;
        if (impl_->incoming && impl_->core != queue.core() && impl_->socket && impl_->socket->is_open()) {
            // An accepted socket moves to the queue it is started on; nothing runs on it yet.
            asio::error_code error;
            // An asio socket is tied to its context for life, so moving it means releasing the
            // descriptor and assigning it to a new socket. The local endpoint is read first
            // because assign needs to know whether it is IPv4 or IPv6. If any step fails, the
            // socket is left empty and the posted work below reports EBADF.
            tcp::endpoint local = impl_->socket->local_endpoint(error);
            tcp::socket moved(queue.core()->context);
            if (!error) moved.assign(local.protocol(), impl_->socket->release(error), error);
            impl_->socket.reset();
            if (!error) impl_->socket.emplace(std::move(moved));
        }
        // An accepted connection still holds work on the listener's queue; it is given up before
        // `core` is replaced by the new queue.
        impl_->work.reset();
        impl_->core = queue.core();
        impl_->work.emplace(keepRunning(impl_->core));
    }
    // Posted, so that the state handler runs on the queue and not inside start.
    asio::post(impl_->core->context, [impl = impl_, cancelled] {
        if (cancelled) {
            impl->doCancel();
        } else if (impl->incoming) {
            if (impl->socket && impl->socket->is_open()) {
                impl->beginIncoming();
            } else {
                impl->setState(State::failed, SyncNetworkError::fromErrno(EBADF));
            }
        } else {
            impl->beginOutgoing();
        }
    });
}

void SyncConnection::cancel() {
    std::shared_ptr<SyncQueue::Core> core;
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->cancelRequested) return;
        impl_->cancelRequested = true;
        // Before start there may be no queue to report on, so the state stays setup and the
        // handler hears nothing; a later start then delivers cancelled.
        if (!impl_->started) {
            // Nothing runs on the socket before start; close it now.
            asio::error_code ignored;
            if (impl_->socket) impl_->socket->close(ignored);
            return;
        }
        core = impl_->core;
    }
    asio::post(core->context, [impl = impl_] { impl->doCancel(); });
}

// Completes on the queue, except that without a queue it completes at once on the calling thread.
// A large buffer can take several writes, so one send has to complete before the next begins, or
// their bytes can mix.
void SyncConnection::send(Bytes bytes, SendCompletion completion) {
    std::shared_ptr<SyncQueue::Core> core;
    {
        std::lock_guard guard(impl_->lock);
        core = impl_->core;
    }
    if (!core) {
        completion(SyncNetworkError::fromErrno(ENOTCONN));
        return;
    }
    // asio::buffer only points at the bytes, so they are put in shared storage that the write
    // handler keeps until the whole buffer has gone out.
    asio::post(core->context, [impl = impl_, bytes = std::make_shared<Bytes>(std::move(bytes)),
                               completion = std::move(completion)]() mutable {
        if (!impl->usable()) {
            completion(impl->state.load() == State::cancelled ? SyncNetworkError::cancelled()
                                                              : SyncNetworkError::fromErrno(ENOTCONN));
            return;
        }
        asio::async_write(
            *impl->socket, asio::buffer(*bytes),
            [impl, bytes, completion = std::move(completion)](const asio::error_code& error, std::size_t) {
                if (error) {
                    completion(networkError(error));
                } else {
                    completion(std::nullopt);
                }
            });
    });
}

void SyncConnection::receive(std::size_t minimum, std::size_t maximum, ReceiveCompletion completion) {
    std::shared_ptr<SyncQueue::Core> core;
    {
        std::lock_guard guard(impl_->lock);
        core = impl_->core;
    }
    if (!core) {
        completion(std::nullopt, false, SyncNetworkError::fromErrno(ENOTCONN));
        return;
    }
    auto op = std::make_shared<Impl::ReadOp>();
    op->minimum = minimum;
    // The maximum is raised to the minimum when it is smaller, so (10, 4) reads exactly 10 bytes.
    // Without this the read would stop at 4, short of the promised minimum.
    op->maximum = std::max(minimum, maximum);
    op->completion = std::move(completion);
    asio::post(core->context, [impl = impl_, op] {
        if (!impl->usable()) {
            op->completion(std::nullopt, false,
                           impl->state.load() == State::cancelled ? SyncNetworkError::cancelled()
                                                                  : SyncNetworkError::fromErrno(ENOTCONN));
            return;
        }
        // A request for nothing completes with no data, no end flag and no error, without touching
        // the socket.
        if (op->maximum == 0) {
            op->completion(std::nullopt, false, std::nullopt);
            return;
        }
        impl->readMore(op);
    });
}

// ---------------------------------------------------------------------------------------------
// Listeners

struct SyncListener::Impl : std::enable_shared_from_this<SyncListener::Impl> {
    Impl(SyncNetworkParameters parameters, std::uint16_t port)
        : parameters(std::move(parameters)), port(port) {}

    const SyncNetworkParameters parameters;
    // Zero lets the system choose a port; boundPort then holds the real one. Not used when the
    // parameters name a local endpoint, which brings its own port.
    const std::uint16_t port;

    mutable std::mutex lock;  // guards the fields up to `boundPort`
    std::shared_ptr<SyncQueue::Core> core;
    std::optional<SyncQueueWork> work;
    bool started = false;
    bool cancelRequested = false;
    // Read once, when listening begins; a service set after that is not advertised.
    std::optional<Service> service;
    StateHandler stateHandler;
    ConnectionHandler connectionHandler;
    std::optional<std::uint16_t> boundPort;

    // Touched only on the queue.
    State state = State::setup;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> retry;
    std::unique_ptr<SyncAdvertisement> advertisement;

    void setState(State next, const std::optional<SyncNetworkError>& error = std::nullopt) {
        // The same rule as for connections: cancelled is final, and failed can only become
        // cancelled.
        if (state == State::cancelled) return;
        if (state == State::failed && next != State::cancelled) return;
        state = next;
        StateHandler call;
        {
            std::lock_guard guard(lock);
            call = stateHandler;
        }
        if (call) call(next, error);
    }

    std::vector<tcp::endpoint> bindCandidates() const {
        if (parameters.requiredLocalEndpoint) {
            const SyncEndpoint::HostPort* hostPort = parameters.requiredLocalEndpoint->asHostPort();
            // The constructor has already refused an endpoint without a literal address, so both
            // dereferences hold.
            return {tcp::endpoint(*addressOf(hostPort->host), hostPort->port)};
        }
        if (parameters.requiredInterfaceType == SyncInterfaceType::loopback)
            return {tcp::endpoint(asio::ip::address_v4::loopback(), port)};
        // The IPv6 socket comes first because it can serve IPv4 clients as well; the IPv4 one is
        // the fallback for a system without IPv6.
        return {tcp::endpoint(tcp::v6(), port), tcp::endpoint(tcp::v4(), port)};
    }

    void begin() {
        asio::error_code error;
        // Each step runs only if the one before it worked, and the first candidate that gets
        // through to listening is kept. `error` ends up as that of the last candidate tried: if
        // IPv6 cannot be opened but IPv4 listens, it is clear again.
        for (const tcp::endpoint& candidate : bindCandidates()) {
            acceptor.emplace(core->context);
            acceptor->open(candidate.protocol(), error);
            // Turns on IPv4 over the IPv6 socket. It must come before bind, as must the address
            // reuse, which lets a restarted listener take its port while old connections are still
            // winding down.
            if (!error && candidate.protocol() == tcp::v6())
                acceptor->set_option(asio::ip::v6_only(false), error);
            if (!error) acceptor->set_option(tcp::acceptor::reuse_address(true), error);
            if (!error) acceptor->bind(candidate, error);
            if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
            if (!error) break;
            acceptor.reset();
        }
        if (error) {
            setState(State::failed, networkError(error));
            return;
        }
        std::uint16_t listening = acceptor->local_endpoint(error).port();
        std::optional<Service> advertised;
        {
            std::lock_guard guard(lock);
            // Stored before ready is announced, so a ready handler can already read port().
            boundPort = listening;
            advertised = service;
        }
        setState(State::ready);
        accept();
        // Comes after listening has begun, so a phone that finds the service can connect to it.
        if (advertised) advertise(*advertised, listening);
    }

    void advertise(const Service& advertised, std::uint16_t listening) {
        // The advertisement belongs to this Impl, so a strong pointer in its callback would form a
        // cycle and keep both alive. The queue is captured separately, and the callback only posts
        // to it, which leaves `state` to the queue.
        std::weak_ptr<Impl> weak = weak_from_this();
        std::shared_ptr<SyncQueue::Core> queue = core;
        advertisement = std::make_unique<SyncAdvertisement>(
            advertised.name, advertised.type, advertised.domain, listening,
            [weak, queue](SyncAdvertisement::Status status, const std::optional<SyncNetworkError>& error) {
                asio::post(queue->context, [weak, status, error] {
                    auto self = weak.lock();
                    if (!self) return;
                    if (status == SyncAdvertisement::Status::failed) {
                        self->setState(State::failed, error);
                    } else if (status == SyncAdvertisement::Status::daemonUnreachable) {
                        // Losing the daemon only hides the service: the acceptor stays open and
                        // clients that know the address still get in. The next status that is not
                        // an error moves the listener back to ready.
                        if (self->state == State::ready) self->setState(State::waiting, error);
                    } else if (self->state == State::waiting) {
                        self->setState(State::ready);
                    }
                });
            });
    }

    void accept() {
        acceptor->async_accept(
            core->context, [self = shared_from_this()](const asio::error_code& error, tcp::socket socket) {
                // Cancelling closes the acceptor and ends the loop here, which also lets go of
                // this handler's hold on the Impl. The open check catches an accept that had
                // succeeded just before the close.
                if (error == asio::error::operation_aborted || !self->acceptor || !self->acceptor->is_open())
                    return;
                if (error) {
                    // Out of descriptors and the like: try again shortly rather than spin.
                    self->retry.emplace(self->core->context);
                    self->retry->expires_after(std::chrono::milliseconds(100));
                    self->retry->async_wait([self](const asio::error_code& waited) {
                        // The listener may have been cancelled during the pause, so the acceptor
                        // is checked again.
                        if (!waited && self->acceptor && self->acceptor->is_open()) self->accept();
                    });
                    return;
                }
                try {
                    self->accepted(std::move(socket));
                } catch (...) {
                    // The owner's handler failed for this connection; the next one is still taken.
                }
                self->accept();
            });
    }

    void accepted(tcp::socket socket) {
        asio::error_code error;
        tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) return;  // gone before it could be looked at; the socket closes here
        auto impl = std::make_shared<SyncConnection::Impl>(endpointOf(peer), parameters, true);
        impl->core = core;
        impl->work.emplace(keepRunning(core));
        // An accepted connection knows its peer from the start, while an outgoing one learns it on
        // connecting. It is handed over unstarted, and the owner has to start it before any bytes
        // can move.
        impl->remote = impl->endpoint;
        impl->socket.emplace(std::move(socket));
        std::shared_ptr<SyncConnection> connection(new SyncConnection(std::move(impl)));
        ConnectionHandler call;
        {
            std::lock_guard guard(lock);
            call = connectionHandler;
        }
        // Without a handler the connection is destroyed on return, and its destructor closes the
        // socket.
        if (call) call(std::move(connection));
    }

    void doCancel() {
        asio::error_code ignored;
        if (acceptor) acceptor->close(ignored);
        if (retry) retry->cancel();
        advertisement.reset();
        // Reported last, so the handler hears of it when the acceptor is closed and the
        // advertisement withdrawn.
        setState(State::cancelled);
    }
};

SyncListener::SyncListener(SyncNetworkParameters parameters, std::uint16_t port) {
    if (parameters.requiredLocalEndpoint) {
        const SyncEndpoint::HostPort* hostPort = parameters.requiredLocalEndpoint->asHostPort();
        if (!hostPort || !addressOf(hostPort->host))
            throw SyncNetworkError(SyncNetworkError::Kind::addressNotAvailable, EADDRNOTAVAIL,
                                   "a listener's local endpoint must be an address");
    }
    impl_ = std::make_shared<Impl>(std::move(parameters), port);
}

// Does not wait for the queue: the port can stay bound for a moment after this returns, and the
// state handler can still be called with cancelled.
SyncListener::~SyncListener() {
    cancel();
}

void SyncListener::setService(std::optional<Service> service) {
    std::lock_guard guard(impl_->lock);
    impl_->service = std::move(service);
}

void SyncListener::setStateHandler(StateHandler handler) {
    std::lock_guard guard(impl_->lock);
    impl_->stateHandler = std::move(handler);
}

void SyncListener::setNewConnectionHandler(ConnectionHandler handler) {
    std::lock_guard guard(impl_->lock);
    impl_->connectionHandler = std::move(handler);
}

void SyncListener::start(const SyncQueue& queue) {
    bool cancelled = false;
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->started) return;
        impl_->started = true;
        cancelled = impl_->cancelRequested;
        impl_->core = queue.core();
        impl_->work.emplace(keepRunning(impl_->core));
    }
    asio::post(impl_->core->context, [impl = impl_, cancelled] {
        // Cancelled before start: no port is opened, and only the state is reported.
        if (cancelled) {
            impl->setState(State::cancelled);
        } else {
            impl->begin();
        }
    });
}

void SyncListener::cancel() {
    std::shared_ptr<SyncQueue::Core> core;
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->cancelRequested) return;
        impl_->cancelRequested = true;
        if (!impl_->started) return;
        core = impl_->core;
    }
    asio::post(core->context, [impl = impl_] {
        impl->doCancel();
        // A cancelled listener no longer needs its queue.
        std::lock_guard guard(impl->lock);
        impl->work.reset();
    });
}

// Empty until the listener is bound; the number stays readable after a cancel.
std::optional<std::uint16_t> SyncListener::port() const {
    std::lock_guard guard(impl_->lock);
    return impl_->boundPort;
}

}  // namespace plimsy
