// The frame pipe over one network connection, and the wait until a connection can be used.
//
// On the stream a frame is a 4-byte big-endian payload length and the frame's wire JSON. The
// channel is clear, and a payload above 64 KiB is refused before any of it is read, until the
// phone has received the Mac's accept frame, or until the Mac has opened the phone's first
// sealed message (a peer that only knows a pairing id never gets past the clear limits); from
// then on sealed frames of up to 64 MiB are taken. Every read of a header or payload has a time
// limit, the clear one while the channel is clear; a limit that passes cancels the connection
// and the read fails with SyncProtocolError timedOut. The calls block their thread, which must not be the
// queue the connection runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "local-sync/sync_connection.h"
#include "local-sync/sync_timing.h"
#include "people/sync/sync_interfaces.h"

namespace plimsy {

class ConnectionPipe : public SyncPipe {
public:
    // The connection is started and cancelled by whoever made the pipe; the pipe only cancels it
    // when a read runs out of time.
    // `clearTimeout` limits each read while the channel is clear (the receive timeout without it).
    ConnectionPipe(std::shared_ptr<SyncConnection> connection, SyncDuration receiveTimeout,
                   std::optional<SyncDuration> clearTimeout = std::nullopt);

    // Throws the encoding error, or the connection's SyncNetworkError (the bytes stay counted).
    void send(const SyncFrame& frame) override;
    // Throws SyncProtocolError malformed "frame length" (above 64 KiB before the channel is
    // sealed, above 64 MiB after), malformed "frame", closed (the peer ended the stream early),
    // malformed "short read", timedOut, or the connection's SyncNetworkError.
    SyncFrame receive() override;
    // The Mac opened the phone's first sealed message: the channel is sealed from here on.
    void opened() override;

    // A frame read from the connection before the pipe took it over, `bytes` long with its
    // header: the next receive returns it, and it counts in bytesIn from now.
    void hold(SyncFrame frame, std::int64_t bytes);

    // 4 header bytes plus the payload, for every frame received whole or handed over for sending.
    std::int64_t bytesIn() const;
    std::int64_t bytesOut() const;

    const std::shared_ptr<SyncConnection>& connection() const { return connection_; }
    SyncDuration receiveTimeout() const { return receiveTimeout_; }

    // What one read of exactly `count` bytes makes of the connection's answer: the bytes, or the
    // error it throws.
    static Bytes checkRead(std::size_t count, std::optional<Bytes> data, bool isComplete,
                           const std::optional<SyncNetworkError>& error);

private:
    Bytes read(std::size_t count);
    // Notes an accept frame received: the channel is sealed from here on.
    void passed(const SyncFrame& frame);
    std::uint32_t frameLimit() const;
    SyncDuration readTimeout() const;

    std::shared_ptr<SyncConnection> connection_;
    SyncDuration receiveTimeout_;
    std::optional<SyncDuration> clearTimeout_;
    mutable std::mutex lock_;
    std::int64_t bytesIn_ = 0;
    std::int64_t bytesOut_ = 0;
    bool sealed_ = false;
    std::optional<SyncFrame> held_;
};

// Starts the connection on the queue and waits until it is ready, at most `within` (then the
// connection is cancelled and this throws SyncProtocolError timedOut). A connection that waits
// because the peer refused throws SyncClientFailure cantReach; one the system may not let out
// throws SyncClientFailure localNetworkDenied; a failed one throws its SyncNetworkError; one
// cancelled by someone else throws SyncProtocolError closed. The state handler this installs
// stays; later states are ignored.
void ready(const std::shared_ptr<SyncConnection>& connection, const SyncQueue& queue, SyncDuration within);

}  // namespace plimsy
