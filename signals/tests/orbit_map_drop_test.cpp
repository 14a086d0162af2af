// What a point on the orbit map hits, what a drop there means, and how drops and edge clicks
// change the placing state over the preview sinks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "orbit_map_support.h"
#include "placing_support.h"
#include "signals/orbit-map/mac_map_focus.h"
#include "signals/orbit-map/mac_map_zoom.h"
#include "signals/orbit-map/mac_orbit_map.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

using namespace plimsy;
using orbit_map_support::mapRow;
using placing_support::FailingPreviewSink;
using placing_support::placingClock;

namespace orbit_map_drop_test {

// The 990 × 756 example area: centre (590, 350), edges ≈ 26, 77.6, 134.5, 197.8, 261.7, 320.
MacOrbitMapLayout exampleLayout(const std::vector<MacPersonRow>& rows = {}) {
    return MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, 990, 756);
}

// The map point at a distance from the centre in the Type's centre direction.
MacMapPoint towards(const MacOrbitMapLayout& layout, Layer layer, double distance) {
    const double a = MacOrbitMapLayout::angle(layer);
    return {layout.cx + distance * std::cos(a), layout.cy + distance * std::sin(a)};
}

struct World {
    std::shared_ptr<FailingPreviewSink> sink;
    MacPlacing placing;
    explicit World(std::vector<MacPersonRow> rows, int failOn = 0)
        : sink(std::make_shared<FailingPreviewSink>(rows, failOn)), placing(rows, sink, placingClock) {}
    std::vector<MacLine> lines(const std::string& id) const { return placing.row(id)->lines; }
};

std::vector<MacPersonRow> dropPeople() {
    return {mapRow("ann", {MacLine(Layer::friend_, Ring::second, Pull::leanIn)}, "Ann Lee"),
            mapRow("bo", {}, "Bo Chan"), mapRow("cy", {MacLine(Layer::social)}, "Cy Dee"),
            mapRow("di", {MacLine(Layer::providers, Ring::third)}, "Di Fox")};
}

TEST(OrbitMapHit, RingsTypesAndCells) {
    MacOrbitMapLayout layout = exampleLayout();
    EXPECT_EQ(layout.ring(590, 350), std::nullopt);  // the centre disc
    EXPECT_EQ(layout.ring(590 + 25.9, 350), std::nullopt);
    EXPECT_EQ(layout.ring(590 + 26, 350), Ring::inner);  // on the inner edge: inside
    MacOrbitMapLayout whole = layout;
    whole.edges[1] = 80;
    EXPECT_EQ(whole.ring(590 + 80, 350), Ring::second);  // on an edge: the ring outside
    EXPECT_EQ(whole.ring(590 + 79.999, 350), Ring::inner);
    EXPECT_EQ(layout.ring(590 + 319.99, 350), Ring::outer);
    EXPECT_EQ(layout.ring(590 + 320, 350), std::nullopt);
    EXPECT_EQ(layout.cell(590 + 320, 350), std::nullopt);

    EXPECT_EQ(layout.layer(590, 350), std::nullopt);
    EXPECT_EQ(layout.layer(590 + 1, 350), Layer::friend_);
    EXPECT_EQ(layout.layer(590 + 1, 350 - 300), Layer::family);  // either side of the ring-label lane
    EXPECT_EQ(layout.layer(590 - 1, 350 - 300), Layer::community);
    EXPECT_EQ(layout.layer(590 - 300, 350), Layer::providers);
    EXPECT_EQ(layout.layer(590 - 300, 350 - 1), Layer::providers);
    const MacMapPoint business = towards(layout, Layer::business, 100);
    EXPECT_EQ(layout.cell(business.x, business.y), (MacMapCell{Layer::business, Ring::second}));
}

TEST(OrbitMapHit, DotsAndOverflowMarkers) {
    MacOrbitMapLayout layout = exampleLayout();
    MacMapDot first{"a", Layer::friend_, Ring::inner, std::nullopt, 100, 100, "A", false, 10};
    MacMapDot second{"b", Layer::friend_, Ring::inner, std::nullopt, 110, 100, "B", false, 10};
    layout.dots = {first, second};
    EXPECT_EQ(layout.hit(103, 100), first);  // both reach: the nearer
    EXPECT_EQ(layout.hit(107, 100), second);
    EXPECT_EQ(layout.hit(105, 100), first);  // equal distance: the earlier
    EXPECT_EQ(layout.hit(92, 100), first);   // radius 5 plus the slop of 3
    EXPECT_EQ(layout.hit(91.9, 100), std::nullopt);

    // A marker answers within face/2 whatever the dot size.
    MacOrbitMapLayout crowded = exampleLayout(orbit_map_support::cellOf(60, Layer::friend_, Ring::inner));
    const MacMapOverflow marker = crowded.overflow.at(0);
    EXPECT_EQ(crowded.overflowHit(marker.x + 13, marker.y), marker);
    EXPECT_EQ(crowded.overflowHit(marker.x + 13.01, marker.y), std::nullopt);
    const MacMapDot& shown = crowded.dots.at(7);
    EXPECT_EQ(crowded.hit(shown.x + 0.5, shown.y)->id(), shown.id());
}

