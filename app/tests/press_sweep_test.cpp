// One press, one act, found by a sweep of the running window rather than listed: on each page of
// a window paired with its phone, over a sample whose People grid scrolls (sorted by ring, then
// Type, so a placement moves its row), with the acts' sinks held and the state folder's writes
// held (tools/testsupport/faults/slow_writes.h) so that every act still waits at the second
// press, every item the item tree shows taking a pointer press or the keys (a control, a mouse
// area, a pointer handler, a Tab stop, an item with key handlers; what a press opens, sections,
// disclosures, sheets, popovers and the person card, included) is pressed twice by the mouse, and
// twice by each activating key. What a press took away before it was pressed (a sheet's Confirm
// behind its Cancel, Unpair behind Pair again) is come back for by the presses that showed it,
// on a fresh window when they cannot be made again on this one. The second press must make
// nothing: no act (counted where every act starts, app/core/act_tally.h, which the act door takes
// for each act it lets in), no hand-off, no edit reaching the People sinks, no change of the
// Composer's draft, and no change of what the window shows. Every item that takes a pointer press
// can also be pressed by a screen reader there.
#include <gtest/gtest.h>

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>

#include "app/PlimsyWindow/modal_focus.h"
#include "app/PlimsyWindow/press_gate.h"
#include "app/PlimsyWindow/row_subject.h"
#include "app/compose/compose_model.h"
#include "app/core/act_door.h"
#include "app/core/act_tally.h"
#include "app/core/window_courier.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_host.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/pressable_items.h"
#include "app/tests/sidebar_pages.h"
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
#include "tools/testsupport/faults/slow_writes.h"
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
            const SamplePhoneSide phone = pairWithSamplePhone(fixture);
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

// Lets every act land; back on the page when a press left it.
void settleOn(const WindowFixture& w, const QString& row) {
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    EXPECT_TRUE(waitForQueued());
    if (w.context()->property("selection").toString() != row) {
        w.context()->selectItem(row);
        EXPECT_TRUE(waitUntil([&] { return w.context()->property("selection").toString() == row; }));
    }
    EXPECT_TRUE(waitForFrame(*w.window()));
}

// Once nothing is left to press: closes what lies open over the page, a step at each call
// (`closes` counts them): Escape as a user would, then what Escape leaves open (a menu without
// the keys) as its popup, then Escape again; false once every step is spent.
bool closeWhatIsOpen(const WindowFixture& w, const QString& row, int& closes) {
    if (++closes > 3) return false;
    if (closes == 2) {
        for (QObject* popup : w.window()->findChildren<QObject*>())
            if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
                QMetaObject::invokeMethod(popup, "close");
    } else {
        QTest::keyClick(w.window(), Qt::Key_Escape);
    }
    settleOn(w, row);
    return true;
}

// Presses the page's next control, found by `next`, while `more` holds; once `next` finds none,
// closes what lies open over the page a step at a time (`closeWhatIsOpen`), telling `closed`
// after each step, and goes on until a control turns up again or every step is spent.
template <typename Found>
void pressUntilNothingIsLeft(
    const WindowFixture& w, const QString& row, const std::function<bool()>& more,
    const std::function<std::optional<Found>()>& next, const std::function<void(const Found&)>& press,
    const std::function<void()>& closed = [] {}) {
    for (int closes = 0; more();) {
        const std::optional<Found> found = next();
        if (!found) {
            if (!closeWhatIsOpen(w, row, closes)) return;
            closed();
            continue;
        }
        closes = 0;
        press(*found);
    }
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

// The pages both sweeps walk: every row of the sidebar, by the item that shows each.
const QList<PageCase> sweptPages = [] {
    QList<PageCase> pages;
    for (const QString& row : sidebar_pages::sidebarRows())
        pages << PageCase{row, sidebar_pages::pageShownBy(row)};
    return pages;
}();

// Shows the page, with Reconnect's list of the day filled.
void showSweptPage(WindowFixture& w, const PageCase& page) {
    w.context()->selectItem(page.row);
    ASSERT_TRUE(waitUntil([&] { return w.shows(page.shownBy); })) << page.shownBy.toStdString();
    if (page.row == "reconnect") {
        MacReconnectModel* reconnect = w.model->reconnect();
        ASSERT_TRUE(waitUntil([&] { return reconnect->page() && !reconnect->page()->list.rows().empty(); }));
    }
}

// What the presses reached, as counted so far.
struct Acts {
    int started = 0;  // acts begun, at the tally every act passes
    int drafts = 0;   // changes of the Composer's draft
    // Hand-offs to the desktop's apps: each an act at the door, handed over on a worker once it
    // has passed, so counted a while after the act began.
    int handOffs = 0;
    int links = 0;  // links the window opened, at once
    int edits = 0;  // the People and Orbit pages' sink calls
    bool operator==(const Acts&) const = default;
};

QString describe(const Acts& acts) {
    return QStringLiteral("%1 acts, %2 hand-offs, %3 links, %4 edits, %5 draft changes")
        .arg(acts.started)
        .arg(acts.handOffs)
        .arg(acts.links)
        .arg(acts.edits)
        .arg(acts.drafts);
}

Acts since(const Acts& now, const Acts& before) {
    return Acts{now.started - before.started, now.drafts - before.drafts, now.handOffs - before.handOffs,
                now.links - before.links, now.edits - before.edits};
}

// The presses that reach the window's items: counted by a filter of the window's own, which sees
// what the window's press gate let through.
class ReachedPresses : public QObject {
public:
    explicit ReachedPresses(QQuickWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++count;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) ++count;
        }
        return false;
    }
};

// What the window shows: the kinds of its shown pressable items, once each.
QStringList showing(const WindowFixture& w) {
    QStringList kinds;
    for (const PressableItem& found : pressableItems(w.window()->contentItem())) kinds << found.kind;
    kinds.removeDuplicates();
    kinds.sort();
    return kinds;
}

