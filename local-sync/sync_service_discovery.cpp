/*
 * Announces a service and finds services through the Avahi daemon, each on an Avahi thread of its
 * own. The templates at the top serve both halves: they start the thread, make the client and make
 * it again after a growing wait, and from there the client's state callback publishes or browses.
 * A lost daemon takes the client and everything under it along, so both halves drop their pointers
 * and begin again with a new client. The advertisement calls its observer directly from Avahi's
 * callbacks, while the browser hands copies of its results and states to the caller's queue.
 * Teardown in both stops the thread first, then frees the client, then the poll.
 */
#include "local-sync/sync_service_discovery.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <avahi-common/timeval.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace plimsy {

namespace {

// The longest service name DNS-SD allows, in bytes.
constexpr std::size_t kMaxServiceName = 63;

SyncNetworkError discoveryError(int code) {
    return SyncNetworkError(SyncNetworkError::Kind::serviceDiscovery, code, avahi_strerror(code));
}

// The connecting state carries no error of its own, so this one is supplied for it.
SyncNetworkError daemonMissing() {
    return discoveryError(AVAHI_ERR_NO_DAEMON);
}

// "local." and "local" name the same domain; Avahi takes the form without the final dot.
std::string avahiDomain(const std::string& domain) {
    // An empty domain stays empty and "." becomes empty; the callers pass either to Avahi as null,
    // which means the default domain.
    if (!domain.empty() && domain.back() == '.') return domain.substr(0, domain.size() - 1);
    return domain;
}

// A client that could not be made (no system bus yet, or one restarting) is made again after a
// wait that doubles from one second up to half a minute.
constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 30000;

// Runs `retry` on the discovery thread after `delayMs`, then doubles `delayMs` for the next time.
// The poll frees the timeout with it.
void retryLater(AvahiThreadedPoll* poll, int& delayMs, AvahiTimeoutCallback retry, void* userdata) {
    const AvahiPoll* api = avahi_threaded_poll_get(poll);
    timeval when{};
    avahi_elapse_time(&when, static_cast<unsigned>(delayMs), 0);
    // From 1000 the waits run 2000, 4000, 8000, 16000; the next doubling, 32000, is held at 30000
    // and stays there.
    delayMs = std::min(delayMs * 2, kLastRetryMs);
    api->timeout_new(api, &when, retry, userdata);
}

// Declared ahead because connectClient and retryClient each need the other.
template <class Owner>
void retryClient(AvahiTimeout* timeout, void* userdata);

// Makes the owner's client. While it cannot be made, the owner is told why (`unreachable`) and
// it is made again after the doubling wait. `Owner` holds `poll`, `client` and `retryMs` and
// takes the client's states in its static `clientChanged`; called on the discovery thread or
// under the poll's lock.
template <class Owner>
void connectClient(Owner* owner) {
    // Avahi may call `clientChanged` from inside avahi_client_new, before `owner->client` is
    // assigned. The state callbacks therefore work with the client they are handed, not with the
    // stored one.
    int error = 0;
    owner->client = avahi_client_new(avahi_threaded_poll_get(owner->poll), AVAHI_CLIENT_NO_FAIL,
                                     &Owner::clientChanged, owner, &error);
    if (owner->client) {
        // A later outage starts again from the one-second wait.
        owner->retryMs = kFirstRetryMs;
        return;
    }
    owner->unreachable(discoveryError(error));
    retryLater(owner->poll, owner->retryMs, &retryClient<Owner>, owner);
}

template <class Owner>
void retryClient(AvahiTimeout* timeout, void* userdata) {
    auto* owner = static_cast<Owner*>(userdata);
    // An Avahi timeout fires once but stays allocated until it is freed; a further failure makes a
    // new one.
    avahi_threaded_poll_get(owner->poll)->timeout_free(timeout);
    if (!owner->client) connectClient(owner);
}

// Starts the owner's discovery thread with its client made, or waiting to be made; the owner is
// told it failed (`failed`) when there is no thread to be had.
template <class Owner>
void startDiscovery(Owner* owner) {
    // The client is made before the thread runs, so its first state, or the failure to make it, is
    // reported on the calling thread. Everything the callbacks read must be set before this is
    // called.
    owner->poll = avahi_threaded_poll_new();
    if (!owner->poll) {
        owner->failed(discoveryError(AVAHI_ERR_NO_MEMORY));
        return;
    }
    avahi_threaded_poll_lock(owner->poll);
    connectClient(owner);
    avahi_threaded_poll_unlock(owner->poll);
    avahi_threaded_poll_start(owner->poll);
}

// `name[end]` is the first byte to be dropped. While it is a UTF-8 continuation byte the cut would
// split a character, so the cut moves back. With 62 ASCII bytes and a two-byte letter (64 bytes),
// byte 63 is a continuation and byte 62 a lead byte: the result is the 62 ASCII bytes.
std::string cutName(std::string name) {
    if (name.size() <= kMaxServiceName) return name;
    std::size_t end = kMaxServiceName;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace

std::string localComputerName() {
    char buffer[HOST_NAME_MAX + 1] = {};
    // The last byte is held back from gethostname and stays zero, so the text is terminated even
    // when a long name is truncated.
    if (gethostname(buffer, sizeof buffer - 1) != 0) buffer[0] = '\0';
    std::string name = buffer;
    // Without a dot, find gives npos and the whole name is kept; a name that begins with a dot
    // becomes empty and falls to "localhost".
    name = name.substr(0, name.find('.'));
    return name.empty() ? "localhost" : name;
}

// ---------------------------------------------------------------------------------------------
// Advertisement

struct SyncAdvertisement::Impl {
    std::string name;
    std::string type;
    std::string domain;
    std::uint16_t port = 0;
    Observer observer;

    // Null when no poll could be made; then there is no client either.
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    // Belongs to the client and is freed with it, so it must be cleared whenever the client is
    // freed.
    AvahiEntryGroup* group = nullptr;
    int retryMs = kFirstRetryMs;
    mutable std::mutex nameLock;  // `name` is read from other threads

    void tell(Status status, const std::optional<SyncNetworkError>& error = std::nullopt) const {
        if (observer) observer(status, error);
    }

    // Moves to the next free-looking name, as from "Desk" to "Desk #2" and then "Desk #3". Only
    // Avahi's callbacks change the name, one at a time, so they read it without the lock; the lock
    // is for the write, against `name()` on other threads.
    void rename() {
        char* alternative = avahi_alternative_service_name(name.c_str());
        std::lock_guard guard(nameLock);
        name = cutName(alternative);
        avahi_free(alternative);
    }

    // Fills the entry group and commits it. Reached each time the client is running and after a
    // collision, so it has to bear being called again.
    void publish(AvahiClient* c) {
        if (!group) {
            group = avahi_entry_group_new(c, &Impl::groupChanged, this);
            if (!group) {
                tell(Status::failed, discoveryError(avahi_client_errno(c)));
                return;
            }
        }
        // A group with entries is already published or on its way; adding the service again would
        // make it collide with itself. Callers that want a new publication reset the group first.
        if (!avahi_entry_group_is_empty(group)) return;
        std::string domainText = avahiDomain(domain);
        // A collision here is one the daemon knows of at once, on this computer; one with another
        // device comes later, through `groupChanged`. The bound keeps a run of taken names from
        // holding the discovery thread.
        for (int attempt = 0; attempt < 100; ++attempt) {
            int error = avahi_entry_group_add_service(
                group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.c_str(), type.c_str(),
                domainText.empty() ? nullptr : domainText.c_str(), nullptr, port, nullptr);
            if (error == AVAHI_ERR_COLLISION) {
                rename();
                continue;
            }
            // Nothing is announced before the commit, and a successful commit is only a request:
            // `published` is told when the group reports itself established.
            if (error == AVAHI_OK) error = avahi_entry_group_commit(group);
            if (error != AVAHI_OK) tell(Status::failed, discoveryError(error));
            return;
        }
        tell(Status::failed, discoveryError(AVAHI_ERR_COLLISION));
    }

    static void groupChanged(AvahiEntryGroup* g, AvahiEntryGroupState state, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // Avahi can call this from inside avahi_entry_group_new, before `publish` has stored the
        // group.
        self->group = g;
        switch (state) {
            case AVAHI_ENTRY_GROUP_ESTABLISHED:
                self->tell(Status::published);
                break;
            case AVAHI_ENTRY_GROUP_COLLISION:
                // Another device took the name meanwhile: publish under the next one.
                self->rename();
                // Empties the group but keeps it; without this `publish` would find entries and
                // return.
                avahi_entry_group_reset(g);
                self->publish(avahi_entry_group_get_client(g));
                break;
            case AVAHI_ENTRY_GROUP_FAILURE:
                self->tell(Status::failed,
                           discoveryError(avahi_client_errno(avahi_entry_group_get_client(g))));
                break;
            // Uncommitted and registering are steps on the way to one of the states above.
            default:
                break;
        }
    }

    static void clientChanged(AvahiClient* c, AvahiClientState state, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        switch (state) {
            case AVAHI_CLIENT_S_RUNNING:
                // Also reached after the host name has been settled, when the group was reset and
                // is empty.
                self->publish(c);
                break;
            case AVAHI_CLIENT_S_COLLISION:
            case AVAHI_CLIENT_S_REGISTERING:
                // The host's own name is being settled; publish again once it is.
                if (self->group) avahi_entry_group_reset(self->group);
                break;
            case AVAHI_CLIENT_CONNECTING:
                // The client was made with AVAHI_CLIENT_NO_FAIL, so it connects by itself once the
                // daemon appears; no retry is set up here.
                self->unreachable(daemonMissing());
                break;
            case AVAHI_CLIENT_FAILURE:
                // A disconnected client cannot be used again, so it is replaced. Any other error
                // is only reported, and the client stays.
                if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
                    // The daemon went away: wait for it to come back, then publish again.
                    self->group = nullptr;
                    avahi_client_free(c);
                    // Cleared because connectClient may fail to make another, and both the retry
                    // and the destructor go by this pointer.
                    self->client = nullptr;
                    self->unreachable(daemonMissing());
                    connectClient(self);
                } else {
                    self->tell(Status::failed, discoveryError(avahi_client_errno(c)));
                }
                break;
        }
    }

    // The name connectClient calls on either owner; here it keeps the outage apart from a refused
    // service.
    void unreachable(const SyncNetworkError& error) const { tell(Status::daemonUnreachable, error); }
    void failed(const SyncNetworkError& error) const { tell(Status::failed, error); }
};

SyncAdvertisement::SyncAdvertisement(std::string name, std::string type, std::string domain,
                                     std::uint16_t port, Observer observer)
    : impl_(std::make_unique<Impl>()) {
    // All fields are set before discovery starts, since the observer can be called before this
    // constructor returns.
    impl_->name = cutName(std::move(name));
    impl_->type = std::move(type);
    impl_->domain = std::move(domain);
    impl_->port = port;
    impl_->observer = std::move(observer);
    startDiscovery(impl_.get());
}

SyncAdvertisement::~SyncAdvertisement() {
    if (!impl_->poll) return;
    // Waits for the discovery thread to end, so no callback runs while the client is freed. The
    // client goes before the poll, because its watches and timeouts live in the poll.
    avahi_threaded_poll_stop(impl_->poll);
    if (impl_->client) avahi_client_free(impl_->client);  // frees the entry group with it
    avahi_threaded_poll_free(impl_->poll);
}

std::string SyncAdvertisement::name() const {
    std::lock_guard guard(impl_->nameLock);
    return impl_->name;
}

// ---------------------------------------------------------------------------------------------
// Browser

struct SyncBrowser::Impl : std::enable_shared_from_this<SyncBrowser::Impl> {
    std::string type;
    std::string domain;

