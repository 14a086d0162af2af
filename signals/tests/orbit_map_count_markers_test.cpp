// The count markers of full cells: circles sized from the count font's measures, and no two
// markers over each other, joined where the map has no room for them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "orbit_map_support.h"
#include "signals/orbit-map/mac_map_count_markers.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

using namespace plimsy;
using orbit_map_support::cellOf;

namespace orbit_map_count_markers_test {

// Every cell of the map crowded: n people in each Type's every ring.
std::vector<MacPersonRow> everyCellOf(int n) {
    std::vector<MacPersonRow> rows;
    for (Layer layer : MacOrbitMapLayout::sectors)
        for (Ring ring : allRings) {
            const std::string prefix = std::string(rawValue(layer)) + std::string(rawValue(ring));
            for (MacPersonRow& row : cellOf(n, layer, ring, prefix)) rows.push_back(std::move(row));
        }
    return rows;
}

TEST(OrbitMapCountMarkers, TheCircleHoldsTheCountsInk) {
    const MacMapCountType none;
    const MacMapCountType large{12, 14};
    struct Case {
        const char* words;
        MacMapCountType type;
        double diameter;
    };
    const Case cases[] = {
        {"+5", none, 26},                                // no measures: the face size
        {"+5", MacMapCountType{6, 8}, 26},               // small type fits the face
        {"+5", large, std::hypot(24, 14) + 4},           // two characters, the widest each
        {"+1,234", large, std::hypot(72, 14) + 4},       // the separator is a character
        {"+1\u202f234", large, std::hypot(72, 14) + 4},  // of several bytes, one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_NEAR(MacMapCountMarkers::diameter(c.words, c.type, 26), c.diameter, 1e-9);
    }
}

// A map left small beside an open card, at the largest text size: each marker holds its count,
// none meets another, and joined markers keep every hidden person counted and a cell to open.
TEST(OrbitMapCountMarkers, OnASmallMapNoTwoMarkersMeet) {
    const int crowd = 40;
    const std::vector<MacPersonRow> rows = everyCellOf(crowd);
    MacOrbitMapMetrics metrics = MacOrbitMapMetrics::standard().with(MacOrbitMapMetrics::trayWithCard, 110);
    metrics.count = {12, 14};
    for (const double width : {260.0, 420.0, 990.0}) {
        SCOPED_TRACE(width);
        const MacOrbitMapLayout layout =
            MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, width, 700, metrics);
        ASSERT_FALSE(layout.overflow.empty());
        EXPECT_EQ(layout.placedLines(), static_cast<std::int64_t>(rows.size()));
        std::size_t cells = 0;
        for (const MacMapOverflow& marker : layout.overflow) {
            cells += 1 + marker.also.size();
            EXPECT_NEAR(marker.size,
                        MacMapCountMarkers::diameter(MacOrbitMapCopy::overflow(marker.hidden), metrics.count,
                                                     metrics.face),
                        1e-9);
            // A click anywhere on its circle opens it, wherever it was walked to.
            EXPECT_EQ(layout.overflowHit(marker.x + marker.size / 2 - 0.01, marker.y), marker);
        }
        std::size_t fullCells = 0;
        for (Layer layer : MacOrbitMapLayout::sectors)
            for (Ring ring : allRings) {
                const std::int64_t shown =
                    std::count_if(layout.dots.begin(), layout.dots.end(),
                                  [&](const MacMapDot& d) { return d.layer == layer && d.ring == ring; });
                if (shown < crowd) ++fullCells;
            }
        EXPECT_EQ(cells, fullCells) << "every full cell is in exactly one marker";
        for (std::size_t a = 0; a < layout.overflow.size(); ++a)
            for (std::size_t b = a + 1; b < layout.overflow.size(); ++b) {
                const MacMapOverflow& one = layout.overflow[a];
                const MacMapOverflow& other = layout.overflow[b];
                // Apart by the dots' gap: stroked edges that touch read as one over the other.
                EXPECT_GE(std::hypot(one.x - other.x, one.y - other.y),
                          (one.size + other.size) / 2 + metrics.gap - 1e-9)
                    << "markers " << a << " and " << b << " meet";
            }
    }
    // The small map has no room for thirty markers: some stand for several cells.
    const MacOrbitMapLayout small =
        MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, 260, 700, metrics);
    EXPECT_TRUE(std::ranges::any_of(small.overflow, [](const MacMapOverflow& m) { return !m.also.empty(); }));
}

