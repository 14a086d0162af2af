// Every text of the reconnect setup, the cycle list and the cycle builder, of a card's
// outcome buttons and of the weekly summary, and the functions that put a cycle or a count
// into words. Dates and times are worded in the calendar's locale and zone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_cycle.h"

namespace plimsy::ReconnectBuild2::Words {

// Setup and the cycle list.
inline constexpr std::string_view header =
    "Tell Plimsy whom to surface for reconnect. They won't know until they hear from you.";
inline constexpr std::string_view starterSub =
    "Start with these three. Turn any off, change anything, add your own.";
inline constexpr std::string_view starterFoot = "Community and Providers: add a cycle later if you want one.";
inline constexpr std::string_view turnOn = "Turn on Reconnect";
inline constexpr std::string_view offUntilYouWant = "off until you want it";
inline constexpr std::string_view setUpOneMinute = "Set up Reconnect \u00b7 1 minute";
inline constexpr std::string_view isOn = "Reconnect is on";
inline constexpr std::string_view dismiss = "Dismiss";
inline constexpr std::string_view paused = "Paused";
inline constexpr std::string_view off = "Off";
inline constexpr std::string_view pauseAllCycles = "Pause all cycles";
inline constexpr std::string_view addCycle = "+ Add a cycle";
inline constexpr std::string_view summaryFoot =
    "Each cycle has its own people, times and count. Several cycles can share a Type (split by ring). A "
    "person is "
    "in one cycle at a time.";
inline constexpr std::string_view sharedSettings = "For every cycle";
inline constexpr std::string_view undo = "Undo";
inline constexpr std::string_view now = "now";

// The cycle builder.
inline constexpr std::string_view newCycle = "New cycle";
inline constexpr std::string_view whichType = "Which type";
inline constexpr std::string_view whatRings = "What rings";
inline constexpr std::string_view whatPull = "What pull";
inline constexpr std::string_view anyType = "Any type";
inline constexpr std::string_view allRings = "all rings";
inline constexpr std::string_view anyPull = "any pull";
inline constexpr std::string_view howManyHowOften = "How many \u00b7 how often";
inline constexpr std::string_view addTime = "+ Add a time";
inline constexpr std::string_view noTimes = "no time on";
inline constexpr std::string_view day = "Day";
inline constexpr std::string_view timeLabel = "Time";  // the builder's "Time" column; `time` words a minute
inline constexpr std::string_view date = "Date";
inline constexpr std::string_view lostTouch = "Lost touch = no contact for";
inline constexpr std::string_view saveCycle = "Save cycle";
inline constexpr std::string_view oneTimeOn = "Turn on at least one time to save.";
inline constexpr std::string_view rename = "Rename";
inline constexpr std::string_view nameField = "Cycle name";
inline constexpr std::string_view useTypes = "Name it by its Types";
inline constexpr std::string_view deleteRow = "Delete";

// Card outcomes and changing an answer.
inline constexpr std::string_view wrote = "Wrote \u2713";
inline constexpr std::string_view called = "Called \u2713";
inline constexpr std::string_view letDrift = "Let drift";
inline constexpr std::string_view skippedBack = "Skipped \u00b7 back next release";
inline constexpr std::string_view noAnswerBack = "No answer \u00b7 back next release";
inline constexpr std::string_view onCard = "On the card";
inline constexpr std::string_view edit = "edit";
inline constexpr std::string_view changeTo = "Change to";
inline constexpr std::string_view changeWrote = "Wrote";
inline constexpr std::string_view changeCalled = "Called";
inline constexpr std::string_view changeSkipped = "Skipped";

// Snooze lengths offered, in days.
inline constexpr std::array<std::int64_t, 4> snoozeChoices{3, 7, 14, 30};

// The weekly summary.
inline constexpr std::string_view nobodyYet = "Nobody reconnected yet this week.";
inline constexpr std::string_view earlierCycle = "Earlier";
inline constexpr std::string_view nothingYet = "Nothing yet today";
inline constexpr std::string_view byCycle = "Reconnect \u00b7 by cycle";
inline constexpr std::string_view total = "All cycles this week";

// "1 cycle", "3 cycles".
std::string cycles(std::int64_t count);
// "On · 3 cycles · next card today 6:00 PM", "Paused", "Not set up".
std::string status(bool setUp, bool on, std::int64_t cyclesOn, const std::optional<std::string>& next);
std::string confirmation(std::int64_t cyclesOn, const std::optional<std::string>& next);
std::string deleted(std::string_view name);
// "Friend · Social · 2nd + 3rd rings · Lean Into + Hold".
std::string whoLine(const ReconnectCycle& cycle);
// "3 a day · 6:00 PM · lost touch = 6 weeks".
std::string howLine(const ReconnectCycle& cycle, const Calendar& calendar);
std::string howMany(std::int64_t count, ReconnectPeriod period);
std::string periodWord(ReconnectPeriod period);
// The switched-on rows of the period joined with " + ", or "no time on".
std::string whenList(const ReconnectCycle& cycle, const Calendar& calendar);
std::string whenRow(const ReconnectWhen& row, bool isShort, const Calendar& calendar);
std::string nextLine(const std::optional<std::string>& next, std::int64_t count, ReconnectPeriod period);
// "3 this week" (daily cycles count by the week), "1 this month".
std::string thisPeriod(std::int64_t count, ReconnectPeriod period);
std::string weeksShort(std::int64_t weeks);
std::string liveLine(std::int64_t people, std::int64_t overdue, std::int64_t ownCadence);
std::string liveShort(std::int64_t people, std::int64_t overdue);
std::string groupHeader(std::string_view name, std::int64_t count, ReconnectPeriod period);
std::string snoozedUntil(std::string_view text);
std::string putBack(std::string_view name);
std::string snoozeFor(std::string_view name);
std::string waiting(std::int64_t cards);
std::string nextCard(std::string_view text);
std::string cycleStats(std::int64_t count, ReconnectPeriod period, std::int64_t weeks);
// A minute of the day as the locale writes a time ("6:00 PM", "18:00").
std::string time(std::int64_t minute, const Calendar& calendar);
// The calendar's weekday symbols, weekday 1 being the first; "?" outside them.
std::string weekdayShort(std::int64_t weekday, const Calendar& calendar);
std::string weekdayLong(std::int64_t weekday, const Calendar& calendar);
// "1st", "2nd", "11th", "21st", "111th".
std::string ordinal(std::int64_t number);
// "the first Monday", "the 15th".
std::string monthChoice(const ReconnectWhen& row, const Calendar& calendar);
// "today", "tomorrow", a weekday within the week, else "Mar 15"; with the time when asked.
std::string when(Date date, Date now, const Calendar& calendar, bool withTime);
std::string shortDate(Date date, const Calendar& calendar);

}  // namespace plimsy::ReconnectBuild2::Words
