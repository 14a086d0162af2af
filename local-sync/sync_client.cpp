/*
 * Runs one phone-side session with a Mac: find candidates, connect to them in turn, and run the
 * session body over a ConnectionPipe until one attempt succeeds or fails for good. The variable
 * last carries the latest failure that allowed another try and is thrown when the candidates run
 * out. pair and pull only supply the body and collect its result; guarded ties a stop request to
 * the connection in use. The call blocks its thread, while the network work runs on a queue made
 * for the call.
 */
#include "local-sync/sync_client.h"

#include <chrono>
#include <exception>

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_error_text.h"
#include "local-sync/sync_network_policy.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_pake.h"

namespace plimsy::SyncClient {

namespace {

using Clock = std::chrono::steady_clock;

// The shortest time a session is given, however little of the total is left.
constexpr SyncDuration kLeastSession{50};

std::int64_t millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The session's error, where it ends the call: a failure to throw, or nothing when the next
// candidate is to be tried (with `last` set).
std::optional<SyncClientFailure> verdict(const std::exception_ptr& error, std::size_t candidates,
                                         SyncClientFailure& last) {
    // Rethrown only to sort the error by type. Refusals, timeouts, protocol errors and SyncPAKE
    // failures end the call, apart from the one refusal below; everything else, such as a dropped
    // connection, lets the next candidate try.
    try {
        std::rethrow_exception(error);
    } catch (const SyncProtocolError& protocol) {
        if (protocol.kind() == SyncProtocolError::Kind::refused) {
            // A refusal that carries no reason is taken as an unknown pairing.
            SyncRefusal refusal = protocol.refusal().value_or(SyncRefusal::unknownPairing());
            // Another Mac on the network may be the paired one.
            if (refusal.kind() == SyncRefusal::Kind::unknownPairing && candidates >= 2) {
                // Remembered rather than thrown: if two Macs both answer that they don't know the
                // pairing, the caller still gets this refusal and not cantReach. With a single
                // candidate it is thrown at once.
                last = SyncClientFailure::refused(refusal);
                return std::nullopt;
            }
            return SyncClientFailure::refused(refusal);
        }
        if (protocol.kind() == SyncProtocolError::Kind::timedOut) return SyncClientFailure::cantReach();
        return SyncClientFailure::protocolError(syncErrorText(error));
    } catch (const SyncPAKE::Failure&) {
        return SyncClientFailure::protocolError(syncErrorText(error));
    } catch (...) {
        last = SyncClientFailure::cantReach();
        return std::nullopt;
    }
}

}  // namespace

std::optional<Route> Route::loopback(std::string_view text) {
    std::optional<SyncEndpoint> endpoint = SyncNetworkPolicy::directEndpoint(text);
    if (!endpoint) return std::nullopt;
    return direct(std::move(*endpoint));
}

Collaborators Collaborators::standard() {
    Collaborators with;
    // The SyncClient qualifier is needed: inside this member function a plain isOnWiFi would name
    // the data member, not the free function. The same goes for browse, and for plimsy::ready
    // below.
    with.isOnWiFi = [] { return SyncClient::isOnWiFi(); };
    with.browse = [](SyncDuration within, const SyncQueue& queue, std::stop_token stop) {
        return SyncClient::browse(within, queue, std::move(stop));
    };
    with.connect = [](const SyncEndpoint& endpoint, const SyncNetworkParameters& parameters) {
        return SyncConnection::to(endpoint, parameters);
    };
    with.ready = [](const std::shared_ptr<SyncConnection>& connection, const SyncQueue& queue,
                    SyncDuration within) { plimsy::ready(connection, queue, within); };
    with.isLocal = [](const SyncEndpoint& endpoint) { return SyncNetworkPolicy::isLocal(endpoint); };
    return with;
}

SyncTiming exchange(const Route& route, const Budget& budget, LiveConnection& live,
                    const std::function<void(SyncPipe&)>& body, std::stop_token stop,
                    const Collaborators& with) {
    // Taken before the search, so that finding a Mac and failed attempts both use up budget.total.
    const Clock::time_point callStart = Clock::now();
    SyncQueue queue("app.plimsy.localsync.client");

    std::vector<SyncEndpoint> candidates;
    // A route with an endpoint skips the Wi-Fi check and the search, and is the only candidate.
    if (route.endpoint()) {
        candidates.push_back(*route.endpoint());
    } else {
        if (!with.isOnWiFi()) throw SyncClientFailure::notOnWiFi();
        if (stop.stop_requested()) throw SyncClientCancelled();
        candidates = with.browse(budget.find, queue, stop);
        if (candidates.empty()) throw SyncClientFailure::noMacFound();
    }
    SyncTiming timing;
    timing.findMs = millisecondsSince(callStart);
    SyncClientFailure last = SyncClientFailure::cantReach();

    for (const SyncEndpoint& candidate : candidates) {
        if (stop.stop_requested() || live.isCancelled()) throw SyncClientCancelled();

        std::shared_ptr<SyncConnection> connection =
            with.connect(candidate, SyncNetworkPolicy::parameters(route.isLoopback()));
        // Tracked before the wait below, so that a cancel from another thread can reach a
        // connection that is still being set up.
        live.track(connection);

        const Clock::time_point attemptStart = Clock::now();
        try {
            // Each candidate gets the full connect budget. A failure here never ends the call by
            // itself; the next candidate follows.
            with.ready(connection, queue, budget.connect);
        } catch (const SyncClientFailure& failure) {
            connection->cancel();
            // Kept as it is, so that a reason such as localNetworkDenied reaches the caller unless
            // a later candidate replaces it.
            last = failure;
            continue;
        } catch (...) {
            connection->cancel();
            last = SyncClientFailure::cantReach();
            continue;
        }

        // Checks the address actually connected to, not the candidate asked for, and does so
        // before the body sends its first frame.
        if (std::optional<SyncEndpoint> remote = connection->remoteEndpoint();
            remote && !with.isLocal(*remote)) {
            connection->cancel();
            last = SyncClientFailure::cantReach();
            continue;
        }
        // Covers the successful connect alone; time spent on earlier candidates shows up only in
        // totalMs.
        timing.connectMs = millisecondsSince(attemptStart);

        ConnectionPipe pipe(connection, budget.receive);
        const Clock::time_point sessionStart = Clock::now();
        // With a total of 10 seconds and 4 already spent, 6 are left. With 11 spent the result is
        // negative, and the watchdog below gets kLeastSession instead.
        const auto left = std::chrono::duration_cast<SyncDuration>(budget.total - (sessionStart - callStart));
        auto flag = std::make_shared<Flag>();
        std::weak_ptr<SyncConnection> weak = connection;
        WatchdogTask watch = watchdog(std::max(left, kLeastSession), flag, [weak] {
            if (auto live = weak.lock()) live->cancel();
        });

        try {
            // May run once per candidate, so a body must cope with starting over on a new pipe
            // after a failed attempt.
            body(pipe);
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            // The watchdog's cancel reaches the body as a connection error, which verdict could
            // take as a reason to try the next candidate. As timedOut it ends the call.
            if (flag->value()) error = std::make_exception_ptr(SyncProtocolError::timedOut());
            watch.cancel();
            connection->cancel();
            if (std::optional<SyncClientFailure> failure = verdict(error, candidates.size(), last))
                throw *failure;
            continue;
        }
        // Once the body has returned the session counts as done, even if the watchdog fires at
        // this point.
        watch.cancel();
        connection->cancel();
        timing.exchangeMs = millisecondsSince(sessionStart);
        timing.totalMs = millisecondsSince(callStart);
        timing.bytesIn = pipe.bytesIn();
        timing.bytesOut = pipe.bytesOut();
        return timing;
    }
    throw last;
}

namespace {

// Runs the exchange with a fresh LiveConnection that a stop request cancels at once.
SyncTiming guarded(const Route& route, const Budget& budget, const std::function<void(SyncPipe&)>& body,
                   std::stop_token stop, const Collaborators& with) {
    LiveConnection live;
    // Declared after live and so destroyed before it; the destructor waits for a callback running
    // on another thread, which therefore never sees a dead object. If the stop came earlier, the
    // callback runs right here and exchange ends before connecting.
    std::stop_callback onStop(stop, [&live] { live.cancel(); });
    return exchange(route, budget, live, body, stop, with);
}

}  // namespace

SyncSecrets pair(std::string_view code, const Route& route, const Budget& budget, std::stop_token stop,
                 const Collaborators& with) {
    std::optional<SyncSecrets> secrets;
    guarded(
        route, budget, [&](SyncPipe& pipe) { secrets = SyncPhoneSession::pair(code, pipe); }, stop, with);
    // Set whenever this is reached: guarded returns only after a body has finished, and throws
    // otherwise.
    return std::move(*secrets);
}

std::pair<SyncPhoneSession::PullResult, SyncTiming> pull(const SyncSecrets& secrets, SyncPhoneStore& store,
                                                         const SyncWants& wants, const Route& route,
                                                         const Budget& budget, std::int64_t speaking,
                                                         std::optional<std::int64_t> build, bool unplaced,
                                                         std::stop_token stop, const Collaborators& with) {
    std::optional<SyncPhoneSession::PullResult> result;
    const LinkedInSwitchSync linkedInSwitch = LinkedInSwitchSync::standard();
    SyncTiming timing = guarded(
        route, budget,
        [&](SyncPipe& pipe) {
            SyncPhoneSession::PullResult pulled = SyncPhoneSession::pull(
                pipe, secrets, store, wants, [] { return Date::now(); }, speaking, build, unplaced, true,
                true, linkedInSwitch, true);
            const auto* connectionPipe = dynamic_cast<const ConnectionPipe*>(&pipe);
            // Read as soon as the pull ends, while the pipe still exists; it lives only for this
            // attempt. A pipe of another type reports 0.
            pulled.bytesIn = connectionPipe ? connectionPipe->bytesIn() : 0;
            result = std::move(pulled);
        },
        stop, with);
    return {std::move(*result), timing};
}

}  // namespace plimsy::SyncClient
