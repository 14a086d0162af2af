// Turns the member's calendar into per-person calendar signals.
#include "people/orbit/calendar_aggregate.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "people/base/calendar.h"
#include "people/calendar/calendar_event_record.h"
#include "people/calendar/calendar_join.h"
#include "people/calendar/consumer_domains.h"
#include "people/handles/handle_normalizer.h"
#include "people/model/name_normalizer.h"

namespace plimsy {

namespace {

// The most frequent text of a tally; among equals the smallest in code-point order.
std::set<std::string> mostFrequent(const std::map<std::string, int>& tally) {
    // Points into the tally, so no text is copied until the winner is known; it stays null for an
    // empty tally, which gives an empty set.
    const std::string* best = nullptr;
    int bestCount = 0;
    for (const auto& [text, count] : tally) {
        // The strict comparison lets the first of equals stand, and the map runs in ascending
        // order: {"lee": 2, "ray": 2} gives "lee".
        if (count > bestCount) {
            best = &text;
            bestCount = count;
        }
    }
    if (!best) return {};
    return {*best};
}

// "identifier@seconds": the seconds truncated toward zero.
std::string occurrenceKey(const CalendarEventRecord& event) {
    // Two records of one identifier that start within the same second share a key: 12.2 and 12.9
    // both end in "@12".
    double seconds = std::trunc(event.start.secondsSince1970);
    // The finiteness test must come before the cast, because converting NaN or an infinity to an
    // integer is undefined.
    std::string text = std::isfinite(seconds) ? std::to_string(static_cast<long long>(seconds)) : "nan";
    return event.identifier + "@" + text;
}

// The first of e-mail, phone and name that yields a key stands for the attendee in the match cache
// of build. The prefix keeps the three kinds apart, so a name can't collide with an address of the
// same text.
std::string attendeeKey(const CalendarAttendee& attendee) {
    if (attendee.email) {
        if (auto email = HandleNormalizer::email(*attendee.email)) return "e:" + *email;
    }
    if (attendee.phone) {
        if (auto phone = HandleNormalizer::phone(*attendee.phone)) return "p:" + *phone;
    }
    return "n:" + NameNormalizer::normalize(attendee.name.value_or(""));
}

struct TimeClass {
    bool weekdayDay = false;
    bool eveningWeekend = false;
};

// Classes an event by its local start alone; its length plays no part. At most one of the two
// flags is set.
TimeClass timeClass(const CalendarEventRecord& event, const Calendar& calendar) {
    CivilDateTime local = calendar.civil(event.start);
    // 1970-01-01 was a Thursday; weekday 1 is Sunday, 7 Saturday.
    std::int64_t days = daysFromCivil(local.date);
    // Day 0 gives (0 + 4) % 7 + 1 = 5, a Thursday. The extra + 7 keeps days before 1970 in range:
    // day -5 gives -1, then 6, then weekday 7.
    int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
    // Tested before isAllDay, so an all-day event on a Saturday counts as weekend while one on a
    // Tuesday counts as neither.
    if (weekday == 1 || weekday == 7) return {false, true};
    if (event.isAllDay) return {false, false};
    // Hour 17 is included, so the day runs from 8:00 to 17:59; 7:59 and 18:00 both fall to
    // evening.
    if (local.hour >= 8 && local.hour <= 17) return {true, false};
    return {false, true};
}

// Called by build once per distinct attendee key, not once per appearance.
void count(CalendarImportSummary& summary, CalendarMatch::Kind kind) {
    using Kind = CalendarMatch::Kind;
    switch (kind) {
        case Kind::email:
            ++summary.matchedByEmail;
            break;
        case Kind::phone:
            ++summary.matchedByPhone;
            break;
        case Kind::fullName:
            ++summary.matchedByFullName;
            break;
        case Kind::ambiguous:
            ++summary.ambiguousSkipped;
            break;
        case Kind::singleToken:
            ++summary.singleTokenSkipped;
            break;
        case Kind::unmatched:
            ++summary.unmatched;
            break;
        case Kind::member:
            // Returns rather than breaks, so the member's own entries stay out of
            // distinctAttendees.
            return;
    }
    ++summary.distinctAttendees;
}

}  // namespace

// Learns about the member only from attendee entries flagged isCurrentUser. Unlike build it
// doesn't drop repeated occurrences, so a name on a weekly event weighs once per record.
MemberFacts CalendarAggregate::memberFacts(const std::vector<CalendarEventRecord>& events) {
    MemberFacts facts;
    std::map<std::string, int> surnames;
    std::map<std::string, int> fullNames;
    for (const auto& event : events) {
        for (const auto& attendee : event.attendees) {
            if (!attendee.isCurrentUser) continue;
            if (attendee.email) {
                if (auto email = HandleNormalizer::email(*attendee.email)) {
                    facts.ownHandles.insert(NormalizedHandle{HandleKind::email, *email});
                    auto domain = ConsumerDomains::domain(*email);
                    // A consumer domain says nothing about an employer, so only the others become
                    // work domains; the handle itself is kept either way.
                    if (domain && !domain->empty() && !ConsumerDomains::isConsumer(*domain)) {
                        facts.workDomains.insert(*domain);
                    }
                }
            }
            // A display name holding "@" is taken for an address and gives no name tokens.
            if (attendee.name && attendee.name->find('@') == std::string::npos) {
                auto tokens = NameNormalizer::tokens(*attendee.name);
                // With one token, first name and surname can't be told apart. Of three tokens a,
                // b, c the surname is c and the full name "a c".
                if (tokens.size() >= 2) {
                    ++surnames[tokens.back()];
                    ++fullNames[tokens.front() + " " + tokens.back()];
                }
            }
        }
    }
    facts.surnames = mostFrequent(surnames);
    facts.ownFullNames = mostFrequent(fullNames);
    return facts;
}

// Walks the events once, resolving each attendee through the join and adding to that contact's
// totals. The events may come in any order.
CalendarAggregate CalendarAggregate::build(const std::vector<CalendarEventRecord>& events,
                                           const CalendarJoin& join, const Calendar& calendar) {
    CalendarAggregate result;
    std::unordered_set<std::string> seenOccurrences;
    std::unordered_map<std::string, CalendarMatch> matches;

    for (const auto& event : events) {
        // Runs before any counting, so a repeated record changes neither summary nor totals; the
        // first one wins. Occurrences of a repeating event differ in their start and pass.
        if (!seenOccurrences.insert(occurrenceKey(event)).second) continue;
        if (!event.memberIsOn()) {
            ++result.summary.eventsWithoutMember;
            continue;
        }
        ++result.summary.events;

        std::size_t persons = 0;
        std::vector<const CalendarAttendee*> others;
        for (const auto& attendee : event.attendees) {
            if (!attendee.isPerson) continue;
            // Counts the member's flagged entry too, while `others` leaves it out: the member with
            // four guests gives persons 5 and others 4.
            ++persons;
            if (!attendee.isCurrentUser) others.push_back(&attendee);
        }
        TimeClass time = timeClass(event, calendar);
        DayNumber day(event.start);

        std::unordered_set<std::string> countedForEvent;
        for (const CalendarAttendee* attendee : others) {
            std::string key = attendeeKey(*attendee);
            auto cached = matches.find(key);
            // The join is asked once per key; later attendees with that key reuse the answer, and
            // the summary doesn't grow again.
            if (cached == matches.end()) {
                cached = matches.emplace(key, join.match(*attendee)).first;
                count(result.summary, cached->second.kind);
            }
            auto id = cached->second.personID();
            // Two entries can resolve to one contact, say one by e-mail and one by phone; the
            // contact still gains a single event.
            if (!id || !countedForEvent.insert(*id).second) continue;

            SignalTotals& totals = result.perPerson[*id];
            ++totals.calendarEvents;
            if (time.weekdayDay) ++totals.calendarWeekdayDay;
            if (time.eveningWeekend) ++totals.calendarEveningWeekend;
            if (persons == 2) ++totals.calendarDyadic;
            if (event.isRecurring && others.size() >= 4) ++totals.calendarRecurringGroup;
            // Keeps the latest day, as firstSeen below keeps the earliest, whatever order the
            // events arrive in.
            if (!totals.lastAt || *totals.lastAt < day) totals.lastAt = day;

            auto first = result.firstSeen.find(*id);
            if (first == result.firstSeen.end()) {
                result.firstSeen.emplace(*id, day);
            } else if (day < first->second) {
                first->second = day;
            }
        }
    }
    return result;
}

}  // namespace plimsy
