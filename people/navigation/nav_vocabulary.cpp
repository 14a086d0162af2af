/*
 * Turns tabs, Setup rows, features, doors and opening choices into stored texts, shown titles and
 * layouts, and reads stored texts back. Reading back runs rawValue over the header's list of
 * values, so both directions share one spelling. The phone's More list is worked out from the Mac
 * sidebar and the phone's bar, and hostTab picks a tab from a door's type and the device. The only
 * state is a few constant lists, each built on first use.
 */
#include "people/navigation/nav_vocabulary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace {

// Tries the values in list order and compares the text exactly, so "Home" does not match "home". A
// value left out of its list could be written but not read back.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(const std::array<Enum, N>& all, const std::string& raw) {
    for (Enum value : all)
        if (rawValue(value) == raw) return value;
    return std::nullopt;
}

// Merges several lambdas into one callable with an overload for each, so std::visit picks the
// branch by the door's type. A door type without a branch fails to compile.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string rawValue(NavDevice device) {
    return device == NavDevice::mac ? "mac" : "iPhone";
}
std::optional<NavDevice> navDeviceFromRawValue(const std::string& raw) {
    return fromRaw(allNavDevices, raw);
}

// These texts are what to_json writes and from_json accepts, so changing one makes JSON written
// earlier unreadable. The titles below can change without that effect.
std::string rawValue(NavTab tab) {
    switch (tab) {
        case NavTab::home:
            return "home";
        case NavTab::reconnect:
            return "reconnect";
        case NavTab::composer:
            return "composer";
        case NavTab::plans:
            return "plans";
        case NavTab::people:
            return "people";
        case NavTab::orbit:
            return "orbit";
        case NavTab::crews:
            return "crews";
        case NavTab::linkedIn:
            return "linkedIn";
        case NavTab::guide:
            return "guide";
        case NavTab::setup:
            return "setup";
        case NavTab::me:
            return "me";
    }
    // Reached only by a number cast to NavTab that matches no case. Without a default branch, the
    // compiler can warn when a new tab is not handled.
    return {};
}
std::optional<NavTab> navTabFromRawValue(const std::string& raw) {
    return fromRaw(allNavTabs, raw);
}

void to_json(nlohmann::json& json, NavTab tab) {
    json = rawValue(tab);
}

// Assigns the tab only after both checks pass, so a refused value leaves the caller's tab as it
// was.
void from_json(const nlohmann::json& json, NavTab& tab) {
    // Checked before get<std::string>(), which would otherwise throw the library's own type error
    // instead of JsonError.
    if (!json.is_string()) throw json::JsonError("json: tab is not text");
    auto found = navTabFromRawValue(json.get<std::string>());
    if (!found) throw json::JsonError("json: unknown tab " + json.get<std::string>());
    tab = *found;
}

std::string title(NavTab tab) {
    switch (tab) {
        case NavTab::home:
            return "Home";
        case NavTab::reconnect:
            return "Reconnect";
        case NavTab::composer:
            return "Composer";
        case NavTab::plans:
            return "Plans";
        case NavTab::people:
            return "People";
        case NavTab::orbit:
            return "Orbit";
        case NavTab::crews:
            return "Crews";
        case NavTab::linkedIn:
            return "LinkedIn";
        case NavTab::guide:
            return "Guide";
        case NavTab::setup:
            return "Setup";
        case NavTab::me:
            return "Me";
    }
    return {};
}

// Most tabs take the digit of their place in NavTab: home is 0 and gives '1', guide is 8 and gives
// '9'. Reordering the enum therefore changes the shortcuts.
std::optional<char> macShortcut(NavTab tab) {
    switch (tab) {
        // Setup is at place 9, where the digit rule would give ':' instead of a digit, so it needs
        // its own case.
        case NavTab::setup:
            return ',';
        case NavTab::me:
            return std::nullopt;
        default:
            return static_cast<char>('1' + static_cast<int>(tab));
    }
}

