// Contacts the Mac saw in Messages and the call history, offered as tries the user may not have
// logged: a message or call after the last try on one of the subject's open outreach topics.
// Confirming logs a try seen by the Mac; refusing is remembered in the book under the offer's
// id, so the same contact is not offered again. Pure: time and calendar come in as arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "signals/reconnect/mac_saw_event.h"

namespace plimsy {

struct MacPossibleTry {
    std::string subject;  // subject key
    std::string topic;    // topic key
    MacSawKind kind = MacSawKind::text;
    std::string day;  // day key of `at`
    Date at;

    // "saw|" subject "|" topic "|" kind "|" day: also the key of a refusal in the book.
    std::string id() const;
    bool operator==(const MacPossibleTry&) const = default;
};

namespace MacSawTries {

// At most one offer per open topic of each subject, the latest contact after its last try (or
// after it was put on the topic); refused ones left out; later first, then by id.
std::vector<MacPossibleTry> possible(const OutreachBook& book, const std::vector<MacSawEvent>& events,
                                     bool fullDiskAccess, Date now, const Calendar& calendar);
OutreachUndo yes(const MacPossibleTry& offer, OutreachBook& book, Date now, const OutreachBook::NewID& newID);
void no(const MacPossibleTry& offer, OutreachBook& book, Date now);
std::int64_t count(const std::vector<MacPossibleTry>& offers, const std::string& topic);

}  // namespace MacSawTries

}  // namespace plimsy
