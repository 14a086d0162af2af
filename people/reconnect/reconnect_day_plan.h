// The day's reconnect cards: one line per cycle (released, shown, answered, who waits), the
// card to show now with its number in its cycle's period, the next regular or extra card,
// and the day in one word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_due.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy::ReconnectEngine {

// One cycle's state for today.
struct CycleDay {
    ReconnectCycle cycle;
    std::int64_t released = 0;  // cards released for today so far
    std::int64_t shown = 0;     // regular cards picked today
    std::int64_t seen = 0;      // of those, the answered ones
    std::optional<Date> firstRelease;
    std::vector<ReconnectDue> waiting;  // due and not picked today in any cycle

    // Released cards not handed out yet, never negative.
    std::int64_t open() const { return std::max<std::int64_t>(released - shown, 0); }

    bool operator==(const CycleDay&) const = default;
};

struct DayPlan {
    std::vector<CycleDay> cycles;

    std::int64_t released() const;
    std::int64_t seen() const;
    // Released cards still without an answer, never negative.
    std::int64_t badge() const { return std::max<std::int64_t>(released() - seen(), 0); }
    // The answered share of the released cards, 0...1.
    double ring() const;

    bool operator==(const DayPlan&) const = default;
};

// What the screen shows now.
struct Today {
    std::optional<ReconnectPick> current;
    std::optional<std::string> cycleID;
    std::int64_t index = 1;  // the current card's number in its cycle's period, from 1
    std::int64_t of = 3;     // the cards that cycle releases per period
    std::optional<ReconnectPeriod> period;
    bool done = false;    // a card of today was completed
    bool usedUp = false;  // nothing open and nothing left to hand out
    bool anotherAvailable = false;
    std::optional<ReconnectDue> next;  // whom an extra card would name

    bool operator==(const Today&) const = default;
};

enum class MapState { hidden, off, waiting, done, idle };
std::string_view rawValue(MapState state);
std::optional<MapState> mapStateFromRaw(std::string_view raw);

DayPlan dayPlan(const std::vector<ReconnectPerson>& people, const States& states,
                const ReconnectSettings& settings, const std::vector<ReconnectPick>& picks, Date now,
                const Calendar& calendar, const std::vector<std::string>& byHand);
Today today(const DayPlan& plan, const std::vector<ReconnectPick>& picks, const ReconnectSettings& settings,
            Date now, const Calendar& calendar);
// The next regular card for `day`: from the cycle that released first among those with an
// open card and someone waiting; nothing while a card of the day is open unless `whileOpen`.
std::optional<ReconnectPick> nextDailyPick(const DayPlan& plan, const std::vector<ReconnectPick>& picks,
                                           const std::string& day, Date now, bool whileOpen);
// An extra card from the first cycle with someone waiting.
std::optional<ReconnectPick> anotherPick(const DayPlan& plan, const std::vector<ReconnectPick>& picks,
                                         const std::string& day, Date now);
MapState mapState(const ReconnectSettings& settings, const DayPlan& plan);

}  // namespace plimsy::ReconnectEngine
