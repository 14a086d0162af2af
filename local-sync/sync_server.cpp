#include "local-sync/sync_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "local-sync/connection_pipe.h"
#include "local-sync/first_frame_reader.h"
#include "local-sync/sync_connection.h"
#include "local-sync/sync_error_text.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/sync_queue.h"
#include "people/base/freed_memory.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

// ---------------------------------------------------------------------------------------------
// Heard

void SyncPhoneHeard::set(const SyncPeerHeard& value) {
    std::lock_guard guard(lock_);
    value_ = value;
}

std::optional<SyncPeerHeard> SyncPhoneHeard::last() const {
    std::lock_guard guard(lock_);
    return value_;
}

void SyncPhoneHeard::clear() {
    std::lock_guard guard(lock_);
    value_.reset();
}

// ---------------------------------------------------------------------------------------------
// Events

SyncServer::Event SyncServer::Event::listening(std::uint16_t port) {
    Event event(Kind::listening);
    event.port_ = port;
    return event;
}

SyncServer::Event SyncServer::Event::failed(std::string text) {
    Event event(Kind::failed);
    event.text_ = std::move(text);
    return event;
}

SyncServer::Event SyncServer::Event::session(SyncHostSession::Outcome outcome, double seconds,
                                             std::int64_t bytesIn, std::int64_t bytesOut) {
    Event event(Kind::session);
    event.outcome_ = std::move(outcome);
    event.seconds_ = seconds;
    event.bytesIn_ = bytesIn;
    event.bytesOut_ = bytesOut;
    return event;
}

SyncServer::Event SyncServer::Event::sessionError(std::string text) {
    Event event(Kind::sessionError);
    event.text_ = std::move(text);
    return event;
}

SyncServer::Event SyncServer::Event::refusedPeer() {
    return Event(Kind::refusedPeer);
}

SyncServer::Event SyncServer::Event::busy() {
    return Event(Kind::busy);
}

std::string SyncServer::Event::description() const {
    switch (kind_) {
        case Kind::listening:
            return "listening(port: " + std::to_string(port_) + ")";
        case Kind::failed:
            return "failed(\"" + text_ + "\")";
        case Kind::session: {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", seconds_);
            return "session(" + outcome_->text() + ", seconds: " + seconds +
                   ", bytesIn: " + std::to_string(bytesIn_) + ", bytesOut: " + std::to_string(bytesOut_) +
                   ")";
        }
        case Kind::sessionError:
            return "sessionError(\"" + text_ + "\")";
        case Kind::refusedPeer:
            return "refusedPeer";
        case Kind::busy:
            return "busy";
    }
    return "";
}

// ---------------------------------------------------------------------------------------------
// Server

struct SyncServer::Core : std::enable_shared_from_this<SyncServer::Core> {
    Core(std::string name, std::shared_ptr<SyncHostStore> store, std::optional<std::uint16_t> loopbackPort)
        : name(std::move(name)), store(std::move(store)), loopbackPort(loopbackPort) {}

    const std::string name;
    const std::shared_ptr<SyncHostStore> store;
    const std::optional<std::uint16_t> loopbackPort;
    const SyncQueue queue{"app.plimsy.localsync.server"};

    mutable std::mutex settingsLock;  // the owner's settings, read as each connection arrives
    EventHandler onEvent;
    SyncDuration receiveTimeout = defaultReceiveTimeout;
    SyncDuration sessionLimit = defaultSessionLimit;
    std::optional<std::int64_t> build = SyncBuild::current();

    mutable std::mutex listenerLock;
    std::shared_ptr<SyncListener> listener;

    mutable std::mutex lock;  // guards inSession only
    bool inSession = false;

    // Connections whose first frame is still due, oldest first. Touched only on the queue.
    struct Waiting {
        std::uint64_t id = 0;
        std::shared_ptr<SyncConnection> connection;
    };
    std::deque<Waiting> waiting;
    std::uint64_t nextWaitingID = 0;
    // Phones whose first frame came while a session ran, asking again for the slot. On the queue.
    std::size_t waitingForSlot = 0;
    static constexpr SyncDuration busyRetry{25};

    EventHandler currentOnEvent() const {
        std::lock_guard guard(settingsLock);
        return onEvent;
    }

    void clearInSession() {
        std::lock_guard guard(lock);
        inSession = false;
    }

    // Everything a connection takes along from its arrival on.
    struct Connection {
        std::shared_ptr<SyncConnection> connection;
        std::weak_ptr<Core> server;
        std::shared_ptr<ConnectionPipe> pipe;
        EventHandler onEvent;
        SyncDuration sessionLimit;
        std::shared_ptr<SyncHostStore> store;
        std::optional<std::int64_t> build;
    };

