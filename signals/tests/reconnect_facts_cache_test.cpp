// The Reconnect directory's kept row facts: after each change of a run, the facts kept are the
// facts read from scratch, and only the rows a known change names are read again.
#include <gtest/gtest.h>

#include <memory>

#include "signals/cards/mac_shared_rows.h"
#include "signals/reconnect/mac_reconnect_facts_cache.h"

namespace plimsy {
namespace reconnect_facts_cache_test {

// Id, name and key all derive from the one name, so rows stay distinct as long as their names do.
MacPersonRow factsRow(const std::string& name, std::vector<std::string> phones) {
    MacPersonRow row;
    row.id = row.name = name;
    row.keys = {"k-" + name};
    row.details.phones = std::move(phones);
    row.details.phoneHistory.resize(row.details.phones.size());
    row.lines = {MacLine(Layer::friend_)};
    return row;
}

TEST(MacReconnectFactsCacheTest, AfterEachChangeTheFactsAreThoseReadFromScratch) {
    std::vector<MacPersonRow> people{factsRow("Ann", {"406-555-0101"}), factsRow("Bo", {}),
                                     factsRow("Cy", {"406-555-0103", "406-555-0104"}), factsRow("Di", {})};
    std::shared_ptr<const MacSharedRows> shared = MacSharedRows::of(MacSharedRows::facelessCopy(people));
    MacReconnectFactsCache cache;
    // Nothing is kept yet, so the first update reads all four rows and leaves the facts at
    // revision 1.
    ASSERT_EQ(cache.update(shared.get(), MacRowsChange::any(1)), MacReconnectRowFacts::of(people));
    EXPECT_EQ(cache.lastRead(), 4u);

    struct Step {
        const char* what;
        std::function<void(std::vector<MacPersonRow>&)> edit;
        // These positions tell the shared rows what to replace. The change is what the cache is
        // told, and it may name more rows or come from another revision.
        std::set<std::size_t> edited;  // the positions the edit changed
        MacRowsChange change;
        std::size_t read;
    };
    // The steps depend on their order, since each starts from the revision the one before it left.
    // A change holds its revision, the revision it counts from, and the positions touched. After
    // {2, 1, {1}} the facts are at 2, so {4, 2, {0, 3}} can be applied by reading two rows. {6, 5,
    // {0}} counts from 5 while the facts are at 4, so whatever happened in between is unknown and
    // all four are read. The last step counts from the revision just read, but a different row
    // count still forces a full read.
    const std::vector<Step> steps = {
        {"an edit since the facts kept",
         [](auto& rows) { rows[1].lines.push_back(MacLine(Layer::family)); },
         {1},
         {2, 1, std::set<std::size_t>{1}},
         1},
        {"an edit after one never read: the positions name both",
         [](auto& rows) { rows[3].details.phones = {"406-555-0199"}; },
         {3},
         {4, 2, std::set<std::size_t>{0, 3}},
         2},
        {"positions from a revision after the facts kept",
         [](auto& rows) { rows[0].name = "Ann Other"; },
         {0},
         {6, 5, std::set<std::size_t>{0}},
         4},
        {"any row may have changed",
         [](auto& rows) { rows[2].company = "Acme"; },
         {2},
         MacRowsChange::any(7),
         4},
        {"rows from a revision before the facts kept", [](auto&) {}, {}, {3, 2, std::set<std::size_t>{}}, 4},
        {"a row fewer", [](auto& rows) { rows.pop_back(); }, {}, {8, 3, std::set<std::size_t>{}}, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(people);
        // Editing in place works only while the row count is unchanged; after pop_back the shared
        // rows are built anew.
        shared = people.size() == shared->size() ? MacSharedRows::edited(shared, people, step.edited)
                                                 : MacSharedRows::of(MacSharedRows::facelessCopy(people));
        // Equal facts alone would also pass if the cache reread everything, so the read count is
        // checked as well.
        EXPECT_EQ(cache.update(shared.get(), step.change), MacReconnectRowFacts::of(people));
        EXPECT_EQ(cache.lastRead(), step.read);
    }
    // Null rows give empty facts, not those kept from the last step.
    EXPECT_TRUE(cache.update(nullptr, MacRowsChange::any(9)).empty());
}

}  // namespace reconnect_facts_cache_test
}  // namespace plimsy
