// The words of the Orbit map and of the person card beside it: tray, legend, hover and overflow
// lines, the cell panel, the focus hint, zoom buttons, contact lines, hand-offs, photo sources
// and the map's accessibility label. Counts in sentences use the locale's grouping (an empty
// locale: the user's); only the zoom percentage is plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/handoff/mac_handoff.h"
#include "people/model/placement.h"
#include "signals/orbit-map/mac_map_cell.h"
#include "signals/orbit-map/mac_map_edge.h"
#include "signals/orbit-map/mac_orbit_view.h"

namespace plimsy::MacOrbitMapCopy {

inline constexpr std::string_view map = "Map";
inline constexpr std::string_view grid = "Grid";
inline constexpr std::string_view you = "You";
inline constexpr std::string_view legend =
    "Hover a face for the name \u00b7 click it to open their card \u00b7 drag a face to another ring or Type "
    "\u00b7 drag someone from Unplaced onto a ring to place them \u00b7 Ctrl-click to select several";
inline constexpr std::string_view noneOnMap = "No one placed here yet";
inline constexpr std::string_view trayEmpty = "Everyone here is placed.";
inline constexpr std::string_view cellClose = "\u2715";
inline constexpr std::string_view cellCloseHelp = "Close the list (Esc)";
inline constexpr std::string_view cellEmpty = "No one here with these filters.";
inline constexpr std::string_view zoomIn = "+";
inline constexpr std::string_view zoomOut = "\u2212";
inline constexpr std::string_view zoomFit = "Reset";
inline constexpr std::string_view zoomInHelp = "Zoom in (+ or pinch)";
inline constexpr std::string_view zoomOutHelp = "Zoom out (\u2212 or pinch)";
inline constexpr std::string_view zoomFitHelp = "Back to the whole Map (0)";
inline constexpr std::string_view lastContact = "Last contact";
inline constexpr std::string_view reach = "Numbers and emails";
inline constexpr std::string_view reachFoot =
    "From this Mac's Contacts card. Plimsy hands these to your Mac's own apps.";
inline constexpr std::string_view groups = "Group chats";
inline constexpr std::string_view emailHelp = "Opens your email app, or Gmail in your browser";
inline constexpr std::string_view paneHelp = "Drag to resize";
inline constexpr std::string_view paneHelpList = "Drag to resize \u00b7 double-click to fit the names";
inline constexpr std::string_view photoFromIPhone = "Photo from your iPhone";
inline constexpr std::string_view photoFromMac = "Photo from this Mac's Contacts";

// "Inner", "2nd", "3rd", "4th", "Outer".
std::string_view ring(Ring ring);
std::string_view type(Layer layer);
std::string_view pull(Pull pull);
// The Pull an edge click sets: "Lean Into", "Hold", "Let Drift".
std::string_view edge(MacMapEdge edge);
std::string_view tab(MacOrbitView view);
std::string_view handoff(MacHandoff handoff);

// "UNPLACED · 12", with " (of 40)" when fewer are shown than there are.
std::string unplaced(std::int64_t shown, std::int64_t total, const std::string& locale = {});
// "Friend · Inner", with " · " and the Pull when there is one.
std::string hoverDetail(Layer layer, Ring ring, std::optional<Pull> pull);
// "+20".
std::string overflow(std::int64_t count, const std::string& locale = {});
std::string overflowHover(std::int64_t count, Layer layer, Ring ring, const std::string& locale = {});
std::string overflowList(std::int64_t count, Layer layer, Ring ring, const std::string& locale = {});
// A marker that stands for several cells: "12 more in Family · Inner, Family · Second — click to
// list Family · Inner".
std::string overflowJoinedList(std::int64_t count, const MacMapCell& first,
                               const std::vector<MacMapCell>& also, const std::string& locale = {});
// "Friend · Inner · 1 person", "Friend · Inner · 3 people".
std::string cellTitle(const MacMapCell& cell, std::int64_t people, const std::string& locale = {});
std::string focusHint(std::string_view name, bool providers);
// The scale as a whole percentage, halves away from zero, in plain digits: "125%".
std::string zoomed(double scale);
// "12 in 90 days · 340 in total".
std::string counts(std::int64_t msgs90d, std::int64_t total, const std::string& locale = {});
// "+3 more".
std::string moreGroups(std::int64_t count, const std::string& locale = {});
// What a hand-off button does, or why it is off (the card lacks the number or address).
std::string handoffHelp(MacHandoff handoff, bool on);
// What is said when nothing on this computer took a hand-off link, by the link's scheme ("tel",
// "sms", "mailto", "facetime" or "facetime-audio"); any other scheme is "the link".
std::string_view handoffNotOpened(std::string_view scheme);
std::string cellAll(std::int64_t count, const std::string& locale = {});
std::string cellChecked(std::int64_t count, const std::string& locale = {});
// "Orbit map · 40 placed · 3 unplaced".
std::string accessibility(std::int64_t placed, std::int64_t unplaced, const std::string& locale = {});

}  // namespace plimsy::MacOrbitMapCopy
