// The app model's quit while an edit is held only in memory: the write is tried once more, and
// only if that fails is the user asked whether to quit and lose it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include <QDir>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/faults/settings_faults.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/test_wait.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace mac_model_quit_test {

namespace fs = std::filesystem;

// The sync's line while a change is held in memory because the disk of the folder is full.
std::optional<QString> heldOnAFullDisk(const std::string& folder) {
    MacSyncStatus status;
    status.mirrorNotSavedIn = folder;
    status.mirrorRefusal = SaveFailure{folder, SaveFailure::Cause::diskFull};
    status.mirrorHoldsChange = true;
    return MacSync::mirrorNotSavedLine(status);
}

// The size of the words a text or a control draws.
qreal wordsSize(QQuickItem* item) {
    QList<QQuickItem*> texts{item};
    texts += item->findChildren<QQuickItem*>();
    for (const QQuickItem* text : texts)
        if (text->inherits("QQuickText")) {
            const QFont font = text->property("font").value<QFont>();
            return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        }
    return 0;
}

// Whether the words of each control grow with the window's text size.
void expectWordsGrow(WindowFixture& w, const QStringList& controls) {
    std::map<QString, qreal> atDefault;
    for (const QString& name : controls) atDefault[name] = wordsSize(w.find(name));
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    EXPECT_TRUE(waitForFrame(*w.window()));
    for (const QString& name : controls)
        EXPECT_GT(wordsSize(w.find(name)), atDefault[name] * 1.2) << name.toStdString();
    w.zoom->reset();
    EXPECT_TRUE(waitForFrame(*w.window()));
}

// A run that ends without the quit question (SIGTERM, a logout) while a change is held only in
// memory loses it: the next start says so even when the disk was full throughout (the settings,
// on the same disk, refused every change meanwhile), and keeps saying so, at every start, until
// the user dismisses it; a quit the user approved says nothing.
TEST(MacModelQuit, AChangeLostWithoutTheQuestionIsSaidUntilDismissed) {
    ModelFixture fixture;
    // The settings live on the state folder's disk: while it is full they keep nothing.
    auto failing = std::make_shared<faults::FailingSettingsBackend>(fixture.stored);
    const auto start = [&] {
        fixture.env.settings =
            std::make_shared<AppSettings>(failing, QStringList{"plimsy"} + fixture.arguments);
        auto model = std::make_unique<MacModel>(fixture.env);
        EXPECT_TRUE(waitUntil([&] { return model->started(); }));
        model->waitForWorker();
        EXPECT_TRUE(waitForQueued());
        return model;
    };
    const fs::path folder = fixture.state();
    const QString lost = MacSync::changeLostAtLastQuitLine(folder.string());
    // Paired (before the disk fills), then a change made while the state folder's disk is full,
    // which the problem line then tells.
    const auto paired = [&](MacModel& model) {
        auto host = model.sync()->host();
        const SyncSecrets secrets = testsOwnIo([&] {
            const auto known = host->currentSecrets();
            return known ? *known : host->completePairing(fixture.now, 3);
        });
        settle(model);
        return secrets;
    };
    const auto holdAChange = [&](MacModel& model, const SyncSecrets& secrets) {
        auto host = model.sync()->host();
        testsOwnIo([&] {
            IoMutexLock guard(host->lock());
            EXPECT_TRUE(host->macPlacingEdit(secrets, [](SyncMirror& m) {
                m.phoneTakesContext = !m.phoneTakesContext;
                return true;
            }));
        });
        ASSERT_TRUE(waitUntil([&] { return model.sync()->problem() == heldOnAFullDisk(folder.string()); }));
        model.waitForWorker();
    };
    {
        auto model = start();
        const SyncSecrets secrets = paired(*model);
        faults::WriteFaults full(folder, faults::WriteFault::diskFull);
        failing->failFrom(1);
        holdAChange(*model, secrets);
        // Ended as SIGTERM ends it: no quit question, the disk still full as the model goes.
        model.reset();
    }
    {
        // Still full at the next start: said there, on the window's line over every page.
        faults::WriteFaults full(folder, faults::WriteFault::diskFull);
        auto model = start();
        EXPECT_EQ(model->sync()->problem(), std::optional(lost));
        EXPECT_EQ(model->sync()->lostChangeLine(), lost);
        model.reset();
    }
    failing->failFrom(0);
    {
        // Not dismissed: said again.
        auto model = start();
        EXPECT_EQ(model->sync()->lostChangeLine(), lost);
        model->sync()->dismissLostChange();
        EXPECT_TRUE(model->sync()->lostChangeLine().isEmpty());
        EXPECT_NE(model->sync()->problem(), std::optional(lost));
        model.reset();
    }
    {
        // Dismissed: gone. Asked about at the quit and approved: nothing to say at the next start.
        auto model = start();
        EXPECT_TRUE(model->sync()->lostChangeLine().isEmpty());
        const SyncSecrets secrets = paired(*model);
        faults::WriteFaults full(folder, faults::WriteFault::diskFull);
        holdAChange(*model, secrets);
        model->requestQuit();
        ASSERT_TRUE(waitUntil([&] { return !model->quitQuestionText().isEmpty(); }));
        model->confirmQuit();
        model.reset();
    }
    auto model = start();
    EXPECT_NE(model->sync()->problem(), std::optional(lost));
    EXPECT_TRUE(model->sync()->lostChangeLine().isEmpty());
}