// What the window shows once it has settled: the same two frames in a row (what a press opened
// may be made over a few frames).
QStringList settledShowing(const WindowFixture& w) {
    QStringList shown = showing(w);
    for (int frames = 0; frames < 8; ++frames) {
        EXPECT_TRUE(waitForFrame(*w.window()));
        QStringList now = showing(w);
        if (now == shown) break;
        shown = std::move(now);
    }
    return shown;
}

// Whether the item is drawn where a hand sees it: it or the item it stands in for.
bool pressPointOrAncestor(QQuickItem* item) {
    // (A scroll may have made away with it.)
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return rect.intersects(QRectF(0, 0, item->window()->width(), item->window()->height()));
}

// One way of pressing one kind of item: by the mouse at one of its parts, or by one key.
struct Press {
    PressableItem found;
    std::optional<QPointF> at;  // by the mouse there; else by `key`
    Qt::Key key = Qt::Key_unknown;
    QString tag;    // the kind and the way, pressed once each
    int part = -1;  // the part the mouse presses
};

QString keyName(Qt::Key key) {
    return key == Qt::Key_Return  ? QStringLiteral("Return")
           : key == Qt::Key_Enter ? QStringLiteral("Enter")
                                  : QStringLiteral("Space");
}

// The activating keys each item is pressed by: Return and Space; Enter too in the long run
// (PLIMSY_WALK_LARGE_SAMPLE), since every item here and the window's gate take Enter as Return.
QList<Qt::Key> sweptKeys() {
    if (qEnvironmentVariableIsEmpty("PLIMSY_WALK_LARGE_SAMPLE")) return {Qt::Key_Return, Qt::Key_Space};
    return {std::begin(activatingKeys), std::end(activatingKeys)};
}

// The next press the page has not had: the first item whose kind has not been pressed that way,
// among what the latest press opened first, then from the page's end. A kind is looked for by the mouse at
// two of its items at most (the rows of a list repeat it; those out of sight have nowhere to be pressed), and
// at none once each of its parts has been pressed.
// The family of a kind: its identifier with the parts that name a row's subject left out
// ("mac.compose.row.2.remove" is of "mac.compose.row.*.remove", "mac.compose.add.tag:parents" of
// "mac.compose.add.*"), else without its last part ("mac.setup.tag.climbing" is of
// "mac.setup.tag"), shared by the rows of one list.
QString familyOf(const QString& kind) {
    const qsizetype named = kind.lastIndexOf(QLatin1Char('<')) + 1;
    QStringList parts = kind.mid(named).split(QLatin1Char('.'));
    bool subject = false;
    for (QString& part : parts)
        if (std::any_of(part.cbegin(), part.cend(),
                        [](QChar c) { return c.isDigit() || c == ':' || c == ' '; })) {
            part = QStringLiteral("*");
            subject = true;
        }
    if (!subject && parts.size() > 1) parts.removeLast();
    return kind.left(named) + parts.join(QLatin1Char('.'));
}

// The control the kind is part of: the nearest item with an identifier ("mac.orbit.drawer.call"
// for "QQuickMouseArea<mac.orbit.drawer.call"); empty when none.
QString controlOf(const QString& kind) {
    const QString named = kind.mid(kind.lastIndexOf(QLatin1Char('<')) + 1);
    return named.contains(QLatin1Char('.')) ? named : QString();
}

// The row of a list the kind is of, when its identifier names a row's subject
// ("mac.reconnect.snoozeMenu.2" is of "mac.reconnect.snoozeMenu.*") or it is told apart from its
// siblings by its place alone ("#2MacMenuItem<...", the third item of a menu); empty otherwise.
QString rowOf(const QString& kind) {
    if (kind.startsWith(QLatin1Char('#'))) {
        qsizetype digits = 1;
        while (digits < kind.size() && kind[digits].isDigit()) ++digits;
        return QStringLiteral("#*") + kind.mid(digits);
    }
    const QString family = familyOf(kind);
    return family.contains(QLatin1Char('*')) ? family : QString();
}

// The kinds of a family the sweep has seen, and those it pressed.
struct Family {
    QSet<QString> seen;
    QSet<QString> pressed;
};

// More kinds of one family than this are a long list, of which this many rows are pressed.
constexpr int longList = 12;
constexpr int rowsOfALongList = 3;

// One press as the sweep first made it, to be made again on a fresh window: the item's kind, and
// the part the mouse pressed there or the key.
struct Step {
    QString kind;
    int part = -1;  // by the mouse at this part; else by `key`
    Qt::Key key = Qt::Key_unknown;
};
using Path = QList<Step>;

// What the sweep knows of a kind: the presses that first showed it (none for what the page showed
// at first), and, for what a press opened, whether it could be pressed where it was shown.
struct Known {
    Path path;
    bool opened = false;
    bool looked = false;  // whether it has been looked at as it was shown
    bool byPointer = false;
    bool byKeys = false;
};

// What one page's sweep has done, over the windows it takes.
struct Sweep {
    QStringList faults;
    QSet<QString> done;   // the tags of the presses made
    QSet<QString> kinds;  // the kinds pressed
    QSet<QString> shownAtFirst;
    QHash<QString, int> opened;  // by the press that first showed each
    QHash<QString, Family> families;
    QHash<QString, Known> known;
    QStringList knownInOrder;
    QSet<QString> givenUp;          // kinds come back for in vain
    QSet<QString> rowsPressed;      // the rows of lists pressed, by rowOf
    QSet<QString> controlsPressed;  // the controls pressed, by controlOf
    QSet<QString> wanted;           // the kinds come back for, pressed first
    Path showing;                   // the presses that showed what the window shows now
    int byMouse = 0;
    int byKey = 0;
    int windows = 0;
};

QString mouseTag(const QString& kind) {
    return kind + QStringLiteral("|mouse");
}

QString keyTag(const QString& kind, Qt::Key key) {
    return kind + QLatin1Char('|') + keyName(key);
}

