// What every kind of door does on the Mac.
#include <gtest/gtest.h>

#include "signals/navigation/mac_nav_action.h"

using namespace plimsy;
using namespace plimsy::MacNav;

namespace mac_nav_action_test {

// Builds the action for a page inside the Mac app. The row is set when the door leads to one place
// on the Setup page and stays empty otherwise.
Action goTo(MacPage page, std::optional<NavSetupRow> row = std::nullopt) {
    return actions::Go{{page, row}};
}
// Builds the action for things the Mac can't do itself. The text is what the user is told, so the
// table compares it word for word.
Action phone(const char* text) {
    return actions::OnYourIPhone{text};
}

TEST(MacNavAction, EveryDoor) {
    const struct {
        NavDoor door;
        Action action;
    } cases[] = {
        {doors::Setup{NavSetupRow::openTo}, goTo(MacPage::home)},  // the Mac has no such row
        {doors::Setup{NavSetupRow::debug}, goTo(MacPage::setup, NavSetupRow::debug)},
        {doors::Setup{NavSetupRow::sync}, goTo(MacPage::setup, NavSetupRow::sync)},
        {doors::Guide{}, actions::Guide{}},
        {doors::Guide{GuideLevel::power}, actions::Guide{GuideLevel::power}},
        {doors::PlacePeople{}, actions::PlacePeople{}},
        {doors::TurnOnLinkedIn{}, actions::TurnOnLinkedIn{}},
        {doors::Tab{NavTab::setup}, goTo(MacPage::setup, NavSetupRow::features)},
        {doors::Tab{NavTab::composer}, goTo(MacPage::compose)},
        {doors::Tab{NavTab::reconnect}, goTo(MacPage::reconnect)},
        {doors::Tab{NavTab::me}, goTo(MacPage::me)},
        {doors::TurnOn{NavFeature::crews}, goTo(MacPage::crews)},
        {doors::NewCrew{}, goTo(MacPage::crews)},
        {doors::RoundsBoard{}, goTo(MacPage::home)},
        {doors::TurnOn{NavFeature::tags},
         phone("Tags turn on from your iPhone: More \u203a Setup \u203a Features.")},
        {doors::TurnOn{NavFeature::reconnect}, phone("Reconnect runs on your iPhone.")},
        {doors::AddPerson{}, phone("+ Person is on your iPhone.")},
        {doors::Introduce{}, phone("Introduce is on your iPhone: open someone, then Introduce.")},
        {doors::PlanATrip{}, phone("Plans are made on your iPhone (More \u203a Plans).")},
    };
    // On failure the index shows which kind of door broke, but not its contents: the three Setup
    // cases all print the same number.
    for (const auto& c : cases) EXPECT_EQ(action(c.door), c.action) << c.door.index();
}

// Apart from composer, whose page is called compose, a tab and its page share the same raw value.
// The loop runs over allNavTabs, so a new tab listed there needs a page with a matching raw value
// or its own exception here.
TEST(MacNavAction, EveryTabHasItsPage) {
    for (const NavTab tab : allNavTabs) {
        const MacPage page = pageOf(tab);
        if (tab == NavTab::composer)
            EXPECT_EQ(page, MacPage::compose);
        else
            EXPECT_EQ(rawValue(page), rawValue(tab));
    }
}

}  // namespace mac_nav_action_test