    std::mutex lifecycleLock;  // start and cancel, one at a time; never taken by callbacks
    std::mutex lock;           // guards the fields up to `cancelled`
    ResultsHandler resultsHandler;
    StateHandler stateHandler;
    // Empty before start and after cancel; `post` drops its work then.
    std::optional<SyncQueue> queue;
    bool started = false;
    // Atomic because work on the queue reads it without `lock`.
    std::atomic<bool> cancelled{false};

    // Touched on the discovery thread, or under the poll's lock.
    AvahiThreadedPoll* poll = nullptr;
    AvahiClient* client = nullptr;
    AvahiServiceBrowser* browser = nullptr;
    int retryMs = kFirstRetryMs;
    using Key = std::tuple<AvahiIfIndex, AvahiProtocol, std::string>;
    // Lookups still under way, so that one is not started twice and can be ended when its service
    // goes.
    std::map<Key, AvahiServiceResolver*> resolving;
    // Keyed by interface and protocol as well as name, so losing a service on one interface leaves
    // it found on another.
    std::map<Key, Result> found;

    // Carries work from the discovery thread to the caller's queue. The posted work holds a
    // reference to the Impl, which may thus outlive its SyncBrowser, and looks at `cancelled` when
    // it runs, so what was queued before a cancel is dropped.
    void post(std::function<void(Impl&)> work) {
        std::optional<SyncQueue> target;
        {
            std::lock_guard guard(lock);
            target = queue;
        }
        if (!target) return;
        target->post([self = shared_from_this(), work = std::move(work)] {
            if (!self->cancelled.load()) work(*self);
        });
    }

