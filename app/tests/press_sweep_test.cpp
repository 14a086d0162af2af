// One press, one act, found by a sweep of the running window rather than listed: on each page of
// a window paired with its phone, over a sample whose People grid scrolls (sorted by ring, then
// Type, so a placement moves its row), with the acts' sinks held so that every act still waits
// at the second press, every item the item tree shows taking a pointer press or the keys (a
// control, a mouse area, a pointer handler, a Tab stop, an item with key handlers; what a press
// opens, sheets, popovers and the person card, included) is pressed twice by the mouse, and
// twice by each activating key. The second press must make nothing: no act (counted where every
// act starts, app/core/act_tally.h, which the act door takes for each act it lets in), no
// hand-off, no edit reaching the People sinks, no change of the Composer's draft, and no change
// of what the window shows. Every item that takes a pointer press can also be pressed by a
// screen reader there.
#include <gtest/gtest.h>

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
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

#include "app/PlimsyWindow/press_gate.h"
#include "app/compose/compose_model.h"
#include "app/core/act_tally.h"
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

// Lets every act land; back on the page when a press left it.
void settleOn(const WindowFixture& w, const QString& row) {
    EXPECT_TRUE(waitUntil([] { return ActTally::shared().running() == 0; }));
    EXPECT_TRUE(waitForQueued());
    if (w.context()->property("selection").toString() != row) {
        w.context()->selectItem(row);
        EXPECT_TRUE(waitUntil([&] { return w.context()->property("selection").toString() == row; }));
        EXPECT_TRUE(waitForFrame(*w.window()));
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
    std::size_t handOffs = 0;
    int edits = 0;  // the People and Orbit pages' sink calls
    bool operator==(const Acts&) const = default;
};

QString describe(const Acts& acts) {
    return QStringLiteral("%1 acts, %2 hand-offs, %3 edits, %4 draft changes")
        .arg(acts.started)
        .arg(acts.handOffs)
        .arg(acts.edits)
        .arg(acts.drafts);
}

Acts since(const Acts& now, const Acts& before) {
    return Acts{now.started - before.started, now.drafts - before.drafts, now.handOffs - before.handOffs,
                now.edits - before.edits};
}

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
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return rect.intersects(QRectF(0, 0, item->window()->width(), item->window()->height()));
}

// One way of pressing one kind of item: by the mouse at one of its parts, or by one key.
struct Press {
    PressableItem found;
    std::optional<QPointF> at;  // by the mouse there; else by `key`
    Qt::Key key = Qt::Key_unknown;
    QString tag;  // the kind and the way, pressed once each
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

// The kinds of a family the sweep has seen, and those it pressed.
struct Family {
    QSet<QString> seen;
    QSet<QString> pressed;
};

// More kinds of one family than this are a long list, of which this many rows are pressed.
constexpr int longList = 12;
constexpr int rowsOfALongList = 3;

std::optional<Press> nextPress(const WindowFixture& w, const QList<QQuickItem*>& leftOut, QSet<QString>& done,
                               const QHash<QString, int>& opened, QHash<QString, Family>& families) {
    QList<PressableItem> items = pressableItems(w.window()->contentItem(), leftOut);
    // What the latest presses opened first (a section, a sheet, a popover, the card), each in the
    // tree's order; then the page's own from its end, its content before the bars above it
    // (whose filters and sorts would change what the content shows).
    std::stable_sort(items.begin(), items.end(), [&](const PressableItem& a, const PressableItem& b) {
        return opened.value(a.kind, -1) > opened.value(b.kind, -1);
    });
    const auto own = std::find_if(items.begin(), items.end(),
                                  [&](const PressableItem& found) { return !opened.contains(found.kind); });
    std::reverse(own, items.end());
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
        const QString byMouse = found.kind + QStringLiteral("|mouse");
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
                pressedOfFamily << found.kind;
                return Press{found, points[part], Qt::Key_unknown, tag};
            }
        }
        if (found.byKeys && pressPointOrAncestor(found.item))
            for (const Qt::Key key : sweptKeys()) {
                // A text field's typing is its own: a space, or a new line in a text of many lines.
                if (found.item->inherits("QQuickTextEdit") ||
                    (key == Qt::Key_Space && found.item->inherits("QQuickTextInput")))
                    continue;
                const QString tag = found.kind + QLatin1Char('|') + keyName(key);
                if (done.contains(tag)) continue;
                pressedOfFamily << found.kind;
                return Press{found, std::nullopt, key, tag};
            }
    }
    return std::nullopt;
}

class PressSweep : public ::testing::TestWithParam<PageCase> {};

