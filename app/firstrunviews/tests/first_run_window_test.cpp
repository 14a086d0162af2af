// The first run inside the main window: before a phone is paired Home gives way to the sheets,
// People and Orbit list everyone A to Z and the sidebar's foot says where the first run stands;
// once paired and synced, the pages themselves and the sync card.
#include <gtest/gtest.h>

#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::testing {
namespace first_run_window_test {

TEST(FirstRunWindow, SheetsOnHomeTheListOnPeopleAndOrbitNeitherOncePaired) {
    WindowFixture w;
    struct Visit {
        Qt::Key key;
        const char* shown;
        const char* notShown;
    };
    const std::vector<Visit> unpaired = {
        {Qt::Key_1, "mac.first.reading", "mac.home"},
        {Qt::Key_5, "mac.orbit.alone", "mac.page.people"},
        {Qt::Key_6, "mac.orbit.alone", "mac.page.orbit"},
        {Qt::Key_9, "mac.guide", "mac.first.reading"},
    };
    for (const auto& visit : unpaired) {
        w.ctrl(visit.key);
        EXPECT_TRUE(waitUntil([&] { return w.shows(visit.shown); })) << visit.shown;
        EXPECT_FALSE(w.shows(visit.notShown)) << visit.notShown;
    }
    EXPECT_TRUE(w.shows("mac.first.foot"));
    EXPECT_FALSE(w.shows("mac.status"));

    w.model->finishReading();
    w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(*w.model);
    ASSERT_EQ(w.model->firstScreen(), MacFirstScreen::today);
    const std::vector<Visit> paired = {
        {Qt::Key_1, "mac.home", "mac.first.sheets"},
        {Qt::Key_5, "mac.page.people", "mac.orbit.alone"},
        {Qt::Key_6, "mac.page.orbit", "mac.orbit.alone"},
    };
    for (const auto& visit : paired) {
        w.ctrl(visit.key);
        EXPECT_TRUE(waitUntil([&] { return w.shows(visit.shown); })) << visit.shown;
        EXPECT_FALSE(w.shows(visit.notShown)) << visit.notShown;
    }
    EXPECT_FALSE(w.shows("mac.first.foot"));
}

}  // namespace first_run_window_test
}  // namespace plimsy::testing
