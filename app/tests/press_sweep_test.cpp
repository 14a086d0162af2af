// One press, one act, found by a sweep rather than listed: on each page of a window paired with
// its phone, over a small sample with every page populated, every object a screen reader can
// press is pressed twice within the double-click interval, and makes at most one act (an act a
// page model runs off the window's thread, where the sync host, the LinkedIn store and the
// outreach book are reached, a change of the Composer's draft, a People or Orbit edit reaching
// its sinks, or a link handed to the desktop).
// Toggles are left out: `PressGate::isToggle` says which controls a second press undoes.
#include <gtest/gtest.h>

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>

#include "app/PlimsyWindow/press_gate.h"
#include "app/compose/compose_model.h"
#include "app/core/act_tally.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_host.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/window_fixture.h"
#include "people/base/window_thread.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/sync/sync_secrets.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/noting_desktop.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace press_sweep_test {

struct Sinks;
MacOrbitLoad slowedOrbitLoad(const MacOrbitLoaderInputs& inputs, const std::shared_ptr<Sinks>& sinks);

// The window paired with its phone over the tiny sample, its LinkedIn database holding the
// sample's export and the phone's outreach book, hand-offs noted; with `sinks`, the People and
// Orbit pages' edits reach the host through them.
std::unique_ptr<WindowFixture> populatedWindow(std::shared_ptr<NotingDesktop> desktop,
                                               std::shared_ptr<Sinks> sinks = nullptr) {
    return std::make_unique<WindowFixture>(
        QStringList{},
        [](MacModel& model) {
            model.finishReading();
            settle(model);
        },
        [desktop, sinks](ModelFixture& fixture) {
            fixture.env.desktop = desktop;
            if (sinks)
                fixture.env.orbitLoad = [sinks](const MacOrbitLoaderInputs& inputs) {
                    return slowedOrbitLoad(inputs, sinks);
                };
            const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
            const SamplePhoneSide phone = makeSamplePhoneSide(fixture.summary, secrets.handleSalt);
            writeSamplePairedState(fixture.state(), phone, secrets);
            SyncKeychain(fixture.secretService).save(secrets);
            PairingKeychain(fixture.secretService)
                .save(PairingRecord{secrets.handleSalt, secrets.bundleNonce});
            fixture.now = Date::sinceReferenceDate(static_cast<double>(fixture.summary.nowAppleSeconds));
            const std::filesystem::path file = fixture.dir / "linkedin.zip";
            writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
            LinkedInMacStore store(fixture.state());
            LinkedInMacEngine(store, [] { return true; })
                .importArchive(LinkedInZip(file, fixture.dir / "linkedin-work"), "linkedin.zip", {},
                               fixture.now, {});
            store.mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
        });
}

