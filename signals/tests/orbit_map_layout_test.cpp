// The orbit map's layout: the circle, rings and labels of an area, dot sizes and positions,
// overflow markers, the tray, filters and initials.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "orbit_map_support.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

using namespace plimsy;
using orbit_map_support::cellOf;
using orbit_map_support::mapRow;

namespace orbit_map_layout_test {

// Expected values below are written to three decimals, so they are compared within a thousandth.
// Values that come out whole, such as the centre, use EXPECT_EQ.
constexpr double near = 1e-3;

// Leaves the metrics at their default, so the worked numbers in these tests hold for the standard
// tray, side and face sizes. A nullopt filter lets everything through.
MacOrbitMapLayout inExampleArea(const std::vector<MacPersonRow>& rows,
                                std::optional<Layer> type = std::nullopt,
                                std::optional<Ring> ring = std::nullopt) {
    return MacOrbitMapLayout::build(rows, type, ring, 990, 756);
}

// Screen y grows downwards, so 0 is to the right and positive angles turn clockwise. atan2 answers
// between -180 and 180: Community's direction of 240 reads as -120 here, and expected values must
// be written in that range.
double degreesOf(const MacOrbitMapLayout& layout, double x, double y) {
    return std::atan2(y - layout.cy, x - layout.cx) * 180 / std::numbers::pi;
}

TEST(OrbitMapLayout, ExampleAreaCircleRingsAndLabels) {
    MacOrbitMapLayout layout = inExampleArea({});
    // The numbers fit a tray of 190: 800 is left beside it, and half of that puts the centre at
    // 590. The 400 to the right edge less the side margin of 80 gives the outer radius of 320.
    EXPECT_EQ(layout.cx, 590);
    EXPECT_EQ(layout.cy, 350);
    EXPECT_EQ(layout.outer(), 320);
    // Six edges bound five rings: ring i lies between edges[i] and edges[i + 1], and the first
    // edge is the rim of the centre disc.
    const std::vector<double> edges{26, 77.634, 134.538, 197.763, 261.692, 320};
    ASSERT_EQ(layout.edges.size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) EXPECT_NEAR(layout.edges[i], edges[i], near) << i;

    // Each label's middle lies 9 inside its ring's outer edge, straight above the centre: for
    // Inner, 350 - 77.634 + 9 = 281.366.
    const std::vector<double> ringY{281.366, 224.462, 161.237, 97.308, 39};
    ASSERT_EQ(layout.ringLabels.size(), 5u);
    for (std::size_t i = 0; i < ringY.size(); ++i) {
        EXPECT_EQ(layout.ringLabels[i].key, allRings[i]);
        EXPECT_EQ(layout.ringLabels[i].x, 590);
        EXPECT_NEAR(layout.ringLabels[i].y, ringY[i], near) << i;
        EXPECT_EQ(layout.ringLabels[i].side, 0);
    }

    ASSERT_EQ(layout.typeLabels.size(), 6u);
    const auto& family = layout.typeLabels[0];
    EXPECT_EQ(family.key, Layer::family);
    // Type labels stand 15 outside the circle, at radius 335. Family points to -60 degrees, so x =
    // 590 + 335 × 0.5 = 757.5 and y = 350 - 335 × 0.866 = 59.881.
    EXPECT_NEAR(family.x, 757.5, near);
    EXPECT_NEAR(family.y, 59.881, near);
    EXPECT_NEAR(layout.typeLabels[1].x, 925, near);
    EXPECT_NEAR(layout.typeLabels[1].y, 350, near);
    EXPECT_EQ(layout.typeLabels[4].key, Layer::providers);
    EXPECT_NEAR(layout.typeLabels[4].x, 255, near);
    EXPECT_EQ(layout.typeLabels[5].key, Layer::community);  // last, after Providers
    std::vector<int> sides;
    for (const auto& label : layout.typeLabels) sides.push_back(label.side);
    // The side says which way the text runs from its anchor: 1 to the right, -1 to the left, so
    // labels on both halves grow away from the circle.
    EXPECT_EQ(sides, (std::vector<int>{1, 1, 1, -1, -1, -1}));

    // No one placed: no dots or markers, the full dot size.
    EXPECT_TRUE(layout.dots.empty());
    EXPECT_TRUE(layout.overflow.empty());
    EXPECT_EQ(layout.dot, 26);
    EXPECT_TRUE(layout.faces());
    EXPECT_EQ(layout.footTop(), 700);
    EXPECT_EQ(layout.placedLines(), 0);
}

// The same cell with 1, 2 and 60 people: first a full-size dot, then smaller dots on more tracks,
// and at the smallest size a marker for those who still have no place.
TEST(OrbitMapLayout, FriendInnerShrinksAndOverflows) {
    MacOrbitMapLayout one = inExampleArea(cellOf(1, Layer::friend_, Ring::inner));
    ASSERT_EQ(one.dots.size(), 1u);
    EXPECT_EQ(one.dots[0].size, 26);
    // A lone dot sits halfway across the ring: (26 + 77.634) / 2 = 51.817.
    EXPECT_NEAR(one.distance(one.dots[0].x, one.dots[0].y), 51.817, near);
    EXPECT_NEAR(degreesOf(one, one.dots[0].x, one.dots[0].y), 0, 1e-9);  // alone, in the middle of its track
    EXPECT_EQ(one.dots[0].id(), "p0|friend");

    MacOrbitMapLayout two = inExampleArea(cellOf(2, Layer::friend_, Ring::inner));
    ASSERT_EQ(two.dots.size(), 2u);
    // Two full dots side by side across the ring would need 52, but it is 51.634 wide, so both
    // shrink.
    EXPECT_NEAR(two.dots[0].size, 23.8165, near);
    EXPECT_EQ(two.dot, two.dots[0].size);
    // One dot on the inner track, the other on the outer one.
    EXPECT_LT(two.distance(two.dots[0].x, two.dots[0].y), two.distance(two.dots[1].x, two.dots[1].y));
    EXPECT_TRUE(two.overflow.empty());

    MacOrbitMapLayout sixty = inExampleArea(cellOf(60, Layer::friend_, Ring::inner));
    EXPECT_EQ(sixty.dot, 5);
    EXPECT_FALSE(sixty.faces());
    ASSERT_EQ(sixty.dots.size(), 40u);
    std::set<long> tracks;
    // Distances are rounded to thousandths before they go into the set, or floating-point noise
    // would make one track count as several.
    for (const auto& d : sixty.dots) tracks.insert(std::lround(sixty.distance(d.x, d.y) * 1000));
    EXPECT_EQ(tracks.size(), 7u);
    // The first forty people in row order have the dots.
    EXPECT_EQ(sixty.dots.back().row, "p39");
    ASSERT_EQ(sixty.overflow.size(), 1u);
    const MacMapOverflow& marker = sixty.overflow[0];
    EXPECT_EQ(marker.hidden, 20);
    EXPECT_EQ(marker.layer, Layer::friend_);
    EXPECT_EQ(marker.ring, Ring::inner);
    // The marker is in the middle of the ring, at radius 51.817, with its centre half a face (13)
    // in from the sector's end at 24 degrees. 13 / 51.817 radians is 14.374 degrees, and 24 -
    // 14.374 = 9.626.
    EXPECT_NEAR(marker.x, 641.088, near);
    EXPECT_NEAR(marker.y, 358.664, near);
    EXPECT_NEAR(degreesOf(sixty, marker.x, marker.y), 9.626, near);
    // Placed lines include the hidden ones: 40 dots and 20 behind the marker.
    EXPECT_EQ(sixty.placedLines(), 60);
}

TEST(OrbitMapLayout, DotsStayInTheirCellAndRingsShareOneSize) {
    std::vector<MacPersonRow> rows;
    for (Layer layer : allLayers) {
        for (Ring ring : allRings) {
            // The crowd grows by 13 with each step in the Ring's number, so the rings differ in
            // how tightly they are packed and one shared size per ring is a real constraint.
            auto cell =
                cellOf(7 + static_cast<int>(ring) * 13, layer, ring, std::string(rawValue(layer)) + "-");
            rows.insert(rows.end(), cell.begin(), cell.end());
        }
    }
    MacOrbitMapLayout layout = MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, 1200, 800);
    std::map<Ring, std::set<double>> sizes;
    for (const MacMapDot& d : layout.dots) {
        EXPECT_EQ(layout.cell(d.x, d.y), (MacMapCell{d.layer, d.ring})) << d.id();
        // The plain difference of the two angles would be wrong for Community, where atan2 gives
        // about -120 and the Type's angle is 240. apart measures the short way round.
        const double off = MacOrbitMapLayout::apart(std::atan2(d.y - layout.cy, d.x - layout.cx),
                                                    MacOrbitMapLayout::angle(d.layer));
        // Sectors are 60 degrees wide, but dot centres keep within 24 of the middle, which leaves
        // 12 degrees free between neighbouring Types.
        EXPECT_LE(off, 24 * std::numbers::pi / 180 + 1e-9) << d.id();
        sizes[d.ring].insert(d.size);
    }
    // The set holds exact doubles, so a single entry means every dot of the ring got the identical
    // size, whatever its Type.
    for (const auto& [ring, each] : sizes) EXPECT_EQ(each.size(), 1u) << rawValue(ring);
    EXPECT_EQ(layout.placedLines(), static_cast<std::int64_t>(rows.size()));
    // Dots in sector order, then Ring order.
    EXPECT_EQ(layout.dots.front().layer, Layer::family);
    EXPECT_EQ(layout.dots.back().layer, Layer::community);
    EXPECT_EQ(layout.dots.back().ring, Ring::outer);
    // No marker covers a ring label.
    for (const MacMapOverflow& marker : layout.overflow) {
        for (const auto& label : layout.ringLabels)
            EXPECT_FALSE(layout.badgeCovers(label, marker.x, marker.y));
    }
}

