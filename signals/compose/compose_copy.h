// Every text of the Composer: the target list, the draft pane, the send sheet, the outcomes,
// the dock's Compose button, the sidebar count and the Messages-panel line of the developer
// section. Counts "for the locale" use the given locale's grouping (empty: the user's current
// locale); counts the tables call plain are bare digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plimsy {

struct MacComposeRow;
struct MacComposeCallbackCounts;

namespace MacComposeCopy {

// Page head and target list.
inline constexpr const char* title = "Composer";
inline constexpr const char* steps = "1 Pick \u00b7 2 Compose";
inline constexpr const char* search = "Search crews, tags, chats, people";
inline constexpr const char* sectionCrews = "Plimsy crews";
inline constexpr const char* sectionTags = "Tags";
inline constexpr const char* sectionChats = "Messages Group Chats";
inline constexpr const char* sectionPeople = "People";
inline constexpr const char* nothingFound = "Nothing matches.";
inline constexpr const char* add = "Add";
inline constexpr const char* added = "Added";
inline constexpr const char* addHelp = "Into one message together";
inline constexpr const char* justSymbol = "person.fill";
inline constexpr const char* togetherSymbol = "person.2.fill";
inline constexpr const char* noNumberHere = "No number or email on this Mac";
std::string addJust(const std::string& name);
std::string addTogether(const std::string& name);
std::string showMembers(const std::string& name);
std::string hideMembers(const std::string& name);
std::string removeName(const std::string& name);

// Target and group lines.
// "1 person", else the count for the locale and " people".
std::string people(std::int64_t count, const std::string& locale = {});
std::string notOnThisMac(std::int64_t count, const std::string& locale = {});
std::string groupLine(std::int64_t total, std::int64_t missing, const std::string& locale = {});
std::string tagLine(std::int64_t total, std::int64_t missing, const std::string& locale = {});
std::string everyoneIn(const std::string& name);

// Draft pane.
inline constexpr const char* composeStep = "2 \u00b7 Compose";
inline constexpr const char* placeholder = "Your words go in every message";
inline constexpr const char* nothingYet = "Nothing to send yet. Add people on the left.";
inline constexpr const char* split = "Split";
inline constexpr const char* removeRow = "Remove this message";
inline constexpr const char* byMessages = "Messages";
inline constexpr const char* byWhatsApp = "WhatsApp";
inline constexpr const char* appMenuHelp = "Which app this message goes by";
inline constexpr const char* see = "See";
inline constexpr const char* sendOrder = "Each number is its own thread. They send in this order.";
inline constexpr const char* opensInMessages = "Each one opens in Messages, filled in. You press Send there.";
inline constexpr const char* needsWords = "Write the message first.";
inline constexpr const char* shortcut = "\u2318\u23ce";
inline constexpr const char* onePersonLine = "1 person \u00b7 Messages";
inline constexpr const char* crewKind = "crew";
inline constexpr const char* tagKind = "tag";
inline constexpr const char* chatKind = "group chat";
inline constexpr const char* togetherKind = "together";
std::string header(std::int64_t messages, std::int64_t people, const std::string& locale = {});
std::string seeLabel(std::int64_t number);
std::string send(std::int64_t count, const std::string& locale = {});
std::string separately(std::int64_t count, const std::string& locale = {});
// The second line of a draft row: its kind, its head count, the app, and who is not on this Mac.
std::string rowLine(const MacComposeRow& row, const std::string& locale = {});

// Send sheet.
inline constexpr const char* pausedSuffix = " \u00b7 paused";
inline constexpr const char* sheetLine =
    "Messages opens with it filled in. Press Send there, then come back for the next one.";
inline constexpr const char* openInMessages = "Send in Messages";
inline constexpr const char* skip = "Skip";
inline constexpr const char* stop = "Stop";
inline constexpr const char* pause = "Pause";
inline constexpr const char* resume = "Resume";
std::string kicker(std::int64_t position, std::int64_t total);
std::string next(const std::string& name);
std::string nextIn(std::int64_t steps);

// Queue item states.
inline constexpr const char* stateWaiting = "Waiting";
inline constexpr const char* stateNext = "Next";
inline constexpr const char* stateInMessages = "In Messages \u00b7 press Send there";
inline constexpr const char* stateSent = "\u2713 Sent";
inline constexpr const char* stateSkipped = "Skipped";
inline constexpr const char* sendFromYourIPhone = "Send from your iPhone";

// Outcomes.
inline constexpr const char* didItSend = "Did it send?";
inline constexpr const char* answerSent = "Sent";
inline constexpr const char* answerNotSent = "Not sent";
inline constexpr const char* toastSent = "Sent from Messages";
inline constexpr const char* copiedInstead =
    "Messages couldn't open it filled in. The words are copied: paste it in Messages.";
inline constexpr const char* noneWentOut = "Nothing went out from Messages";
inline constexpr const char* done = "Done";
inline constexpr const char* keepDraft = "Keep the draft";
std::string didItSendOne(const std::string& name);
std::string doneTitle(std::int64_t sent, std::int64_t skipped, const std::string& locale = {});
std::string skippedCount(std::int64_t count, const std::string& locale = {});

// Dock, map cell panel and sidebar.
inline constexpr const char* dockComposeHelp = "Write to the checked people in the Composer";
std::string dockCompose(std::int64_t count, const std::string& locale = {});
std::string dockComposeTooltip(std::int64_t count, const std::string& locale = {});

// Developer section.
inline constexpr const char* debugCountsTitle = "Messages panel";
std::string debugCounts(const MacComposeCallbackCounts& counts);

// Texts no page shows.
inline constexpr const char* ownMessage = "Own message";
inline constexpr const char* ownMessageHelp = "A message to just them, in its own thread";
inline constexpr const char* eachNumber = "Each number is its own thread.";

// Sample texts for reviewing the words together: ten of the outcome words, then all
// twenty-nine.
std::vector<std::string> cfLines();
std::vector<std::string> all();

}  // namespace MacComposeCopy

}  // namespace plimsy
