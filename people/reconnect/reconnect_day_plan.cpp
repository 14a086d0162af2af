/*
 * Plans the day's reconnect cards and picks the next one to show. dayPlan joins the people due in
 * each cycle with the picks already made today, giving counts and a waiting list per cycle. today,
 * the two pick functions and mapState then read that plan, so it should be built from the same
 * picks and moment they are given. The pick functions only return a new pick; it counts once the
 * caller has added it to the picks and built a new plan.
 */
#include "people/reconnect/reconnect_day_plan.h"

#include <algorithm>
#include <unordered_set>

#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_slots.h"

namespace plimsy::ReconnectEngine {

namespace {

// `from.waiting` must not be empty, since its front person is taken. Positions run across all
// cycles of the day: after 0, 1 and 3 the new pick gets 4, and the first of a day gets 0.
ReconnectPick newPick(const std::vector<ReconnectPick>& picks, const std::string& day, Date now,
                      const CycleDay& from, ReconnectPick::Origin origin) {
    std::optional<std::int64_t> largest;
    for (const ReconnectPick& pick : picks)
        if (pick.day == day && (!largest || pick.position > *largest)) largest = pick.position;
    ReconnectPick pick;
    pick.day = day;
    pick.position = largest ? *largest + 1 : 0;
    pick.personID = from.waiting.front().person.personID;
    pick.origin = origin;
    pick.shownAt = now;
    pick.cycleID = from.cycle.id;
    return pick;
}

}  // namespace

std::int64_t DayPlan::released() const {
    std::int64_t sum = 0;
    for (const CycleDay& day : cycles) sum += day.released;
    return sum;
}

std::int64_t DayPlan::seen() const {
    std::int64_t sum = 0;
    for (const CycleDay& day : cycles) sum += day.seen;
    return sum;
}

// The share of released cards already seen, such as 3 of 4 giving 0.75. The test for zero avoids a
// division by zero, and the cap holds the ring at 1.
double DayPlan::ring() const {
    std::int64_t total = released();
    if (cycles.empty() || total == 0) return 0;
    return std::min(static_cast<double>(seen()) / static_cast<double>(total), 1.0);
}

std::string_view rawValue(MapState state) {
    switch (state) {
        case MapState::hidden:
            return "hidden";
        case MapState::off:
            return "off";
        case MapState::waiting:
            return "waiting";
        case MapState::done:
            return "done";
        case MapState::idle:
            return "idle";
    }
    return "hidden";
}

// Compares against rawValue, so the two directions agree; a new state must be added to this list
// or its text would not be read back.
std::optional<MapState> mapStateFromRaw(std::string_view raw) {
    for (MapState state :
         {MapState::hidden, MapState::off, MapState::waiting, MapState::done, MapState::idle})
        if (rawValue(state) == raw) return state;
    return std::nullopt;
}

DayPlan dayPlan(const std::vector<ReconnectPerson>& people, const States& states,
                const ReconnectSettings& settings, const std::vector<ReconnectPick>& picks, Date now,
                const Calendar& calendar, const std::vector<std::string>& byHand) {
    DayPlan plan;
    if (!settings.isRunning()) return plan;
    std::string todayKey = dayKey(now, calendar);
    // These point into the caller's `picks`, which is not changed while they are in use.
    std::vector<const ReconnectPick*> todays;
    std::unordered_set<std::string> pickedToday;
    for (const ReconnectPick& pick : picks) {
        if (pick.day != todayKey) continue;
        todays.push_back(&pick);
        pickedToday.insert(pick.personID);
    }
    for (CycleDue& entry : dueByCycle(people, states, settings.cycles, now, byHand, std::nullopt)) {
        CycleDay day;
        for (const ReconnectPick* pick : todays) {
            // Extra cards asked for by hand do not use up the cycle's daily count, but their
            // people are still in pickedToday.
            if (pick->cycleID != entry.cycle.id || pick->origin != ReconnectPick::Origin::daily) continue;
            ++day.shown;
            if (pick->outcome) ++day.seen;
        }
        Released released = releasedToday(entry.cycle, picks, settings.quietWeekdays, now, calendar);
        day.firstRelease = released.first;
        // Anyone picked today is left out, whichever cycle or origin the pick had, so the same
        // person is not offered twice in a day.
        for (ReconnectDue& due : entry.due)
            if (!pickedToday.contains(due.person.personID)) day.waiting.push_back(std::move(due));
        std::int64_t most = day.shown + static_cast<std::int64_t>(day.waiting.size());
        // Releases are capped by the cards there are, yet never fall below those shown. With 3
        // released, 1 shown and 1 waiting the result is 2; with 1 released and 2 shown it is also
        // 2.
        day.released = std::max(std::min(released.count, most), day.shown);
        // Moved only now because the pick test and releasedToday above still need the entry's
        // cycle.
        day.cycle = std::move(entry.cycle);
        plan.cycles.push_back(std::move(day));
    }
    return plan;
}

Today today(const DayPlan& plan, const std::vector<ReconnectPick>& picks, const ReconnectSettings& settings,
            Date now, const Calendar& calendar) {
    std::string todayKey = dayKey(now, calendar);
    std::vector<const ReconnectPick*> todays;
    for (const ReconnectPick& pick : picks)
        if (pick.day == todayKey) todays.push_back(&pick);
    // Sorting by position makes the first open pick the current card; equal positions keep their
    // stored order.
    std::stable_sort(todays.begin(), todays.end(), [](const ReconnectPick* a, const ReconnectPick* b) {
        return a->position < b->position;
    });

    Today out;
    for (const ReconnectPick* pick : todays) {
        if (!out.current && pick->isOpen()) out.current = *pick;
        if (pick->isCompleted()) out.done = true;
    }
    bool handOut = std::any_of(plan.cycles.begin(), plan.cycles.end(),
                               [](const CycleDay& day) { return day.open() > 0 && !day.waiting.empty(); });
    out.usedUp = !out.current && !handOut;
    // Takes the first waiting person in plan order, even from a cycle with no open release,
    // because another card may be asked for beyond the released count.
    for (const CycleDay& day : plan.cycles) {
        if (day.waiting.empty()) continue;
        out.next = day.waiting.front();
        break;
    }
    out.anotherAvailable = out.next.has_value();

    std::optional<ReconnectCycle> cycle = out.current ? settings.cycle(out.current->cycleID) : std::nullopt;
    if (cycle) {
        out.cycleID = cycle->id;
        out.of = cycle->count;
        out.period = cycle->period;
        if (out.current->origin == ReconnectPick::Origin::daily) {
            // Day keys are compared as text, which matches date order. The index counts this
            // cycle's daily picks from the period's start up to the current card: in a weekly
            // cycle with two picks on earlier days and the current one first today, it is 3.
            std::string startKey = dayKey(period(cycle->period, now, calendar).start, calendar);
            std::int64_t index = 0;
            for (const ReconnectPick& pick : picks) {
                if (pick.cycleID != cycle->id || pick.origin != ReconnectPick::Origin::daily ||
                    pick.day < startKey)
                    continue;
                if (pick.day < todayKey || (pick.day == todayKey && pick.position <= out.current->position))
                    ++index;
            }
            out.index = index;
        }
        return out;
    }
    // Also reached when a card is open but its cycle is no longer found in the settings. The
    // plan's first cycle then stands in, or else the first active one.
    if (!plan.cycles.empty()) {
        cycle = plan.cycles.front().cycle;
    } else if (auto active = settings.activeCycles(); !active.empty()) {
        cycle = active.front();
    }
    if (cycle) {
        out.cycleID = cycle->id;
        out.of = cycle->count;
        out.period = cycle->period;
    }
    return out;
}

std::optional<ReconnectPick> nextDailyPick(const DayPlan& plan, const std::vector<ReconnectPick>& picks,
                                           const std::string& day, Date now, bool whileOpen) {
    // Unless whileOpen is set, one open card of that day, from any cycle, holds back the next.
    if (!whileOpen && std::any_of(picks.begin(), picks.end(),
                                  [&](const ReconnectPick& p) { return p.day == day && p.isOpen(); }))
        return std::nullopt;
    const CycleDay* chosen = nullptr;
    for (const CycleDay& candidate : plan.cycles) {
        if (candidate.open() <= 0 || candidate.waiting.empty()) continue;
        if (!chosen) {
            // The earliest first release wins, and a cycle without one yields to a cycle that has
            // one. The strict comparison leaves ties with the cycle that comes first in the plan.
            chosen = &candidate;
        } else if (candidate.firstRelease &&
                   (!chosen->firstRelease || *candidate.firstRelease < *chosen->firstRelease)) {
            chosen = &candidate;
        }
    }
    if (!chosen) return std::nullopt;
    return newPick(picks, day, now, *chosen, ReconnectPick::Origin::daily);
}

// Does not look at open releases, so it can go past the day's count; the origin `another` keeps
// the pick out of dayPlan's shown total.
std::optional<ReconnectPick> anotherPick(const DayPlan& plan, const std::vector<ReconnectPick>& picks,
                                         const std::string& day, Date now) {
    for (const CycleDay& candidate : plan.cycles)
        if (!candidate.waiting.empty())
            return newPick(picks, day, now, candidate, ReconnectPick::Origin::another);
    return std::nullopt;
}

// The order of tests matters: a setup that is missing hides the state before the switch is looked
// at. With 3 released, 2 seen gives waiting and 3 seen gives done; nothing released gives idle.
MapState mapState(const ReconnectSettings& settings, const DayPlan& plan) {
    if (!settings.setUp) return MapState::hidden;
    if (!settings.on) return MapState::off;
    if (plan.released() - plan.seen() > 0) return MapState::waiting;
    if (plan.cycles.empty()) return MapState::idle;
    return plan.released() > 0 ? MapState::done : MapState::idle;
}

}  // namespace plimsy::ReconnectEngine
