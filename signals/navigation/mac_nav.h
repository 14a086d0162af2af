// The navigation vocabulary of the main window: its pages, the rows of the Setup page, the
// Guide's levels, a place to open and the view launch argument that names one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

enum class MacPage { home, reconnect, compose, plans, people, orbit, crews, linkedIn, guide, setup, me };
enum class NavSetupRow { features, openTo, tags, crews, reconnectCycles, sync, permissions, privacy, linkedIn, debug };
enum class GuideLevel { basic, everyday, power, connector };

std::string_view rawValue(MacPage page);
std::string_view rawValue(NavSetupRow row);
std::string_view rawValue(GuideLevel level);
// Exact, case-sensitive; nothing for any other text.
std::optional<MacPage> macPageFromRaw(std::string_view raw);
std::optional<NavSetupRow> navSetupRowFromRaw(std::string_view raw);
std::optional<GuideLevel> guideLevelFromRaw(std::string_view raw);

namespace MacNav {

struct Place {
    MacPage page = MacPage::home;
    std::optional<NavSetupRow> setupRow;  // absent: the Setup page's row stays as it is
    bool operator==(const Place&) const = default;
};

// Where an opened pairing link lands, and the sync place: the Setup page at its sync row.
inline constexpr Place linkLanding{MacPage::setup, NavSetupRow::sync};
inline constexpr Place syncPlace{MacPage::setup, NavSetupRow::sync};

// Every Setup row in order except openTo.
const std::vector<NavSetupRow>& setupRows();

// The "PlimsyMacView" text as a place: "sync"; "setup:<row>" for a row of setupRows(); a page
// name ("setup" opens its features row); nothing for anything else.
std::optional<Place> viewArgument(std::string_view text);

}  // namespace MacNav

}  // namespace plimsy