    void tellState(State state, const std::optional<SyncNetworkError>& error = std::nullopt) {
        post([state, error](Impl& self) {
            // The handler is looked up when the work runs and called outside `lock`, so it may
            // itself set handlers or cancel, which take that lock.
            StateHandler handler;
            {
                std::lock_guard guard(self.lock);
                handler = self.stateHandler;
            }
            if (handler) handler(state, error);
        });
    }

    // Sends a copy of the whole set, so the queue never touches `found`. A service reached at the
    // same address and port through interfaces 2 and 3 has two entries in `found` but is listed
    // once.
    void tellResults() {
        std::vector<Result> results;
        for (const auto& [key, result] : found) {
            if (std::find(results.begin(), results.end(), result) == results.end()) results.push_back(result);
        }
        post([results = std::move(results)](Impl& self) {
            ResultsHandler handler;
            {
                std::lock_guard guard(self.lock);
                handler = self.resultsHandler;
            }
            if (handler) handler(results);
        });
    }

    static void resolved(AvahiServiceResolver* r, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiResolverEvent event, const char* name, const char*, const char*, const char*,
                         const AvahiAddress* address, uint16_t port, AvahiStringList*, AvahiLookupResultFlags,
                         void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        Key key{interface, protocol, name ? name : ""};
        // The resolver is freed at the end of this call, so its pointer must leave the map whether
        // or not the lookup succeeded.
        self->resolving.erase(key);
        if (event == AVAHI_RESOLVER_FOUND && address) {
            std::optional<SyncEndpoint> endpoint;
            if (address->proto == AVAHI_PROTO_INET) {
                SyncIPv4Address v4;
                std::memcpy(v4.raw.data(), &address->data.ipv4.address, 4);
                endpoint = SyncEndpoint::hostPort(v4, port);
            } else if (address->proto == AVAHI_PROTO_INET6) {
                SyncIPv6Address v6;
                std::memcpy(v6.raw.data(), address->data.ipv6.address, 16);
                // A link-local IPv6 address can be reached only together with its interface;
                // Avahi's unspecified interface is negative and gives no scope.
                if (v6.isLinkLocal() && interface > 0) v6.scopeId = static_cast<std::uint32_t>(interface);
                endpoint = SyncEndpoint::hostPort(v6, port);
            }
            if (endpoint) {
                // A service that is resolved again replaces its earlier address.
                self->found.insert_or_assign(key, Result{*endpoint, std::get<2>(key)});
                self->tellResults();
            }
        }
        // Ends the lookup after its first answer.
        avahi_service_resolver_free(r);
    }

