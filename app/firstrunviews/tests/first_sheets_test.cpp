// The first-run sheets and the sidebar's first-run foot over a started app model: the access sheet
// with its privacy paragraph and its two ways on, the reading sheet counting while the first read
// runs and handing over to People with "Show me" (Return too) once done, and the foot per screen.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "app/firstrunviews/first_run_model.h"
#include "app/firstrunviews/tests/first_run_host.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"
#include "tools/testsupport/faults/source_faults.h"

namespace plimsy::testing {
namespace first_sheets_test {

using faults::nameOf;
using faults::SourceFault;
using faults::SourceFaultOn;

// The Qt messages printed while it lives (the test's own thread only).
class MessageLog {
public:
    MessageLog() : previous_(qInstallMessageHandler(&MessageLog::take)) { current = this; }
    ~MessageLog() {
        qInstallMessageHandler(previous_);
        current = nullptr;
    }
    QStringList lines;

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!current) return;
        current->lines << text;
        if (current->previous_) current->previous_(type, context, text);
    }
    static inline MessageLog* current = nullptr;
    QtMessageHandler previous_;
};

const QString sheets = QStringLiteral("MacFirstSheets { anchors.fill: parent; firstRun: host.model }");
const QString footOnly =
    QStringLiteral("MacFirstFootView { x: 12; y: 12; width: 216; firstRun: host.model }");

TEST(FirstSheets, AccessSheetOpensThePrivacyParagraphAndLeadsOn) {
    for (double scale : {1.0, 1.5}) {
        ModelFixture fixture;
        fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
        auto model = fixture.start();
        MacFirstRunModel firstRun(model.get());
        FirstRunHost host(&firstRun, sheets, {900, 760}, scale);
        EXPECT_EQ(firstRun.sheet(), "access");
        ASSERT_TRUE(host.shows("mac.first.access"));
        EXPECT_FALSE(host.shows("mac.first.access.privacy"));
        EXPECT_FALSE(host.shows("mac.pair.notice"));
        EXPECT_TRUE(host.shows("mac.first.background.title"));
        host.shoot(scale == 1.0 ? "first-access" : "first-access-text-1.5");
        if (scale != 1.0) continue;

        host.click("mac.first.access.private");
        EXPECT_TRUE(host.shows("mac.first.access.privacy"));
        host.shoot("first-access-private");

        QSignalSpy help(model.get(), &MacModel::readAccessHelpRequested);
        host.click("mac.first.access.open");
        EXPECT_EQ(help.count(), 1);

        // Not now: access declined, the alone screen, and without any phone the LinkedIn page.
        host.click("mac.first.access.notNow");
        EXPECT_TRUE(model->first().accessDeclined);
        EXPECT_EQ(firstRun.screen(), "alone");
        EXPECT_EQ(firstRun.sheet(), "");
        EXPECT_EQ(model->selection(), MacPage::linkedIn);
    }
}

