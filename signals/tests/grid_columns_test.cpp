/*
 * Checks which grid columns are shown, how wide each is drawn, and how column choices and sort and
 * filter state are kept in JSON per window. A column choice feeds the width plan, which lays out
 * three fixed slots followed by the chosen columns. The two stores share the idea of one file with
 * an entry per window but treat bad content differently: the column store gives up the whole file,
 * while the state store falls back field by field and leaves other windows' entries as they were.
 */
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "signals/grid/mac_grid_column_plan.h"
#include "signals/grid/mac_grid_columns.h"
#include "signals/grid/mac_grid_state.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace grid_columns_test {

using Col = MacGridColumn;

TEST(GridColumnPlan, SlotsAtEveryWidth) {
    MacGridColumnPlan plan = MacGridColumnPlan::standard(MacGridColumns::standard().shown());
    EXPECT_EQ(plan.type, 444);
    EXPECT_EQ(plan.leastWidth(), 1456);

    // Eight slots are the three fixed ones and the five standard columns. Slot 1 starts at 34,
    // which is the 22 of slot 0 plus a gap of 12, and it takes up spare width beyond its least
    // 220.
    auto slots = plan.slots(1456 - 24);
    ASSERT_EQ(slots.size(), 8u);
    EXPECT_EQ(slots[0], (MacGridColumnPlan::Slot{0, 22}));
    EXPECT_EQ(slots[1], (MacGridColumnPlan::Slot{34, 244}));
    for (std::size_t i = 1; i < slots.size(); ++i) EXPECT_EQ(slots[i].x, slots[i - 1].end() + 12);

    // The width at which nothing is left over, so slot 1 sits at its least 220, tags at its full
    // 150, and the last slot ends exactly at the edge.
    double exact = plan.leastWidth() - 2 * plan.side - plan.room;  // spare 0
    EXPECT_EQ(plan.slots(exact)[1].width, 220);
    EXPECT_EQ(plan.slots(exact)[4].width, 150);
    EXPECT_EQ(plan.slots(exact).back().end(), exact);

    EXPECT_EQ(plan.slots(exact - 50)[1].width, 220);
    EXPECT_EQ(plan.slots(exact - 50)[4].width, 100);  // tags give way
    EXPECT_EQ(plan.slots(exact - 50)[3].width, 150);  // kind does not
    // Being 100 short would leave tags 50, but it stops at 72. The 22 that cannot be taken back
    // push the last slot past the given width.
    auto narrow = plan.slots(exact - 100);
    EXPECT_EQ(narrow[4].width, 72);
    EXPECT_EQ(narrow.back().end(), exact - 100 + 22);

    MacGridColumnPlan smallTags = plan;
    // The floor of 72 does not widen a column whose own width is already smaller. Index 3 is the
    // first chosen column after the three fixed slots.
    smallTags.columns = {{Col::tags, 60}};
    EXPECT_EQ(smallTags.slots(0)[3].width, 60);

    MacGridColumnPlan bare = MacGridColumnPlan::standard({});
    auto three = bare.slots(1000);
    ASSERT_EQ(three.size(), 3u);
    // With no chosen columns, slot 1 gets what the fixed slots and two gaps of 12 leave: 1000 - 22
    // - 24 - 444 = 510.
    EXPECT_EQ(three[1].width, 1000 - 22 - 24 - 444);
}

TEST(GridColumns, ChoiceRules) {
    EXPECT_EQ(MacGridColumns::standard().shown(),
              (std::vector<Col>{Col::kind, Col::tags, Col::city, Col::added, Col::last}));
    EXPECT_EQ(MacGridColumns::all().shown().size(), 7u);

    MacGridColumns columns = MacGridColumns::standard();
    columns.toggle(Col::context);
    EXPECT_EQ(columns.shownExtras, (std::set<Col>{Col::context}));
    columns.toggle(Col::context);
    // Turning the last extra off must give nullopt and not an empty set, or the choice would no
    // longer equal the standard one.
    EXPECT_EQ(columns.shownExtras, std::nullopt);
    EXPECT_EQ(columns, MacGridColumns::standard());

    // The constructor sorts out misplaced columns: context is an extra and cannot be hidden, tags
    // is no extra and cannot be listed as one. The extras are then empty, which becomes nullopt.
    MacGridColumns made({Col::context, Col::city}, std::set<Col>{Col::tags});
    EXPECT_EQ(made.hidden, (std::set<Col>{Col::city}));
    EXPECT_EQ(made.shownExtras, std::nullopt);

    MacGridColumns noLast({Col::last}, std::nullopt);
    // drawn(false) leaves out the last column for drawing; a choice that already hides it comes
    // back unchanged.
    EXPECT_EQ(noLast.drawn(false), noLast);
    EXPECT_FALSE(MacGridColumns::standard().drawn(false).shows(Col::last));
    EXPECT_TRUE(MacGridColumns::standard().drawn(true).shows(Col::last));
}