// A door the acts' sinks wait at until the test opens it: shut while a control is pressed, so
// that every act is still running at the second press.
class Door {
public:
    void shut() {
        std::lock_guard guard(lock_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard guard(lock_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Waits off the window's thread only: a sink the window's thread reaches itself is not held
    // (it is counted, and the sweep then says so).
    void passThrough() {
        if (window_thread::isMarked()) return;
        std::unique_lock guard(lock_);
        opened_.wait_for(guard, waitDeadline(), [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = true;
};

// The sync host and the LinkedIn store as the Reconnect page reaches them, counting the acts
// queued with the host and the outreach book's writes, each after waiting at the door.
struct Sinks {
    Door door;
    std::atomic<int> queued = 0;
    std::atomic<int> bookWrites = 0;
    std::atomic<int> edits = 0;  // calls of the People and Orbit pages' edits on their sinks
};

// The People and Orbit pages' sinks, each edit counted after waiting at the door.
class SlowPlacementSink : public MacPlacementSink {
public:
    SlowPlacementSink(std::shared_ptr<MacPlacementSink> inner, std::shared_ptr<Sinks> sinks)
        : inner_(std::move(inner)), sinks_(std::move(sinks)) {}
    bool canPlace() override { return inner_->canPlace(); }
    bool mayWait() override { return inner_->mayWait(); }
    void place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) override {
        reach();
        inner_->place(keys, layer, ring, pull, at);
    }
    void setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) override {
        reach();
        inner_->setPull(keys, layer, pull, at);
    }
    void remove(const Keys& keys, Layer layer, Date at) override {
        reach();
        inner_->remove(keys, layer, at);
    }
    void setKind(const Keys& keys, std::optional<BusinessKind> kind, Date at) override {
        reach();
        inner_->setKind(keys, kind, at);
    }

private:
    void reach() {
        sinks_->door.passThrough();
        ++sinks_->edits;
    }
    std::shared_ptr<MacPlacementSink> inner_;
    std::shared_ptr<Sinks> sinks_;
};

class SlowLabelSink : public MacLabelSink {
public:
    SlowLabelSink(std::shared_ptr<MacLabelSink> inner, std::shared_ptr<Sinks> sinks)
        : inner_(std::move(inner)), sinks_(std::move(sinks)) {}
    MacPlacingAvailability editing() override { return inner_->editing(); }
    bool mayWait() override { return inner_->mayWait(); }
    bool editsUnplaced() override { return inner_->editsUnplaced(); }
    bool takesReasons() override { return inner_->takesReasons(); }
    bool takesContext() override { return inner_->takesContext(); }
    std::optional<std::string> reason(const Keys& keys) override { return inner_->reason(keys); }
    void setTags(const Keys& keys, const std::vector<std::string>& tags, Date at) override {
        reach();
        inner_->setTags(keys, tags, at);
    }
    void setCity(const Keys& keys, const std::optional<std::string>& city, Date at) override {
        reach();
        inner_->setCity(keys, city, at);
    }
    void setCrews(const Keys& keys, const std::vector<std::string>& crewIDs, Date at) override {
        reach();
        inner_->setCrews(keys, crewIDs, at);
    }
    std::string newCrew(const Keys& keys, const std::string& name, Date at) override {
        reach();
        return inner_->newCrew(keys, name, at);
    }
    void setReason(const Keys& keys, const std::optional<std::string>& reason, Date at) override {
        reach();
        inner_->setReason(keys, reason, at);
    }
    void setContext(const Keys& keys, const std::optional<std::string>& context, Date at) override {
        reach();
        inner_->setContext(keys, context, at);
    }

private:
    void reach() {
        sinks_->door.passThrough();
        ++sinks_->edits;
    }
    std::shared_ptr<MacLabelSink> inner_;
    std::shared_ptr<Sinks> sinks_;
};

MacOrbitLoad slowedOrbitLoad(const MacOrbitLoaderInputs& inputs, const std::shared_ptr<Sinks>& sinks) {
    MacOrbitLoad load = MacOrbitModel::peopleLoad(inputs);
    if (load.sink) load.sink = std::make_shared<SlowPlacementSink>(load.sink, sinks);
    if (load.labelSink) load.labelSink = std::make_shared<SlowLabelSink>(load.labelSink, sinks);
    return load;
}

class SlowHost : public MacReconnectHost {
public:
    SlowHost(std::shared_ptr<MacReconnectHost> inner, std::shared_ptr<Sinks> sinks)
        : inner_(std::move(inner)), sinks_(std::move(sinks)) {}
    State state() override { return inner_->state(); }
    bool live() override { return inner_->live(); }
    bool queue(const SyncReconnectAct& act) override {
        sinks_->door.passThrough();
        ++sinks_->queued;
        return inner_->queue(act);
    }
    bool undo(const std::string& actID) override {
        sinks_->door.passThrough();
        return inner_->undo(actID);
    }

private:
    std::shared_ptr<MacReconnectHost> inner_;
    std::shared_ptr<Sinks> sinks_;
};

class SlowStore : public LinkedInHostStore {
public:
    SlowStore(std::shared_ptr<LinkedInHostStore> inner, std::shared_ptr<Sinks> sinks)
        : inner_(std::move(inner)), sinks_(std::move(sinks)) {}
    std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello& hello) override {
        return inner_->syncDelta(hello);
    }
    OutreachBook outreachBook(Date now, const Calendar& calendar) override {
        return inner_->outreachBook(now, calendar);
    }
    void mergeOutreachBook(const OutreachBook& book, Date now, const Calendar& calendar) override {
        inner_->mergeOutreachBook(book, now, calendar);
    }
    OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change, Date now,
                                    const Calendar& calendar) override {
        sinks_->door.passThrough();
        ++sinks_->bookWrites;
        return inner_->changeOutreachBook(change, now, calendar);
    }

private:
    std::shared_ptr<LinkedInHostStore> inner_;
    std::shared_ptr<Sinks> sinks_;
};

// The Reconnect page's acts reach the host and the store through the slowed sinks.
void slowReconnect(MacReconnectModel& reconnect, std::shared_ptr<Sinks> sinks) {
    MacReconnectLinks links = reconnect.links();
    links.host = [inner = links.host, sinks]() -> std::shared_ptr<MacReconnectHost> {
        auto host = inner ? inner() : nullptr;
        return host ? std::make_shared<SlowHost>(host, sinks) : nullptr;
    };
    links.store = [inner = links.store, sinks]() -> std::shared_ptr<LinkedInHostStore> {
        auto store = inner ? inner() : nullptr;
        return store ? std::make_shared<SlowStore>(store, sinks) : nullptr;
    };
    reconnect.setMac(reconnect.mac(), std::move(links));
}

// What the presses reached.
struct Acts {
    int started = 0;  // acts the page models ran
    int drafts = 0;   // changes of the Composer's draft
    std::size_t handOffs = 0;
    int edits = 0;  // the People and Orbit pages' sink calls made by then
};

void collect(QAccessibleInterface* face, QList<QAccessibleInterface*>& all, int depth = 0) {
    if (!face || depth > 200) return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child || child->state().invisible) continue;
        all << child;
        collect(child, all, depth + 1);
    }
}

