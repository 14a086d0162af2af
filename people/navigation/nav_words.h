// Navigation words the Mac and the phone share. Counts here are plain decimal digits.
#pragma once

#include <optional>
#include <string>

#include "people/navigation/guide_level.h"
#include "people/navigation/nav_vocabulary.h"

namespace plimsy::NavWords {

// Setup rows.
inline constexpr const char* setupFeatures = "Features";
// The row constants here repeat what title() returns for the same Setup rows, so a renamed row
// must be changed in both places. The sync row is missing because its text depends on the device;
// syncRow supplies it.
inline constexpr const char* openToTitle = "Open to";
inline constexpr const char* setupTags = "Tags";
inline constexpr const char* setupReconnectCycles = "Reconnect cycles";
inline constexpr const char* setupPermissions = "Permissions";
inline constexpr const char* setupPrivacy = "Privacy";
inline constexpr const char* setupDebug = "Debug";
inline constexpr const char* setupFeaturesLine = "Turn on any of these, any time";
// The path spells out the phone's own labels, More, Setup and Features, so it must follow if one
// of them is renamed. onYourIPhone holds the lines for single features.
inline constexpr const char* macFeaturesLine =
    "Crews, Tags and Reconnect turn on from your iPhone: More \u203a Setup \u203a Features.";
inline constexpr const char* more = "More";

// Home, People and Plans.
inline constexpr const char* homeAbout =
    "Home is where Plimsy opens: today's Reconnect card and your rounds. To open somewhere else, change it "
    "in "
    "Setup \u203a Open to.";
inline constexpr const char* reconnectToday = "Reconnect today";
inline constexpr const char* reconnectCardWaiting = "Today's Reconnect card is waiting";
inline constexpr const char* reconnectCardWaitingOpen = "Open";
inline constexpr const char* rounds = "Rounds";
inline constexpr const char* seeAll = "See all \u203a";
inline constexpr const char* guideLink = "Guide \u203a";
// Agrees with hostTab, which gives the PlanATrip door no tab on the Mac.
inline constexpr const char* plansOnIPhone = "Plans are made on your iPhone (More \u203a Plans).";
inline constexpr const char* addPerson = "+ Person";
inline constexpr const char* search = "Search people";
inline constexpr const char* tagsManage = "Manage";
inline constexpr const char* filter = "Filter";

// Place-first strip and what moved.
const std::string& placeFirstTitle();
inline constexpr const char* placeFirstNotNow = "Not now";
// The colon is part of the text; whatMoved supplies the list that belongs after it.
inline constexpr const char* whatMovedTitle = "What moved:";

// LinkedIn sample and turning it on.
inline constexpr const char* linkedInSampleTag = "sample";
// Kept apart from linkedInSampleTag because the two differ in case; a change of wording has to be
// made in both.
inline constexpr const char* linkedInSampleHeader = "SAMPLE";
inline constexpr const char* linkedInLockedSubtitle = "what LinkedIn does in Plimsy";
inline constexpr const char* linkedInBanner = "See what Plimsy does with your LinkedIn.";
inline constexpr const char* linkedInBannerLine =
    "Everything below is sample data. Turn it on to bring in yours.";
// The 40 is written into the text and not counted, so it must be kept equal to the size of the
// sample list.
inline constexpr const char* linkedInSampleListHeader =
    "Sample list \u00b7 40 invented people \u00b7 Gone quiet order";
inline constexpr const char* linkedInNotClickable = "not clickable";
inline constexpr const char* linkedInSetupRow = "Showing sample data \u00b7 opens the import guide";
// Differs from openLinkedIn further down only by that one's closing arrow, so the two are easy to
// mix up.
inline constexpr const char* turnOnLinkedIn = "Open LinkedIn";
inline constexpr const char* turnOnRow = "Turn on \u203a";

// LinkedIn import guide.
inline constexpr const char* importTitle = "Import from LinkedIn";
inline constexpr const char* importStatusNoArchive = "on \u00b7 no archive yet";
// Makes a statement to the user about where the archive's data goes, so a change to the import has
// to be checked against this wording.
inline constexpr const char* importParagraph =
    "Take control of your network by augmenting your phone contacts with LinkedIn attributes and contacts. "
    "Request a data archive from LinkedIn and let Plimsy read it on your behalf. Nothing leaves your "
    "devices.";
inline constexpr const char* importStep1 = "Request your LinkedIn archive";
// The size advice matches the last steps of importStep1Path, which name the larger archive; change
// them together.
inline constexpr const char* importStep1Line =
    "Pick the larger / full one; it has your connections. LinkedIn emails a link within ~24 hours.";
// These are LinkedIn's own menu labels, so they depend on its site and not on any title in Plimsy.
inline constexpr const char* importStep1Path =
    "Me \u2192 Settings & Privacy \u2192 Data privacy \u2192 Download your data \u2192 Download larger data "
    "archive \u2192 Request archive";
inline constexpr const char* openLinkedIn = "Open LinkedIn \u203a";
inline constexpr const char* importStep2 = "Drop the .zip here";
// Names three counts in a fixed order and says that message text is not kept; both have to match
// what the import shows and stores.
inline constexpr const char* importStep2Line =
    "You\u2019ll see the counts: on LinkedIn \u00b7 in your phone \u00b7 to confirm. Message text is never "
    "kept.";
// This, importOr and importChoose read as one sentence: drop the file, or choose it.
inline constexpr const char* importDropZone = "Drop LinkedIn\u2019s .zip here";
inline constexpr const char* importOr = "or";
inline constexpr const char* importChoose = "choose the file\u2026";

// Me page, Guide page and tour.
inline constexpr const char* shareMyCard = "Share my card";
inline constexpr const char* requestIPhoneBeta = "Request the iPhone beta";
inline constexpr const char* yourActivity = "Your activity";
inline constexpr const char* guideTitle = "Guide for Plimsy use";
// Also used by levelSubtitle, as the line for a level that has no numeric goal.
inline constexpr const char* connectorSubtitle = "Power connector using it all";
inline constexpr const char* showTheTour = "Show the tour";
inline constexpr const char* tourShowMe = "Show me";
inline constexpr const char* tourDone = "Done";

// Passes straight through to title(), so tab names have one source and need no constants here.
inline std::string tab(NavTab navTab) {
    return title(navTab);
}
// "iPhone & sync" on the Mac and "Mac & sync" on the phone.
std::string syncRow(NavDevice device);
// The Mac's line for a feature that is turned on from the phone.
std::string onYourIPhone(NavFeature feature);
// The People page's place button: the selection wins over the unplaced count.
std::string placePeople(int unplaced, int selected);
// "12 of 30 · then Plimsy opens on Home."; never more than 30.
std::string placeFirstProgress(int placed);
// Each device gets its own list, because different things moved on each.
std::string whatMoved(NavDevice device);
// Only the phone has a note; nothing on the Mac.
std::optional<std::string> importZipNote(NavDevice device);
// The phone's path starts with More, where Setup sits; the Mac has Setup directly in its sidebar.
std::string debugIsOn(NavDevice device);
// "goal 30 placed", "goal 100", "goal 300"; nothing for connector.
std::optional<std::string> levelAim(GuideLevel level);
// Gives a text for every level: the goal where levelAim has one, the connector line otherwise.
std::string levelSubtitle(GuideLevel level);
std::string nextLevel(GuideLevel level);
// Meant to be read as one link text: the level's Mac title, then "is ready · See it".
std::string levelReady(GuideLevel level);

// Guide progress texts.
std::string levelProgress(int done, int of);
// Accepts any count: negatives show as 0, and the last goal caps the text.
std::string placeRung(int placed);
// Guide::nextAim gives a fitting aim, since it returns the first one above the count. When it
// returns none there is no aim to pass, so this must not be called.
std::string placeMore(int placed, int aim);

}  // namespace plimsy::NavWords
