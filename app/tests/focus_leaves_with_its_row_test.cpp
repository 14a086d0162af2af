// Where the keys go on People when the focused person leaves the rows shown by the user's own
// edit (a ring key under a ring filter, a search typed): to the person after them in the order
// they left, else the one before; a person who stays keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/act_tally.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "signals/placing/mac_label_sink.h"
#include "signals/placing/mac_placement_sink.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace focus_leaves_with_its_row_test {

using testing::waitUntil;

MacPersonRow friendOnTheThirdRing(const std::string& id) {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {"key-" + id};
    made.name = id;
    made.firstName = id;
    made.lines = {MacLine(Layer::friend_, Ring::third)};
    MacPersonRow row(made);
    row.onIPhone = true;
    return row;
}

TEST(FocusLeavesWithItsRow, TheKeysGoToThePersonAfterTheOneTheUsersEditFilteredOut) {
    struct Case {
        const char* name;
        const char* focused;
        // The ring key pressed on the focused line (empty: none), and the search typed after.
        const char* key;
        const char* search;
        const char* expected;
    } cases[] = {
        {"ringed out of the filter: the next row", "bea", "1", "", "cy"},
        {"the last row ringed out: the row before", "dee", "1", "", "cy"},
        {"ringed within the filter: stays", "bea", "2", "", "bea"},
        {"searched out: the next row that matches", "bea", "", "d", "dee"},
        {"matches the search: stays", "bea", "", "b", "bea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacOrbitModel model([] {
            MacOrbitLoad load;
            for (const char* id : {"ava", "bea", "cy", "dee"})
                load.people.push_back(friendOnTheThirdRing(id));
            load.sink = std::make_shared<MacPreviewSink>();
            load.labelSink = std::make_shared<MacPreviewLabelSink>(MacPlacingAvailability::live, true, true);
            return load;
        });
        model.reload();
        ASSERT_TRUE(waitUntil([&] { return model.ready() && model.canPlace(); }));
        MacGridFilter filter;
        filter.rings = {Ring::second, Ring::third};
        model.setFilter(filter);
        model.focusLine(c.focused, "friend");
        ASSERT_EQ(model.focusedRow().toStdString(), c.focused);
        if (*c.key) model.handleKey(c.key, false);
        if (*c.search) {
            filter.search = c.search;
            model.setFilter(filter);
        }
        EXPECT_EQ(model.focusedRow().toStdString(), c.expected);
        const std::vector<std::string> shown = model.shownIDs();
        EXPECT_NE(std::ranges::find(shown, model.focusedRow().toStdString()), shown.end())
            << "the keys are on a row shown";
        EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    }
}

}  // namespace focus_leaves_with_its_row_test
}  // namespace plimsy
