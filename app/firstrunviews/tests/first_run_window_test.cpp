// The first run inside the main window: before a phone is paired Home gives way to the sheets,
// People and Orbit list everyone A to Z and the sidebar's foot says where the first run stands;
// once paired and synced, the pages themselves and the sync card.
#include <QDir>

#include <gtest/gtest.h>

#include <optional>

#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/window_fixture.h"
#include "people/sync/sync_secrets.h"
#include "tools/testsupport/faults/source_faults.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace first_run_window_test {

TEST(FirstRunWindow, SheetsOnHomeTheListOnPeopleAndOrbitNeitherOncePaired) {
    WindowFixture w;
    struct Visit {
        Qt::Key key;
        const char* shown;
        const char* notShown;
        // Not even built, hidden: the list stands in for it.
        const char* notBuilt = nullptr;
    };
    const std::vector<Visit> unpaired = {
        {Qt::Key_1, "mac.first.reading", "mac.home"},
        {Qt::Key_5, "mac.orbit.alone", "mac.page.people", "mac.orbit.grid"},
        {Qt::Key_6, "mac.orbit.alone", "mac.page.orbit", "mac.orbit.map"},
        {Qt::Key_9, "mac.guide", "mac.first.reading"},
    };
    for (const auto& visit : unpaired) {
        w.ctrl(visit.key);
        EXPECT_TRUE(waitUntil([&] { return w.shows(visit.shown); })) << visit.shown;
        EXPECT_FALSE(w.shows(visit.notShown)) << visit.notShown;
        if (!visit.notBuilt) continue;
        ASSERT_TRUE(waitUntil(
            [&] { return w.model->orbit() && w.model->orbit()->ready() && w.model->orbit()->total() > 0; }));
        waitForFrame(*w.window());
        EXPECT_EQ(w.find(visit.notBuilt), nullptr) << visit.notBuilt;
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

// The first drawn item of that name.
QQuickItem* shownItem(QQuickItem* under, const QString& name) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = shownItem(child, name)) return found;
    }
    return nullptr;
}

// Before pairing a click on a row of the list opens the person's card, without its Type
// section; once paired, that card does not open again unasked.
TEST(FirstRunWindow, BeforePairingARowOpensTheCardAndPairingLeavesItClosed) {
    WindowFixture w;
    w.ctrl(Qt::Key_5);
    ASSERT_TRUE(
        waitUntil([&] { return shownItem(w.window()->contentItem(), "mac.orbit.alone.row") != nullptr; }));
    w.click(shownItem(w.window()->contentItem(), "mac.orbit.alone.row"));
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_FALSE(w.shows("mac.orbit.drawer.typeHeading"));
    EXPECT_TRUE(w.shows("mac.orbit.alone.grid"));
    // Pictures at 1280 × 800, at the default text size and at 1.5, when asked for.
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        w.window()->resize(1280, 800);
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/people-before-pairing-card.png"));
        for (int step = 0; step < 3; ++step) w.zoom->bigger();
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/people-before-pairing-card-text-1.5.png"));
        w.zoom->reset();
    }

    // Paired while the list shows: the grid takes its place, with no card.
    w.model->finishReading();
    w.model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    settle(*w.model);
    ASSERT_EQ(w.model->firstScreen(), MacFirstScreen::today);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid"); }));
    EXPECT_TRUE(waitUntil([&] { return !w.model->orbit()->openPerson().has_value(); }));
    EXPECT_FALSE(w.shows("mac.orbit.drawer"));
}

// A writer holding chat.db through the first read: the sheet on Home and the People list say
// the database is busy and that it will be tried again, and once the writer lets go the people
// come with their messages by themselves, the words gone from both pages.
TEST(FirstRunWindow, ABusyFirstReadIsSaidOnTheSheetAndPeopleAndItsPeopleComeByThemselves) {
    using namespace std::chrono_literals;
    std::optional<faults::SourceFaultOn> writer;
    WindowFixture w(
        {}, [](MacModel& model) { model.orbitModel()->setBusyPauses(200ms, 400ms); },
        [&](ModelFixture& fixture) {
            writer.emplace(MacSources::locate(fixture.source()).messages.value(), faults::SourceFault::busy);
        });
    const QString busy = QStringLiteral("the database is busy");
    const auto says = [&](const char* id) {
        QQuickItem* item = shownItem(w.window()->contentItem(), id);
        return item && item->property("text").toString().contains(busy);
    };
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    const auto picture = [&](const QString& name) {
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/" + name));
    };
    w.window()->resize(1280, 800);
    w.ctrl(Qt::Key_1);
    EXPECT_TRUE(waitUntil([&] { return says("mac.first.reading.problem"); }));
    picture("busy-first-read-sheet.png");
    w.ctrl(Qt::Key_5);
    EXPECT_TRUE(waitUntil([&] { return says("mac.orbit.alone.readProblem"); }));
    EXPECT_EQ(w.model->orbitModel()->stats().textedThisYear, 0);
    picture("busy-first-read-people.png");

    // The writer lets go: a later try reads, with nothing asked of the user.
    writer.reset();
    EXPECT_TRUE(waitUntil([&] {
        return !w.model->orbitModel()->loading() && !says("mac.orbit.alone.readProblem") &&
               w.model->orbitModel()->stats().textedThisYear > 0;
    }));
    EXPECT_EQ(shownItem(w.window()->contentItem(), "mac.orbit.alone.readProblem"), nullptr);
    picture("busy-first-read-people-after.png");
    w.ctrl(Qt::Key_1);
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.first.reading") || w.shows("mac.first.sheets"); }));
    EXPECT_FALSE(says("mac.first.reading.problem"));
    picture("busy-first-read-sheet-after.png");
}

}  // namespace first_run_window_test
}  // namespace plimsy::testing
