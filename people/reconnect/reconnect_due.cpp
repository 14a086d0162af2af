/*
 * Decides which cycle a person falls to and who in it is due at a given moment. assignment gives a
 * person to one cycle at most, so nobody is due in two. dueByCycle builds on it in two passes,
 * first the people put in by hand, then the assigned ones whose date has come, and joins both per
 * cycle. due strings those lists together, and live runs both steps on an edited copy of the
 * cycles. activeCycles and stateOf return pointers into their arguments, which must outlive them
 * unchanged.
 */
#include "people/reconnect/reconnect_due.h"

#include <algorithm>
#include <unordered_set>

#include "people/reconnect/reconnect_contact.h"

namespace plimsy::ReconnectEngine {

namespace {

constexpr double kDay = 86400.0;

// An override of 0 days still counts as set and gives 0 seconds. An override of 10 days gives
// 864,000; without one, 6 weeks give 3,628,800.
double cadenceSeconds(const ReconnectPersonState* state, std::int64_t lostTouchWeeks) {
    if (state && state->cadenceOverrideDays) return static_cast<double>(*state->cadenceOverrideDays) * kDay;
    // As a double, so that no stored number of weeks can overflow.
    return static_cast<double>(lostTouchWeeks) * 7.0 * kDay;
}

bool leansIn(const Placement& placement) {
    return placement.pull() == Pull::leanIn;
}

// Left out of every due list: excluded, drifted, or snoozed beyond now.
bool eligible(const ReconnectPersonState* state, Date now) {
    if (!state) return true;
    if (state->excludeFromNudges || state->driftedAt) return false;
    // A snooze that ends exactly at now is already over, as the test is strict.
    return !(state->snoozedUntil && *state->snoozedUntil > now);
}

bool sortsBefore(const ReconnectDue& a, const ReconnectDue& b) {
    if (a.leanInto != b.leanInto) return a.leanInto;
    if (a.overdueBy != b.overdueBy) return a.overdueBy > b.overdueBy;
    if (a.person.rank != b.person.rank) return a.person.rank < b.person.rank;
    // The id settles what is left, so two different people never tie and the order does not hang
    // on the input's.
    return a.person.personID < b.person.personID;
}

}  // namespace

bool showsHero(std::int64_t placed, const ReconnectSettings& settings) {
    return placed >= ReconnectHero::threshold && !settings.heroShown && !settings.setUp;
}

bool isQuiet(Date date, const ReconnectSettings& settings, const Calendar& calendar) {
    return settings.quietWeekdays.contains(calendar.weekday(date));
}

double cadence(const ReconnectPersonState* state, const ReconnectSettings& settings) {
    return cadenceSeconds(state, settings.lostTouchWeeks);
}

double cadence(const ReconnectPersonState* state, const ReconnectCycle& cycle) {
    return cadenceSeconds(state, cycle.lostTouchWeeks);
}

Calendar mondayFirst(const Calendar& calendar) {
    return calendar.mondayFirst();
}

bool leansInto(const ReconnectPerson& person, const ReconnectCycle& cycle) {
    if (!cycle.pulls.empty() && !cycle.pulls.contains(Pull::leanIn)) return false;
    // One and the same placement has to lean in and fit both Type and Ring; a match spread over
    // two placements does not count. An empty set in the cycle sets no limit.
    return std::any_of(person.placements.begin(), person.placements.end(), [&](const Placement& p) {
        return leansIn(p) && (cycle.layers.empty() || cycle.layers.contains(p.layer())) &&
               (cycle.rings.empty() || cycle.rings.contains(p.ring()));
    });
}

std::optional<Date> dueDate(const ReconnectPerson&, const ReconnectPersonState* state,
                            const ReconnectCycle& cycle, std::optional<Date> lastContact) {
    std::optional<Date> dueAt;
    if (lastContact) dueAt = lastContact->adding(cadence(state, cycle));
    // The later date wins. With a contact on day 0 and a cadence of 14 days, a next touch on day
    // 20 gives day 20, and one on day 10 leaves day 14. Without a contact the next touch stands
    // alone.
    if (state && state->nextTouchAt && (!dueAt || *dueAt < *state->nextTouchAt)) dueAt = state->nextTouchAt;
    return dueAt;
}

const ReconnectPersonState* stateOf(const States& states, const std::string& personID) {
    auto it = states.find(personID);
    return it == states.end() ? nullptr : &it->second;
}

std::vector<const ReconnectCycle*> activeCycles(const std::vector<ReconnectCycle>& cycles,
                                                const std::optional<std::string>& asIfOn) {
    std::vector<const ReconnectCycle*> active;
    for (const ReconnectCycle& cycle : cycles)
        if (cycle.enabled || cycle.id == asIfOn) active.push_back(&cycle);
    return active;
}

std::optional<Placement> shownPlacement(const ReconnectPerson& person, const ReconnectCycle* cycle) {
    const Placement* best = nullptr;
    for (const Placement& candidate : person.placements) {
        if (cycle && !cycle->admits(candidate)) continue;
        if (!best) {
            best = &candidate;
            continue;
        }
        bool candidateLeans = leansIn(candidate), bestLeans = leansIn(*best);
        // Leaning in is settled before the Ring is looked at, so a lean-in placement far out beats
        // any other further in.
        if (candidateLeans != bestLeans) {
            if (candidateLeans) best = &candidate;
            continue;
        }
        if (candidate.ring() < best->ring() ||
            (candidate.ring() == best->ring() && candidate.layer() < best->layer()))
            best = &candidate;
    }
    if (!best) return std::nullopt;
    return *best;
}

// People whom no active cycle takes are missing from the map. Snoozes, exclusions and drift play
// no part here and are left to the callers.
std::unordered_map<std::string, std::string> assignment(const std::vector<ReconnectPerson>& people,
                                                        const std::vector<ReconnectCycle>& cycles,
                                                        const std::optional<std::string>& asIfOn,
                                                        const States& states) {
    std::vector<const ReconnectCycle*> active = activeCycles(cycles, asIfOn);
    std::unordered_map<std::string, std::string> out;
    if (active.empty()) return out;
    for (const ReconnectPerson& person : people) {
        const ReconnectPersonState* state = stateOf(states, person.personID);
        for (const ReconnectCycle* cycle : active) {
            // Being off in one cycle does not end the search: the person falls to the next cycle
            // that admits them.
            if (state && state->isOff(cycle->id)) continue;
            bool matches = std::any_of(person.placements.begin(), person.placements.end(),
                                       [&](const Placement& p) { return cycle->admits(p); });
            if (!matches) continue;
            out[person.personID] = cycle->id;
            break;
        }
    }
    return out;
}

std::vector<CycleDue> dueByCycle(const std::vector<ReconnectPerson>& people, const States& states,
                                 const std::vector<ReconnectCycle>& cycles, Date now,
                                 const std::vector<std::string>& byHand,
                                 const std::optional<std::string>& asIfOn) {
    std::vector<const ReconnectCycle*> active = activeCycles(cycles, asIfOn);
    if (active.empty()) return {};
    auto assigned = assignment(people, cycles, asIfOn, states);

    std::unordered_map<std::string, std::size_t> cycleIndex;
    for (std::size_t i = 0; i < active.size(); ++i) cycleIndex.emplace(active[i]->id, i);
    // Someone put in by hand may fit no cycle and then goes to the first active one. Index 0
    // exists because an empty active list has returned above.
    auto cycleOf = [&](const std::string& personID) -> std::size_t {
        auto entry = assigned.find(personID);
        if (entry == assigned.end()) return 0;
        auto index = cycleIndex.find(entry->second);
        return index == cycleIndex.end() ? 0 : index->second;
    };

    std::unordered_map<std::string, const ReconnectPerson*> firstWithID;
    for (const ReconnectPerson& person : people) firstWithID.emplace(person.personID, &person);

    std::vector<std::vector<ReconnectDue>> handEntries(active.size());
    // Holds every id put in by hand, so that the second pass skips them and nobody is listed
    // twice.
    std::unordered_set<std::string> handIDs(byHand.begin(), byHand.end());
    std::unordered_set<std::string> taken;
    for (const std::string& id : byHand) {
        // A repeated id counts once, at its first place in byHand.
        if (taken.contains(id)) continue;
        auto found = firstWithID.find(id);
        if (found == firstWithID.end()) continue;
        taken.insert(id);
        const ReconnectPerson& person = *found->second;
        if (!eligible(stateOf(states, id), now)) continue;
        std::size_t index = cycleOf(id);
        const ReconnectCycle& cycle = *active[index];
        std::optional<Placement> shown = shownPlacement(person, &cycle);
        // Needed when the cycle admits none of the person's placements, as can happen with the
        // default index 0. Someone without placements gets an entry that shows none.
        if (!shown && !person.placements.empty()) shown = person.placements.front();
        // Looks at all placements, unlike leansInto, which keeps to the cycle's limits.
        bool leanInto = std::any_of(person.placements.begin(), person.placements.end(), leansIn);
        handEntries[index].push_back({person, shown, leanInto, ReconnectDue::neverContacted, cycle.id});
    }

    std::vector<std::vector<ReconnectDue>> dueEntries(active.size());
    for (const ReconnectPerson& person : people) {
        auto entry = assigned.find(person.personID);
        if (entry == assigned.end() || handIDs.contains(person.personID)) continue;
        auto index = cycleIndex.find(entry->second);
        if (index == cycleIndex.end()) continue;
        const ReconnectCycle& cycle = *active[index->second];
        const ReconnectPersonState* state = stateOf(states, person.personID);
        if (!eligible(state, now)) continue;
        std::optional<Placement> shown = shownPlacement(person, &cycle);
        if (!shown) continue;

        std::optional<Date> last = lastContact(person, state);
        std::optional<Date> dueAt = dueDate(person, state, cycle, last);
        // Due exactly now counts as due, and so does a person with no date at all, who has neither
        // a contact nor a next touch.
        if (dueAt && *dueAt > now) continue;
        // A last contact always yields a due date, so dueAt holds a value whenever it is read
        // here. With a contact 16 days ago and a cadence of 14 days, the result is 172,800
        // seconds.
        double overdueBy =
            last ? now.secondsSince1970 - dueAt->secondsSince1970 : ReconnectDue::neverContacted;
        dueEntries[index->second].push_back({person, shown, leansInto(person, cycle), overdueBy, cycle.id});
    }

    std::vector<CycleDue> out;
    out.reserve(active.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Only the due list is sorted; people put in by hand keep the order of byHand and go ahead
        // of it.
        std::stable_sort(dueEntries[i].begin(), dueEntries[i].end(), sortsBefore);
        CycleDue entry{*active[i], std::move(handEntries[i])};
        entry.due.insert(entry.due.end(), std::make_move_iterator(dueEntries[i].begin()),
                         std::make_move_iterator(dueEntries[i].end()));
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<ReconnectDue> due(const std::vector<ReconnectPerson>& people, const States& states,
                              const ReconnectSettings& settings, Date now,
                              const std::vector<std::string>& byHand) {
    std::vector<ReconnectDue> out;
    for (CycleDue& entry : dueByCycle(people, states, settings.cycles, now, byHand, std::nullopt))
        out.insert(out.end(), std::make_move_iterator(entry.due.begin()),
                   std::make_move_iterator(entry.due.end()));
    return out;
}

// Counts as if the edited cycle were stored and switched on. It takes the place of its stored
// version, or the last place when new, so cycles before it still claim their people first: someone
// an earlier active cycle takes is not counted here.
CycleLive live(const ReconnectCycle& edited, const std::vector<ReconnectCycle>& stored,
               const std::vector<ReconnectPerson>& people, const States& states, Date now) {
    std::vector<ReconnectCycle> working = stored;
    auto same = std::find_if(working.begin(), working.end(),
                             [&](const ReconnectCycle& c) { return c.id == edited.id; });
    if (same == working.end()) {
        working.push_back(edited);
    } else {
        *same = edited;
    }
    auto assigned = assignment(people, working, edited.id, states);
    CycleLive out;
    for (const ReconnectPerson& person : people) {
        auto entry = assigned.find(person.personID);
        if (entry == assigned.end() || entry->second != edited.id) continue;
        const ReconnectPersonState* state = stateOf(states, person.personID);
        // A snoozed person still belongs and is counted here, but not as overdue, since dueByCycle
        // leaves them out.
        if (state && (state->excludeFromNudges || state->driftedAt)) continue;
        ++out.people;
        if (state && state->cadenceOverrideDays) ++out.ownCadence;
    }
    for (const CycleDue& entry : dueByCycle(people, states, working, now, {}, edited.id)) {
        if (entry.cycle.id != edited.id) continue;
        out.overdue = static_cast<std::int64_t>(entry.due.size());
        break;
    }
    return out;
}

}  // namespace plimsy::ReconnectEngine