// In the window: the change the last run lost is said across the top of the page the window
// opens on, its words and its button growing with the text size, stays there through a page
// switch, and goes once dismissed, by the keyboard too.
TEST(MacModelQuit, TheLostChangeIsSaidOverThePageTheWindowOpensOnUntilDismissed) {
    WindowFixture w(QStringList{}, {}, [](ModelFixture& fixture) {
        // The run before: paired, a change held while the disk is full, ended without the question.
        auto model = fixture.start();
        auto host = model->sync()->host();
        const SyncSecrets secrets = host->completePairing(fixture.now, 3);
        settle(*model);
        faults::WriteFaults full(fixture.state(), faults::WriteFault::diskFull);
        {
            IoMutexLock guard(host->lock());
            host->macPlacingEdit(secrets, [](SyncMirror& m) {
                m.phoneTakesContext = !m.phoneTakesContext;
                return true;
            });
        }
        const std::string folder = fixture.state().string();
        EXPECT_TRUE(waitUntil([&] { return model->sync()->problem() == heldOnAFullDisk(folder); }));
        model->waitForWorker();
        host.reset();
        model.reset();  // while the disk is still full
    });
    const QString lost = MacSync::changeLostAtLastQuitLine(w.fixture.state().string());
    ASSERT_EQ(w.model->sync()->lostChangeLine(), lost);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.lostChange"); }));
    EXPECT_EQ(w.find("mac.lostChange.text")->property("text").toString(), lost);
    EXPECT_TRUE(lost.contains(QString::fromStdString(w.fixture.state().string())));
    expectWordsGrow(w, {"mac.lostChange.text", "mac.lostChange.dismiss"});
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
            w.window()->resize(size);
            for (const bool largest : {false, true}) {
                while (largest && w.zoom->canMakeBigger()) w.zoom->bigger();
                EXPECT_TRUE(waitForFrame(*w.window()));
                EXPECT_TRUE(w.window()->grabWindow().save(dir + QStringLiteral("/lost-change-%1x%2%3.png")
                                                                    .arg(size.width())
                                                                    .arg(size.height())
                                                                    .arg(largest ? "-largest" : "")));
                w.zoom->reset();
            }
        }
    }
    const QString opensOn = w.context()->property("selection").toString();
    w.context()->selectItem(opensOn == "people" ? "orbit" : "people");
    EXPECT_TRUE(waitForFrame(*w.window()));
    EXPECT_TRUE(w.shows("mac.lostChange"));
    QQuickItem* dismiss = w.find("mac.lostChange.dismiss");
    dismiss->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.lostChange"); }));
    EXPECT_TRUE(w.model->sync()->lostChangeLine().isEmpty());
}

TEST(MacModelQuit, AnEditHeldOnlyInMemoryIsTriedOnceMoreThenAskedAbout) {
    ModelFixture fixture;
    auto model = fixture.start();
    auto host = model->sync()->host();
    const SyncSecrets secrets = testsOwnIo([&] { return host->completePairing(fixture.now, 3); });
    settle(*model);
    QSignalSpy approved(model.get(), &MacModel::quitApproved);

    // Nothing held: the quit goes at once, with no question.
    model->requestQuit();
    EXPECT_EQ(approved.count(), 1);
    EXPECT_TRUE(model->quitQuestionText().isEmpty());

    // The state folder cannot be written (its disk is full): the edit stays in memory. The fault
    // is the tests' own rather than a file put in the folder's place, which the model's readers,
    // still making their work folder there, could find gone and make again as a folder.
    const fs::path folder = fixture.state();
    std::optional<faults::WriteFaults> full(std::in_place, folder, faults::WriteFault::diskFull);
    // Off the guard: the sync's own work may still hold the lock while it writes.
    testsOwnIo([&] {
        IoMutexLock guard(host->lock());
        EXPECT_TRUE(host->macPlacingEdit(secrets, [](SyncMirror& m) {
            m.phoneTakesContext = true;
            return true;
        }));
    });
    ASSERT_TRUE(waitUntil([&] { return host->holdsUnsavedEdit(); }));

    model->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return !model->quitQuestionText().isEmpty(); }));
    EXPECT_EQ(approved.count(), 1);
    EXPECT_TRUE(
        model->quitQuestionText().startsWith(QString::fromStdString(folder.string()) + " can't be written"));
    EXPECT_TRUE(model->quitQuestionText().contains("will be lost"));
    // A second request while asked, and Cancel: still running, the edit still in memory.
    model->requestQuit();
    model->waitForWorker();
    EXPECT_TRUE(waitForQueued());
    model->cancelQuit();
    EXPECT_TRUE(model->quitQuestionText().isEmpty());
    EXPECT_EQ(approved.count(), 1);
    testsOwnIo([&] { EXPECT_EQ(host->mirrorSnapshot()->phoneTakesContext, true); });

    // Asked again, Quit quits.
    model->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return !model->quitQuestionText().isEmpty(); }));
    model->confirmQuit();
    EXPECT_EQ(approved.count(), 2);
    EXPECT_TRUE(model->quitQuestionText().isEmpty());

    // Once the folder can be written, the quit's own try lands the edit and nothing is asked.
    full.reset();
    model->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return approved.count() == 3; }));
    EXPECT_TRUE(model->quitQuestionText().isEmpty());
    EXPECT_FALSE(host->holdsUnsavedEdit());
    model.reset();
    auto again = fixture.start();
    auto mirror = testsOwnIo([&] { return again->sync()->host()->mirrorSnapshot(); });
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->phoneTakesContext, true);
}

