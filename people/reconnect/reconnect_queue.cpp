/*
 * Plays the active cycles' coming releases forward in time and hands people out to them, which
 * gives each queued person the moment they come up. queueLines builds one ordered line per active
 * cycle; queue turns the cycles' slots into releases sorted by time and lets each take people from
 * its cycle's line while the period's quota lasts. firstInLine joins a by-hand list with held ids,
 * such as those heldAfterNoAnswer finds, and queueGroups splits entries by time. Nothing is kept
 * between calls: the moment and the calendar come in as arguments.
 */
#include "people/reconnect/reconnect_queue.h"

#include <algorithm>
#include <unordered_set>

#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_slots.h"

namespace plimsy {

// queue() puts the cards out at the front, so the scan passes over them; nullopt when there is
// nothing else.
std::optional<ReconnectQueued> ReconnectQueue::next() const {
    for (const ReconnectQueued& entry : people)
        if (!entry.isOut) return entry;
    return std::nullopt;
}

std::string_view rawValue(ReconnectQueueGroup group) {
    switch (group) {
        case ReconnectQueueGroup::today:
            return "today";
        case ReconnectQueueGroup::nextSevenDays:
            return "nextSevenDays";
        case ReconnectQueueGroup::later:
            return "later";
    }
    return "today";
}

std::optional<ReconnectQueueGroup> reconnectQueueGroupFromRaw(std::string_view raw) {
    for (ReconnectQueueGroup group : allReconnectQueueGroups)
        if (rawValue(group) == raw) return group;
    return std::nullopt;
}

namespace ReconnectEngine {

namespace {

// One future moment at which a cycle surfaces people.
struct Release {
    Date at;
    // Place in the active list; decides between cycles that release at the same moment.
    std::size_t cycleIndex = 0;
    // Points into the `active` vector of queue(), which must not change while releases are in use.
    const ReconnectCycle* cycle = nullptr;
    Date periodStart;
    std::int64_t cumulative = 0;  // what the period has released once this release fires
    bool today = false;
};

// Quota is counted per cycle and period, so both form the key and a new period starts from zero.
// The picks counted beforehand and the releases must use the same period start to meet under one
// key.
std::string placesKey(const std::string& cycleID, Date periodStart) {
    return cycleID + "|" + std::to_string(static_cast<long long>(periodStart.secondsSince1970));
}

struct SortedLine {
    QueueLine line;
    bool leanIn = false;
    std::optional<Date> dueKey;  // absent sorts before every date
    std::int64_t rank = 0;
};

// Lean-in people first, then the earlier due key, the lower rank and last the person id, so that
// ties do not depend on input order. Due keys of Mar 3, none and Mar 1 come out as none, Mar 1,
// Mar 3.
bool lineBefore(const SortedLine& a, const SortedLine& b) {
    if (a.leanIn != b.leanIn) return a.leanIn;
    if (a.dueKey != b.dueKey) return !a.dueKey || (b.dueKey && *a.dueKey < *b.dueKey);
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.line.personID < b.line.personID;
}

bool excludedOrDrifted(const ReconnectPersonState* state) {
    return state && (state->excludeFromNudges || state->driftedAt);
}

}  // namespace

// By-hand people are placed before the cycles' own, which is what puts them at the head of each
// line. A cycle with nobody gets no key in the map.
std::unordered_map<std::string, std::vector<QueueLine>> queueLines(const std::vector<ReconnectPerson>& people,
                                                                   const States& states,
                                                                   const std::vector<ReconnectCycle>& cycles,
                                                                   Date,
                                                                   const std::vector<std::string>& byHand) {
    std::unordered_map<std::string, std::vector<QueueLine>> out;
    std::vector<const ReconnectCycle*> active = activeCycles(cycles, std::nullopt);
    // Also guards active.front() below, which needs at least one cycle.
    if (active.empty()) return out;
    auto assigned = assignment(people, cycles, std::nullopt, states);
    std::unordered_set<std::string> activeIDs;
    for (const ReconnectCycle* cycle : active) activeIDs.insert(cycle->id);

    std::unordered_map<std::string, const ReconnectPerson*> firstWithID;
    for (const ReconnectPerson& person : people) firstWithID.emplace(person.personID, &person);
    std::unordered_set<std::string> handIDs;
    for (const std::string& id : byHand) {
        // The id is recorded before the checks, so the loop over the cycles passes over each
        // by-hand id, accepted here or not.
        if (!handIDs.insert(id).second) continue;
        if (!firstWithID.contains(id)) continue;
        const ReconnectPersonState* state = stateOf(states, id);
        if (excludedOrDrifted(state)) continue;
        auto entry = assigned.find(id);
        // Someone not assigned to an active cycle joins the line of the first active one.
        const std::string& cycleID =
            entry != assigned.end() && activeIDs.contains(entry->second) ? entry->second : active.front()->id;
        // No due date is set: a by-hand person need not be due, but a snooze still holds them
        // back.
        out[cycleID].push_back({id, std::nullopt, state ? state->snoozedUntil : std::nullopt});
    }

    for (const ReconnectCycle* cycle : active) {
        std::vector<SortedLine> lines;
        for (const ReconnectPerson& person : people) {
            auto entry = assigned.find(person.personID);
            if (entry == assigned.end() || entry->second != cycle->id || handIDs.contains(person.personID))
                continue;
            const ReconnectPersonState* state = stateOf(states, person.personID);
            if (excludedOrDrifted(state) || !shownPlacement(person, cycle)) continue;
            std::optional<Date> last = lastContact(person, state);
            std::optional<Date> dueAt = dueDate(person, state, *cycle, last);
            // The due date serves twice. In the line it keeps the person from surfacing early; as
            // sort key it is left empty for someone with no known contact, who so comes before
            // dated people of equal lean-in.
            lines.push_back({{person.personID, dueAt, state ? state->snoozedUntil : std::nullopt},
                             leansInto(person, *cycle),
                             last ? dueAt : std::nullopt,
                             person.rank});
        }
        if (lines.empty()) continue;
        std::stable_sort(lines.begin(), lines.end(), lineBefore);
        std::vector<QueueLine>& target = out[cycle->id];
        for (SortedLine& line : lines) target.push_back(std::move(line.line));
    }
    return out;
}

// Takes today's open cards first, then gathers the releases of all cycles, then fills them in time
// order. A person goes to the first release that accepts them, and `queued` bars them from later
// ones in every cycle.
ReconnectQueue queue(const std::vector<ReconnectPerson>& people, const States& states,
                     const ReconnectSettings& settings, const std::vector<ReconnectPick>& picks, Date now,
                     const Calendar& calendar, const std::vector<std::string>& byHand,
                     std::int64_t horizonDays, std::int64_t limit) {
    ReconnectQueue out;
    if (!settings.setUp || !settings.on || limit <= 0) return out;

    std::string todayKey = dayKey(now, calendar);
    std::vector<const ReconnectPick*> openToday;
    std::unordered_set<std::string> pickedToday;
    for (const ReconnectPick& pick : picks) {
        if (pick.day != todayKey) continue;
        // Answered cards count as well, so that nobody shown today is queued for another release
        // today.
        pickedToday.insert(pick.personID);
        if (pick.isOpen()) openToday.push_back(&pick);
    }
    std::stable_sort(openToday.begin(), openToday.end(), [](const ReconnectPick* a, const ReconnectPick* b) {
        return a->position < b->position;
    });
    std::unordered_set<std::string> queued;
    for (const ReconnectPick* pick : openToday) {
        // With several open cards for one person, the lowest position wins. The limit does not cut
        // these entries, but they count towards it below.
        if (!queued.insert(pick->personID).second) continue;
        out.people.push_back({pick->personID, pick->shownAt, pick->cycleID, true});
    }

    Date startOfToday = calendar.startOfDay(now);
    // Counted from the start of today, so the horizon falls on a day boundary, and a slot exactly
    // on it is left out.
    Date horizon = calendar.addingDays(startOfToday, horizonDays)
                       .value_or(now.adding(static_cast<double>(horizonDays) * 86400.0));

    std::vector<ReconnectCycle> active = settings.activeCycles();
    std::vector<Release> releases;
    std::unordered_map<std::string, std::int64_t> used;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const ReconnectCycle& cycle = active[i];
        DateInterval current = period(cycle.period, now, calendar);
        std::int64_t taken = 0;
        std::string startKey = dayKey(current.start, calendar);
        // Places the current period has already used. Only daily picks count, answered or not; an
        // extra card costs no quota. Day keys are compared as text and so must sort in date order.
        for (const ReconnectPick& pick : picks)
            if (pick.cycleID == cycle.id && pick.origin == ReconnectPick::Origin::daily &&
                pick.day >= startKey)
                ++taken;
        used[placesKey(cycle.id, current.start)] = taken;

        for (Date cursor = now; cursor < horizon;) {
            DateInterval interval = period(cycle.period, cursor, calendar);
            std::int64_t running = 0, firedBeforeNow = 0;
            bool firedToday = false;
            for (const Slot& slot : slots(cycle, interval, settings.quietWeekdays, calendar)) {
                if (slot.quiet) continue;
                // A running total that includes past slots, so places left unused carry over to
                // the next release. With three slots of quota 2 and the first one past, the second
                // release carries 4 and the third 6.
                running += slot.quota;
                if (slot.fireAt <= now) {
                    firedBeforeNow += slot.quota;
                    if (calendar.isSameDay(slot.fireAt, now)) firedToday = true;
                    continue;
                }
                // Stopping here relies on the slots coming in time order.
                if (slot.fireAt >= horizon) break;
                releases.push_back(
                    {slot.fireAt, i, &cycle, interval.start, running, calendar.isSameDay(slot.fireAt, now)});
            }
            // Once a slot has fired today, the period's unused places are open right now, in one
            // release for all past slots. Quota 2 yesterday and 2 today with 3 daily picks leaves
            // 4 - 3 = 1 place. If no slot has fired today, leftovers wait for the next slot.
            if (firedToday && interval.contains(now))
                releases.push_back({now, i, &cycle, interval.start, firedBeforeNow, true});
            cursor = interval.end.adding(1);
        }
    }
    // Sorted across cycles because they compete for the same people.
    std::stable_sort(releases.begin(), releases.end(), [](const Release& a, const Release& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.cycleIndex < b.cycleIndex;
    });