// Whether the kind takes the key as a press (a text field's typing is its own: a space, or a new
// line in a text of many lines).
bool pressedByKey(const PressableItem& found, Qt::Key key) {
    return !(found.item->inherits("QQuickTextEdit") ||
             (key == Qt::Key_Space && found.item->inherits("QQuickTextInput")));
}

// Notes each kind the first time it is shown, with the presses that showed it; what a press
// opened (a section, a sheet, a popover, the card) is looked at as it is shown, so that the sweep
// knows what to come back for when a later press takes it away unpressed.
void noteShown(Sweep& sweep, const QList<PressableItem>& items) {
    for (const PressableItem& found : items) {
        if (!found.item) continue;
        auto known = sweep.known.find(found.kind);
        if (known == sweep.known.end()) {
            Known first;
            first.path = sweep.showing;
            known = sweep.known.insert(found.kind, first);
            sweep.knownInOrder << found.kind;
        }
        if (!sweep.opened.contains(found.kind) || known->looked) continue;
        known->opened = true;
        known->looked = true;
        // A text takes the pointer only on a link of its own: it is pressed where it shows one,
        // and nothing is owed for it.
        known->byPointer = found.byPointer && !found.item->inherits("QQuickText") && pressPoint(found.item);
        known->byKeys = found.byKeys && pressPointOrAncestor(found.item);
    }
}

// Whether the kind is owed a press: it was opened and could be pressed there, it has not been
// pressed in any way (the ways of one item meet the same rule at the window's input: an item
// pressed by the mouse before a press took it away is not come back for to be pressed by the
// keys), and is not a row of a long list beyond those pressed.
bool owed(const Sweep& sweep, const QString& kind) {
    const Known& known = sweep.known[kind];
    if (!known.opened) return false;
    const Family& family = sweep.families[familyOf(kind)];
    if (family.seen.size() > longList && family.pressed.size() >= rowsOfALongList &&
        !family.pressed.contains(kind))
        return false;
    // A part of a control pressed (its mouse area, its Tab stop, a symbol in it) is not come back
    // for: the ways of one control meet the same rule at the window's input.
    if (const QString control = controlOf(kind);
        !control.isEmpty() && sweep.controlsPressed.contains(control))
        return false;
    // A row alike to one pressed (the same identifier but for its subject, or the same type at
    // another place among its siblings: the next item of a menu) is not come back for.
    if (const QString alike = rowOf(kind); !alike.isEmpty() && sweep.rowsPressed.contains(alike))
        return false;
    return (known.byPointer || known.byKeys) && !sweep.kinds.contains(kind);
}

// Kinds a later press took away before they were pressed (the sheet's Confirm, behind its Cancel;
// Unpair, behind Pair again that forgets the pairing), with the presses that showed them.
struct Lost {
    Path path;
    QStringList kinds;
};

bool samePath(const Path& a, const Path& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const Step& x, const Step& y) {
        return x.kind == y.kind && x.part == y.part && x.key == y.key;
    });
}

// The first of them the sweep has not given up on, with every other shown by the same presses.
std::optional<Lost> lostKinds(const Sweep& sweep) {
    std::optional<Lost> lost;
    for (const QString& kind : sweep.knownInOrder) {
        if (sweep.givenUp.contains(kind) || !owed(sweep, kind)) continue;
        const Path& to = sweep.known[kind].path;
        if (!lost) lost = Lost{to, {}};
        if (samePath(to, lost->path)) lost->kinds << kind;
    }
    return lost;
}

std::optional<Press> nextPress(const WindowFixture& w, const QList<QQuickItem*>& leftOut, Sweep& sweep) {
    QList<PressableItem> items = pressableItems(w.window()->contentItem(), leftOut);
    for (const PressableItem& found : items)
        if (!sweep.shownAtFirst.contains(found.kind) && !sweep.opened.contains(found.kind))
            sweep.opened.insert(found.kind, sweep.byMouse + sweep.byKey);
    noteShown(sweep, items);
    const QHash<QString, int>& opened = sweep.opened;
    QSet<QString>& done = sweep.done;
    QHash<QString, Family>& families = sweep.families;
    // What the latest presses opened first (a section, a sheet, a popover, the card), each in the
    // tree's order; then the page's own from its end, its content before the bars above it
    // (whose filters and sorts would change what the content shows).
    std::stable_sort(items.begin(), items.end(), [&](const PressableItem& a, const PressableItem& b) {
        return opened.value(a.kind, -1) > opened.value(b.kind, -1);
    });
    const auto own = std::find_if(items.begin(), items.end(),
                                  [&](const PressableItem& found) { return !opened.contains(found.kind); });
    std::reverse(own, items.end());
    // What the sweep came back for, before anything else.
    std::stable_partition(items.begin(), items.end(),
                          [&](const PressableItem& found) { return sweep.wanted.contains(found.kind); });
    // A long list's rows (a target of the Composer, a tag of Setup) each have an identifier of
    // their own: a few of them stand for the rest.
    for (const PressableItem& found : items) families[familyOf(found.kind)].seen << found.kind;
    QHash<QString, int> looked;
    for (const PressableItem& found : items) {
        if (!found.item) continue;
        const QString family = familyOf(found.kind);
        Family& of = families[family];
        QSet<QString>& pressedOfFamily = of.pressed;
        if (of.seen.size() > longList && pressedOfFamily.size() >= rowsOfALongList &&
            !pressedOfFamily.contains(found.kind))
            continue;
        const auto pressing = [&] {
            pressedOfFamily << found.kind;
            if (const QString alike = rowOf(found.kind); !alike.isEmpty()) sweep.rowsPressed << alike;
            if (const QString control = controlOf(found.kind); !control.isEmpty())
                sweep.controlsPressed << control;
        };
        const QString byMouse = mouseTag(found.kind);
        if (found.byPointer && !done.contains(byMouse) && ++looked[found.kind] <= 2) {
            QList<QPointF> points = partPoints(found.item);
            // Out of sight in a list or a pane: scrolled to, as a hand would.
            if (points.isEmpty() && bringIntoView(found.item)) {
                EXPECT_TRUE(waitForFrame(*w.window()));
                if (found.item) points = partPoints(found.item);
            }
            for (int part = 0; part < points.size(); ++part) {
                const QString tag = byMouse + QLatin1Char(' ') + QString::number(part);
                if (done.contains(tag)) continue;
                if (part == points.size() - 1) done << byMouse;
                pressing();
                return Press{found, points[part], Qt::Key_unknown, tag, part};
            }
        }
        if (found.byKeys && pressPointOrAncestor(found.item))
            for (const Qt::Key key : sweptKeys()) {
                if (!pressedByKey(found, key)) continue;
                const QString tag = keyTag(found.kind, key);
                if (done.contains(tag)) continue;
                pressing();
                return Press{found, std::nullopt, key, tag};
            }
    }
    return std::nullopt;
}

