// The main window's pages, a place to open and the view launch argument that names one; the
// Setup rows and Guide levels are the vocabulary shared with the phone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/navigation/nav_vocabulary.h"

namespace plimsy {

enum class MacPage { home, reconnect, compose, plans, people, orbit, crews, linkedIn, guide, setup, me };

std::string_view rawValue(MacPage page);
// Exact, case-sensitive; nothing for any other text.
std::optional<MacPage> macPageFromRaw(std::string_view raw);
std::optional<NavSetupRow> navSetupRowFromRaw(std::string_view raw);

namespace MacNav {

struct Place {
    MacPage page = MacPage::home;
    std::optional<NavSetupRow> setupRow;  // absent: the Setup page's row stays as it is
    bool operator==(const Place&) const = default;
};

// Where an opened pairing link lands, and the sync place: the Setup page at its sync row.
inline constexpr Place linkLanding{MacPage::setup, NavSetupRow::sync};
inline constexpr Place syncPlace{MacPage::setup, NavSetupRow::sync};

// Every Setup row in order except openTo, the one row that does not show on this computer.
// Built once, on the first read from any thread.
const std::vector<NavSetupRow>& setupRows();
// The rows the Setup page lists: setupRows() without debug unless it is unlocked.
std::vector<NavSetupRow> setupRows(bool debugUnlocked);
// The row the Setup page starts at.
inline constexpr NavSetupRow defaultSetupRow = NavSetupRow::features;

// The "PlimsyMacView" text as a place: "sync"; "setup:<row>" for a row of setupRows(); a page
// name ("setup" opens its features row); nothing for anything else.
std::optional<Place> viewArgument(std::string_view text);

}  // namespace MacNav

}  // namespace plimsy
