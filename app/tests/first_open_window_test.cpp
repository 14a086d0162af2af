// The first-open walk-through in the window, offscreen on a fresh state folder and a generated
// sample: the code typed into the pair-flow sheet pairs, the walk-through then fills the window,
// the access step reads granted, the send ends sent and the pages come back; wrong codes show
// their line and the fifth wrong Wi-Fi code locks; the access help and the no-access states; and
// pictures of each step at two text sizes.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QProcess>
#include <QQmlProperty>

#include <algorithm>
#include <cstdlib>
#include <future>

#include "app/PlimsyText/mac_font.h"
#include "app/PlimsyWindow/first_open_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "app/syncviews/airdrop_lines_model.h"
#include "app/tests/window_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/read_access_help.h"
#include "signals/synchost/mac_sync_status.h"
#include "tools/testsupport/faults/keyring_faults.h"
#include "tools/testsupport/faults/keyring_lock.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace first_open_window_test {

const QStringList firstOpenArguments = {"-PlimsyMacEphemeralPairing", "YES", "-PlimsyMacPretendSent", "YES"};

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// Where the pictures go: beside the build's other test pictures.
fs::path shotsDir() {
    const char* dir = std::getenv("PLIMSY_SHOTS_DIR");
    fs::path path = dir ? fs::path(dir) : fs::current_path() / "app-shots";
    fs::create_directories(path);
    return path;
}

void saveShot(const WindowFixture& w, const std::string& name) {
    EXPECT_TRUE(waitForFrame(*w.window())) << name;
    const QImage picture = w.window()->grabWindow();
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_TRUE(picture.save(QString::fromStdString((shotsDir() / (name + ".png")).string()), "PNG")) << name;
}

// The same step drawn at the default text size and a larger one.
void saveShots(WindowFixture& w, const std::string& name) {
    saveShot(w, name);
    for (int step = 0; step < 3; ++step) w.zoom->bigger();  // 1.5
    saveShot(w, name + "-larger");
    w.zoom->reset();
}

void typeInto(const WindowFixture& w, const QString& id, const QString& text) {
    auto* field = w.find(id);
    ASSERT_NE(field, nullptr) << id.toStdString();
    w.click(field);
    auto* input = WindowFixture::findIn(field, id + ".input");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(waitUntil([&] { return input->hasActiveFocus(); }));
    QTest::keyClick(w.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.window(), Qt::Key_Backspace);
    for (const QChar c : text) QTest::keyClick(w.window(), c.toLatin1());
    QCoreApplication::processEvents();
}

// Scrolls the walk-through so that the item is on screen, as a user would before clicking it.
void reveal(const WindowFixture& w, QQuickItem* item) {
    auto* flickable = w.find("mac.first");
    ASSERT_NE(flickable, nullptr);
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    const QPointF top = item->mapToItem(content, QPointF(0, 0));
    const double room = flickable->height() - item->height();
    const double contentY =
        std::clamp(top.y() - room / 2, 0.0,
                   std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height()));
    flickable->setProperty("contentY", contentY);
    QCoreApplication::processEvents();
}

