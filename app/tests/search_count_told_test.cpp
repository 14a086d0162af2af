// What People's search finds is told to a screen reader while the keys stay in the field: each
// new count of the people shown comes as an alert shown, not only as a line redrawn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/alerts_shown.h"
#include "app/tests/app_test_support.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace search_count_told_test {

// Typed into People's search, letter by letter: the count of the people found is told as it
// changes.
TEST(SearchCountTold, PeoplesSearchTellsHowManyItFinds) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    MacOrbitModel* orbit = w.model->orbit();
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.search") && orbit->rows().size() > 2; }));
    QQuickItem* search = w.find("mac.orbit.search");
    search->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(waitForFrames());
    AlertsShown alerts;
    const QString before = orbit->counts()->peopleCountLine();
    // The first letter of the first person's name finds fewer than everyone, or at least them.
    const QString letter = QString::fromStdString(orbit->rows().front().name).left(2);
    for (const QChar typed : letter) QTest::keyClick(w.window(), typed.toLatin1());
    ASSERT_TRUE(waitUntil([&] {
        return orbit->searchText() == letter && orbit->counts()->peopleCountLine() != before;
    })) << "the search did not change the count line";
    EXPECT_TRUE(waitUntil([&] { return AlertsShown::said().contains(orbit->counts()->peopleCountLine()); }))
        << "told: " << AlertsShown::said().join(" | ").toStdString() << "; the count line reads "
        << orbit->counts()->peopleCountLine().toStdString();
}

}  // namespace search_count_told_test
}  // namespace plimsy::testing