    // On the queue.
    void accept(std::shared_ptr<SyncConnection> connection) {
        EventHandler handler = currentOnEvent();
        if (!SyncNetworkPolicy::isLocal(connection->endpoint())) {
            connection->cancel();
            emit(handler, Event::refusedPeer());
            return;
        }
        // The oldest waiting connection gives way: cancelled, its read reports it closed.
        if (waiting.size() >= maxWaitingConnections) {
            std::shared_ptr<SyncConnection> oldest = std::move(waiting.front().connection);
            waiting.pop_front();
            oldest->cancel();
        }
        const std::uint64_t id = nextWaitingID++;
        waiting.push_back(Waiting{id, connection});

        SyncDuration firstLimit;
        Connection run{.connection = connection,
                       .server = weak_from_this(),
                       .pipe = nullptr,
                       .onEvent = std::move(handler),
                       .sessionLimit = SyncDuration(0),
                       .store = store,
                       .build = std::nullopt};
        {
            std::lock_guard guard(settingsLock);
            firstLimit = std::min(receiveTimeout, firstFrameLimit);
            // Until the phone's first sealed message opens, every frame has the first frame's time:
            // a peer that knows no keys holds the session's slot no longer than a first frame.
            run.pipe = std::make_shared<ConnectionPipe>(connection, receiveTimeout, firstLimit);
            run.sessionLimit = sessionLimit;
            run.build = build;
        }
        readFirstFrame(connection, queue, firstLimit,
                       [run = std::move(run), id](std::optional<FirstFrame> first, std::exception_ptr error) {
                           if (auto server = run.server.lock()) {
                               server->firstFrameRead(run, id, std::move(first), error);
                           } else {
                               run.connection->cancel();
                           }
                       });
    }

    // On the queue, once a waiting connection's first frame has come or failed to.
    void firstFrameRead(const Connection& run, std::uint64_t id, std::optional<FirstFrame> first,
                        std::exception_ptr error) {
        std::erase_if(waiting, [id](const Waiting& entry) { return entry.id == id; });
        if (!first) {
            run.connection->cancel();
            emit(run.onEvent, Event::sessionError(syncErrorText(error)));
            return;
        }
        claimSession(run, std::move(*first), SyncDuration(0));
    }

    // On the queue. A session that has just answered its phone may still be closing when the
    // same phone comes straight back (a second pairing try, a pull right after pairing), so the
    // slot is asked for again for a short while before the phone hears "busy". Only a bounded
    // number of phones wait like this; the rest hear "busy" at once.
    void claimSession(const Connection& run, FirstFrame first, SyncDuration waited) {
        bool busy = false;
        {
            std::lock_guard guard(lock);
            busy = inSession;
            if (!busy) inSession = true;
        }
        if (busy) {
            if (waited >= SyncServer::busyGrace ||
                (waited.count() == 0 && waitingForSlot >= maxWaitingConnections)) {
                if (waited.count() > 0) --waitingForSlot;
                turnAway(run);
                return;
            }
            if (waited.count() == 0) ++waitingForSlot;
            std::weak_ptr<Core> self = weak_from_this();
            watchdog(busyRetry, std::make_shared<Flag>(), [self, run, first, waited] {
                auto server = self.lock();
                if (!server) {
                    run.connection->cancel();
                    return;
                }
                server->queue.post(
                    [server, run, first, waited] { server->claimSession(run, first, waited + busyRetry); });
            });
            return;
        }
        if (waited.count() > 0) --waitingForSlot;
        run.pipe->hold(std::move(first.frame), first.bytes);
        try {
            std::thread([run] { runSession(run); }).detach();
        } catch (...) {
            // Out of threads: this phone is not served, the next one may be.
            std::exception_ptr error = std::current_exception();
            clearInSession();
            run.connection->cancel();
            emit(run.onEvent, Event::sessionError(syncErrorText(error)));
        }
    }

    // A phone that spoke while another one's session runs hears "busy", without a thread of its
    // own; the refusal is a few bytes, so the send completes at once.
    static void turnAway(const Connection& run) {
        Bytes refusal = SyncWire::framed(SyncFrame::refused(SyncRefusal::busy()).encoded());
        run.connection->send(std::move(refusal), [run](const std::optional<SyncNetworkError>&) {
            emit(run.onEvent, Event::busy());
            run.connection->cancel();
        });
    }

    static void emit(const EventHandler& handler, const Event& event) {
        if (!handler) return;
        try {
            handler(event);
        } catch (...) {
            // The owner's trouble is not the connection's.
        }
    }

    static void end(const Connection& run) {
        run.connection->cancel();
        if (auto server = run.server.lock()) server->clearInSession();
    }

