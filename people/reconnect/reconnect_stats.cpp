/*
 * Derives figures and planned notices from the picks without changing them. stats and cycleCount
 * gather the completed picks and count them by completion time and by distinct week. notices walks
 * each active cycle, the periods touched by the coming days and the slots in each, working out how
 * many cards a slot adds beyond those already covered, and then names a due person. Pointers to
 * picks are kept during a call, so they are valid only while the caller's vector stays unchanged.
 */
#include "people/reconnect/reconnect_stats.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_slots.h"

namespace plimsy::ReconnectEngine {

namespace {

// A completed pick without an outcome time is dated by when it was shown.
Date completedAt(const ReconnectPick& pick) {
    return pick.outcomeAt.value_or(pick.shownAt);
}

// Both ends count.
bool within(const DateInterval& interval, Date date) {
    return interval.start <= date && date <= interval.end;
}

// Takes the Monday-first calendar so that its week boundaries agree with those of the weekly
// count.
std::int64_t distinctWeeks(const std::vector<const ReconnectPick*>& completed, const Calendar& monday) {
    std::set<WeekOfYear> weeks;
    for (const ReconnectPick* pick : completed) weeks.insert(monday.weekOfYear(completedAt(*pick)));
    return static_cast<std::int64_t>(weeks.size());
}

}  // namespace

ReconnectStats stats(const std::vector<ReconnectPick>& picks, Date now, const Calendar& calendar) {
    Calendar monday = calendar.mondayFirst();
    std::vector<const ReconnectPick*> completed;
    std::set<std::string> daysShown, daysCompleted;
    for (const ReconnectPick& pick : picks) {
        // Recorded before the completion test, so a day with only unfinished cards still counts as
        // shown. The set makes several cards on one day count once.
        daysShown.insert(pick.day);
        if (!pick.isCompleted()) continue;
        completed.push_back(&pick);
        daysCompleted.insert(pick.day);
    }
    ReconnectStats out;
    if (auto week = monday.interval(Calendar::Unit::week, now))
        out.thisWeek = std::count_if(completed.begin(), completed.end(),
                                     [&](const ReconnectPick* p) { return within(*week, completedAt(*p)); });
    out.weeksWithOne = distinctWeeks(completed, monday);
    out.daysShown = static_cast<std::int64_t>(daysShown.size());
    out.daysCompleted = static_cast<std::int64_t>(daysCompleted.size());
    return out;
}

CycleCount cycleCount(const ReconnectCycle& cycle, const std::vector<ReconnectPick>& picks, Date now,
                      const Calendar& calendar) {
    Calendar monday = calendar.mondayFirst();
    std::vector<const ReconnectPick*> completed;
    for (const ReconnectPick& pick : picks)
        if (pick.cycleID == cycle.id && pick.isCompleted()) completed.push_back(&pick);
    // Daily cycles are counted by the week, like weekly ones.
    bool monthly = cycle.period == ReconnectPeriod::month;
    std::optional<DateInterval> interval =
        monday.interval(monthly ? Calendar::Unit::month : Calendar::Unit::week, now);
    if (!interval) {
        // Without a calendar interval, today stands in as 86,400 seconds, the same fallback that
        // `period` uses.
        Date start = monday.startOfDay(now);
        interval = DateInterval{start, start.adding(86400.0)};
    }
    CycleCount out;
    out.period = monthly ? ReconnectPeriod::month : ReconnectPeriod::week;
    out.count = std::count_if(completed.begin(), completed.end(),
                              [&](const ReconnectPick* p) { return within(*interval, completedAt(*p)); });
    // Runs over all the cycle's completed picks, not just those in the current interval.
    out.weeksWithOne = distinctWeeks(completed, monday);
    return out;
}

std::vector<ReconnectNotice> notices(const std::vector<ReconnectPerson>& people, const States& states,
                                     const ReconnectSettings& settings,
                                     const std::vector<ReconnectPick>& picks, bool hasMac, Date now,
                                     const Calendar& calendar, std::int64_t days,
                                     const std::vector<std::string>& byHand) {
    std::vector<ReconnectNotice> out;
    if (!settings.isRunning() || days <= 0) return out;
    Date startOfToday = calendar.startOfDay(now);
    // The window ends at the midnight that many days after today's start, itself excluded: with
    // `days` at 1, only the rest of today is planned.
    Date horizon = calendar.addingDays(startOfToday, days)
                       .value_or(startOfToday.adding(static_cast<double>(days) * 86400.0));

    for (const ReconnectCycle& cycle : settings.activeCycles()) {
        // Several offsets fall in the same week or month; remembering the interval's start plans
        // each period once. The set belongs to one cycle, since another may have periods with the
        // same start.
        std::set<Date> handled;
        for (std::int64_t offset = 0; offset < days; ++offset) {
            std::optional<Date> day = calendar.addingDays(startOfToday, offset);
            if (!day) continue;
            DateInterval interval = period(cycle.period, *day, calendar);
            if (!handled.insert(interval.start).second) continue;

            // The interval can begin before today, and its past slots are needed: their quotas
            // feed the running total below.
            std::vector<Slot> periodSlots = slots(cycle, interval, settings.quietWeekdays, calendar);
            std::string startKey = dayKey(interval.start, calendar);
            std::vector<const ReconnectPick*> cards;
            for (const ReconnectPick& pick : picks)
                if (pick.cycleID == cycle.id && pick.origin == ReconnectPick::Origin::daily &&
                    pick.day >= startKey)
                    cards.push_back(&pick);

            std::int64_t quotaSoFar = 0;
            for (std::size_t k = 0; k < periodSlots.size(); ++k) {
                const Slot& slot = periodSlots[k];
                std::int64_t before = quotaSoFar;
                // Must come before the skip below, so that past and quiet slots still pass their
                // quota on to later ones.
                quotaSoFar += slot.quota;
                if (!(slot.fireAt > now) || !(slot.fireAt < horizon) || slot.quiet) continue;

                std::string noticeDay = dayKey(slot.fireAt, calendar);
                // Cards from earlier days have used up part of the running total; cards on the
                // notice's own day are weighed separately as already covered.
                std::int64_t earlier = 0, onDay = 0;
                for (const ReconnectPick* card : cards) {
                    if (card->day < noticeDay) ++earlier;
                    if (card->day == noticeDay) ++onDay;
                }
                // Cards due on that day once this slot fires, with anything left over from before.
                // With quotas 2, 2, 1 and 3 cards on earlier days, the third slot gives 4 + 1 - 3
                // = 2.
                std::int64_t release = std::max<std::int64_t>(before + slot.quota - earlier, 0);
                std::int64_t covered = onDay;
                // An earlier slot on the same day that is not quiet has already accounted for the
                // total before this one, so only the addition deserves another notice. Two slots
                // of 2 and 1 with no cards yet give the second a release of 3, of which 2 are
                // covered, leaving 1. Had its quota been 0, nothing would be left and no notice
                // would follow.
                bool earlierToday = false;
                for (std::size_t j = 0; j < k; ++j)
                    if (!periodSlots[j].quiet && dayKey(periodSlots[j].fireAt, calendar) == noticeDay)
                        earlierToday = true;
                if (earlierToday && before - earlier >= 0) covered = std::max(onDay, before - earlier);
                if (release - covered < 1) continue;

                // Looks at all picks, not only this cycle's: a person with a card that day from
                // any cycle or origin is not announced again.
                std::unordered_set<std::string> picked;
                for (const ReconnectPick& pick : picks)
                    if (pick.day == noticeDay) picked.insert(pick.personID);
                // Who is due is judged at the slot's own time rather than now, since people may
                // become due in between. `person` below points into this vector, which must
                // outlive its use.
                std::vector<CycleDue> dues =
                    dueByCycle(people, states, settings.cycles, slot.fireAt, byHand, std::nullopt);
                const ReconnectDue* person = nullptr;
                for (const CycleDue& entry : dues) {
                    if (entry.cycle.id != cycle.id) continue;
                    for (const ReconnectDue& due : entry.due) {
                        if (picked.contains(due.person.personID)) continue;
                        person = &due;
                        break;
                    }
                    break;
                }
                // A slot with cards to release but nobody left to name gets no notice.
                if (!person) continue;

                ReconnectEvidence evidence = ReconnectEngine::evidence(
                    person->person, stateOf(states, person->person.personID), hasMac, slot.fireAt);
                std::string first = person->person.firstName();
                // The wording uses layer and ring when the due entry carries a placement, and the
                // by-hand form otherwise.
                std::string text = person->shown
                                       ? ReconnectWords::notice(first, person->shown->layer(),
                                                                person->shown->ring(), evidence.line)
                                       : ReconnectWords::noticeByHand(first, evidence.line);
                out.push_back(
                    {noticeDay, slot.fireAt, person->person.personID, std::move(text), cycle.name, cycle.id});
            }
        }
    }

    std::unordered_map<std::string, std::size_t> order;
    // emplace keeps the first position if an id occurs twice, in line with
    // ReconnectSettings::cycle, which also returns the first match.
    for (std::size_t i = 0; i < settings.cycles.size(); ++i) order.emplace(settings.cycles[i].id, i);
    auto place = [&](const ReconnectNotice& notice) -> std::size_t {
        if (!notice.cycleID) return 0;
        auto it = order.find(*notice.cycleID);
        return it == order.end() ? 0 : it->second;
    };
    // Notices were gathered cycle by cycle, so they need merging by time. Stability keeps those
    // with equal time and cycle position in the order they were planned.
    std::stable_sort(out.begin(), out.end(), [&](const ReconnectNotice& a, const ReconnectNotice& b) {
        if (a.fireAt != b.fireAt) return a.fireAt < b.fireAt;
        return place(a) < place(b);
    });
    // Cut only after sorting, so the latest notices are the ones dropped.
    if (out.size() > static_cast<std::size_t>(ReconnectBuild2::maxNotices))
        out.resize(static_cast<std::size_t>(ReconnectBuild2::maxNotices));
    return out;
}

}  // namespace plimsy::ReconnectEngine
