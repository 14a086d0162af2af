// The read-access help in the window offscreen: the model's request shows it with the steps that
// name the folder read; Check again closes it only once the folder can be read; Close and Escape
// end it.
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>

#include "app/PlimsyWindow/read_access_help_model.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace read_access_help_test {

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

TEST(ReadAccessHelp, TheModelsRequestShowsItAndCheckAgainClosesItOnceReadable) {
    WindowFixture w;
    w.fixture.env.settings->set(MacSettingsKeys::pretendNoAccess, true);
    w.model->refreshAccess();
    settle(*w.model);
    EXPECT_FALSE(w.shows("mac.readAccess.help"));

    w.model->openFullDiskAccessSettings();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.readAccess.help"); }));
    EXPECT_EQ(textOf(w.find("mac.readAccess.title")), "Let Plimsy read your message folders");
    const QString folder = QString::fromStdString(w.fixture.source().string());
    EXPECT_TRUE(textOf(w.find("mac.readAccess.step0")).contains(folder))
        << textOf(w.find("mac.readAccess.step0")).toStdString();
    EXPECT_TRUE(w.shows("mac.readAccess.step3"));
    EXPECT_EQ(textOf(w.find("mac.readAccess.openFolder")), "Open the folder");
    // Pictures for looking at, when asked for: at 1024 × 700, at the default and the largest text size.
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        w.window()->resize(1024, 700);
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/read-access-help.png"));
        while (w.zoom->canMakeBigger()) w.zoom->bigger();
        EXPECT_TRUE(waitForFrame(*w.window()));
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/read-access-help-largest.png"));
        w.zoom->reset();
    }

    // Still unreadable: Check again reads the access and keeps the help.
    w.click(w.find("mac.readAccess.checkAgain"));
    settle(*w.model);
    EXPECT_EQ(w.model->fda(), FullDiskAccess::State::missing);
    EXPECT_TRUE(w.shows("mac.readAccess.help"));

    // Readable now: the help closes.
    w.fixture.env.settings->set(MacSettingsKeys::pretendNoAccess, false);
    w.click(w.find("mac.readAccess.checkAgain"));
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.readAccess.help"); }));
    EXPECT_EQ(w.model->fda(), FullDiskAccess::State::granted);
}

TEST(ReadAccessHelp, CloseAndEscapeEndIt) {
    WindowFixture w;
    w.model->openFullDiskAccessSettings();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.readAccess.help"); }));
    w.click(w.find("mac.readAccess.close"));
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.readAccess.help"); }));

    w.model->openFullDiskAccessSettings();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.readAccess.help"); }));
    QTest::keyClick(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.readAccess.help"); }));
    EXPECT_FALSE(w.context()->readAccessHelp()->shown());
}

}  // namespace read_access_help_test
