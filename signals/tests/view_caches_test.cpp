#include <gtest/gtest.h>

#include "people/base/crypto.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_options_cache.h"
#include "signals/orbit-map/mac_map_cell_people_cache.h"

namespace plimsy {
namespace {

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
    EXPECT_TRUE((MacMapCell{Layer::providers, Ring::outer}.people(rows).empty()));
}

TEST(MapCellPeopleCache, RebuildsOnlyForAnotherCellOrToken) {
    std::vector<MacPersonRow> rows{cacheRow("a", {MacLine(Layer::friend_, Ring::inner)}),
                                   cacheRow("b", {MacLine(Layer::social, Ring::outer)})};
    MacMapCellPeopleCache cache;
    EXPECT_EQ(cache.builds(), 0);
    const std::string token = newUuidString();
    const MacMapCell friendInner{Layer::friend_, Ring::inner};

    ASSERT_EQ(cache.people(friendInner, rows, token).size(), 1u);
    // Same cell and token: the stored list, whatever rows are passed in.
    EXPECT_EQ(cache.people(friendInner, {}, token).front().id, "a");
    EXPECT_EQ(cache.builds(), 1);

    EXPECT_EQ(cache.people({Layer::social, Ring::outer}, rows, token).front().id, "b");
    EXPECT_EQ(cache.builds(), 2);
    EXPECT_TRUE(cache.people({Layer::social, Ring::outer}, {}, newUuidString()).empty());
    EXPECT_EQ(cache.builds(), 3);
}

TEST(GridOptionsCache, BuildsOncePerToken) {
    std::vector<MacPersonRow> rows{cacheRow("a", {}, {"Golf"}), cacheRow("b", {}, {"Golf", "Chess"})};
    MacGridOptionsCache cache;
    EXPECT_EQ(cache.builds(), 0);
    EXPECT_EQ(cache.cached(), MacGridOptions{});

    const std::string token = newUuidString();
    MacGridOptions first = cache.options(rows, token);
    EXPECT_EQ(first, MacOrbitGrid::options(rows));
    // Same token: the stored options even for other rows.
    EXPECT_EQ(cache.options({cacheRow("c", {}, {"Tennis"})}, token), first);
    EXPECT_EQ(cache.builds(), 1);

    // The same rows under a new token build again.
    EXPECT_EQ(cache.options(rows, newUuidString()), first);
    EXPECT_EQ(cache.builds(), 2);
    EXPECT_TRUE(cache.options({}, newUuidString()).tags.empty());
    EXPECT_EQ(cache.builds(), 3);
}

}  // namespace
}  // namespace plimsy
