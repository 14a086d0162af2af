// The places both the Mac and the phone name: devices, tabs, Setup rows, features, doors and
// where the phone opens. Values and pure functions only.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/navigation/guide_level.h"

namespace plimsy {

enum class NavDevice { mac, iPhone };
inline constexpr std::array<NavDevice, 2> allNavDevices = {NavDevice::mac, NavDevice::iPhone};
std::string rawValue(NavDevice device);
std::optional<NavDevice> navDeviceFromRawValue(const std::string& raw);

enum class NavTab { home, reconnect, composer, plans, people, orbit, crews, linkedIn, guide, setup, me };
inline constexpr std::array<NavTab, 11> allNavTabs = {
    NavTab::home,  NavTab::reconnect, NavTab::composer, NavTab::plans, NavTab::people, NavTab::orbit,
    NavTab::crews, NavTab::linkedIn,  NavTab::guide,    NavTab::setup, NavTab::me};
std::string rawValue(NavTab tab);
std::optional<NavTab> navTabFromRawValue(const std::string& raw);
// Coded to JSON as the raw value; an unknown text is refused.
void to_json(nlohmann::json& json, NavTab tab);
void from_json(const nlohmann::json& json, NavTab& tab);
// The same text on both devices.
std::string title(NavTab tab);
inline std::string title(NavTab tab, NavDevice) {
    return title(tab);
}
// The sidebar's Command-key shortcut on the Mac; none for `me`.
std::optional<char> macShortcut(NavTab tab);

using NavTabGroups = std::vector<std::vector<NavTab>>;
// The Mac sidebar's three groups.
const NavTabGroups& macSidebar();
// The phone's bottom bar.
const std::vector<NavTab>& iPhoneBar();
// The phone's More list: the sidebar's groups without the bar's tabs, empty groups dropped.
NavTabGroups iPhoneMore();
// Tabs the phone shows on its Home tab rather than on a tab of their own.
const std::set<NavTab>& iPhoneOnHome();
// The More list keeps the tabs shown on Home.
inline constexpr bool moreLeavesOutHomesTabs = false;

enum class NavSetupRow {
    features,
    openTo,
    tags,
    crews,
    reconnectCycles,
    sync,
    permissions,
    privacy,
    linkedIn,
    debug
};
inline constexpr std::array<NavSetupRow, 10> allNavSetupRows = {
    NavSetupRow::features,        NavSetupRow::openTo, NavSetupRow::tags,        NavSetupRow::crews,
    NavSetupRow::reconnectCycles, NavSetupRow::sync,   NavSetupRow::permissions, NavSetupRow::privacy,
    NavSetupRow::linkedIn,        NavSetupRow::debug};
std::string rawValue(NavSetupRow row);
std::optional<NavSetupRow> navSetupRowFromRawValue(const std::string& raw);
std::string title(NavSetupRow row, NavDevice device);
// Every row shows on the phone; "Open to" is the phone's alone.
bool shows(NavSetupRow row, NavDevice device);

enum class NavFeature { crews, tags, reconnect };
inline constexpr std::array<NavFeature, 3> allNavFeatures = {NavFeature::crews, NavFeature::tags,
                                                             NavFeature::reconnect};
std::string rawValue(NavFeature feature);
std::optional<NavFeature> navFeatureFromRawValue(const std::string& raw);

// Where an action leads. Cases without a payload are the empty structs below.
namespace doors {
struct Tab {
    NavTab tab;
    auto operator<=>(const Tab&) const = default;
};
struct PlacePeople {
    auto operator<=>(const PlacePeople&) const = default;
};
struct TurnOn {
    NavFeature feature;
    auto operator<=>(const TurnOn&) const = default;
};
struct TurnOnLinkedIn {
    auto operator<=>(const TurnOnLinkedIn&) const = default;
};
struct NewCrew {
    auto operator<=>(const NewCrew&) const = default;
};
struct AddPerson {
    auto operator<=>(const AddPerson&) const = default;
};
struct Introduce {
    auto operator<=>(const Introduce&) const = default;
};
struct PlanATrip {
    auto operator<=>(const PlanATrip&) const = default;
};
struct RoundsBoard {
    auto operator<=>(const RoundsBoard&) const = default;
};
struct Setup {
    NavSetupRow row;
    auto operator<=>(const Setup&) const = default;
};
// Two guide doors are equal when both levels are absent or both equal.
struct Guide {
    std::optional<GuideLevel> level;
    auto operator<=>(const Guide&) const = default;
};
}  // namespace doors

using NavDoor = std::variant<doors::Tab, doors::PlacePeople, doors::TurnOn, doors::TurnOnLinkedIn,
                             doors::NewCrew, doors::AddPerson, doors::Introduce, doors::PlanATrip,
                             doors::RoundsBoard, doors::Setup, doors::Guide>;

// The tab that hosts the door on a device; none when the door has no page of its own there.
std::optional<NavTab> hostTab(const NavDoor& door, NavDevice device);

// Where the phone opens.
enum class NavOpenTo { home, people, composer };
inline constexpr std::array<NavOpenTo, 3> allNavOpenTos = {NavOpenTo::home, NavOpenTo::people,
                                                           NavOpenTo::composer};
inline constexpr NavOpenTo navOpenToDefault = NavOpenTo::home;
// The settings key under which the choice is stored as its raw value.
inline constexpr const char* navOpenToKey = "plimsy.ui.openTo";
std::string rawValue(NavOpenTo openTo);
std::optional<NavOpenTo> navOpenToFromRawValue(const std::string& raw);
std::string title(NavOpenTo openTo);
NavTab tab(NavOpenTo openTo);
// The stored value read with older names mapped ("orbit" → people, "message" → composer);
// anything else, or nothing, is home. The comparison is exact.
NavOpenTo resolveOpenTo(const std::optional<std::string>& stored);
// The value to store in place of an outdated one; none when nothing needs writing (no value,
// or a current raw value).
std::optional<std::string> migratedOpenTo(const std::optional<std::string>& stored);

}  // namespace plimsy
