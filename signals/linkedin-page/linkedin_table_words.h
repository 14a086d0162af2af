// The words of the LinkedIn table page: header counts, search, sort and filter chips, columns,
// empty states, cells, the legend and the signal pills. Counts follow the given locale (empty:
// the user's current one); years and card numbers are plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "signals/cards/mac_line.h"
#include "signals/linkedin-page/linkedin_list.h"

namespace plimsy::LinkedInMacCopy {

inline constexpr std::string_view searchPrompt = "Name, company, title, colleague at\u2026";
inline constexpr std::string_view clear = "Clear";
inline constexpr std::string_view any = "Any";
inline constexpr std::string_view sortByHeader = "Sort \u00b7 by column";
inline constexpr std::string_view matchedAutoChip = "Matched automatically";
inline constexpr std::string_view showWithHistory = "Show people with history";
inline constexpr std::string_view hoverHint =
    "\u2713 \u2715 ? \u2315 answer a likely match \u00b7 hover the others for + Type and Reach out \u00b7 "
    "tick rows for "
    "Reconnect about\u2026 \u00b7 click in for their profile";
inline constexpr std::string_view nobody = "Nobody here. Clear the search or a filter.";
inline constexpr std::string_view noFileYetOrbit =
    "No LinkedIn file yet. Drop LinkedIn\u2019s .zip on the import guide in this tab.";
inline constexpr std::string_view colPerson = "Person \u00b7 company \u00b7 title";
inline constexpr std::string_view colKnown = "Known through";
inline constexpr std::string_view colSignals = "Signals";
inline constexpr std::string_view colLast = "Last message";
inline constexpr std::string_view colOnLinkedIn = "On LinkedIn";
inline constexpr std::string_view colIn = "in";
inline constexpr std::string_view colInYourPhone = "In your phone";
inline constexpr std::string_view colReconnect = "Reconnect";
inline constexpr std::string_view colPlace = "Place";
inline constexpr std::string_view colLastShort = "Last";
inline constexpr std::string_view uncheckAll = "Uncheck all";
inline constexpr std::string_view checkAll = "Check all";
inline constexpr std::string_view columnDragHelp =
    "Drag to resize \u00b7 double-click for the standard width";
inline constexpr std::string_view headerSortHelp = "Click to sort \u00b7 again to reverse";
inline constexpr std::string_view reasonCellHelp = "Click to set the reason";
inline constexpr std::string_view none = "\u2014";
inline constexpr std::string_view placedHelp =
    "Placed on your iPhone, kept on their LinkedIn record. When you match them, it's added to the phone "
    "card.";
inline constexpr std::string_view placedHelpEither =
    "Kept on their LinkedIn record. When you match them, it's added to the phone card.";
inline constexpr std::string_view close = "Close";

inline constexpr std::string_view legendTitle = "What the marks mean";
inline constexpr std::string_view legendMessages = "Message count";
inline constexpr std::string_view legendEndorsedYou = "They endorsed you";
inline constexpr std::string_view legendYouEndorsed = "You endorsed them";
inline constexpr std::string_view legendEmployer = "Shared employer";
inline constexpr std::string_view legendEmail = "LinkedIn has an email";
inline constexpr std::string_view legendNotInPhone = "Not in your phone";
inline constexpr std::string_view legendConfirmed = "Phone contact confirmed match to LinkedIn contact";
inline constexpr std::string_view legendPending = "Phone contact pending confirmed match to LinkedIn";
inline constexpr std::string_view pillEndorsedYou = "\u2605 endorsed";
inline constexpr std::string_view pillYouEndorsed = "\u2606 you endorsed";
inline constexpr std::string_view pillEmail = "\u2709";

std::string headerCount(std::int64_t onLinkedIn, std::int64_t inPhone, std::int64_t confirmed,
                        const std::string& locale = {});
std::string headerCount(std::int64_t onLinkedIn, std::int64_t inPhone, const std::string& locale = {});
std::string toConfirmLink(std::int64_t count, const std::string& locale = {});
std::string matchUpdateButton(std::int64_t count, const std::string& locale = {});
std::string showEveryone(std::int64_t hidden, const std::string& locale = {});

std::string sortName(LinkedInListSort sort);
std::string sortLabel(LinkedInListSort sort);
std::string chipName(LinkedInListField field);
// The chip's name, " · ", and the chosen value as it stands or "any".
std::string chip(LinkedInListField field, const std::optional<std::string>& value);
std::string signalName(LinkedInSignal signal);
std::string inPhoneName(LinkedInInPhone state);
std::string placeTypeChip(const std::optional<Layer>& layer);
std::string placeRingChip(const std::optional<Ring>& ring);
std::string placeKindChip(const std::optional<std::string>& word);

std::string companyTitle(const LinkedInRow& row);
// "—" without a shared era; "Colleague at <employer>" when the shared employer names the same
// company; else "Connected when you were at <employer>".
std::string known(const LinkedInRow& row);
std::string lastLine(const LinkedInRow& row, const std::optional<Date>& phoneLast, Date now);
std::string era(int from, int to);
std::string eraSince(int year);
std::string pillMessages(std::int64_t count, const std::string& locale = {});
// The message pill as a screen reader says it: "1 message", "3 messages" (its arrow is no word).
std::string pillMessagesSpoken(std::int64_t count, const std::string& locale = {});
std::string placeCell(const LinkedInRow& row);
std::string phonePlaceCell(const std::vector<LinkedInPlace>& places);
std::string placedOnPhone(std::string_view place);
// The type, and " · " with the ring's short name ("2nd") when the line has one.
std::string line(const MacLine& line);
std::string phoneLine(std::string_view type, std::string_view number);
std::string twoCards(std::int64_t cards);

}  // namespace plimsy::LinkedInMacCopy
