// The words of the reach-out sheet and its saved lines, the reconnect-reason sheet, the selection
// bar's tag popover and toasts, and the placer of LinkedIn-only people. Counts follow the given
// locale (empty: the user's current one); slot numbers are plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_saved_lines.h"
#include "people/model/placement.h"
#include "signals/linkedin-page/linkedin_tag_targets.h"

namespace plimsy::LinkedInMacCopy {

// The message builder does not read this constant or the next one; it has its own copies, so an
// edit here alone leaves the composed message as it was.
inline constexpr std::string_view lineCameToMind = "You came to mind this week. Up for a quick catch-up?";
inline constexpr std::string_view lineNumber =
    "I also realized I don't have your number in my phone. Would you mind sending it so I can update your "
    "contact?";
// The inline constants are single objects shared by every source that includes this header, and
// they view string literals, so a view of one can be kept for the whole run.
inline constexpr std::string_view lineOwn = "Write my own\u2026";
inline constexpr std::string_view yourLines = "Your lines";
// Returned by the save function when no slot is free, before it looks at the typed text.
inline constexpr std::string_view linesFull =
    "3 of 3 saved. Change or delete a line on your iPhone (long-press it).";
// Serves several failures: an empty own line, a slot the store turns down, and, as the leading
// words of a longer message, a write that failed.
inline constexpr std::string_view lineNotSaved = "Couldn't save that line.";
inline constexpr std::string_view lineTooLong = "That's too long for a saved line.";
inline constexpr std::string_view whatsGettingSent = "What's getting sent";
inline constexpr std::string_view copyAndOpen = "Copy & Open LinkedIn";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view reachOutOnLinkedIn = "Reach out on LinkedIn";
inline constexpr std::string_view openInDefault = "Open in your default browser";
inline constexpr std::string_view chromeProfileHelp =
    "Which Chrome profile LinkedIn opens in. Remembered on this Mac.";

inline constexpr std::string_view reconnectAbout = "Reconnect about\u2026";
inline constexpr std::string_view clearReason = "Clear reason";
inline constexpr std::string_view reasonPickHelp =
    "Click selects \u00b7 double-click chooses \u00b7 Return chooses";
inline constexpr std::string_view newReason = "New reason, e.g. the Denver conference";
inline constexpr std::string_view tagFromGrid = "Tag them from Grid: tags hang on people in your phone.";
inline constexpr std::string_view barTagNone =
    "No one here can take a tag yet: tags hang on people in your iPhone's contacts.";
inline constexpr std::string_view placerLead =
    "Kept on their LinkedIn record. When you match them, it's added to the phone card.";
inline constexpr std::string_view placerAddType = "Add a Type";
inline constexpr std::string_view placerX = "\u00d7";

// The message builder joins its own greeting and its "How are things" line from the same patterns,
// so new wording here has to be repeated there to stay alike.
std::string lineHi(std::string_view firstName);
// Gives the starting text of the connected line when a builder has an employer. The result ends in
// one stop: "Acme" gains a full stop, "Acme Inc." keeps its own.
std::string lineConnected(std::string_view employer);
std::string lineHowAreThings(std::string_view company);
std::string reachOutTitle(std::string_view name);
std::string reachOutLead(std::string_view firstName);
std::string requestNumberSub(std::string_view copied);
std::string lineOf(std::int64_t lines);
// Slots are printed as given, without a range check; they count from 1, as nextFreeSlot returns
// them.
std::string saveAsLine(std::int64_t slot);
std::string lineSaved(std::int64_t slot);
std::string lineProblem(const LinkedInSavedLineProblem& problem);
std::string lineHoldsName(std::string_view name);
std::string openIn(std::string_view name);

std::string reasonFor(std::string_view reason);
std::string reasonLead(std::int64_t count, const std::string& locale = {});
std::string people(std::int64_t count, const std::string& locale = {});
std::string addToReconnect(std::int64_t count, const std::string& locale = {});
std::string about(std::string_view reason);
// Pass no value for "any"; an empty string is treated as a reason.
std::string reasonChip(const std::optional<std::string>& reason);
std::string reasonsAdded(std::int64_t count, std::string_view reason, const std::string& locale = {});

// This overload reads both groups of targets and hands over to the count overload when none are on
// LinkedIn alone. The count overload says "in your phone", so it suits phone people.
std::string barTagTitle(const LinkedInTagTargets& targets, const std::string& locale = {});
std::string barTagTitle(std::int64_t count, const std::string& locale = {});
// Call it when at least one person is skipped. It does not check, and with none the sentence would
// have an empty list after its colon.
std::string barTagSkips(const LinkedInTagTargets& targets, const std::string& locale = {});
// The count comes from the caller and is not compared with the targets, which supply just the
// skipped part.
std::string taggedFromLinkedIn(std::int64_t count, std::string_view tag, const LinkedInTagTargets& targets,
                               const std::string& locale = {});
// "# " and the cleaned tags joined by " · ".
std::string tagsLine(const std::vector<std::string>& tags);

std::string placerTitle(std::string_view name);
std::string placerRemove(std::string_view type);
std::string placedToast(std::string_view name, std::string_view place);
// The layer is written out by its name, after "out of".
std::string unplacedToast(std::string_view name, Layer layer);

}  // namespace plimsy::LinkedInMacCopy
