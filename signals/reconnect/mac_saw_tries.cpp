/*
 * Compares the contacts seen on the Mac with the open topics in the outreach book and turns the
 * newest unlogged one into an offer. Computing offers only reads the book, while the two answers
 * write to it, so a list made before an answer is out of date after it. A refusal is matched again
 * through the offer's id.
 */
#include "signals/reconnect/mac_saw_tries.h"

#include <algorithm>
#include <map>

#include "people/reconnect/reconnect_contact.h"

namespace plimsy {

// The id holds the day and not the time, so refusing a text seen at 9:00 also covers another text
// at 15:00 that day, but not a call.
std::string MacPossibleTry::id() const {
    return "saw|" + subject + "|" + topic + "|" + std::string(rawValue(kind)) + "|" + day;
}

namespace MacSawTries {

std::vector<MacPossibleTry> possible(const OutreachBook& book, const std::vector<MacSawEvent>& events,
                                     bool fullDiskAccess, Date now, const Calendar& calendar) {
    std::vector<MacPossibleTry> out;
    if (!fullDiskAccess || events.empty()) return out;
    const std::string today = ReconnectEngine::dayKey(now, calendar);

    // The pointers refer into events, which must stay unchanged while this map is in use. Contacts
    // dated after now are left out.
    std::map<std::string, std::vector<const MacSawEvent*>> bySubject;
    for (const MacSawEvent& event : events)
        if (event.at <= now) bySubject[event.subject].push_back(&event);

    for (const auto& [subject, seen] : bySubject) {
        // Day keys of the subject's contacts, worked out once.
        std::vector<std::string> days;
        days.reserve(seen.size());
        for (const MacSawEvent* event : seen) days.push_back(ReconnectEngine::dayKey(event->at, calendar));

        for (const OutreachMember& member : book.memberships(subject)) {
            if (member.done) continue;
            std::optional<OutreachStatus> status = book.status(subject, member.topic, today, calendar);
            if (!status) continue;
            // The value seen.size() means nothing chosen yet.
            std::size_t chosen = seen.size();
            for (std::size_t i = 0; i < seen.size(); ++i) {
                // After a logged try only a later day counts: a try on Tuesday rules out a call
                // that same evening. With no try the exact time decides, so someone added at 10:00
                // can get an offer for a call at 10:05.
                bool after = status->lastTry ? days[i] > *status->lastTry : seen[i]->at > member.addedAt;
                if (!after) continue;
                if (chosen == seen.size() || seen[i]->at > seen[chosen]->at) chosen = i;
            }
            if (chosen == seen.size()) continue;
            MacPossibleTry offer{subject, member.topic, seen[chosen]->kind, days[chosen], seen[chosen]->at};
            // Only the newest contact is checked, so refusing it does not bring up an older one.
            if (!book.sawNo.contains(offer.id())) out.push_back(std::move(offer));
        }
    }
    std::sort(out.begin(), out.end(), [](const MacPossibleTry& a, const MacPossibleTry& b) {
        if (a.at != b.at) return a.at > b.at;
        return a.id() < b.id();
    });
    return out;
}

// The try is logged on the day of the contact, not the day of the answer.
OutreachUndo yes(const MacPossibleTry& offer, OutreachBook& book, Date now,
                 const OutreachBook::NewID& newID) {
    return book.markTried(offer.subject, {offer.topic}, offer.day, OutreachTry::Source::macSaw, now, newID);
}

void no(const MacPossibleTry& offer, OutreachBook& book, Date now) {
    book.sayNo(offer.id(), now);
}

std::int64_t count(const std::vector<MacPossibleTry>& offers, const std::string& topic) {
    return std::count_if(offers.begin(), offers.end(),
                         [&](const MacPossibleTry& offer) { return offer.topic == topic; });
}

}  // namespace MacSawTries

}  // namespace plimsy
