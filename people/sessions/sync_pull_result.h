// What one pull from the Mac did, as the phone's session reports it to its caller.
#pragma once

#include <cstdint>
#include <optional>

#include "people/base/date.h"
#include "people/sync/book_counts.h"
#include "people/sync/records/sync_delta_result.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"

namespace plimsy {

struct SyncPullResult {
    // What the phone's store reported after applying the delta.
    SyncDeltaResult delta;
    // The entries of the push, set only once the Mac acknowledged it.
    std::optional<std::int64_t> pushed;
    // The removals in the acknowledged push.
    std::int64_t removed = 0;
    // What the store restored, when a restore ran.
    std::optional<std::int64_t> restored;
    // When the Mac made the delta.
    std::optional<Date> macDataAt;
    // The Mac mirror's counts: the delta's, or those of the Mac's ack to the push.
    SyncCounts mirrorCounts;
    // Bytes the connection received; the session leaves it 0 and the client fills it.
    std::int64_t bytesIn = 0;
    // The phone's answer to the Mac's edits, when the store gave one.
    std::optional<SyncMacChangesAck> macChanges;
    // The Mac's build, as its accept frame stated it.
    std::optional<std::int64_t> macBuild;
    // Rows of the delta's LinkedIn part, when the store took it.
    std::optional<std::int64_t> linkedInRows;
    // The Mac's LinkedIn switch changed the phone's.
    bool linkedInSwitchChanged = false;
    // The Mac's book counts, on a full pull.
    std::optional<BookCounts> bookCounts;
    // Reconnect acts the store took from the delta.
    std::optional<std::int64_t> reconnectActs;

    bool operator==(const SyncPullResult&) const = default;
};

}  // namespace plimsy