// A quit asked while a People edit waits behind the phone's pull (the host's lock held while the
// sync files are written) goes once the edit has landed, and the edit is kept.
TEST(MacModelQuit, AQuitWaitsForTheEditsStillBeingWritten) {
    ModelFixture fixture;
    auto model = fixture.start();
    auto host = model->sync()->host();
    testsOwnIo([&] { host->completePairing(fixture.now, 3); });
    settle(*model);
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading(); }));
    ASSERT_TRUE(orbit->canPlace());
    ASSERT_FALSE(orbit->rows().empty());
    const std::string person = orbit->rows().front().id;
    const QString id = QString::fromStdString(person);
    QSignalSpy approved(model.get(), &MacModel::quitApproved);

    std::atomic<bool> letGo{false};
    std::promise<void> held;
    std::thread pull([&] {
        IoMutexLock guard(host->lock());
        held.set_value();
        pollUntil([&] { return letGo.load(); });
    });
    held.get_future().wait();
    orbit->picker()->tapPlace(id);
    orbit->picker()->pickType("friend");
    orbit->setRing(id, "friend", 2);
    ASSERT_EQ(orbit->placing().writesWaiting(), 1u);
    model->requestQuit();
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(approved.count(), 0);  // the edit still waits at the lock
    letGo = true;
    pull.join();

    ASSERT_TRUE(waitUntil([&] { return approved.count() == 1; }));
    EXPECT_EQ(orbit->placing().writesWaiting(), 0u);
    const auto placements = testsOwnIo([&] { return host->macPlacements(); });
    EXPECT_TRUE(std::ranges::any_of(placements, [&](const SyncPlacement& placement) {
        return placement.layer == Layer::friend_ && placement.ring == Ring::third;
    }));
}

// The question shows over the window, naming the folder; Escape and Cancel keep running, Quit
// quits.
TEST(MacModelQuit, TheQuestionShowsInTheWindowAndItsButtonsAnswer) {
    WindowFixture w;
    auto host = w.model->sync()->host();
    const SyncSecrets secrets = testsOwnIo([&] { return host->completePairing(w.fixture.now, 3); });
    settle(*w.model);
    const fs::path folder = w.fixture.state();
    faults::WriteFaults full(folder, faults::WriteFault::diskFull);
    // Off the guard: the sync's own work may still hold the lock while it writes.
    testsOwnIo([&] {
        IoMutexLock guard(host->lock());
        host->macPlacingEdit(secrets, [](SyncMirror& m) {
            m.phoneTakesContext = true;
            return true;
        });
    });
    ASSERT_TRUE(waitUntil([&] { return host->holdsUnsavedEdit(); }));
    QSignalSpy approved(w.model.get(), &MacModel::quitApproved);
    EXPECT_FALSE(w.shows("mac.quitQuestion"));

    w.context()->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.quitQuestion"); }));
    ASSERT_TRUE(waitForFrame(*w.window()));
    EXPECT_TRUE(w.find("mac.quitQuestion.detail")
                    ->property("text")
                    .toString()
                    .contains(QString::fromStdString(folder.string())));
    expectWordsGrow(w, {"mac.quitQuestion.detail", "mac.quitQuestion.cancel", "mac.quitQuestion.quit"});
    if (const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(w.window()->grabWindow().save(dir + "/quit-question.png"));
    }
    QTest::keyClick(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.quitQuestion"); }));
    EXPECT_EQ(approved.count(), 0);

    w.context()->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.quitQuestion"); }));
    ASSERT_TRUE(waitForFrame(*w.window()));
    w.click(w.find("mac.quitQuestion.quit"));
    ASSERT_TRUE(waitUntil([&] { return approved.count() == 1; }));
    EXPECT_FALSE(w.shows("mac.quitQuestion"));
}

}  // namespace mac_model_quit_test
}  // namespace plimsy::testing