// What the presses of one window reach: every act the tally starts, every change of a Composer's
// draft, every hand-off and link opened, every edit at the People sinks.
class Counting {
public:
    Counting(WindowFixture& w, std::shared_ptr<NotingDesktop> desktop, std::shared_ptr<Sinks> sinks)
        : desktop_(std::move(desktop)), sinks_(std::move(sinks)) {
        QObject::connect(&ActTally::shared(), &ActTally::started, w.window(), [this](int act) {
            ++acts_.started;
            begun_ << act;
        });
        QList<ComposeModel*> composers = w.model->findChildren<ComposeModel*>();
        composers += w.context()->findChildren<ComposeModel*>();
        for (ComposeModel* composer : composers)
            QObject::connect(composer, &ComposeModel::sessionChanged, w.window(),
                             [this, composer, last = composer->draft()]() mutable {
                                 if (composer->draft() == last) return;
                                 last = composer->draft();
                                 ++acts_.drafts;
                             });
    }
    Acts now() {
        acts_.handOffs = desktop_->handedOver();
        acts_.links = static_cast<int>(links_.opened.size());
        acts_.edits = sinks_->edits;
        return acts_;
    }
    // Whether every act begun between the two counts has ended.
    bool ended(const Acts& from, const Acts& to) const {
        for (int at = from.started; at < to.started; ++at)
            if (ActTally::shared().runs(begun_[at])) return false;
        return true;
    }

private:
    QList<int> begun_;  // the acts begun, in order
    std::shared_ptr<NotingDesktop> desktop_;
    std::shared_ptr<Sinks> sinks_;
    OpenedLinks links_;
    Acts acts_;
};

// A window of the sweep: paired and filled, its acts' sinks held at the door and its writes held
// while a control is pressed, on the page.
struct SweptWindow {
    std::shared_ptr<NotingDesktop> desktop = std::make_shared<NotingDesktop>();
    std::shared_ptr<Sinks> sinks = std::make_shared<Sinks>();
    std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    std::optional<Counting> counting;
    std::optional<ReachedPresses> reached;
    // Taken off before the window goes, every write let go.
    std::optional<faults::SlowWrites> slow;
    QList<QQuickItem*> leftOut;

    // Holds every act a press starts: at the sinks, and at its writes.
    void hold() {
        sinks->door.shut();
        slow->hold();
    }
    void letGo() {
        sinks->door.open();
        slow->letGo();
    }
};

std::unique_ptr<SweptWindow> sweptWindow(const PageCase& page) {
    auto made = std::make_unique<SweptWindow>();
    WindowFixture& w = *made->window;
    EXPECT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    slowReconnect(*w.model->reconnect(), made->sinks);
    made->counting.emplace(w, made->desktop, made->sinks);
    made->reached.emplace(w.window());
    made->slow.emplace(w.fixture.state());
    showSweptPage(w, page);
    EXPECT_TRUE(waitForFrames());
    // The sidebar's rows switch pages and the menu bar's File menu quits: pressed by other tests.
    made->leftOut = {w.find("mac.sidebar"), w.find("mac.menuBar")};
    return made;
}

// The first shown item of the kind that a press of the step can land on.
std::optional<PressableItem> findKind(const SweptWindow& made, const QString& kind) {
    for (const PressableItem& found : pressableItems(made.window->window()->contentItem(), made.leftOut))
        if (found.item && found.kind == kind) return found;
    return std::nullopt;
}

// Whether any of the kinds is shown.
bool showsAny(const SweptWindow& made, const QStringList& kinds) {
    for (const PressableItem& found : pressableItems(made.window->window()->contentItem(), made.leftOut))
        if (found.item && kinds.contains(found.kind)) return true;
    return false;
}

// Makes the presses of the path again, once each, each landing before the next, leaving out those
// whose result is shown already (a section open, More shown: pressed again, it would fold away);
// whether the kinds are shown then.
bool replay(SweptWindow& made, HandClock& hand, const PageCase& page, const Path& path,
            const QStringList& kinds) {
    WindowFixture& w = *made.window;
    for (int at = 0; at < path.size(); ++at) {
        const Step& step = path[at];
        if (showsAny(made, at + 1 < path.size() ? QStringList{path[at + 1].kind} : kinds)) continue;
        std::optional<PressableItem> found = findKind(made, step.kind);
        if (!found) return false;
        if (step.part >= 0) {
            QList<QPointF> points = partPoints(found->item);
            if (points.isEmpty() && bringIntoView(found->item)) {
                EXPECT_TRUE(waitForFrame(*w.window()));
                if (found->item) points = partPoints(found->item);
            }
            if (points.isEmpty()) return false;
            pressOnceByMouse(*w.window(), hand, points[std::min<int>(step.part, points.size() - 1)]);
        } else {
            if (!giveKeys(found->item)) return false;
            pressOnceByKey(*w.window(), hand, step.key);
        }
        w.model->linkedIn()->waitForWork();
        settleOn(w, page.row);
    }
    return showsAny(made, kinds);
}

