// The sidebar's items with their titles, symbols and shortcuts, the page shortcuts of the View
// menu, and the main window's size constants.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "signals/navigation/mac_nav.h"

namespace plimsy {

// The sidebar's pages; the same eleven positions and raw values as `MacPage`.
enum class MacSidebarItem {
    home,
    reconnect,
    compose,
    plans,
    people,
    orbit,
    crews,
    linkedIn,
    guide,
    setup,
    me
};

namespace MacSidebar {

inline constexpr MacSidebarItem defaultItem = MacSidebarItem::home;

const std::vector<MacSidebarItem>& allItems();
std::string_view rawValue(MacSidebarItem item);
std::optional<MacSidebarItem> fromRaw(std::string_view raw);
std::string_view title(MacSidebarItem item);
// The symbol's name in the symbol table.
std::string_view systemImage(MacSidebarItem item);
// Used with Ctrl; Me has none.
std::optional<char> shortcut(MacSidebarItem item);

// The sidebar's sections, Me last in the third.
std::vector<std::vector<MacSidebarItem>> groups();
// The sections the list draws: Me taken out, empty sections dropped.
std::vector<std::vector<MacSidebarItem>> listGroups();

}  // namespace MacSidebar

// The page of an item (home when none), and the item of a page.
MacPage pageOf(MacSidebarItem item);
MacSidebarItem sidebarItemOf(MacPage page);
// The page's sidebar title.
std::string_view title(MacPage page);

namespace MacNav {

struct Shortcut {
    MacSidebarItem item;
    char key;
    bool operator==(const Shortcut&) const = default;
};

// Every item with a key, in sidebar order: "1" to "9" and the comma of Setup.
std::vector<Shortcut> shortcuts();
// The shortcuts without the comma: the nine page commands.
std::vector<Shortcut> viewMenuShortcuts();
// The page of the first shortcut with this key; nothing for a key no shortcut has.
std::optional<MacPage> pageForShortcut(char key);

}  // namespace MacNav

namespace MacWindowSize {
inline constexpr int defaultWidth = 1280;
inline constexpr int defaultHeight = 800;
inline constexpr int minWidth = 1024;
inline constexpr int minHeight = 680;
inline constexpr std::string_view autosaveName = "PlimsyMacMainWindow";

struct Size {
    double width;
    double height;
    bool operator==(const Size&) const = default;
};
// The "PlimsyMacWindowSize" text: split at every lower-case "x", empty pieces dropped, pieces
// that are not whole numbers dropped; a size only when exactly two numbers remain.
std::optional<Size> parse(std::string_view text);
}  // namespace MacWindowSize

}  // namespace plimsy
