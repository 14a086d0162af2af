// The window's rules without views: sidebar items and shortcuts, the forced window size, the
// text zoom's steps and point sizes, and the pane widths with their file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "people/base/atomic_file.h"
#include "signals/navigation/mac_nav.h"
#include "signals/navigation/mac_panes.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/navigation/mac_text_scale.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

// The full groups end with the "me" item while the drawn list leaves it out, so the two must not
// be used for each other. Page and item are also converted there and back for every item.
TEST(MacSidebar, ListLeavesMeOutAndShortcutsSkipTheComma) {
    const auto drawn = MacSidebar::listGroups();
    // Has to stop the test on failure, because drawn[2] below would otherwise read past the end.
    ASSERT_EQ(drawn.size(), 3u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(drawn[2], (std::vector{MacSidebarItem::guide, MacSidebarItem::setup}));
    EXPECT_EQ(MacSidebar::groups()[2].back(), MacSidebarItem::me);

    const auto menu = MacNav::viewMenuShortcuts();
    ASSERT_EQ(menu.size(), 9u);
    // The keys run from '1' to '9' in menu order, so moving a menu entry changes its shortcut. The
    // comma opens the setup page but is not among these nine.
    for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(menu[i].key, static_cast<char>('1' + i));
    EXPECT_EQ(MacNav::pageForShortcut(','), MacPage::setup);
    EXPECT_EQ(MacNav::pageForShortcut('3'), MacPage::compose);
    EXPECT_EQ(MacNav::pageForShortcut('0'), std::nullopt);
    EXPECT_EQ(MacSidebar::shortcut(MacSidebarItem::me), std::nullopt);
    EXPECT_EQ(MacSidebar::title(MacSidebarItem::compose), "Composer");
    EXPECT_EQ(title(MacPage::linkedIn), "LinkedIn");
    // Every page has an item with the same raw value, and back.
    for (const auto item : MacSidebar::allItems()) EXPECT_EQ(sidebarItemOf(pageOf(item)), item);
}

// All four combinations are listed; an import under way hides the list even when there are
// connections.
TEST(MacNav, LinkedInTabShowsTheListOnlyWithConnectionsAndNoImport) {
    EXPECT_EQ(MacNav::linkedInTab(true, false), MacNav::LinkedInTab::list);
    EXPECT_EQ(MacNav::linkedInTab(true, true), MacNav::LinkedInTab::importGuide);
    EXPECT_EQ(MacNav::linkedInTab(false, false), MacNav::LinkedInTab::importGuide);
    EXPECT_EQ(MacNav::linkedInTab(false, true), MacNav::LinkedInTab::importGuide);
}

// A lower-case x parts the numbers, and a piece that is no number is passed over, so 1400xabcx900
// still gives two. Spaces around the x spoil both pieces, and a third number makes the text
// invalid instead of being ignored.
TEST(MacWindowSize, ForcedSizeNeedsExactlyTwoNumbers) {
    using Size = MacWindowSize::Size;
    const std::vector<std::pair<std::string, std::optional<Size>>> cases{
        {"1400x900", Size{1400, 900}},     {"1400xabcx900", Size{1400, 900}},
        {"1400.5x900", Size{1400.5, 900}}, {"1400X900", std::nullopt},
        {"1400 x 900", std::nullopt},      {"1400", std::nullopt},
        {"1400x900x2", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MacWindowSize::parse(text), expected) << text;
}

// Snapping takes the nearest step, and 3.0 ends at the top step 2.0. Zero, negative, NaN and
// infinite values are not treated as very small or large: they return to the normal 1.0.
TEST(MacTextScale, SnapsStepsAndSizes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [value, snapped] :
         std::vector<std::pair<double, double>>{{1.36, 1.3},
                                                {3.0, 2.0},
                                                {-1, 1.0},
                                                {0, 1.0},
                                                {nan, 1.0},
                                                {inf, 1.0},
                                                {1.1, 1.15},
                                                {0.9, 0.85},
                                                {1.075, 1.0}})  // an exact tie goes to the smaller step
        EXPECT_EQ(MacTextScale::snapped(value), snapped) << value;

    EXPECT_EQ(MacTextScale::bigger(2.0), 2.0);
    EXPECT_EQ(MacTextScale::smaller(0.85), 0.85);
    // The invalid -5 is first snapped to 1.0, and the step up is taken from there.
    EXPECT_EQ(MacTextScale::bigger(-5), 1.15);
    EXPECT_EQ(MacTextScale::sizesUp(34, 3), 34);
    EXPECT_EQ(MacTextScale::sizesUp(9, 1), 10);
    // A size between two steps moves to the next one above it, 12.5 to 13, while 34 is the top and
    // stays put.
    EXPECT_EQ(MacTextScale::sizesUp(12.5, 1), 13);
    EXPECT_EQ(MacTextScale::sizesUp(13, 0), 13);

    using S = MacTextStyle;
    // The zoom is snapped before it is applied: 0.9 becomes 0.85, and 13 times 0.85 is 11.05,
    // shown as 11. Steps up are taken on the unzoomed size and only then multiplied, so nine steps
    // from body stop at 34 and a zoom of 2 makes 68.
    EXPECT_EQ(MacTextScale::pointSize(S::body, 1.0, 0), 13);
    EXPECT_EQ(MacTextScale::pointSize(S::body, 1.15, 0), 15);
    EXPECT_EQ(MacTextScale::pointSize(S::body, 0.9, 0), 11);
    EXPECT_EQ(MacTextScale::pointSize(S::body, 5, 0), 26);
    EXPECT_EQ(MacTextScale::pointSize(S::body, 1, 1), 15);
    EXPECT_EQ(MacTextScale::pointSize(S::caption, 1, 3), 13);
    EXPECT_EQ(MacTextScale::pointSize(S::footnote, 1, 1), 11);
    EXPECT_EQ(MacTextScale::pointSize(S::largeTitle, 2, 2), 68);
    EXPECT_EQ(MacTextScale::pointSize(S::body, 2, 9), 68);
    EXPECT_TRUE(isBoldByDefault(S::headline));
    EXPECT_FALSE(isBoldByDefault(S::body));

    // Only "=" with the first flag set and the other three clear is accepted. Each of the other
    // flags is tried alone, and "+" is refused even with the right flags.
    EXPECT_TRUE(MacTextShortcut::isUnshiftedBigger("=", true, false, false, false));
    EXPECT_FALSE(MacTextShortcut::isUnshiftedBigger("=", true, true, false, false));
    EXPECT_FALSE(MacTextShortcut::isUnshiftedBigger("=", true, false, true, false));
    EXPECT_FALSE(MacTextShortcut::isUnshiftedBigger("=", true, false, false, true));
    EXPECT_FALSE(MacTextShortcut::isUnshiftedBigger("+", true, false, false, false));
}

// Limits are applied last in each of these calculations, so a stored, measured or dragged width
// cannot leave its pane's range.
TEST(MacPaneRule, ClampsFitsDragsAndPicksTheWidth) {
    using P = MacPane;
    EXPECT_EQ(MacPaneRule::clamp(P::card, 200), 260);
    EXPECT_EQ(MacPaneRule::clamp(P::mapList, 400), 360);
    EXPECT_EQ(MacPaneRule::clamp(P::composerTo, 300), 300);

    // A missing or zero measurement gives the default of 190, not the padding alone. Otherwise the
    // padding is added and the sum rounded up, 150.2 + 40 = 190.2 to 191, then held between 128
    // and 360.
    EXPECT_EQ(MacPaneRule::fit(std::nullopt, 40), 190);
    EXPECT_EQ(MacPaneRule::fit(0.0, 40), 190);
    EXPECT_EQ(MacPaneRule::fit(150.2, 40), 191);
    EXPECT_EQ(MacPaneRule::fit(50.0, 10), 128);
    EXPECT_EQ(MacPaneRule::fit(500.0, 10), 360);

    EXPECT_EQ(MacPaneRule::dragged(P::card, 300, 50), 260);  // rightward narrows the card
    // The map list grows with a rightward drag, the opposite of the card: 300 + 100 is 400, cut to
    // 360.
    EXPECT_EQ(MacPaneRule::dragged(P::mapList, 300, 100), 360);
    EXPECT_EQ(MacPaneRule::dragged(P::composerTo, 300, -1000), 240);

    // The measured 250 is ignored for this pane, which falls back to its default of 300. The map
    // list does use its measurement.
    EXPECT_EQ(MacPaneRule::width(P::composerTo, {}, 250.0), 300);
    EXPECT_EQ(MacPaneRule::width(P::mapList, {}, 400.0), 360);
    EXPECT_EQ((MacPaneRule::width(P::card, MacPaneWidths{std::nullopt, 1000, std::nullopt}, std::nullopt)),
              520);
    EXPECT_EQ(MacPaneRule::width(P::mapList, {}, std::nullopt), 190);

    // A width of 300 gives way when there is too little room, but not below the minimum: 240 with
    // 480 available, and 128 with 300.
    EXPECT_EQ(MacPaneRule::mapList(300, 480), 240);
    EXPECT_EQ(MacPaneRule::mapList(300, 300), 128);

    EXPECT_EQ(MacPaneRule::longestNames({"Amy", "Bruno", "Carla", "Dave"}, 2),
              (std::vector<std::string>{"Bruno", "Carla"}));
    EXPECT_EQ(MacPaneRule::longestNames({"Zoë", "Zoe"}, 1),
              std::vector<std::string>{"Zoë"});  // characters, not bytes
    EXPECT_TRUE(MacPaneRule::longestNames({"Amy"}, 0).empty());
    EXPECT_TRUE(MacPaneRule::longestNames({}, 3).empty());
}

// Goes through the store's life in order, each step relying on the file the one before left
// behind: no file, two windows saved, a hand-written file, unreadable ones, and a save over the
// last of those.
TEST(MacPaneStore, RoundTripsKeepsOtherWindowsAndReadsBadFilesAsEmpty) {
    plimsy::testing::ScratchDir dir;
    const auto store = MacPaneStore::inStateDir(dir / "state");
    EXPECT_EQ(store.load("main"), MacPaneWidths{});  // no file yet

    store.save(MacPaneWidths{200.5, 300, std::nullopt}, "main");
    // Saving a second window must keep the first one's entry. A window without widths is stored as
    // an empty object, and unset widths are left out, not written as null.
    store.save(MacPaneWidths{}, "other");
    EXPECT_EQ(*readFileIfPresent(store.file()), R"({"main":{"card":300,"mapList":200.5},"other":{}})");
    EXPECT_EQ(store.load("main"), (MacPaneWidths{200.5, 300, std::nullopt}));

    // A null width reads as unset and the unknown key is skipped, without losing the valid width
    // beside them.
    writeFileAtomically(store.file(), R"({"main":{"card":null,"composerTo":250,"extra":1}})");
    EXPECT_EQ(store.load("main"), (MacPaneWidths{std::nullopt, std::nullopt, 250}));

    // An array at the top level, a width given as text, and broken JSON: each yields no widths
    // instead of an error, so a damaged file costs only the saved layout.
    for (const auto* bad : {"[1,2]", R"({"main":{"card":"300"}})", "{not json"}) {
        writeFileAtomically(store.file(), bad);
        EXPECT_EQ(store.load("main"), MacPaneWidths{}) << bad;
    }
    // The file still holds the broken JSON from the loop's last round, so this shows that a save
    // replaces it with a valid file.
    store.save(MacPaneWidths{std::nullopt, 280, std::nullopt}, "main");
    EXPECT_EQ(*readFileIfPresent(store.file()), R"({"main":{"card":280}})");
}