// Sweeps the window until nothing is left to press on it.
void sweepOn(SweptWindow& made, HandClock& hand, const PageCase& page, Sweep& sweep) {
    WindowFixture& w = *made.window;
    pressUntilNothingIsLeft<Press>(
        w, page.row, [&] { return sweep.done.size() < 600; },
        [&] { return nextPress(w, made.leftOut, sweep); },
        [&](const Press& found) {
            const Press* next = &found;
            sweep.done << next->tag;
            sweep.kinds << next->found.kind;
            const QString name = nameOf(next->found.item) +
                                 (next->at ? QStringLiteral(" by the mouse") : " by " + keyName(next->key));
            // Whatever acts when pressed a screen reader can press too.
            const bool readerPresses = !next->at || readerPressableAt(*w.window(), *next->at);
            const QString itemName = nameOf(next->found.item);
            // An item that takes double presses on purpose (a picker's row picks and goes on a double
            // click) acts on its second press as meant; a stepper (zoom in) by the keys too.
            const bool meant = next->at ? PressGate::takesDoublePresses(next->found.item)
                                        : PressGate::isStepper(next->found.item);
            // The press gate lets the second press through to what it lands on when that takes double
            // presses (a text field inside a check line's words selects a word): what the window shows
            // may then change on its own meanwhile (a page's data landing), by nobody's second press.
            const bool landsMeant =
                next->at && PressGate::takesDoublePresses(PressGate::itemAt(w.window(), *next->at));
            if (!next->at && !giveKeys(next->found.item)) return;
            if (!next->at) EXPECT_TRUE(waitForFrame(*w.window()));
            // What this press shows was shown by the presses that showed the item, and this one.
            sweep.showing = sweep.known.value(next->found.kind).path;
            sweep.showing << Step{next->found.kind, next->at ? next->part : -1, next->key};
            const Acts before = made.counting->now();
            Acts first;
            QStringList shownBefore;
            int reachedBefore = 0;
            made.hold();
            const auto between = [&] {
                shownBefore = settledShowing(w);
                first = made.counting->now();
                reachedBefore = made.reached->count;
            };
            if (next->at)
                pressTwiceByMouse(*w.window(), hand, *next->at, between);
            else
                pressTwiceByKey(*w.window(), hand, next->key, between);
            const QStringList shownAfter = settledShowing(w);
            for (const QString& kind : shownAfter)
                if (!sweep.shownAtFirst.contains(kind) && !sweep.opened.contains(kind))
                    sweep.opened.insert(kind, sweep.byMouse + sweep.byKey);
            // Every hand-off is an act at the door, handed over on a worker once it has passed: one
            // counted after the first press, while the second began no act, is the first press's,
            // handed over late.
            Acts again = since(made.counting->now(), first);
            if (again.started == 0) again.handOffs = 0;
            if (!meant && again != Acts{})
                sweep.faults << page.row + ": " + name + " acted again on the second press (" +
                                    describe(again) + ")";
            // What the first press still makes land (a question after a hand-off) is no second press's.
            else if (!meant && !landsMeant && made.reached->count > reachedBefore &&
                     shownAfter != shownBefore)
                sweep.faults << page.row + ": " + name + " changed what the window shows on the second press";
            // What the first press made, its hand-offs counted once its acts have ended.
            Acts once = since(first, before);
            made.letGo();
            EXPECT_TRUE(waitUntil([&] { return made.counting->ended(before, first); }))
                << page.row.toStdString() << ": " << name.toStdString()
                << ": the first press's acts did not end";
            once.handOffs = since(made.counting->now(), before).handOffs - again.handOffs;
            if (!readerPresses && once != Acts{})
                sweep.faults << page.row + ": " + itemName +
                                    " acts, and cannot be pressed by a screen reader";
            // One press may start more than one act (an answer that also updates a contact), but hands
            // off once and edits one person.
            if (once.handOffs + once.links > 1 || once.edits > 1)
                sweep.faults << page.row + ": " + name + " made more than one act of one press (" +
                                    describe(once) + ")";
            w.model->linkedIn()->waitForWork();
            (next->at ? sweep.byMouse : sweep.byKey) += 1;
            if (!qEnvironmentVariableIsEmpty("PLIMSY_PRESS_SWEEP_NAMES"))
                std::cout << "  " << name.toStdString() << "\n";
            settleOn(w, page.row);
        },
        [&] { sweep.showing.clear(); });
}

class PressSweep : public ::testing::TestWithParam<PageCase> {};