TEST(OrbitMapDrop, WhatADropMeans) {
    MacOrbitMapLayout layout = exampleLayout();
    const MacMapPoint friendSecond = towards(layout, Layer::friend_, 100);
    const MacMapPoint socialOuter = towards(layout, Layer::social, 300);
    const MacMapCell fromFriendSecond{Layer::friend_, Ring::second};
    const MacMapCell fromFriendInner{Layer::friend_, Ring::inner};

    struct Case {
        std::optional<MacMapCell> from;
        MacMapPoint at;
        MacMapDrop meaning;
    };
    const std::vector<Case> cases{
        {fromFriendSecond, {590, 350}, MacMapDrop::nothing()},        // the centre
        {std::nullopt, {590 + 10, 350}, MacMapDrop::nothing()},       // inside the centre disc
        {fromFriendSecond, {590 + 400, 350}, MacMapDrop::nothing()},  // beyond the outer edge
        {fromFriendSecond, friendSecond, MacMapDrop::nothing()},      // back where it was
        {fromFriendInner, friendSecond, MacMapDrop::toRing("ann", Layer::friend_, Ring::second)},
        {fromFriendInner, socialOuter, MacMapDrop::move("ann", Layer::friend_, Layer::social, Ring::outer)},
        {std::nullopt, socialOuter, MacMapDrop::place("ann", Layer::social, Ring::outer)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(layout.drop("ann", cases[i].from, cases[i].at.x, cases[i].at.y), cases[i].meaning) << i;
    }
}

TEST(OrbitMapDrop, ApplyingDrops) {
    World world(dropPeople());
    MacPlacing& placing = world.placing;

    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::nothing(), placing));
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::toRing("nobody", Layer::friend_, Ring::inner), placing));
    // Ring and move need a placed line in the Type they start from.
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::toRing("bo", Layer::friend_, Ring::inner), placing));
    EXPECT_FALSE(
        MacOrbitMap::apply(MacMapDrop::move("cy", Layer::social, Layer::family, Ring::inner), placing));
    EXPECT_TRUE(placing.undoStack().empty());

    EXPECT_TRUE(MacOrbitMap::apply(MacMapDrop::toRing("ann", Layer::friend_, Ring::inner), placing));
    EXPECT_EQ(world.lines("ann"), (std::vector<MacLine>{MacLine(Layer::friend_, Ring::inner, Pull::leanIn)}));

    EXPECT_TRUE(
        MacOrbitMap::apply(MacMapDrop::move("ann", Layer::friend_, Layer::social, Ring::fourth), placing));
    EXPECT_EQ(world.lines("ann"), (std::vector<MacLine>{MacLine(Layer::social, Ring::fourth, Pull::leanIn)}));

    // From the tray: placed in the Type at the Ring.
    EXPECT_TRUE(MacOrbitMap::apply(MacMapDrop::place("bo", Layer::family, Ring::second), placing));
    EXPECT_EQ(world.lines("bo"), (std::vector<MacLine>{MacLine(Layer::family, Ring::second, Pull::hold)}));
    EXPECT_FALSE(placing.picker().has_value());
    // A pending line of the Type takes the Ring.
    EXPECT_TRUE(MacOrbitMap::apply(MacMapDrop::place("cy", Layer::social, Ring::outer), placing));
    EXPECT_EQ(world.lines("cy"), (std::vector<MacLine>{MacLine(Layer::social, Ring::outer, Pull::hold)}));

    // Already placed in the Type: nothing changes.
    const std::size_t steps = placing.undoStack().size();
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::place("bo", Layer::family, Ring::inner), placing));
    EXPECT_EQ(world.lines("bo"), (std::vector<MacLine>{MacLine(Layer::family, Ring::second, Pull::hold)}));
    EXPECT_EQ(placing.undoStack().size(), steps);
    EXPECT_EQ(world.sink->placements().at("bo|family").ring, Ring::second);
}

