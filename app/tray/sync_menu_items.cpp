/*
 * Turns a sync status into the ordered list of entries that the tray menu shows. The small helpers
 * fix which fields each kind of entry carries, and macSyncMenuItems appends the entries in display
 * order. The open and quit buttons close the list whatever the status.
 */
#include "app/tray/sync_menu_items.h"

namespace plimsy {

namespace {

MacSyncMenuItem text(std::string title) {
    return {MacSyncMenuItem::Kind::text, std::move(title), {}, {}};
}

MacSyncMenuItem divider() {
    return {MacSyncMenuItem::Kind::divider, {}, {}, {}};
}

MacSyncMenuItem button(std::string title, MacSyncMenuAction action, std::string shortcut = {}) {
    return {MacSyncMenuItem::Kind::button, std::move(title), action, std::move(shortcut)};
}

}  // namespace

std::vector<MacSyncMenuItem> macSyncMenuItems(const MacSyncStatus& status, bool accessPrompt, Date now,
                                              const std::string& timeZone) {
    std::vector<MacSyncMenuItem> items;
    items.push_back(text(MacSyncMenuLines::first(status, now, timeZone)));
    if (status.waitingForPhone) items.push_back(text(MacSyncMenuCopy::waiting));
    // The prompt takes the list from four entries to seven and, with no waiting line, puts the
    // access button at index 2.
    if (accessPrompt) {
        items.push_back(divider());
        items.push_back(button(std::string(MacSyncCopy::turnOnFullDiskAccess) + "\u2026",
                               MacSyncMenuAction::openFullDiskAccessSettings));
        items.push_back(text(MacSyncCopy::quitAndReopen));
    }
    items.push_back(divider());
    items.push_back(button(MacSyncMenuCopy::openWindow, MacSyncMenuAction::openWindow));
    items.push_back(button(MacSyncMenuCopy::quit, MacSyncMenuAction::quit, "Ctrl+Q"));
    return items;
}

}  // namespace plimsy