TEST_P(PressSweep, EveryItemActsOnceForTwoPressesByTheMouseAndByEachKey) {
    const PageCase& page = GetParam();
    QAccessible::setActive(true);
    auto desktop = std::make_shared<NotingDesktop>();
    auto sinks = std::make_shared<Sinks>();
    const std::unique_ptr<WindowFixture> window = populatedWindow(desktop, sinks);
    WindowFixture& w = *window;
    ASSERT_TRUE(waitUntil([&] { return w.model->orbit() && w.model->orbit()->ready(); }));
    slowReconnect(*w.model->reconnect(), sinks);
    HandClock hand;
    OpenedLinks links;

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
    const auto now = [&] {
        acts.handOffs = desktop->opened.size() + static_cast<std::size_t>(links.opened.size());
        acts.edits = sinks->edits;
        return acts;
    };

    showSweptPage(w, page);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(waitForFrames());
    // The sidebar's rows switch pages and the menu bar's File menu quits: pressed by other tests.
    const QList<QQuickItem*> leftOut{w.find("mac.sidebar"), w.find("mac.menuBar")};
    QStringList faults;
    QSet<QString> done;
    QSet<QString> kinds;
    // The kinds shown when the sweep began, and those a press opened since.
    QSet<QString> shownAtFirst;
    for (const QString& kind : showing(w)) shownAtFirst << kind;
    QHash<QString, int> opened;  // by the press that first showed each
    QHash<QString, Family> families;
    int byMouse = 0;
    int byKey = 0;
    for (int closes = 0; done.size() < 600;) {
        const std::optional<Press> next = nextPress(w, leftOut, done, opened, families);
        if (!next) {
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
        done << next->tag;
        kinds << next->found.kind;
        const QString name = nameOf(next->found.item) +
                             (next->at ? QStringLiteral(" by the mouse") : " by " + keyName(next->key));
        // Whatever acts when pressed a screen reader can press too.
        const bool readerPresses = !next->at || readerPressableAt(*w.window(), *next->at);
        const QString itemName = nameOf(next->found.item);
        if (!next->at && !giveKeys(next->found.item)) continue;
        EXPECT_TRUE(waitForFrame(*w.window()));
        const Acts before = now();
        Acts first;
        QStringList shownBefore;
        sinks->door.shut();
        const bool linkedIn = page.row == QLatin1String("linkedIn");
        const auto between = [&] {
            // The LinkedIn page's own acts land, and with them its next card or row, before the
            // second press: the hand is slower than the store, still within the interval.
            // (The person card shows the LinkedIn page's answers too.)
            w.model->linkedIn()->waitForWork();
            if (linkedIn) {
                EXPECT_TRUE(waitForFrame(*w.window()));
                w.model->linkedIn()->waitForWork();
            }
            EXPECT_TRUE(waitForFrame(*w.window()));
            shownBefore = settledShowing(w);
            first = now();
        };
        if (next->at)
            pressTwiceByMouse(*w.window(), hand, *next->at, between);
        else
            pressTwiceByKey(*w.window(), hand, next->key, between);
        w.model->linkedIn()->waitForWork();
        EXPECT_TRUE(waitForFrame(*w.window()));
        const QStringList shownAfter = settledShowing(w);
        for (const QString& kind : shownAfter)
            if (!shownAtFirst.contains(kind) && !opened.contains(kind)) opened.insert(kind, byMouse + byKey);
        const Acts again = since(now(), first);
        if (again != Acts{})
            faults << page.row + ": " + name + " acted again on the second press (" + describe(again) + ")";
        else if (shownAfter != shownBefore)
            faults << page.row + ": " + name + " changed what the window shows on the second press";
        const Acts once = since(first, before);
        if (!readerPresses && once != Acts{})
            faults << page.row + ": " + itemName + " acts, and cannot be pressed by a screen reader";
        // One press may start more than one act (an answer that also updates a contact), but hands
        // off once and edits one person.
        if (once.handOffs > 1 || once.edits > 1)
            faults << page.row + ": " + name + " made more than one act of one press (" + describe(once) +
                          ")";
        sinks->door.open();
        (next->at ? byMouse : byKey) += 1;
        if (!qEnvironmentVariableIsEmpty("PLIMSY_PRESS_SWEEP_NAMES"))
            std::cout << "  " << name.toStdString() << "\n";
        settleOn(w, page.row);
    }
    std::cout << "| " << page.row.toStdString() << " | " << kinds.size() << " kinds of item | " << byMouse
              << " pressed twice by the mouse | " << byKey << " pressed twice by a key |\n";
    EXPECT_GT(byMouse, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PressSweep, ::testing::ValuesIn(sweptPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return info.param.row.toStdString();
                         });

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
