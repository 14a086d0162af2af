// Record digests and the one merge rule of the sync: the later action wins, with a fixed
// tie-break by device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/sync/sync_device.h"

namespace plimsy {

namespace SyncDigest {

// The parts joined by U+001F, SHA-256 of the UTF-8 bytes as they are, the first 24 lower-case
// hex characters. An empty list digests the empty text.
std::string of(const std::vector<std::string>& parts);

}  // namespace SyncDigest

namespace SyncContactKeys {

// The digest of the keys in ascending text order, repeats kept.
std::string digest(std::vector<std::string> keys);

}  // namespace SyncContactKeys

// When and on which device a record was last changed: its `actedAt` and `device`.
struct SyncStamp {
    Date at;
    SyncDevice device = SyncDevice::phone;
    bool operator==(const SyncStamp&) const = default;
};

namespace LastActionWins {

// How far ahead of now a stamp may lie before it counts as now: one day, in seconds.
inline constexpr double futureSlack = 86'400.0;

// The time to compare: now when the time is strictly later than now plus futureSlack.
Date effective(Date time, Date now);

// Whether the incoming version replaces the held one. Nothing held: it does. Equal effective
// times: it does unless it comes from the Mac over a held phone version. Otherwise the later
// effective time wins.
bool incomingWins(const SyncStamp& incoming, const std::optional<SyncStamp>& held, Date now);

}  // namespace LastActionWins

}  // namespace plimsy