TEST(OrbitMapDrop, APlaceThatDoesNotTakeLeavesNoNewPendingLine) {
    // The sink's first write fails: the Ring does not take.
    World fresh(dropPeople(), 1);
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::place("bo", Layer::business, Ring::inner), fresh.placing));
    EXPECT_TRUE(fresh.lines("bo").empty());
    ASSERT_TRUE(fresh.placing.toast().has_value());
    EXPECT_EQ(fresh.placing.toast()->kind, MacPlacingToast::Kind::failed);

    // A pending line that was there before the drop stays.
    World pending(dropPeople(), 1);
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::place("cy", Layer::social, Ring::inner), pending.placing));
    EXPECT_EQ(pending.lines("cy"), (std::vector<MacLine>{MacLine(Layer::social)}));

    // Without a sink that can place there is no picker and nothing to undo.
    World readOnly(dropPeople());
    readOnly.sink->live = false;
    EXPECT_FALSE(MacOrbitMap::apply(MacMapDrop::place("bo", Layer::friend_, Ring::inner), readOnly.placing));
    EXPECT_TRUE(readOnly.lines("bo").empty());
    EXPECT_EQ(readOnly.placing.toast()->kind, MacPlacingToast::Kind::notYet);
}

TEST(OrbitMapFocus, EdgesOfTheFocusedDot) {
    MacOrbitMapLayout layout = exampleLayout();
    const MacMapDot friendDot{"ann", Layer::friend_, Ring::second, Pull::leanIn, 690, 350, "AL", false, 26};
    const MacMapDot providersDot{"di", Layer::providers, Ring::third, std::nullopt, 440, 350, "DF", false,
                                 26};

    EXPECT_EQ(layout.edge(friendDot, 695, 350), MacMapEdge::centre);  // exactly 5 farther
    EXPECT_EQ(layout.edge(friendDot, 695.01, 350), MacMapEdge::outer);
    EXPECT_EQ(layout.edge(friendDot, 684.99, 350), MacMapEdge::inner);
    EXPECT_EQ(layout.edge(friendDot, 690, 360),
              MacMapEdge::centre);                     // beside the centre, same distance about
    EXPECT_TRUE(layout.onFocus(friendDot, 713, 350));  // focused size 40 plus the slop
    EXPECT_EQ(layout.edge(friendDot, 713.01, 350), std::nullopt);
    EXPECT_EQ(layout.edge(providersDot, 440, 350), std::nullopt);

    World world(dropPeople());
    MacPlacing& placing = world.placing;
    EXPECT_TRUE(MacOrbitMap::apply(MacMapEdge::outer, MacMapFocus{"ann", Layer::friend_}, placing));
    EXPECT_EQ(world.lines("ann").front().pull, Pull::letDrift);
    EXPECT_FALSE(
        MacOrbitMap::apply(MacMapEdge::outer, MacMapFocus{"ann", Layer::friend_}, placing));  // no change
    EXPECT_FALSE(MacOrbitMap::apply(MacMapEdge::inner, MacMapFocus{"di", Layer::providers}, placing));
    EXPECT_FALSE(
        MacOrbitMap::apply(MacMapEdge::inner, MacMapFocus{"cy", Layer::social}, placing));  // no Ring
    EXPECT_FALSE(MacOrbitMap::apply(MacMapEdge::inner, MacMapFocus{"nobody", Layer::social}, placing));

    // The focused line's dot, and where the focus goes after a drop.
    MacOrbitMapLayout placed = exampleLayout(dropPeople());
    EXPECT_EQ(placed.dotFor({"ann", Layer::friend_})->ring, Ring::second);
    EXPECT_EQ(placed.dotFor({"ann", Layer::social}), std::nullopt);
    const MacMapDrop moved = MacMapDrop::move("ann", Layer::friend_, Layer::social, Ring::outer);
    EXPECT_EQ(MacMapFocus::after(moved, true),
              (MacMapFocus::AfterDrop{MacMapFocus{"ann", Layer::social}, "ann"}));
    EXPECT_EQ(MacMapFocus::after(MacMapDrop::place("bo", Layer::family, Ring::inner), true).focus,
              (MacMapFocus{"bo", Layer::family}));
    EXPECT_EQ(MacMapFocus::after(moved, false), MacMapFocus::AfterDrop{});
    EXPECT_EQ(MacMapFocus::after(MacMapDrop::nothing(), true), MacMapFocus::AfterDrop{});
}

}  // namespace orbit_map_drop_test
