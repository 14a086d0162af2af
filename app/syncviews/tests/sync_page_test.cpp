// The Sync page over a started app model: what its cards show unpaired and paired, that its
// More actions reach the model and the sync controller, the pairing line with its Cancel, the
// sources line and the AirDrop read-and-send lines; and the sidebar's sync card.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "app/syncviews/sync_foot_model.h"
#include "app/syncviews/sync_page_model.h"
#include "app/tests/model_fixture.h"
#include "design-tokens/PlimsyStyle/environment.h"
#include "local-sync/sync_server.h"
#include "people/mirror/sync_mirror.h"
#include "signals/synchost/mac_sync_status.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/testsupport/faults/keyring_lock.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace sync_page_test {

// A view of the module in an offscreen window of its own, its model given as `property`.
struct Shown {
    QQuickView view;

    void load(QObject* model, const char* property, const char* file) {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setInitialProperties({{QString::fromLatin1(property), QVariant::fromValue(model)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/PlimsySyncViews/") + QString::fromLatin1(file)));
        EXPECT_EQ(view.status(), QQuickView::Ready);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QQuickItem* item(const char* name) const {
        auto* found = view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shown on screen: visible itself and through every ancestor.
    bool shows(const char* name) const { return item(name) && item(name)->isVisible(); }
    QString text(const char* name) const { return item(name)->property("text").toString(); }
    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target && target->isVisible()) << name;
        QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
        EXPECT_TRUE(waitForFrames());
    }
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(view.grabWindow().save(dir + "/" + name + ".png"));
    }
};

// The text size, set on the window as the main window does.
void setTextScale(QQuickWindow& window, double scale) {
    if (auto* values = qobject_cast<PlimsyStyle::EnvironmentAttached*>(
            qmlAttachedPropertiesObject<PlimsyStyle::Environment>(&window, true)))
        values->setTextScale(scale);
}

struct PageWindow : Shown {
    MacSyncPageModel page;

    explicit PageWindow(MacModel* model, double scale = 1.0) : page(model) {
        page.setClock([] { return fixtureNow; });
        page.setTimeZone("UTC");
        view.resize(720, 900);
        load(&page, "page", "SyncPage.qml");
        setTextScale(view, scale);
    }
    // The page goes before its model, which goes before the view, base last.
    ~PageWindow() { view.setSource(QUrl()); }
};

struct FootWindow : Shown {
    MacSyncFootModel foot;

    explicit FootWindow(MacModel* model, double scale = 1.0) : foot(model) {
        foot.setClock([] { return fixtureNow; });
        foot.setTimeZone("UTC");
        view.resize(240, 320);
        load(&foot, "foot", "SyncFoot.qml");
        setTextScale(view, scale);
    }
    // The foot goes before its model, which goes before the view, base last.
    ~FootWindow() { view.setSource(QUrl()); }
};

TEST(SyncPage, UnpairedOffersOnlyPairingAgainAndDrivesOpenAtLogin) {
    ModelFixture fixture;
    auto model = fixture.start();
    PageWindow window(model.get());

    EXPECT_EQ(window.text("mac.sync.line"), "Not paired on this Wi-Fi.");
    EXPECT_FALSE(window.shows("mac.sync.openOnIPhone"));
    EXPECT_FALSE(window.shows("mac.sync.whatChangedCard"));
    EXPECT_FALSE(window.shows("mac.sync.backup"));
    EXPECT_FALSE(window.shows("mac.sync.pairAgain"));  // More is closed
    EXPECT_EQ(window.text("mac.sync.pairing.line"),
              "The same code also keeps both up to date on your Wi-Fi.");
    EXPECT_EQ(window.text("mac.sync.sources"),
              "Messages \u2713 \u00b7 Calls \u2713 \u00b7 Contacts \u2713 \u00b7 Full Disk Access \u2713");
    EXPECT_FALSE(window.shows("mac.sync.systemSettings"));
    EXPECT_FALSE(window.shows("mac.sync.airDrop"));  // no AirDrop pairing

    window.click("mac.sync.more");
    EXPECT_TRUE(window.shows("mac.sync.openAtLogin"));
    EXPECT_TRUE(window.shows("mac.sync.pairAgain"));
    EXPECT_FALSE(window.shows("mac.sync.readAgain"));
    EXPECT_FALSE(window.shows("mac.sync.unpair"));
    window.shoot("sync-page-unpaired");

    // The switch goes through the controller to the desktop's autostart entry and back.
    const auto entry = fixture.dir / "autostart" / "app.plimsy.mac.desktop";
    // The entry is written on the controller's worker; the switch follows once it is.
    window.click("mac.sync.openAtLogin");
    EXPECT_TRUE(waitUntil([&] { return window.item("mac.sync.openAtLogin")->property("checked").toBool(); }));
    EXPECT_TRUE(std::filesystem::exists(entry));
    // Switched back as a person does, past a double click: the entry may be written before one
    // has gone by.
    QElapsedTimer sinceTheFirst;
    sinceTheFirst.start();
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ASSERT_TRUE(waitUntil([&] { return sinceTheFirst.elapsed() > 2 * doubleClick; }));
    window.click("mac.sync.openAtLogin");
    EXPECT_TRUE(
        waitUntil([&] { return !window.item("mac.sync.openAtLogin")->property("checked").toBool(); }));
    EXPECT_FALSE(std::filesystem::exists(entry));
}

// The disclosure arrow after "More" grows with its word: against the word's line it is as large
// at the largest text size as at the default.
TEST(SyncPage, MoresArrowKeepsToTheTextSize) {
    ModelFixture fixture;
    auto model = fixture.start();
    const auto measured = [&](double scale) {
        PageWindow window(model.get(), scale);
        EXPECT_TRUE(waitForFrames());
        QQuickItem* more = window.item("mac.sync.more");
        QQuickItem *words = nullptr, *arrow = nullptr;
        for (QQuickItem* item : more->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickText")) words = item;
            if (item->inherits("QQuickImage")) arrow = item;
        }
        EXPECT_TRUE(words && arrow);
        return words && arrow ? arrow->height() / words->height() : 0.0;
    };
    const double atDefault = measured(1.0);
    EXPECT_NEAR(measured(2.0), atDefault, 0.08);
}

TEST(SyncPage, PairedShowsTheBackupAndUnpairsOnlyAfterConfirming) {
    ModelFixture fixture;
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    settle(*model);
    ASSERT_TRUE(model->sync()->status().paired);
    PageWindow window(model.get());

    EXPECT_EQ(window.text("mac.sync.line"), "Paired \u00B7 not synced yet \u00B7 your own Wi-Fi.");
    EXPECT_TRUE(window.shows("mac.sync.openOnIPhone"));
    EXPECT_TRUE(window.shows("mac.sync.backup"));
    EXPECT_EQ(window.text("mac.sync.mirror"),
              "This Mac keeps a copy of 0 people you placed on your iPhone, so a new iPhone can be restored "
              "from it.");
    EXPECT_FALSE(window.shows("mac.sync.onlyOnPhone"));

    EXPECT_FALSE(window.shows("mac.sync.pairing"));  // syncing: nothing to say about the pairing
    window.click("mac.sync.more");
    EXPECT_TRUE(window.shows("mac.sync.readAgain"));
    EXPECT_TRUE(window.shows("mac.sync.unpair"));
    window.shoot("sync-page-paired");

    // Cancelling a code while paired leaves the server listening for the paired phone.
    ASSERT_TRUE(model->sync()->setCode("ABCD-EFGH"));
    window.page.cancelCode();
    settle(*model);
    EXPECT_FALSE(model->sync()->status().waitingForPhone);
    EXPECT_TRUE(model->sync()->hasServer());

    // Cancelling the confirmation keeps the pairing.
    window.click("mac.sync.unpair");
    EXPECT_TRUE(window.shows("mac.sync.unpairConfirm"));
    window.click("mac.sync.unpair.cancel");
    EXPECT_FALSE(window.shows("mac.sync.unpairConfirm"));
    settle(*model);
    EXPECT_TRUE(model->sync()->status().paired);

    window.click("mac.sync.unpair");
    window.click("mac.sync.unpair.confirm");
    EXPECT_FALSE(window.page.confirmUnpair());
    EXPECT_TRUE(waitUntil([&] {
        settle(*model);
        return !model->sync()->status().paired;
    }));
    EXPECT_FALSE(window.shows("mac.sync.backup"));
    EXPECT_FALSE(window.shows("mac.sync.unpair"));
}

// A placement made on this Mac that has not reached the phone: the unpair question says that
// unpairing drops it, and how many, before anything is dropped.
// While the keyring keeps the pairing's keys the phone is turned away: the page says why and does
// not send the user to the phone; with the keys given, it does.
TEST(SyncPage, WhileTheKeyringKeepsThePairingsKeysThePageDoesNotSendTheUserToThePhone) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "the keyring is locked" : "the keyring gives the keys");
        ModelFixture fixture;
        auto keyring = std::make_shared<faults::LockableKeyring>();
        fixture.secretService = keyring;
        fixture.env.keyring = keyring;
        testsOwnIo([&] { SyncKeychain(keyring).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
        keyring->lock(locked);
        auto model = fixture.start();
        settle(*model);
        ASSERT_TRUE(waitUntil([&] { return model->sync()->status().paired; }));
        PageWindow window(model.get());
        EXPECT_EQ(window.shows("mac.sync.openOnIPhone"), !locked);
        if (locked) EXPECT_EQ(window.text("mac.sync.statusDetail"), MacSyncCopy::keyringLocked);
    }
}

TEST(SyncPage, TheUnpairQuestionSaysWhichChangesItWouldDrop) {
    ModelFixture fixture;
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    settle(*model);
    ASSERT_TRUE(model->sync()->status().paired);
    const std::shared_ptr<MacSyncHost>& host = model->sync()->host();
    testsOwnIo([&] {
        const auto secrets = host->secrets();
        SyncMirror mirror = host->mirrorSnapshot().value_or(SyncMirror("m1"));
        for (const char* key : {"k1", "k2"})
            ASSERT_TRUE(mirror.macPlace({key}, Layer::friend_, Ring::inner, Pull::leanIn, fixtureNow));
        IoMutexLock guard(host->lock());
        ASSERT_TRUE(host->saveMirror(mirror, secrets));
    });
    model->sync()->refresh();
    ASSERT_TRUE(waitUntil([&] {
        settle(*model);
        return model->sync()->status().macChangesWaiting == 2;
    }));
    PageWindow window(model.get());
    window.click("mac.sync.more");
    window.click("mac.sync.unpair");
    ASSERT_TRUE(window.shows("mac.sync.unpairConfirm"));
    const QString asked = window.text("mac.sync.unpair.message");
    EXPECT_TRUE(
        asked.contains("2 changes made on this Mac haven't reached your iPhone yet; unpairing drops them"))
        << asked.toStdString();
    EXPECT_FALSE(asked.contains("Your iPhone keeps everything;")) << asked.toStdString();
    window.shoot("sync-page-unpair-waiting");
    {
        PageWindow large(model.get(), 1.5);
        large.click("mac.sync.more");
        large.click("mac.sync.unpair");
        EXPECT_EQ(large.text("mac.sync.unpair.message"), asked);
        large.shoot("sync-page-unpair-waiting-text-1.5");
    }
    window.click("mac.sync.unpair.cancel");
    settle(*model);
    EXPECT_TRUE(model->sync()->status().paired);
    EXPECT_EQ(model->sync()->status().macChangesWaiting, 2) << "asking drops nothing";
}

// A pull that did not finish is said on the sidebar's sync card, not a sync, in the user's words;
// a session whose phone never proved itself, as under a churn of connections, was no pull and
// leaves the card as it was.
TEST(SyncFoot, APullThatDidNotFinishIsNotShownAsASync) {
    ModelFixture fixture;
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    settle(*model);
    ASSERT_TRUE(model->sync()->status().paired);
    FootWindow window(model.get());
    EXPECT_TRUE(waitForFrames());
    const QString before = window.text("mac.status.title");
    for (int i = 0; i < 20; ++i)
        model->sync()->handle(SyncServer::Event::sessionError("cancelled(125): operation canceled"));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(window.text("mac.status.title"), before);
    EXPECT_FALSE(model->sync()->lastSession());

    model->sync()->handle(SyncServer::Event::sessionError("cancelled(125): operation canceled", true));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(window.text("mac.status.title"), "A pull did not finish (the connection was lost)");
    EXPECT_FALSE(model->sync()->problem()) << "a paired Mac's failed pull is no failed pairing";
}

TEST(SyncPage, WaitingForThePhoneOffersCancelWhichStopsTheServer) {
    ModelFixture fixture;
    auto model = fixture.start();
    settle(*model);
    PageWindow window(model.get());

    ASSERT_TRUE(model->sync()->setCode("ABCD-EFGH"));
    EXPECT_TRUE(waitUntil([&] {
        settle(*model);
        return window.shows("mac.sync.waiting");
    }));
    EXPECT_EQ(window.text("mac.sync.waiting"),
              "Waiting for your iPhone on this Wi-Fi\u2026 Open Plimsy on your iPhone.");
    EXPECT_TRUE(model->sync()->hasServer());

    window.click("mac.sync.waiting.cancel");
    EXPECT_TRUE(waitUntil([&] {
        settle(*model);
        return !model->sync()->status().waitingForPhone && !model->sync()->hasServer();
    }));
    EXPECT_TRUE(waitUntil([&] { return window.shows("mac.sync.pairing.line"); }));  // the hint again
    EXPECT_FALSE(window.shows("mac.sync.waiting"));
}

TEST(SyncPage, AirDropPairingShowsTheReadAndSendLines) {
    ModelFixture fixture;
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto model = fixture.start();
    settle(*model);
    PageWindow window(model.get());

    EXPECT_EQ(window.text("mac.sync.pairing.line"),
              "To keep both up to date on your Wi-Fi, pair again with the code on your iPhone.");
    ASSERT_TRUE(window.shows("mac.sync.airDrop"));
    EXPECT_EQ(window.text("mac.airDrop.main"), "Read my Mac");
    EXPECT_TRUE(window.item("mac.airDrop.main")->isEnabled());
    EXPECT_FALSE(window.item("mac.airDrop.showFile")->isEnabled());
    EXPECT_FALSE(window.shows("mac.airDrop.sendEverything"));
    EXPECT_FALSE(window.shows("mac.sendsByAirDrop"));
    EXPECT_FALSE(window.shows("mac.airDropHint"));

    // The first read stops at the prepared file: the button sends, the file can be shown.
    window.click("mac.airDrop.main");
    EXPECT_TRUE(waitUntil([&] { return model->hasPrepared(); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(window.text("mac.airDrop.main"), "Send to your iPhone");
    EXPECT_TRUE(window.item("mac.airDrop.showFile")->isEnabled());
    EXPECT_TRUE(window.shows("mac.result"));
    EXPECT_TRUE(window.shows("mac.airDropHint"));

    // Nothing here takes the file: the send says why and the file stays for another try.
    window.click("mac.airDrop.main");
    EXPECT_EQ(window.text("mac.airDrop.failure"),
              "AirDrop is not available. Turn on Wi-Fi and Bluetooth, then try again.");
    EXPECT_FALSE(window.shows("mac.airDropHint"));
    EXPECT_TRUE(model->hasPrepared());
}

TEST(SyncPage, PairAgainForgetsOnlyTheAirDropPairing) {
    ModelFixture fixture;
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto model = fixture.start();
    settle(*model);
    ASSERT_TRUE(model->airDropPaired());
    PageWindow window(model.get());

    window.click("mac.sync.more");
    window.click("mac.sync.pairAgain");
    EXPECT_TRUE(waitUntil([&] {
        settle(*model);
        return !model->airDropPaired();
    }));
    testsOwnIo([&] { EXPECT_FALSE(PairingKeychain(fixture.secretService).load().has_value()); });
    EXPECT_TRUE(model->sync()->status().paired);
    EXPECT_TRUE(window.shows("mac.sync.backup"));
    EXPECT_TRUE(window.shows("mac.sync.unpair"));
}

TEST(SyncFoot, UnpairedOpensTheSyncPageAndAirDropOffersTheRead) {
    ModelFixture fixture;
    auto model = fixture.start();
    FootWindow window(model.get());

    EXPECT_EQ(window.text("mac.status.title"), "Not paired yet");
    EXPECT_FALSE(window.shows("mac.status.detail"));
    EXPECT_FALSE(window.shows("mac.status.hint"));
    EXPECT_FALSE(window.shows("mac.status.read"));
    EXPECT_FALSE(window.shows("mac.status.fda"));
    const QColor ground = window.view.rootObject()->property("color").value<QColor>();
    window.click("mac.status.open");
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);
    EXPECT_NE(window.view.rootObject()->property("color").value<QColor>(), ground);  // surface2 on the page

    ModelFixture airDrop;
    testsOwnIo([&] {
        PairingKeychain(airDrop.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto paired = airDrop.start();
    settle(*paired);
    FootWindow other(paired.get());
    EXPECT_EQ(other.text("mac.status.title"), "Paired with your iPhone");
    EXPECT_EQ(other.text("mac.status.detail"), "Not sent yet");
    EXPECT_TRUE(other.shows("mac.status.read"));
    EXPECT_EQ(other.item("mac.status.read")->isEnabled(), paired->canSend());
    EXPECT_EQ(other.text("mac.status.read"), paired->readsOnlyChanges() ? "Refresh" : "Read my Mac");
}

// The dot stands on the title's first line at the default and the largest text sizes, where the
// title takes two lines.
TEST(SyncFoot, TheDotIsOnTheTitlesFirstLineAtEveryTextSize) {
    ModelFixture fixture;
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto model = fixture.start();
    settle(*model);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE("text size " + std::to_string(scale));
        FootWindow window(model.get(), scale);
        EXPECT_TRUE(waitForFrames());
        QQuickItem* title = window.item("mac.status.title");
        QQuickItem* dot = window.item("mac.status.dot");
        ASSERT_TRUE(title && dot);
        const int lines = title->property("lineCount").toInt();
        EXPECT_EQ(lines >= 2, scale > 1.5) << lines << " lines";
        const double lineHeight = title->property("contentHeight").toReal() / std::max(1, lines);
        const double firstLine = title->mapToScene(QPointF(0, lineHeight / 2)).y();
        const double middle = dot->mapToScene(QPointF(0, dot->height() / 2)).y();
        EXPECT_NEAR(middle, firstLine, 1.0);
        window.shoot(QStringLiteral("sync-foot-%1").arg(scale));
    }
}

// The AirDrop read is offered in the foot only while the Wi-Fi sync is off or has not reached
// the phone: not while a Wi-Fi code waits for it.
TEST(SyncFoot, TheReadWaitsWhileAWiFiCodeWaits) {
    ModelFixture fixture;
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto model = fixture.start();
    settle(*model);
    FootWindow window(model.get());
    struct Case {
        const char* name;
        std::function<void()> act;
        bool offersRead;
    };
    const std::vector<Case> cases = {
        {"sync off", [] {}, true},
        {"a Wi-Fi code waits", [&] { model->sync()->setCode("ABCD-EFGH"); }, false},
        {"the code taken back", [&] { model->sync()->cancelCode(); }, true},
    };
    for (const auto& c : cases) {
        c.act();
        settle(*model);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.foot.readButton(), c.offersRead) << c.name;
        EXPECT_EQ(window.shows("mac.status.read"), c.offersRead) << c.name;
    }
}

TEST(SyncFoot, AsksForAccessUntilPutOff) {
    ModelFixture fixture;
    fixture.arguments << "-PlimsyMacPretendNoAccess"
                      << "YES";
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    settle(*model);
    FootWindow window(model.get());

    EXPECT_EQ(window.text("mac.status.title"), "Paired with your iPhone");
    EXPECT_EQ(window.text("mac.status.hint"), "Open Plimsy on your iPhone.");
    EXPECT_FALSE(window.shows("mac.status.read"));
    ASSERT_TRUE(window.shows("mac.status.fda"));
    EXPECT_FALSE(window.shows("mac.status.otherProblem"));
    window.shoot("sync-foot-access");

    // Every way to ask for access asks the window for the read-access help.
    QSignalSpy help(model.get(), &MacModel::readAccessHelpRequested);
    window.click("mac.status.fda.open");
    EXPECT_EQ(help.count(), 1);
    {
        PageWindow page(model.get());
        EXPECT_EQ(
            page.text("mac.sync.sources"),
            "Messages \u2717 \u00b7 Calls \u2717 \u00b7 Contacts \u2717 \u00b7 Full Disk Access \u2717");
        EXPECT_EQ(page.text("mac.sync.pairing.line"),
                  "Paired with your iPhone on this Wi-Fi \u00b7 not synced yet");
        page.click("mac.sync.systemSettings");
        EXPECT_EQ(help.count(), 2);
    }

    window.click("mac.status.fda.notNow");
    EXPECT_TRUE(waitUntil([&] {
        settle(*model);
        return !window.shows("mac.status.fda");
    }));
}

TEST(SyncFoot, SaysWhenThePhoneRunsAnOlderBuildAndLooksOnlyWhileShown) {
    ModelFixture fixture;
    auto model = fixture.start();
    FootWindow window(model.get());
    MacPhoneOutOfDateModel* check = window.foot.outOfDate();
    EXPECT_TRUE(check->active());

    std::optional<SyncPeerHeard> heard;
    check->setSources([&] { return heard; }, [] { return std::optional<std::int64_t>(42); });
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(window.shows("mac.status.phoneOutOfDate"));
    heard = SyncPeerHeard{6, 41};
    check->look();
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(window.shows("mac.status.phoneOutOfDate"));
    EXPECT_EQ(window.text("mac.status.phoneOutOfDate"), "Update Plimsy on your iPhone.");

    // Hidden with the card, or with its window: neither the line nor the card keeps looking.
    window.view.rootObject()->setVisible(false);
    EXPECT_FALSE(check->active());
    EXPECT_FALSE(window.foot.active());
    window.view.rootObject()->setVisible(true);
    EXPECT_TRUE(check->active());
    window.view.hide();
    EXPECT_FALSE(check->active());
    EXPECT_FALSE(window.foot.active());
}

}  // namespace sync_page_test
}  // namespace plimsy::testing
