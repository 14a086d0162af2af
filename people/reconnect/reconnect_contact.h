// The small rules around one reconnect card: the day key, the last known contact, the
// evidence line, the channel to suggest and the end of a snooze.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/send_app.h"

namespace plimsy::ReconnectEngine {

// "%04d-%02d-%02d" of the moment's day in the calendar; day keys sort by date as text.
std::string dayKey(Date date, const Calendar& calendar);
// The latest of the Mac's last text, the last Plimsy send and the recorded reach-out.
std::optional<Date> lastContact(const ReconnectPerson& person, const ReconnectPersonState* state);
// How long ago the last contact was, and whether the Mac's record could be used.
ReconnectEvidence evidence(const ReconnectPerson& person, const ReconnectPersonState* state, bool hasMac,
                           Date now);
// WhatsApp when the last WhatsApp send is the later one; else Messages, or the default app
// when nothing was sent.
SendApp channel(const ReconnectPerson& person, const ReconnectPersonState* state,
                std::optional<SendApp> defaultApp);
// The start of the day `days` calendar days after today (at least one).
Date snoozedUntil(std::int64_t days, Date now, const Calendar& calendar);

}  // namespace plimsy::ReconnectEngine