TEST(GridColumns, StoreKeepsOtherWindowsAndForgetsADamagedFile) {
    testing::ScratchDir dir;
    MacGridColumnsStore store = MacGridColumnsStore::inStateDir(dir.path() / "state");
    EXPECT_EQ(store.load("main"), MacGridColumns::standard());

    testing::writeText(store.url, R"({"other":{"hidden":["kind"]},"main":{"hidden":[]}})");
    EXPECT_EQ(store.load("other"), MacGridColumns({Col::kind}, std::nullopt));
    store.save(MacGridColumns::all(), "main");
    EXPECT_EQ(store.load("main"), MacGridColumns::all());
    EXPECT_EQ(store.load("other"), MacGridColumns({Col::kind}, std::nullopt));
    // Saving main rewrites the file with other's entry kept. Keys come out sorted, and shownExtras
    // is written only for the choice that has it.
    EXPECT_EQ(testing::readText(store.url),
              R"({"main":{"hidden":[],"shownExtras":["context"]},"other":{"hidden":["kind"]}})");

    // One unknown column name under other spoils the whole file, so even main, whose entry is well
    // formed, reads as standard. The next save then starts from nothing and other's entry is gone.
    testing::writeText(store.url, R"({"other":{"hidden":["pets"]},"main":{"hidden":[]}})");
    EXPECT_EQ(store.load("main"), MacGridColumns::standard());
    store.save(MacGridColumns::standard(), "main");
    EXPECT_EQ(testing::readText(store.url), R"({"main":{"hidden":["crews"]}})");

    // Covers empty text, the wrong outer type, the wrong entry type, an entry lacking hidden, and
    // text that is no JSON at all.
    for (const char* broken : {"", "[]", "{\"main\":3}", "{\"main\":{}}", "not json"}) {
        testing::writeText(store.url, broken);
        EXPECT_EQ(store.load("main"), MacGridColumns::standard()) << broken;
    }
    EXPECT_EQ(MacGridColumnsStore::beside(dir.path() / "high-water.json").url,
              dir.path() / "orbit-columns.json");
}

TEST(GridState, FromFilterAndBack) {
    MacGridFilter filter;
    filter.types = {Layer::community, Layer::family};
    filter.rings = {Ring::outer, Ring::inner};
    filter.search = "ada";
    filter.tags = {"Golf"};
    filter.quietSince = MacQuietSince::sixMonths;
    MacGridState state = MacGridState::of(MacGridSort::lastOldest(), filter);
    // The state holds lists in a fixed order in place of the filter's sets, so equal filters give
    // equal states.
    EXPECT_EQ(state.types, (std::vector<Layer>{Layer::family, Layer::community}));
    EXPECT_EQ(state.rings, (std::vector<Ring>{Ring::inner, Ring::outer}));
    MacGridFilter back = state.filter();
    // Search text and tags are not part of the state, so they are lost on the way back, while
    // types and quietSince survive.
    EXPECT_TRUE(back.search.empty());
    EXPECT_TRUE(back.tags.empty());
    EXPECT_EQ(back.types, filter.types);
    EXPECT_EQ(back.quietSince, MacQuietSince::sixMonths);
    MacGridFilter business;
    business.types = {Layer::providers, Layer::business};
    EXPECT_EQ(MacGridState::of({}, business).types, (std::vector<Layer>{Layer::business, Layer::providers}));
}

TEST(GridState, StoreReadsFieldByField) {
    testing::ScratchDir dir;
    MacGridStateStore store = MacGridStateStore::inStateDir(dir.path() / "made" / "here");
    EXPECT_EQ(store.load("main"), MacGridState::standard());

    struct Case {
        const char* entry;
        MacGridState expected;
    };
    MacGridState friendFamily;
    friendFamily.types = {Layer::friend_, Layer::family};
    MacGridState full;
    full.sort = {MacGridSort::Key::city, true};
    full.rings = {Ring::outer};
    full.unplacedOnly = true;
    full.quietSince = MacQuietSince::threeMonths;
    full.addedWithin = MacAddedWithin::quarter;
    full.linkedIn = LinkedInPresence::without;
    MacGridState reversedOnly;
    reversedOnly.sort.reversed = true;
    // An unknown type is skipped and its neighbours kept in written order. The accepted numbers
    // differ by field: 91 is a quietSince and 90 an addedWithin, so the swapped pair in the second
    // row gives defaults. The stored word for without is "none". An unknown sort key falls back
    // alone and leaves reversed standing.
    const Case cases[] = {
        {R"({"types":["friend","pets","family"]})", friendFamily},
        {R"({"quietSince":90,"addedWithin":91,"linkedIn":"without"})", {}},
        {R"({"sort":3,"types":"family","unplacedOnly":"yes","quietSince":"30"})", {}},
        {R"({"sort":{"key":"pets","reversed":true}})", reversedOnly},
        {R"({"sort":{"key":"city","reversed":true},"rings":["outer"],"unplacedOnly":true,"quietSince":91,)"
         R"("addedWithin":90,"linkedIn":"none"})",
         full},
    };
    for (const Case& c : cases) {
        testing::writeText(store.url, std::string(R"({"main":)") + c.entry + "}");
        EXPECT_EQ(store.load("main"), c.expected) << c.entry;
    }

    // The other window's entry has an unknown type and an extra key, yet it must come through a
    // save of main unchanged.
    testing::writeText(store.url, R"({"other":{"types":["pets"],"extra":1}})");
    store.save(full, "main");
    EXPECT_EQ(store.load("main"), full);
    json::Json saved = json::decode(testing::readText(store.url));
    EXPECT_EQ(saved["other"], json::decode(R"({"types":["pets"],"extra":1})"));
    EXPECT_EQ(saved["main"]["linkedIn"], "none");
    EXPECT_EQ(saved["main"]["quietSince"], 91);

    testing::writeText(store.url, R"({"main":[]})");
    EXPECT_EQ(store.load("main"), MacGridState::standard());
}

}  // namespace grid_columns_test
}  // namespace plimsy
