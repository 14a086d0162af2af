// The daily pages inside the main window: coming back to Home or the Guide never starts another
// orbit load, and every page shows under its identifier when its key or row is pressed; the
// latter again on a real X server under Xvfb, where one is installed.
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/window_fixture.h"

namespace plimsy::testing {
namespace page_switch_test {

constexpr const char* underXvfb = "PLIMSY_DAILY_UNDER_XVFB";

// Many colours in the detail column means a page was drawn there, not a flat ground.
int detailColours(const WindowFixture& w) {
    const QImage image = w.window()->grabWindow();
    const int left =
        static_cast<int>(w.find("mac.detail")->mapToScene({0, 0}).x() * image.devicePixelRatio());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = left; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Ctrl with each page key, then the Me row: each page shows under its identifier and draws. No
// phone is paired: Home is the reading sheet, People and Orbit the list A to Z.
void pressEveryPage(WindowFixture& w) {
    const std::vector<std::pair<Qt::Key, QString>> pages{
        {Qt::Key_1, "mac.first.reading"}, {Qt::Key_2, "mac.reconnect"},
        {Qt::Key_3, "mac.compose"},       {Qt::Key_4, "mac.plans"},
        {Qt::Key_5, "mac.orbit.alone"},   {Qt::Key_6, "mac.orbit.alone"},
        {Qt::Key_7, "mac.crews"},         {Qt::Key_8, "mac.linkedin.guide"},
        {Qt::Key_9, "mac.guide"},         {Qt::Key_Comma, "mac.setup.features"},
    };
    for (const auto& [key, id] : pages) {
        w.ctrl(key);
        EXPECT_TRUE(waitUntil([&w, &id = id] { return w.shows(id); })) << id.toStdString();
        EXPECT_TRUE(waitForFrames());
        EXPECT_GT(detailColours(w), 8) << id.toStdString();
    }
    // Each Setup row in turn; the sync row shows the Sync page beside the rows.
    for (const QString row :
         {"tags", "crews", "reconnectCycles", "permissions", "privacy", "linkedIn", "sync"}) {
        w.click(w.find("mac.setup.row." + row));
        const QString id = row == "sync" ? QStringLiteral("mac.sync.page") : "mac.setup." + row;
        EXPECT_TRUE(waitUntil([&] { return w.shows(id); })) << id.toStdString();
        EXPECT_TRUE(waitForFrames());
        EXPECT_GT(detailColours(w), 8) << id.toStdString();
    }
    w.click(w.find("mac.sidebar.me"));
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.me"); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_GT(detailColours(w), 8) << "mac.me";
}

TEST(DailyPageSwitch, HomeThenGuideThenHomeStartsOneLoad) {
    // Past the first-run sheets, so Home is the page itself.
    WindowFixture w({}, [](MacModel& model) {
        model.finishReading();
        model.go(MacNav::Place{MacPage::home, std::nullopt});
    });
    EXPECT_TRUE(w.shows("mac.home"));
    // Home makes the orbit model and starts its load once the page is made.
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() != nullptr; }));
    w.ctrl(Qt::Key_9);
    EXPECT_TRUE(w.shows("mac.guide"));
    w.ctrl(Qt::Key_1);
    EXPECT_TRUE(w.shows("mac.home"));
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit()->ready(); }));
    w.ctrl(Qt::Key_9);
    w.ctrl(Qt::Key_1);
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(w.model->orbit()->loads(), 1);
    EXPECT_FALSE(w.model->orbit()->loading());
}

// The warnings logged while it lives that say a binding depends on itself.
class BindingLoops {
public:
    BindingLoops() {
        noted().clear();
        previous() = qInstallMessageHandler(&BindingLoops::note);
    }
    ~BindingLoops() { qInstallMessageHandler(previous()); }
    std::vector<std::string> seen() const { return noted(); }

private:
    static std::vector<std::string>& noted() {
        static std::vector<std::string> lines;
        return lines;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QStringLiteral("Binding loop"))) noted().push_back(message.toStdString());
        if (previous()) previous()(type, context, message);
    }
};

// Without read access the access sheet stands in for Home, and nothing has made the orbit
// model. Declining gives Home its page (before the LinkedIn page shows), and Home makes the
// orbit model: the page switch's binding is not run again while it makes the page.
TEST(DailyPageSwitch, HomeAfterTheAccessSheetMakesTheOrbitWithoutABindingLoop) {
    WindowFixture w({"-PlimsyMacPretendNoAccess", "YES"});
    ASSERT_TRUE(waitUntil(
        [&] { return w.model->firstScreen() == MacFirstScreen::access && w.shows("mac.first.access"); }));
    ASSERT_EQ(w.model->orbit(), nullptr);
    BindingLoops loops;
    w.model->dismissFirstCard();
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() != nullptr; }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(loops.seen(), std::vector<std::string>{});
}

TEST(DailyPageSwitch, EveryPageShowsOnARealXServer) {
    if (!qEnvironmentVariableIsSet(underXvfb)) {
        if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
            GTEST_SKIP() << "Xvfb (xvfb-run) is missing: the pages are not tried on a real X server";
        // This test again, in a child on a fresh X server; GL stays off, since Mesa under the
        // sanitizers' full unwinding can stall.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert(underXvfb, "1");
        child.setProcessEnvironment(environment);
        child.start("xvfb-run", {"-a", "-s", "-screen 0 1400x900x24", QCoreApplication::applicationFilePath(),
                                 "--gtest_filter=DailyPageSwitch.EveryPageShowsOnARealXServer"});
        ASSERT_TRUE(child.waitForFinished(plimsy::testing::waitDeadlineMs()));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    WindowFixture w;
    pressEveryPage(w);
}

}  // namespace page_switch_test
}  // namespace plimsy::testing
