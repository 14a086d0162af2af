// What the tray item's menu holds for a sync status: one line on the sync, a line while a code
// waits for the phone, the Full Disk Access prompt when it is needed, and the items that reopen
// the window and quit. Plain values, so the menu's table can be checked without a desktop.
#pragma once

#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

enum class MacSyncMenuAction { none, openFullDiskAccessSettings, openWindow, quit };

struct MacSyncMenuItem {
    enum class Kind { text, divider, button };

    Kind kind = Kind::text;
    std::string title;
    MacSyncMenuAction action = MacSyncMenuAction::none;
    // A key sequence in the portable text form ("Ctrl+Q"), or empty.
    std::string shortcut;

    // Texts are shown as disabled lines; only buttons can be chosen.
    bool enabled() const { return kind == Kind::button; }
    bool operator==(const MacSyncMenuItem&) const = default;
};

namespace MacSyncMenuCopy {
inline constexpr const char* waiting = "Waiting for your iPhone\u2026";
inline constexpr const char* openWindow = "Open Plimsy for Mac";
inline constexpr const char* quit = "Quit Plimsy for Mac";
}  // namespace MacSyncMenuCopy

// `accessPrompt` is the sync controller's verdict on asking for Full Disk Access; `timeZone` an
// ICU zone id (empty: the machine's).
std::vector<MacSyncMenuItem> macSyncMenuItems(const MacSyncStatus& status, bool accessPrompt, Date now,
                                              const std::string& timeZone);

}  // namespace plimsy
