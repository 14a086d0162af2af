// The phone's Reconnect in a sample: a running snapshot over some of the placed people, with two
// cycles, rows due today, in the next days and later, a reason, rows that are out and ready,
// snoozes in the facts, people kept off, and the key map; and an outreach book with two topics,
// phone people and a LinkedIn-only connection on them, and tries. Ids are "sample-<n>", the
// index of the person in `people`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/sync/sync_reconnect.h"

namespace plimsy {

// `people` holds each placed person's handle keys, in a stable order.
SyncReconnectFromPhone makeSampleReconnect(const std::vector<std::vector<std::string>>& people, Date now,
                                           std::uint64_t seed);

}  // namespace plimsy
