// The shared sync words the status card and the summary of the last sync take from the
// interface's word namespaces. Counts use the given locale's grouping (empty: the user's current
// locale); times a time zone given as an ICU zone id (empty: the machine's).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"

namespace plimsy {

namespace MacSyncCopy {

// The placements from the phone: "Shows after the next sync." without a count, "Nothing new
// from your iPhone." for 0, "1 placement from your iPhone.", else "<n> placements from your
// iPhone.".
std::string countText(std::optional<std::int64_t> count, const std::string& locale = {});

}  // namespace MacSyncCopy

namespace MacCopy {

// The last AirDrop send: "Not sent yet" without a time, else "Sent " and the time as
// "EEE h:mm a", then " · <n> contact(s)" when the count is known.
std::string sentLine(std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                     const std::string& timeZone, const std::string& locale = {});

}  // namespace MacCopy

}  // namespace plimsy