TEST(OrbitMapLayout, FamilyAndCommunityGiveArcToTheRingLabels) {
    // Same crowd, same size: the lane takes from Family and Community only.
    auto hiddenIn = [](Layer layer) {
        // Sixty people in Inner is the crowd that hides 20 in Friend's cell above, so anything
        // over 20 here is the cost of the lane. Without a marker nobody is hidden, hence the 0.
        MacOrbitMapLayout layout = inExampleArea(cellOf(60, layer, Ring::inner));
        return layout.overflow.empty() ? 0 : layout.overflow[0].hidden;
    };
    EXPECT_EQ(hiddenIn(Layer::social), 20);
    EXPECT_GT(hiddenIn(Layer::family), 20);
    EXPECT_EQ(hiddenIn(Layer::family), hiddenIn(Layer::community));

    // The cut: nothing without a lane, never more than a third of the arc.
    EXPECT_EQ(MacOrbitMapLayout::laneCut(0, 50, 1), 0);
    // Half the lane is 20, and the 6 degrees a sector leaves free at its end (π / 30 radians)
    // already give 100 × π / 30 = 10.47 of it, so 9.53 is cut. At radius 10 the cut would be 18.95
    // and is capped at 8 / 3. At radius 200 the free part is 20.94, more than needed, so nothing
    // is cut.
    EXPECT_NEAR(MacOrbitMapLayout::laneCut(40, 100, 0.8), 20 - 100 * std::numbers::pi / 30, 1e-12);
    EXPECT_NEAR(MacOrbitMapLayout::laneCut(40, 10, 0.8), 10.0 * 0.8 / 3, 1e-12);
    EXPECT_EQ(MacOrbitMapLayout::laneCut(40, 200, 0.8), 0);

    // Community's marker sits at the other end of its sector, away from the lane.
    MacOrbitMapLayout community = inExampleArea(cellOf(60, Layer::community, Ring::inner));
    ASSERT_EQ(community.overflow.size(), 1u);
    const double markerAngle = degreesOf(community, community.overflow[0].x, community.overflow[0].y);
    // Community's sector starts at 240 - 24 = 216, and 360 is taken off to match atan2's range.
    // The marker stands the same 14.374 degrees inside that start as Friend's does inside its end.
    EXPECT_NEAR(markerAngle, 216 - 360 + 14.374, 0.01);
}