bool inside(QQuickItem* item, QQuickItem* around) {
    return around && (item == around || around->isAncestorOf(item));
}

// The pressable objects of the page and of what it opened (its menus, popovers and sheets),
// toggles left out: the window's accessible tree without the sidebar and the menu bar.
QList<QPointer<QQuickItem>> pressable(const WindowFixture& w) {
    QQuickItem* sidebar = w.find("mac.sidebar");
    QQuickItem* menuBar = w.find("mac.menuBar");
    QList<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(w.window()), all);
    QList<QPointer<QQuickItem>> found;
    for (QAccessibleInterface* face : all) {
        QAccessibleActionInterface* actions = face->actionInterface();
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) continue;
        auto* item = qobject_cast<QQuickItem*>(face->object());
        if (!item || inside(item, sidebar) || inside(item, menuBar) || PressGate::isToggle(item)) continue;
        if (!found.contains(item)) found << item;
    }
    return found;
}

QString nameOf(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    const QString words = face ? face->text(QAccessible::Name) : QString();
    return (item->objectName().isEmpty() ? QStringLiteral("?") : item->objectName()) + " \"" + words + "\"";
}

// A control is pressed once by its identifier (the rows of a list repeat theirs), else by its
// words; its words may change with the press (Add, then Added).
QString keyOf(QQuickItem* item) {
    return item->objectName().isEmpty() ? nameOf(item) : item->objectName();
}

// Whether the middle of the item is drawn: in the window and every clipping ancestor.
bool shown(const WindowFixture& w, QQuickItem* item) {
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QPointF middle = rect.center();
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) rect &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    rect &= QRectF(0, 0, w.window()->width(), w.window()->height());
    QQuickItem* top = PressGate::itemAt(w.window(), middle);
    return rect.contains(middle) && top && (top == item || item->isAncestorOf(top));
}

