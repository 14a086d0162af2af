// The two interfaces a sync session talks through: the pipe that carries frames, and the
// host store through which the Mac's session pairs, answers, stores and acknowledges
// (SyncHostStore, in people/sync/records/sync_stores.h).
// Calls block the calling session's thread; each session runs on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_secrets.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

// One connection's frames. Both operations may throw SyncProtocolError (malformed "frame
// length", malformed "short read", closed, timedOut, or malformed "frame" from decoding).
class SyncPipe {
public:
    virtual ~SyncPipe() = default;
    virtual void send(const SyncFrame& frame) = 0;
    virtual SyncFrame receive() = 0;
    // The first sealed message from the peer has opened: the peer holds the pairing's keys. A
    // pipe may keep its clear channel's limits until then.
    virtual void opened() {}
    // The peer has proven itself: it confirmed the pairing code, or its first sealed message
    // opened under the pairing's keys. The Mac's session says so before it does anything only a
    // proven phone may ask for; a pipe may end the session here by throwing.
    virtual void proven() {}
};

}  // namespace plimsy