TEST(OrbitMapLayout, TrayFiltersAndLines) {
    std::vector<MacPersonRow> rows{
        mapRow("u1", {}),
        mapRow("two", {MacLine(Layer::friend_, Ring::second), MacLine(Layer::business, Ring::outer)}),
        mapRow("pending", {MacLine(Layer::social)}),  // a Type without a Ring is unplaced
        mapRow("fam", {MacLine(Layer::family, Ring::inner, Pull::leanIn)}),
    };
    MacOrbitMapLayout all = inExampleArea(rows);
    EXPECT_EQ(all.tray, (std::vector<std::string>{"u1", "pending"}));
    // There is one dot for each placed line and not for each person, so "two" appears twice.
    ASSERT_EQ(all.dots.size(), 3u);
    // "fam" comes after "two" in the rows but first here, because dots follow the sectors and
    // Family is the first of them.
    EXPECT_EQ(all.dots[0].id(), "fam|family");
    EXPECT_EQ(all.dots[0].pull, Pull::leanIn);
    EXPECT_EQ(all.dots[1].id(), "two|friend");
    EXPECT_EQ(all.dots[2].id(), "two|business");

    MacOrbitMapLayout friends = inExampleArea(rows, Layer::friend_);
    ASSERT_EQ(friends.dots.size(), 1u);
    EXPECT_EQ(friends.dots[0].row, "two");
    EXPECT_EQ(friends.tray, all.tray);  // "fam" is neither a dot nor in the tray

    // Both filters must hold for the same line: "two" is in Friend but at Second, and "fam" is at
    // Inner but in Family, so neither matches.
    EXPECT_TRUE(inExampleArea(rows, Layer::friend_, Ring::inner).dots.empty());
    EXPECT_EQ(inExampleArea(rows, std::nullopt, Ring::outer).dots.size(), 1u);
}

