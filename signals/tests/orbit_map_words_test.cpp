// The orbit map's words, with counts grouped by the locale.
#include <gtest/gtest.h>

#include "signals/orbit-map/mac_orbit_map_copy.h"

using namespace plimsy;
namespace orbit_map_words_test {

namespace Copy = MacOrbitMapCopy;

// Compares the texts built for the orbit map with their exact wording, then the fixed word lists.
// The first test runs a table of finished texts through one loop, with the locale given in the
// call wherever a count is grouped. The second walks the enum lists in their own order, so a
// changed order fails as well as a changed word.
TEST(OrbitMapWords, BuiltTexts) {
    // Each pair holds the built text and the expected one. The total in brackets is left out when
    // it equals the count, as with 12 of 12, and a missing pull drops its part along with the
    // separator. One person is singular, while 0 takes the plural. For the zoom, 1.125 * 100 =
    // 112.5 becomes 113. Without a way to reach someone, the help names an email for the email
    // handoff and a number for the other three.
    const std::vector<std::pair<std::string, std::string>> cases{
        {Copy::unplaced(12, 12, "en_US"), "UNPLACED \u00b7 12"},
        {Copy::unplaced(12, 40, "en_US"), "UNPLACED \u00b7 12 (of 40)"},
        {Copy::unplaced(1200, 4000, "en_US"), "UNPLACED \u00b7 1,200 (of 4,000)"},
        {Copy::unplaced(1200, 4000, "de_DE"), "UNPLACED \u00b7 1.200 (of 4.000)"},
        {Copy::hoverDetail(Layer::community, Ring::fourth, std::nullopt), "Community \u00b7 4th"},
        {Copy::hoverDetail(Layer::friend_, Ring::inner, Pull::leanIn),
         "Friend \u00b7 Inner \u00b7 Lean Into"},
        {Copy::overflow(20, "en_US"), "+20"},
        {Copy::overflow(1500, "de_DE"), "+1.500"},
        {Copy::overflowHover(1500, Layer::social, Ring::second, "en_US"),
         "1,500 more in Social \u00b7 2nd \u2014 click to see them in the Grid"},
        {Copy::overflowList(3, Layer::business, Ring::outer, "en_US"),
         "3 more in Business \u00b7 Outer \u2014 click to list everyone here"},
        {Copy::cellTitle({Layer::family, Ring::third}, 1, "en_US"), "Family \u00b7 3rd \u00b7 1 person"},
        {Copy::cellTitle({Layer::family, Ring::third}, 0, "en_US"), "Family \u00b7 3rd \u00b7 0 people"},
        {Copy::cellTitle({Layer::providers, Ring::inner}, 1204, "de_DE"),
         "Providers \u00b7 Inner \u00b7 1.204 people"},
        {Copy::focusHint("Ann Lee", true), "Ann Lee is placed \u00b7 Providers have no pull"},
        {Copy::focusHint("Ann Lee", false),
         "Ann Lee is placed \u00b7 click their dot's inner edge to Lean Into, the middle to Hold, the outer "
         "edge to "
         "Let Drift (or L \u00b7 H \u00b7 D)"},
        {Copy::zoomed(1.25), "125%"},
        {Copy::zoomed(4), "400%"},
        {Copy::zoomed(1.234), "123%"},
        {Copy::zoomed(1.125), "113%"},    // a half rounds away from zero
        {Copy::zoomed(12.345), "1235%"},  // never grouped
        {Copy::counts(12, 3400, "en_US"), "12 in 90 days \u00b7 3,400 in total"},
        {Copy::counts(1000, 3400, "de_DE"), "1.000 in 90 days \u00b7 3.400 in total"},
        {Copy::moreGroups(2, "en_US"), "+2 more"},
        {Copy::cellAll(1204, "en_US"), "All 1,204"},
        {Copy::cellChecked(1204, "de_DE"), "1.204 checked"},
        {Copy::accessibility(4000, 3, "en_US"), "Orbit map \u00b7 4,000 placed \u00b7 3 unplaced"},
        {Copy::handoffHelp(MacHandoff::email, true), "Opens your email app, or Gmail in your browser"},
        {Copy::handoffHelp(MacHandoff::call, true), "Opens your Mac's Phone app"},
        {Copy::handoffHelp(MacHandoff::message, true), "Opens your Mac's Messages app"},
        {Copy::handoffHelp(MacHandoff::faceTime, true), "Opens your Mac's FaceTime app"},
        {Copy::handoffHelp(MacHandoff::email, false), "No email on this Mac's card"},
        {Copy::handoffHelp(MacHandoff::message, false), "No number on this Mac's card"},
        {Copy::handoffHelp(MacHandoff::call, false), "No number on this Mac's card"},
        {Copy::handoffHelp(MacHandoff::faceTime, false), "No number on this Mac's card"},
    };
    // EXPECT_EQ carries on after a mismatch and prints both texts, so one run shows every wrong
    // entry.
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST(OrbitMapWords, WordLists) {
    std::vector<std::string_view> rings;
    // Collected in the order of allRings, from the inside out; the comparison below depends on
    // that order.
    for (Ring ring : allRings) rings.push_back(Copy::ring(ring));
    EXPECT_EQ(rings, (std::vector<std::string_view>{"Inner", "2nd", "3rd", "4th", "Outer"}));
    EXPECT_EQ(Copy::type(Layer::friend_), "Friend");
    EXPECT_EQ(Copy::pull(Pull::letDrift), "Let Drift");
    std::vector<std::string_view> edges;
    // The edges carry the same words as the pulls, as a click on an edge of the dot sets that
    // pull.
    for (MacMapEdge edge : MacMapEdges::allCases) edges.push_back(Copy::edge(edge));
    EXPECT_EQ(edges, (std::vector<std::string_view>{"Lean Into", "Hold", "Let Drift"}));
    EXPECT_EQ(Copy::tab(MacOrbitView::grid), "Grid");
    EXPECT_EQ(Copy::handoff(MacHandoff::faceTime), "FaceTime");
    // This is the minus sign U+2212, not the hyphen on the keyboard, and the two do not compare
    // equal.
    EXPECT_EQ(Copy::zoomOut, "\u2212");
    // The map selects several with the desktop's Ctrl key, and the hint says so.
    EXPECT_TRUE(Copy::legend.ends_with("Ctrl-click to select several"));
}

}  // namespace orbit_map_words_test