// Two presses at the same place, the second well within the double-click interval of the first,
// with the window's frames drawn between them as a hand does: what the first changed lies
// under the pointer for the second. `drawn` runs once the first press has been drawn, then
// `landed` lets what the first press started land, before the second.
void pressTwice(const WindowFixture& w, QPointF at, const std::function<void()>& drawn,
                const std::function<void()>& landed) {
    static ulong time = 1'000'000;
    time += 10 * static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, ulong when) {
        QMouseEvent event(type, at, w.window()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(when);
        QCoreApplication::sendEvent(w.window(), &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, time);
    send(QEvent::MouseButtonRelease, Qt::NoButton, time + 20);
    EXPECT_TRUE(waitForFrame(*w.window()));
    drawn();
    landed();

    const ulong second =
        time + static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) / 3;
    send(QEvent::MouseButtonPress, Qt::LeftButton, second);
    send(QEvent::MouseButtonRelease, Qt::NoButton, second + 20);
}

// Lets every act land; back on the page when a press left it.
void settleOn(const WindowFixture& w, const QString& row) {
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    EXPECT_TRUE(waitForQueued());
    if (w.context()->property("selection").toString() != row) {
        w.context()->selectItem(row);
        EXPECT_TRUE(waitUntil([&] { return w.context()->property("selection").toString() == row; }));
    }
    EXPECT_TRUE(waitForFrames());
}

// Pictures for looking at, written only when PLIMSY_SHOTS_DIR is set: the first of each name,
// as it is and at the largest text size.
void pictureOnce(const WindowFixture& w, const QString& name) {
    static QStringList taken;
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty() || taken.contains(name)) return;
    taken << name;
    QDir().mkpath(dir);
    EXPECT_TRUE(waitForFrame(*w.window()));
    w.window()->grabWindow().save(dir + "/" + name + ".png");
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    EXPECT_TRUE(waitForFrames());
    w.window()->grabWindow().save(dir + "/" + name + "-largest.png");
    w.zoom->reset();
    EXPECT_TRUE(waitForFrames());
}

struct PageCase {
    QString row;
    QString shownBy;
};

// The pages both sweeps walk, by their sidebar row and the item that shows each.
const QList<PageCase> sweptPages{{"reconnect", "mac.reconnect"},
                                 {"compose", "mac.compose"},
                                 {"linkedIn", "mac.linkedin.page"},
                                 {"crews", "mac.crews"},
                                 {"home", "mac.home"},
                                 {"people", "mac.orbit.grid"},
                                 {"setup", "mac.setup"},
                                 {"me", "mac.me"}};

// Shows the page, with Reconnect's list of the day filled.
void showSweptPage(WindowFixture& w, const PageCase& page) {
    w.context()->selectItem(page.row);
    ASSERT_TRUE(waitUntil([&] { return w.shows(page.shownBy); })) << page.shownBy.toStdString();
    if (page.row == "reconnect") {
        MacReconnectModel* reconnect = w.model->reconnect();
        ASSERT_TRUE(waitUntil([&] { return reconnect->page() && !reconnect->page()->list.rows().empty(); }));
    }
}

