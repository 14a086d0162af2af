// The LinkedIn reach-out sheet opened from the Reconnect page, once the LinkedIn page has been
// made: the sheet opens over the page it was asked on, and the LinkedIn page kept behind makes
// no copy of its own (a copy out of the window cannot open, and says so).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScopeGuard>

#include "app/core/act_door.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/pressable_items.h"
#include "app/tests/sidebar_pages.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace reach_out_sheet_window_test {

using sidebar_pages::pageShownBy;

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings << text;
}

TEST(ReachOutSheetWindow, OpensOnceOverReconnectWithTheLinkedInPageMadeBehind) {
    auto window = openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    WindowFixture& w = *window;
    for (const QString page : {"linkedIn", "reconnect"}) {
        w.context()->selectItem(page);
        ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(page)); })) << page.toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.row.linkedIn"); }));
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const auto restore = qScopeGuard([&] { qInstallMessageHandler(previous); });
    QStringList entered;
    QObject::connect(&ActDoor::shared(), &ActDoor::entered, w.window(),
                     [&](const QString& act, const QString&) { entered << act; });

    // Pressed as a user does, and again if a press made no act within a second (on a busy
    // machine a press may come while the page's rows are being made anew).
    HandClock hand;
    QElapsedTimer sincePress;
    ASSERT_TRUE(waitUntil([&] {
        if (entered.contains("handoff.linkedIn")) return true;
        if (sincePress.isValid() && sincePress.elapsed() < 1000) return false;
        for (const PressableItem& each : pressableItems(w.window()->contentItem()))
            if (each.item->objectName() == "mac.reconnect.row.linkedIn")
                if (const auto at = pressPoint(each.item)) {
                    hand.pass(HandClock::interval() + 1);
                    QTest::mouseClick(w.window(), Qt::LeftButton, {}, at->toPoint());
                    break;
                }
        sincePress.start();
        return false;
    })) << "the row's LinkedIn button was pressed";
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.reachOut"); }))
        << "the sheet opens on Reconnect; acts: " << entered.join(", ").toStdString();
    EXPECT_TRUE(waitForFrames());
    for (const QString& warning : warnings)
        EXPECT_FALSE(warning.contains("cannot find any window")) << warning.toStdString();
}

}  // namespace reach_out_sheet_window_test
}  // namespace plimsy::testing