    auto lines = queueLines(people, states, settings.cycles, now, byHand);
    auto full = [&] { return static_cast<std::int64_t>(out.people.size()) >= limit; };
    for (const Release& release : releases) {
        if (full()) break;
        std::string key = placesKey(release.cycle->id, release.periodStart);
        std::int64_t capacity = release.cumulative - used[key];
        auto cycleLines = lines.find(release.cycle->id);
        if (capacity <= 0 || cycleLines == lines.end()) continue;
        std::int64_t took = 0;
        // People who fail a test keep their place in line and are tried again at the cycle's next
        // release.
        for (const QueueLine& line : cycleLines->second) {
            if (took >= capacity || full()) break;
            if (queued.contains(line.personID)) continue;
            if (release.today && pickedToday.contains(line.personID)) continue;
            // Measured against the release, not now: a snooze that ends on Friday does not block a
            // release on Saturday.
            if (line.snoozedUntil && *line.snoozedUntil > release.at) continue;
            if (line.dueAt && *line.dueAt > release.at) continue;
            queued.insert(line.personID);
            out.people.push_back({line.personID, release.at, release.cycle->id, false});
            ++took;
        }
        used[key] += took;
    }

    // A set, so that a person is counted once, whether quota, the limit, a due date or a snooze
    // kept them out.
    std::unordered_set<std::string> waiting;
    for (const auto& [cycleID, cycleLines] : lines)
        for (const QueueLine& line : cycleLines)
            if (!queued.contains(line.personID)) waiting.insert(line.personID);
    out.waitingBeyond = static_cast<std::int64_t>(waiting.size());
    return out;
}

std::vector<std::string> heldAfterNoAnswer(const std::vector<ReconnectPick>& picks,
                                           const std::vector<ReconnectPerson>& people, const States& states) {
    std::unordered_map<std::string, const ReconnectPick*> latest;
    for (const ReconnectPick& pick : picks) {
        if (!pick.outcome) continue;
        const ReconnectPick*& best = latest[pick.personID];
        // The later day wins, then the higher position, then the later pick in the input. A call
        // without answer on Monday followed by a skip on Tuesday therefore holds nobody.
        if (!best || pick.day > best->day || (pick.day == best->day && pick.position >= best->position))
            best = &pick;
    }
    std::unordered_map<std::string, const ReconnectPerson*> firstWithID;
    for (const ReconnectPerson& person : people) firstWithID.emplace(person.personID, &person);

    std::vector<std::pair<Date, std::string>> held;
    for (const auto& [personID, pick] : latest) {
        if (pick->outcome != ReconnectOutcome::callNo) continue;
        Date heldAt = pick->outcomeAt.value_or(pick->shownAt);
        // Someone not in `people` has no contact to compare and stays held, as does someone whose
        // last contact is exactly at the hold.
        if (auto person = firstWithID.find(personID); person != firstWithID.end()) {
            std::optional<Date> last = lastContact(*person->second, stateOf(states, personID));
            if (last && *last > heldAt) continue;
        }
        held.emplace_back(heldAt, personID);
    }
    // The map has no fixed order; sorting the pairs gives the oldest hold first and the lower id
    // on equal times.
    std::sort(held.begin(), held.end());
    std::vector<std::string> out;
    for (auto& entry : held) out.push_back(std::move(entry.second));
    return out;
}

// By-hand ids keep their order and lead: {A, B} with held {B, C} gives A, B, C.
std::vector<std::string> firstInLine(const std::vector<std::string>& byHand,
                                     const std::vector<std::string>& heldAfterNoAnswer) {
    std::vector<std::string> out = byHand;
    std::unordered_set<std::string> seen(byHand.begin(), byHand.end());
    for (const std::string& id : heldAfterNoAnswer)
        if (seen.insert(id).second) out.push_back(id);
    return out;
}

// Past moments count as today. The end is the start of the eighth day after today, so on Mar 1 the
// group runs from Mar 2 through Mar 8 and Mar 9 is later. The fallback is the same 8 days in
// seconds, 8 * 86400.
ReconnectQueueGroup queueGroup(Date date, Date now, const Calendar& calendar) {
    if (date <= now || calendar.isSameDay(date, now)) return ReconnectQueueGroup::today;
    Date startOfToday = calendar.startOfDay(now);
    Date end = calendar.addingDays(startOfToday, nextDays + 1).value_or(startOfToday.adding(691200.0));
    return date < end ? ReconnectQueueGroup::nextSevenDays : ReconnectQueueGroup::later;
}

std::vector<std::pair<ReconnectQueueGroup, std::vector<ReconnectQueued>>> queueGroups(
    const std::vector<ReconnectQueued>& queued, Date now, const Calendar& calendar) {
    // Indexed by enumerator value, so the size must match the enumerators, numbered from 0.
    std::array<std::vector<ReconnectQueued>, 3> groups;
    for (const ReconnectQueued& entry : queued)
        groups[static_cast<std::size_t>(queueGroup(entry.at, now, calendar))].push_back(entry);
    std::vector<std::pair<ReconnectQueueGroup, std::vector<ReconnectQueued>>> out;
    for (ReconnectQueueGroup group : allReconnectQueueGroups)
        if (auto& members = groups[static_cast<std::size_t>(group)]; !members.empty())
            out.emplace_back(group, std::move(members));
    return out;
}

}  // namespace ReconnectEngine

}  // namespace plimsy
