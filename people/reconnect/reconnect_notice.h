// The words around one reconnect card (how long ago, where the knowledge comes from, the
// notice's body) and the notice record with the identifier it is scheduled under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/base/date.h"
#include "people/model/placement.h"

namespace plimsy {

namespace ReconnectWords {

inline constexpr std::string_view noticeTitle = "Plimsy \u00b7 Reconnect";
inline constexpr std::string_view fromYourMac = "from your Mac";
inline constexpr std::string_view phoneOnlySource = "phone only: Plimsy can only see its own sends";
inline constexpr std::string_view fromReconnect = "from Reconnect";
inline constexpr std::string_view noMacTexts = "no texts on your Mac's record";
inline constexpr std::string_view noPlimsySend = "no Plimsy send yet";
inline constexpr std::string_view addedByHand = "Added by hand";

// Durations in seconds. "today", "1 day", "13 days", "2 weeks" (never "1 week").
std::string age(double seconds);
// "last texted today", "last texted 3 weeks ago".
std::string lastTexted(double seconds);
// "today since your last Plimsy send", "2 days since your last Plimsy send".
std::string sincePlimsySend(double seconds);
// "you reached them today", "you reached them 3 days ago".
std::string reached(double seconds);
// "Ann — Friend · 2nd ring · last texted 3 weeks ago".
std::string notice(std::string_view first, Layer layer, Ring ring, std::string_view evidence);
// "Ann — Added by hand · no Plimsy send yet".
std::string noticeByHand(std::string_view first, std::string_view evidence);

}  // namespace ReconnectWords

// One local notification to schedule.
struct ReconnectNotice {
    std::string day;  // day key
    Date fireAt;
    std::string personID;
    std::string text;
    std::string title = std::string(ReconnectWords::noticeTitle);
    std::optional<std::string> cycleID;

    // "reconnect.<day>.<cycle id or ->.<whole seconds of fireAt>". The person is not part of
    // it, so two notices of one day, cycle and second share an identifier.
    std::string identifier() const;

    bool operator==(const ReconnectNotice&) const = default;
};

}  // namespace plimsy
