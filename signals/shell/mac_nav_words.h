// Words of the Mac's navigation surfaces: the Home card and header, the Guide page, the tags
// list, the Setup page and the Me page. Counts use the given locale's grouping (empty: the
// user's current locale); the weekday is always English, in the zone the caller passes.
#pragma once

#include <optional>
#include <string>

#include "people/base/date.h"
#include "people/navigation/nav_vocabulary.h"

namespace plimsy::MacNavWords {

inline constexpr const char* whatMovedLead = "What moved in this update:";
inline constexpr const char* close = "Close";
inline constexpr const char* matchUpdate = "Match & update";
// The Home card's LinkedIn line while the connections kept on this Mac do not open: an archive
// may be kept there, so none is asked for.
inline constexpr const char* matchUpdateUnopened = "Your kept LinkedIn connections couldn't be opened";
inline constexpr const char* allStepsDone = "Every step in the Guide is done.";
inline constexpr const char* guideLead = "one level at a time \u00b7 any order";
inline constexpr const char* youllSee = "You'll see:";
inline constexpr const char* tagsHeader = "Tags";
inline constexpr const char* noTagsYet = "No tags yet.";
inline constexpr const char* allTags = "All";
inline constexpr const char* setupLead = "How Plimsy works for you";
inline constexpr const char* debugRowHint = "(Alt-click)";
inline constexpr const char* crewsOn = "On from day one";
inline constexpr const char* openCrews = "Open Crews \u203a";
inline constexpr const char* linkedInOn = "On";
inline constexpr const char* openLinkedIn = "Open the LinkedIn tab \u203a";
inline constexpr const char* tagsManageOnIPhone =
    "Rename and merge tags on your iPhone: More \u203a Setup \u203a Tags.";
inline constexpr const char* reconnectCyclesOnIPhone =
    "Reconnect cycles are set on your iPhone: More \u203a Setup \u203a Reconnect cycles.";
inline constexpr const char* permissionsLead = "What macOS lets Plimsy for Mac read.";
inline constexpr const char* yourCards = "Your cards";
inline constexpr const char* aboutPlimsy = "About Plimsy";
const std::string& cardsOnIPhone();
const std::string& openSyncSetup();

// The line for a door that leads to something only the phone does.
std::string onYourIPhone(const NavDoor& door);
// The Home card's LinkedIn line.
std::string matchUpdateLine(bool linkedInOn, bool hasFile, int toConfirm, const std::string& locale = {});
// "Monday · 1,204 in your orbit"; the weekday alone without a positive count.
std::string homeHeader(Date date, std::optional<int> people, const std::string& timeZone,
                       const std::string& locale = {});
std::string peopleCount(int total, int unplaced, const std::string& locale = {});
// The People page's Place button: "Place 3" with a selection, "Place people · 12" with people
// unplaced, else "Place people".
std::string placePeople(int unplaced, int selected, const std::string& locale = {});

}  // namespace plimsy::MacNavWords
