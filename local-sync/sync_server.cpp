#include "local-sync/sync_server.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "local-sync/connection_pipe.h"
#include "local-sync/first_frame_reader.h"
#include "local-sync/peer_places.h"
#include "local-sync/sync_connection.h"
#include "local-sync/sync_error_text.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/sync_queue.h"
#include "people/base/give_back_once_quiet.h"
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

SyncServer::Event SyncServer::Event::sessionError(std::string text, bool proven) {
    Event event(Kind::sessionError);
    event.text_ = std::move(text);
    event.proven_ = proven;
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

namespace {

// A proven phone that finds the slot taken by another proven phone's session.
struct TurnedAway {};

// The holders of the places of `entries`, in their order.
template <class Entries>
std::vector<PlaceHolder> holdersOf(const Entries& entries) {
    std::vector<PlaceHolder> holders;
    holders.reserve(entries.size());
    for (const auto& entry : entries) holders.push_back(entry.holder);
    return holders;
}

// The session's pipe: the connection's, which says when its phone has proven itself.
class ProvingPipe : public SyncPipe {
public:
    ProvingPipe(ConnectionPipe& inner, std::function<void()> onProven)
        : inner_(inner), onProven_(std::move(onProven)) {}
    void send(const SyncFrame& frame) override { inner_.send(frame); }
    SyncFrame receive() override { return inner_.receive(); }
    void opened() override { inner_.opened(); }
    void proven() override { onProven_(); }

private:
    ConnectionPipe& inner_;
    std::function<void()> onProven_;
};

}  // namespace

// The first frames that started sessions lately, as the server read them. A phone makes a new
// pairing start and a new open for every try (their shares, ids and nonces are random), so a
// first frame taken before is a copy of one seen on the network: it proves nothing and gets no
// session. Touched only on the queue.
class TakenFirstFrames {
public:
    // Whether `frame` starts a session and its random part (a pairing start's id and share, an
    // open's nonce) was taken before, whatever else it says; remembers it otherwise.
    bool replayed(const SyncFrame& frame) {
        std::string key;
        auto add = [&key](const Bytes& part) {
            key.append(part.begin(), part.end());
            key += '\0';
        };
        if (frame.t == SyncFrame::Kind::pairStart && frame.sid && frame.share) {
            key = "pairStart:";
            add(*frame.sid);
            add(*frame.share);
        } else if (frame.t == SyncFrame::Kind::open && frame.nonce) {
            key = "open:";
            add(*frame.nonce);
        } else {
            // Not a first frame a session takes: the session says what is wrong with it.
            return false;
        }
        if (taken_.contains(key)) return true;
        if (order_.size() == kRemembered) {
            taken_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(key);
        taken_.insert(std::move(key));
        return false;
    }

private:
    // Far more first frames than sessions start while a phone's try lasts.
    static constexpr std::size_t kRemembered = 4096;
    std::deque<std::string> order_;
    std::unordered_set<std::string> taken_;
};

struct SyncServer::Core : std::enable_shared_from_this<SyncServer::Core> {
    Core(std::string name, std::shared_ptr<SyncHostStore> store, std::optional<std::uint16_t> loopbackPort)
        : name(std::move(name)), store(std::move(store)), loopbackPort(loopbackPort) {}

    const std::string name;
    const std::shared_ptr<SyncHostStore> store;
    const std::optional<std::uint16_t> loopbackPort;
    const SyncQueue queue{"app.plimsy.localsync.server"};

    mutable std::mutex settingsLock;  // the owner's settings, read as each connection arrives
    SyncDuration receiveTimeout = defaultReceiveTimeout;
    SyncDuration sessionLimit = defaultSessionLimit;
    std::optional<std::int64_t> build = SyncBuild::current();

    mutable std::mutex listenerLock;
    std::shared_ptr<SyncListener> listener;

    // The one slot of a proven session, and the sessions not yet proven, each on its own thread.
    mutable std::mutex lock;
    std::condition_variable slotFreed;
    bool inSession = false;
    // The address a phone last proved itself from: one place of it is kept from other addresses.
    std::optional<std::string> provenAddress;
    struct Unproven {
        std::uint64_t id = 0;
        std::shared_ptr<SyncConnection> connection;
        PlaceHolder holder;
    };
    std::deque<Unproven> unproven;  // oldest first

    // Connections whose first frame is still due, oldest first. Touched only on the queue.
    struct Waiting {
        std::uint64_t id = 0;
        std::shared_ptr<SyncConnection> connection;
        PlaceHolder holder;
    };
    std::deque<Waiting> waiting;
    std::uint64_t nextWaitingID = 0;
    TakenFirstFrames takenFirstFrames;
    // Since when each address has been coming, which decides among places of equal weight.
    // Touched only on the queue.
    PeerArrivals arrivals;

    // The owner's handler, called under `deliveryLock` (one event at a time): once the owner has
    // set another, or let the server go, no call of the one before is running or still to come,
    // whatever it captured. A handler may set one itself.
    std::recursive_mutex deliveryLock;
    EventHandler onEvent;

    void deliver(const Event& event) {
        std::lock_guard guard(deliveryLock);
        const EventHandler handler = onEvent;
        emit(handler, event);
    }

    std::optional<std::string> currentProvenAddress() const {
        std::lock_guard guard(lock);
        return provenAddress;
    }

    // A session that ends gives back the slot it held, or its place among the unproven.
    void release(std::uint64_t id, bool heldSlot) {
        std::lock_guard guard(lock);
        if (heldSlot) {
            inSession = false;
            slotFreed.notify_all();
        } else {
            std::erase_if(unproven, [id](const Unproven& entry) { return entry.id == id; });
        }
    }

    // In a session's thread, once its phone has proven itself: takes the slot, waiting for it a
    // short while, as the session before may be closing just as its phone comes back. Throws
    // TurnedAway when another proven session keeps it, and SyncProtocolError closed when this
    // session already gave way to a newer one.
    void prove(std::uint64_t id) {
        std::unique_lock guard(lock);
        auto self = std::find_if(unproven.begin(), unproven.end(),
                                 [id](const Unproven& entry) { return entry.id == id; });
        if (self == unproven.end()) throw SyncProtocolError::closed();
        provenAddress = self->holder.address;
        unproven.erase(self);
        if (!slotFreed.wait_for(guard, SyncServer::busyGrace, [this] { return !inSession; }))
            throw TurnedAway();
        inSession = true;
    }

    // Everything a connection takes along from its arrival on.
    struct Connection {
        std::shared_ptr<SyncConnection> connection;
        std::weak_ptr<Core> server;
        std::shared_ptr<ConnectionPipe> pipe;
        SyncDuration sessionLimit;
        std::shared_ptr<SyncHostStore> store;
        std::optional<std::int64_t> build;
        // Who holds its places, as it arrived.
        PlaceHolder holder;
    };

    // On the queue.
    void accept(std::shared_ptr<SyncConnection> connection) {
        if (!SyncNetworkPolicy::isLocal(connection->endpoint())) {
            connection->cancel();
            deliver(Event::refusedPeer());
            return;
        }
        // When all are taken, a waiting connection gives way (cancelled, its read reports it
        // closed), by its holder: never a phone's only one from where it last proved itself.
        PlaceHolder holder = arrivals.arrived(placeHolderOf(connection->endpoint()));
        if (waiting.size() >= maxWaitingConnections) {
            std::optional<std::size_t> gives =
                placeThatGivesWay(holdersOf(waiting), holder, currentProvenAddress());
            if (!gives) {
                connection->cancel();
                deliver(
                    Event::sessionError(syncErrorText(std::make_exception_ptr(SyncProtocolError::closed()))));
                return;
            }
            std::shared_ptr<SyncConnection> gaveWay = std::move(waiting[*gives].connection);
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(*gives));
            gaveWay->cancel();
        }
        const std::uint64_t id = nextWaitingID++;
        waiting.push_back(Waiting{id, connection, holder});

        SyncDuration firstLimit;
        Connection run{.connection = connection,
                       .server = weak_from_this(),
                       .pipe = nullptr,
                       .sessionLimit = SyncDuration(0),
                       .store = store,
                       .build = std::nullopt,
                       .holder = std::move(holder)};
        {
            std::lock_guard guard(settingsLock);
            firstLimit = std::min(receiveTimeout, firstFrameLimit);
            // Until the phone's first sealed message opens, every frame has the first frame's time:
            // a peer that knows no keys keeps its session's thread no longer than a first frame.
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
            deliver(Event::sessionError(syncErrorText(error)));
            return;
        }
        if (takenFirstFrames.replayed(first->frame)) {
            run.connection->cancel();
            deliver(
                Event::sessionError(syncErrorText(std::make_exception_ptr(SyncProtocolError::replayed()))));
            return;
        }
        startSession(run, id, std::move(*first));
    }

    // On the queue. The session runs on a thread of its own among the few not yet proven; when
    // they are all taken, one gives way by its holder (a proven session holds none of them).
    void startSession(const Connection& run, std::uint64_t id, FirstFrame first) {
        std::shared_ptr<SyncConnection> gaveWay;
        bool turnedAway = false;
        {
            std::lock_guard guard(lock);
            std::optional<std::size_t> gives;
            if (unproven.size() >= maxUnprovenSessions) {
                gives = placeThatGivesWay(holdersOf(unproven), run.holder, provenAddress);
                turnedAway = !gives;
            }
            if (gives) {
                gaveWay = std::move(unproven[*gives].connection);
                unproven.erase(unproven.begin() + static_cast<std::ptrdiff_t>(*gives));
            }
            if (!turnedAway) unproven.push_back(Unproven{id, run.connection, run.holder});
        }
        if (turnedAway) {
            run.connection->cancel();
            deliver(Event::sessionError(syncErrorText(std::make_exception_ptr(SyncProtocolError::closed()))));
            return;
        }
        // Its next read or write fails; the session ends on its own thread.
        if (gaveWay) gaveWay->cancel();
        run.pipe->hold(std::move(first.frame), first.bytes);
        try {
            std::thread([run, id] { runSession(run, id); }).detach();
        } catch (...) {
            // Out of threads: this phone is not served, the next one may be.
            std::exception_ptr error = std::current_exception();
            release(id, false);
            run.connection->cancel();
            deliver(Event::sessionError(syncErrorText(error)));
        }
    }

    static void emit(const EventHandler& handler, const Event& event) {
        if (!handler) return;
        try {
            handler(event);
        } catch (...) {
            // The owner's trouble is not the connection's.
        }
    }

    // Told to the server's owner, while the server stands.
    static void tell(const Connection& run, const Event& event) {
        if (auto server = run.server.lock()) server->deliver(event);
    }

    static void end(const Connection& run, std::uint64_t id, bool heldSlot) {
        run.connection->cancel();
        if (auto server = run.server.lock()) server->release(id, heldSlot);
    }

    static void runSession(const Connection& run, std::uint64_t id) {
        auto started = std::chrono::steady_clock::now();
        auto flag = std::make_shared<Flag>();
        std::weak_ptr<SyncConnection> weak = run.connection;
        WatchdogTask limit = watchdog(run.sessionLimit, flag, [weak] {
            if (auto connection = weak.lock()) connection->cancel();
        });
        bool heldSlot = false;
        ProvingPipe pipe(*run.pipe, [&run, id, &heldSlot] {
            auto server = run.server.lock();
            if (!server) throw SyncProtocolError::closed();
            server->prove(id);
            heldSlot = true;
        });
        try {
            SyncHostSession::Outcome outcome = SyncHostSession::serve(
                pipe, *run.store, [] { return Date::now(); }, SyncWire::version, run.build,
                [](const SyncPeerHeard& peer) { SyncServer::heard().set(peer); });
            limit.cancel();
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The slot is free as soon as the session is over, before its owner hears of it.
            end(run, id, heldSlot);
            tell(run, Event::session(std::move(outcome), seconds, run.pipe->bytesIn(), run.pipe->bytesOut()));
        } catch (const TurnedAway&) {
            // A second proven phone while another one's session runs: the refusal is a few bytes.
            limit.cancel();
            try {
                run.pipe->send(SyncFrame::refused(SyncRefusal::busy()));
            } catch (...) {
                // Gone already: it hears nothing more either way.
            }
            end(run, id, false);
            tell(run, Event::busy());
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            if (flag->value()) error = std::make_exception_ptr(SyncProtocolError::timedOut());
            limit.cancel();
            end(run, id, heldSlot);
            tell(run, Event::sessionError(syncErrorText(error), heldSlot));
        }
        giveBackFreedMemoryOnceQuiet();  // a session's build reads the Mac's databases whole
    }
};
SyncServer::SyncServer(std::string name, std::shared_ptr<SyncHostStore> store,
                       std::optional<std::uint16_t> loopbackPort)
    : core_(std::make_shared<Core>(std::move(name), std::move(store), loopbackPort)) {}

SyncServer::~SyncServer() {
    stop();
    // Its sessions still running end unheard.
    setOnEvent({});
}

const std::string& SyncServer::name() const {
    return core_->name;
}

void SyncServer::setOnEvent(EventHandler handler) {
    std::lock_guard guard(core_->deliveryLock);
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
    listener->setStateHandler([weakCore, weakListener](SyncListener::State state,
                                                       const std::optional<SyncNetworkError>& error) {
        auto core = weakCore.lock();
        if (!core) return;
        if (state == SyncListener::State::ready) {
            auto live = weakListener.lock();
            std::uint16_t port = live ? live->port().value_or(0) : 0;
            core->deliver(Event::listening(port));
        } else if (state == SyncListener::State::failed) {
            core->deliver(Event::failed(error ? syncErrorText(std::make_exception_ptr(*error)) : "failed"));
        }
    });
    listener->setNewConnectionHandler([weakCore](std::shared_ptr<SyncConnection> connection) {
        auto core = weakCore.lock();
        if (!core) return;
        try {
            core->accept(connection);
        } catch (...) {
            connection->cancel();
            core->deliver(Event::sessionError(syncErrorText(std::current_exception())));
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
