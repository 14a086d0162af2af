#include "signals/navigation/mac_nav_action.h"

#include "signals/shell/mac_nav_words.h"

namespace plimsy::MacNav {

MacPage pageOf(NavTab tab) {
    // The tabs and the pages are the same eleven, in the same order; only the Composer's raw
    // value differs, so the match is by position.
    static_assert(static_cast<int>(NavTab::composer) == static_cast<int>(MacPage::compose) &&
                  static_cast<int>(NavTab::me) == static_cast<int>(MacPage::me));
    return static_cast<MacPage>(static_cast<int>(tab));
}

Action action(const NavDoor& door) {
    if (const auto* setup = std::get_if<doors::Setup>(&door)) {
        if (setup->row == NavSetupRow::openTo) return actions::Go{{MacPage::home, std::nullopt}};
        return actions::Go{{MacPage::setup, setup->row}};
    }
    if (const auto* guide = std::get_if<doors::Guide>(&door)) return actions::Guide{guide->level};
    if (std::holds_alternative<doors::PlacePeople>(door)) return actions::PlacePeople{};
    if (std::holds_alternative<doors::TurnOnLinkedIn>(door)) return actions::TurnOnLinkedIn{};
    if (const auto tab = hostTab(door, NavDevice::mac)) {
        const MacPage page = pageOf(*tab);
        return actions::Go{
            {page, page == MacPage::setup ? std::optional(NavSetupRow::features) : std::nullopt}};
    }
    return actions::OnYourIPhone{MacNavWords::onYourIPhone(door)};
}

}  // namespace plimsy::MacNav
