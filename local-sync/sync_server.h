// The Mac's listening end of the Wi-Fi sync. It advertises the computer on the local network
// (or listens on a loopback port only), cancels peers outside the local network, serves one
// proven phone at a time with the host session, turns a second proven phone away as busy, bounds
// every session in time and reports what happened as events.
//
// Every peer on the network can connect, so a connection costs little until it has shown that
// it speaks the protocol: it waits, on the server's queue and without a thread, for its first
// frame (a clear frame of at most 64 KiB) for a short time, among a few other waiting
// connections. A connection whose first frame has come whole and decoded, and is no copy of one
// taken before, runs the host session on a thread of its own, among a few other sessions whose
// phones have not yet proven themselves (confirmed the pairing code, or opened a sealed message
// under the pairing's keys); until then every read has the first frame's time. When the waiting
// places or the unproven ones are all taken, one gives way to the newcomer, whoever comes: the
// oldest of the prefix, and within it the address, holding the most (local-sync/peer_places.h),
// so a churn from one network pushes out only its own and spare addresses buy nothing; among
// equal places, the one of the address that has been coming the longest, so a phone from an
// address new to the churn keeps its place however slow it is; one place of the address a phone
// last proved itself from is kept from every other. Only a proven phone
// takes the one session slot, before it is told or may change anything, and nothing unproven
// ever displaces it; while another proven session holds it, it hears "busy". So a peer that
// proves nothing never keeps a phone out, and a fixed number of session threads and waiting
// sockets exist at once.
//
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "local-sync/sync_timing.h"
#include "people/sessions/sync_host_session.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_build.h"

namespace plimsy {

// What the last phone said of itself (its version and build) when it opened a session.
class SyncPhoneHeard {
public:
    void set(const SyncPeerHeard& value);
    std::optional<SyncPeerHeard> last() const;
    void clear();

private:
    mutable std::mutex lock_;
    std::optional<SyncPeerHeard> value_;
};

class SyncServer {
public:
    class Event {
    public:
        enum class Kind { listening, failed, session, sessionError, refusedPeer, busy };

        // The listener is ready, on this port (0 when it cannot be told).
        static Event listening(std::uint16_t port);
        // The listener failed; the error's text.
        static Event failed(std::string text);
        // A session ended with an outcome, after `seconds`, with the pipe's byte counts.
        static Event session(SyncHostSession::Outcome outcome, double seconds, std::int64_t bytesIn,
                             std::int64_t bytesOut);
        // A connection's first frame or its session failed; the error's text. `proven` when the
        // phone had proven itself (confirmed the code, or opened a sealed message) and held the
        // session slot: a pairing or a pull had begun.
        static Event sessionError(std::string text, bool proven = false);
        // A peer outside the local network was cancelled.
        static Event refusedPeer();
        // A proven phone that came while another one's session ran was turned away as busy.
        static Event busy();

        Kind kind() const { return kind_; }
        std::uint16_t port() const { return port_; }
        const std::string& text() const { return text_; }
        const std::optional<SyncHostSession::Outcome>& outcome() const { return outcome_; }
        double seconds() const { return seconds_; }
        std::int64_t bytesIn() const { return bytesIn_; }
        std::int64_t bytesOut() const { return bytesOut_; }
        bool proven() const { return proven_; }

        // `listening(port: 5000)`, `sessionError("timedOut")`, `busy` and the like.
        std::string description() const;

        bool operator==(const Event&) const = default;

    private:
        explicit Event(Kind kind) : kind_(kind) {}
        Kind kind_;
        std::uint16_t port_ = 0;
        std::string text_;
        std::optional<SyncHostSession::Outcome> outcome_;
        double seconds_ = 0;
        std::int64_t bytesIn_ = 0;
        std::int64_t bytesOut_ = 0;
        bool proven_ = false;
    };

    using EventHandler = std::function<void(const Event&)>;

    // The limits of a connection, as the Mac runs them.
    static constexpr SyncDuration defaultReceiveTimeout{8000};
    static constexpr SyncDuration defaultSessionLimit{30000};
    // The longest a connection may take to send its first frame (at most the receive timeout).
    static constexpr SyncDuration firstFrameLimit{3000};
    // The most connections that wait for their first frame at once (a socket and a small buffer
    // each), and the most sessions whose phones have not yet proven themselves (a thread each).
    // Where a churn comes from the phone's own address nothing tells the two apart and the oldest
    // gives way, so a place lasts as many newcomers: at 400 a second, 80 ms of the sessions', a
    // few round trips of a phone on a slow link.
    static constexpr std::size_t maxWaitingConnections = 64;
    static constexpr std::size_t maxUnprovenSessions = 32;
    // How long a proven phone waits for the slot while another session holds it before it hears
    // "busy"; the session before may be closing just as its phone comes back.
    static constexpr SyncDuration busyGrace{1000};

    // `name` is the advertised service name; with `loopbackPort` the server listens on
    // 127.0.0.1 at that port (0: any free one) and advertises nothing. Starts nothing.
    SyncServer(std::string name, std::shared_ptr<SyncHostStore> store,
               std::optional<std::uint16_t> loopbackPort = std::nullopt);
    // Stops listening; sessions already running end on their own, unheard by the handler.
    ~SyncServer();
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    const std::string& name() const;

    // Called with each event, one at a time, from the server's threads. Once another handler is
    // set, or the server destroyed, the one before is never called again: a call of it running
    // then is waited for (it may set the handler itself).
    void setOnEvent(EventHandler handler);
    // Read when a connection arrives and kept with it; changing them affects later connections.
    void setReceiveTimeout(SyncDuration timeout);
    SyncDuration receiveTimeout() const;
    void setSessionLimit(SyncDuration limit);
    SyncDuration sessionLimit() const;
    void setBuild(std::optional<std::int64_t> build);
    std::optional<std::int64_t> build() const;

    // Creates, wires and starts the listener. Throws the listener's SyncNetworkError when it
    // cannot be created; nothing is kept then. Binding happens on the queue: a port in use is
    // reported as `failed`.
    void start();
    // Cancels the listener, if any, and forgets it.
    void stop();
    // The listening port; nothing without a listener or before it has one.
    std::optional<std::uint16_t> port() const;
    // Whether a proven phone's session holds the slot.
    bool inSession() const;

    // Shared by every server of the process; outlives them.
    static SyncPhoneHeard& heard();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace plimsy
