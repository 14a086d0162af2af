// Group-chat titles the user recognises, and the words of the window's shell: the first-open
// walk-through, the sync foot, the Me page's sync line, the Crews page and relative times.
// Formatted counts use the given locale's grouping (empty: the user's current locale); times
// read in English ("en_US_POSIX") in the zone the caller passes, and day differences count
// calendar days in that zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

struct MacPersonGroup;
struct MacPersonRow;

namespace MacGroupChatNaming {

// The first word of a name, after trimming; the trimmed text when it has no word.
std::string first(const std::string& text);
// The chat's name when present and not empty; else the member names joined with ", " and the
// count of the rest not in the contacts; else "1 person" or "<n> people".
std::string title(const std::optional<std::string>& name, const std::vector<std::string>& memberNames,
                  std::int64_t count, const std::string& locale = {});
// The thread's own name whenever it has one, even an empty one.
std::string title(const MacGroupThread& thread, const MacLocalNames& names, const std::string& locale = {});
// `names` with every handle of the rows' phone numbers and addresses that has no name yet named
// by the row's first name (else the first word of its full name). Names already there, the
// address book's, are never replaced; among rows the first to claim a handle keeps it.
MacLocalNames names(const MacLocalNames& names, const std::vector<MacPersonRow>& filling);
// A person card's group: the thread's title when the thread is known; otherwise the group's own
// title, unless that is only its head count, with the member names the caller found.
std::string cardTitle(const MacPersonGroup& group, const MacGroupThread* thread, const MacLocalNames& names,
                      const std::vector<std::string>& memberNames, const std::string& locale = {});

}  // namespace MacGroupChatNaming

namespace MacShellCopy {

inline constexpr const char* firstOpenTitle = "Plimsy for Mac";
inline constexpr const char* firstOpenLead =
    "Build your orbit here; carry it in your pocket. Three steps, then Home.";
inline constexpr const char* pairStepHow =
    "Type the code your iPhone shows (Plimsy \u203a Me \u203a Your Mac) here, on the Mac.";
inline constexpr const char* headStartStepTitle = "Give Plimsy a head start";
inline constexpr const char* headStartStepBody =
    "Plimsy reads who you text and call most \u2014 on this Mac only \u2014 to rank your contacts. Needs "
    "Full "
    "Disk Access.";
inline constexpr const char* whyThisIsSafe = "Why this is safe";
inline constexpr const char* syncStepTitle = "Sync";
inline constexpr const char* syncTitle = "Sync";
inline constexpr const char* syncStepBody = "Over your own Wi-Fi. Nothing goes to the internet.";
inline constexpr const char* airDropStepTitle = "Send by AirDrop";
inline constexpr const char* openPlimsyOnYourIPhone = "Open Plimsy on your iPhone.";
inline constexpr const char* yourIPhone = "Your iPhone";
inline constexpr const char* more = "More";
inline constexpr const char* unpairThisMac = "Unpair this Mac";
inline constexpr const char* whatChanged = "What changed";
inline constexpr const char* backup = "Backup";
inline constexpr const char* backupLine = "This Mac is your iPhone's backup.";
inline constexpr const char* privacyLine = "On this Mac: signal counts only.";
inline constexpr const char* open = "Open";
inline constexpr const char* openTheSyncPage = "Open the Sync page";
const std::string& crewsTitle();
inline constexpr const char* messagesGroupChats = "Messages Group Chats";
const std::vector<std::string>& crewsExplainer();
inline constexpr const char* crewsEmpty = "Find the group chats in Messages on this Mac.";
inline constexpr const char* crewsFind = "Find group chats";
inline constexpr const char* toComposer = "Composer";
inline constexpr const char* toComposerHelp = "Write to them in the Composer";
inline constexpr const char* groupMessage = "Message";
inline constexpr const char* groupMessageHelp = "Messages opens on their thread, or a new one.";
inline constexpr const char* showFewer = "Show fewer";
inline constexpr const char* cardCrews = "Their crews";
inline constexpr const char* crewOnPhone = "+ Crew is on your iPhone.";
inline constexpr const char* noOneToOpen = "No number or email on this Mac for them";
inline constexpr const char* orbitComing = "Your people show here next. For now, place them on your iPhone.";

// "just now", "<n> min ago", "3:05 PM", "Tue 3:05 PM" or "Mar 4".
std::string ago(Date date, Date now, const std::string& timeZone);
std::string synced(Date date, Date now, const std::string& timeZone);
// In place of the last sync while the phone's pulls are refused because this Mac cannot be read.
inline constexpr const char* notSyncingCantRead = "Not syncing \u00B7 this Mac couldn't be read";
std::optional<std::string> changesWaiting(std::int64_t count, const std::string& locale = {});
// "Not saved: can't write to <folder>", while the state folder does not take the edits.
std::string changesNotSaved(const std::string& folder);
std::string whatChangedLine(std::optional<std::int64_t> count, const std::string& locale = {});
std::string cardsOnlyOnThisIPhone(std::int64_t count, const std::string& locale = {});
std::string yourIPhoneLine(const MacSyncStatus& sync, Date now, const std::string& timeZone);
// The Me page's line. `pairingHeld`: a pairing with the phone is kept (made with a code or over the
// Wi-Fi), so before the first send and without the Wi-Fi pairing the line says "Paired with your
// iPhone" as the sidebar's sync card does, not that there is no pairing.
std::string meSyncLine(const std::optional<MacSyncStatus>& sync, std::optional<Date> sentAt, bool pairingHeld,
                       Date now, const std::string& timeZone);
std::string groupChatLine(std::int64_t members, std::optional<Date> lastAt, Date now,
                          const std::string& timeZone, const std::string& locale = {});

}  // namespace MacShellCopy

}  // namespace plimsy
