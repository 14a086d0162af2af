// The words of the head-start read and its hand-over to the phone: the read button, the line
// shown after a read and the failures of the road.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/headstart/refresh_changes.h"

namespace plimsy::MacCopy {

inline constexpr const char* refreshAndSend = "Refresh \u2014 send what changed";
inline constexpr const char* sendsByAirDrop = "Reads this Mac, then opens AirDrop to send it to your iPhone.";
inline constexpr const char* airDropUnavailable =
    "AirDrop is not available. Turn on Wi-Fi and Bluetooth, then try again.";

inline constexpr const char* reading = "Reading\u2026";
inline constexpr const char* onlyWhatChanged = " \u00B7 only what changed";
inline constexpr const char* noSourcesFailure = "No Messages or call history on this Mac.";
inline constexpr const char* accessFailure =
    "Full Disk Access is off. Open System Settings, turn on Plimsy for Mac, then come back.";
inline constexpr const char* readFailure = "The read did not finish. Try again.";
inline constexpr const char* notSentFailure =
    "Not sent. Try again, or Show the file and AirDrop it from Finder.";

// "1,204 contacts with evidence · 3 group threads"; without contacts with evidence the handles
// count and " people's numbers and emails" stand first. Counts use the locale's grouping
// (empty: the user's current locale).
std::string resultLine(std::int64_t contacts, std::int64_t handles, std::int64_t threads,
                       const std::string& locale = {});
// " · " and the changes' one line; empty when there are none or they have nothing to say.
std::string changesSuffix(const std::optional<RefreshChanges>& changes, const std::string& locale = {});

}  // namespace plimsy::MacCopy