    static void runSession(const Connection& run) {
        auto started = std::chrono::steady_clock::now();
        auto flag = std::make_shared<Flag>();
        std::weak_ptr<SyncConnection> weak = run.connection;
        WatchdogTask limit = watchdog(run.sessionLimit, flag, [weak] {
            if (auto connection = weak.lock()) connection->cancel();
        });
        try {
            SyncHostSession::Outcome outcome = SyncHostSession::serve(
                *run.pipe, *run.store, [] { return Date::now(); }, SyncWire::version, run.build,
                [](const SyncPeerHeard& peer) { SyncServer::heard().set(peer); });
            limit.cancel();
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The slot is free as soon as the session is over, before its owner hears of it.
            end(run);
            emit(run.onEvent,
                 Event::session(std::move(outcome), seconds, run.pipe->bytesIn(), run.pipe->bytesOut()));
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            if (flag->value()) error = std::make_exception_ptr(SyncProtocolError::timedOut());
            limit.cancel();
            end(run);
            emit(run.onEvent, Event::sessionError(syncErrorText(error)));
        }
        giveBackFreedMemory();  // a session's build reads the Mac's databases whole
    }
};

SyncServer::SyncServer(std::string name, std::shared_ptr<SyncHostStore> store,
                       std::optional<std::uint16_t> loopbackPort)
    : core_(std::make_shared<Core>(std::move(name), std::move(store), loopbackPort)) {}

SyncServer::~SyncServer() {
    stop();
}

const std::string& SyncServer::name() const {
    return core_->name;
}

void SyncServer::setOnEvent(EventHandler handler) {
    std::lock_guard guard(core_->settingsLock);
    core_->onEvent = std::move(handler);
}

void SyncServer::setReceiveTimeout(SyncDuration timeout) {
    std::lock_guard guard(core_->settingsLock);
    core_->receiveTimeout = timeout;
}

SyncDuration SyncServer::receiveTimeout() const {
    std::lock_guard guard(core_->settingsLock);
    return core_->receiveTimeout;
}

void SyncServer::setSessionLimit(SyncDuration limit) {
    std::lock_guard guard(core_->settingsLock);
    core_->sessionLimit = limit;
}

SyncDuration SyncServer::sessionLimit() const {
    std::lock_guard guard(core_->settingsLock);
    return core_->sessionLimit;
}

void SyncServer::setBuild(std::optional<std::int64_t> build) {
    std::lock_guard guard(core_->settingsLock);
    core_->build = build;
}

std::optional<std::int64_t> SyncServer::build() const {
    std::lock_guard guard(core_->settingsLock);
    return core_->build;
}

void SyncServer::start() {
    SyncNetworkParameters parameters = SyncNetworkPolicy::parameters(core_->loopbackPort.has_value());
    if (core_->loopbackPort)
        parameters.requiredLocalEndpoint =
            SyncEndpoint::hostPort(SyncIPv4Address::loopback(), *core_->loopbackPort);
    auto listener = std::make_shared<SyncListener>(parameters, 0);
    if (!core_->loopbackPort)
        listener->setService(SyncListener::Service{core_->name, std::string(SyncWire::serviceType),
                                                   std::string(SyncNetworkPolicy::domain)});

    std::weak_ptr<Core> weakCore = core_;
    std::weak_ptr<SyncListener> weakListener = listener;
    listener->setStateHandler(
        [weakCore, weakListener](SyncListener::State state, const std::optional<SyncNetworkError>& error) {
            auto core = weakCore.lock();
            if (!core) return;
            if (state == SyncListener::State::ready) {
                auto live = weakListener.lock();
                std::uint16_t port = live ? live->port().value_or(0) : 0;
                Core::emit(core->currentOnEvent(), Event::listening(port));
            } else if (state == SyncListener::State::failed) {
                Core::emit(core->currentOnEvent(),
                           Event::failed(error ? syncErrorText(std::make_exception_ptr(*error)) : "failed"));
            }
        });
    listener->setNewConnectionHandler([weakCore](std::shared_ptr<SyncConnection> connection) {
        auto core = weakCore.lock();
        if (!core) return;
        try {
            core->accept(connection);
        } catch (...) {
            connection->cancel();
            Core::emit(core->currentOnEvent(), Event::sessionError(syncErrorText(std::current_exception())));
        }
    });
    listener->start(core_->queue);
    std::lock_guard guard(core_->listenerLock);
    core_->listener = std::move(listener);
}

void SyncServer::stop() {
    std::shared_ptr<SyncListener> listener;
    {
        std::lock_guard guard(core_->listenerLock);
        listener.swap(core_->listener);
    }
    if (listener) listener->cancel();
}

std::optional<std::uint16_t> SyncServer::port() const {
    std::lock_guard guard(core_->listenerLock);
    return core_->listener ? core_->listener->port() : std::nullopt;
}

bool SyncServer::inSession() const {
    std::lock_guard guard(core_->lock);
    return core_->inSession;
}

SyncPhoneHeard& SyncServer::heard() {
    // Never torn down: a session's thread may still write to it while the process exits.
    static SyncPhoneHeard* shared = new SyncPhoneHeard;
    return *shared;
}

}  // namespace plimsy
