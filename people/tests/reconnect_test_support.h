// Small builders for the reconnect tests: a pinned New York calendar, local wall-clock
// moments, people, cycles and picks.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_cycle.h"
#include "people/reconnect/reconnect_due.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy::reconnecttest {

// Pinning the zone and locale keeps moments and time words the same on any machine. In 2026 this
// zone skips an hour on 8 March and repeats one on 1 November.
inline const Calendar kNewYork = Calendar::inZone("America/New_York", "en_US");
// Elapsed seconds, not a calendar day: when the clock changes, midnight plus kDay is not the next
// midnight.
inline constexpr double kDay = 86400;
inline constexpr double kHour = 3600;

// A wall-clock moment in New York; the first of two when the clock repeats it.
inline Date local(std::int64_t year, int month, int day, int hour = 0, int minute = 0) {
    return dateFromWallClock(CivilDateTime{{year, month, day}, hour, minute, 0}, kNewYork.zoneId);
}

inline ReconnectPerson person(const std::string& id, std::vector<Placement> placements, std::int64_t rank = 0,
                              std::optional<Date> lastTexted = std::nullopt) {
    ReconnectPerson out;
    out.personID = id;
    out.displayName = "Person " + id;
    out.placements = std::move(placements);
    out.rank = rank;
    out.macLastTexted = lastTexted;
    return out;
}

// Passing nullopt makes a placement without a pull; leaving the argument out gives Pull::hold.
inline Placement placed(const std::string& id, Layer layer, Ring ring = Ring::second,
                        std::optional<Pull> pull = Pull::hold) {
    return Placement::raw(id, layer, ring, pull, std::nullopt);
}

// A cycle over every Type, Ring and Pull, as stored.
inline ReconnectCycle cycle(const std::string& id, ReconnectPeriod period, std::int64_t count,
                            std::vector<ReconnectWhen> when, bool enabled = true) {
    // Types, rings and pulls keep their defaults. The count and rows are stored unchecked and
    // unsorted, so a test can pass duplicate times or rows out of order.
    ReconnectCycle out;
    out.id = id;
    out.name = "Cycle " + id;
    out.count = count;
    out.period = period;
    out.when = std::move(when);
    out.lostTouchWeeks = 6;
    out.enabled = enabled;
    return out;
}

// A state of the person with one field set: with(state("p"), &ReconnectPersonState::driftedAt, at).
inline ReconnectPersonState state(const std::string& id) {
    ReconnectPersonState out;
    out.personID = id;
    return out;
}

// Works on a copy and returns it, so calls can be nested to set several fields. T and V are
// deduced separately, which lets a plain Date go into an optional Date field.
template <class T, class V>
ReconnectPersonState with(ReconnectPersonState state, T ReconnectPersonState::*field, V value) {
    state.*field = std::move(value);
    return state;
}

inline ReconnectDue dueEntry(const ReconnectPerson& person) {
    ReconnectDue out;
    out.person = person;
    return out;
}

// Both setUp and on are set; a test of the switched-off state clears on afterwards.
inline ReconnectSettings running(std::vector<ReconnectCycle> cycles, std::set<std::int64_t> quiet = {}) {
    ReconnectSettings settings;
    settings.setUp = true;
    settings.on = true;
    settings.quietWeekdays = std::move(quiet);
    settings.cycles = std::move(cycles);
    return settings;
}

// The day text and shownAt are stored as given and not matched against each other, so the caller
// decides whether they agree. Passing an outcome leaves outcomeAt unset.
inline ReconnectPick pick(const std::string& day, std::int64_t position, const std::string& personID,
                          std::optional<std::string> cycleID, Date shownAt,
                          std::optional<ReconnectOutcome> outcome = std::nullopt,
                          ReconnectPick::Origin origin = ReconnectPick::Origin::daily) {
    ReconnectPick out;
    out.day = day;
    out.position = position;
    out.personID = personID;
    out.origin = origin;
    out.shownAt = shownAt;
    out.outcome = outcome;
    out.cycleID = std::move(cycleID);
    return out;
}

}  // namespace plimsy::reconnecttest