// The order here is the order of the groups and their tabs, and iPhoneMore carries it over to the
// phone.
const NavTabGroups& macSidebar() {
    static const NavTabGroups groups = {{NavTab::home, NavTab::reconnect, NavTab::composer, NavTab::plans},
                                        {NavTab::people, NavTab::orbit, NavTab::crews, NavTab::linkedIn},
                                        {NavTab::guide, NavTab::setup, NavTab::me}};
    return groups;
}

const std::vector<NavTab>& iPhoneBar() {
    static const std::vector<NavTab> bar = {NavTab::home, NavTab::people, NavTab::composer};
    return bar;
}

// With the present lists, the first group loses home and composer and keeps reconnect and plans,
// the second loses people, and the third stays whole. A tab added to the sidebar appears under
// More unless it is also put on the bar.
NavTabGroups iPhoneMore() {
    NavTabGroups more;
    for (const auto& group : macSidebar()) {
        std::vector<NavTab> kept;
        for (NavTab tab : group) {
            bool onBar = std::find(iPhoneBar().begin(), iPhoneBar().end(), tab) != iPhoneBar().end();
            // The switch is false, so reconnect stays in the list. Set to true, it would leave
            // plans alone in the first group.
            bool onHome = moreLeavesOutHomesTabs && iPhoneOnHome().contains(tab);
            if (!onBar && !onHome) kept.push_back(tab);
        }
        if (!kept.empty()) more.push_back(std::move(kept));
    }
    return more;
}

const std::set<NavTab>& iPhoneOnHome() {
    static const std::set<NavTab> onHome = {NavTab::reconnect};
    return onHome;
}

std::string rawValue(NavSetupRow row) {
    switch (row) {
        case NavSetupRow::features:
            return "features";
        case NavSetupRow::openTo:
            return "openTo";
        case NavSetupRow::tags:
            return "tags";
        case NavSetupRow::crews:
            return "crews";
        case NavSetupRow::reconnectCycles:
            return "reconnectCycles";
        case NavSetupRow::sync:
            return "sync";
        case NavSetupRow::permissions:
            return "permissions";
        case NavSetupRow::privacy:
            return "privacy";
        case NavSetupRow::linkedIn:
            return "linkedIn";
        case NavSetupRow::debug:
            return "debug";
    }
    return {};
}
std::optional<NavSetupRow> navSetupRowFromRawValue(const std::string& raw) {
    return fromRaw(allNavSetupRows, raw);
}

std::string title(NavSetupRow row, NavDevice device) {
    switch (row) {
        case NavSetupRow::features:
            return "Features";
        case NavSetupRow::openTo:
            return "Open to";
        case NavSetupRow::tags:
            return "Tags";
        case NavSetupRow::crews:
            return "Crews";
        case NavSetupRow::reconnectCycles:
            return "Reconnect cycles";
        case NavSetupRow::sync:
            // Names the other device of the pair, the one being synced with.
            return device == NavDevice::mac ? "iPhone & sync" : "Mac & sync";
        case NavSetupRow::permissions:
            return "Permissions";
        case NavSetupRow::privacy:
            return "Privacy";
        case NavSetupRow::linkedIn:
            return "LinkedIn";
        case NavSetupRow::debug:
            return "Debug";
    }
    return {};
}

bool shows(NavSetupRow row, NavDevice device) {
    return device == NavDevice::iPhone || row != NavSetupRow::openTo;
}

std::string rawValue(NavFeature feature) {
    switch (feature) {
        case NavFeature::crews:
            return "crews";
        case NavFeature::tags:
            return "tags";
        case NavFeature::reconnect:
            return "reconnect";
    }
    return {};
}
std::optional<NavFeature> navFeatureFromRawValue(const std::string& raw) {
    return fromRaw(allNavFeatures, raw);
}