TEST(PressSweep, EveryControlActsOnceForTwoPresses) {
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));

    slowReconnect(*w.model->reconnect(), sinks);
    Acts acts;
    QObject::connect(&ActTally::shared(), &ActTally::started, w.window(), [&] { ++acts.started; });
    QList<ComposeModel*> composers = w.model->findChildren<ComposeModel*>();
    composers += w.context()->findChildren<ComposeModel*>();
    for (ComposeModel* composer : composers)
        QObject::connect(composer, &ComposeModel::sessionChanged, w.window(),
                         [&acts, composer, last = composer->draft()]() mutable {
                             if (composer->draft() == last) return;
                             last = composer->draft();
                             ++acts.drafts;
                         });
    EXPECT_FALSE(composers.isEmpty());

    QStringList faults;
    for (const PageCase& page : sweptPages) {
        SCOPED_TRACE(page.row.toStdString());
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        // Each control once by its identifier and words (the rows of a list repeat theirs), what a
        // press makes appear (a question after a hand-off, a round's next card) included; what
        // covers the page is closed when nothing under it is left.
        QStringList pressed;
        QStringList keys;
        for (int closes = 0; pressed.size() < 200;) {
            QPointer<QQuickItem> control;
            for (const QPointer<QQuickItem>& candidate : pressable(w))
                if (candidate && shown(w, candidate) && !keys.contains(keyOf(candidate))) {
                    control = candidate;
                    break;
                }
            if (!control) {
                if (++closes > 3) break;
                // What lies open over the page: Escape closes it as a user would; what Escape leaves
                // open (a menu without the keys) is closed as its popup.
                if (closes == 2) {
                    for (QObject* popup : w.window()->findChildren<QObject*>())
                        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
                            QMetaObject::invokeMethod(popup, "close");
                } else {
                    QTest::keyClick(w.window(), Qt::Key_Escape);
                }
                settleOn(w, page.row);
                continue;
            }
            closes = 0;
            const QString name = nameOf(control);
            keys << keyOf(control);
            const Acts before = acts;
            Acts first;
            const int queuedBefore = sinks->queued;
            const int writesBefore = sinks->bookWrites;
            acts.handOffs = desktop->opened.size();
            sinks->door.shut();
            pressTwice(
                w, control->mapToScene(QPointF(control->width() / 2, control->height() / 2)),
                [&] {
                    acts.handOffs = desktop->opened.size();
                    // An act the first press started, still waiting, shows its control busy.
                    if (acts.started == before.started || ActTally::shared().running() == 0 || !control)
                        return;
                    if (!control->property("busy").toBool())
                        faults << page.row + ": " + name + " is not shown busy while its act waits";
                    else
                        pictureOnce(w, "busy-" + page.row);
                },
                [&] {
                    // The LinkedIn page's own acts land, and with them its next card or row, before the
                    // second press: the hand is slower than the store, still within the interval.
                    w.model->linkedIn()->waitForWork();
                    EXPECT_TRUE(waitForFrames());
                    w.model->linkedIn()->waitForWork();
                    EXPECT_TRUE(waitForFrames());
                    acts.handOffs = desktop->opened.size();
                    acts.edits = sinks->edits;
                    first = acts;
                });
            // The second press makes nothing: no act, no change of the draft, no hand-off.
            acts.handOffs = desktop->opened.size();
            acts.edits = sinks->edits;
            const int again = (acts.started - first.started) + (acts.drafts - first.drafts) +
                              static_cast<int>(acts.handOffs - first.handOffs) + (acts.edits - first.edits);
            if (again > 0)
                faults << page.row + ": " + name +
                              QStringLiteral(" acted again on the second press (%1)").arg(again);
            sinks->door.open();
            EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
            EXPECT_TRUE(waitForQueued());
            // Counted where the acts reach the host and the book: the pair queued at most one act
            // and wrote the book at most once.
            const int queued = sinks->queued - queuedBefore;
            const int writes = sinks->bookWrites - writesBefore;
            if (queued > 1 || writes > 1)
                faults << page.row + ": " + name +
                              QStringLiteral(" queued %1 acts and wrote the book %2 times")
                                  .arg(queued)
                                  .arg(writes);
            pressed << name;
            settleOn(w, page.row);
        }
        std::cout << page.row.toStdString() << ": " << pressed.size() << " controls pressed twice\n  "
                  << pressed.join("\n  ").toStdString() << "\n";
        EXPECT_FALSE(pressed.isEmpty());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// What a screen reader does to an object of the page: press it, or toggle it when that is all
// it offers.
struct ReaderAction {
    QPointer<QQuickItem> item;
    QString action;
};

// The objects of the page and of what it opened that a screen reader can press or toggle, the
// sidebar's rows among them; the menu bar left out (its File menu quits).
QList<ReaderAction> readerActions(const WindowFixture& w) {
    QQuickItem* menuBar = w.find("mac.menuBar");
    QList<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(w.window()), all);
    QList<ReaderAction> found;
    for (QAccessibleInterface* face : all) {
        QAccessibleActionInterface* actions = face->actionInterface();
        auto* item = qobject_cast<QQuickItem*>(face->object());
        if (!actions || !item || inside(item, menuBar) || face->state().disabled) continue;
        const QStringList names = actions->actionNames();
        const QString action = names.contains(QAccessibleActionInterface::pressAction())
                                   ? QAccessibleActionInterface::pressAction()
                               : names.contains(QAccessibleActionInterface::toggleAction())
                                   ? QAccessibleActionInterface::toggleAction()
                                   : QString();
        if (action.isEmpty() || std::any_of(found.cbegin(), found.cend(),
                                            [&](const ReaderAction& at) { return at.item == item; }))
            continue;
        found << ReaderAction{item, action};
    }
    return found;
}