// At the largest text size a ring label's box is wider than its lane and taller than its band,
// and the Type labels stand close to a small map's outer ring: no face reaches under a ring
// label, and no count marker under a ring or Type label or over the centre's "You", from a
// window's map down to one too small for a single marker inside its rings (which then stands
// outside them), over as many placed people as the large sample's.
TEST(OrbitMapCountMarkers, AtTheLargestTextNoFaceOrMarkerRunsIntoALabelOrTheCentre) {
    MacOrbitMapMetrics metrics = MacOrbitMapMetrics::standard().with(300, 140);
    metrics.count = {12, 14};
    metrics.ringLabelWidth = 62;
    metrics.ringLabelHeight = 22;
    metrics.typeLabelHeight = 28;
    const auto meetsBox = [](const MacMapBox& box, double x, double y, double diameter) {
        const double dx = x - std::clamp(x, box.minX, box.maxX);
        const double dy = y - std::clamp(y, box.minY, box.maxY);
        return dx * dx + dy * dy < diameter * diameter / 4;
    };
    struct Area {
        double width;
        double height;
    };
    for (const int crowd : {40, 120})
        for (const Area area : {Area{680, 300}, Area{730, 330}, Area{990, 560}, Area{1200, 800}}) {
            SCOPED_TRACE(std::to_string(crowd) + " in each cell, " + std::to_string(area.width) + " wide");
            const std::vector<MacPersonRow> rows = everyCellOf(crowd);
            const MacOrbitMapLayout layout =
                MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, area.width, area.height, metrics);
            ASSERT_FALSE(layout.overflow.empty());
            EXPECT_EQ(layout.placedLines(), static_cast<std::int64_t>(rows.size()));
            for (const MacMapDot& dot : layout.dots)
                for (const auto& label : layout.ringLabels)
                    EXPECT_FALSE(layout.badgeCovers(label, dot.x, dot.y, dot.size))
                        << dot.id() << " under the label of " << rawValue(label.key);
            for (const MacMapOverflow& marker : layout.overflow) {
                const std::string words = MacOrbitMapCopy::overflow(marker.hidden);
                // Clear by the dots' gap: a stroked edge that touches a label reads as over it.
                const double clear = marker.size + 2 * metrics.gap;
                EXPECT_GE(layout.distance(marker.x, marker.y), metrics.you + clear / 2 - 1e-9)
                    << words << " over the centre";
                for (const auto& label : layout.ringLabels)
                    EXPECT_FALSE(layout.badgeCovers(label, marker.x, marker.y, clear))
                        << words << " under the label of " << rawValue(label.key);
                for (const auto& label : layout.typeLabels)
                    EXPECT_FALSE(
                        meetsBox(layout.box(label, metrics.typeLabelHeight), marker.x, marker.y, clear))
                        << words << " under the label of " << rawValue(label.key);
            }
        }
}

TEST(OrbitMapCountMarkers, AJoinedMarkerNamesItsCells) {
    const auto cell = [](Layer layer, Ring ring) {
        return std::string(MacOrbitMapCopy::type(layer)) + " \u00b7 " +
               std::string(MacOrbitMapCopy::ring(ring));
    };
    EXPECT_EQ(MacOrbitMapCopy::overflowJoinedList(
                  1200, {Layer::family, Ring::inner},
                  {{Layer::family, Ring::second}, {Layer::social, Ring::outer}}, "en_US"),
              "1,200 more in " + cell(Layer::family, Ring::inner) + ", " + cell(Layer::family, Ring::second) +
                  ", " + cell(Layer::social, Ring::outer) + " \u2014 click to list " +
                  cell(Layer::family, Ring::inner));
}

}  // namespace orbit_map_count_markers_test
