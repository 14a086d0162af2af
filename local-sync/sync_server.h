// The Mac's listening end of the Wi-Fi sync. It advertises the computer on the local network
// (or listens on a loopback port only), cancels peers outside the local network, serves one
// phone at a time with the host session, turns a second phone away as busy, bounds every
// session in time and reports what happened as events.
//
// Every peer on the network can connect, so a connection costs little until it has shown that
// it speaks the protocol: it waits, on the server's queue and without a thread, for its first
// frame (a clear frame of at most 64 KiB) for a short time, among a few other waiting
// connections; the oldest waiting one gives way to a newcomer. Only a connection whose first
// frame has come whole and decoded takes the one session slot (or, while a session runs, hears
// "busy"). So at most one session thread and a fixed number of waiting sockets exist at once.
//
// Events of the listener and of waiting connections (refused peers, failed first frames, busy
// refusals) come from the server's queue; a session's events from its own thread; never from
// the caller's thread. The owner moves them where it needs them.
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
        // A connection's first frame or its session failed; the error's text.
        static Event sessionError(std::string text);
        // A peer outside the local network was cancelled.
        static Event refusedPeer();
        // A connection that came while a session ran was turned away as busy.
        static Event busy();

        Kind kind() const { return kind_; }
        std::uint16_t port() const { return port_; }
        const std::string& text() const { return text_; }
        const std::optional<SyncHostSession::Outcome>& outcome() const { return outcome_; }
        double seconds() const { return seconds_; }
        std::int64_t bytesIn() const { return bytesIn_; }
        std::int64_t bytesOut() const { return bytesOut_; }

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
    };

    using EventHandler = std::function<void(const Event&)>;

    // The limits of a connection, as the Mac runs them.
    static constexpr SyncDuration defaultReceiveTimeout{8000};
    static constexpr SyncDuration defaultSessionLimit{30000};
    // The longest a connection may take to send its first frame (at most the receive timeout).
    static constexpr SyncDuration firstFrameLimit{3000};
    // The most connections that wait for their first frame at once.
    static constexpr std::size_t maxWaitingConnections = 16;

    // `name` is the advertised service name; with `loopbackPort` the server listens on
    // 127.0.0.1 at that port (0: any free one) and advertises nothing. Starts nothing.
    SyncServer(std::string name, std::shared_ptr<SyncHostStore> store,
               std::optional<std::uint16_t> loopbackPort = std::nullopt);
    // Stops listening; sessions already running end on their own.
    ~SyncServer();
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    const std::string& name() const;

    // Read when a connection arrives and kept with it; changing them affects later connections.
    void setOnEvent(EventHandler handler);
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
    // Whether a phone session is running: from the moment its first frame has been read.
    bool inSession() const;

    // Shared by every server of the process; outlives them.
    static SyncPhoneHeard& heard();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace plimsy
