// One reconnect notification to schedule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/base/date.h"

namespace plimsy {

namespace ReconnectWords {

// The title of every reconnect notification.
inline constexpr std::string_view noticeTitle = "Plimsy \u00B7 Reconnect";

}  // namespace ReconnectWords

struct ReconnectNotice {
    std::string day;
    Date fireAt;
    std::string personID;
    std::string text;
    std::string title = std::string(ReconnectWords::noticeTitle);
    std::optional<std::string> cycleID;

    bool operator==(const ReconnectNotice&) const = default;
};

}  // namespace plimsy