TEST(OrbitMapLayout, AreaSmallerThanTheTrayStillBuilds) {
    MacOrbitMapLayout layout =
        MacOrbitMapLayout::build(cellOf(30, Layer::social, Ring::outer), std::nullopt, std::nullopt, 100, 40);
    // The area is narrower than the tray, so no width is left to halve and the centre stays at the
    // tray's edge instead of moving left of it. The height is likewise held at 0.
    EXPECT_EQ(layout.cx, 190);
    EXPECT_EQ(layout.cy, 0);
    // The radius has a floor of 47, so the rings outside the centre disc of 26 keep some width
    // even in an area of 0 by 0.
    EXPECT_EQ(layout.outer(), 47);
    EXPECT_EQ(layout.edges.front(), 26);
    EXPECT_EQ(layout.placedLines(), 30);
    EXPECT_GE(layout.dot, 5);
    EXPECT_EQ(MacOrbitMapLayout::build({}, std::nullopt, std::nullopt, 0, 0).outer(), 47);
}

TEST(OrbitMapLayout, Initials) {
    // Two or more words give the first letter of the first two, and a hyphen or a no-break space
    // parts words as a space does. A single word gives its first two letters. Words such as "42"
    // and "9Ω" are passed over, and "?" stands in when nothing is left. Letters are whole
    // characters, not bytes, and upper-casing can lengthen them: "ßeta" gives SS and E.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"anne-marie o'neil", "AM"},
        {"Cher", "CH"},
        {"42 Street", "ST"},
        {"42 7", "?"},
        {"", "?"},
        {"o'neil", "ON"},
        {"--  Bo", "BO"},
        {"Ada Lovelace King", "AL"},
        {"Ada  Mae Lane", "AM"},
        {"Ada", "AD"},
        {"élodie durand", "ÉD"},
        {"Zoë", "ZO"},
        {"Łukasz", "ŁU"},
        {"李 小龙", "李小"},
        {"9Ω ßeta", "SSE"},
        {"Ana\u00a0Rosa", "AR"},
    };
    for (const auto& [name, initials] : cases) EXPECT_EQ(MacOrbitMapLayout::initials(name), initials) << name;

    EXPECT_EQ(MacOrbitMapLayout::initialsSize(26), 26 * 0.4);
    // Two fifths of 5 would be 2, so the size is raised to 5.
    EXPECT_EQ(MacOrbitMapLayout::initialsSize(5), 5);
    EXPECT_TRUE(MacOrbitMapLayout::twoLettersFit(10.4, 26));
    EXPECT_FALSE(MacOrbitMapLayout::twoLettersFit(5, 10));
}

