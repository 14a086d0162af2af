// Tabs, Setup rows, doors and the phone's opening place.
#include "people/navigation/nav_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace navigation_vocabulary_test {

TEST(NavVocabulary, RawValuesAreExact) {
    // Each value must survive the trip to its raw text and back, because a stored or linked value
    // is read through the same functions.
    for (auto tab : allNavTabs) EXPECT_EQ(navTabFromRawValue(rawValue(tab)), tab);
    for (auto row : allNavSetupRows) EXPECT_EQ(navSetupRowFromRawValue(rawValue(row)), row);
    for (auto f : allNavFeatures) EXPECT_EQ(navFeatureFromRawValue(rawValue(f)), f);
    EXPECT_EQ(navDeviceFromRawValue("iPhone"), NavDevice::iPhone);
    // Matching is exact: wrong capitals, a leading space and empty text are all refused instead of
    // being corrected.
    for (const char* wrong : {"Home", "linkedin", "", " home", "iphone"}) {
        EXPECT_EQ(navTabFromRawValue(wrong), std::nullopt) << wrong;
        EXPECT_EQ(navDeviceFromRawValue(wrong), std::nullopt) << wrong;
    }
    EXPECT_EQ(nlohmann::json(NavTab::linkedIn), "linkedIn");
    EXPECT_EQ(nlohmann::json("setup").get<NavTab>(), NavTab::setup);
    // The JSON route throws on an unknown value where the raw-value functions return empty, so
    // callers have to handle the two differently.
    EXPECT_THROW(nlohmann::json("LinkedIn").get<NavTab>(), json::JsonError);
    // Levels run from 1 to 4. Both neighbours of that range are refused, so a zero cannot pass as
    // the first level.
    EXPECT_EQ(guideLevelFromRawValue(0), std::nullopt);
    EXPECT_EQ(guideLevelFromRawValue(5), std::nullopt);
    EXPECT_EQ(guideLevelFromRawValue(4), GuideLevel::connector);
    // Levels compare in order, with Connector highest; code that picks the furthest level can use
    // plain comparison.
    EXPECT_EQ(*std::max_element(allGuideLevels.begin(), allGuideLevels.end()), GuideLevel::connector);
    EXPECT_LT(GuideLevel::basic, GuideLevel::everyday);
}

TEST(NavVocabulary, ShortcutsAndPhoneLists) {
    EXPECT_EQ(macShortcut(NavTab::home), '1');
    EXPECT_EQ(macShortcut(NavTab::guide), '9');
    EXPECT_EQ(macShortcut(NavTab::setup), ',');
    // Not every tab has a shortcut, so the result has to be checked before use.
    EXPECT_EQ(macShortcut(NavTab::me), std::nullopt);

    // The comparison covers the grouping and the order inside each group, so moving a tab within
    // the list fails here too.
    NavTabGroups expected = {{NavTab::reconnect, NavTab::plans},
                             {NavTab::orbit, NavTab::crews, NavTab::linkedIn},
                             {NavTab::guide, NavTab::setup, NavTab::me}};
    EXPECT_EQ(iPhoneMore(), expected);
    EXPECT_TRUE(iPhoneOnHome().contains(NavTab::reconnect));
    // The sync row names the other device, so its title depends on where it is shown.
    EXPECT_EQ(title(NavSetupRow::sync, NavDevice::mac), "iPhone & sync");
    EXPECT_EQ(title(NavSetupRow::sync, NavDevice::iPhone), "Mac & sync");
    EXPECT_FALSE(shows(NavSetupRow::openTo, NavDevice::mac));
    EXPECT_TRUE(shows(NavSetupRow::openTo, NavDevice::iPhone));
}

// Each door is resolved once per device. An empty result means that no tab hosts the door on that
// device, as with adding a person on the Mac.
TEST(NavVocabulary, HostTabs) {
    using T = std::optional<NavTab>;
    struct Case {
        NavDoor door;
        T mac;
        T phone;
    };
    // The same door can land in different places. Reconnect has its own tab on the Mac but is
    // hosted by Home on the phone. Turning on crews goes to the crews tab on the Mac and to Home
    // on the phone, while a new crew goes to the crews tab on both.
    const Case cases[] = {
        {doors::Tab{NavTab::reconnect}, NavTab::reconnect, NavTab::home},
        {doors::Tab{NavTab::orbit}, NavTab::orbit, NavTab::orbit},
        {doors::PlacePeople{}, NavTab::people, NavTab::people},
        {doors::TurnOn{NavFeature::crews}, NavTab::crews, NavTab::home},
        {doors::TurnOn{NavFeature::tags}, std::nullopt, NavTab::home},
        {doors::TurnOn{NavFeature::reconnect}, std::nullopt, NavTab::home},
        {doors::TurnOnLinkedIn{}, NavTab::linkedIn, NavTab::linkedIn},
        {doors::NewCrew{}, NavTab::crews, NavTab::crews},
        {doors::AddPerson{}, std::nullopt, NavTab::people},
        {doors::Introduce{}, std::nullopt, NavTab::people},
        {doors::PlanATrip{}, std::nullopt, NavTab::plans},
        {doors::RoundsBoard{}, NavTab::home, NavTab::home},
        {doors::Setup{NavSetupRow::openTo}, std::nullopt, NavTab::setup},
        {doors::Setup{NavSetupRow::debug}, NavTab::setup, NavTab::setup},
        {doors::Guide{GuideLevel::power}, NavTab::guide, NavTab::guide},
    };
    for (const auto& c : cases) {
        // The index only says which kind of door failed; the three TurnOn rows share one index.
        EXPECT_EQ(hostTab(c.door, NavDevice::mac), c.mac) << c.door.index();
        EXPECT_EQ(hostTab(c.door, NavDevice::iPhone), c.phone) << c.door.index();
    }
    EXPECT_EQ(NavDoor(doors::Guide{}), NavDoor(doors::Guide{}));
    // A guide door without a level is a different door from one that opens the first level.
    EXPECT_NE(NavDoor(doors::Guide{}), NavDoor(doors::Guide{GuideLevel::basic}));
    EXPECT_NE(NavDoor(doors::Tab{NavTab::home}), NavDoor(doors::Tab{NavTab::me}));
}

TEST(NavVocabulary, OpenToResolvesAndMigrates) {
    // resolved is the place to open now; migrated is the text to write back, and is empty when the
    // stored value can stay as it is.
    struct Case {
        std::optional<std::string> stored;
        NavOpenTo resolved;
        std::optional<std::string> migrated;
    };
    // The old value "orbit" opens people and is rewritten to "people", and "message" likewise
    // becomes "composer". Unknown text, wrong capitals and empty text open home and are rewritten
    // to it. Current values are left alone, so a second migration would find nothing to change.
    const Case cases[] = {
        {std::nullopt, NavOpenTo::home, std::nullopt},  // a missing key is never written
        {"people", NavOpenTo::people, std::nullopt},
        {"composer", NavOpenTo::composer, std::nullopt},
        {"orbit", NavOpenTo::people, "people"},
        {"message", NavOpenTo::composer, "composer"},
        {"Orbit", NavOpenTo::home, "home"},
        {"", NavOpenTo::home, "home"},
        {"plans", NavOpenTo::home, "home"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveOpenTo(c.stored), c.resolved) << c.stored.value_or("<none>");
        EXPECT_EQ(migratedOpenTo(c.stored), c.migrated) << c.stored.value_or("<none>");
    }
}

}  // namespace navigation_vocabulary_test
}  // namespace plimsy
