// The first frame of an incoming connection, read on the connection's queue without a thread
// of its own: the connection is started, the header and body are read within one time limit,
// the body is held to the clear-frame limit and decoded. A peer that sends nothing, trickles
// bytes or announces a large frame costs a socket and a small buffer until the limit.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "local-sync/sync_connection.h"
#include "local-sync/sync_timing.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

struct FirstFrame {
    SyncFrame frame;
    // Header and body, as the pipe counts them.
    std::int64_t bytes = 0;
};

// Called once on the queue: the frame, or the error that ended the read (SyncProtocolError
// timedOut when `within` ran out, malformed "frame length", malformed "frame", closed,
// malformed "short read", or the connection's SyncNetworkError).
using FirstFrameCompletion = std::function<void(std::optional<FirstFrame> first, std::exception_ptr error)>;

// Starts the incoming connection on `queue` and reads its first frame. The connection is
// cancelled only when the time runs out; whoever holds it cancels it otherwise.
void readFirstFrame(const std::shared_ptr<SyncConnection>& connection, const SyncQueue& queue,
                    SyncDuration within, FirstFrameCompletion completion);

}  // namespace plimsy
