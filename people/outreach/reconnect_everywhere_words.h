// Every text of the unified Reconnect list and card, shown as built: parts joined with " · ",
// numbers in plain digits, a singular only where a function names one. Views and page logic
// take their words from here. MacSawKind is the kind of contact the Mac saw.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_everywhere_records.h"
#include "people/outreach/reconnect_subject.h"
#include "people/reconnect/reconnect_cycle.h"

namespace plimsy {

// The enum sits in plimsy together with its to_json and from_json because nlohmann/json finds
// those two by argument-dependent lookup. Moved into ReconnectEverywhereWords, they would no
// longer be found for this type.
enum class MacSawKind { text, call };
// "t", "c".
std::string_view rawValue(MacSawKind kind);
// The empty optional is for a text that names no kind, so a caller has to decide what that case
// means. ReconnectPrompt::Kind also writes "c" and "t", there for a cycle and a topic, so a letter
// can be read only when it is known which type wrote it.
std::optional<MacSawKind> macSawKindFromRawValue(std::string_view raw);
// A reference to json is enough for these declarations, which is why the header gets by with
// json_fwd.hpp. A source file that calls them needs the full json header.
void to_json(nlohmann::json& json, MacSawKind kind);
void from_json(const nlohmann::json& json, MacSawKind& kind);

namespace ReconnectEverywhereWords {

// The list and the page.
inline constexpr std::string_view nobodyDue = "Nobody is due here.";
// These constants view string literals, which live as long as the program, so a view may keep one
// without copying it.
inline constexpr std::string_view pickSomeone = "Pick someone on the left.";
inline constexpr std::string_view someoneOnYourIPhone = "Someone on your iPhone";
inline constexpr std::string_view waitingForIPhone =
    "Open Plimsy on your iPhone to bring Reconnect's list here";
inline constexpr std::string_view actsNeedIPhone =
    "Your iPhone takes this once Reconnect is on there and it syncs";
// The dot and the angle mark are universal character names, which keeps this source plain ASCII.
// With UTF-8 literals the dot takes two bytes and the angle mark three, so size() is a byte count
// and not a width in characters.
inline constexpr std::string_view dailyFromIPhone =
    "Reconnect's daily people come from your iPhone \u00b7 Setup \u203a iPhone & sync";
inline constexpr std::string_view noNumberHere = "No number for them on this Mac";
inline constexpr std::string_view nobodyToday = "Nobody today.";
inline constexpr std::string_view outreach = "Outreach";
// Spelled out separately and not derived from outreach, so a change of wording has to be made in
// both.
inline constexpr std::string_view outreachLabel = "OUTREACH";
inline constexpr std::string_view reasons = "Reasons";
inline constexpr std::string_view topic = "Topic";
inline constexpr std::string_view review = "Review";
inline constexpr std::string_view undo = "Undo";
inline constexpr std::string_view message = "Message";
inline constexpr std::string_view call = "Call";
inline constexpr std::string_view linkedIn = "LinkedIn";
// The size is part of the type: taking one choice out while leaving the 4 still compiles and puts
// a 0 at the end. The elements have the same integer type as the count that days and snoozed take,
// so a choice can be passed on as it is.
inline constexpr std::array<std::int64_t, 4> snoozeChoices{3, 7, 14, 30};

// The card, the ask bar and the tries.
inline constexpr std::string_view snooze = "Snooze";
inline constexpr std::string_view remove = "Remove";
inline constexpr std::string_view removeFrom = "Remove from:";
inline constexpr std::string_view removedOutcome = "Removed";
inline constexpr std::string_view swipeDownRemoves = "Swipe down to remove from this prompt";
inline constexpr std::string_view markTried = "Mark tried";
// A separate literal from markTried, with the check mark and the ellipsis already in it. Nothing
// should be added around it.
inline constexpr std::string_view markTriedEllipsis = "\u2713 Mark tried\u2026";
inline constexpr std::string_view sentAsk = "Sent?";
inline constexpr std::string_view sentOnLinkedInAsk = "Sent on LinkedIn?";
inline constexpr std::string_view didTheyAnswer = "Did they answer?";
inline constexpr std::string_view yes = "Yes";
inline constexpr std::string_view no = "No";
// Differs from notYet only in its capital letter, so the two are easily mixed up: this one stands
// alone on a button.
inline constexpr std::string_view notYetButton = "Not yet";
inline constexpr std::string_view noAnswer = "No answer";
inline constexpr std::string_view done = "Done";
inline constexpr std::string_view when = "When";
inline constexpr std::string_view today = "Today";
inline constexpr std::string_view yesterday = "Yesterday";
inline constexpr std::string_view pickADate = "Pick a date\u2026";
inline constexpr std::string_view tries = "Tries";
inline constexpr std::string_view addATry = "Add a try";
inline constexpr std::string_view fix = "Fix";
// The name carries "Try" because delete is a C++ keyword and cannot name a constant.
inline constexpr std::string_view deleteTry = "Delete";
inline constexpr std::string_view notYet = "not yet";
inline constexpr std::string_view dueAgainNow = "due again now";
inline constexpr std::string_view gapLabel = "Due again after";
inline constexpr std::string_view allTopics = "All their topics";

// The topic picker.
inline constexpr std::string_view addTopic = "+ Topic";
inline constexpr std::string_view newTopic = "+ New topic\u2026";
inline constexpr std::string_view addNewTopic = "Add";
inline constexpr std::string_view alreadyTried = "Already tried with them?";
inline constexpr std::string_view doubleClickHint = "Double-click a topic = add it and close (Return too).";

// Counts and toasts.
std::string days(std::int64_t n);
// The functions that take a string_view return a string of their own, so the result stays valid
// after the name passed in is gone.
std::string snoozed(std::string_view name, std::int64_t n);
std::string sentToast(std::string_view name);
std::string calledToast(std::string_view name);
std::string noAnswerToast(std::string_view name);
std::string sentOnLinkedInToast(std::string_view name);
std::string triedOnTopics(const std::vector<std::string>& topics);
// Topic and day are neighbouring parameters of the same type, so swapping them compiles without a
// warning. No calendar is passed: a caller that holds a day key and wants "Mar 2" has to run it
// through day first.
std::string triedToast(std::int64_t n, std::string_view topic, std::string_view dueAgainDay);
std::string triedMany(std::int64_t n);
std::string doneToast(std::string_view first, std::string_view topic);
std::string addedToTopics(std::int64_t n, const std::vector<std::string>& topics);
std::string removed(std::string_view topic);
std::string dueToday(std::int64_t n);
std::string possibleTries(std::int64_t n);
// ReconnectPicker::addTitle builds its own text, such as "Add 3 to Reconnect", without calling
// this. A change to the wording of adding has to look at both.
std::string addN(std::int64_t n);
// "just now" under a minute (and for a clock running behind).
std::string clockLine(std::int64_t syncedMinutesAgo);

// Labels, chips and lines.
std::string messageA11y(std::string_view name);
std::string callA11y(std::string_view name);
std::string linkedInA11y(std::string_view name);
// Puts a side that is already known into words. ReconnectSides::side is another function, which
// finds the side of a Layer and never gives `all`, whereas a caller here may pass `all`.
std::string side(ReconnectSide side);
std::string side(ReconnectSide side, std::int64_t n);
std::string sideA11y(ReconnectSide side, std::int64_t n);
std::string topicChip(std::string_view name, std::int64_t n);
std::string group(OutreachGroup group);
// The argument's enum type alone chooses between the two group overloads.
std::string group(ReconnectRowGroup group);
// Index and total have the same type, so their order at the call matters and the compiler will not
// catch a swap.
std::string pager(ReconnectRowGroup group, std::int64_t index, std::int64_t total);
std::string deckDone(ReconnectRowGroup group);
std::string stripTitle(std::string_view topic);
std::string stripCounts(const OutreachStrip& strip);
std::string dueAgainSub(std::int64_t n);
std::string dueAgainAfter(std::int64_t n);
std::string dueAgainOn(std::string_view day);
std::string tried(std::int64_t n);
// A day key as the abbreviated month and day ("Mar 2") in the calendar; other text unchanged.
std::string day(std::string_view key, const Calendar& calendar);
std::string pill(std::string_view topic, const OutreachStatus& status, const Calendar& calendar);
std::string boxRow(const OutreachStatus& status, const Calendar& calendar);
std::string removeFromTopic(std::string_view topic);
std::string markTriedOn(std::string_view topic);
std::string topicMore(std::string_view topic);
std::string why(std::string_view reason);
std::string pagerWhy(std::string_view text, std::string_view reason);
std::string linkedInOnly(std::string_view company);
// Three string_views follow one another here, so first name, day and topic must be passed in
// exactly this order.
std::string macSaw(MacSawKind kind, std::string_view first, std::string_view day, std::string_view topic);
std::string cycle(const ReconnectCycle& cycle);
// A prompt holds only a cycle's id or a topic's key, so the cycles and the book are passed along
// to find the name to show. A reason already carries its own text. A person added by hand has an
// empty cycle id, which stands for no cycle in the list.
std::string prompt(const ReconnectPrompt& prompt, const std::vector<ReconnectCycle>& cycles,
                   const OutreachBook& book);
std::string start(OutreachStart start);
// Source is nested in OutreachTry, so the full class must be known here; a forward declaration in
// place of outreach_book.h would not compile.
std::string trySource(OutreachTry::Source source);

}  // namespace ReconnectEverywhereWords

}  // namespace plimsy