void pressReturn(const WindowFixture& w) {
    QTest::keyClick(w.window(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST(FirstOpenWindow, TypedCodePairsThenTheWalkThroughRunsToTheFirstSendAndThePages) {
    WindowFixture w(firstOpenArguments);
    ASSERT_FALSE(w.model->airDropPaired());
    // Not paired: the pages, and the pair flow opens the walk-through in its sheet.
    EXPECT_TRUE(w.shows("mac.sidebar"));
    EXPECT_FALSE(w.shows("mac.first"));
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairFlow.sheet") && w.shows("mac.first"); }));
    EXPECT_TRUE(w.shows("mac.first.pairFlow.close"));
    EXPECT_FALSE(w.shows("mac.first.lead"));
    auto* firstOpen = w.context()->firstOpen();
    EXPECT_EQ(firstOpen->pairState(), "current");
    EXPECT_EQ(firstOpen->headStartState(), "done");  // the sample can be read
    EXPECT_EQ(firstOpen->syncState(), "waiting");
    EXPECT_TRUE(w.shows("mac.first.pairHow"));
    EXPECT_FALSE(w.shows("mac.pair.paired"));
    saveShots(w, "first-open-pair-sheet");

    // Six characters typed into the code field, then Return.
    typeInto(w, "mac.pair.code", "abc def");
    EXPECT_EQ(w.model->codeText(), "abc def");
    EXPECT_TRUE(firstOpen->canPressPair());
    pressReturn(w);
    ASSERT_TRUE(waitUntil([&] { return w.model->airDropPaired(); }));

    // Paired and never synced: the walk-through fills the window, with its lead and no Close.
    ASSERT_TRUE(waitUntil([&] { return w.context()->firstOpenOnly() && w.shows("mac.first"); }));
    EXPECT_FALSE(w.shows("mac.sidebar"));
    EXPECT_FALSE(w.shows("mac.pairFlow.sheet"));
    EXPECT_EQ(w.find("mac.first")->width(), w.window()->contentItem()->width());
    EXPECT_TRUE(w.shows("mac.first.lead"));
    EXPECT_FALSE(w.shows("mac.first.pairFlow.close"));
    EXPECT_EQ(firstOpen->pairState(), "done");
    EXPECT_TRUE(w.model->codeText().isEmpty());

    // Only the pairing's fingerprint shows, never its salt.
    const auto& record = *w.model->pairing();
    EXPECT_EQ(textOf(w.find("mac.pair.fingerprint")),
              QString::fromStdString("Fingerprint " + record.fingerprint()));
    EXPECT_TRUE(w.shows("mac.pair.again"));
    EXPECT_FALSE(w.shows("mac.pair.entry"));

    // "Pair again" forgets the pairing: the pair flow's sheet is back with the code entry, and a
    // new code makes a new pairing.
    const std::string firstFingerprint = record.fingerprint();
    w.click(w.find("mac.pair.again"));
    ASSERT_TRUE(waitUntil([&] { return !w.model->airDropPaired(); }));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pairFlow.sheet") && w.shows("mac.pair.entry"); }));
    EXPECT_EQ(firstOpen->pairState(), "current");
    EXPECT_EQ(w.model->phase().kind, MacModel::Phase::Kind::idle);
    typeInto(w, "mac.pair.code", "ABCDEF");
    w.click(w.find("mac.pair.button"));
    ASSERT_TRUE(waitUntil([&] { return w.model->airDropPaired() && w.shows("mac.first.lead"); }));
    EXPECT_NE(w.model->pairing()->fingerprint(), firstFingerprint);
    // The new pairing hands its code to the Wi-Fi sync on the sync's worker, which stamps it with
    // the clock as it takes it; until then the first pairing's code is the one waiting. The clock
    // below moves only once the new code is taken, or the wait would start over after the move.
    w.model->sync()->waitForWorker();

    // The access step reads granted and offers no help or "Not now".
    EXPECT_EQ(firstOpen->headStartState(), "done");
    EXPECT_EQ(textOf(w.find("mac.fda.detail")),
              QString::fromStdString(MacCopy::fullDiskAccessDetail(FullDiskAccess::State::granted)));
    EXPECT_FALSE(w.shows("mac.fda.help"));
    EXPECT_FALSE(w.shows("mac.first.notNow"));

    // The typed code also waits for the phone on the Wi-Fi; once it has not come in time, the
    // step offers the head start by file.
    EXPECT_EQ(firstOpen->syncState(), "current");
    EXPECT_EQ(textOf(w.find("mac.first.syncTitle")), "Sync");
    ASSERT_TRUE(waitUntil([&] { return firstOpen->onboarding() == "waiting"; }))
        << firstOpen->onboarding().toStdString();
    EXPECT_TRUE(w.shows("mac.sync.waiting"));
    EXPECT_FALSE(w.shows("mac.airDrop.main"));
    w.fixture.now = w.fixture.now.adding(60);
    w.model->sync()->refresh();
    ASSERT_TRUE(waitUntil([&] { return firstOpen->showsAirDrop(); }))
        << firstOpen->onboarding().toStdString();
    settle(*w.model);
    ASSERT_TRUE(firstOpen->showsAirDrop()) << firstOpen->onboarding().toStdString();
    ASSERT_TRUE(w.shows("mac.airDrop.main"));
    EXPECT_EQ(textOf(w.find("mac.airDrop.main")), "Read my Mac");
    EXPECT_FALSE(w.find("mac.airDrop.showFile")->isEnabled());
    // The walk-through's type is one step up, its send buttons' labels included.
    const MacFont fonts;
    for (const auto& [id, style] :
         {std::pair{"mac.airDrop.main", "body"}, std::pair{"mac.airDrop.showFile", "callout"}})
        EXPECT_EQ(w.find(id)->property("labelFont").value<QFont>().pointSizeF(),
                  fonts.font(QString::fromLatin1(style), 1.0, 1).pointSizeF())
            << id;
    saveShots(w, "first-open-send-step");

    // "Read my Mac" is the default button: Return reads, and the pretend send ends sent; the
    // pages then come back.
    reveal(w, w.find("mac.airDrop.main"));
    pressReturn(w);
    EXPECT_NE(w.model->phase().kind, MacModel::Phase::Kind::idle);
    ASSERT_TRUE(waitUntil([&] { return w.model->phase().kind == MacModel::Phase::Kind::sent; }))
        << w.model->phase().message;
    EXPECT_TRUE(firstOpen->airDrop()->sent());
    EXPECT_TRUE(w.model->lastSent().has_value());
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sidebar") && w.shows("mac.home"); }));
    EXPECT_FALSE(w.context()->firstOpenOnly());
    EXPECT_EQ(w.find("mac.first"), nullptr);
    // The pair flow stays wanted, but a synced phone needs no sheet.
    EXPECT_TRUE(w.model->pairFlowOpen());
    EXPECT_FALSE(w.shows("mac.pairFlow.sheet"));
}

TEST(FirstOpenWindow, WrongCodesShowTheirLineAndTheFifthWrongWiFiCodeLocks) {
    WindowFixture w(firstOpenArguments);
    auto* firstOpen = w.context()->firstOpen();
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.code"); }));

    // Empty: "Pair" cannot be pressed, and Return shows the wrong-code line.
    EXPECT_FALSE(w.find("mac.pair.button")->isEnabled());
    typeInto(w, "mac.pair.code", "12");
    EXPECT_FALSE(w.find("mac.pair.button")->isEnabled());
    pressReturn(w);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.error"); }));
    EXPECT_EQ(textOf(w.find("mac.pair.error")), MacCopy::pairCodeWrong);
    EXPECT_EQ(w.model->codeText(), "12");  // kept for another try
    saveShot(w, "first-open-wrong-code");

    // An eight-symbol Wi-Fi code goes to the sync controller, which waits for the phone.
    typeInto(w, "mac.pair.code", "ABCD-EFGH");
    EXPECT_TRUE(w.find("mac.pair.button")->isEnabled());
    w.click(w.find("mac.pair.button"));
    ASSERT_TRUE(waitUntil([&] { return firstOpen->wifiLineKind() == "waiting"; }));
    EXPECT_FALSE(w.model->airDropPaired());
    EXPECT_TRUE(w.model->codeText().isEmpty());
    EXPECT_FALSE(w.shows("mac.pair.error"));
    EXPECT_TRUE(w.shows("mac.sync.waiting"));
    ASSERT_TRUE(waitUntil([&] { return w.model->sync()->port().has_value(); }));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*w.model->sync()->port()));
    ASSERT_TRUE(route);

    // A phone with a wrong code, five times: the fifth locks the code.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        auto tried = std::async(std::launch::async, [&] {
            try {
                SyncClient::pair("ABCD2345", *route,
                                 plimsy::testing::patientBudget(SyncClient::Budget::pairing));
                return true;
            } catch (const std::exception&) {
                return false;
            }
        });
        ASSERT_TRUE(
            waitUntil([&] { return tried.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_FALSE(tried.get()) << attempt;
        ASSERT_TRUE(waitUntil([&] { return w.model->sync()->sessions() >= attempt; })) << attempt;
        if (attempt < 5) {
            EXPECT_NE(firstOpen->onboarding(), "notReached") << attempt;
        }
    }
    ASSERT_TRUE(waitUntil([&] { return firstOpen->reasonLine() != ""; }));
    EXPECT_EQ(firstOpen->reasonLine(), "Five wrong codes. Type the code your iPhone shows now.");
    EXPECT_TRUE(w.shows("mac.sync.reason"));
    EXPECT_TRUE(w.shows("mac.sync.sendByAirDrop"));
    EXPECT_FALSE(w.shows("mac.sync.waiting"));
    // No code pairing yet, so no head start to send either.
    EXPECT_FALSE(firstOpen->showsAirDrop());
    EXPECT_TRUE(w.shows("mac.pair.entry"));
    saveShot(w, "first-open-locked");

    // Close ends the pair flow.
    w.click(w.find("mac.first.pairFlow.close"));
    EXPECT_FALSE(w.model->pairFlowOpen());
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.pairFlow.sheet"); }));
}

// Pair again from the walk-through's lines on a keyring that locked: the wait for the unlock is
// said under the fingerprint with its Cancel, as on the Sync page, and goes once the wait ends.
TEST(FirstOpenWindow, PairAgainOnALockedKeyringSaysItsWaitWithCancel) {
    auto keyring = std::make_shared<faults::LockableKeyring>();
    WindowFixture w({"-PlimsyMacPretendSent", "YES"}, {}, [&](ModelFixture& fixture) {
        fixture.secretService = keyring;
        fixture.env.keyring = keyring;
    });
    auto* firstOpen = w.context()->firstOpen();
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.code"); }));
    typeInto(w, "mac.pair.code", "abc def");
    pressReturn(w);
    ASSERT_TRUE(waitUntil([&] { return w.model->airDropPaired() && w.shows("mac.pair.again"); }));
    EXPECT_FALSE(w.shows("mac.pair.keyringWait"));

    keyring->lock(true);
    w.click(w.find("mac.pair.again"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.keyringWait"); }));
    EXPECT_EQ(textOf(w.find("mac.pair.keyringWait.cancel")), "Cancel");
    EXPECT_EQ(firstOpen->keyringWaitLine(), QString::fromUtf8(MacSyncCopy::waitingForKeyring));
    saveShot(w, "first-open-keyring-wait");
    // Its Cancel ends the wait, pressed as a hand presses it.
    w.click(w.find("mac.pair.keyringWait.cancel"));
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.pair.keyringWait"); }));
    // Not done, and said so: the pairing stays.
    ASSERT_TRUE(waitUntil([&] { return firstOpen->syncProblem().startsWith(MacSync::pairAgainFailed); }));
    EXPECT_TRUE(w.model->airDropPaired());
    keyring->lock(false);
}

// Pairing with a keyring that refuses the keys (locked, or none running): the phone's pairing
// does not complete, and the pair-flow sheet and the Sync page say so and why, rather than
// waiting on as if the phone had not come.
TEST(FirstOpenWindow, AKeyringThatRefusesTheKeysSaysPairingDidNotCompleteAndWhy) {
    WindowFixture w(
        {"-PlimsyMacPretendSent", "YES", "-PlimsyMacView", "sync"}, {},
        [](ModelFixture& fixture) { fixture.secretService = std::make_shared<faults::RefusingKeyring>(); });
    auto* firstOpen = w.context()->firstOpen();
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.code"); }));
    typeInto(w, "mac.pair.code", "ABCD-EFGH");
    w.click(w.find("mac.pair.button"));
    ASSERT_TRUE(waitUntil([&] { return firstOpen->wifiLineKind() == "waiting"; }));
    ASSERT_TRUE(waitUntil([&] { return w.model->sync()->port().has_value(); }));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*w.model->sync()->port()));
    ASSERT_TRUE(route);

    auto tried = std::async(std::launch::async, [&] {
        try {
            SyncClient::pair("ABCDEFGH", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
    ASSERT_TRUE(
        waitUntil([&] { return tried.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(tried.get()) << "the Mac kept no keys, so the phone is not paired";
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.problem"); }));
    const QString said = textOf(w.find("mac.sync.problem"));
    // The cause in whole, and no wait for the phone above it.
    EXPECT_TRUE(said.startsWith("Pairing did not complete: the keyring did not take the pairing's keys ("))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(faults::RefusingKeyring().words()) + ")"))
        << said.toStdString();
    EXPECT_FALSE(said.contains("pull")) << said.toStdString();
    EXPECT_TRUE(waitUntil([&] { return firstOpen->wifiLineKind() != "waiting"; }));
    EXPECT_FALSE(w.shows("mac.sync.waiting"));
    EXPECT_TRUE(said.contains("unlocked keyring (Secret Service)")) << said.toStdString();
    EXPECT_FALSE(w.model->sync()->status().paired);
    saveShot(w, "pair-flow-keyring-refused");

    // Closed, the sheet leaves the Sync page, which says the same under its pairing line.
    w.click(w.find("mac.first.pairFlow.close"));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.page.problem"); }));
    EXPECT_EQ(textOf(w.find("mac.sync.page.problem")), said);
    saveShots(w, "sync-page-keyring-refused");
}

TEST(FirstOpenWindow, AccessStepExplainsTheFolderAndNotNowSkipsIt) {
    WindowFixture w(firstOpenArguments + QStringList{"-PlimsyMacPretendNoAccess", "YES"});
    auto* firstOpen = w.context()->firstOpen();
    ASSERT_EQ(w.model->fda(), FullDiskAccess::State::missing);
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.fda.help"); }));
    EXPECT_EQ(firstOpen->headStartState(), "waiting");  // not paired yet

    // The help names the folder read, as the shared help words put it.
    const auto steps = MacReadAccessHelp::steps(w.model->readSourceFolder().toStdString());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const QString id = QStringLiteral("mac.fda.help.step%1").arg(i + 1);
        EXPECT_EQ(textOf(w.find(id)), QStringLiteral("%1. ").arg(i + 1) + QString::fromStdString(steps[i]));
    }
    EXPECT_TRUE(
        textOf(w.find("mac.fda.help.step1")).contains(QString::fromStdString(w.fixture.source().string())));
    EXPECT_TRUE(w.shows("mac.fda.openFolder"));
    EXPECT_TRUE(w.shows("mac.fda.checkAgain"));
    EXPECT_EQ(textOf(w.find("mac.fda.detail")), "Nothing leaves your devices.");
    EXPECT_TRUE(w.shows("mac.first.notNow"));
    EXPECT_EQ(w.find("mac.fda.later"), nullptr);  // there is no "Later" to click here
    saveShots(w, "first-open-access-step");

    // The badge and the code field grow with the text size: 28 and 160 points at 1, 42 and 240 at 1.5.
    EXPECT_EQ(w.find("mac.first.step1.badge")->width(), 28);
    EXPECT_EQ(w.find("mac.pair.code")->width(), 160);
    for (int step = 0; step < 3; ++step) w.zoom->bigger();
    EXPECT_EQ(w.find("mac.first.step1.badge")->width(), 42);
    EXPECT_EQ(w.find("mac.pair.code")->width(), 240);
    w.zoom->reset();

    // "Check again" reads the access again: still pretended missing.
    w.click(w.find("mac.fda.checkAgain"));
    EXPECT_EQ(w.model->fda(), FullDiskAccess::State::missing);

    // "Why this is safe" opens and closes the privacy paragraph.
    EXPECT_FALSE(w.shows("mac.first.privacy"));
    w.click(w.find("mac.first.whySafe"));
    EXPECT_TRUE(w.shows("mac.first.privacy"));
    w.click(w.find("mac.first.whySafe"));
    EXPECT_FALSE(w.shows("mac.first.privacy"));

    // "Not now": the step is done and says it was skipped; an unpaired computer goes to LinkedIn.
    w.click(w.find("mac.first.notNow"));
    EXPECT_TRUE(w.model->first().accessDeclined);
    EXPECT_EQ(firstOpen->headStartState(), "done");
    EXPECT_TRUE(w.shows("mac.first.headStartSkipped"));
    EXPECT_FALSE(w.shows("mac.first.notNow"));
    EXPECT_FALSE(w.shows("mac.fda.help"));
    EXPECT_EQ(w.model->selection(), MacPage::linkedIn);
}

TEST(FirstOpenWindow, PeopleWithoutAccessShowTheEmptyStateAlone) {
    WindowFixture w(firstOpenArguments + QStringList{"-PlimsyMacPretendNoAccess", "YES"});
    auto* firstOpen = w.context()->firstOpen();
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.noAccess.empty"); }));
    // Nobody to show: the empty state says what would fill the list, no signals-off line over it.
    EXPECT_FALSE(w.shows("mac.signalsOff"));
    // Access missing and Contacts never asked (a sample source asks no one): all three ways.
    EXPECT_TRUE(w.shows("mac.noAccess.allowContacts"));
    EXPECT_TRUE(w.shows("mac.noAccess.linkedIn"));
    EXPECT_TRUE(w.shows("mac.noAccess.setup"));
    saveShots(w, "no-access-people");

    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.noAccess.linkedIn"); }));
    w.click(w.find("mac.noAccess.linkedIn"));
    EXPECT_EQ(w.model->selection(), MacPage::linkedIn);
    w.context()->selectItem("orbit");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.noAccess.setup"); }));
    w.click(w.find("mac.noAccess.setup"));
    EXPECT_EQ(w.model->selection(), MacPage::setup);
    EXPECT_TRUE(firstOpen->showsAllowContacts());
}

// The empty people list offers read access only while the local databases cannot be read; read
// with the signals and finding nobody, it says only that nobody is here yet.
TEST(FirstOpenWindow, TheEmptyPeopleListOffersReadAccessOnlyWithoutIt) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool offersAccess;
    };
    // With access the people load reads the source's cards: an empty list there needs a source
    // whose databases open but hold nobody.
    ScratchDir nobody;
    SampleSourceOptions noCards = SampleSourceOptions::tiny();
    noCards.people = 0;
    noCards.cards = 0;
    generateSampleSource(nobody / "src", noCards);
    const QString nobodySource = QString::fromStdString((nobody / "src").string());
    const std::vector<Case> cases = {
        {"access missing", {"-PlimsyMacPretendNoAccess", "YES"}, true},
        {"access granted", {"-PlimsyMacSource", nobodySource}, false},
    };
    for (const auto& c : cases) {
        WindowFixture w(firstOpenArguments + c.arguments);
        w.context()->selectItem("people");
        const QString empty =
            c.offersAccess ? QStringLiteral("mac.noAccess.empty") : QStringLiteral("mac.orbit.alone.empty");
        ASSERT_TRUE(waitUntil([&] { return w.shows(empty); })) << c.name;
        EXPECT_EQ(w.shows("mac.noAccess.linkedIn"), c.offersAccess) << c.name;
        EXPECT_EQ(w.shows("mac.noAccess.setup"), c.offersAccess) << c.name;
        EXPECT_FALSE(w.shows("mac.signalsOff")) << c.name;
    }
}

// The binary's own picture of the no-access people page, at a larger text size.
TEST(FirstOpenWindow, SnapshotOfTheNoAccessPeoplePage) {
    const char* binary = std::getenv("PLIMSY_APP_BINARY");
    ASSERT_TRUE(binary);
    ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    const fs::path picture = shotsDir() / "no-access-people-binary.png";
    fs::remove(picture);
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(
        QString::fromLocal8Bit(binary),
        {"-PlimsyMacStateDir", QString::fromStdString((dir / "state").string()), "-PlimsyMacSource",
         QString::fromStdString((dir / "src").string()), "-PlimsyMacEphemeralPairing", "YES",
         "-PlimsyMacPretendNoAccess", "YES", "-PlimsyMacView", "people", "-PlimsyMacTextScale", "1.3",
         "-PlimsyMacSnapshotDelay", "3", "-PlimsyMacSnapshot", QString::fromStdString(picture.string())});
    ASSERT_TRUE(app.waitForFinished(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(app.exitCode(), 0);
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 800));
}

}  // namespace first_open_window_test