TEST_P(PressSweep, EveryItemActsOnceForTwoPressesByTheMouseAndByEachKey) {
    const PageCase& page = GetParam();
    QAccessible::setActive(true);
    HandClock hand;
    Sweep sweep;
    std::unique_ptr<SweptWindow> made = sweptWindow(page);
    if (::testing::Test::HasFatalFailure()) return;
    for (const QString& kind : showing(*made->window)) sweep.shownAtFirst << kind;
    sweep.windows = 1;
    sweepOn(*made, hand, page, sweep);
    // What a press took away before it was pressed is come back for by the presses that showed
    // it: on the same window, or on a fresh one when they cannot be made there again (the pairing
    // is gone). Given up on when that presses nothing new.
    while (const std::optional<Lost> lost = lostKinds(sweep)) {
        const qsizetype doneBefore = sweep.done.size();
        if (!qEnvironmentVariableIsEmpty("PLIMSY_PRESS_SWEEP_NAMES"))
            std::cout << "  again, for " << lost->kinds.join(", ").toStdString() << "\n";
        sweep.showing = lost->path;
        sweep.wanted = QSet<QString>(lost->kinds.cbegin(), lost->kinds.cend());
        bool shown = replay(*made, hand, page, lost->path, lost->kinds);
        if (!shown) {
            made.reset();
            made = sweptWindow(page);
            if (::testing::Test::HasFatalFailure()) return;
            ++sweep.windows;
            shown = replay(*made, hand, page, lost->path, lost->kinds);
        }
        if (shown)
            sweepOn(*made, hand, page, sweep);
        else
            std::cout << "  not shown again\n";
        sweep.wanted.clear();
        if (sweep.done.size() == doneBefore)
            for (const QString& kind : lost->kinds) sweep.givenUp << kind;
    }
    std::cout << "| " << page.row.toStdString() << " | " << sweep.known.size() << " kinds of item found | "
              << sweep.kinds.size() << " pressed | " << sweep.byMouse << " pressed twice by the mouse | "
              << sweep.byKey << " pressed twice by a key | " << sweep.windows << " windows |\n";
    if (!sweep.givenUp.isEmpty() && !qEnvironmentVariableIsEmpty("PLIMSY_PRESS_SWEEP_NAMES"))
        std::cout << "  not reached again: "
                  << QStringList(sweep.givenUp.cbegin(), sweep.givenUp.cend()).join(", ").toStdString()
                  << "\n";
    EXPECT_GT(sweep.byMouse, 0);
    EXPECT_TRUE(sweep.faults.isEmpty()) << sweep.faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PressSweep, ::testing::ValuesIn(sweptPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return info.param.row.toStdString();
                         });

// A hand's step: `afterMs` after the step before on the hand's clock, the pointer moved to `at`
// and pressed there (press and release), or a key pressed and let go; stamped 0.
void mouseStep(QQuickWindow& window, HandClock& hand, QPointF at, quint64 afterMs) {
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(0);
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    hand.pass(afterMs);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    hand.pass(10);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

void keyStep(QQuickWindow& window, HandClock& hand, Qt::Key key, quint64 afterMs) {
    hand.pass(afterMs);
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(0);
        QCoreApplication::sendEvent(&window, &event);
        hand.pass(10);
    }
}

// The other way of the sweep: two different acts a quick step apart (30 to 250 ms, well inside
// the double-click interval) both land, the second pressed while the first may still run (its
// write on a worker, its closure not yet freed by the courier, which is held back here): a press
// on a control whose act runs is made once the act ends, never dropped. On every page, each item the sweep
// finds that takes the keys is pressed, Tab sends the keys on to its neighbour, and that is pressed (act,
// Tab, act); two different parts of one item (two ring stops of a line) and two rows of one list are pressed
// by the mouse one after the other; on the map, Zoom in twice zooms twice. Each press must reach the window's
// items: the gate lets both through.
TEST(PressSweep, TwoDifferentActsAQuickStepApartBothLand) {
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    ReachedPresses reached(w.window());
    HandClock hand;
    QStringList faults;
    const QList<QQuickItem*> leftOut = {w.find("mac.sidebar"), w.find("mac.menuBar")};
    const window_courier::HoldSpent courierBehind;
    const int strays = ActDoor::shared().strays();
    const auto landed = [&](const QString& what, int reachedBefore) {
        // The second may wait for the first act to end.
        waitUntil([&] { return reached.count - reachedBefore >= 2 && ActTally::shared().running() == 0; });
        const int got = reached.count - reachedBefore;
        if (got != 2) faults << what + QStringLiteral(": %1 of the two presses reached the window").arg(got);
    };
    const auto settle = [&](const PageCase& page) {
        for (int closes = 0; closeWhatIsOpen(w, page.row, closes);) {
        }
    };
    for (const PageCase& page : sweptPages) {
        SCOPED_TRACE(page.row.toStdString());
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        int pairs = 0;
        // Act, Tab, act: each kind of Tab stop once, and its neighbour.
        QSet<QString> kinds;
        QList<PressableItem> stops;
        for (const PressableItem& found : pressableItems(w.window()->contentItem(), leftOut))
            if (found.byKeys && pressedByKey(found, Qt::Key_Return) && !kinds.contains(found.kind)) {
                kinds << found.kind;
                stops << found;
            }
        for (const PressableItem& found : stops) {
            if (!found.item || !pressPointOrAncestor(found.item) || !giveKeys(found.item)) continue;
            EXPECT_TRUE(waitForFrame(*w.window()));
            const QString name = page.row + ": Return on " + nameOf(found.item);
            const int before = reached.count;
            keyStep(*w.window(), hand, Qt::Key_Return, 10 * HandClock::interval());
            keyStep(*w.window(), hand, Qt::Key_Tab, 40);
            QQuickItem* next = w.window()->activeFocusItem();
            const QString nextName = next ? nameOf(next) : QStringLiteral("nothing");
            // A text field's Space is its text; Return is its answer.
            keyStep(*w.window(), hand, Qt::Key_Return, 60);
            landed(name + ", Tab, Return on " + nextName, before);
            ++pairs;
            w.model->linkedIn()->waitForWork();
            settle(page);
        }
        // Two parts of one item, and two rows of one list, by the mouse.
        QHash<QString, QPointer<QQuickItem>> rowOfFamily;
        int pointerPairs = 0;
        for (const PressableItem& found : pressableItems(w.window()->contentItem(), leftOut)) {
            if (pointerPairs >= 6 || !found.item || !found.byPointer) continue;
            const QList<QPointF> parts = partPoints(found.item);
            const QString row = rowOf(found.kind);
            const QPointer<QQuickItem> other = row.isEmpty() ? nullptr : rowOfFamily.value(row);
            if (parts.size() < 2 && !other) {
                if (!row.isEmpty() && parts.size() == 1) rowOfFamily.insert(row, found.item);
                continue;
            }
            const std::optional<QPointF> otherAt = other ? pressPoint(other) : std::nullopt;
            const QPointF first = parts.size() >= 2 ? parts[0] : (otherAt ? *otherAt : QPointF());
            if (parts.size() < 2 && !otherAt) continue;
            const int before = reached.count;
            // The first act slow: its write waits until the second press has come.
            sinks->door.shut();
            // What the second item stands for as the hand first presses: a second press where
            // another person has slid in since (the rows re-sorted or given others in place) is
            // the gate's to drop.
            const QStringList keysBefore = rowKeysOf(found.item);
            mouseStep(*w.window(), hand, first, 10 * HandClock::interval());
            EXPECT_TRUE(waitForFrame(*w.window()));
            // Where the second lies now, as the hand aims at it.
            const QList<QPointF> now = found.item ? partPoints(found.item) : QList<QPointF>{};
            if (now.size() < (parts.size() >= 2 ? 2 : 1)) {
                sinks->door.open();
                continue;
            }
            const QPointF second = parts.size() >= 2 ? now[1] : now[0];
            const QPointF secondBefore = parts.size() >= 2 ? parts[1] : (parts.isEmpty() ? second : parts[0]);
            const bool slid = rowKeysOf(found.item) != keysBefore;
            // Moved: what was at its new place at the first press is not known here (the gate
            // drops a press where another person was).
            if (QLineF(second, secondBefore).length() > 1) {
                sinks->door.open();
                continue;
            }
            mouseStep(*w.window(), hand, second, 80);
            sinks->door.open();
            const QString what = page.row + ": " + nameOf(found.item) +
                                 (parts.size() >= 2 ? QStringLiteral(", two of its parts")
                                                    : QStringLiteral(", after another row"));
            if (slid) {
                if (reached.count - before != 1)
                    faults << what + QStringLiteral(
                                         ", another person slid in: %1 of the two presses reached the window")
                                         .arg(reached.count - before);
            } else {
                landed(what, before);
            }
            ++pointerPairs;
            w.model->linkedIn()->waitForWork();
            settle(page);
        }
        std::cout << "| " << page.row.toStdString() << " | " << pairs << " act, Tab, act | " << pointerPairs
                  << " two parts or rows by the mouse |\n";
    }

    // Zoom in twice, quickly: two steps.
    const PageCase map{"orbit", sidebar_pages::pageShownBy("orbit")};
    showSweptPage(w, map);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.map.zoomIn"); }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* zoomIn = w.find("mac.orbit.map.zoomIn");
    QObject* stage = zoomIn->parentItem()->property("stage").value<QObject*>();
    ASSERT_NE(stage, nullptr);
    const std::optional<QPointF> at = pressPoint(zoomIn);
    ASSERT_TRUE(at);
    const qreal scale = stage->property("zoomScale").toReal();
    mouseStep(*w.window(), hand, *at, 10 * HandClock::interval());
    EXPECT_TRUE(waitForFrame(*w.window()));
    mouseStep(*w.window(), hand, *at, 80);
    EXPECT_TRUE(waitUntil([&] { return stage->property("zoomScale").toReal() > scale * 1.5; }))
        << "zoomed from " << scale << " to " << stage->property("zoomScale").toReal();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_EQ(ActDoor::shared().strays(), strays) << "acts ended by a closure freed off the window's thread";
}

