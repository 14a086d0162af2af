/*
 * Translates between pages and their text names, picks the Setup rows this computer shows, and
 * turns a launch argument into a place. Both directions of the page translation use one table by
 * position, and viewArgument builds on the look-ups for pages and rows.
 */
#include "signals/navigation/mac_nav.h"

#include <array>

namespace plimsy {

namespace {

// Must keep the order and length of MacPage: rawValue indexes it by the page's number and fromRaw
// casts the index back, so "compose" at index 2 is MacPage::compose. Swapping two names would open
// the wrong page.
constexpr std::array<std::string_view, 11> pageNames{
    "home", "reconnect", "compose", "plans", "people", "orbit", "crews", "linkedIn", "guide", "setup", "me"};
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(const std::array<std::string_view, N>& names, std::string_view raw) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == raw) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view rawValue(MacPage page) {
    return pageNames[static_cast<std::size_t>(page)];
}

std::optional<MacPage> macPageFromRaw(std::string_view raw) {
    return fromRaw<MacPage>(pageNames, raw);
}
std::optional<NavSetupRow> navSetupRowFromRaw(std::string_view raw) {
    return navSetupRowFromRawValue(std::string(raw));
}

namespace MacNav {

const std::vector<NavSetupRow>& setupRows() {
    static const std::vector<NavSetupRow> rows = [] {
        std::vector<NavSetupRow> all;
        for (NavSetupRow row : allNavSetupRows)
            if (shows(row, NavDevice::mac)) all.push_back(row);
        return all;
    }();
    return rows;
}

std::vector<NavSetupRow> setupRows(bool debugUnlocked) {
    std::vector<NavSetupRow> rows;
    // The call without an argument picks the other overload, the list built once, so this only
    // filters a copy.
    for (NavSetupRow row : setupRows())
        if (row != NavSetupRow::debug || debugUnlocked) rows.push_back(row);
    return rows;
}

LinkedInTab linkedInTab(bool hasFile, bool reading) {
    // While a file is being read the guide stays up, even if an earlier file is already there.
    return hasFile && !reading ? LinkedInTab::list : LinkedInTab::importGuide;
}

std::optional<Place> viewArgument(std::string_view text) {
    if (text == "sync") return syncPlace;
    constexpr std::string_view setupPrefix = "setup:";
    if (text.starts_with(setupPrefix)) {
        auto row = navSetupRowFromRaw(text.substr(setupPrefix.size()));
        // openTo is a valid row name but has no place on this computer, so it is refused like an
        // unknown one.
        if (!row || *row == NavSetupRow::openTo) return std::nullopt;
        return Place{MacPage::setup, *row};
    }
    auto page = macPageFromRaw(text);
    if (!page) return std::nullopt;
    if (*page == MacPage::setup) return Place{MacPage::setup, NavSetupRow::features};
    return Place{*page, std::nullopt};
}

}  // namespace MacNav

}  // namespace plimsy