TEST(OrbitMapLayout, AnglesAndBoxes) {
    // Type angles run on from -60 to 240 without wrapping, so they can't be compared directly with
    // what atan2 returns.
    EXPECT_EQ(MacOrbitMapLayout::angleDegrees(Layer::family), -60);
    EXPECT_EQ(MacOrbitMapLayout::angleDegrees(Layer::providers), 180);
    EXPECT_EQ(MacOrbitMapLayout::angleDegrees(Layer::community), 240);
    // Spokes are the borders between sectors: 270 lies midway between Community at 240 and Family
    // at -60, which is 300. That is straight up, where the ring labels stand.
    EXPECT_NEAR(MacOrbitMapLayout::spokes()[5], 270 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(MacOrbitMapLayout::apart(0.1, 2 * std::numbers::pi - 0.1), 0.2, 1e-12);
    // The plain difference is 6 radians, more than half a turn, so the answer is the rest of the
    // circle, about 0.283.
    EXPECT_NEAR(MacOrbitMapLayout::apart(-3, 3), 2 * std::numbers::pi - 6, 1e-12);

    MacOrbitMapLayout layout = inExampleArea({});
    // The values are minX, maxX, minY and maxY. A ring label is centred on its point, (590, 39),
    // while a Type label's box starts or ends at its x, depending on the side.
    EXPECT_EQ(layout.ringLabelBox(layout.ringLabels[4]), (MacMapBox{570, 610, 30, 48}));
    EXPECT_EQ(layout.box({Layer::friend_, 100, 50, 1}, 20), (MacMapBox{100, 220, 40, 60}));
    EXPECT_EQ(layout.box({Layer::business, 100, 50, -1}, 20), (MacMapBox{-20, 100, 40, 60}));
    EXPECT_TRUE(layout.badgeCovers(layout.ringLabels[4], 590, 60));  // 12 below the box
    // A marker's default radius is 13 and the box ends at y = 48, so at 61 the two just touch,
    // which does not count as covering.
    EXPECT_FALSE(layout.badgeCovers(layout.ringLabels[4], 590, 61));

    MacOrbitMapMetrics narrow = MacOrbitMapMetrics::standard().with(MacOrbitMapMetrics::trayWithCard, 50);
    EXPECT_EQ(narrow.tray, 128);
    EXPECT_EQ(narrow.side, 80);  // never lowered
    EXPECT_EQ(MacOrbitMapMetrics::standard().with(std::nullopt, 90).side, 90);
    EXPECT_NE(narrow, MacOrbitMapMetrics::standard());
}

TEST(OrbitMapLayout, OverflowMarkersWalkOffTheRingLabels) {
    // Crowded Inner cells in a low area: the usual spot near the sector's end would cover the
    // Inner label, so the marker walks from the end itself (Community: its start) and stops at
    // the first clear angle.
    auto markerDegrees = [](int height, Layer layer) {
        // The great width leaves the height to limit the circle, so a lower area alone brings the
        // rings closer to the labels.
        MacOrbitMapLayout layout = MacOrbitMapLayout::build(cellOf(400, layer, Ring::inner), std::nullopt,
                                                            std::nullopt, 2000, height);
        EXPECT_EQ(layout.overflow.size(), 1u);
        const MacMapOverflow& marker = layout.overflow.at(0);
        bool covers = false;
        for (const auto& label : layout.ringLabels)
            covers = covers || layout.badgeCovers(label, marker.x, marker.y);
        return std::pair{degreesOf(layout, marker.x, marker.y), covers};
    };
    // Family's sector ends at -60 + 24 = -36 and Community's starts at 216, read as -144. The
    // marker's centre is right on that end, not 13 inside it as in the usual spot.
    EXPECT_NEAR(markerDegrees(600, Layer::family).first, -36, 1e-9);
    EXPECT_FALSE(markerDegrees(600, Layer::family).second);
    EXPECT_NEAR(markerDegrees(600, Layer::community).first, -144, 1e-9);
    EXPECT_FALSE(markerDegrees(600, Layer::community).second);
    // With no clear angle on its ring, the marker moves out to a ring further out in its Type,
    // still clear of the labels.
    EXPECT_FALSE(markerDegrees(300, Layer::family).second);
    const MacOrbitMapLayout low = MacOrbitMapLayout::build(cellOf(400, Layer::family, Ring::inner),
                                                           std::nullopt, std::nullopt, 2000, 300);
    ASSERT_EQ(low.overflow.size(), 1u);
    // Being beyond edges[1] puts the marker outside Inner, though the people it counts are placed
    // there.
    EXPECT_GT(low.distance(low.overflow[0].x, low.overflow[0].y), low.edges[1]);
    EXPECT_EQ(low.layer(low.overflow[0].x, low.overflow[0].y), Layer::family);
    // Far from the lane nothing moves: Friend's marker keeps its spot by the sector's end.
    MacOrbitMapLayout friends = MacOrbitMapLayout::build(cellOf(400, Layer::friend_, Ring::inner),
                                                         std::nullopt, std::nullopt, 2000, 600);
    const double mid = (friends.edges[0] + friends.edges[1]) / 2;
    // The expected angle is worked out from the layout's own edges and not from a rounded number,
    // so the tolerance can be 1e-9.
    EXPECT_NEAR(markerDegrees(600, Layer::friend_).first, 24 - 13 / mid * 180 / std::numbers::pi, 1e-9);
}

}  // namespace orbit_map_layout_test
