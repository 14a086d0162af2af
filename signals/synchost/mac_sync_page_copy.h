// The words of the Sync page: the backup card's mirror lines, the status card's Wi-Fi line with
// its relative time, and the page's fixed texts. Counts use the given locale's grouping (empty:
// the user's current locale); times a time zone given as an ICU zone id (empty: the machine's).
#pragma once

#include <cstdint>
#include <string>

#include "people/base/date.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace MacSyncMirrorLines {

// What this Mac keeps of the phone's placements; names the placements too when some people
// are placed as more than one relationship type.
std::string kept(const MacSyncStatus& status, const std::string& locale = {});
std::string onlyOnPhone(std::int64_t count, const std::string& locale = {});

}  // namespace MacSyncMirrorLines

namespace MacShellCopy {

inline constexpr const char* yourIPhone = "Your iPhone";
inline constexpr const char* openPlimsyOnYourIPhone = "Open Plimsy on your iPhone.";
inline constexpr const char* more = "More";
inline constexpr const char* unpairThisMac = "Unpair this Mac";
inline constexpr const char* whatChanged = "What changed";
inline constexpr const char* backup = "Backup";
inline constexpr const char* backupLine = "This Mac is your iPhone's backup.";

// "just now" under a minute (or for a date ahead), "<n> min ago" under an hour, else the time
// today, the weekday and time within six days, or the month and day.
std::string ago(Date date, Date now, const std::string& timeZone);
// "Not paired on this Wi-Fi.", "Paired · not synced yet · your own Wi-Fi." or
// "Paired · synced <ago> · your own Wi-Fi.".
std::string yourIPhoneLine(const MacSyncStatus& status, Date now, const std::string& timeZone);
std::string cardsOnlyOnThisIPhone(std::int64_t count, const std::string& locale = {});

}  // namespace MacShellCopy

namespace MacSyncPageCopy {

inline constexpr const char* title = "iPhone & sync";
inline constexpr const char* openAtLogin = "Open at login, in the menu bar";
inline constexpr const char* openAtLoginWhy =
    "So your iPhone can find this Mac whenever both are on your Wi-Fi. Nothing goes through the internet.";
inline constexpr const char* pairAgain = "Pair again";
inline constexpr const char* readEverythingAgain = "Read everything again";
inline constexpr const char* sourcesTitle = "Sources";
inline constexpr const char* openSystemSettings = "System Settings \u2192";
inline constexpr const char* pairNow = "I have the invite \u00B7 Pair now";
inline constexpr const char* unpairTitle = "Unpair your iPhone?";
inline constexpr const char* unpairMessage =
    "This Mac forgets the pairing and its copy of your iPhone's placements. Your iPhone keeps everything; pair "
    "again to sync.";

}  // namespace MacSyncPageCopy

}  // namespace plimsy