// A deliberate second press 600 ms after the first (well past the double-click interval) acts
// again however slow the disk: with every write of the state folder a second slower, the first
// act still writes as the second press comes, which is made once the act has ended, on the same
// control. On every page, each kind of item that takes a press, and each that a press of them
// opens (a popover's tags, a sheet's buttons), is pressed by the mouse (by Return when it takes
// only the keys); each whose press starts an act is pressed again 600 ms later, and must start
// another. One whose act took it away (a sheet's Confirm, closed with its sheet) is told apart:
// nothing is there to press again.
TEST(PressSweep, AnActPressedAgain600MsLaterActsAgainWhileEveryWriteIsASecondSlower) {
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    int started = 0;
    const QObject counting;
    QObject::connect(&ActTally::shared(), &ActTally::started, &counting, [&started] { ++started; });
    faults::SlowWrites slow(w.fixture.state());
    slow.slowEachBy(std::chrono::seconds(1));
    HandClock hand;
    QStringList faults, takenAway;
    int pressedAgain = 0;
    const QList<QQuickItem*> leftOut = {w.find("mac.sidebar"), w.find("mac.menuBar")};
    const auto landed = [&] {
        // The act, then the press held behind it, made once it has ended, and its own act.
        for (int turns = 0; turns < 3; ++turns) {
            EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
            EXPECT_TRUE(waitForQueued());
        }
    };
    // The control as the hand finds it now: the item itself, or one made in its place that is of
    // its kind and stands for the same rows (a list made anew as the act landed), at the point by
    // the mouse or with the keys; null once nothing like it is there to press, or it is disabled.
    const auto controlNow = [&](const QPointer<QQuickItem>& item, const QString& kind,
                                const QStringList& keys, std::optional<QPointF> at) -> QQuickItem* {
        const auto same = [&](QQuickItem* candidate) {
            for (QQuickItem* at = candidate; at; at = at->parentItem())
                if (at == item || (kindOf(at) == kind && rowKeysOf(at) == keys)) return at;
            return static_cast<QQuickItem*>(nullptr);
        };
        QQuickItem* found = nullptr;
        if (at) {
            found = same(PressGate::itemAt(w.window(), *at));
        } else {
            if (item && item->isVisible()) giveKeys(item);
            found = same(w.window()->activeFocusItem());
        }
        return found && found->isVisible() && found->isEnabled() ? found : nullptr;
    };
    // Presses the item once; when that started an act, again 600 ms later. Whether it acted.
    const auto pressTwice = [&](const PageCase& page, const PressableItem& found) {
        std::optional<QPointF> at;
        if (found.byPointer) at = pressPoint(found.item);
        if (!at && !(found.byKeys && pressedByKey(found, Qt::Key_Return) && giveKeys(found.item)))
            return false;
        const QPointer<QQuickItem> item = found.item;
        const QString kind = found.kind;
        const QStringList keys = rowKeysOf(item);
        const QString name = page.row + ": " + nameOf(item) + (at ? " by the mouse" : " by Return");
        const int before = started;
        if (at)
            mouseStep(*w.window(), hand, *at, 10 * HandClock::interval());
        else
            keyStep(*w.window(), hand, Qt::Key_Return, 10 * HandClock::interval());
        if (started == before) return false;
        if (!controlNow(item, kind, keys, at)) {
            takenAway << name;
            landed();
            return true;
        }
        if (at)
            mouseStep(*w.window(), hand, *at, 600);
        else
            keyStep(*w.window(), hand, Qt::Key_Return, 600);
        landed();
        ++pressedAgain;
        // A control its act took away or shut (Clear city, with no city left) has nothing to do
        // again; one still there to press must have acted again.
        if (started - before < 2 && controlNow(item, kind, keys, at))
            faults << name + QStringLiteral(": pressed again 600 ms later, %1 act").arg(started - before);
        else if (started - before < 2)
            takenAway << name + " (once its act had ended)";
        w.model->linkedIn()->waitForWork();
        settleOn(w, page.row);
        return true;
    };
    const auto close = [&](const PageCase& page) {
        for (int closes = 0; closeWhatIsOpen(w, page.row, closes);) {
        }
    };
    for (const PageCase& page : sweptPages) {
        SCOPED_TRACE(page.row.toStdString());
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        QSet<QString> kinds, rows;
        // Once each kind, and once a row of each list.
        const auto fresh = [&](const PressableItem& found) {
            const QString row = rowOf(found.kind);
            if (!found.item || kinds.contains(found.kind) || (!row.isEmpty() && rows.contains(row)))
                return false;
            kinds << found.kind;
            if (!row.isEmpty()) rows << row;
            return true;
        };
        const QList<PressableItem> onThePage = pressableItems(w.window()->contentItem(), leftOut);
        QSet<QString> shownAtFirst;
        for (const PressableItem& found : onThePage) shownAtFirst << found.kind;
        for (const PressableItem& found : onThePage) {
            if (!fresh(found)) continue;
            if (pressTwice(page, found)) {
                close(page);
                continue;
            }
            // What the press opened, each kind pressed in its turn, while it stays open.
            EXPECT_TRUE(waitForFrames());
            for (int opened = 0; opened < 40; ++opened) {
                std::optional<PressableItem> next;
                for (const PressableItem& shown : pressableItems(w.window()->contentItem(), leftOut))
                    if (!shownAtFirst.contains(shown.kind) && fresh(shown)) {
                        next = shown;
                        break;
                    }
                if (!next) break;
                pressTwice(page, *next);
                EXPECT_TRUE(waitForFrames());
            }
            close(page);
        }
    }
    std::cout << pressedAgain << " acts pressed again 600 ms later; taken away by their act:\n  "
              << takenAway.join("\n  ").toStdString() << "\n";
    EXPECT_GT(pressedAgain, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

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

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    const QString words = face ? face->text(QAccessible::Name) : QString();
    return (item->objectName().isEmpty() ? QStringLiteral("?") : item->objectName()) + " \"" + words + "\"";
}

// A control is pressed once by its identifier (the rows of a list repeat theirs), else by its
// words; its words may change with the press (Add, then Added).
QString keyOf(QQuickItem* item) {
    return item->objectName().isEmpty() ? spokenName(item) : item->objectName();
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

// The stops of the rows a model made, on every page, that say no subject: rows whose keys the
// window cannot follow when their list makes them again or gives them other people.
QStringList stopsWithoutSubject(QQuickItem* under) {
    QStringList found;
    for (const QList<QQuickItem*> children = under->childItems(); QQuickItem * item : children) {
        if (!item->isVisible()) continue;
        if (item->activeFocusOnTab() && ModalFocus::inModelRow(item) && ModalFocus::subjectOf(item).isEmpty())
            found << nameOf(item);
        found << stopsWithoutSubject(item);
    }
    return found;
}

TEST(PressSweep, EveryStopOfARowSaysWhatItStandsFor) {
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    QStringList faults;
    for (const PageCase& page : sweptPages) {
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        for (const QString& stop : stopsWithoutSubject(w.window()->contentItem()))
            faults << page.row + ": " + stop;
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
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
// its sink, runs nothing more.
TEST(PressSweep, AScreenReadersPressIsOneClick) {
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));

    slowReconnect(*w.model->reconnect(), sinks);
    HandClock hand;
    QStringList faults;
    for (const PageCase& page : sweptPages) {
        SCOPED_TRACE(page.row.toStdString());
        showSweptPage(w, page);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        QStringList pressed;
        QStringList keys;
        const auto nextAction = [&]() -> std::optional<ReaderAction> {
            for (const ReaderAction& candidate : readerActions(w))
                if (candidate.item && shown(w, candidate.item) && !keys.contains(keyOf(candidate.item)))
                    return candidate;
            return std::nullopt;
        };
        pressUntilNothingIsLeft<ReaderAction>(
            w, page.row, [&] { return pressed.size() < 200; }, nextAction,
            [&](ReaderAction next) {
                const QString name = spokenName(next.item) + " (" + next.action + ")";
                keys << keyOf(next.item);
                const bool button = next.item->inherits("QQuickAbstractButton");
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
                hand.pass(10 * HandClock::interval());
                ask();
                // A reader that says it again at once presses nothing more.
                ask();
                int ran = runs();
                // Nor does one that says it again later while the act it started still runs.
                if (next.item && next.item->property("busy").toBool()) {
                    hand.pass(HandClock::interval() + 50);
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
            });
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
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (QQuickItem* found = shownIn(child, id)) return found;
    return nullptr;
}

// How many items with the identifier are shown under the item.
int shownCount(QQuickItem* item, const QString& id) {
    if (!item->isVisible()) return 0;
    int count = item->objectName() == id ? 1 : 0;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        count += shownCount(child, id);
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
