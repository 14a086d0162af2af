/*
 * Checks three caches that save building something again from a list of people rows: the people of
 * a map cell, the grid's options and the orbit map's layout. A token stands for the state of the
 * rows: a cache compares the token and not the rows, so whoever changes the rows has to pass a new
 * token. The tests prove this by passing other rows under an old token and the same rows under a
 * new one. They read each cache's running count of builds between calls, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "people/base/crypto.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_options_cache.h"
#include "signals/orbit-map/mac_map_cell_people_cache.h"
#include "signals/orbit-map/mac_orbit_map_layout_cache.h"

namespace plimsy {
namespace view_caches_test {

// The id doubles as the only key and as the end of the name, so rows with different ids differ in
// all three.
MacPersonRow cacheRow(const std::string& id, std::vector<MacLine> lines, std::vector<std::string> tags = {}) {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {id};
    made.name = "Person " + id;
    made.lines = std::move(lines);
    made.tags = std::move(tags);
    return MacPersonRow(std::move(made));
}

TEST(MapCellPeople, ListsRowsWhoseFirstLineOfTheTypeHasTheRing) {
    // Row d shows that a line of another type is passed over on the way to the first friend_ line.
    // Row e has the Ring only on its second friend_ line and is left out.
    std::vector<MacPersonRow> rows{
        cacheRow("a", {MacLine(Layer::friend_, Ring::inner)}),
        cacheRow("b", {MacLine(Layer::friend_)}),                // no Ring
        cacheRow("c", {MacLine(Layer::friend_, Ring::second)}),  // another Ring
        cacheRow("d", {MacLine(Layer::family, Ring::inner), MacLine(Layer::friend_, Ring::inner)}),
        cacheRow("e", {MacLine(Layer::friend_), MacLine(Layer::friend_, Ring::inner)}),  // first line decides
        cacheRow("f", {}),
    };
    std::vector<std::string> ids;
    for (const auto& row : MacMapCell{Layer::friend_, Ring::inner}.people(rows)) ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "d"}));
    // No row has a providers line, so the cell gives an empty list.
    EXPECT_TRUE((MacMapCell{Layer::providers, Ring::outer}.people(rows).empty()));
}

TEST(MapCellPeopleCache, RebuildsOnlyForAnotherCellOrToken) {
    std::vector<MacPersonRow> rows{cacheRow("a", {MacLine(Layer::friend_, Ring::inner)}),
                                   cacheRow("b", {MacLine(Layer::social, Ring::outer)})};
    MacMapCellPeopleCache cache;
    EXPECT_EQ(cache.builds(), 0);
    const std::string token = newUuidString();
    const MacMapCell friendInner{Layer::friend_, Ring::inner};

    // ASSERT stops the test here when the list is not as expected, because front() below needs a
    // list that is not empty.
    ASSERT_EQ(cache.people(friendInner, rows, token).size(), 1u);
    // Same cell and token: the stored list, whatever rows are passed in.
    EXPECT_EQ(cache.people(friendInner, {}, token).front().id, "a");
    EXPECT_EQ(cache.builds(), 1);

    // Another cell under the same token is a build; only b has an outer social line.
    EXPECT_EQ(cache.people({Layer::social, Ring::outer}, rows, token).front().id, "b");
    EXPECT_EQ(cache.builds(), 2);
    // The cell is the one just stored, so only the new token causes this build, and b does not
    // linger in its result.
    EXPECT_TRUE(cache.people({Layer::social, Ring::outer}, {}, newUuidString()).empty());
    EXPECT_EQ(cache.builds(), 3);
}

TEST(GridOptionsCache, BuildsOncePerToken) {
    std::vector<MacPersonRow> rows{cacheRow("a", {}, {"Golf"}), cacheRow("b", {}, {"Golf", "Chess"})};
    MacGridOptionsCache cache;
    EXPECT_EQ(cache.builds(), 0);
    // Before the first build cached() equals default options, whereas the layout cache further
    // down gives null; builds() tells whether a build has happened.
    EXPECT_EQ(cache.cached(), MacGridOptions{});

    const std::string token = newUuidString();
    // Held as a copy, because later calls replace what the cache stores and this value is compared
    // again after them.
    MacGridOptions first = cache.options(rows, token);
    EXPECT_EQ(first, MacOrbitGrid::options(rows));
    // Same token: the stored options even for other rows.
    EXPECT_EQ(cache.options({cacheRow("c", {}, {"Tennis"})}, token), first);
    EXPECT_EQ(cache.builds(), 1);

    // The same rows under a new token build again.
    EXPECT_EQ(cache.options(rows, newUuidString()), first);
    EXPECT_EQ(cache.builds(), 2);
    // Golf and Chess from the build before must not carry over when there are no rows.
    EXPECT_TRUE(cache.options({}, newUuidString()).tags.empty());
    EXPECT_EQ(cache.builds(), 3);
}

TEST(OrbitMapLayoutCache, RebuildsWhenAnyInputDiffers) {
    std::vector<MacPersonRow> rows{cacheRow("a", {MacLine(Layer::friend_, Ring::inner)}), cacheRow("u", {})};
    MacOrbitMapLayoutCache cache;
    EXPECT_EQ(cache.builds(), 0);
    EXPECT_EQ(cache.cached(), nullptr);

    // The first call builds, even for an empty area.
    const std::string token = newUuidString();
    // Zero by zero is a key like any other, which is why the same call at 990 by 756 below counts
    // as build 2.
    cache.layout(rows, token, std::nullopt, std::nullopt, 0, 0);
    EXPECT_EQ(cache.builds(), 1);

    MacOrbitMapLayout first = cache.layout(rows, token, std::nullopt, std::nullopt, 990, 756);
    EXPECT_EQ(first, MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, 990, 756));
    EXPECT_EQ(cache.layout({}, token, std::nullopt, std::nullopt, 990, 756),
              first);  // rows are not looked at
    EXPECT_EQ(cache.builds(), 2);

    // Differs from the standard metrics in the tray, which the last check of this test reads back
    // as 128.
    const MacOrbitMapMetrics withCard = MacOrbitMapMetrics::standard().with(MacOrbitMapMetrics::trayWithCard);
    struct Change {
        std::string token;
        std::optional<Ring> ring;
        double width;
        MacOrbitMapMetrics metrics;
    };
    // From the second entry on, each differs from the one before in one input, so its build proves
    // that this input alone is compared. The first asks for 990.000001 after 990 above: a
    // millionth is not rounded away.
    const std::vector<Change> changes{
        {token, std::nullopt, 990.000001, MacOrbitMapMetrics::standard()},  // the width by a hair
        {token, Ring::inner, 990.000001, MacOrbitMapMetrics::standard()},   // the Ring filter
        {token, Ring::inner, 990.000001, withCard},                         // one metric
        {newUuidString(), Ring::inner, 990.000001, withCard},               // same rows, new token
    };
    for (const Change& change : changes) {
        // Counting from here judges each entry by itself: the first call must build, and the
        // identical second call must find what the first stored.
        const std::int64_t before = cache.builds();
        cache.layout(rows, change.token, std::nullopt, change.ring, change.width, 756, change.metrics);
        EXPECT_EQ(cache.builds(), before + 1);
        cache.layout(rows, change.token, std::nullopt, change.ring, change.width, 756, change.metrics);
        EXPECT_EQ(cache.builds(), before + 1);
    }
    EXPECT_EQ(cache.key()->metrics.tray, 128);
}

// A map being made passes through a few sizes as its page settles; a later visit passes through
// the same ones and builds none of them again, until the rows change.
TEST(OrbitMapLayoutCache, KeepsTheLastFewSizes) {
    std::vector<MacPersonRow> rows{cacheRow("a", {MacLine(Layer::friend_, Ring::inner)}), cacheRow("u", {})};
    MacOrbitMapLayoutCache cache;
    const std::string token = newUuidString();
    // Neighbouring sizes differ in one dimension only, so a cache that matched on width or height
    // alone would return the wrong layout: 806 by 514 and 806 by 528 share a width.
    const std::vector<std::pair<double, double>> settling{{806, 514}, {806, 528}, {996, 528}, {996, 576}};
    for (const auto& [width, height] : settling)
        cache.layout(rows, token, std::nullopt, std::nullopt, width, height);
    EXPECT_EQ(cache.builds(), 4);
    for (const auto& [width, height] : settling) {
        EXPECT_EQ(cache.layout(rows, token, std::nullopt, std::nullopt, width, height),
                  MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, width, height));
    }
    // The second pass adds no builds only while the cache holds all four sizes, so kept cannot
    // drop below 4 without failing here.
    EXPECT_EQ(cache.builds(), 4);
    EXPECT_EQ(cache.key()->width, 996);
    EXPECT_EQ(cache.key()->height, 576);

    // Past the kept number, the size used longest ago is built again.
    for (std::size_t more = 0; more < MacOrbitMapLayoutCache::kept; ++more)
        cache.layout(rows, token, std::nullopt, std::nullopt, 500 + static_cast<double>(more), 400);
    // The widths 500, 501 and so on at height 400 match none of the four sizes, and there are as
    // many of them as the cache keeps, so 806 by 514 has been pushed out.
    const std::int64_t builds = cache.builds();
    cache.layout(rows, token, std::nullopt, std::nullopt, 806, 514);
    EXPECT_EQ(cache.builds(), builds + 1);

    // New rows: every size is built again.
    const std::string renewed = newUuidString();
    // This size was built by the call just before, so only the new token can cause another build.
    cache.layout(rows, renewed, std::nullopt, std::nullopt, 806, 514);
    EXPECT_EQ(cache.builds(), builds + 2);
}

}  // namespace view_caches_test
}  // namespace plimsy
