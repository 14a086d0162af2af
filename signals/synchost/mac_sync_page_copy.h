// The words of the Sync page: the backup card's mirror lines and the page's fixed texts; the
// shell's words (the Wi-Fi line with its relative time among them) are the shell copy's. Counts
// use the given locale's grouping (empty: the user's current locale).
#pragma once

#include <cstdint>
#include <string>

#include "people/base/date.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace MacSyncMirrorLines {

// What this Mac keeps of the phone's placements; names the placements too when some people
// are placed as more than one relationship type.
std::string kept(const MacSyncStatus& status, const std::string& locale = {});
// The same while the keyring keeps the pairing's keys, under which the copy is sealed.
inline constexpr const char* keptUnread =
    "This Mac keeps a copy of the people you placed on your iPhone; it opens once the keyring gives the "
    "pairing's keys.";
std::string onlyOnPhone(std::int64_t count, const std::string& locale = {});

}  // namespace MacSyncMirrorLines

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
    "This Mac forgets the pairing and its copy of your iPhone's placements. Your iPhone keeps everything; "
    "pair "
    "again to sync.";
// The unpair question's words when `waiting` changes made on this Mac have not reached the phone
// (unpairing drops them); `unpairMessage` when none wait.
std::string unpairMessageWith(std::int64_t waiting, const std::string& locale = {});

}  // namespace MacSyncPageCopy

}  // namespace plimsy
