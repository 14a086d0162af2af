// Skip in the Composer's send queue is told to a screen reader: the keys stay on Skip, so what
// comes next in the queue is told as an alert, not only drawn.
#include <gtest/gtest.h>

#include <QAccessible>

#include "app/PlimsyWindow/window_context.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/tests/alerts_shown.h"
#include "app/tests/app_test_support.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace queue_skip_told_test {

// Three people, each their own message, in the queue: each Skip but the last tells the next one
// ("Next: …"), and the queue's end is the summary.
TEST(QueueSkipTold, EachSkipTellsWhatComesNext) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ComposePageModel* compose = w.context()->composePage();
    ASSERT_TRUE(compose);
    w.context()->selectItem("compose");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose"); }));
    ComposeTargetsModel* targets = compose->targets();
    ASSERT_TRUE(waitUntil([&] { return targets->rowCount() > 3; }));
    QStringList people;
    for (int row = 0; row < targets->rowCount() && people.size() < 3; ++row) {
        const QModelIndex at = targets->index(row);
        if (at.data(ComposeTargetsModel::PersonRole).toBool() &&
            at.data(ComposeTargetsModel::CanAddRole).toBool())
            people << at.data(ComposeTargetsModel::TargetIDRole).toString();
    }
    ASSERT_EQ(people.size(), 3) << "no three people to write to";
    for (const QString& person : people) compose->toggleOwn(person);
    compose->setText(QStringLiteral("See you soon"));
    ASSERT_TRUE(waitUntil([&] { return compose->canSend(); }));
    compose->send();
    ASSERT_TRUE(waitUntil([&] { return compose->hasQueue() && w.shows("mac.compose.sheet.content"); }))
        << "no send queue";
    EXPECT_TRUE(waitForFrames());
    AlertsShown alerts;
    for (int skip = 1; skip < 3; ++skip) {
        const QString before = compose->sheetTitle();
        compose->skip();
        ASSERT_TRUE(waitUntil([&] { return compose->sheetTitle() != before; })) << "Skip did not move on";
        EXPECT_TRUE(waitUntil([&] { return AlertsShown::said().contains(compose->sheetTitle()); }))
            << "told: " << AlertsShown::said().join(" | ").toStdString() << "; the sheet reads "
            << compose->sheetTitle().toStdString();
    }
}

}  // namespace queue_skip_told_test
}  // namespace plimsy::testing