    static void browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                        AvahiBrowserEvent event, const char* name, const char* serviceType,
                        const char* serviceDomain, AvahiLookupResultFlags, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        switch (event) {
            case AVAHI_BROWSER_NEW: {
                Key key{interface, protocol, name};
                // A lookup for this key is already running and will answer for it. A service
                // already found is not held back: it is resolved anew.
                if (self->resolving.count(key)) break;
                // The address protocol is left open, so `resolved` must take both IPv4 and IPv6.
                AvahiServiceResolver* resolver = avahi_service_resolver_new(
                    self->client, interface, protocol, name, serviceType, serviceDomain, AVAHI_PROTO_UNSPEC,
                    AvahiLookupFlags(0), &Impl::resolved, self);
                if (resolver) self->resolving[key] = resolver;
                break;
            }
            case AVAHI_BROWSER_REMOVE: {
                Key key{interface, protocol, name};
                // Ends a pending lookup, which could otherwise add the service after it has gone.
                if (auto it = self->resolving.find(key); it != self->resolving.end()) {
                    avahi_service_resolver_free(it->second);
                    self->resolving.erase(it);
                }
                // A service that was never resolved was never reported, so its removal changes
                // nothing for the handler.
                if (self->found.erase(key) > 0) self->tellResults();
                break;
            }
            case AVAHI_BROWSER_FAILURE:
                self->tellState(State::failed, discoveryError(avahi_client_errno(self->client)));
                break;
            default:
                break;
        }
    }

    void browse(AvahiClient* c) {
        // The client can come to the running state more than once; the browser it has keeps
        // working.
        if (browser) return;
        std::string domainText = avahiDomain(domain);
        browser = avahi_service_browser_new(c, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type.c_str(),
                                            domainText.empty() ? nullptr : domainText.c_str(),
                                            AvahiLookupFlags(0), &Impl::browsed, this);
        if (browser) {
            tellState(State::ready);
        } else {
            tellState(State::failed, discoveryError(avahi_client_errno(c)));
        }
    }

