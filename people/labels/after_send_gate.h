// Whether to offer tagging the recipients after a send: the feature must be on, the user is
// asked at most once per calendar day, and the choice says always, every few sends or never.
#pragma once

#include <cstdint>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/labels/tags_settings.h"

namespace plimsy::AfterSendGate {

// With every few sends, the user is asked at this send since the last ask.
inline constexpr std::int64_t everyFew = 3;

struct Outcome {
    TagsSettings settings;
    bool ask = false;
    bool operator==(const Outcome&) const = default;
};

// The decision without counting a send or changing anything.
bool shouldAsk(const TagsSettings& settings, Date now, const Calendar& calendar);
// Counts the send (also with the feature off), decides, and when it asks records now as the last
// ask and starts the count again.
Outcome afterSend(const TagsSettings& settings, Date now, const Calendar& calendar);

}  // namespace plimsy::AfterSendGate