TEST(FirstSheets, ReadingSheetCountsThenShowMeHandsOverToPeople) {
    ModelFixture fixture;
    // The first read waits until the test lets it finish.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    fixture.env.orbitLoad = [released](const MacOrbitLoaderInputs&) {
        released.wait();
        MacOrbitLoad load;
        load.withSignals = true;
        load.people.resize(1234);
        load.stats.textedThisYear = 87;
        return load;
    };
    auto model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    MessageLog log;
    FirstRunHost host(&firstRun, sheets, {900, 760}, 1.0);
    EXPECT_FALSE(log.lines.join('\n').contains("Binding loop")) << log.lines.join('\n').toStdString();
    EXPECT_EQ(firstRun.sheet(), "reading");
    ASSERT_TRUE(host.shows("mac.first.reading"));
    // Coming on screen asked for the read: the orbit model exists and loads.
    ASSERT_NE(model->orbit(), nullptr);
    EXPECT_TRUE(model->orbit()->loading());

    for (const char* key : {"contacts", "chats", "texted"})
        EXPECT_EQ(host.text(QStringLiteral("mac.first.reading.") + key), "counting\u2026") << key;
    EXPECT_EQ(host.find("mac.first.reading.barFill")->width(), 0);
    EXPECT_FALSE(host.find("mac.first.reading.showMe")->isEnabled());
    QTest::keyClick(&host.window(), Qt::Key_Return);
    EXPECT_FALSE(model->first().readingDone) << "Return waits for the read";
    EXPECT_TRUE(host.shows("mac.first.background.title")) << "the title behind a loading orbit";
    host.shoot("first-reading-counting");

    // A scan that found no group chats: 0, not "counting…".
    model->takeFirstReadEvent(MacFirstReadEvent::groupChats({}));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(host.text("mac.first.reading.chats"), "0");
    EXPECT_NEAR(host.find("mac.first.reading.barFill")->width() / host.find("mac.first.reading.bar")->width(),
                0.25, 0.001);

    release->set_value();
    ASSERT_TRUE(waitUntil([&] { return firstRun.readingDone(); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(host.text("mac.first.reading.contacts"), "1,234");
    EXPECT_EQ(host.text("mac.first.reading.texted"), "87");
    EXPECT_EQ(host.text("mac.first.reading.chats"), "0");
    EXPECT_TRUE(host.find("mac.first.reading.showMe")->isEnabled());
    host.shoot("first-reading-done");
    {
        // The same sheet at text size 1.5, in a second window over the same model.
        FirstRunHost large(&firstRun, sheets, {900, 760}, 1.5);
        ASSERT_TRUE(large.shows("mac.first.reading"));
        EXPECT_EQ(large.text("mac.first.reading.contacts"), "1,234");
        EXPECT_TRUE(large.find("mac.first.reading.showMe")->isEnabled());
        large.shoot("first-reading-done-text-1.5");
    }
    host.window().requestActivate();
    EXPECT_TRUE(waitForFrames());

    QTest::keyClick(&host.window(), Qt::Key_Return);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(model->first().readingDone);
    EXPECT_EQ(model->selection(), MacPage::people);
    EXPECT_EQ(firstRun.screen(), "alone");
}

// Each local database failing to read in turn (cut short, or unreadable by this user): the
// reading sheet says which file could not be read and why, claims no earlier read, and the card
// says so in place of what it read.
TEST(FirstSheets, EachSourceThatCannotBeReadIsSaidOnTheReadingSheetAndTheCard) {
    struct Case {
        std::string source;  // "Messages", "calls" or "Contacts"
        SourceFault fault;
        std::vector<std::string> words;  // each in the sheet's problem line
    };
    // Unreadable is mode 000, or for root, whom mode 000 does not stop, a folder where the file
    // should be: no user reads that as a database.
    const bool modeNone = faults::unreadableIsModeNone();
    const std::string messagesDenied = modeNone ? "isn't allowed to open it" : "isn't a database";
    const std::string bookDenied = modeNone ? "isn't readable by this user" : "isn't a database";
    const std::vector<Case> cases = {
        {"Messages", SourceFault::damaged, {"couldn't read chat.db", "damaged"}},
        {"Messages", SourceFault::unreadable, {"couldn't read chat.db", messagesDenied}},
        {"calls", SourceFault::damaged, {"couldn't read CallHistory.storedata", "damaged"}},
        {"calls", SourceFault::unreadable, {"couldn't read CallHistory.storedata", messagesDenied}},
        {"Contacts", SourceFault::damaged, {"couldn't read Contacts", "AddressBook-v22.abcddb is damaged"}},
        {"Contacts", SourceFault::unreadable, {"couldn't read Contacts", bookDenied}},
    };
    for (const Case& c : cases) {
        const std::string what = c.source + " " + nameOf(c.fault);
        ModelFixture fixture;
        const MacSources sources = MacSources::locate(fixture.source());
        std::vector<std::unique_ptr<SourceFaultOn>> spoiled;
        if (c.source == "Messages")
            spoiled.push_back(std::make_unique<SourceFaultOn>(*sources.messages, c.fault));
        if (c.source == "calls") spoiled.push_back(std::make_unique<SourceFaultOn>(*sources.calls, c.fault));
        if (c.source == "Contacts")
            for (const auto& book : sources.addressBooks)
                spoiled.push_back(std::make_unique<SourceFaultOn>(book.url, c.fault));
        auto model = fixture.start();
        MacFirstRunModel firstRun(model.get());
        FirstRunHost host(&firstRun, sheets, {900, 760}, 1.0);
        ASSERT_TRUE(host.shows("mac.first.reading")) << what;
        ASSERT_TRUE(waitUntil([&] { return firstRun.readingDone(); })) << what;
        EXPECT_TRUE(waitForFrames());
        ASSERT_TRUE(host.shows("mac.first.reading.problem")) << what;
        const QString said = host.text("mac.first.reading.problem");
        for (const std::string& word : c.words)
            EXPECT_TRUE(said.contains(QString::fromStdString(word))) << what << ": " << said.toStdString();
        EXPECT_FALSE(said.contains("read before")) << what << ": " << said.toStdString();
        if (c.fault == SourceFault::damaged)
            host.shoot(QString::fromStdString("first-reading-damaged-" + c.source));

        host.click("mac.first.reading.showMe");
        FirstRunHost card(&firstRun,
                          QStringLiteral("MacBetaCard { x: 12; y: 12; width: 700; firstRun: host.model }"),
                          {760, 200}, 1.0);
        ASSERT_TRUE(card.shows("mac.first.card.problem")) << what;
        EXPECT_EQ(card.text("mac.first.card.problem"), said) << what;
        if (c.fault == SourceFault::damaged)
            card.shoot(QString::fromStdString("first-card-damaged-" + c.source));
    }
}

TEST(FirstSheets, SheetsOnlyOnHome) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
    auto model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    EXPECT_EQ(firstRun.sheet(), "access");
    for (MacPage page : {MacPage::people, MacPage::orbit, MacPage::setup, MacPage::linkedIn}) {
        model->go(MacNav::Place{page, std::nullopt});
        EXPECT_EQ(firstRun.sheet(), "") << rawValue(page);
    }
    model->go(MacNav::Place{MacPage::home, std::nullopt});
    EXPECT_EQ(firstRun.sheet(), "access");
}

TEST(FirstFoot, FollowsTheScreenAndItsLinkBringsTheCardBack) {
    ModelFixture fixture;
    fixture.arguments += {"-PlimsyMacPretendNoAccess", "YES"};
    auto model = fixture.start();
    MacFirstRunModel firstRun(model.get());
    FirstRunHost host(&firstRun, footOnly, {240, 200});
    struct Seen {
        QString title, detail;
        bool request;
    };
    auto seen = [&] {
        return Seen{host.text("mac.first.foot.title"),
                    host.shows("mac.first.foot.detail") ? host.text("mac.first.foot.detail") : QString(),
                    host.shows("mac.first.foot.request")};
    };
    Seen access = seen();
    EXPECT_EQ(access.title, "Not set up yet");
    EXPECT_EQ(access.detail, "On Home: turn on Full Disk Access, or choose Not now.");
    EXPECT_FALSE(access.request);
    host.shoot("first-foot-access");

    model->dismissFirstCard();  // goes on without access: alone
    model->dismissBetaCard();
    EXPECT_TRUE(waitForFrames());
    Seen alone = seen();
    EXPECT_EQ(alone.title, "Unsorted \u00b7 A to Z");
    EXPECT_EQ(alone.detail, "");
    EXPECT_TRUE(alone.request);
    host.shoot("first-foot-alone");

    host.click("mac.first.foot.request");
    EXPECT_FALSE(model->first().cardDismissed);
    EXPECT_EQ(model->selection(), MacPage::people);
    EXPECT_TRUE(firstRun.showsCard());
}

}  // namespace first_sheets_test
}  // namespace plimsy::testing