    void dropLookups() {
        // The client frees its browsers and resolvers with it.
        resolving.clear();
        // Lets `browse` make a browser on the next client.
        browser = nullptr;
        // The handler hears of an empty set only if it had been given services.
        if (!found.empty()) {
            found.clear();
            tellResults();
        }
    }

    static void clientChanged(AvahiClient* c, AvahiClientState state, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        switch (state) {
            case AVAHI_CLIENT_S_RUNNING:
                // May run before avahi_client_new returns; `browsed` uses the stored client for
                // its lookups.
                self->client = c;
                self->browse(c);
                break;
            case AVAHI_CLIENT_CONNECTING:
                self->unreachable(daemonMissing());
                break;
            case AVAHI_CLIENT_FAILURE:
                if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
                    // Must come together with freeing the client: the lookups are forgotten here,
                    // not freed.
                    self->dropLookups();
                    avahi_client_free(c);
                    self->client = nullptr;
                    self->unreachable(daemonMissing());
                    connectClient(self);
                } else {
                    self->tellState(State::failed, discoveryError(avahi_client_errno(c)));
                }
                break;
            // The other states concern the host's own name, on which browsing does not depend.
            default:
                break;
        }
    }

    void unreachable(const SyncNetworkError& error) { tellState(State::waiting, error); }
    void failed(const SyncNetworkError& error) { tellState(State::failed, error); }

    // Stops the discovery thread and frees everything Avahi holds.
    void stopDiscovery() {
        // Without a poll, discovery never started or has been stopped already.
        if (!poll) return;
        avahi_threaded_poll_stop(poll);
        if (client) avahi_client_free(client);
        client = nullptr;
        browser = nullptr;
        resolving.clear();
        avahi_threaded_poll_free(poll);
        poll = nullptr;
    }
};

SyncBrowser::SyncBrowser(std::string type, std::string domain) : impl_(std::make_shared<Impl>()) {
    impl_->type = std::move(type);
    impl_->domain = std::move(domain);
}

// Work already queued keeps the Impl, so the state handler can still hear `cancelled` after the
// browser is gone.
SyncBrowser::~SyncBrowser() {
    cancel();
}

void SyncBrowser::setResultsHandler(ResultsHandler handler) {
    std::lock_guard guard(impl_->lock);
    impl_->resultsHandler = std::move(handler);
}

void SyncBrowser::setStateHandler(StateHandler handler) {
    std::lock_guard guard(impl_->lock);
    impl_->stateHandler = std::move(handler);
}

void SyncBrowser::start(const SyncQueue& queue) {
    // Held until discovery has started, so a cancel from another thread finds either nothing
    // started or a whole poll to stop.
    std::lock_guard lifecycle(impl_->lifecycleLock);
    {
        std::lock_guard guard(impl_->lock);
        // A browser starts once; after a cancel it cannot be started again.
        if (impl_->started || impl_->cancelled.load()) return;
        impl_->started = true;
        impl_->queue = queue;
    }
    // The client may report its first state at once, which posts under `lock`: not held here.
    startDiscovery(impl_.get());
}

void SyncBrowser::cancel() {
    std::lock_guard lifecycle(impl_->lifecycleLock);
    std::optional<SyncQueue> queue;
    {
        std::lock_guard guard(impl_->lock);
        // A repeated call waits on `lifecycleLock` for the first to finish its teardown, then
        // returns here.
        if (impl_->cancelled.exchange(true)) return;
        // Empties the stored queue, so callbacks still running until the thread stops post nothing
        // more.
        queue.swap(impl_->queue);
        impl_->resultsHandler = nullptr;
    }
    // Not under `lock`: a discovery callback may be waiting for it while the thread is stopped.
    impl_->stopDiscovery();
    // Never started: there is no queue to tell, so the state handler hears nothing.
    if (!queue) return;
    // The last word on the queue, after anything already posted (which finds itself cancelled).
    queue->post([impl = impl_] {
        // Posted straight to the queue, because the Impl's own `post` would drop it as cancelled.
        // Moving the handler out also releases what it captured once it has run.
        StateHandler handler;
        {
            std::lock_guard guard(impl->lock);
            handler = std::move(impl->stateHandler);
        }
        if (handler) handler(State::cancelled, std::nullopt);
    });
}

}  // namespace plimsy