// Whether the item's QML handles the action itself (`Accessible.onPressAction`, `onToggleAction`).
bool handlesInQml(QQuickItem* item, const QString& action) {
    auto* attached = qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false));
    if (!attached) return false;
    QStringList handled;
    attached->availableActions(&handled);
    return handled.contains(action) || handled.contains(QAccessibleActionInterface::pressAction());
}

// A screen reader's Press (or Toggle) on every object of every page that offers one does what a
// click does, once, through the press gate: a button is clicked (its `clicked` sent, as a click
// sends it), a stop that handles its own press runs its handler; the action asked again at once,
// as a reader that repeats itself does, or again while the act the first started still waits on
// its sink, runs nothing more (a toggle's second press undoes the first, so a toggle is asked
// once).
TEST(PressSweep, AScreenReadersPressIsOneClick) {
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));

    slowReconnect(*w.model->reconnect(), sinks);
    QStringList faults;
    for (const PageCase& page : sweptPages) {
        SCOPED_TRACE(page.row.toStdString());
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        QStringList pressed;
        QStringList keys;
        for (int closes = 0; pressed.size() < 200;) {
            ReaderAction next;
            for (const ReaderAction& candidate : readerActions(w))
                if (candidate.item && shown(w, candidate.item) && !keys.contains(keyOf(candidate.item))) {
                    next = candidate;
                    break;
                }
            if (!next.item) {
                if (++closes > 3) break;
                if (closes == 2) {
                    for (QObject* popup : w.window()->findChildren<QObject*>())
                        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
                            QMetaObject::invokeMethod(popup, "close");
                } else {
                    QTest::keyClick(w.window(), Qt::Key_Escape);
                }
                settleOn(w, page.row);
                continue;
            }
            closes = 0;
            const QString name = nameOf(next.item) + " (" + next.action + ")";
            keys << keyOf(next.item);
            const bool button = next.item->inherits("QQuickAbstractButton");
            const bool toggle =
                PressGate::isToggle(PressGate::controlOf(next.item)) || PressGate::isToggle(next.item);
            if (!button && !handlesInQml(next.item, next.action))
                faults << page.row + ": " + name + " does nothing";
            // What a press runs: a button's `clicked`, or the QML's own handler of the action.
            std::optional<QSignalSpy> clicked, handled, toggled;
            if (button) {
                clicked.emplace(next.item.data(), SIGNAL(clicked()));
            } else if (auto* attached = qobject_cast<QQuickAccessibleAttached*>(
                           qmlAttachedPropertiesObject<QQuickAccessibleAttached>(next.item, false))) {
                handled.emplace(attached, &QQuickAccessibleAttached::pressAction);
                toggled.emplace(attached, &QQuickAccessibleAttached::toggleAction);
            }
            const auto runs = [&] {
                return clicked ? clicked->count()
                               : (handled ? handled->count() : 0) + (toggled ? toggled->count() : 0);
            };
            const auto ask = [&] {
                if (!next.item) return;
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(next.item))
                    face->actionInterface()->doAction(next.action);
            };
            sinks->door.shut();
            ask();
            // A reader that says it again at once presses nothing more.
            if (!toggle) ask();
            int ran = runs();
            // Nor does one that says it again later while the act it started still runs.
            if (!toggle && next.item && next.item->property("busy").toBool()) {
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
                const bool stillBusy = next.item && next.item->property("busy").toBool();
                if (stillBusy) ask();
                if (stillBusy && runs() > ran)
                    faults << page.row + ": " + name + " was pressed again while its act ran";
                ran = runs();
            }
            sinks->door.open();
            EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
            EXPECT_TRUE(waitForQueued());
            if (ran != 1) faults << page.row + ": " + name + QStringLiteral(" ran %1 times").arg(ran);
            pressed << name;
            settleOn(w, page.row);
        }
        std::cout << page.row.toStdString() << ": " << pressed.size() << " objects pressed by a reader\n  "
                  << pressed.join("\n  ").toStdString() << "\n";
        EXPECT_FALSE(pressed.isEmpty());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The first item with the identifier that is shown, searched through the item tree.
