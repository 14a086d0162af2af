// The phone's side of the Wi-Fi sync: find the Mac (by service discovery or at a fixed
// endpoint), open one plain TCP connection to it, wrap it in a frame pipe and run one phone
// session over it, the pairing or the pull. Every stage runs under a time budget, the call can
// be cancelled through its stop token, and a pull reports how long each stage took and how many
// bytes moved.
//
// Calls block the calling thread, which must not be one of the transport's queues.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

#include "local-sync/connection_pipe.h"
#include "local-sync/sync_client_helpers.h"
#include "local-sync/sync_connection.h"
#include "local-sync/sync_endpoint.h"
#include "local-sync/sync_timing.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_secrets.h"

namespace plimsy {

// How long the stages of one client call took, in whole milliseconds (truncated), and the
// bytes its pipe moved.
struct SyncTiming {
    // From the call's start to the end of discovery (close to 0 for a fixed endpoint).
    std::int64_t findMs = 0;
    // From the start of the successful attempt's readiness wait to the end of its local-peer check.
    std::int64_t connectMs = 0;
    // From just before the session to just after its connection was closed.
    std::int64_t exchangeMs = 0;
    // From the call's start to that same end.
    std::int64_t totalMs = 0;
    std::int64_t bytesIn = 0;
    std::int64_t bytesOut = 0;

    bool operator==(const SyncTiming&) const = default;
};

namespace SyncClient {

// The time limits of one call.
struct Budget {
    // The service browse's deadline (discovery only).
    SyncDuration find;
    // How long each candidate's connection may take to become ready.
    SyncDuration connect;
    // How long one frame may take to arrive.
    SyncDuration receive;
    // The whole call, from its start; the session gets what is left, and never less than 50 ms.
    SyncDuration total;

    static const Budget app;
    static const Budget shareSheet;
    static const Budget pairing;

    bool operator==(const Budget&) const = default;
};

inline constexpr Budget Budget::app{SyncDuration(3000), SyncDuration(4000), SyncDuration(10000),
                                    SyncDuration(20000)};
inline constexpr Budget Budget::shareSheet{SyncDuration(900), SyncDuration(600), SyncDuration(900),
                                           SyncDuration(2000)};
inline constexpr Budget Budget::pairing{SyncDuration(4000), SyncDuration(4000), SyncDuration(15000),
                                        SyncDuration(30000)};

// Where the Mac is: found by discovery, or at one fixed endpoint. A fixed endpoint's
// connection is confined to the loopback interface, so it reaches only a server on the same
// device.
class Route {
public:
    static Route bonjour() { return Route(std::nullopt); }
    static Route direct(SyncEndpoint endpoint) { return Route(std::move(endpoint)); }
    // "127.0.0.1:8123" (SyncNetworkPolicy::directEndpoint); nothing for any other text.
    static std::optional<Route> loopback(std::string_view text);

    const std::optional<SyncEndpoint>& endpoint() const { return endpoint_; }
    bool isLoopback() const { return endpoint_.has_value(); }

    bool operator==(const Route&) const = default;

private:
    explicit Route(std::optional<SyncEndpoint> endpoint) : endpoint_(std::move(endpoint)) {}
    std::optional<SyncEndpoint> endpoint_;
};

// What the client reaches the network through; tests put their own in.
struct Collaborators {
    // Whether the phone is on Wi-Fi or wired Ethernet (discovery only).
    std::function<bool()> isOnWiFi;
    // The endpoints found within the duration; handlers on the queue.
    std::function<std::vector<SyncEndpoint>(SyncDuration, const SyncQueue&, std::stop_token)> browse;
    // A new, unstarted connection to an endpoint.
    std::function<std::shared_ptr<SyncConnection>(const SyncEndpoint&, const SyncNetworkParameters&)> connect;
    // Starts the connection and waits until it is ready (see ready() of the connection pipe).
    std::function<void(const std::shared_ptr<SyncConnection>&, const SyncQueue&, SyncDuration)> ready;
    // Whether a peer's address is on the local network.
    std::function<bool(const SyncEndpoint&)> isLocal;

    // The system's path check, the Avahi browse, TCP connections, the readiness wait and the
    // local-network rule.
    static Collaborators standard();
};

// One connection attempt after another until a session runs over one, as the exchange does
// it: the session is `body`, run over the pipe. Returns the timing. Throws SyncClientFailure
// (notOnWiFi, noMacFound, cantReach, localNetworkDenied, refused, protocolError) or
// SyncClientCancelled; `live` lets a cancellation reach the connection in use.
SyncTiming exchange(const Route& route, const Budget& budget, LiveConnection& live,
                    const std::function<void(SyncPipe&)>& body, std::stop_token stop = {},
                    const Collaborators& with = Collaborators::standard());

// Pairs with the code typed on the Mac; the pairing's secrets, for the caller to keep.
SyncSecrets pair(std::string_view code, const Route& route, const Budget& budget, std::stop_token stop = {},
                 const Collaborators& with = Collaborators::standard());

// One pull (reasons, context and reconnect asked for, the standard LinkedIn switch); the
// result carries the bytes the connection received.
std::pair<SyncPhoneSession::PullResult, SyncTiming> pull(
    const SyncSecrets& secrets, SyncPhoneStore& store, const SyncWants& wants, const Route& route,
    const Budget& budget, std::int64_t speaking, std::optional<std::int64_t> build, bool unplaced,
    std::stop_token stop = {}, const Collaborators& with = Collaborators::standard());

}  // namespace SyncClient

}  // namespace plimsy
