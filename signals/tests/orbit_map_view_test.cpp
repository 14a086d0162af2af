// The orbit map's zoom and pan, the map-or-grid store per window, and the LinkedIn mark test.
#include <gtest/gtest.h>

#include <filesystem>

#include "orbit_map_support.h"
#include "people/base/atomic_file.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/orbit-map/mac_map_zoom.h"
#include "signals/orbit-map/mac_mark_filter.h"
#include "signals/orbit-map/mac_orbit_view.h"
#include "signals/reading/high_water.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

// Checks how zooms are computed, how the map-or-grid choice is kept per window, and how a row is
// tested against a table of marks. The zoom tests chain calls that return new zooms, so each
// expected offset follows from the one before. The store test writes and reads one JSON file in a
// scratch folder, and its later steps build on the text left by earlier ones.
TEST(MapZoom, ZoomKeepsTheAnchorAndCoversTheView) {
    // The point under the anchor stays put: 500 - 500 * 1.25 = -125 and 400 - 400 * 1.25 = -100.
    const MacMapZoom in = MacMapZoom::fit().zoomed(MacMapZoom::step, 500, 400, 1000, 800);
    EXPECT_EQ(in, (MacMapZoom{1.25, -125, -100}));
    EXPECT_FALSE(in.isFit());
    EXPECT_EQ(in.toMap(500, 400), (MacMapPoint{500, 400}));
    EXPECT_EQ(in.toScreen(0, 0), (MacMapPoint{-125, -100}));
    // 1.25 * 0.8 is 1 again, and at that scale both offsets have to be 0.
    const MacMapZoom back = in.zoomed(0.8, 500, 400, 1000, 800);
    EXPECT_TRUE(back.isFit());
    EXPECT_EQ(back, MacMapZoom::fit());

    // 1.25 * 10 = 12.5 is past the limit, so the scale stops at it.
    EXPECT_EQ(in.zoomed(10, 500, 400, 1000, 800).scale, MacMapZoom::most);
    // Zoomed in at a corner, then out below 1: scale 1 and both offsets back at 0.
    const MacMapZoom corner = MacMapZoom::fit().zoomed(3, 1000, 800, 1000, 800);
    // 1000 - 3 * 1000 = -2000 and 800 - 3 * 800 = -1600, the furthest offsets at which the map
    // still covers the view.
    EXPECT_EQ(corner, (MacMapZoom{3, -2000, -1600}));
    EXPECT_EQ(corner.zoomed(0.1, 0, 0, 1000, 800), MacMapZoom::fit());
}

TEST(MapZoom, PanStaysWithinTheMap) {
    // At scale 2 the map is 2000 by 1600 in a view of 1000 by 800, so x may run from -1000 to 0
    // and y from -800 to 0.
    const MacMapZoom twice{2, 0, 0};
    EXPECT_EQ(twice.panned(50, 0, 1000, 800), twice);
    EXPECT_EQ(twice.panned(-5000, -5000, 1000, 800), (MacMapZoom{2, -1000, -800}));
    EXPECT_EQ(twice.panned(-30, -20, 1000, 800), (MacMapZoom{2, -30, -20}));
    // At scale 1 map and view are the same size, which leaves 0 as the one offset for both axes.
    EXPECT_EQ(MacMapZoom::fit().panned(-40, 40, 1000, 800), MacMapZoom::fit());
}

TEST(OrbitViewStore, LoadsAndSavesPerWindow) {
    plimsy::testing::ScratchDir dir;
    const MacOrbitViewStore store = MacOrbitViewStore::inStateDir(dir.path() / "state");
    EXPECT_EQ(store.load("main"), MacOrbitView::map);  // no file

    // A text that can't be used gives the map, the same answer as no file, and load does not
    // throw.
    for (const auto& [text, view] : std::vector<std::pair<std::string, MacOrbitView>>{
             {R"({"main":"grid"})", MacOrbitView::grid},
             {R"({"main":"Grid"})", MacOrbitView::map},
             {R"({"main":"map","other":"grid"})", MacOrbitView::map},
             {R"({"main":"grid","other":3})", MacOrbitView::map},  // not texts only: empty
             {R"(["grid"])", MacOrbitView::map},
             {"not json", MacOrbitView::map},
             {"", MacOrbitView::map},
         }) {
        plimsy::testing::writeText(store.url, text);
        EXPECT_EQ(store.load("main"), view) << text;
    }

    // The keys start out of order: save keeps the other windows' entries and writes all of them
    // sorted.
    plimsy::testing::writeText(store.url, R"({"zeta":"grid","alpha":"map"})");
    store.save(MacOrbitView::grid, "main");
    EXPECT_EQ(plimsy::testing::readText(store.url), R"({"alpha":"map","main":"grid","zeta":"grid"})");
    EXPECT_EQ(store.load("main"), MacOrbitView::grid);
    store.save(MacOrbitView::map, "zeta");
    EXPECT_EQ(plimsy::testing::readText(store.url), R"({"alpha":"map","main":"grid","zeta":"map"})");

    // A broken file is replaced by one holding only the new entry.
    plimsy::testing::writeText(store.url, "{broken");
    store.save(MacOrbitView::grid, "main");
    EXPECT_EQ(plimsy::testing::readText(store.url), R"({"main":"grid"})");

    // A folder that cannot be made: the save throws.
    plimsy::testing::writeText(dir.path() / "blocker", "a file");
    // A plain file already has this name, so no folder can be made there.
    EXPECT_THROW(MacOrbitViewStore::inStateDir(dir.path() / "blocker").save(MacOrbitView::grid, "main"),
                 FileError);

    EXPECT_EQ(MacOrbitViewStore::beside(HighWaterStore::inFolder(dir.path())).url,
              dir.path() / "orbit-view.json");
    // Raw words match by exact case, which is why "Grid" in the file above loads as the map.
    EXPECT_EQ(MacOrbitViews::fromRaw("grid"), MacOrbitView::grid);
    EXPECT_EQ(MacOrbitViews::fromRaw("Map"), std::nullopt);
}

TEST(MarkFilter, FirstMarkedKeyDecides) {
    MacPersonRow row = orbit_map_support::mapRow("k1", {});
    row.keys = {"k1", "k2"};
    MacLinkedInMarks marks;
    EXPECT_TRUE(MacMarkFilter::passes(row, LinkedInPresence::without, marks));
    EXPECT_FALSE(MacMarkFilter::passes(row, LinkedInPresence::has, marks));
    // The mark sits under the second key while the first has none, and a pending mark already
    // counts as present.
    marks.emplace("k2", LinkedInGridMark::pending("Acme"));
    EXPECT_FALSE(MacMarkFilter::passes(row, LinkedInPresence::without, marks));
    EXPECT_TRUE(MacMarkFilter::passes(row, LinkedInPresence::has, marks));
    marks.clear();
    marks.emplace("k1", LinkedInGridMark::confirmed("Acme"));
    EXPECT_TRUE(MacMarkFilter::passes(row, LinkedInPresence::has, marks));
}
