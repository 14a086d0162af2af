// Who is due in each reconnect cycle: which cycle a person belongs to, the placement a card
// shows, a person's cadence and the order in which a cycle surfaces its due people. Pure
// functions of their arguments; they never read the clock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy::ReconnectEngine {

using States = std::unordered_map<std::string, ReconnectPersonState>;

// One active cycle with its due people, in the order the cycle surfaces them.
struct CycleDue {
    ReconnectCycle cycle;
    std::vector<ReconnectDue> due;

    bool operator==(const CycleDue&) const = default;
};

// The live counts of one cycle for the cycle editor.
struct CycleLive {
    std::int64_t people = 0;      // belong to the cycle, neither excluded nor drifted
    std::int64_t overdue = 0;     // due now
    std::int64_t ownCadence = 0;  // of `people`, those with a cadence of their own

    bool operator==(const CycleLive&) const = default;
};

// The introduction card shows from 50 placed people until it was shown or Reconnect is set up.
bool showsHero(std::int64_t placed, const ReconnectSettings& settings);
// Whether the moment's weekday is one of the quiet weekdays.
bool isQuiet(Date date, const ReconnectSettings& settings, const Calendar& calendar);
// Seconds: the person's own cadence in days, else the settings' (or cycle's) lost-touch weeks,
// counted in fixed 86,400-second days.
double cadence(const ReconnectPersonState* state, const ReconnectSettings& settings);
double cadence(const ReconnectPersonState* state, const ReconnectCycle& cycle);
// A copy of the calendar whose weeks start on Monday.
Calendar mondayFirst(const Calendar& calendar);

// The placement a card shows: among the placements the cycle admits (all without a cycle),
// a lean-in one first, then the innermost Ring, then the earliest Type; ties keep the first.
std::optional<Placement> shownPlacement(const ReconnectPerson& person, const ReconnectCycle* cycle);
// Person id to the id of the first active cycle (enabled, or named by `asIfOn`) that the
// person is not switched off in and that admits one of the person's placements.
std::unordered_map<std::string, std::string> assignment(const std::vector<ReconnectPerson>& people,
                                                        const std::vector<ReconnectCycle>& cycles,
                                                        const std::optional<std::string>& asIfOn,
                                                        const States& states);
// One entry per active cycle, in order: the people put in by hand first, then the due people,
// lean-in first, most overdue first, then by rank and id.
std::vector<CycleDue> dueByCycle(const std::vector<ReconnectPerson>& people, const States& states,
                                 const std::vector<ReconnectCycle>& cycles, Date now,
                                 const std::vector<std::string>& byHand,
                                 const std::optional<std::string>& asIfOn);
// Every cycle's due list, one after the other.
std::vector<ReconnectDue> due(const std::vector<ReconnectPerson>& people, const States& states,
                              const ReconnectSettings& settings, Date now,
                              const std::vector<std::string>& byHand);
// The counts of a cycle as it is being edited, taken as switched on.
CycleLive live(const ReconnectCycle& edited, const std::vector<ReconnectCycle>& stored,
               const std::vector<ReconnectPerson>& people, const States& states, Date now);

// A lean-in placement inside the cycle's Types and Rings, in a cycle that takes lean-in.
bool leansInto(const ReconnectPerson& person, const ReconnectCycle& cycle);
// When the person is next due in the cycle: the last contact plus the cadence, put off to the
// state's next touch when that is later; nothing for a person never contacted without one.
std::optional<Date> dueDate(const ReconnectPerson& person, const ReconnectPersonState* state,
                            const ReconnectCycle& cycle, std::optional<Date> lastContact);

// The active cycles: the enabled ones and the one named by `asIfOn`, in list order.
std::vector<const ReconnectCycle*> activeCycles(const std::vector<ReconnectCycle>& cycles,
                                                const std::optional<std::string>& asIfOn);
// The state of a person, or nullptr.
const ReconnectPersonState* stateOf(const States& states, const std::string& personID);

}  // namespace plimsy::ReconnectEngine
