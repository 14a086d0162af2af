// What a door does on the Mac: show a place, start placing people, turn LinkedIn on, open the
// Guide, or tell the user that only the phone does it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "people/navigation/nav_vocabulary.h"
#include "signals/navigation/mac_nav.h"

namespace plimsy::MacNav {

namespace actions {
struct Go {
    Place place;
    bool operator==(const Go&) const = default;
};
struct PlacePeople {
    bool operator==(const PlacePeople&) const = default;
};
struct TurnOnLinkedIn {
    bool operator==(const TurnOnLinkedIn&) const = default;
};
struct Guide {
    std::optional<GuideLevel> level;  // absent: the Guide opens where it would
    bool operator==(const Guide&) const = default;
};
// The door leads to something only the phone does; the text says so.
struct OnYourIPhone {
    std::string text;
    bool operator==(const OnYourIPhone&) const = default;
};
}  // namespace actions

using Action = std::variant<actions::Go, actions::PlacePeople, actions::TurnOnLinkedIn, actions::Guide,
                            actions::OnYourIPhone>;

// The page that shows a tab on the Mac: the page at the tab's position (the Composer tab is the
// "compose" page).
MacPage pageOf(NavTab tab);

// Setup rows open in Setup (the phone-only "Open to" goes Home); Guide, placing and LinkedIn
// doors are carried out by the app model; a door with a page on the Mac goes there; any other
// door is the phone's, with the line that says where to find it.
Action action(const NavDoor& door);

}  // namespace plimsy::MacNav