// Picks the tab in two steps: the door's type selects a branch, then the device or the door's
// payload decides within it. An empty result is a normal answer that callers must handle, such as
// AddPerson on the Mac.
std::optional<NavTab> hostTab(const NavDoor& door, NavDevice device) {
    const bool mac = device == NavDevice::mac;
    using Host = std::optional<NavTab>;
    // Each branch states Host as its return type because std::visit needs the same type from all
    // of them.
    return std::visit(
        Overloaded{
            [&](const doors::Tab& d) -> Host {
                // The phone shows Reconnect on its Home tab, so a door to it leads there. This
                // names the tab directly and does not consult iPhoneOnHome.
                return !mac && d.tab == NavTab::reconnect ? NavTab::home : d.tab;
            },
            [](const doors::PlacePeople&) -> Host { return NavTab::people; },
            [&](const doors::TurnOn& d) -> Host {
                // On the phone any feature is turned on from Home; on the Mac only crews has a
                // hosting tab.
                if (!mac) return NavTab::home;
                // The Host(...) wrapper is needed because a bare NavTab and std::nullopt have no
                // common type for the conditional.
                return d.feature == NavFeature::crews ? Host(NavTab::crews) : std::nullopt;
            },
            [](const doors::TurnOnLinkedIn&) -> Host { return NavTab::linkedIn; },
            [](const doors::NewCrew&) -> Host { return NavTab::crews; },
            [&](const doors::AddPerson&) -> Host { return mac ? std::nullopt : Host(NavTab::people); },
            [&](const doors::Introduce&) -> Host { return mac ? std::nullopt : Host(NavTab::people); },
            [&](const doors::PlanATrip&) -> Host { return mac ? std::nullopt : Host(NavTab::plans); },
            [](const doors::RoundsBoard&) -> Host { return NavTab::home; },
            [&](const doors::Setup& d) -> Host {
                // "Open to" does not show on the Mac, so its door has no host there.
                return shows(d.row, device) ? Host(NavTab::setup) : std::nullopt;
            },
            [](const doors::Guide&) -> Host { return NavTab::guide; },
        },
        door);
}

std::string rawValue(NavOpenTo openTo) {
    switch (openTo) {
        case NavOpenTo::home:
            return "home";
        case NavOpenTo::people:
            return "people";
        case NavOpenTo::composer:
            return "composer";
    }
    return {};
}
std::optional<NavOpenTo> navOpenToFromRawValue(const std::string& raw) {
    return fromRaw(allNavOpenTos, raw);
}

std::string title(NavOpenTo openTo) {
    switch (openTo) {
        case NavOpenTo::home:
            return "Home";
        case NavOpenTo::people:
            return "People";
        case NavOpenTo::composer:
            return "Composer";
    }
    return {};
}

NavTab tab(NavOpenTo openTo) {
    switch (openTo) {
        case NavOpenTo::home:
            return NavTab::home;
        case NavOpenTo::people:
            return NavTab::people;
        case NavOpenTo::composer:
            return NavTab::composer;
    }
    return NavTab::home;
}

// Current names are tried before the older ones, so "people" returns at once and "orbit" reaches
// the mapping. "Orbit" with a capital matches nothing and gives the default.
NavOpenTo resolveOpenTo(const std::optional<std::string>& stored) {
    if (!stored) return navOpenToDefault;
    if (auto known = navOpenToFromRawValue(*stored)) return *known;
    if (*stored == "orbit") return NavOpenTo::people;
    if (*stored == "message") return NavOpenTo::composer;
    return navOpenToDefault;
}

// "orbit" gives "people" and an unknown text gives "home". The result is a current raw value, so
// once it is stored, the next call returns none.
std::optional<std::string> migratedOpenTo(const std::optional<std::string>& stored) {
    if (!stored || navOpenToFromRawValue(*stored)) return std::nullopt;
    return rawValue(resolveOpenTo(stored));
}

}  // namespace plimsy