QQuickItem* shownIn(QQuickItem* item, const QString& id) {
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == id) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownIn(child, id)) return found;
    return nullptr;
}

// How many items with the identifier are shown under the item.
int shownCount(QQuickItem* item, const QString& id) {
    if (!item->isVisible()) return 0;
    int count = item->objectName() == id ? 1 : 0;
    for (QQuickItem* child : item->childItems()) count += shownCount(child, id);
    return count;
}

// Delete on a try in its topic's popover, pressed with the mouse: the try leaves the book and
// its line leaves the popover, which stays open with the keys on one of its own stops, and the
// window goes on drawing. The pressed Delete goes with its line.
TEST(PopoverRows, DeletingATryKeepsThePopoverAndTheWindowDrawing) {
    auto desktop = std::make_shared<NotingDesktop>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop);
    WindowFixture& w = *window;
    w.context()->selectItem("reconnect");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect"); }));
    MacReconnectModel* reconnect = w.model->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect->page() && !reconnect->page()->list.rows().empty(); }));
    const auto tries = [&] {
        return std::ranges::count_if(reconnect->page()->book.tries,
                                     [](const auto& entry) { return !entry.second.deleted; });
    };
    QQuickItem* content = w.window()->contentItem();
    ASSERT_TRUE(waitUntil([&] { return shownIn(content, "mac.reconnect.box.tries"); }));
    EXPECT_TRUE(waitForFrames());
    w.click(shownIn(content, "mac.reconnect.box.tries"));
    ASSERT_TRUE(waitUntil([&] { return shownIn(content, "mac.reconnect.tries.delete"); }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* popover = shownIn(content, "mac.reconnect.tries");
    ASSERT_NE(popover, nullptr);
    const auto lines = [&] { return shownCount(popover, "mac.reconnect.tries.line"); };
    const auto triesBefore = tries();
    const auto linesBefore = lines();

    w.click(shownIn(popover, "mac.reconnect.tries.delete"));
    EXPECT_TRUE(waitUntil([&] { return tries() == triesBefore - 1; }));
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil([&] { return lines() == linesBefore - 1; }));
    EXPECT_TRUE(popover->isVisible());
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* keys = w.window()->activeFocusItem();
        return keys && keys->isVisible() && keys->window() == w.window() && popover->isAncestorOf(keys);
    }));
    EXPECT_TRUE(waitForFrames());
}

}  // namespace press_sweep_test
