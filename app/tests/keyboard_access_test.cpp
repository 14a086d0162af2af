// The main window from the keyboard alone: every page's Tab chain, where each stop draws the focus
// ring and is named in words for a screen reader, and the sidebar as a list moved by the arrows.
#include <gtest/gtest.h>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <tuple>

#include "app/PlimsyWindow/first_open_model.h"
#include "app/PlimsyWindow/modal_focus.h"
#include "app/compose/compose_model.h"
#include "app/compose/compose_window.h"
#include "app/composeviews/compose_page_model.h"
#include "app/composeviews/compose_targets_model.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_table_rows.h"
#include "app/orbit/grid/grid_line.h"
#include "app/orbit/grid/people_grid_model.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/syncviews/sync_foot_model.h"
#include "app/tests/alerts_shown.h"
#include "app/tests/app_test_support.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/paired_sample_window.h"
#include "app/tests/sample_source_process.h"
#include "app/tests/settled_frame.h"
#include "app/tests/sidebar_pages.h"
#include "app/tests/window_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "people/base/atomic_file.h"
#include "people/sync/sync_secrets.h"
#include "signals/compose/compose_draft.h"
#include "signals/linkedin-page/linkedin_round_plans.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_mac_engine.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/mac_copy.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/plimsy-phone/stand_in_phone.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/testsupport/faults/slow_writes.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace keyboard_access_test {

// Whether the item is of the style's QML type of that name (its class is "<name>_QMLTYPE_<n>").
bool isA(const QObject* item, const char* type) {
    return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type) + "_QMLTYPE");
}

QString raw(MacSidebarItem item) {
    return QString::fromLatin1(MacSidebar::rawValue(item).data());
}

using sidebar_pages::sidebarRows;

// An item each page shows once it is built, in a paired window past the first read: with no
// export imported, the LinkedIn page shows its guide.
QString pageShownBy(const QString& row) {
    return row == "linkedIn" ? QStringLiteral("mac.linkedin.guide") : sidebar_pages::pageShownBy(row);
}

// Shows the page of a sidebar row and waits until `shownBy` (by default the item the page shows
// once built) is drawn; for the grid and the map also until their people have come.
::testing::AssertionResult showPage(const WindowFixture& w, const QString& row, const QString& shownBy = {}) {
    const QString item = shownBy.isEmpty() ? pageShownBy(row) : shownBy;
    w.context()->selectItem(row);
    if (!waitUntil([&] { return w.shows(item); }))
        return ::testing::AssertionFailure() << item.toStdString() << " is not shown";
    MacOrbitModel* orbit = w.model->orbit();
    if ((item == "mac.orbit.grid" || item == "mac.orbit.map") &&
        !waitUntil([&] { return !orbit->rows().empty(); }))
        return ::testing::AssertionFailure() << "no people came to " << row.toStdString();
    return ::testing::AssertionSuccess();
}

// The grid and the map take Tab as a placing key (the next line or person) and show focus by
// their focused line or face; Shift+Tab leaves them.
bool ownsTab(QQuickItem* item) {
    return item->objectName() == "mac.orbit.grid" || item->objectName() == "mac.orbit.map";
}

bool isTextField(QQuickItem* item) {
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// The identifier a test would find the stop by: its own, or that of the control it is the
// keyboard stop of.
QString identifierOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty() && !isA(at, "FocusStop")) return at->objectName();
    return {};
}

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

void collectRings(QQuickItem* under, QList<QQuickItem*>& rings) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (!child->isVisible()) continue;
        if (isA(child, "FocusRing")) rings << child;
        collectRings(child, rings);
    }
}

bool within(QQuickItem* item, const QString& ancestor) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->objectName() == ancestor) return true;
    return false;
}

// The accessible objects under `face`, as the AT-SPI bridge exports them from the window.
void collectAccessible(QAccessibleInterface* face, QList<QAccessibleInterface*>& all, int depth = 0) {
    if (!face || depth > 200) return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child || child->state().invisible) continue;
        all << child;
        collectAccessible(child, all, depth + 1);
    }
}

QString roleWord(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// What a screen reader hears twice: an accessible object under one of the same role and name (a
// hand-drawn control and its keyboard stop, each a button with the same words), or described by
// its own name or by an identifier.
QStringList heardTwice(const WindowFixture& w) {
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    QStringList faults;
    for (QAccessibleInterface* face : all) {
        QAccessibleInterface* parent = face->parent();
        const QString name = face->text(QAccessible::Name);
        // A description is heard after the name: the same words again, or an identifier, are noise.
        static const QRegularExpression identifierLike(QStringLiteral("^[A-Za-z]+(\\.[A-Za-z0-9]+)+$"));
        const QString description = face->text(QAccessible::Description);
        if (!description.isEmpty() && (description == name || identifierLike.match(description).hasMatch())) {
            auto* item = qobject_cast<QQuickItem*>(face->object());
            const QString fault = "\"" + name + "\" described as \"" + description + "\" (" +
                                  (item ? identifierOf(item) : QString()) + ")";
            if (!faults.contains(fault)) faults << fault;
        }
        if (!parent || name.trimmed().isEmpty()) continue;
        if (parent->role() == face->role() && parent->text(QAccessible::Name) == name) {
            auto* item = qobject_cast<QQuickItem*>(face->object());
            const QString fault = roleWord(face->role()) + " \"" + name + "\" (" +
                                  (item ? identifierOf(item) : QString()) + ")";
            if (!faults.contains(fault)) faults << fault;
        }
    }
    return faults;
}

// Whether the window's accessible tree holds the item's object: each accessible parent up to the
// window lists it among its children.
bool exported(const WindowFixture& w, QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(w.window());
    for (int depth = 0; face && depth < 200; ++depth) {
        if (face == top) return true;
        QAccessibleInterface* parent = face->parent();
        if (!parent || parent->indexOfChild(face) < 0) return false;
        face = parent;
    }
    return false;
}

// Whether the middle of the item is drawn: inside the window and every clipping ancestor (a list
// or pane cuts off what lies outside its scrolled view).
bool middleShown(const WindowFixture& w, QQuickItem* item) {
    QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QPointF middle = shown.center();
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) shown &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    shown &= QRectF(0, 0, w.window()->width(), w.window()->height());
    return shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(middle);
}

// What is wrong with one Tab stop, or nothing.
QString faultOf(const WindowFixture& w, QQuickItem* stop) {
    const QString id = identifierOf(stop);
    const QString name = spokenName(stop);
    static const QRegularExpression identifierLike(QStringLiteral("^[A-Za-z]+(\\.[A-Za-z0-9]+)+$"));
    if (name.trimmed().isEmpty())
        return id + ": no spoken name (" + QString::fromLatin1(stop->metaObject()->className()) + ")";
    if (name == id || identifierLike.match(name).hasMatch())
        return id + ": spoken as the identifier \"" + name + "\"";
    if (!exported(w, stop)) return id + ": not in the window's accessible tree";
    if (!middleShown(w, stop)) return id + ": focused out of sight";
    if (isTextField(stop) || ownsTab(stop)) return {};
    QList<QQuickItem*> rings;
    collectRings(w.window()->contentItem(), rings);
    if (rings.size() != 1) {
        QStringList around;
        for (QQuickItem* ring : rings) around << identifierOf(ring->parentItem());
        return id + QStringLiteral(": %1 focus rings drawn (%2)").arg(rings.size()).arg(around.join(", "));
    }
    QQuickItem* ring = rings.front();
    QQuickItem* ringed = ring->property("control").value<QQuickItem*>();
    // A list draws the ring around itself while one of its rows has the keys.
    const bool ringsStop = stop->isAncestorOf(ring) ||
                           (ringed && (ringed == stop || ringed->isAncestorOf(stop))) ||
                           (stop->objectName() == "mac.sidebar.keys" && within(ring, "mac.sidebar"));
    if (!ringsStop) return id + ": the ring is drawn around " + identifierOf(ring->parentItem());
    return {};
}

// Walks the stops Tab (or Shift+Tab) reaches from the sidebar until it comes back round, or
// until a stop that keeps Tab for itself, and notes what is wrong with each as it is reached.
// Returns the stops' identifiers.
QStringList walk(const WindowFixture& w, QQuickItem* start, Qt::Key key, QStringList& faults) {
    QStringList seen;
    QList<QQuickItem*> stops;
    start->forceActiveFocus(Qt::TabFocusReason);
    for (int step = 0; step < 400; ++step) {
        pressKey(w.window(), key);
        QCoreApplication::processEvents();
        QQuickItem* at = w.window()->activeFocusItem();
        if (!at || at == start) return seen;
        if (stops.contains(at)) {
            // The stops it went round since it was last there, to tell a key that did not move
            // from a ring of stops that never leads out.
            faults << "Tab is caught at " + identifierOf(at) + " after " +
                          QStringList(seen.mid(stops.indexOf(at))).join(", ");
            return seen;
        }
        stops << at;
        seen << identifierOf(at);
        if (const QString fault = faultOf(w, at); !fault.isEmpty() && !faults.contains(fault))
            faults << fault;
        if (ownsTab(at)) return seen;
    }
    faults << "Tab never came back to the sidebar";
    return seen;
}

// The resets of the models behind the window's views while it lives, told with a walk's faults:
// a list made afresh under the keys makes its rows again.
struct ListResets {
    int count = 0;
    std::vector<QMetaObject::Connection> connections;
    explicit ListResets(QQuickItem* root) { watch(root); }
    ~ListResets() {
        for (const QMetaObject::Connection& connection : connections) QObject::disconnect(connection);
    }
    void watch(QQuickItem* item) {
        if (auto* model = qobject_cast<QAbstractItemModel*>(item->property("model").value<QObject*>()))
            connections.push_back(
                QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { ++count; }));
        for (const QList<QQuickItem*> children = item->childItems(); QQuickItem * child : children)
            watch(child);
    }
};

TEST(KeyboardAccess, EveryPagesTabStopsDrawTheRingAndAreNamedInWords) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    QQuickItem* sidebarKeys = w.find("mac.sidebar.keys");
    ASSERT_NE(sidebarKeys, nullptr);
    for (const QString& row : sidebarRows()) {
        SCOPED_TRACE(row.toStdString());
        w.context()->selectItem(row);
        ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(row)); })) << pageShownBy(row).toStdString();
        EXPECT_TRUE(waitForFrames());
        // The page's data lands after it shows (the Composer's list once its index is made): Tab
        // walks the page the user then has, not one whose rows are made again under the keys.
        settle(*w.model);
        EXPECT_TRUE(waitUntil([&] { return layoutSettled(*w.window()); }));

        // A list made afresh under the walk (the Composer's, when a late reload of the people makes
        // its index again) keeps the keys on the row they were on: the walk goes on from there.
        QStringList faults;
        const ListResets resets(w.window()->contentItem());
        QStringList stops = walk(w, sidebarKeys, Qt::Key_Tab, faults);
        if (!stops.isEmpty() && (stops.back() == "mac.orbit.grid"))
            stops += walk(w, sidebarKeys, Qt::Key_Backtab, faults);
        if (!faults.isEmpty() && resets.count > 0)
            faults << QStringLiteral("(a list of the page was made afresh %1 times under the walk)")
                          .arg(resets.count);
        EXPECT_GE(stops.size(), 2) << "the page has no Tab stops of its own";
        // The sidebar itself, reached again from the page.
        sidebarKeys->forceActiveFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (const QString fault = faultOf(w, sidebarKeys); !fault.isEmpty()) faults << fault;
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

// The windows the views are laid out in at the smallest size: paired past the first read; a
// first run (the reading sheet on Home, the list A to Z on People and Orbit, the pair flow); and a
// first run without read access (the access sheet, the empty People, the pair flow's access step).
enum class World { paired, firstRun, firstRunNoAccess };

std::unique_ptr<WindowFixture> openWorld(World world) {
    if (world == World::paired) return std::make_unique<WindowFixture>(QStringList{}, pairPastFirstRun);
    if (world == World::firstRunNoAccess)
        return std::make_unique<WindowFixture>(QStringList{"-PlimsyMacPretendNoAccess", "YES"});
    return std::make_unique<WindowFixture>();
}

// Each control is one accessible object: none is heard twice, on any page or in the card.
TEST(KeyboardAccess, NoControlIsHeardTwice) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    QStringList views = sidebarRows();
    views << "people-card";
    for (const QString& view : views) {
        SCOPED_TRACE(view.toStdString());
        const bool card = view == "people-card";
        w.context()->selectItem(card ? "people" : view);
        ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(card ? "people" : view)); }));
        if (card) {
            MacOrbitModel* orbit = w.model->orbit();
            ASSERT_TRUE(waitUntil([&] { return !orbit->rows().empty(); }));
            orbit->setOpenPersonText(QString::fromStdString(orbit->rows().front().id));
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
        }
        EXPECT_TRUE(waitForFrames());
        const QStringList faults = heardTwice(w);
        EXPECT_TRUE(faults.isEmpty()) << "heard twice:\n" << faults.join("\n").toStdString();
    }
}

// The stop that Tab reaches at or under the item: the item itself, or its keyboard stop.
QQuickItem* stopAt(QQuickItem* item) {
    if (!item || ModalFocus::isStop(item)) return item;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (QQuickItem* found = stopAt(child)) return found;
    return nullptr;
}

// Home on an unpaired book with the first read done: its sheet's "Show me" stop, once it can be
// pressed.
::testing::AssertionResult firstReadEnded(const WindowFixture& w) {
    if (!showPage(w, "home", "mac.first.reading.showMe"))
        return ::testing::AssertionFailure() << "the first read's sheet did not show";
    QQuickItem* showMe = stopAt(w.find("mac.first.reading.showMe"));
    if (!showMe) return ::testing::AssertionFailure() << "Show me has no stop";
    if (!waitUntil([&] { return showMe->isEnabled() && showMe->isVisible(); }))
        return ::testing::AssertionFailure() << "the first read did not end";
    return ::testing::AssertionSuccess();
}

struct SheetCase {
    const char* name;
    World world;
    // Shows the page the opener is on and readies what the sheet needs.
    std::function<void(WindowFixture&)> prepare;
    const char* opener;
    // What opens it; without it, Return on the opener.
    std::function<void(WindowFixture&)> open;
    // An item inside the sheet, shown while it is open.
    const char* inside;
    // What closes it from the keyboard.
    Qt::Key close;
};

// The sheet or popover layer the item is in, as the window sees it.
QQuickItem* layerAround(QQuickItem* item) {
    return item ? ModalFocus::layerOf(item) : nullptr;
}

// Every sheet and popover opened from the keyboard: the keys go into it, a stop there holds
// them, Tab and Shift+Tab stay among its stops, and when it closes the control that opened it
// has them again.
TEST(KeyboardAccess, SheetsTakeTheKeysKeepThemAndGiveThemBack) {
    const auto page = [](const char* row, const char* shownBy) {
        return [=](WindowFixture& w) { ASSERT_TRUE(showPage(w, row, shownBy)); };
    };
    const SheetCase cases[] = {
        {"the pair flow", World::firstRun, page("home", "mac.first.reading"), "mac.sidebar.keys",
         [](WindowFixture& w) { w.model->setPairFlowOpen(true); }, "mac.pairFlow.sheet", Qt::Key_Escape},
        {"the send queue, from Send", World::paired,
         [&](WindowFixture& w) {
             page("compose", "mac.compose")(w);
             MacComposeDraft draft;
             draft.text = "Game night Friday?";
             for (int i = 0; i < 3; ++i)
                 draft.toggleOwn(MacComposePerson("p" + std::to_string(i), "Friend " + std::to_string(i),
                                                  "+1555000000" + std::to_string(i)));
             w.context()->composeWindow()->composer()->setDraft(draft);
             ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.send"); }));
         },
         "mac.compose.send", nullptr, "mac.compose.sheet.content", Qt::Key_Escape},
        {"the filter popover, from its pill", World::paired, page("people", "mac.orbit.grid"),
         "mac.orbit.filter.tag", nullptr, "mac.orbit.filterSheet.tag", Qt::Key_Escape},
    };
    QAccessible::setActive(true);
    for (const SheetCase& c : cases) {
        if (qEnvironmentVariableIsSet("ONLY") && qEnvironmentVariable("ONLY") != c.name) continue;
        SCOPED_TRACE(c.name);
        const std::unique_ptr<WindowFixture> w = openWorld(c.world);
        c.prepare(*w);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        QQuickItem* opener = stopAt(w->find(c.opener));
        ASSERT_NE(opener, nullptr) << c.opener;
        opener->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(opener->hasActiveFocus());
        if (c.open)
            c.open(*w);
        else
            pressKey(w->window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w->shows(c.inside); })) << c.inside << " did not open";
        QQuickItem* layer = layerAround(w->find(c.inside));
        ASSERT_NE(layer, nullptr) << c.inside << " is in no sheet";
        const auto focusInside = [&] {
            QQuickItem* at = w->window()->activeFocusItem();
            return at && layer->isAncestorOf(at);
        };
        EXPECT_TRUE(waitUntil(focusInside)) << "the keys did not go into the sheet";
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QStringList left;
            for (int step = 0; step < 30; ++step) {
                pressKey(w->window(), key);
                QCoreApplication::processEvents();
                if (!focusInside()) {
                    QQuickItem* at = w->window()->activeFocusItem();
                    left << (at ? identifierOf(at) : QStringLiteral("nothing"));
                    break;
                }
                if (const QString fault = faultOf(*w, w->window()->activeFocusItem());
                    !fault.isEmpty() && !left.contains(fault))
                    left << fault;
            }
            EXPECT_TRUE(left.isEmpty())
                << (key == Qt::Key_Tab ? "Tab: " : "Shift+Tab: ") << left.join(", ").toStdString();
        }
        pressKey(w->window(), c.close);
        ASSERT_TRUE(waitUntil([&] { return !w->shows(c.inside); })) << c.inside << " did not close";
        EXPECT_TRUE(waitUntil([&] { return opener->hasActiveFocus(); }))
            << "the keys went to "
            << (w->window()->activeFocusItem() ? identifierOf(w->window()->activeFocusItem()).toStdString()
                                               : "nothing");
    }
}

// The People grid keeps the keys and moves its own focused line: that line is the accessible
// row that is selected (a change of state the window tells a screen reader as it happens); the
// grid says how to leave it.
TEST(KeyboardAccess, TheGridsFocusedLineIsTheSelectedRow) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    grid->forceActiveFocus(Qt::TabFocusReason);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->text(QAccessible::Description).contains("Shift+Tab")) << "nothing says how to leave";

    pressKey(w.window(), Qt::Key_Tab);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    QQuickItem* row = nullptr;
    std::function<void(QQuickItem*)> findRow = [&](QQuickItem* at) {
        if (at->objectName() == "mac.orbit.row" && at->property("rowId").toString() == person &&
            at->isVisible())
            row = at;
        for (const QList<QQuickItem*> children = at->childItems(); auto* child : children) findRow(child);
    };
    ASSERT_TRUE(waitUntil([&] {
        findRow(grid);
        return row != nullptr;
    }));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Row);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(face->state().selected) << "the focused line is not the selected row";
    EXPECT_TRUE(exported(w, row));
}

bool ringShownOn(const WindowFixture& w, const QString& id) {
    QQuickItem* row = w.find(id);
    if (!row) return false;
    for (const QList<QQuickItem*> children = row->childItems(); auto* child : children)
        if (isA(child, "FocusRing") && child->isVisible()) return true;
    return false;
}

// Up and Down move the ring along the rows without choosing, and stop at either end; Return or
// Space shows the page of the ringed row, the Me page included.
TEST(KeyboardAccess, SidebarArrowsMoveAndReturnOrSpaceChooses) {
    WindowFixture w;
    const QStringList rows = sidebarRows();
    ASSERT_GE(rows.size(), 3);
    ASSERT_EQ(rows.front(), raw(MacSidebar::listGroups().front().front()));
    QQuickItem* keys = w.find("mac.sidebar.keys");
    ASSERT_NE(keys, nullptr);
    w.context()->selectItem(rows.front());
    keys->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(keys->hasActiveFocus());
    EXPECT_TRUE(ringShownOn(w, "mac.sidebar." + rows[0]));

    pressKey(w.window(), Qt::Key_Up);
    EXPECT_TRUE(ringShownOn(w, "mac.sidebar." + rows[0])) << "Up at the top stays";
    pressKey(w.window(), Qt::Key_Down);
    EXPECT_TRUE(ringShownOn(w, "mac.sidebar." + rows[1]));
    EXPECT_FALSE(ringShownOn(w, "mac.sidebar." + rows[0]));
    EXPECT_EQ(w.model->selection(), pageOf(MacSidebar::listGroups().front().front()))
        << "the arrows do not choose";
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_EQ(w.context()->property("selection").toString(), rows[1]);
    // A page may take the focus when it opens (the map does); the keys come back to the row chosen.
    keys->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShownOn(w, "mac.sidebar." + rows[1]));

    for (int step = 0; step < rows.size() + 2; ++step) pressKey(w.window(), Qt::Key_Down);
    EXPECT_TRUE(ringShownOn(w, "mac.sidebar.me")) << "Down at the foot stays on the user's own row";
    pressKey(w.window(), Qt::Key_Space);
    EXPECT_EQ(w.model->selection(), MacPage::me);
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.me"); }));
    keys->forceActiveFocus(Qt::TabFocusReason);

    pressKey(w.window(), Qt::Key_Up);
    pressKey(w.window(), Qt::Key_Enter);
    EXPECT_EQ(w.context()->property("selection").toString(), rows[rows.size() - 2]);
    // Without the keys' focus no row is ringed.
    keys->setFocus(false);
    w.find("mac.sidebar")->forceActiveFocus();
    for (const QString& row : rows) EXPECT_FALSE(ringShownOn(w, "mac.sidebar." + row)) << row.toStdString();
}

// Presses `key` (Tab or Shift+Tab) until the focus is on the stop named `id`; false after
// going round.
::testing::AssertionResult reach(const WindowFixture& w, const QString& id, Qt::Key key = Qt::Key_Tab) {
    // Where the keys went on the way, each stop once in a row, for the failure to tell.
    QStringList went;
    for (int step = 0; step < 400; ++step) {
        QQuickItem* at = w.window()->activeFocusItem();
        if (at && identifierOf(at) == id) return ::testing::AssertionSuccess();
        const QString here =
            at ? identifierOf(at) + " (" + QString::fromLatin1(at->metaObject()->className()) + ")"
               : QStringLiteral("nothing");
        if (went.isEmpty() || went.last() != here) went << here;
        pressKey(w.window(), key);
        QCoreApplication::processEvents();
    }
    return ::testing::AssertionFailure()
           << id.toStdString() << " not reached in 400 presses; the keys went by "
           << went.mid(std::max<qsizetype>(0, went.size() - 40)).join(", ").toStdString();
}

// From wherever the focus is: Shift+Tab to the sidebar (Tab is a placing key in the grid), Up to
// the top, Down to the row, Return; the page is there once `shownBy` (else the page's usual
// item) shows.
void choosePage(const WindowFixture& w, const QString& row, const QString& shownBy = {}) {
    ASSERT_TRUE(reach(w, "mac.sidebar.keys", Qt::Key_Backtab));
    const QStringList rows = sidebarRows();
    QObject* sidebar = w.find("mac.sidebar");
    // Up and Down from the row the list is on until it is on the row asked for: a page that lands
    // while the keys move can put the list back on the page shown.
    for (int step = 0; step < 4 * rows.size(); ++step) {
        const int at = rows.indexOf(sidebar->property("keyRow").toString());
        if (at == rows.indexOf(row)) break;
        pressKey(w.window(), at < rows.indexOf(row) ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.context()->property("selection").toString() == row; }))
        << "keys on " << sidebar->property("keyRow").toString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return w.shows(shownBy.isEmpty() ? pageShownBy(row) : shownBy); }))
        << row.toStdString();
    EXPECT_TRUE(waitForFrames());
}

// Types the text into the window's focused item, one key at a time.
void typeText(const WindowFixture& w, const QString& text) {
    for (const QChar c : text) typeKey(w.window(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

// The Ring of the person's first placement that has one.
std::optional<Ring> ringOf(MacOrbitModel& orbit, const QString& id) {
    for (const MacPersonRow& row : orbit.rows())
        if (QString::fromStdString(row.id) == id)
            for (const MacLine& line : row.lines)
                if (line.ring) return line.ring;
    return std::nullopt;
}

// The text of the control the focus is on: its own, or that of the control it is the stop of.
QString focusedText(const WindowFixture& w) {
    for (QQuickItem* at = w.window()->activeFocusItem(); at; at = at->parentItem())
        if (const QString text = at->property("text").toString(); !text.isEmpty()) return text;
    return {};
}

// The tag of the focused tag chip, which draws it isolated as every label from outside.
QString focusedTag(const WindowFixture& w) {
    return focusedText(w).remove(QChar(0x2068)).remove(QChar(0x2069));
}

// A name from outside as the pages draw and speak it.
QString isolated(const std::string& name) {
    return QStringLiteral("\u2068") + QString::fromStdString(name) + QStringLiteral("\u2069");
}

// Pictures for looking at, written only when PLIMSY_SHOTS_DIR is set: the window as it is, and
// at the largest text size.
void pictureAtBothSizes(const WindowFixture& w, const QString& name) {
    const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(waitForFrames());
    w.window()->grabWindow().save(dir + "/" + name + ".png");
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    EXPECT_TRUE(waitForFrames());
    w.window()->grabWindow().save(dir + "/" + name + "-largest.png");
    w.zoom->reset();
    EXPECT_TRUE(waitForFrames());
}

// The model past its first read of the sources.
void pastTheFirstRead(MacModel& model) {
    model.finishReading();
    settle(model);
}

// A window nobody has clicked in, over the sample paired with its phone: placing is on, the
// phone's Reconnect has rows.
std::unique_ptr<WindowFixture> pairedWithPhone() {
    return std::make_unique<WindowFixture>(QStringList{}, pastTheFirstRead,
                                           [](ModelFixture& fixture) { pairWithSamplePhone(fixture); });
}

// The main jobs with the keyboard alone.
TEST(KeyboardAccess, TheMainJobsByKeysAlone) {
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_NE(orbit, nullptr);
    // The stop the focus is on draws the ring and is named in words.
    auto expectRingedAndNamed = [&] {
        const QString fault = faultOf(w, w.window()->activeFocusItem());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    };
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    // The window opens on People, whose grid keeps Tab for placing: Shift+Tab reaches the sidebar.
    ASSERT_TRUE(reach(w, "mac.sidebar.keys", Qt::Key_Backtab));
    for (const QString& row : sidebarRows()) choosePage(w, row);

    // Orbit: Tab from the map to a person in the tray of the unplaced, Return opens the card; in
    // it Tab to "Place", Return shows the Types, Tab to one and Return, then Tab along the Rings
    // and Return.
    choosePage(w, "orbit");
    ASSERT_TRUE(reach(w, "mac.orbit.map.tray"));
    expectRingedAndNamed();
    pressKey(w.window(), Qt::Key_Return);
    const QString unplaced = orbit->openPersonText();
    ASSERT_FALSE(unplaced.isEmpty());
    ASSERT_FALSE(ringOf(*orbit, unplaced));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    ASSERT_TRUE(reach(w, "mac.orbit.drawer.addType"));
    expectRingedAndNamed();
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(reach(w, "mac.orbit.drawer.typeChips"));
    expectRingedAndNamed();
    const QString type = w.window()->activeFocusItem()->parentItem()->property("type").toString();
    ASSERT_FALSE(type.isEmpty());
    pressKey(w.window(), Qt::Key_Return);
    // The new line's first Ring stop takes the keys (the chip that had them is gone); Tab moves
    // along the Rings.
    const QString rings = "mac.orbit.drawer.ring." + type + ".";
    ASSERT_TRUE(waitUntil([&] { return w.shows(rings + "inner"); }));
    ASSERT_EQ(identifierOf(w.window()->activeFocusItem()).toStdString(), (rings + "inner").toStdString());
    expectRingedAndNamed();
    pressKey(w.window(), Qt::Key_Tab);
    pressKey(w.window(), Qt::Key_Tab);
    ASSERT_EQ(identifierOf(w.window()->activeFocusItem()).toStdString(), (rings + "third").toStdString());
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return ringOf(*orbit, unplaced) == Ring::third; }))
        << unplaced.toStdString() << " was not placed";

    // Tagging, in the same card: Tab to a tag's chip, Space puts the tag on (or takes it off).
    ASSERT_TRUE(reach(w, "mac.orbit.drawer.tags"));
    expectRingedAndNamed();
    const QString tag = focusedTag(w);
    ASSERT_FALSE(tag.isEmpty());
    const bool tagged = orbit->labels()->hasTag(unplaced, tag);
    pressKey(w.window(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return orbit->labels()->hasTag(unplaced, tag) != tagged; }))
        << tag.toStdString();
    // The city, in the same card: Tab to its cell, which says what it holds; Return opens its
    // editor with the keys in the city field; Escape puts the editor away, the keys back on the cell.
    ASSERT_TRUE(reach(w, "mac.orbit.cell.city"));
    expectRingedAndNamed();
    QQuickItem* cityCell = w.window()->activeFocusItem();
    EXPECT_TRUE(spokenName(cityCell).startsWith("City: ")) << spokenName(cityCell).toStdString();
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.editor.cityField"); }));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* field = w.find("mac.orbit.editor.cityField");
        QQuickItem* at = w.window()->activeFocusItem();
        return field && at && (at == field || field->isAncestorOf(at));
    })) << "the keys are not in the city field";
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.editor.cityField"); }));
    EXPECT_TRUE(waitUntil([&] { return cityCell->hasActiveFocus(); }))
        << "the keys did not come back to the cell";
    // Escape closes the card.
    pressKey(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); }));

    // Home: Tab to one of today's people and to their message icon, each ringed and named; Return
    // on the name shows Reconnect.
    choosePage(w, "home");
    ASSERT_TRUE(reach(w, "mac.home.reconnect.row.open"));
    expectRingedAndNamed();
    ASSERT_TRUE(reach(w, "mac.home.reconnect.row.message"));
    expectRingedAndNamed();
    ASSERT_TRUE(reach(w, "mac.home.reconnect.row.open", Qt::Key_Backtab));
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.context()->property("selection").toString() == "reconnect"; }));

    // Reconnect: Tab to the selected row's Snooze, Return opens its menu, Down and Return snooze.
    MacReconnectModel* reconnect = w.model->reconnect();
    choosePage(w, "reconnect");
    ASSERT_TRUE(waitUntil([&] { return reconnect->selectedRow().has_value(); }));
    ASSERT_FALSE(reconnect->toast().has_value());
    ASSERT_TRUE(reach(w, "mac.reconnect.snooze"));
    expectRingedAndNamed();
    pictureAtBothSizes(w, "keys-reconnect-snooze");
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.snoozeMenu.0"); }));
    pressKey(w.window(), Qt::Key_Down);
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return reconnect->toast().has_value(); })) << "nothing was snoozed";

    // Composer: Tab to the search, type a person's name, Tab to their "just them" button and
    // Space, Tab to the message, type it, Tab to Send and Return.
    ComposePageModel* compose = w.context()->composePage();
    choosePage(w, "compose");
    auto* targets = qobject_cast<ComposeTargetsModel*>(compose->targets());
    ASSERT_NE(targets, nullptr);
    QString writeTo, personId;
    for (int row = 0; row < targets->rowCount() && writeTo.isEmpty(); ++row) {
        const QModelIndex at = targets->index(row);
        const bool addable = at.data(ComposeTargetsModel::PersonRole).toBool() &&
                             at.data(ComposeTargetsModel::CanAddRole).toBool();
        if (!addable) continue;
        // The name as typed: the title draws it between its isolates.
        writeTo =
            at.data(ComposeTargetsModel::TitleRole).toString().remove(QChar(0x2068)).remove(QChar(0x2069));
        personId = at.data(ComposeTargetsModel::TargetIDRole).toString();
    }
    ASSERT_FALSE(writeTo.isEmpty()) << "no person to write to";
    ASSERT_TRUE(compose->toast().isEmpty());
    ASSERT_TRUE(reach(w, "mac.compose.search"));
    expectRingedAndNamed();
    typeText(w, writeTo);
    ASSERT_TRUE(reach(w, "mac.compose.just." + personId));
    expectRingedAndNamed();
    pressKey(w.window(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return compose->hasRows(); })) << writeTo.toStdString() << " was not added";
    // Each message's Remove says whose message it is.
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.row.1.remove"); }));
    EXPECT_TRUE(spokenName(stopAt(w.find("mac.compose.row.1.remove"))).contains(writeTo))
        << spokenName(stopAt(w.find("mac.compose.row.1.remove"))).toStdString();
    ASSERT_TRUE(reach(w, "mac.compose.text"));
    expectRingedAndNamed();
    typeText(w, "See you soon");
    ASSERT_TRUE(reach(w, "mac.compose.send"));
    expectRingedAndNamed();
    pictureAtBothSizes(w, "keys-compose-send");
    EXPECT_TRUE(compose->canSend());
    pressKey(w.window(), Qt::Key_Return);
    // One message to one person is handed to the desktop at once (this world has none to take
    // it, which the toast or the ask says).
    EXPECT_TRUE(waitUntil([&] { return !compose->toast().isEmpty() || compose->asksOne(); }))
        << "nothing was sent";

    // People: Tab to the grid, Tab to the first person, Return opens the card.
    choosePage(w, "people");
    ASSERT_TRUE(reach(w, "mac.orbit.grid"));
    pressKey(w.window(), Qt::Key_Tab);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_EQ(orbit->openPersonText(), person);

    // LinkedIn: Tab to "choose the file…", Return opens the desktop's file dialog, whose field takes
    // the export's path and Return.
    choosePage(w, "linkedIn");
    ASSERT_TRUE(reach(w, "mac.linkedin.choose"));
    pressKey(w.window(), Qt::Key_Return);
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) dialog = found;
        return dialog != nullptr;
    }));
    const QString archive = QString::fromStdString((w.fixture.source() / "linkedin.zip").string());
    writeLinkedInExport(w.fixture.source() / "linkedin.zip", SampleSourceOptions::tiny(),
                        SampleLinkedInOptions::tiny());
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, archive);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.model->linkedIn()->step().has_value(); })) << "no import started";
    w.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    // Back from the dialog the keys are on something named: the page that came in place of the
    // guide holds them.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && !spokenName(at).isEmpty() && spokenName(at) != identifierOf(at);
    })) << "after the file dialog the keys are on "
        << (w.window()->activeFocusItem() ? identifierOf(w.window()->activeFocusItem()).toStdString() + " " +
                                                w.window()->activeFocusItem()->metaObject()->className() +
                                                " " + faultOf(w, w.window()->activeFocusItem()).toStdString()
                                          : "nothing");

    // Setup: Tab to a row, Return shows its options.
    choosePage(w, "setup");
    ASSERT_TRUE(reach(w, "mac.setup.row.tags"));
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.setup.tags.list") || w.shows("mac.setup.tags.none"); }));
}

const char* nameOf(World world) {
    switch (world) {
        case World::paired:
            return "paired";
        case World::firstRun:
            return "first run";
        case World::firstRunNoAccess:
            return "first run without access";
    }
    return "";
}

// The views of each world and the item each shows once it is built. In the paired window: each
// sidebar row's page, People with a person's card open ("people-card"), Orbit scrolled to its
// foot ("orbit-foot") and the Sync page opened from the sidebar's sync card ("sync"); in both
// first runs the pair flow's sheet ("pairFlow").
QList<std::pair<QString, QString>> viewsOf(World world) {
    QList<std::pair<QString, QString>> views;
    switch (world) {
        case World::paired:
            for (const QString& row : sidebarRows()) views.append(std::pair(row, pageShownBy(row)));
            views += {{"people-card", "mac.orbit.drawer"},
                      {"orbit-foot", "mac.orbit.map"},
                      {"sync", "mac.sync.page"}};
            break;
        case World::firstRun:
            views = {{"home", "mac.first.reading"},
                     {"people", "mac.orbit.alone"},
                     {"orbit", "mac.orbit.alone"},
                     {"pairFlow", "mac.pairFlow.sheet"}};
            break;
        case World::firstRunNoAccess:
            views = {
                {"home", "mac.first.access"}, {"people", "mac.noAccess.empty"}, {"pairFlow", "mac.fda.help"}};
            break;
    }
    return views;
}

// Shows the view and waits until `shownBy` is drawn.
void showView(const WindowFixture& w, World world, const QString& view, const QString& shownBy) {
    w.model->setPairFlowOpen(view == "pairFlow");
    if (view == "pairFlow") {
        ASSERT_TRUE(waitUntil([&] { return w.shows(shownBy); })) << shownBy.toStdString();
        EXPECT_TRUE(waitForFrames());
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.pairFlow.sheet"); }));
    const bool card = view == "people-card";
    const bool foot = view == "orbit-foot";
    if (view == "sync")
        w.context()->syncFoot()->openSyncPage();
    else
        w.context()->selectItem(card ? "people" : foot ? "orbit" : view);
    if (world == World::paired && (view.startsWith("people") || view.startsWith("orbit"))) {
        MacOrbitModel* orbit = w.model->orbit();
        ASSERT_NE(orbit, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !orbit->rows().empty(); }));
        orbit->setOpenPersonText(card ? QString::fromStdString(orbit->rows().front().id) : QString());
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer") == card; }));
        // The page scrolls where the map would get less than its least height.
        QQuickItem* scroll = w.find("mac.orbit.scroll");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(waitForFrames());
        const qreal end = scroll->property("contentHeight").toReal() - scroll->height();
        scroll->setProperty("contentY", foot ? std::max<qreal>(0, end) : 0);
    }
    ASSERT_TRUE(waitUntil([&] { return w.shows(shownBy); })) << shownBy.toStdString();
    EXPECT_TRUE(waitForFrames());
}

// Whether the item is drawn: visible, with a size, and not wholly cut away by a clipping
// ancestor (a scrolled list's rows below its foot are not drawn); `shown` is what is drawn of it.
bool drawn(QQuickItem* item, QRectF& shown) {
    if (!drawnWithSize(item)) return false;
    shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) shown &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    return !shown.isEmpty();
}

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether the item is in a list or table that scrolls sideways: what runs past its edge is
// scrolled to, not cut.
bool scrollsSideways(QQuickItem* item) {
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickFlickable") && at->property("contentWidth").toReal() > at->width() + 0.5)
            return true;
    return false;
}

QString describe(QQuickItem* item) {
    const QString words = item->property("text").toString().left(40);
    return identifierOf(item) + " \"" + words + "\"";
}

struct DrawnText {
    QQuickItem* item;
    QRectF shown;
};

bool isFlickable(QQuickItem* item) {
    return item->inherits("QQuickFlickable");
}

// What cuts the item short, or nothing: an ancestor that clips it or the window's edge, with no
// list or page that scrolls in between (what a scrolling list or page cuts is scrolled to).
QString cutBy(const WindowFixture& w, QQuickItem* item) {
    const QRectF whole = sceneRect(item);
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (isFlickable(at)) return {};
        if (at->clip() && !sceneRect(at).adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole))
            return at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                              : at->objectName();
    }
    const QRectF window(0, 0, w.window()->width(), w.window()->height());
    return window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(whole) ? QString() : QStringLiteral("the window");
}

// The texts and buttons that are visible with a size, drawn in whole, in part or not at all.
void collectShownParts(QQuickItem* under, QList<QQuickItem*>& parts) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        if (!drawnWithSize(child)) continue;
        if ((child->inherits("QQuickText") && !child->property("text").toString().trimmed().isEmpty()) ||
            child->inherits("QQuickAbstractButton"))
            parts << child;
        collectShownParts(child, parts);
    }
}

void collectDrawnTexts(QQuickItem* under, QList<DrawnText>& texts) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        QRectF shown;
        if (!drawn(child, shown)) continue;
        if (child->inherits("QQuickText") && !child->property("text").toString().trimmed().isEmpty())
            texts << DrawnText{child, shown};
        collectDrawnTexts(child, texts);
    }
}

// What is wrong with the texts drawn now: one elided or held to fewer lines than it has, running
// past the window's right edge or out of the element it belongs to, or drawn over another; and a
// text or button cut short by an element that does not scroll (a map too low for its rings).
QStringList textFaults(const WindowFixture& w) {
    QList<DrawnText> texts;
    // A sheet (the pair flow, a first-run sheet) is read alone: what lies under it is dimmed.
    QQuickItem* under = w.window()->contentItem();
    for (const char* sheet : {"mac.pairFlow.sheet", "mac.first.reading", "mac.first.access"})
        if (w.shows(sheet)) {
            under = w.find(sheet);
            break;
        }
    collectDrawnTexts(under, texts);
    // A person's card is a panel over the page's right side: what lies under it is not drawn.
    if (QQuickItem* card = w.find("mac.orbit.drawer"); card && w.shows("mac.orbit.drawer")) {
        const QRectF over = sceneRect(card);
        for (DrawnText& text : texts)
            if (!card->isAncestorOf(text.item) && text.shown.intersects(over))
                text.shown.setRight(std::max(text.shown.left(), over.left()));
    }
    QStringList faults;
    for (const DrawnText& text : texts) {
        QQuickItem* named = text.item->parentItem();
        while (named && named->objectName().isEmpty()) named = named->parentItem();
        const QRectF whole = sceneRect(text.item);
        const bool sideways = scrollsSideways(text.item);
        if (text.item->property("truncated").toBool())
            faults << describe(text.item) + ": cut short";
        else if (!sideways && whole.right() > w.window()->width() + 0.5)
            faults << describe(text.item) + ": runs off the right edge";
        else if (!sideways && named && whole.right() > sceneRect(named).right() + 0.5)
            faults << describe(text.item) + ": runs out of " + named->objectName();
    }
    for (qsizetype one = 0; one < texts.size(); ++one)
        for (qsizetype other = one + 1; other < texts.size(); ++other) {
            if (texts[one].shown.isEmpty() || texts[other].shown.isEmpty()) continue;
            const QRectF both =
                texts[one].shown.adjusted(1, 1, -1, -1) & texts[other].shown.adjusted(1, 1, -1, -1);
            if (!both.isEmpty())
                faults << describe(texts[one].item) + " overlaps " + describe(texts[other].item);
        }
    QList<QQuickItem*> parts;
    collectShownParts(under, parts);
    for (QQuickItem* part : parts)
        if (const QString by = cutBy(w, part); !by.isEmpty()) faults << describe(part) + ": cut by " + by;
    return faults;
}

// Every view at the smallest window and at the normal and the largest text size: no text cut
// short, running off the window or out of its element, or drawn over another, and the sidebar's
// rows all above the user's own row.
TEST(KeyboardAccess, PagesAtTheSmallestWindowShowEveryWordWhole) {
    // Pictures for looking at, written only when PLIMSY_SHOTS_DIR is set: each view once looked
    // at, with the first stop after the sidebar focused.
    const QString shots = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
    for (const World world : {World::paired, World::firstRun, World::firstRunNoAccess}) {
        SCOPED_TRACE(nameOf(world));
        const std::unique_ptr<WindowFixture> w = openWorld(world);
        w->window()->resize(1024, 700);
        const QString prefix = world == World::paired     ? "keys-"
                               : world == World::firstRun ? "first-"
                                                          : "first-noaccess-";
        if (!shots.isEmpty()) QDir().mkpath(shots);
        for (const bool largest : {false, true}) {
            SCOPED_TRACE(largest ? "largest text" : "normal text");
            if (largest)
                while (w->zoom->canMakeBigger()) w->zoom->bigger();
            else
                w->zoom->reset();
            for (const auto& [view, shownBy] : viewsOf(world)) {
                SCOPED_TRACE(view.toStdString());
                showView(*w, world, view, shownBy);
                // A page whose data lands after it shows (Home's counts) lays itself out again;
                // what is looked at is the page once it has settled, as a frame draws it.
                QStringList faults;
                const auto look = [&] {
                    faults = textFaults(*w);
                    // The sidebar's rows are drawn above the user's own row, scrolled to or not:
                    // what the list scrolls away is cut at its edge, not drawn under the foot.
                    const QRectF me = sceneRect(w->find("mac.sidebar.me"));
                    for (const QString& other : sidebarRows()) {
                        QQuickItem* rowItem = other == "me" ? nullptr : w->find("mac.sidebar." + other);
                        if (!rowItem) continue;
                        QRectF drawn = sceneRect(rowItem);
                        for (QQuickItem* at = rowItem->parentItem(); at; at = at->parentItem())
                            if (at->clip()) drawn &= sceneRect(at);
                        if (!drawn.isEmpty() && drawn.bottom() > me.top())
                            faults << "the sidebar's " + other + " row runs under the Me row";
                    }
                    return faults.isEmpty();
                };
                EXPECT_TRUE(lookAtSettledFrame(*w->window(), [&] { look(); })) << "the layout did not settle";
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
                if (!shots.isEmpty()) {
                    if (view != "pairFlow") {
                        w->find("mac.sidebar.keys")->forceActiveFocus(Qt::TabFocusReason);
                        pressKey(w->window(), Qt::Key_Tab);
                    }
                    EXPECT_TRUE(waitForFrames());
                    w->window()->grabWindow().save(shots + "/" + prefix + view + (largest ? "-largest" : "") +
                                                   ".png");
                }
            }
        }
    }
}

// ---- What a screen reader reads of the grid's table and of the controls' roles and states ----

// The built, shown row item of a person in the grid, or none.
QQuickItem* gridRowOf(QQuickItem* under, const QString& person) {
    if (under->objectName() == "mac.orbit.row" && under->property("rowId").toString() == person &&
        under->isVisible())
        return under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        if (QQuickItem* found = gridRowOf(child, person)) return found;
    return nullptr;
}

// Whether a shown item under `under` (itself included) shows the text (in its words).
bool showsText(QQuickItem* under, const QString& text) {
    if (!under->isVisible()) return false;
    if (under->property("text").toString().contains(text)) return true;
    const QList<QQuickItem*> children = under->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [&](QQuickItem* child) { return showsText(child, text); });
}

// The accessible object under `face` (itself included) of that role and name, or none.
QAccessibleInterface* accessibleNamed(QAccessibleInterface* face, QAccessible::Role role,
                                      const QString& name) {
    if (!face) return nullptr;
    if (face->role() == role && face->text(QAccessible::Name) == name) return face;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* found = accessibleNamed(face->child(i), role, name)) return found;
    return nullptr;
}

// A window paired with the sample's phone side, past the first read, once people can be placed.
std::unique_ptr<WindowFixture> openPlaceable() {
    std::unique_ptr<WindowFixture> w = pairedWithPhone();
    MacOrbitModel* orbit = w->model->orbit();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    return w;
}

// Places the first person shown in a Type and ring, as the Place button, the Type picker and a
// ring stop do; returns their id. Placed people are shown first.
QString placeFirstShown(MacOrbitModel& orbit, const QString& layer, int ring) {
    const QString person = QString::fromStdString(orbit.rows()[orbit.shown().front()].id);
    orbit.picker()->tapPlace(person);
    orbit.picker()->pickType(layer);
    orbit.setRing(person, layer, ring);
    return person;
}

// The grid is a table as a screen reader reads it: its rows are the people shown (also the rows
// the list has not built), its columns those drawn, and the row the placing keys are on is the
// selected row, named by the person and their placing; a line's ring stops are radio buttons.
TEST(KeyboardAccess, TheGridIsATableOfThePeopleWithTheirPlacing) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> opened = openPlaceable();
    WindowFixture& w = *opened;
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->shown().size() > 1; }));
    const QString person = placeFirstShown(*orbit, QStringLiteral("family"), 1);
    QString name;
    for (const MacPersonRow& row : orbit->rows())
        if (QString::fromStdString(row.id) == person) name = isolated(row.name);
    orbit->focusLine(person, QStringLiteral("family"));
    QQuickItem* grid = w.find("mac.orbit.grid");
    grid->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return gridRowOf(grid, person) != nullptr; }));
    EXPECT_TRUE(waitForFrames());

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr) << "the grid reports no rows or columns";
    const int rows = static_cast<int>(orbit->shown().size());
    EXPECT_EQ(table->rowCount(), rows);
    // The tick, the person, their Type, then the optional columns the header titles.
    const QStringList drawn = grid->property("drawnColumns").toStringList();
    ASSERT_EQ(table->columnCount(), 3 + drawn.size());
    EXPECT_EQ(table->columnDescription(1), "Person");
    EXPECT_EQ(table->columnDescription(2), "Type");
    for (int column = 3; column < table->columnCount(); ++column)
        EXPECT_FALSE(table->columnDescription(column).isEmpty()) << drawn[column - 3].toStdString();

    const QList<int> selected = table->selectedRows();
    ASSERT_EQ(selected.size(), 1) << "no selected row";
    EXPECT_TRUE(table->isRowSelected(selected.front()));
    QAccessibleInterface* nameCell = table->cellAt(selected.front(), 1);
    ASSERT_NE(nameCell, nullptr);
    EXPECT_EQ(nameCell->text(QAccessible::Name), name);
    ASSERT_NE(nameCell->tableCellInterface(), nullptr);
    EXPECT_EQ(nameCell->tableCellInterface()->rowIndex(), selected.front());
    EXPECT_TRUE(nameCell->state().selected);
    EXPECT_TRUE(table->cellAt(selected.front(), 2)->text(QAccessible::Name).startsWith("Family \u00b7 2nd"));
    // A row far down, which the list has not built, has its cells too; and a place outside the
    // table still gets a cell (the bridge reads some without looking).
    QAccessibleInterface* last = table->cellAt(rows - 1, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(QAccessible::Name), isolated(orbit->rows()[orbit->shown().back()].name));
    EXPECT_NE(table->cellAt(rows + 5, table->columnCount() + 5), nullptr);

    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(gridRowOf(grid, person));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_TRUE(row->state().selected);
    EXPECT_TRUE(row->text(QAccessible::Name).startsWith(name + " \u00b7 Family \u00b7 2nd"))
        << row->text(QAccessible::Name).toStdString();
    QAccessibleInterface* second = accessibleNamed(row, QAccessible::RadioButton, "2nd");
    ASSERT_NE(second, nullptr) << "the ring stops are no radio buttons";
    EXPECT_TRUE(second->state().checked);
    QAccessibleInterface* inner = accessibleNamed(row, QAccessible::RadioButton, "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->state().checked);
}

// The first shown item whose identifier starts so, searched through the item tree.
QQuickItem* findStartingWith(QQuickItem* under, const QString& start) {
    if (under->isVisible() && under->objectName().startsWith(start)) return under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        if (QQuickItem* found = findStartingWith(child, start)) return found;
    return nullptr;
}

struct ControlCase {
    const char* name;
    // Shows the control.
    std::function<void(WindowFixture&)> show;
    // The control's identifier, or its start.
    const char* control;
    QAccessible::Role role;
    // The states a screen reader should read, as "checkable", "checked", "selectable",
    // "selected", "disabled", "expandable", "collapsed", "expanded"; those missing are read as
    // not set.
    QStringList states;
    // Pressed or toggled through the accessible object, the states then read.
    const char* action;
    QStringList statesAfter;
};

QStringList statesOf(const QAccessible::State& state) {
    QStringList said;
    if (state.checkable) said << "checkable";
    if (state.checked) said << "checked";
    if (state.selectable) said << "selectable";
    if (state.selected) said << "selected";
    if (state.disabled) said << "disabled";
    if (state.expandable) said << "expandable";
    if (state.collapsed) said << "collapsed";
    if (state.expanded) said << "expanded";
    return said;
}

// Each kind of control as a screen reader reads it: check boxes and radio buttons drawn on the
// style's button say their role and tick, Setup's rows are tabs, a disabled button says so, a
// control that opens and closes says which; a check box's toggle ticks it.
TEST(KeyboardAccess, ControlsSayTheirRoleAndState) {
    const auto page = [](const char* row, const char* shownBy) {
        return [=](WindowFixture& w) { ASSERT_TRUE(showPage(w, row, shownBy)); };
    };
    // The first shown person placed, with the crews editor open on them.
    const auto crewsEditor = [&](WindowFixture& w) {
        page("people", "mac.orbit.grid")(w);
        MacOrbitModel* orbit = w.model->orbit();
        ASSERT_TRUE(waitUntil([&] { return !orbit->shown().empty(); }));
        const QString person = placeFirstShown(*orbit, QStringLiteral("friend"), 2);
        // The editor opens over the row's crews cell, which is made only while its column is drawn.
        if (!OrbitColumns::shared().shows("crews")) OrbitColumns::shared().toggle("crews");
        orbit->labels()->openEditor(person, QStringLiteral("crews"), false);
        ASSERT_TRUE(
            waitUntil([&] { return findStartingWith(w.window()->contentItem(), "mac.orbit.editor.crew."); }));
    };
    const ControlCase cases[] = {
        {"a radio button drawn on a button",
         page("reconnect", "mac.reconnect"),
         "mac.reconnect.split.all",
         QAccessible::RadioButton,
         {"checkable", "checked"},
         nullptr,
         {}},
        {"a check box drawn on a button",
         crewsEditor,
         "mac.orbit.editor.crew.",
         QAccessible::CheckBox,
         {"checkable"},
         "Toggle",
         {"checkable", "checked"}},
        {"the chosen one of Setup's rows",
         page("setup", "mac.setup"),
         "mac.setup.row.features",
         QAccessible::PageTab,
         {"selectable", "selected"},
         nullptr,
         {}},
        {"a disabled button",
         page("people", "mac.orbit.grid"),
         "mac.orbit.clearFilters",
         QAccessible::Button,
         {"disabled"},
         nullptr,
         {}},
        {"a control that opens and closes",
         [&](WindowFixture& w) {
             page("setup", "mac.setup")(w);
             stopAt(w.find("mac.setup.row.sync"))->forceActiveFocus(Qt::TabFocusReason);
             pressKey(w.window(), Qt::Key_Return);
             ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.more"); }));
         },
         "mac.sync.more",
         QAccessible::Button,
         {"expandable", "collapsed"},
         "Press",
         {"expandable", "expanded"}},
    };
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> opened = openPlaceable();
    WindowFixture& w = *opened;
    // The columns as they were, once the cases are done.
    struct ColumnsKept {
        bool crews = OrbitColumns::shared().shows("crews");
        ~ColumnsKept() {
            if (OrbitColumns::shared().shows("crews") != crews) OrbitColumns::shared().toggle("crews");
        }
    } const kept;
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(w);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(waitForFrames());
        QQuickItem* control = findStartingWith(w.window()->contentItem(), c.control);
        ASSERT_NE(control, nullptr) << c.control;
        // What the screen reader reads when the keys reach it: the control's Tab stop (a
        // disabled control is none: then the control itself).
        QQuickItem* stop = stopAt(control);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stop ? stop : control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(roleWord(face->role()).toStdString(), roleWord(c.role).toStdString());
        EXPECT_EQ(statesOf(face->state()).join(", ").toStdString(), c.states.join(", ").toStdString());
        if (!c.action) continue;
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(QString::fromLatin1(c.action)))
            << face->actionInterface()->actionNames().join(", ").toStdString();
        // The action is a click: the control may be made again for what it changed.
        const QString id = control->objectName();
        face->actionInterface()->doAction(QString::fromLatin1(c.action));
        const auto statesNow = [&] {
            QQuickItem* now = findStartingWith(w.window()->contentItem(), id);
            QQuickItem* nowStop = now ? stopAt(now) : nullptr;
            QAccessibleInterface* read =
                now ? QAccessible::queryAccessibleInterface(nowStop ? nowStop : now) : nullptr;
            return read ? statesOf(read->state()) : QStringList{"gone"};
        };
        EXPECT_TRUE(waitUntil([&] { return statesNow() == c.statesAfter; }))
            << statesNow().join(", ").toStdString();
    }
}

}  // namespace keyboard_access_test

namespace keyboard_access_heard {

using namespace keyboard_access_test;

// Whether a screen reader is told the words now: the item with the keys is named by them (a
// reader speaks the focused item when the keys move to it and again when its name changes), or
// an alert that shows them is up, as a toast is (spoken as it appears or changes). Offscreen
// Qt sends no accessibility events, so what is looked at is what the events would carry.
bool told(const WindowFixture& w, const QString& words) {
    if (QQuickItem* at = w.window()->activeFocusItem())
        if (spokenName(at).contains(words)) return true;
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    for (QAccessibleInterface* face : all)
        if (face->role() == QAccessible::AlertMessage && face->text(QAccessible::Name).contains(words))
            return true;
    return false;
}

// The identifiers of the stops Tab reaches inside the layer from where the keys are, once round.
QStringList stopsInside(const WindowFixture& w, QQuickItem* layer) {
    QStringList seen;
    QList<QQuickItem*> stops;
    for (int step = 0; step < 60; ++step) {
        QQuickItem* at = w.window()->activeFocusItem();
        if (!at || !layer->isAncestorOf(at) || stops.contains(at)) break;
        stops << at;
        seen << identifierOf(at);
        pressKey(w.window(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return seen;
}

// Opens the Composer with a draft to `people` friends, then its send queue by Return on Send;
// the queue sheet's layer once it holds the keys, or null when it does not get there.
QQuickItem* openSendQueueByKeys(WindowFixture& w, int people) {
    w.context()->selectItem("compose");
    if (!waitUntil([&] { return w.shows("mac.compose"); })) return nullptr;
    MacComposeDraft draft;
    draft.text = "Game night Friday?";
    for (int i = 0; i < people; ++i)
        draft.toggleOwn(MacComposePerson("p" + std::to_string(i), "Friend " + std::to_string(i),
                                         "+1555000000" + std::to_string(i)));
    w.context()->composeWindow()->composer()->setDraft(draft);
    if (!waitUntil([&] { return w.shows("mac.compose.send"); }) || !waitForFrames()) return nullptr;
    stopAt(w.find("mac.compose.send"))->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Return);
    if (!waitUntil([&] { return w.shows("mac.compose.sheet.content"); })) return nullptr;
    QQuickItem* layer = layerAround(w.find("mac.compose.sheet.content"));
    if (!layer) return nullptr;
    const bool holdsTheKeys = waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && layer->isAncestorOf(at);
    });
    return holdsTheKeys ? layer : nullptr;
}

// The send queue opened from the keyboard: Tab reaches Stop, Skip and the open button, and a
// hand-off the desktop could not take is told as it is shown (the composer's own tests walk the
// queue's later states).
TEST(KeyboardAccessHeard, TheSendQueuesButtonsAreReachedAndItsNoteIsTold) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    QQuickItem* layer = openSendQueueByKeys(w, 3);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(waitForFrames());

    QStringList stops = stopsInside(w, layer);
    for (const char* id : {"mac.compose.sheet.stop", "mac.compose.sheet.skip", "mac.compose.sheet.open"})
        EXPECT_TRUE(stops.contains(id)) << id << " not reached; reached: " << stops.join(", ").toStdString();

    // Open: this world's desktop takes no message, which the sheet's note says.
    ASSERT_TRUE(reach(w, "mac.compose.sheet.open"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.sheet.note"); })) << "no note came of Open";
    const QString note = w.find("mac.compose.sheet.note")->property("text").toString();
    EXPECT_TRUE(told(w, note)) << note.toStdString();

    // Skip each message: the summary holds the keys as the running buttons go, and Tab reaches
    // "Keep the draft", which ends the queue with the keys back on a stop of the Composer.
    ComposePageModel* compose = w.context()->composePage();
    for (int step = 0; step < 3 && !compose->queueDone(); ++step) {
        ASSERT_TRUE(reach(w, "mac.compose.sheet.skip")) << stopsInside(w, layer).join(", ").toStdString();
        pressKey(w.window(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return compose->queueDone(); }));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && layer->isAncestorOf(at) && ModalFocus::isStop(at) && at->isVisible();
    })) << "the summary has not the keys: "
        << (w.window()->activeFocusItem()
                ? (identifierOf(w.window()->activeFocusItem()) + " " +
                   w.window()->activeFocusItem()->metaObject()->className() + " visible " +
                   QString::number(w.window()->activeFocusItem()->isVisible()))
                      .toStdString()
                : "nothing");
    stops = stopsInside(w, layer);
    for (const char* id : {"mac.compose.sheet.keep", "mac.compose.sheet.done"})
        EXPECT_TRUE(stops.contains(id)) << id << " not reached; reached: " << stops.join(", ").toStdString();
    ASSERT_TRUE(reach(w, "mac.compose.sheet.keep"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !compose->hasQueue(); })) << "Keep the draft did not end the queue";
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && ModalFocus::isStop(at) && within(at, "mac.compose");
    })) << "the keys went to "
        << (w.window()->activeFocusItem() ? identifierOf(w.window()->activeFocusItem()).toStdString()
                                          : "nothing");
}

// Escape on the summary ends the queue as "Keep the draft" does, emptying nothing; the draft
// stays in the Composer.
TEST(KeyboardAccessHeard, EscapeOnTheSendQueuesSummaryKeepsTheDraft) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    QQuickItem* layer = openSendQueueByKeys(w, 2);
    ASSERT_NE(layer, nullptr);
    ComposePageModel* compose = w.context()->composePage();
    const QString draft = compose->text();
    ASSERT_FALSE(draft.isEmpty());
    for (int step = 0; step < 2 && !compose->queueDone(); ++step) {
        ASSERT_TRUE(reach(w, "mac.compose.sheet.skip"));
        pressKey(w.window(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return compose->queueDone(); }));
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !compose->hasQueue(); })) << "Escape did not end the summary";
    EXPECT_EQ(compose->text().toStdString(), draft.toStdString());
}

// After a page command (Ctrl with a number) the keys are on a stop, not lost with the page that
// had them: the sidebar's list, on the row of the page shown, unless the new page took them.
TEST(KeyboardAccessHeard, APageCommandLeavesTheKeysOnAStop) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "setup"));
    EXPECT_TRUE(waitForFrames());
    w.find("mac.sidebar.keys")->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(reach(w, "mac.setup.row.tags"));
    pressKey(w.window(), Qt::Key_1, Qt::ControlModifier);
    ASSERT_NE(w.context()->property("selection").toString(), "setup") << "Ctrl+1 chose no page";
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && ModalFocus::isStop(at);
    })) << "the keys are on "
        << (w.window()->activeFocusItem() ? w.window()->activeFocusItem()->metaObject()->className()
                                          : "nothing");
    QQuickItem* at = w.window()->activeFocusItem();
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(faultOf(w, at).isEmpty()) << faultOf(w, at).toStdString();
}

// Page commands one after another while the sidebar's list has the keys: each leaves them on
// the row of the page shown, ringed and named, not on the row of the page they first came to.
TEST(KeyboardAccessHeard, PageCommandsInARowKeepTheKeysOnTheRowShown) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "setup"));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* keys = w.find("mac.sidebar.keys");
    ASSERT_NE(keys, nullptr);
    keys->forceActiveFocus(Qt::TabFocusReason);
    // Plans, Guide and Reconnect take no keys of their own: they stay on the list.
    for (const auto& [key, row, title] :
         {std::tuple{Qt::Key_4, "plans", "Plans"}, std::tuple{Qt::Key_9, "guide", "Guide"},
          std::tuple{Qt::Key_2, "reconnect", "Reconnect"}}) {
        SCOPED_TRACE(row);
        pressKey(w.window(), key, Qt::ControlModifier);
        ASSERT_EQ(w.context()->property("selection").toString(), row);
        EXPECT_TRUE(waitUntil([&] { return keys->hasActiveFocus(); }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_EQ(w.find("mac.sidebar")->property("keyRow").toString(), row);
        EXPECT_TRUE(ringShownOn(w, QStringLiteral("mac.sidebar.") + row));
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(keys)->text(QAccessible::Name).startsWith(title));
    }
}

// Crews opens at its top however it is reached, in a window that has not shown it yet and again on
// a later visit: by a page command from the Composer with the keys on the sidebar's list, or by a
// click on its row. The keys a page command leaves on the list do not scroll the page first.
TEST(KeyboardAccessHeard, CrewsOpensAtItsTop) {
    for (const bool byCommand : {true, false}) {
        SCOPED_TRACE(byCommand ? "by Ctrl+7" : "by a click");
        const std::unique_ptr<WindowFixture> window = pairedWithPhone();
        WindowFixture& w = *window;
        auto* crews = w.context()->property("crews").value<QObject*>();
        ASSERT_NE(crews, nullptr);
        for (const char* visit : {"first visit", "revisit"}) {
            SCOPED_TRACE(visit);
            choosePage(w, "compose");
            ASSERT_TRUE(reach(w, "mac.sidebar.keys", Qt::Key_Backtab));
            if (byCommand)
                pressKey(w.window(), Qt::Key_7, Qt::ControlModifier);
            else
                w.click(w.find("mac.sidebar.crews"));
            ASSERT_EQ(w.context()->property("selection").toString(), "crews");
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.crews"); }));
            ASSERT_TRUE(waitUntil([&] {
                return crews->property("threadsScanned").toBool() &&
                       !crews->property("crews").toList().isEmpty();
            }));
            EXPECT_TRUE(waitForFrames());
            QQuickItem* page = w.find("mac.crews");
            ASSERT_NE(page, nullptr);
            ASSERT_GT(page->property("contentHeight").toReal(), page->height()) << "the page does not scroll";
            EXPECT_NEAR(page->property("contentY").toReal(), page->property("originY").toReal(), 0.5);
        }
    }
}

// "Show me" at the end of the first read shows People in place of the sheet that had it: the keys
// come to a named stop, not to nothing.
TEST(KeyboardAccessHeard, ShowMeLeavesTheKeysOnAStop) {
    QAccessible::setActive(true);
    WindowFixture w;
    ASSERT_TRUE(firstReadEnded(w));
    stopAt(w.find("mac.first.reading.showMe"))->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.first.reading"); })) << "Show me did nothing";
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && ModalFocus::isStop(at);
    })) << "the keys are on "
        << (w.window()->activeFocusItem() ? w.window()->activeFocusItem()->metaObject()->className()
                                          : "nothing");
    if (QQuickItem* at = w.window()->activeFocusItem())
        EXPECT_TRUE(faultOf(w, at).isEmpty()) << faultOf(w, at).toStdString();
}

// Moving along a list with Up and Down is told as it happens: the sidebar's row the keys are on,
// where it stands among the rows and whether its page is shown; on Reconnect the row of the
// person selected, which holds the keys.
TEST(KeyboardAccessHeard, ListMovesAreTold) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    const QStringList rows = sidebarRows();
    QQuickItem* keys = w.find("mac.sidebar.keys");
    ASSERT_NE(keys, nullptr);
    w.context()->selectItem(rows.front());
    EXPECT_TRUE(waitForFrames());
    keys->forceActiveFocus(Qt::TabFocusReason);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(keys);
    ASSERT_NE(list, nullptr);
    const QString first = list->text(QAccessible::Name);
    EXPECT_TRUE(first.endsWith(QStringLiteral(", 1 of %1").arg(rows.size()))) << first.toStdString();
    EXPECT_TRUE(list->state().selected) << "the page shown is not the selected row";
    pressKey(w.window(), Qt::Key_Down);
    const QString second = QStringLiteral("2 of %1").arg(rows.size());
    EXPECT_TRUE(told(w, second)) << list->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(list->state().selected) << "a row moved to is not yet chosen";
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(list->state().selected);

    choosePage(w, "reconnect");
    MacReconnectModel* reconnect = w.model->reconnect();
    ASSERT_TRUE(waitUntil([&] { return reconnect->selectedRow().has_value(); }));
    ASSERT_TRUE(reach(w, "mac.reconnect.list"));
    QQuickItem* page = w.find("mac.reconnect");
    ASSERT_NE(page, nullptr);
    const auto selectedName = [&] {
        return page->property("page").value<QObject*>()->property("name").toString();
    };
    const QString before = selectedName();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(told(w, before)) << "the selected person is not heard: "
                                 << spokenName(w.window()->activeFocusItem()).toStdString();
    pressKey(w.window(), Qt::Key_Down);
    const QString after = selectedName();
    ASSERT_NE(after, before) << "Down did not move the selection";
    EXPECT_TRUE(waitUntil([&] { return told(w, after); }))
        << "Down is not heard: " << spokenName(w.window()->activeFocusItem()).toStdString();
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(w.window()->activeFocusItem());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_TRUE(row->state().selected);
    EXPECT_TRUE(faultOf(w, w.window()->activeFocusItem()).isEmpty())
        << faultOf(w, w.window()->activeFocusItem()).toStdString();
}

// What a screen reader would say badly about one accessible object, or nothing: a name without a
// word (a dash, a cross, an envelope), a name holding a drawn sign, a web address as a name, or a
// field, dialog or pane without a name.
QString badWords(QAccessibleInterface* face) {
    const QString name = face->text(QAccessible::Name);
    const QAccessible::Role role = face->role();
    auto* item = qobject_cast<QQuickItem*>(face->object());
    const QString where =
        roleWord(role) + " \"" + name + "\" (" + (item ? identifierOf(item) : QString()) + ")";
    const bool named = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    static const QRegularExpression address(QStringLiteral("(https?://|www\\.|linkedin\\.com/)"));
    if (role == QAccessible::EditableText || role == QAccessible::Dialog || role == QAccessible::Pane ||
        role == QAccessible::Window) {
        if (!named) return where + ": no name";
    } else if (!name.isEmpty() && !named) {
        return where + ": a name without a word";
    }
    // Signs a reader spells out by their long names ("envelope", "return symbol", "lower right
    // pencil", "multiplication sign", "telephone recorder"), arrows and triangles among them
    // ("black down-pointing small triangle", "upwards arrow", "single right-pointing angle
    // quotation mark", "clockwise open circle arrow", "check mark").
    static const QString signs = QStringLiteral(
        "\u2709\u21b5\u270e\u00d7\u2315\u25be\u25b4\u25b8\u25c2\u2191\u2193\u2190\u2192\u203a\u2039\u21bb"
        "\u21e7"
        "\u2713\u2715");
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return signs.contains(c); }))
        return where + ": a drawn sign in the name";
    if (address.match(name).hasMatch()) return where + ": an address as the name";
    return {};
}

QStringList badWordsShown(const WindowFixture& w) {
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    QStringList faults;
    for (QAccessibleInterface* face : all)
        if (const QString fault = badWords(face); !fault.isEmpty() && !faults.contains(fault))
            faults << fault;
    return faults;
}

// Every object a screen reader finds is named in words: on every page, in the card with its tag,
// crew and city editors open, and in the send queue. The card's × says what it does.
TEST(KeyboardAccessHeard, EveryNameIsInWords) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    for (const auto& [view, shownBy] : viewsOf(World::paired)) {
        SCOPED_TRACE(view.toStdString());
        showView(w, World::paired, view, shownBy);
        const QStringList faults = badWordsShown(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }

    // The card of a placed person, its editors opened from the keyboard.
    MacOrbitModel* orbit = w.model->orbit();
    w.context()->selectItem("people");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.grid") && !orbit->rows().empty(); }));
    QString placed;
    for (const MacPersonRow& row : orbit->rows())
        if (!row.isUnplaced()) placed = QString::fromStdString(row.id);
    ASSERT_FALSE(placed.isEmpty());
    orbit->setOpenPersonText(placed);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_TRUE(waitForFrames());
    QList<QQuickItem*> removes;
    std::function<void(QQuickItem*)> findRemoves = [&](QQuickItem* at) {
        if (at->objectName().startsWith("mac.orbit.drawer.remove.") && at->isVisible()) removes << at;
        for (const QList<QQuickItem*> children = at->childItems(); auto* child : children) findRemoves(child);
    };
    findRemoves(w.find("mac.orbit.drawer"));
    ASSERT_FALSE(removes.isEmpty()) << "the card has no ×";
    for (QQuickItem* remove : removes) {
        const QString name = spokenName(stopAt(remove) ? stopAt(remove) : remove);
        EXPECT_TRUE(name.startsWith("Remove ") && !name.contains(" from ")) << name.toStdString();
    }
    // Return on each opener shows its field: a tag typed in, a new crew's name, the city (last:
    // its popover stays).
    const std::pair<const char*, const char*> editors[] = {
        {"mac.orbit.drawer.tags.otherChip", "mac.orbit.drawer.tags.other"},
        {"mac.orbit.editor.newCrew", "mac.orbit.editor.newCrewName"},
        {"mac.orbit.cell.city", "mac.orbit.editor.cityField"}};
    for (const auto& editor : editors) {
        const char* field = editor.second;
        SCOPED_TRACE(editor.first);
        QQuickItem* stop = stopAt(WindowFixture::findIn(w.find("mac.orbit.drawer"), editor.first));
        ASSERT_NE(stop, nullptr);
        stop->forceActiveFocus(Qt::TabFocusReason);
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows(field); })) << field;
        EXPECT_TRUE(waitForFrames());
        const QStringList faults = badWordsShown(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

// The first runs' views, with and without read access, are named in words as the paired ones are.
TEST(KeyboardAccessHeard, EveryNameIsInWordsInTheFirstRuns) {
    QAccessible::setActive(true);
    for (const World world : {World::firstRun, World::firstRunNoAccess}) {
        SCOPED_TRACE(nameOf(world));
        const std::unique_ptr<WindowFixture> w = openWorld(world);
        for (const auto& [view, shownBy] : viewsOf(world)) {
            SCOPED_TRACE(view.toStdString());
            showView(*w, world, view, shownBy);
            const QStringList faults = badWordsShown(*w);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        }
    }
}

// The first listed connection in the given phone state.
std::optional<LinkedInListRow> linkedInRowIn(const LinkedInMacModel& linkedIn, LinkedInInPhone state) {
    for (const LinkedInListRow& row : linkedIn.snapshot().rows)
        if (row.inPhoneState() == state) return row;
    return std::nullopt;
}

// A paired window whose LinkedIn page holds the tiny export of the window's own people, imported,
// its table shown.
std::unique_ptr<WindowFixture> withLinkedInTable() {
    auto window = std::make_unique<WindowFixture>(QStringList{}, pairPastFirstRun);
    WindowFixture& w = *window;
    const std::filesystem::path file = w.fixture.source() / "linkedin.zip";
    writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    // The phone's people first, whom the connections are matched with.
    MacOrbitModel* orbit = w.model->orbit();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && !orbit->rows().empty(); }));
    linkedIn->importArchive(file);
    EXPECT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    linkedIn->refreshPeople();
    EXPECT_TRUE(waitUntil([&] {
        linkedIn->waitForWork();
        return linkedInRowIn(*linkedIn, LinkedInInPhone::toConfirm).has_value();
    })) << "no connection is matched with the phone's people";
    w.context()->selectItem("linkedIn");
    // The rows in view are made over the table's first frames.
    EXPECT_TRUE(waitUntil([&] {
        return w.shows("mac.linkedin.grid") && w.shows("mac.linkedin.row") &&
               w.find("mac.linkedin.list")->property("filled").toBool();
    })) << "no table of connections";
    EXPECT_TRUE(waitForFrames());
    return window;
}

// The LinkedIn table and each of its sheets: every object a screen reader finds is named in
// words, each pill and each row's name included, and each sheet is a dialog named by its title.
TEST(KeyboardAccessHeard, EveryNameIsInWordsOnTheLinkedInTableAndItsSheets) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = withLinkedInTable();
    WindowFixture& w = *window;
    if (HasFailure()) return;
    {
        SCOPED_TRACE("the table");
        const QStringList faults = badWordsShown(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    LinkedInMacModel& linkedIn = *w.model->linkedIn();
    const std::optional<LinkedInListRow> notInPhone = linkedInRowIn(linkedIn, LinkedInInPhone::notInPhone);
    ASSERT_TRUE(notInPhone);
    LinkedInSelection ticked;
    ticked.ids.insert(notInPhone->id());
    linkedIn.setSelection(ticked);
    linkedIn.waitForWork();

    struct Case {
        const char* name;
        std::function<void()> open, close;
        const char* sheet;
    };
    const Case cases[] = {
        {"legend", [&] { linkedIn.setLegendShown(true); }, [&] { linkedIn.setLegendShown(false); },
         "mac.linkedin.legend"},
        // With the Reconnect page model there, the reason is asked by its picker.
        {"reason", [&] { linkedIn.setReasonShown(true); }, [&] { linkedIn.setReasonShown(false); },
         "mac.reconnect.picker"},
        {"reach out",
         [&] {
             linkedIn.setReachOut(LinkedInMacModel::ReachOutTarget{*notInPhone, false});
         },
         [&] { linkedIn.setReachOut(std::nullopt); }, "mac.linkedin.reachOut"},
        {"person", [&] { linkedIn.setPersonSheet(*notInPhone); },
         [&] { linkedIn.setPersonSheet(std::nullopt); }, "mac.linkedin.person"},
        {"link", [&] { linkedIn.setLinking(*notInPhone); }, [&] { linkedIn.setLinking(std::nullopt); },
         "mac.linkedin.link"},
        {"confirm ticked",
         [&] {
             linkedIn.setConfirmTicked(
                 LinkedInConfirmTicked::of(linkedIn.matchUpdateCards(), {}, linkedIn.now()));
         },
         [&] { linkedIn.setConfirmTicked(std::nullopt); }, "mac.linkedin.confirmTicked"},
        {"round", [&] { linkedIn.openMatchUpdateRound(); }, [&] { linkedIn.setRoundShown(false); },
         "mac.linkedin.round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(waitUntil([&] { return w.shows(c.sheet); })) << c.sheet << " did not open";
        EXPECT_TRUE(waitForFrames());
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(w.find(c.sheet));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_FALSE(dialog->text(QAccessible::Name).trimmed().isEmpty()) << "an unnamed dialog";
        const QStringList faults = badWordsShown(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        c.close();
        linkedIn.waitForWork();
        ASSERT_TRUE(waitUntil([&] { return !w.shows(c.sheet); })) << c.sheet << " did not close";
    }

    // The card of a phone person a row is matched to, with its LinkedIn block: a likely match,
    // confirmed.
    std::optional<LinkedInListRow> confirmed;
    bool asked = false;
    ASSERT_TRUE(waitUntil([&] {
        linkedIn.waitForWork();
        confirmed = linkedInRowIn(linkedIn, LinkedInInPhone::confirmed);
        if (confirmed || asked) return confirmed.has_value();
        if (const std::optional<LinkedInListRow> likely =
                linkedInRowIn(linkedIn, LinkedInInPhone::toConfirm)) {
            linkedIn.confirmMatch(likely->record);
            asked = true;
        }
        return false;
    })) << "no match was confirmed";
    // The popovers over the table: the ticked rows' tags from the selection bar and the placer of
    // someone only on LinkedIn. Each is a dialog named by its title.
    QObject* table = w.context()->property("linkedInTable").value<QObject*>();
    ASSERT_NE(table, nullptr);
    const QString onlyId = QString::fromStdString(notInPhone->id());
    struct Popover {
        const char* name;
        std::function<void()> open;
        const char* inside;
    };
    const Popover popovers[] = {
        {"tags of the ticked",
         [&] {
             stopAt(w.find("mac.linkedin.select.tag"))->forceActiveFocus(Qt::TabFocusReason);
             pressKey(w.window(), Qt::Key_Return);
         },
         "mac.linkedin.select.tagEditor"},
        {"placer",
         [&] {
             QMetaObject::invokeMethod(table, "perform", Q_ARG(QString, onlyId), Q_ARG(QString, "place"));
         },
         "mac.linkedin.placer"},
    };
    for (const Popover& c : popovers) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(waitUntil([&] { return w.shows(c.inside); })) << c.inside << " did not open";
        EXPECT_TRUE(waitForFrames());
        QAccessibleInterface* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = QAccessible::queryAccessibleInterface(w.find(c.inside));
            return dialog && dialog->role() == QAccessible::Dialog;
        })) << "not a dialog";
        EXPECT_FALSE(dialog && dialog->text(QAccessible::Name).trimmed().isEmpty()) << "an unnamed dialog";
        const QStringList faults = badWordsShown(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows(c.inside); })) << c.inside << " did not close";
    }

    // The card of that person.
    linkedIn.openPerson(*confirmed);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); })) << "no card came";
    EXPECT_TRUE(waitForFrames());
    const QStringList faults = badWordsShown(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Where the keys are, for a failure's message.
std::string keysAt(const WindowFixture& w) {
    QQuickItem* at = w.window()->activeFocusItem();
    if (!at) return "nothing";
    return (identifierOf(at) + " (" + at->metaObject()->className() + ", \"" + spokenName(at) + "\") " +
            faultOf(w, at))
        .toStdString();
}

// Whether the keys come to a stop shown inside the item of that identifier.
bool keysComeToAStopWithin(const WindowFixture& w, const QString& identifier) {
    return waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && ModalFocus::isStop(at) && within(at, identifier);
    });
}

// Whether the keys are on a control shown, named in words and ringed, and not on a pane or on
// nothing.
bool keysOnAControl(const WindowFixture& w) {
    QQuickItem* at = w.window()->activeFocusItem();
    return at && at->isVisible() && ModalFocus::isStop(at) && faultOf(w, at).isEmpty();
}

// Back from the desktop's file dialog, the keys are on the control the user goes on with: the
// LinkedIn page's first step once the export is read (Match & update, or the search when nothing
// waits to be matched), the button that opened the dialog when the file is refused.
TEST(KeyboardAccessHeard, TheFileDialogLeavesTheKeysWhereTheImportGoesOn) {
    QAccessible::setActive(true);
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good ? "an export" : "a file that is no export");
        WindowFixture w({}, pairPastFirstRun);
        ASSERT_TRUE(showPage(w, "linkedIn", "mac.linkedin.choose"));
        EXPECT_TRUE(waitForFrames());
        QQuickItem* choose = stopAt(w.find("mac.linkedin.choose"));
        ASSERT_NE(choose, nullptr);
        choose->forceActiveFocus(Qt::TabFocusReason);
        pressKey(w.window(), Qt::Key_Return);
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible())
                    dialog = found;
            return dialog != nullptr;
        }));
        const std::filesystem::path file = w.fixture.source() / (good ? "linkedin.zip" : "notes.zip");
        if (good)
            writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        else
            writeFileAtomically(file, "not an archive");
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, QString::fromStdString(file.string()));
        QTest::keyClick(field, Qt::Key_Return);
        w.window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
        LinkedInMacModel* linkedIn = w.model->linkedIn();
        if (good) {
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.grid"); })) << "the export was not read";
            // The tiny export has likely matches: Match & update is the next step.
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.matchUpdate"); })) << "nothing to match";
            EXPECT_TRUE(waitUntil([&] {
                return keysOnAControl(w) &&
                       identifierOf(w.window()->activeFocusItem()) == "mac.linkedin.matchUpdate";
            })) << "the keys are on "
                << keysAt(w);
        } else {
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.problem") && !linkedIn->step(); }))
                << "the file was not refused";
            EXPECT_TRUE(waitForFrames());
            EXPECT_TRUE(waitUntil([&] { return choose->hasActiveFocus() && keysOnAControl(w); }))
                << "the keys are on " << keysAt(w);
        }
    }
}

// The window paired with its phone, as `pairedWithPhone`, whose LinkedIn database holds the
// sample's export and the phone's outreach book: Reconnect's people have topics open.
std::unique_ptr<WindowFixture> pairedWithPhoneAndItsBook() {
    return std::make_unique<WindowFixture>(QStringList{}, pastTheFirstRead, [](ModelFixture& fixture) {
        const SamplePhoneSide phone = pairWithSamplePhone(fixture);
        const std::filesystem::path file = fixture.dir / "linkedin.zip";
        writeLinkedInExport(file, SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
        LinkedInMacStore store(fixture.state());
        LinkedInMacEngine(store, [] { return true; })
            .importArchive(LinkedInZip(file, fixture.dir / "linkedin-work"), "linkedin.zip", {}, fixture.now,
                           {});
        store.mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
    });
}

// An action that changes or takes away the control the keys were on leaves them on a control
// shown and named: Mark tried on Reconnect; on People a ring key on the grid's line of someone
// unplaced, the Type picker it opens and the Type picked there; in the card a ring pressed and a
// Type taken off.
TEST(KeyboardAccessHeard, MarkTriedAndPlacingLeaveTheKeysOnAControl) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhoneAndItsBook();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));

    {
        SCOPED_TRACE("Mark tried");
        MacReconnectModel* reconnect = w.model->reconnect();
        choosePage(w, "reconnect");
        ASSERT_TRUE(waitUntil([&] { return reconnect->selectedRow().has_value(); }));
        // Down the list to someone with a topic open, whom a try can be logged for.
        ASSERT_TRUE(reach(w, "mac.reconnect.list"));
        for (int step = 0; step < 40 && !w.shows("mac.reconnect.markTried"); ++step) {
            pressKey(w.window(), Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(w.shows("mac.reconnect.markTried")) << "nobody has a topic open";
        ASSERT_TRUE(reach(w, "mac.reconnect.markTried"));
        // Named in words, without the drawn tick.
        EXPECT_EQ(
            badWords(QAccessible::queryAccessibleInterface(w.window()->activeFocusItem())).toStdString(), "");
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.markTried.popover"); }));
        EXPECT_TRUE(waitUntil([&] {
            return within(w.window()->activeFocusItem(), "mac.reconnect.markTried.popover");
        })) << "the keys are not in the popover: "
            << keysAt(w);
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.reconnect.markTried.popover"); }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitUntil([&] { return keysOnAControl(w); })) << "the keys are on " << keysAt(w);
    }
    {
        // The person snoozed leaves the list; the keys stay on Snooze, ringed, for the next one.
        SCOPED_TRACE("Snooze");
        MacReconnectModel* reconnect = w.model->reconnect();
        ASSERT_TRUE(reach(w, "mac.reconnect.snooze"));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.snoozeMenu.0"); }));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return reconnect->toast().has_value(); })) << "nothing was snoozed";
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.reconnect.snoozeMenu.0"); }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(keysOnAControl(w)) << "the keys are on " << keysAt(w);
    }

    choosePage(w, "people");
    ASSERT_TRUE(reach(w, "mac.orbit.grid"));
    pressKey(w.window(), Qt::Key_Tab);
    // Ctrl+Return to the next person until one with a ring.
    for (int step = 0; step < 40 && !ringOf(*orbit, orbit->focusedRow()); ++step)
        pressKey(w.window(), Qt::Key_Return, Qt::ControlModifier);
    const QString person = orbit->focusedRow();
    ASSERT_TRUE(ringOf(*orbit, person)) << "nobody placed";
    {
        SCOPED_TRACE("a ring key on the grid's line");
        const Ring other = ringOf(*orbit, person) == Ring::second ? Ring::fourth : Ring::second;
        pressKey(w.window(), other == Ring::second ? Qt::Key_2 : Qt::Key_4);
        ASSERT_TRUE(waitUntil([&] { return ringOf(*orbit, person) == other; }))
            << "the ring key placed nobody";
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem* at = w.window()->activeFocusItem();
            return at && identifierOf(at) == "mac.orbit.grid" && orbit->focusedRow() == person;
        })) << "the keys are on "
            << keysAt(w);
    }
    {
        SCOPED_TRACE("a ring pressed in the card");
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
        EXPECT_TRUE(waitForFrames());
        ASSERT_TRUE(reach(w, "mac.orbit.drawer.addType"));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(reach(w, "mac.orbit.drawer.typeChips"));
        const QString type = w.window()->activeFocusItem()->parentItem()->property("type").toString();
        pressKey(w.window(), Qt::Key_Return);
        const QString outer = "mac.orbit.drawer.ring." + type + ".outer";
        ASSERT_TRUE(waitUntil([&] { return w.shows(outer); }));
        ASSERT_TRUE(reach(w, outer));
        pressKey(w.window(), Qt::Key_Return);
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitUntil([&] { return keysOnAControl(w); })) << "the keys are on " << keysAt(w);
        SCOPED_TRACE("the Type taken off again");
        const QString remove = "mac.orbit.drawer.remove." + type;
        ASSERT_TRUE(reach(w, remove));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !w.shows(remove); })) << "the Type stayed";
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitUntil([&] {
            return keysOnAControl(w) && within(w.window()->activeFocusItem(), "mac.orbit.drawer");
        })) << "the keys are on "
            << keysAt(w);
    }
}

// The accessibility events the window sends on their way to the AT-SPI bridge, heard while this
// lives (after the window is open, so the window's own handling of them runs too).
class Heard {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;
        QAccessible::State state;
        QAccessible::Role role;
        // The states a state change is about (a press is one, a tick another); none for others.
        QAccessible::State changed;
    };

    // Through the window's accessibility events as a reader's bridge gets them (alerts_shown.h);
    // on the accessibility bus the bridge is active already, and stays so.
    Heard() : events_(&hear) { events().clear(); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    static QList<Event>& events() {
        static QList<Event> heard;
        return heard;
    }
    void clear() { events().clear(); }
    // The first event of the type about the object (or any object, without one), or null.
    static const Event* of(QAccessible::Event type, const QObject* object = nullptr) {
        for (const Event& event : events())
            if (event.type == type && (!object || event.object == object)) return &event;
        return nullptr;
    }

    // What was heard, for a failure's message.
    static std::string summary() {
        QStringList said;
        for (const Event& event : events())
            if (event.type == QAccessible::Focus || event.type == QAccessible::Selection ||
                event.type == QAccessible::StateChanged)
                said << QString::fromLatin1(
                            QMetaEnum::fromType<QAccessible::Event>().valueToKey(event.type)) +
                            " " + roleWord(event.role) + " \"" + event.name + "\"";
        return said.join(", ").toStdString();
    }

private:
    EventsHeard events_;
    static void hear(QAccessibleEvent* event) {
        if (QAccessibleInterface* face = event->accessibleInterface()) {
            QAccessible::State changed;
            if (event->type() == QAccessible::StateChanged)
                changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            events().push_back({event->type(), face->object(), face->text(QAccessible::Name), face->state(),
                                face->role(), changed});
        }
    }
};

// The last item the keys were heard moving to, or null.
QQuickItem* lastHeardFocus() {
    const Heard::Event* focus = nullptr;
    for (const Heard::Event& event : Heard::events())
        if (event.type == QAccessible::Focus) focus = &event;
    return focus ? qobject_cast<QQuickItem*>(focus->object.data()) : nullptr;
}

// The grid keeps the keys while its focused line moves: a screen reader follows focus, so each
// move is told as focus coming to the row of the person the line is on, focused and selected.
TEST(KeyboardAccessHeard, TheGridsLineMovesAreToldAsFocus) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->rows().size() > 2; }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_NE(grid, nullptr);
    grid->forceActiveFocus(Qt::TabFocusReason);
    Heard heard;
    QStringList people;
    for (int move = 0; move < 2; ++move) {
        heard.clear();
        pressKey(w.window(), Qt::Key_Tab);
        const QString person = orbit->focusedRow();
        ASSERT_FALSE(person.isEmpty());
        ASSERT_FALSE(people.contains(person)) << "Tab did not move the line";
        people << person;
        EXPECT_TRUE(waitUntil([&] {
            const Heard::Event* focus = Heard::of(QAccessible::Focus);
            return focus && focus->object && focus->object->property("rowId").toString() == person;
        })) << "the move to "
            << person.toStdString() << " is not told";
        const Heard::Event* focus = Heard::of(QAccessible::Focus);
        if (!focus) continue;
        EXPECT_EQ(roleWord(focus->role).toStdString(), "Row");
        EXPECT_TRUE(focus->state.focused && focus->state.selected);
        EXPECT_TRUE(focus->name.startsWith(focus->object->property("name").toString()))
            << focus->name.toStdString();
    }
}

// A person with two Types has two lines in one row: Tab from the first to the second stays on
// the row, and a reader is told of the move by the row, named by the line the keys are now on.
TEST(KeyboardAccessHeard, TheGridsLineMovesWithinARowAreTold) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> opened = openPlaceable();
    WindowFixture& w = *opened;
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->rows().size() > 2; }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_NE(grid, nullptr);
    // A drawn person with one line, given a second Type.
    QString person;
    for (const MacPersonRow& row : orbit->rows())
        if (row.lines.size() == 1 && gridRowOf(grid, QString::fromStdString(row.id))) {
            person = QString::fromStdString(row.id);
            break;
        }
    ASSERT_FALSE(person.isEmpty()) << "no row with one line is drawn";
    const std::vector<Layer> missing = orbit->placing().row(person.toStdString())->missingLayers();
    const auto added =
        std::find_if(missing.begin(), missing.end(), [](Layer layer) { return layer != Layer::business; });
    ASSERT_NE(added, missing.end());
    const QString layer = QString::fromStdString(std::string(rawValue(*added)));
    orbit->picker()->tapAddType(person);
    orbit->picker()->pickType(layer);
    orbit->setRing(person, layer, 2);
    ASSERT_EQ(orbit->placing().row(person.toStdString())->lines.size(), 2u);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = gridRowOf(grid, person);
        return row && row->property("lineCount").toInt() == 2;
    })) << "the person has not two lines";
    const QList<int> lines = row->property("lines").value<QList<int>>();
    const GridLine second = GridLine::unpack(lines[1]);
    orbit->focusLine(person, GridLine::unpack(lines[0]).layerName());
    grid->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(waitForFrames());

    Heard heard;
    pressKey(w.window(), Qt::Key_Tab);
    ASSERT_EQ(orbit->focusedRow(), person) << "Tab left the row";
    ASSERT_TRUE(waitUntil([&] {
        const QList<int> now = row->property("lines").value<QList<int>>();
        return now.size() > 1 && GridLine::unpack(now[1]).focused;
    })) << "Tab did not move to the second line";
    const QString said = row->property("name").toString() + " \u00b7 " + second.typeWord();
    EXPECT_TRUE(waitUntil([&] {
        const Heard::Event* focus = Heard::of(QAccessible::Focus, row);
        return focus && focus->name.startsWith(said);
    })) << "the move to the second line is not told as "
        << said.toStdString() << "; heard: " << Heard::summary();
}

// Choosing a row (the page shown from the sidebar's list, a Setup section) changes its selected
// state; that change reaches a screen reader as a selection of the row.
TEST(KeyboardAccessHeard, AChosenRowIsToldAsSelected) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    struct Case {
        const char* name;
        const char* page;
        const char* shownBy;
        const char* row;
        int downs;
    };
    const Case cases[] = {{"the sidebar's list", "home", "mac.home", "mac.sidebar.keys", 1},
                          {"a Setup section", "setup", "mac.setup", "mac.setup.row.tags", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.context()->selectItem(c.page);
        ASSERT_TRUE(waitUntil([&] { return w.shows(c.shownBy); }));
        EXPECT_TRUE(waitForFrames());
        QQuickItem* row = stopAt(w.find(c.row));
        ASSERT_NE(row, nullptr);
        row->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < c.downs; ++i) pressKey(w.window(), Qt::Key_Down);
        ASSERT_FALSE(QAccessible::queryAccessibleInterface(row)->state().selected);
        Heard heard;
        pressKey(w.window(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return QAccessible::queryAccessibleInterface(row)->state().selected; }));
        const Heard::Event* selection = Heard::of(QAccessible::Selection, row);
        ASSERT_NE(selection, nullptr) << "choosing is not told; heard: " << Heard::summary();
        EXPECT_TRUE(selection->state.selected);
    }
}

// Ticks and choices are heard as drawn while a screen reader listens, on a page made then and
// after a reader starts again (Qt writes each button's own state over what the control says
// whenever accessibility starts for it).
TEST(KeyboardAccessHeard, TicksAndChoicesAreHeardWhileAScreenReaderListens) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    const Heard listening;
    ASSERT_TRUE(showPage(w, "reconnect", "mac.reconnect.split.all"));
    QQuickItem* chosen = stopAt(w.find("mac.reconnect.split.all"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(waitUntil([&] { return QAccessible::queryAccessibleInterface(chosen)->state().checked; }))
        << "the chosen split is heard as not chosen";
    QAccessible::setActive(false);
    QAccessible::setActive(true);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chosen)->state().checked)
        << "the chosen split is heard as not chosen";
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chosen)->state().checked);
}

// Return on a person in the grid opens their card; the grid keeps Tab for placing, so the keys
// go into the card, and come back to the grid when Escape closes it.
TEST(KeyboardAccessHeard, ACardOpenedFromTheGridHasTheKeys) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_NE(grid, nullptr);
    grid->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Tab);
    ASSERT_FALSE(orbit->focusedRow().isEmpty());
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); })) << "Return opened no card";
    const auto inCard = [&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && within(at, "mac.orbit.drawer") && ModalFocus::isStop(at);
    };
    EXPECT_TRUE(waitUntil(inCard)) << "the keys are on "
                                   << (w.window()->activeFocusItem()
                                           ? identifierOf(w.window()->activeFocusItem()).toStdString()
                                           : "nothing");
    if (inCard()) {
        const QString fault = faultOf(w, w.window()->activeFocusItem());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
    // Space on a tag's chip puts the tag on or takes it off; the chips are made again, and the
    // keys stay on that tag.
    const QString person = orbit->openPersonText();
    ASSERT_TRUE(reach(w, "mac.orbit.drawer.tags"));
    const QString tag = focusedTag(w);
    ASSERT_FALSE(tag.isEmpty());
    const bool tagged = orbit->labels()->hasTag(person, tag);
    pressKey(w.window(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return orbit->labels()->hasTag(person, tag) != tagged; }))
        << tag.toStdString();
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil([&] { return inCard() && focusedTag(w) == tag; }))
        << "after tagging the keys are on "
        << (w.window()->activeFocusItem() ? identifierOf(w.window()->activeFocusItem()).toStdString()
                                          : "nothing");
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); })) << "Escape left the card open";
    EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }))
        << "the keys went to "
        << (w.window()->activeFocusItem() ? identifierOf(w.window()->activeFocusItem()).toStdString()
                                          : "nothing");
}

// The first read's sheet holds the keys itself, and Return there is "Show me": when People takes
// its place, the keys come to a named stop rather than to nothing.
TEST(KeyboardAccessHeard, ReturnOnTheFirstReadLeavesTheKeysOnAStop) {
    QAccessible::setActive(true);
    WindowFixture w;
    ASSERT_TRUE(firstReadEnded(w));
    QQuickItem* sheet = w.find("mac.first.reading");
    ASSERT_NE(sheet, nullptr);
    sheet->forceActiveFocus(Qt::OtherFocusReason);
    ASSERT_EQ(w.window()->activeFocusItem(), sheet);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.first.reading"); })) << "Return did not show People";
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->isVisible() && ModalFocus::isStop(at);
    })) << "the keys are on "
        << (w.window()->activeFocusItem() ? w.window()->activeFocusItem()->metaObject()->className()
                                          : "nothing");
}

// The pair sheet opens with the keys in its code field, where the iPhone's code is typed.
TEST(KeyboardAccessHeard, ThePairSheetOpensOnTheCodeField) {
    QAccessible::setActive(true);
    WindowFixture w;
    ASSERT_TRUE(showPage(w, "home", "mac.first.reading"));
    QQuickItem* keys = w.find("mac.sidebar.keys");
    ASSERT_NE(keys, nullptr);
    keys->forceActiveFocus(Qt::TabFocusReason);
    Heard heard;
    w.model->setPairFlowOpen(true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.pair.code.input"); }));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->objectName() == "mac.pair.code.input";
    })) << "the keys are on "
        << (w.window()->activeFocusItem() ? identifierOf(w.window()->activeFocusItem()).toStdString()
                                          : "nothing");
    EXPECT_TRUE(waitForFrames());
    // On the way in they pass through nothing a screen reader would announce outside the sheet.
    for (const Heard::Event& event : Heard::events()) {
        auto* item = qobject_cast<QQuickItem*>(event.object.data());
        if (event.type == QAccessible::Focus && item && item != w.window()->contentItem())
            EXPECT_TRUE(within(item, "mac.pairFlow"))
                << "focus is told on " << identifierOf(item).toStdString();
    }
}

// The words of the alerts shown while the Heard lived, as they were as each showed.
QStringList alertsShown() {
    QStringList said;
    for (const Heard::Event& event : Heard::events())
        if (event.role == QAccessible::AlertMessage && event.type == QAccessible::ObjectShow)
            said << event.name;
    return said;
}

// The dialogs around the item that a screen reader announces without a name.
QStringList unnamedDialogsAround(QQuickItem* item) {
    QStringList unnamed;
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
        if (face && face->role() == QAccessible::Dialog && face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(at->metaObject()->className());
    }
    return unnamed;
}

// The send queue's sheet is a dialog named by its heading while it runs, and by the summary's
// title once it is done.
TEST(KeyboardAccessHeard, TheSendQueuesSheetIsNamedByItsHeading) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    QQuickItem* layer = openSendQueueByKeys(w, 2);
    ASSERT_NE(layer, nullptr);
    ComposePageModel* compose = w.context()->composePage();
    const auto dialogName = [&] {
        for (QQuickItem* at = w.window()->activeFocusItem(); at; at = at->parentItem())
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
                face && face->role() == QAccessible::Dialog)
                return face->text(QAccessible::Name);
        return QString();
    };
    EXPECT_EQ(unnamedDialogsAround(w.window()->activeFocusItem()), QStringList{});
    EXPECT_EQ(dialogName().toStdString(), compose->kicker().toStdString());
    for (int step = 0; step < 2 && !compose->queueDone(); ++step) {
        ASSERT_TRUE(reach(w, "mac.compose.sheet.skip"));
        pressKey(w.window(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return compose->queueDone(); }));
    EXPECT_TRUE(waitUntil([&] {
        return !compose->doneTitle().isEmpty() && dialogName() == compose->doneTitle();
    })) << dialogName().toStdString();
}

// A phone stand-in's store for a pull: its sample items, always current.
class SamplePhoneStore : public PhoneStore {
public:
    explicit SamplePhoneStore(SyncPhoneItems items) : items_(std::move(items)) {}
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return items_; }

private:
    SyncPhoneItems items_;
};

// The phone's store a pairing by code pulls with, made of the sample's phone side.
using PhoneOf = std::function<std::unique_ptr<SyncPhoneStore>(const SamplePhoneSide& side)>;

// From the first run's Home: the pair sheet opened, the code typed and Return, then the sample's
// phone pairs with that code and makes its first sync, which ends the sheet. `heard` listens from
// the code's first key. The phone holds the sample's people, or what `phoneOf` makes of its side.
// `openSheet`, when given, opens the sheet from where the window is instead; `beforeTheSync` is
// called once the code has been sent, before the phone pairs.
void pairByCodeFromTheKeys(WindowFixture& w, std::optional<Heard>& heard, const PhoneOf& phoneOf = {},
                           const std::function<void()>& openSheet = {},
                           const std::function<void()>& beforeTheSync = {}) {
    if (openSheet) {
        openSheet();
    } else {
        ASSERT_TRUE(showPage(w, "home", "mac.first.reading"));
        w.model->setPairFlowOpen(true);
    }
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->objectName() == "mac.pair.code.input";
    }));
    heard.emplace();
    for (const char key : std::string("ABCDEFGH")) pressKey(w.window(), key);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.model->sync() && w.model->sync()->port().has_value(); }));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*w.model->sync()->port()));
    ASSERT_TRUE(route);
    if (beforeTheSync) beforeTheSync();
    std::thread phone([&] {
        const SyncSecrets secrets =
            SyncClient::pair("ABCDEFGH", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
        const SamplePhoneSide side = makeSamplePhoneSide(w.fixture.summary, secrets.handleSalt);
        const std::unique_ptr<SyncPhoneStore> store =
            phoneOf ? phoneOf(side)
                    : std::make_unique<SamplePhoneStore>(SyncPhoneItems{side.push.items, side.push.counts});
        SyncClient::pull(secrets, *store, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                         SyncWire::version, 7, true);
    });
    const bool closed = waitUntil([&] { return !w.shows("mac.pairFlow.sheet"); });
    phone.join();
    ASSERT_TRUE(closed) << "the first sync left the pair sheet up";
}

// Pairing by code from the keyboard: when the phone's first sync ends the pair sheet, that the
// pairing worked is told as a toast is, in the words the sheet shows for it. The first read's
// sheet the pair sheet was opened over has given way to the paired Home, so the keys go to that
// page's first stop, where a screen reader hears them, not to the sidebar.
TEST(KeyboardAccessHeard, APairingThatWorkedIsTold) {
    QAccessible::setActive(true);
    WindowFixture w;
    std::optional<Heard> heard;
    pairByCodeFromTheKeys(w, heard);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] {
        const QStringList shown = alertsShown();
        return std::any_of(shown.begin(), shown.end(),
                           [](const QString& said) { return said.startsWith(MacCopy::pairedTitle); });
    })) << "the pairing is not told; alerts: "
        << alertsShown().join(" | ").toStdString();
    EXPECT_TRUE(told(w, MacCopy::pairedTitle));
    EXPECT_FALSE(w.shows("mac.first.reading"));
    EXPECT_TRUE(keysComeToAStopWithin(w, "mac.home")) << "the keys are on " << keysAt(w);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil([&] { return lastHeardFocus() == w.window()->activeFocusItem(); }))
        << "heard: " << Heard::summary() << "; the keys are on " << keysAt(w);
}

// Return on the first read's sheet ("Show me") shows People with the keys on its first stop, and
// that stop is what a screen reader hears, not the sidebar's row. (Once paired there is no such
// sheet: Home is the paired Home, and the pairing's own test says where the keys go.)
TEST(KeyboardAccessHeard, ShowMeIsHeardOnPeoplesFirstStop) {
    QAccessible::setActive(true);
    WindowFixture w;
    ASSERT_TRUE(firstReadEnded(w));
    w.find("mac.first.reading")->forceActiveFocus(Qt::OtherFocusReason);
    Heard heard;
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.first.reading"); })) << "Return did not show People";
    EXPECT_TRUE(keysComeToAStopWithin(w, "mac.orbit")) << "the keys are on " << keysAt(w);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil([&] { return lastHeardFocus() == w.window()->activeFocusItem(); }))
        << "heard: " << Heard::summary() << "; the keys are on " << keysAt(w);
}

// Typing in the Composer's search tells what it keeps (its first row, under its section's
// title, or that nothing matches) while the keys stay in the field.
TEST(KeyboardAccessHeard, TheComposersSearchTellsWhatItFinds) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "compose", "mac.compose.search"));
    ComposeTargetsModel* targets =
        w.find("mac.compose.targets")->property("model").value<ComposeTargetsModel*>();
    ASSERT_NE(targets, nullptr);
    ASSERT_TRUE(waitUntil([&] { return targets->rowCount() > 0; }));
    QQuickItem* field = w.find("mac.compose.search");
    // The first letters of the second row's title, so the search keeps fewer rows than before.
    QString typed;
    for (int row = 1; row < targets->rowCount() && typed.isEmpty(); ++row)
        for (const QChar letter :
             targets->data(targets->index(row), ComposeTargetsModel::TitleRole).toString()) {
            const bool ascii = letter.unicode() < 128 && letter.isLetter();
            if (ascii && typed.size() < 3)
                typed += letter;
            else if (!typed.isEmpty())
                break;
        }
    ASSERT_FALSE(typed.isEmpty());
    struct Case {
        const char* name;
        QString typed;
        bool finds;
    };
    const Case cases[] = {{"a word that is found", typed, true}, {"one that is not", "Zqxj", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->forceActiveFocus(Qt::TabFocusReason);
        pressKey(w.window(), Qt::Key_A, Qt::ControlModifier);
        pressKey(w.window(), Qt::Key_Backspace);
        Heard heard;
        for (const QChar key : c.typed) pressKey(w.window(), key.toLatin1());
        ASSERT_TRUE(waitUntil([&] { return !alertsShown().isEmpty(); }))
            << "what the search keeps is not told; heard: " << Heard::summary();
        const QString said = alertsShown().back();
        if (c.finds) {
            ASSERT_GT(targets->rowCount(), 0);
            EXPECT_EQ(
                said.toStdString(),
                (targets->data(targets->index(0), ComposeTargetsModel::SectionRole).toString() + " \u00B7 " +
                 targets->data(targets->index(0), ComposeTargetsModel::TitleRole).toString())
                    .toStdString());
        } else {
            EXPECT_EQ(targets->rowCount(), 0);
            EXPECT_EQ(said.toStdString(),
                      w.find("mac.compose.nothing")->property("text").toString().toStdString());
        }
        EXPECT_TRUE(field->hasActiveFocus()) << "the keys left the search field";
        // Once per search, not once per key.
        EXPECT_EQ(alertsShown().size(), 1) << alertsShown().join(" | ").toStdString();
    }
}

// No description says again what the name or the state already says: the window's (its title),
// a search field's (its placeholder, which Qt sets again whenever accessibility starts) and the
// grid's tick boxes ("checked", "unchecked").
TEST(KeyboardAccessHeard, NoDescriptionRepeatsTheNameOrTheState) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    const Heard listening;
    QAccessible::setActive(false);
    QAccessible::setActive(true);
    for (const char* page : {"people", "compose"}) {
        SCOPED_TRACE(page);
        w.context()->selectItem(page);
        ASSERT_TRUE(waitUntil([&] { return w.shows(pageShownBy(page)); }));
        if (QString::fromLatin1(page) == "people")
            ASSERT_TRUE(waitUntil([&] { return w.model->orbit()->rows().size() > 2; }));
        EXPECT_TRUE(waitForFrames());
        QList<QAccessibleInterface*> all{QAccessible::queryAccessibleInterface(w.window())};
        collectAccessible(all.front(), all);
        QStringList faults;
        for (QAccessibleInterface* face : all) {
            const QString name = face->text(QAccessible::Name);
            const QString description = face->text(QAccessible::Description);
            if (description.isEmpty()) continue;
            if (description == name || description == "checked" || description == "unchecked")
                faults << roleWord(face->role()) + " \"" + name + "\" described \"" + description + "\"";
        }
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

// Choosing a Setup section is told once, by the row's one accessible object, not again by the
// row its keyboard stop stands in for.
TEST(KeyboardAccessHeard, ChoosingASetupSectionIsToldOnce) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "setup"));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* row = w.find("mac.setup.row.tags");
    QQuickItem* stop = stopAt(row);
    ASSERT_NE(stop, nullptr);
    stop->forceActiveFocus(Qt::TabFocusReason);
    Heard heard;
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return QAccessible::queryAccessibleInterface(stop)->state().selected; }));
    EXPECT_TRUE(waitForFrames());
    QStringList told;
    for (const Heard::Event& event : Heard::events())
        if (event.type == QAccessible::Selection && (event.object == row || event.object == stop))
            told << (event.object == stop ? "the stop" : "the row");
    EXPECT_EQ(told, QStringList{"the stop"}) << Heard::summary();
}

}  // namespace keyboard_access_heard

namespace keyboard_access_tab_alone {
// `everyPopupStop`: the walk ends by pressing every stop of every popup of People.
void walkTheHardStepsByTabAlone(WindowFixture& w, bool everyPopupStop = true);
}  // namespace keyboard_access_tab_alone

namespace keyboard_access_full_book {

using namespace keyboard_access_test;
using namespace keyboard_access_heard;

// A book that overflows every list of the window at its opening size: more chats than the
// Composer and Crews show at once, more people than the first run's table shows, a full day of
// Reconnect. Small enough to read in a few seconds on a sanitizer build.
SampleSourceOptions fullBook() {
    SampleSourceOptions options = SampleSourceOptions::tiny();
    options.people = 90;
    options.messages = 4000;
    options.calls = 400;
    options.cards = 70;
    options.groupChats = 24;
    return options;
}

// The full book in its first run: the list A to Z on People.
std::unique_ptr<WindowFixture> firstRunOnAFullBook() {
    return std::make_unique<WindowFixture>(
        QStringList{}, std::function<void(MacModel&)>{},
        [](ModelFixture& fixture) { fixture.summary = generateSampleSource(fixture.source(), fullBook()); });
}

// The full book paired with its phone, past the first read.
std::unique_ptr<WindowFixture> pairedOnAFullBook() {
    return std::make_unique<WindowFixture>(QStringList{}, pastTheFirstRead, [](ModelFixture& fixture) {
        fixture.summary = generateSampleSource(fixture.source(), fullBook());
        pairWithSamplePhone(fixture);
    });
}

// The row of the list the item is in: the list's delegate that holds it.
QQuickItem* rowOf(QQuickItem* list, QQuickItem* item) {
    auto* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->parentItem() == content)
            return at == list->property("headerItem").value<QQuickItem*>() ||
                           at == list->property("footerItem").value<QQuickItem*>()
                       ? nullptr
                       : at;
    return nullptr;
}

// The rows of a list model whose role holds the value; every row without a role.
int rowsWith(const QAbstractItemModel* model, const QByteArray& role, const QString& value) {
    if (role.isEmpty()) return model->rowCount();
    const int key = model->roleNames().key(role, -1);
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        rows += model->data(model->index(row, 0), key).toString() == value;
    return rows;
}

struct ListCase {
    const char* name;
    bool paired;
    const char* page;
    const char* list;
    // The rows Tab stops in: those whose role holds the value (all, without a role).
    QByteArray role;
    QString value;
};

// Waits until the list's rows are longer than its view: the Composer's come from an index made on
// the readers' pool, which the model's settling does not wait for.
bool fills(QQuickItem* list) {
    return waitUntil([&] { return list->property("contentHeight").toReal() > list->height(); });
}

// One list from the keys alone: Tab goes from its first row to its last, in the order the rows
// are drawn, each row scrolled into view as it gets the keys, before it leaves the list.
void tabThroughTheList(WindowFixture& w, const ListCase& c) {
    SCOPED_TRACE(c.name);
    w.context()->selectItem(c.page);
    ASSERT_TRUE(waitUntil([&] { return w.shows(c.list); })) << c.list;
    // The lists are walked once they are whole: the group chats scanned, the names read.
    if (c.paired) {
        auto* crews = w.context()->property("crews").value<QObject*>();
        ASSERT_TRUE(waitUntil([&] { return crews->property("threadsScanned").toBool(); }));
    }
    settle(*w.model);
    EXPECT_TRUE(waitForFrames());
    QQuickItem* list = w.find(c.list);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(fills(list)) << "the book does not fill the list";
    auto* model = list->property("model").value<QAbstractItemModel*>();
    const int rows = model ? rowsWith(model, c.role, c.value) : list->property("count").toInt();
    ASSERT_GT(rows, 0);

    // Into the list from the sidebar, then along it until Tab leaves it.
    QQuickItem* sidebarKeys = w.find("mac.sidebar.keys");
    sidebarKeys->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem* at = nullptr;
    for (int step = 0; step < 100 && !(at && rowOf(list, at)); ++step) {
        pressKey(w.window(), Qt::Key_Tab);
        at = w.window()->activeFocusItem();
    }
    ASSERT_TRUE(at && rowOf(list, at)) << "Tab does not reach the list's rows";
    QList<qreal> reached;
    QStringList faults;
    QString last;
    for (int step = 0; step < 20 * rows && at && rowOf(list, at); ++step) {
        const qreal y = rowOf(list, at)->y();
        if (reached.isEmpty() || reached.back() != y) {
            if (!reached.isEmpty() && y < reached.back())
                faults << QStringLiteral("Tab went back up the list after row %1").arg(reached.size());
            reached << y;
        }
        if (!middleShown(w, at)) faults << identifierOf(at) + ": focused out of sight";
        last = identifierOf(at);
        pressKey(w.window(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        at = w.window()->activeFocusItem();
    }
    faults.removeDuplicates();
    EXPECT_EQ(reached.size(), rows) << "Tab left the list for "
                                    << (at ? identifierOf(at).toStdString() : "nothing") << " after "
                                    << last.toStdString() << " " << (at ? at->metaObject()->className() : "")
                                    << " "
                                    << (at && at->parentItem() ? at->parentItem()->metaObject()->className()
                                                               : "");
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The lists of a paired book.
const ListCase pairedLists[] = {
    // A person the phone alone knows, with no number or address here, has no buttons.
    {"the Composer's chats and people", true, "compose", "mac.compose.targets", "canAdd", "true"},
    {"the Crews page's chats", true, "crews", "mac.crews", {}, {}},
};

// Each list of a full book from the keys alone, reached to its last row.
TEST(KeyboardAccessFullBook, TabReachesEveryRowOfEachListInOrderAndInView) {
    QAccessible::setActive(true);
    for (const ListCase& c : pairedLists) {
        const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
        tabThroughTheList(*window, c);
    }
    const std::unique_ptr<WindowFixture> window = firstRunOnAFullBook();
    tabThroughTheList(*window,
                      {"the first run's people", false, "people", "mac.orbit.alone.table", "kind", "person"});
}

// Turned by the wheel down to its foot and back up to its head, a list makes its top rows again
// going up, the nearest first: Tab still goes down the rows in the order they are drawn.
TEST(KeyboardAccessFullBook, TabGoesDownTheRowsMadeAgainAsTheWheelTurnsBack) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
    WindowFixture& w = *window;
    const ListCase& c = pairedLists[0];
    w.context()->selectItem(c.page);
    ASSERT_TRUE(waitUntil([&] { return w.shows(c.list); }));
    settle(*w.model);
    EXPECT_TRUE(waitForFrames());
    QQuickItem* list = w.find(c.list);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(fills(list)) << "the book does not fill the list";
    const QPointF over = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    ulong stamp = 0;
    const auto turnUntil = [&](int delta, const char* end) {
        // A notch's flick is cut short by the next a frame later: on a fast build that is a
        // frame of a millisecond or so, and each notch moves the list some ten pixels.
        for (int notch = 0; notch < 4000 && !list->property(end).toBool(); ++notch) {
            QWheelEvent wheel(over, w.window()->mapToGlobal(over), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(++stamp * 100);
            QCoreApplication::sendEvent(w.window(), &wheel);
            EXPECT_TRUE(waitForFrames());
        }
        EXPECT_TRUE(waitUntil([&] { return !list->property("moving").toBool(); }));
        return list->property(end).toBool();
    };
    ASSERT_TRUE(turnUntil(-120, "atYEnd")) << "the wheel did not reach the list's foot";
    ASSERT_TRUE(turnUntil(120, "atYBeginning")) << "the wheel did not reach the list's head";
    tabThroughTheList(w, c);
}

// Reconnect's list of a full day is one Tab stop moved by Down: each person it selects is the
// row with the keys, scrolled into view, down to the last.
TEST(KeyboardAccessFullBook, DownReachesEveryPersonOfReconnectInView) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
    WindowFixture& w = *window;
    ASSERT_TRUE(showPage(w, "reconnect", "mac.reconnect.list"));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* list = w.find("mac.reconnect.list");
    ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the day does not fill the list";
    list->forceActiveFocus(Qt::TabFocusReason);
    QStringList faults;
    QStringList people;
    for (int step = 0; step < 200; ++step) {
        QQuickItem* at = w.window()->activeFocusItem();
        if (!at || !rowOf(list, at)) {
            faults << "the keys left the rows for " + (at ? identifierOf(at) : QStringLiteral("nothing"));
            break;
        }
        if (!middleShown(w, at)) faults << spokenName(at) + ": focused out of sight";
        const QString person = at->property("key").toString();
        if (!people.isEmpty() && people.back() == person) break;
        people << person;
        pressKey(w.window(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    auto* rows = list->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(people.size(), rows->rowCount() - rowsWith(rows, "header", "true"))
        << people.join(", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The row item of the grid for the person, when it is built and shown.
QQuickItem* gridRowOf(QQuickItem* grid, const QString& person) {
    QQuickItem* row = nullptr;
    std::function<void(QQuickItem*)> find = [&](QQuickItem* at) {
        if (at->objectName() == "mac.orbit.row" && at->property("rowId").toString() == person &&
            at->isVisible())
            row = at;
        for (const QList<QQuickItem*> children = at->childItems(); auto* child : children) find(child);
    };
    find(grid);
    return row;
}

// A tick in People from the keys and from a screen reader: Space on the focused line ticks the
// person (and takes the tick off again) without opening the card; the row's check box ticks on
// its toggle action.
TEST(KeyboardAccessFullBook, ATickInPeopleNeedsNoMouse) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    grid->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Tab);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    const auto ticked = [&] { return orbit->placing().selection().count(person.toStdString()) > 0; };
    ASSERT_FALSE(ticked());
    for (const bool after : {true, false}) {
        pressKey(w.window(), Qt::Key_Space);
        EXPECT_TRUE(waitUntil([&] { return ticked() == after; })) << "Space on the line does not tick";
        EXPECT_TRUE(orbit->openPersonText().isEmpty()) << "Space opened the card";
    }
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = gridRowOf(grid, person)) != nullptr; }));
    QAccessibleInterface* box = nullptr;
    QList<QAccessibleInterface*> under;
    collectAccessible(QAccessible::queryAccessibleInterface(row), under);
    for (QAccessibleInterface* face : under)
        if (face->role() == QAccessible::CheckBox) box = face;
    ASSERT_NE(box, nullptr) << "the row has no check box";
    ASSERT_NE(box->actionInterface(), nullptr);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(waitUntil(ticked)) << "the check box's toggle ticks nothing";
}

// A ring key re-sorts the grid, and the focused line goes with its person, here past the rows in
// view: the list follows it into view and a reader is told where it went, by focus on its row
// and an alert that says the row it is now.
TEST(KeyboardAccessFullBook, ALineARingKeyMovesIsFollowedAndTold) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
    WindowFixture& w = *window;
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    auto* people =
        qobject_cast<PeopleGridModel*>(w.find("mac.orbit.grid.rows")->property("model").value<QObject*>());
    ASSERT_NE(people, nullptr);
    // A line below the top row (the list keeps its top row's person at the top).
    grid->forceActiveFocus(Qt::TabFocusReason);
    for (int step = 0; step < 10 && people->indexOf(orbit->focusedRow()) < 1; ++step)
        pressKey(w.window(), Qt::Key_Tab);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    const int before = people->indexOf(person);
    ASSERT_GT(before, 0);
    int lastShown = before;
    while (gridRowOf(grid, people->idAt(lastShown + 1)) &&
           middleShown(w, gridRowOf(grid, people->idAt(lastShown + 1))))
        ++lastShown;
    Heard heard;
    pressKey(w.window(), Qt::Key_5);
    ASSERT_TRUE(waitUntil([&] { return people->indexOf(person) != before; })) << "the ring key moved nobody";
    const int after = people->indexOf(person);
    ASSERT_GT(after, lastShown) << "the line stayed among the rows in view";
    ASSERT_EQ(orbit->focusedRow(), person);
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* row = gridRowOf(grid, person);
        return row && middleShown(w, row);
    })) << "the line moved out of sight, to row "
        << after + 1;
    EXPECT_TRUE(waitUntil([&] {
        const Heard::Event* focus = Heard::of(QAccessible::Focus);
        return focus && focus->object && focus->object->property("rowId").toString() == person;
    })) << "focus on the moved row is not told; heard: "
        << Heard::summary();
    const QString where = QStringLiteral("row %1 of %2").arg(after + 1).arg(people->rowCount());
    EXPECT_TRUE(waitUntil([&] {
        for (const Heard::Event& event : Heard::events())
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::AlertMessage &&
                event.name.contains(where))
                return true;
        return false;
    })) << "where the line went ("
        << where.toStdString() << ") is not told; heard: " << Heard::summary();
}

// The keys each enabled shortcut of the window listens for (its items in the window or kept out
// of it, its popups too), in portable text.
QMultiHash<QString, QString> enabledShortcuts(const WindowFixture& w) {
    QMultiHash<QString, QString> keys;
    QObjectList all = w.window()->contentItem()->findChildren<QObject*>();
    for (QObject* object : w.window()->findChildren<QObject*>())
        if (!all.contains(object)) all << object;
    for (QObject* object : all) {
        if (!object->inherits("QQuickShortcut") || !object->property("enabled").toBool()) continue;
        QVariantList sequences = object->property("sequences").toList();
        if (sequences.isEmpty()) sequences << object->property("sequence");
        QString owner;
        for (QObject* at = object; at && owner.isEmpty(); at = at->parent()) owner = at->objectName();
        QSet<QString> own;
        for (const QVariant& sequence : sequences) {
            QList<QKeySequence> bound;
            if (sequence.metaType().id() == QMetaType::QString)
                bound << QKeySequence::fromString(sequence.toString());
            else if (sequence.metaType().id() == QMetaType::QKeySequence)
                bound << sequence.value<QKeySequence>();
            else if (sequence.canConvert<int>() && sequence.toInt() > 0)
                bound << QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(sequence.toInt()));
            for (const QKeySequence& key : bound)
                if (!key.isEmpty()) own.insert(key.toString(QKeySequence::PortableText));
        }
        for (const QString& key : own) keys.insert(key, owner);
    }
    return keys;
}

// The keys that two enabled shortcuts listen for at once: Qt fires neither.
QStringList sharedShortcuts(const WindowFixture& w) {
    const QMultiHash<QString, QString> keys = enabledShortcuts(w);
    QStringList shared;
    for (const QString& key : keys.uniqueKeys())
        if (keys.count(key) > 1) shared << key + " (" + QStringList(keys.values(key)).join(", ") + ")";
    return shared;
}

// At every moment of a walk through the pages no two enabled shortcuts share a key, with a
// People toast offering Undo (it stays until dismissed) while Reconnect offers its own Undo:
// Ctrl+Z there undoes Reconnect's act.
TEST(KeyboardAccessFullBook, NoTwoEnabledShortcutsShareAKey) {
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    const auto check = [&](const QString& moment) {
        const QStringList shared = sharedShortcuts(w);
        EXPECT_TRUE(shared.isEmpty()) << moment.toStdString() << ": " << shared.join("; ").toStdString();
    };
    for (const QString& row : sidebarRows()) {
        choosePage(w, row);
        check(row);
    }
    // A placing on People leaves its toast up, with Undo.
    choosePage(w, "people");
    w.find("mac.orbit.grid")->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Tab);
    pressKey(w.window(), Qt::Key_3);
    ASSERT_TRUE(waitUntil([&] { return orbit->notice()->shown(); })) << "the ring key placed nobody";
    check("People's toast");
    for (const QString& row : sidebarRows()) {
        choosePage(w, row);
        check(row + ", with People's toast");
    }
    // Reconnect's own act, with its own Undo.
    MacReconnectModel* reconnect = w.model->reconnect();
    choosePage(w, "reconnect");
    ASSERT_TRUE(waitUntil([&] { return reconnect->selectedRow().has_value(); }));
    ASSERT_TRUE(reach(w, "mac.reconnect.snooze"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.snoozeMenu.0"); }));
    pressKey(w.window(), Qt::Key_Down);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return reconnect->toast().has_value() && reconnect->toast()->undo.has_value(); }));
    check("Reconnect's toast, with People's toast");
    pressKey(w.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] {
        return !reconnect->toast().has_value() || !reconnect->toast()->undo.has_value();
    })) << "Ctrl+Z did not undo on Reconnect";
    EXPECT_TRUE(orbit->notice()->shown()) << "Ctrl+Z on Reconnect undid the placing on People";
}

// A card opened from the Orbit tray takes the keys (the tray is made again as it opens): its
// first stop has them, and Escape gives them back to the tray's row of the person.
TEST(KeyboardAccessFullBook, ACardFromTheOrbitTrayHasTheKeys) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    choosePage(w, "orbit");
    ASSERT_TRUE(reach(w, "mac.orbit.map.tray"));
    pressKey(w.window(), Qt::Key_Return);
    const QString person = orbit->openPersonText();
    ASSERT_FALSE(person.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && within(at, "mac.orbit.drawer") && ModalFocus::isStop(at);
    })) << "the keys are on "
        << keysAt(w);
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); })) << "Escape left the card open";
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* at = w.window()->activeFocusItem();
        return at && at->parentItem() && at->parentItem()->objectName() == "mac.orbit.map.tray" &&
               at->parentItem()->property("rowId").toString() == person;
    })) << "the keys are on "
        << keysAt(w);
}

// The first sync of a pairing by code on a full book ends the pair sheet and is told, by the
// window's own alert that the pairing worked.
TEST(KeyboardAccessFullBook, APairingThatWorkedOnAFullBookIsTold) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = firstRunOnAFullBook();
    WindowFixture& w = *window;
    std::optional<Heard> heard;
    pairByCodeFromTheKeys(w, heard);
    if (HasFatalFailure()) return;
    QObject* told = w.find("mac.pair.told");
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(waitUntil([&] {
        const Heard::Event* shown = Heard::of(QAccessible::ObjectShow, told);
        return shown && shown->name.startsWith(MacCopy::pairedTitle);
    })) << "the pairing is not told; heard: "
        << Heard::summary();
}

// The state changes a screen reader hears as they happen, through the events sent: Setup's
// "More" opening and closing, and one change of "Open at login" for each Space, once the login
// entry is written (a press of the switch is a change of its own, of another state).
TEST(KeyboardAccessFullBook, StateChangesAreSentAsTheyHappen) {
    QAccessible::setActive(true);
    WindowFixture w({}, pairPastFirstRun);
    ASSERT_TRUE(showPage(w, "setup"));
    stopAt(w.find("mac.setup.row.sync"))->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.more"); }));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* more = stopAt(w.find("mac.sync.more"));
    ASSERT_NE(more, nullptr);
    more->forceActiveFocus(Qt::TabFocusReason);
    const auto statesOf = [](const QObject* object) {
        QList<QAccessible::State> states;
        for (const Heard::Event& event : Heard::events())
            if (event.type == QAccessible::StateChanged && event.object == object) states << event.state;
        return states;
    };
    {
        Heard heard;
        for (const bool expanded : {true, false}) {
            heard.clear();
            pressKey(w.window(), Qt::Key_Return);
            EXPECT_TRUE(waitUntil([&] {
                const QList<QAccessible::State> states = statesOf(more);
                return states.size() == 1 && states.front().expanded == expanded &&
                       states.front().collapsed == !expanded;
            })) << (expanded ? "opening" : "closing")
                << " is not sent; heard: " << Heard::summary();
        }
    }
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.openAtLogin"); }));
    QQuickItem* login = w.find("mac.sync.openAtLogin");
    login->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_FALSE(login->property("checked").toBool());
    MacSync* sync = w.model->sync();
    ASSERT_NE(sync, nullptr);
    Heard heard;
    for (const bool on : {true, false}) {
        heard.clear();
        pressKey(w.window(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] {
            return sync->openAtLogin() == on && login->property("checked").toBool() == on;
        })) << "Space did not turn the entry "
            << (on ? "on" : "off");
        EXPECT_TRUE(waitForFrames());
        QList<bool> ticks;
        for (const Heard::Event& event : Heard::events())
            if (event.type == QAccessible::StateChanged && event.object == login && event.changed.checked)
                ticks << event.state.checked;
        EXPECT_EQ(ticks, QList<bool>{on}) << "one Space; heard: " << Heard::summary();
    }
}

// The words of an accessible object for a message: its role, name and identifier.
QString whereIs(QAccessibleInterface* face) {
    auto* item = qobject_cast<QQuickItem*>(face->object());
    return roleWord(face->role()) + " \"" + face->text(QAccessible::Name) + "\" (" +
           (item ? identifierOf(item) : QString()) + ")";
}

// Whether the object's action does something: its QML handles it, the control has its own
// handling, or Qt's for the role (a focus for a focusable object, a tick written to `checked`).
bool actionWorks(QAccessibleInterface* face, const QString& action) {
    auto* item = qobject_cast<QQuickItem*>(face->object());
    if (!item) return true;
    if (action == QAccessibleActionInterface::setFocusAction()) return face->state().focusable;
    const QAccessible::Role role = face->role();
    // A check box or radio button is ticked by its press.
    const QString asked = action == QAccessibleActionInterface::toggleAction() &&
                                  (role == QAccessible::CheckBox || role == QAccessible::RadioButton)
                              ? QAccessibleActionInterface::pressAction()
                              : action;
    if (auto* attached = qobject_cast<QQuickAccessibleAttached*>(
            qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false))) {
        QStringList handled;
        attached->availableActions(&handled);
        if (handled.contains(asked)) return true;
    }
    if (item->metaObject()->indexOfMethod(("accessible" + asked.toLatin1() + "Action()").constData()) >= 0)
        return true;
    if (item->inherits("QQuickAbstractButton") && asked == QAccessibleActionInterface::pressAction())
        return true;
    return false;
}

// What the tree of one view holds, and what is wrong in it: two objects of the same role and name
// over each other on screen (a screen reader finds the one control twice), an action listed twice,
// an action that does nothing, or a control that offers nothing to do.
struct TreeSweep {
    int objects = 0;
    int unnamed = 0;
    int doubled = 0;
    QStringList faults;
};

TreeSweep sweepTree(const WindowFixture& w) {
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    TreeSweep sweep;
    sweep.objects = static_cast<int>(all.size());
    const auto note = [&](const QString& fault) {
        if (!sweep.faults.contains(fault)) sweep.faults << fault;
    };
    QHash<QString, QList<QAccessibleInterface*>> byRoleAndName;
    for (QAccessibleInterface* face : all) {
        const QString name = face->text(QAccessible::Name);
        const QAccessible::Role role = face->role();
        QAccessibleActionInterface* actions = face->actionInterface();
        const QStringList names = actions ? actions->actionNames() : QStringList();
        const bool control = role == QAccessible::Button || role == QAccessible::ButtonMenu ||
                             role == QAccessible::CheckBox || role == QAccessible::RadioButton ||
                             role == QAccessible::Link;
        if (name.trimmed().isEmpty() && (control || role == QAccessible::Dialog ||
                                         role == QAccessible::Table || role == QAccessible::EditableText))
            ++sweep.unnamed;
        if (QSet<QString>(names.begin(), names.end()).size() != names.size())
            note(whereIs(face) + ": actions listed twice (" + names.join(", ") + ")");
        bool doesSomething = false;
        for (const QString& action : names) {
            if (!actionWorks(face, action))
                note(whereIs(face) + ": \"" + action + "\" does nothing");
            else if (action != QAccessibleActionInterface::setFocusAction())
                doesSomething = true;
        }
        if (control && !doesSomething) note(whereIs(face) + ": a control with nothing to do");
        if (!name.trimmed().isEmpty() && !face->rect().isEmpty())
            byRoleAndName[roleWord(role) + "\n" + name] << face;
    }
    for (const QList<QAccessibleInterface*>& same : std::as_const(byRoleAndName)) {
        bool counted = false;
        for (qsizetype i = 0; i < same.size(); ++i)
            for (qsizetype j = i + 1; j < same.size(); ++j)
                if (same[i]->rect().intersects(same[j]->rect())) {
                    note(whereIs(same[i]) + " lies over " + whereIs(same[j]));
                    if (!counted) ++sweep.doubled;
                    counted = true;
                }
    }
    return sweep;
}

// The controls a Tab walk does not stop on but the keys of a stop around them reach: each such
// stop, by its identifier, and how its keys reach what lies in it. The only exceptions to "every
// object with an action is reached".
struct KeysOfAStop {
    const char* stop;
    const char* how;
};
const KeysOfAStop keysOfAStop[] = {
    {"mac.orbit.grid",
     "the grid keeps the keys: Tab moves its line along the people, Space ticks, Return opens the card, 1 to "
     "5 and H, L, D place the line, K opens a placed Business line's kinds"},
    {"mac.orbit.map", "the map keeps the keys: Tab moves along the faces, Return opens the card"},
    {"mac.sidebar", "Up and Down move along the sidebar's rows, Return or Space chooses"},
    {"mac.reconnect.list", "Up and Down move along the people"},
    {"mac.menuBar", "F10, or Alt with a menu's first letter, opens the menu bar"},
};

// What tells one control from another for a walk: its identifier and its spoken name. (A list
// makes its rows again as the keys leave it, so a row is known by these, not by its item.)
QString controlKey(QQuickItem* item) {
    return item->objectName() + "\n" + spokenName(item);
}

// The controls a walk reached: those it stopped on and those it stopped on the keyboard stop of.
using Reached = QSet<QString>;

// The controls under the window that offer an action and are neither reached by a walk nor
// inside a stop whose keys reach them.
QStringList notReached(const WindowFixture& w, const Reached& reached) {
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    QStringList missed;
    for (QAccessibleInterface* face : all) {
        auto* item = qobject_cast<QQuickItem*>(face->object());
        QAccessibleActionInterface* actions = face->actionInterface();
        if (!item || !actions || face->state().disabled || face->rect().isEmpty()) continue;
        QStringList names = actions->actionNames();
        names.removeAll(QAccessibleActionInterface::setFocusAction());
        if (names.isEmpty() || reached.contains(controlKey(item))) continue;
        const bool byTheirKeys =
            std::any_of(std::begin(keysOfAStop), std::end(keysOfAStop), [&](const KeysOfAStop& keys) {
                for (QQuickItem* at = item; at; at = at->parentItem())
                    if (at->objectName() == QLatin1String(keys.stop)) return true;
                return false;
            });
        if (!byTheirKeys && !missed.contains(whereIs(face))) missed << whereIs(face);
    }
    return missed;
}

// Walks Tab from the sidebar, and Shift+Tab where Tab ends in a stop that keeps it; what it
// reached. A walk goes on until it comes back round, however long the page's lists are: one
// stopped short leaves the rows of the middle of a long list, drawn where the walk back up ends,
// unreached.
Reached walkedFromTheSidebar(const WindowFixture& w, QStringList& faults) {
    QQuickItem* sidebarKeys = w.find("mac.sidebar.keys");
    Reached reached;
    QList<QPointer<QQuickItem>> stops;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        sidebarKeys->forceActiveFocus(Qt::TabFocusReason);
        for (int step = 0; step < 100000; ++step) {
            pressKey(w.window(), key);
            QCoreApplication::processEvents();
            QQuickItem* at = w.window()->activeFocusItem();
            if (!at || at == sidebarKeys || stops.contains(at)) break;
            stops << at;
            for (QQuickItem* up = at; up; up = up->parentItem()) reached.insert(controlKey(up));
            if (ownsTab(at)) break;
        }
    }
    if (stops.isEmpty()) faults << "no Tab stop on the page";
    return reached;
}

// The window's popups, among its items or kept out of them.
QSet<QObject*> popupsOf(const WindowFixture& w) {
    QSet<QObject*> popups;
    for (const QObject* under :
         {static_cast<QObject*>(w.window()), static_cast<QObject*>(w.window()->contentItem())})
        for (QObject* object : under->findChildren<QObject*>())
            if (object->inherits("QQuickPopup")) popups.insert(object);
    return popups;
}

// Every popup and dialog open in the window has a name, and no name or description holds markup,
// an identifier, a drawn sign, or a checked state said again as words.
QStringList misnamed(const WindowFixture& w) {
    QStringList faults;
    const auto note = [&](const QString& fault) {
        if (!faults.contains(fault)) faults << fault;
    };
    for (QObject* object : popupsOf(w)) {
        if (!object->property("visible").toBool() || !object->property("visible").toBool()) continue;
        auto* content = object->property("contentItem").value<QQuickItem*>();
        QQuickItem* popupItem = content ? content->parentItem() : nullptr;
        QAccessibleInterface* face = popupItem ? QAccessible::queryAccessibleInterface(popupItem) : nullptr;
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            note("an unnamed popup (" + object->objectName() + " " +
                 QString::fromLatin1(object->metaObject()->className()) + ")");
    }
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(w.window()), all);
    static const QRegularExpression markup(QStringLiteral("<\\s*/?\\s*[A-Za-z][^>]*>|&[a-z]+;"));
    static const QRegularExpression identifierLike(QStringLiteral("^[A-Za-z]+(\\.[A-Za-z0-9]+)+$"));
    static const QRegularExpression stateWords(
        QStringLiteral("^(not )?(starred|checked|ticked|pinned|selected)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QString signs = QStringLiteral("\u21b5\u25be\u203a\u2713\u2715\u00d7");
    for (QAccessibleInterface* face : all) {
        if ((face->role() == QAccessible::Dialog || face->role() == QAccessible::PopupMenu) &&
            face->text(QAccessible::Name).trimmed().isEmpty())
            note(whereIs(face) + ": an unnamed dialog");
        auto* item = qobject_cast<QQuickItem*>(face->object());
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString words = face->text(kind);
            if (words.isEmpty()) continue;
            const QString what =
                kind == QAccessible::Name ? QStringLiteral("name") : QStringLiteral("description");
            if (markup.match(words).hasMatch()) note(whereIs(face) + ": markup in the " + what);
            if (identifierLike.match(words).hasMatch() || (item && words == item->objectName()))
                note(whereIs(face) + ": an identifier as the " + what + " \"" + words + "\"");
            if (kind == QAccessible::Description &&
                std::any_of(words.begin(), words.end(), [](QChar c) { return signs.contains(c); }))
                note(whereIs(face) + ": a drawn sign in the description \"" + words + "\"");
            if (kind == QAccessible::Description && face->state().checkable &&
                stateWords.match(words).hasMatch())
                note(whereIs(face) + ": described by its state \"" + words + "\"");
        }
    }
    return faults;
}

// The popups that are open, closed again.
void closePopups(const WindowFixture& w) {
    for (QObject* object : popupsOf(w))
        if (object->property("visible").toBool()) QMetaObject::invokeMethod(object, "close");
    EXPECT_TRUE(waitForFrames());
}

bool aPopupIsOpen(const WindowFixture& w) {
    const QSet<QObject*> popups = popupsOf(w);
    return std::any_of(popups.begin(), popups.end(), [](QObject* object) {
        return object->property("visible").toBool() && object->property("opacity").toReal() > 0.99;
    });
}

// Every view of a paired book, and the popups its controls open: no control is found twice on
// screen or offers an action that does nothing, every object with an action is reached by the
// keys, and every popup and dialog is named in plain words. The counts of each view are printed
// for the record.
void sweepEveryView(WindowFixture& w) {
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && !orbit->rows().empty(); }));
    // The kind column is drawn, as its cells are among the grid's objects; put back as it was after.
    const bool kindShown = OrbitColumns::shared().shows("kind");
    if (!kindShown) OrbitColumns::shared().toggle("kind");
    const std::shared_ptr<void> putBack(nullptr, [&](void*) {
        if (OrbitColumns::shared().shows("kind") != kindShown) OrbitColumns::shared().toggle("kind");
    });
    // `walked` the view's stops, for a view a Tab walk goes through (not a popup).
    const auto check = [&](const QString& view, const std::optional<Reached>& walked = std::nullopt) {
        SCOPED_TRACE(view.toStdString());
        EXPECT_TRUE(waitForFrames());
        const TreeSweep sweep = sweepTree(w);
        const QStringList missed = walked ? notReached(w, *walked) : QStringList();
        std::cout << "[tree] " << view.toStdString() << ": objects " << sweep.objects << ", unnamed "
                  << sweep.unnamed << ", doubled " << sweep.doubled;
        if (walked) std::cout << ", not reached " << missed.size();
        std::cout << "\n";
        EXPECT_EQ(sweep.unnamed, 0);
        EXPECT_EQ(sweep.doubled, 0);
        EXPECT_TRUE(missed.isEmpty()) << "not reached by the keys:\n" << missed.join("\n").toStdString();
        EXPECT_TRUE(sweep.faults.isEmpty()) << sweep.faults.join("\n").toStdString();
        const QStringList names = misnamed(w);
        EXPECT_TRUE(names.isEmpty()) << names.join("\n").toStdString();
    };
    // The lists are walked once they are whole: the group chats scanned (from Crews' first
    // showing), the names read.
    ASSERT_TRUE(showPage(w, "crews"));
    auto* crews = w.context()->property("crews").value<QObject*>();
    ASSERT_TRUE(waitUntil([&] { return crews->property("threadsScanned").toBool(); }));
    settle(*w.model);
    for (const auto& [view, shownBy] : viewsOf(World::paired)) {
        showView(w, World::paired, view, shownBy);
        EXPECT_TRUE(waitForFrames());
        QStringList faults;
        const Reached reached = walkedFromTheSidebar(w, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        check(view, reached);
    }
    const auto opened = [&](const QString& name, const std::function<void()>& open) {
        open();
        ASSERT_TRUE(waitUntil([&] { return aPopupIsOpen(w); })) << name.toStdString() << " did not open";
        check(name);
        closePopups(w);
        ASSERT_TRUE(waitUntil([&] { return !aPopupIsOpen(w); })) << name.toStdString() << " did not close";
    };
    showView(w, World::paired, "people", "mac.orbit.grid");
    for (const char* field : {"type", "ring", "company", "city", "added", "tag"})
        opened(QStringLiteral("the %1 filter").arg(field), [&] {
            QMetaObject::invokeMethod(w.find(QStringLiteral("mac.orbit.filter.") + field), "clicked");
        });
    for (const char* button : {"mac.orbit.sort", "mac.orbit.columns"})
        opened(button, [&] { QMetaObject::invokeMethod(w.find(button), "clicked"); });
}

TEST(KeyboardAccessFullBook, NoObjectIsDoubledOrEmptyAndEveryPopupIsNamed) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
    sweepEveryView(*window);
}

// The state changes heard about objects a screen reader cannot yet say, of no role of their own
// ("Client") or no name: each by its role, identifier and the states it changed.
QStringList changesHeardBeforeNamed() {
    QStringList faults;
    for (const Heard::Event& event : Heard::events()) {
        if (event.type != QAccessible::StateChanged) continue;
        if (event.role != QAccessible::Client && !event.name.trimmed().isEmpty()) continue;
        auto* item = qobject_cast<QQuickItem*>(event.object.data());
        // The one exception: Qt Quick Controls' switch tells that it is checkable as it begins to
        // be made, before any of its properties is set, where no QML of the window reaches.
        if (item && item->inherits("QQuickSwitch")) continue;
        QStringList states;
        if (event.changed.checkable) states << "checkable";
        if (event.changed.checked) states << "checked";
        if (event.changed.focusable) states << "focusable";
        if (event.changed.selectable) states << "selectable";
        if (event.changed.selected) states << "selected";
        const QString fault =
            roleWord(event.role) + " \"" + event.name + "\" (" +
            (item ? identifierOf(item) + " " + QString::fromLatin1(item->metaObject()->className())
                  : QStringLiteral("gone")) +
            "): " + states.join(", ");
        if (!faults.contains(fault)) faults << fault;
    }
    return faults;
}

// Each page as it is first shown, and whatever People opens (a card, a popover, a menu, a sheet), has its
// role and its name before a change of its states is heard: Qt sends a change for each state a QML item sets,
// also as the item is made, and a state set there before its role and name reached a screen reader as a
// change of an unnamed "Client".
TEST(KeyboardAccessHeard, NoObjectIsHeardBeforeItHasItsRoleAndName) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    const auto opened = [&](const QString& what, const std::function<void()>& open,
                            const std::function<bool()>& shown, const std::function<void()>& close) {
        SCOPED_TRACE(what.toStdString());
        Heard heard;
        open();
        ASSERT_TRUE(waitUntil(shown)) << "did not open";
        EXPECT_TRUE(waitForFrames());
        const QStringList faults = changesHeardBeforeNamed();
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " heard before named:\n"
                                      << faults.join("\n").toStdString();
        close();
        EXPECT_TRUE(waitForFrames());
    };
    // Each page on its first visit, People last.
    for (const char* page :
         {"home", "reconnect", "compose", "crews", "plans", "linkedIn", "guide", "setup", "orbit", "people"})
        opened(
            page, [&] { EXPECT_TRUE(showPage(w, page)); }, [&] { return w.shows(pageShownBy(page)); }, [] {});
    // Setup's Sync section and what its "More" opens (the switch "Open at login").
    opened(
        "Setup's Sync section",
        [&] {
            EXPECT_TRUE(showPage(w, "setup"));
            stopAt(w.find("mac.setup.row.sync"))->forceActiveFocus(Qt::TabFocusReason);
            pressKey(w.window(), Qt::Key_Return);
        },
        [&] { return w.shows("mac.sync.more"); }, [] {});
    opened(
        "Sync's More",
        [&] {
            stopAt(w.find("mac.sync.more"))->forceActiveFocus(Qt::TabFocusReason);
            pressKey(w.window(), Qt::Key_Return);
        },
        [&] { return w.shows("mac.sync.openAtLogin"); }, [] {});
    ASSERT_TRUE(showPage(w, "people"));
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->rows().size() > 2; }));
    EXPECT_TRUE(waitForFrames());
    opened(
        "a card", [&] { orbit->setOpenPersonText(QString::fromStdString(orbit->rows().front().id)); },
        [&] { return w.shows("mac.orbit.drawer"); },
        [&] {
            orbit->setOpenPersonText({});
            EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.drawer"); }));
        });
    for (const char* field : {"type", "ring", "company", "city", "added", "tag"})
        opened(
            QStringLiteral("the %1 filter").arg(field),
            [&] {
                QMetaObject::invokeMethod(w.find(QStringLiteral("mac.orbit.filter.") + field), "clicked");
            },
            [&] { return aPopupIsOpen(w); },
            [&] {
                closePopups(w);
                EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.reconnect.snoozeMenu.0"); }));
            });
    for (const char* button : {"mac.orbit.sort", "mac.orbit.columns"})
        opened(
            button, [&] { QMetaObject::invokeMethod(w.find(button), "clicked"); },
            [&] { return aPopupIsOpen(w); },
            [&] {
                closePopups(w);
                EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.reconnect.snoozeMenu.0"); }));
            });
    opened(
        "the pair sheet", [&] { w.model->setPairFlowOpen(true); }, [&] { return w.shows("mac.pairFlow"); },
        [&] {
            w.model->setPairFlowOpen(false);
            EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.pairFlow"); }));
        });
}

// The LinkedIn table is named, and so is its round of match updates, the popup and its page.
TEST(KeyboardAccessFullBook, TheLinkedInTableAndItsRoundAreNamed) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = withLinkedInTable();
    WindowFixture& w = *window;
    if (HasFailure()) return;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.find("mac.linkedin.grid"))->text(QAccessible::Name),
              "LinkedIn connections");
    QStringList names = misnamed(w);
    EXPECT_TRUE(names.isEmpty()) << names.join("\n").toStdString();
    w.model->linkedIn()->openMatchUpdateRound();
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round"); }));
    EXPECT_TRUE(waitForFrames());
    names = misnamed(w);
    EXPECT_TRUE(names.isEmpty()) << names.join("\n").toStdString();
}

// Each answer of the match-and-update round by its key asks the next question, and a screen
// reader hears it: the next card's first stop takes the keys, and once no card is left the keys
// are on the round's "Done". The answers' keys come far enough apart not to be taken for a held
// key or a double press.
TEST(KeyboardAccessFullBook, EachAnswerOfTheRoundByItsKeyIsHeardOnTheNextQuestion) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = withLinkedInTable();
    WindowFixture& w = *window;
    if (HasFailure()) return;
    ASSERT_TRUE(reach(w, "mac.linkedin.matchUpdate"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round.progress"); }));
    ASSERT_TRUE(waitUntil([&] { return within(w.window()->activeFocusItem(), "mac.linkedin.round"); }));
    QQuickItem* progress = w.find("mac.linkedin.round.progress");
    ulong pressedAt = 1'000'000;
    int answered = 0;
    bool ended = false;
    for (; answered < 40; ++answered) {
        const QString asked = progress->property("text").toString();
        Heard heard;
        pressedAt += 10'000;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
            event.setTimestamp(pressedAt);
            QCoreApplication::sendEvent(w.window(), &event);
        }
        ASSERT_TRUE(waitUntil([&] { return !progress->isVisible() || progress->property("text") != asked; }))
            << "Y did not answer " << asked.toStdString();
        // The answer stored and the page read again: where the round stands once it has.
        for (int turn = 0; turn < 3; ++turn) {
            w.model->linkedIn()->waitForWork();
            EXPECT_TRUE(waitForQueued());
        }
        EXPECT_TRUE(waitForFrames());
        SCOPED_TRACE(asked.toStdString());
        ended = !progress->isVisible();
        if (ended) {
            EXPECT_TRUE(waitUntil([&] {
                return keysAt(w).find("mac.linkedin.round.done") != std::string::npos;
            })) << "the keys are on "
                << keysAt(w);
        } else {
            EXPECT_TRUE(waitUntil([&] {
                QQuickItem* at = w.window()->activeFocusItem();
                return at && at->isVisible() && ModalFocus::isStop(at) && within(at, "mac.linkedin.round") &&
                       keysAt(w).find("mac.linkedin.round.updateAll") == std::string::npos;
            })) << "the keys are on "
                << keysAt(w);
        }
        EXPECT_TRUE(waitUntil([&] { return lastHeardFocus() == w.window()->activeFocusItem(); }))
            << "the next question is not heard; the keys are on " << keysAt(w)
            << "; heard: " << Heard::summary();
        if (HasFailure() || ended) break;
    }
    EXPECT_GE(answered, 2) << "the round had too few cards to go from one to the next";
    EXPECT_TRUE(ended) << "the round did not end";
}

// Whether the item lies whole within the scrolling pane around it (the innermost), as drawn.
bool inItsPane(QQuickItem* item) {
    for (QQuickItem* pane = item->parentItem(); pane; pane = pane->parentItem()) {
        if (!pane->inherits("QQuickFlickable")) continue;
        const QRectF shown = pane->mapRectToScene(QRectF(0, 0, pane->width(), pane->height()));
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return shown.contains(box) || (box.height() > shown.height() && shown.intersects(box));
    }
    return true;
}

// At the largest text size the card is taller than its pane: the City cell with the keys stays
// in the card's view as the text grows, and with the keys on it once its editor has put the city
// in and closed.
TEST(KeyboardAccessFullBook, TheFocusedCellOfACardIsInViewAtTheLargestText) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    const std::shared_ptr<void> normalAgain(nullptr, [&](void*) { w.zoom->reset(); });
    ASSERT_TRUE(showPage(w, "people"));
    w.find("mac.orbit.grid")->forceActiveFocus(Qt::TabFocusReason);
    pressKey(w.window(), Qt::Key_Tab);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_TRUE(waitForFrames());
    ASSERT_TRUE(reach(w, "mac.orbit.cell.city"));
    while (w.zoom->canMakeBigger()) {
        w.zoom->bigger();
        EXPECT_TRUE(waitForFrames());
    }
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(inItsPane(w.window()->activeFocusItem())) << "out of view as the text grew";
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.editor.cityField"); }));
    typeText(w, "Porto");
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.editor.cityField"); }));
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(waitUntil([&] { return keysAt(w).find("mac.orbit.cell.city") != std::string::npos; }))
        << "the keys are on " << keysAt(w);
    EXPECT_TRUE(inItsPane(w.window()->activeFocusItem())) << "out of view after the editor";
}

// The full book paired with its phone, past the first read, its LinkedIn export imported through
// the page (the connections matched with the phone's people) and the phone's outreach book kept.
std::unique_ptr<WindowFixture> pairedOnAFullBookWithItsLinkedIn() {
    auto window = std::make_unique<WindowFixture>(QStringList{}, pastTheFirstRead, [](ModelFixture& fixture) {
        fixture.summary = generateSampleSource(fixture.source(), fullBook());
        const SamplePhoneSide phone = pairWithSamplePhone(fixture);
        LinkedInMacStore store(fixture.state());
        store.mergeOutreachBook(phone.push.reconnect->book, fixture.now, Calendar::inZone("UTC"));
    });
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    const std::filesystem::path file = w.fixture.dir / "linkedin.zip";
    writeLinkedInExport(file, fullBook(), SampleLinkedInOptions::tiny());
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    linkedIn->importArchive(file);
    EXPECT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    linkedIn->refreshPeople();
    EXPECT_TRUE(waitUntil([&] {
        linkedIn->waitForWork();
        return linkedInRowIn(*linkedIn, LinkedInInPhone::toConfirm).has_value();
    })) << "no connection is matched with the phone's people";
    return window;
}

// What a screen reader heard over one step of a walk: where the keys ended (the last focus
// event), and the named objects whose state or selection was told.
struct HeardStep {
    QString focus;
    QStringList told;
    int events = 0;
    // The unnamed objects whose state changes were sent, by identifier and type, with how many.
    QMap<QString, int> unnamed;
};

HeardStep heardSoFar() {
    HeardStep heard;
    heard.events = static_cast<int>(Heard::events().size());
    for (const Heard::Event& event : Heard::events()) {
        const QString said = roleWord(event.role) + " \"" + event.name + "\"";
        if (event.type == QAccessible::StateChanged && event.name.trimmed().isEmpty()) {
            auto* item = qobject_cast<QQuickItem*>(event.object.data());
            ++heard.unnamed[roleWord(event.role) + " " +
                            (item ? identifierOf(item) + " " +
                                        QString::fromLatin1(item->metaObject()->className())
                                  : QStringLiteral("gone"))];
        }
        if (event.type == QAccessible::Focus) heard.focus = said;
        if ((event.type == QAccessible::StateChanged || event.type == QAccessible::Selection) &&
            !event.name.trimmed().isEmpty() && !heard.told.contains(said))
            heard.told << said;
    }
    return heard;
}

// What the bus said over one step, with a listener on it: where the keys were heard last (role,
// name and states), and the changes told of named objects, from `from` on.
std::string busSaid(const ScreenReaderOnBus& bus, int from) {
    QString focus;
    QStringList told;
    int events = 0;
    for (int at = from; at < bus.heard().size(); ++at) {
        const BusHeard& heard = bus.heard()[at];
        if (heard.key) continue;
        ++events;
        if (heard.type == "focus:") focus = heard.said();
        const bool change = heard.type.startsWith("object:state-changed:") &&
                            !heard.type.endsWith(":showing") && !heard.type.endsWith(":focused");
        if ((change || heard.type == "object:property-change:accessible-name") && heard.is("focused") &&
            !told.contains(heard.said()))
            told << heard.said();
    }
    return (focus.isEmpty() ? QStringLiteral("no focus") : focus).toStdString() + "; told " +
           told.mid(0, 4).join(", ").toStdString() + (told.size() > 4 ? " …" : "") + " (" +
           std::to_string(events) + " events)";
}

// The focus events heard from `from` on, one a line, the last of them last.
std::string focusesHeard(const ScreenReaderOnBus& bus, int from) {
    std::string lines;
    for (int at = from; at < bus.heard().size(); ++at)
        if (!bus.heard()[at].key && bus.heard()[at].type == "focus:")
            lines += "\n  " + bus.heard()[at].said().toStdString();
    return lines;
}

// One row of a walk's table: the step, its keys, and what was heard since the last (on the bus
// too, with a listener on it). Where the keys came to at the step is what a reader speaks: the
// last focus heard on the bus must be read whole when the listener reads it (an object gone by
// then, the item told of destroyed as the keys came to it, leaves a reader silent).
void printHeard(const char* name, const char* keys) {
    if (ScreenReaderOnBus* bus = ScreenReaderOnBus::current()) {
        static int from = 0;
        if (from > bus->heard().size()) from = 0;
        bus->settle();
        std::cout << "[bus] | " << name << " | " << keys << " | " << busSaid(*bus, from) << " |\n";
        for (int at = static_cast<int>(bus->heard().size()) - 1; at >= from; --at) {
            const BusHeard& heard = bus->heard()[at];
            if (heard.key || heard.type != "focus:") continue;
            EXPECT_FALSE(heard.role.isEmpty())
                << name
                << ": the last focus heard could not be read; the focus events:" << focusesHeard(*bus, from);
            break;
        }
        from = bus->mark();
    }
    const HeardStep said = heardSoFar();
    std::cout << "[heard] | " << name << " | " << keys << " | " << said.focus.toStdString() << "; told "
              << said.told.mid(0, 6).join(", ").toStdString() << (said.told.size() > 6 ? " …" : "") << " ("
              << said.events << " events) |\n";
    for (auto at = said.unnamed.cbegin(); at != said.unnamed.cend(); ++at)
        std::cout << "[unnamed] " << name << ": " << at.key().toStdString() << " × " << at.value() << "\n";
}

// The jobs of a day with the keys alone on a paired book with its LinkedIn export, and what a
// screen reader hears at each hard step (focus, names, roles and state changes, as the `Heard`
// capture takes them), printed for the record as a table: the step, its keys, what was heard.
// Where the keys end after each step is asserted. What `heard` holds already is the first row,
// `done` by `doneKeys`.
void walkTheJobsOfADay(WindowFixture& w, std::optional<Heard>& heard, const char* done,
                       const char* doneKeys) {
    MacOrbitModel* orbit = w.model->orbit();
    const auto step = [&](const char* name, const char* keys) {
        if (heard) printHeard(name, keys);
        heard.reset();
        heard.emplace();
    };
    // The keys are on a shown control inside the named item.
    const auto keysWithin = [&](const QString& id) {
        return waitUntil([&] {
            QQuickItem* at = w.window()->activeFocusItem();
            return at && at->isVisible() && within(at, id) && (ModalFocus::isStop(at) || isTextField(at));
        });
    };

    // People: Tab to the grid's first line, Down to the first placed one, Space ticks the person,
    // a ring key moves their line.
    ASSERT_TRUE(showPage(w, "people"));
    EXPECT_TRUE(waitForFrames());
    step(done, doneKeys);
    ASSERT_TRUE(reach(w, "mac.orbit.grid")) << "Tab never came to the grid";
    // In the grid Tab walks the lines: the first one.
    pressKey(w.window(), Qt::Key_Tab);
    for (int down = 0; down < 200 && !orbit->focusedRow().isEmpty() && !ringOf(*orbit, orbit->focusedRow());
         ++down)
        pressKey(w.window(), Qt::Key_Down);
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    pressKey(w.window(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return orbit->placing().selection().count(person.toStdString()) > 0; }));
    const std::optional<Ring> before = ringOf(*orbit, person);
    ASSERT_TRUE(before) << "no placed line within 200 lines of the first";
    const bool second = *before == Ring::second;
    pressKey(w.window(), second ? Qt::Key_3 : Qt::Key_2);
    EXPECT_TRUE(waitUntil([&] { return ringOf(*orbit, person) == (second ? Ring::third : Ring::second); }));
    step("People: tick and place", "Tab, Down to a placed line, Space, 2 (or 3)");

    // The person's card: Return opens it; a tag by Space on its chip; the city typed in its
    // editor; a new crew named in its field.
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_TRUE(keysWithin("mac.orbit.drawer")) << "the keys are on " << keysAt(w);
    step("the card opens", "Return");
    ASSERT_TRUE(reach(w, "mac.orbit.drawer.tags"));
    const QString tag = focusedTag(w);
    const bool tagged = orbit->labels()->hasTag(person, tag);
    pressKey(w.window(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return orbit->labels()->hasTag(person, tag) != tagged; }))
        << tag.toStdString();
    EXPECT_TRUE(waitForFrames());
    // The keys stay on the tags, on that tag's chip or, when nobody carries the tag any more and
    // its chip went, the one in its place; the last focus a reader heard is there.
    EXPECT_TRUE(keysWithin("mac.orbit.drawer.tags")) << "the keys are on " << keysAt(w);
    EXPECT_TRUE(!orbit->labels()->hasTag(person, tag) || focusedTag(w) == tag) << focusedTag(w).toStdString();
    const auto lastFocus = [] {
        const Heard::Event* focus = nullptr;
        for (const Heard::Event& event : Heard::events())
            if (event.type == QAccessible::Focus) focus = &event;
        return focus ? qobject_cast<QQuickItem*>(focus->object.data()) : nullptr;
    };
    EXPECT_TRUE(lastFocus() && within(lastFocus(), "mac.orbit.drawer.tags")) << Heard::summary();
    step("the card: a tag", "Tab to a tag's chip, Space");
    ASSERT_TRUE(reach(w, "mac.orbit.cell.city"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.editor.cityField"); }));
    typeText(w, "Porto");
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.editor.cityField"); }));
    EXPECT_TRUE(keysWithin("mac.orbit.drawer")) << "the keys are on " << keysAt(w);
    step("the card: the city", "Tab to City, Return, \"Porto\", Return");
    pictureAtBothSizes(w, "keys-card-after-city");
    const auto crewsOf = [&] {
        int member = 0;
        for (const QVariant& choice : orbit->labels()->crewChoicesFor(person))
            member += choice.toMap().value("member").toBool();
        return member;
    };
    const int crewsBefore = crewsOf();
    ASSERT_TRUE(reach(w, "mac.orbit.editor.newCrew"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.editor.newCrewName"); }));
    EXPECT_TRUE(waitUntil([&] {
        return keysAt(w).find("mac.orbit.editor.newCrewName") != std::string::npos;
    })) << "the keys are on "
        << keysAt(w);
    typeText(w, "Board games");
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return crewsOf() == crewsBefore + 1; }))
        << "no crew was made with them in it";
    EXPECT_TRUE(keysWithin("mac.orbit.drawer")) << "the keys are on " << keysAt(w);
    step("the card: a new crew", "Tab to + New crew, Return, \"Board games\", Return");
    pressKey(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); }));
    step("the card closes", "Escape");

    // Orbit: the tray's first person, Return opens their card, Escape gives the keys back.
    choosePage(w, "orbit");
    ASSERT_TRUE(reach(w, "mac.orbit.map.tray"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
    EXPECT_TRUE(keysWithin("mac.orbit.drawer")) << "the keys are on " << keysAt(w);
    step("Orbit: the tray's card", "Tab to the tray, Return");
    pressKey(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return orbit->openPersonText().isEmpty(); }));
    EXPECT_TRUE(keysWithin("mac.orbit.map.tray")) << "the keys are on " << keysAt(w);
    step("Orbit: the card closes", "Escape");

    // LinkedIn: Match & update opens the round on its first card, Y answers it as the same
    // person, Escape ends the round.
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    choosePage(w, "linkedIn", "mac.linkedin.page");
    ASSERT_TRUE(reach(w, "mac.linkedin.matchUpdate"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round"); }));
    // The round holds the keys itself, for its answers' keys.
    const auto roundHasTheKeys = [&] {
        return waitUntil([&] { return within(w.window()->activeFocusItem(), "mac.linkedin.round"); });
    };
    EXPECT_TRUE(roundHasTheKeys()) << "the keys are on " << keysAt(w);
    step("LinkedIn: the round opens", "Tab to Match & update, Return");
    // The rows the round answers, each noted as the model takes it: the model lets an answer go
    // again once it is stored and read back, which may be before the press returns, so how many
    // it holds afterwards says nothing.
    std::set<std::string> answeredByY;
    std::set<std::string> heldBefore = linkedIn->answeredHere();
    const QObject noting;
    QObject::connect(linkedIn, &LinkedInMacModel::answeredHereChanged, &noting, [&] {
        for (const std::string& url : linkedIn->answeredHere())
            if (!heldBefore.count(url)) answeredByY.insert(url);
        heldBefore = linkedIn->answeredHere();
    });
    const std::vector<LinkedInMatchUpdateCard> cardsAsked = linkedIn->matchUpdate();
    const auto isMatchCard = [&](const std::string& url) {
        for (const auto& card : cardsAsked)
            if (card.id() == url) return card.kind == LinkedInMatchUpdateCard::Kind::match;
        return false;
    };
    pressKey(w.window(), Qt::Key_Y);
    EXPECT_TRUE(waitUntil([&] { return !answeredByY.empty(); })) << "Y answered nothing";
    EXPECT_EQ(answeredByY.size(), 1u) << "Y answered more than the card it was pressed on";
    for (const std::string& url : answeredByY)
        EXPECT_TRUE(isMatchCard(url)) << url << " is no match to answer";
    EXPECT_TRUE(roundHasTheKeys()) << "the keys are on " << keysAt(w);
    step("LinkedIn: an answer", "Y");
    pressKey(w.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.linkedin.round"); }));
    EXPECT_TRUE(keysWithin("mac.linkedin.page")) << "the keys are on " << keysAt(w);
    step("LinkedIn: the round closes", "Escape");

    // Reconnect: snooze the selected person from its menu, then Ctrl+Z takes it back.
    MacReconnectModel* reconnect = w.model->reconnect();
    choosePage(w, "reconnect");
    ASSERT_TRUE(waitUntil([&] { return reconnect->selectedRow().has_value(); }));
    ASSERT_TRUE(reach(w, "mac.reconnect.snooze"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.reconnect.snoozeMenu.0"); }));
    pressKey(w.window(), Qt::Key_Down);
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reconnect->toast().has_value(); })) << "nothing was snoozed";
    EXPECT_TRUE(keysWithin("mac.reconnect")) << "the keys are on " << keysAt(w);
    step("Reconnect: snooze", "Tab to Snooze, Return, Down, Return");
    pressKey(w.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return !reconnect->toast().has_value() || !reconnect->toast()->undo; }))
        << "Ctrl+Z did not take the snooze back";
    // The undo brings the person back; the keys stay on the card's control, ringed.
    EXPECT_TRUE(keysWithin("mac.reconnect")) << "the keys are on " << keysAt(w);
    EXPECT_TRUE(waitForFrames());
    EXPECT_TRUE(keysOnAControl(w)) << "the keys are on " << keysAt(w);
    step("Reconnect: undo", "Ctrl+Z");

    // Composer: two people, each by their name typed in the search and Space on their "just
    // them" button, a message, and Return on Send, which opens the send queue; Return on Open
    // hands the first message to the desktop, Skip the next, and Done ends the queue.
    ComposePageModel* compose = w.context()->composePage();
    // The queue's sheet lies over the window: its stops are known by their identifiers.
    const auto inTheQueue = [&] {
        return waitUntil([&] {
            QQuickItem* at = w.window()->activeFocusItem();
            return at && at->isVisible() && identifierOf(at).startsWith("mac.compose.sheet");
        });
    };
    choosePage(w, "compose");
    ComposeTargetsModel* targets = compose->targets();
    ASSERT_NE(targets, nullptr);
    QList<std::pair<QString, QString>> writeTo;
    for (int row = 0; row < targets->rowCount() && writeTo.size() < 2; ++row) {
        const QModelIndex at = targets->index(row);
        if (!at.data(ComposeTargetsModel::PersonRole).toBool() ||
            !at.data(ComposeTargetsModel::CanAddRole).toBool())
            continue;
        writeTo << std::pair{
            at.data(ComposeTargetsModel::TitleRole).toString().remove(QChar(0x2068)).remove(QChar(0x2069)),
            at.data(ComposeTargetsModel::TargetIDRole).toString()};
    }
    ASSERT_EQ(writeTo.size(), 2) << "no two people to write to";
    for (const auto& [name, id] : writeTo) {
        ASSERT_TRUE(reach(w, "mac.compose.search"));
        pressKey(w.window(), Qt::Key_A, Qt::ControlModifier);
        pressKey(w.window(), Qt::Key_Backspace);
        typeText(w, name);
        ASSERT_TRUE(reach(w, "mac.compose.just." + id)) << name.toStdString();
        pressKey(w.window(), Qt::Key_Space);
    }
    ASSERT_TRUE(reach(w, "mac.compose.text"));
    typeText(w, "See you soon");
    step("Composer: two people and a message",
         "Tab to the search, a name, Tab to its button, Space (twice); Tab, words");
    ASSERT_TRUE(reach(w, "mac.compose.send"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.sheet.content"); })) << "no send queue";
    EXPECT_TRUE(inTheQueue()) << "the keys are on " << keysAt(w);
    step("Composer: the send queue opens", "Tab to Send, Return");
    ASSERT_TRUE(reach(w, "mac.compose.sheet.open"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.sheet.note"); })) << "no note came of Open";
    EXPECT_TRUE(inTheQueue()) << "the keys are on " << keysAt(w);
    step("Composer: a message handed on", "Tab to Open, Return");
    for (int skip = 0; skip < 3 && !compose->queueDone(); ++skip) {
        ASSERT_TRUE(reach(w, "mac.compose.sheet.skip"));
        pressKey(w.window(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return compose->queueDone(); }));
    ASSERT_TRUE(reach(w, "mac.compose.sheet.done"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !compose->hasQueue(); })) << "Done did not end the queue";
    EXPECT_TRUE(keysWithin("mac.compose")) << "the keys are on " << keysAt(w);
    step("Composer: the queue done", "Tab to Skip, Return; Tab to Done, Return");

    // Setup: Tab to a section, Return shows it.
    choosePage(w, "setup");
    ASSERT_TRUE(reach(w, "mac.setup.row.tags"));
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.shows("mac.setup.tags.list") || w.shows("mac.setup.tags.none"); }));
    step("Setup: a section", "Tab to Tags, Return");

    // The menu bar: F10 opens File, Right goes on to View, Down to Reconnect and Return.
    pressKey(w.window(), Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.command.setup"); }));
    pressKey(w.window(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return w.find("mac.command.page.home")->property("highlighted").toBool(); }));
    pressKey(w.window(), Qt::Key_Down);
    ASSERT_TRUE(
        waitUntil([&] { return w.find("mac.command.page.reconnect")->property("highlighted").toBool(); }));
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.model->selection() == MacPage::reconnect; }));
    step("the menu bar", "F10, Right, Down, Return");

    // Quit, as the tray's Quit: the model approves it with nothing to lose.
    QSignalSpy quit(w.model.get(), &MacModel::quitApproved);
    pressKey(w.window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);
    step("quit", "Ctrl+Q");
}

// The jobs of a day on a full book, paired with its phone. Pairing by code has its own walk on
// the full book (`APairingThatWorkedOnAFullBookIsTold`).
TEST(KeyboardAccessFullBook, TheJobsOfADayByKeysAloneAreHeard) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBookWithItsLinkedIn();
    if (HasFailure()) return;
    // With the bus to listen on, the walk goes through it, and the table says what it told.
    std::optional<ScreenReaderOnBus> bus;
    if (ScreenReaderOnBus::unavailable().isEmpty()) bus.emplace();
    std::optional<Heard> heard;
    walkTheJobsOfADay(*window, heard, "start", "");
}

// The jobs of a day on the large sample (the heavy user's thousands of people and million
// messages, with the 30,000-connection LinkedIn export), from the window's first run: paired by
// code from the keys with the stand-in phone over the first read's sheet, which gives way to the
// paired Home, then the same walk, and the hard steps by Tab alone. The world and its export are
// made by the generator in its own process, where the sanitizers' unwinding costs little. It runs
// in an entry of its own, on the bus (`app_bus_large`), so the offscreen entries pass it by.
TEST(KeyboardAccessLargeSample, TheJobsOfADayByKeysAloneAreHeard) {
    if (!ScreenReaderOnBus::asked()) GTEST_SKIP() << "the walk on the large sample runs on the bus";
    ASSERT_EQ(ScreenReaderOnBus::unavailable().toStdString(), "");
    QAccessible::setActive(true);
    const auto started = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    };
    std::cout << std::unitbuf;
    std::filesystem::path file;
    WindowFixture w({}, {}, [&](ModelFixture& fixture) {
        file = fixture.dir / "linkedin.zip";
        fixture.summary = sampleSourceFromItsProcess(
            fixture.source(), {"--size", "large", "--linkedin", QString::fromStdString(file.string())});
        fixture.now = Date::sinceReferenceDate(static_cast<double>(fixture.summary.nowAppleSeconds));
        std::cout << "[time] the large sample made: " << since() << " s\n";
    });
    std::cout << "[time] the large sample made and the window open: " << since() << " s\n";
    if (HasFatalFailure() || w.fixture.summary.people.empty()) return;
    std::optional<ScreenReaderOnBus> bus(std::in_place);
    ASSERT_TRUE(bus->ready());
    std::optional<Heard> heard;
    pairByCodeFromTheKeys(w, heard, [](const SamplePhoneSide& side) {
        return std::make_unique<StandInPhone>(side, [](const std::string&) {});
    });
    if (HasFatalFailure()) return;
    // Paired, Home is no longer the first read's sheet: the keys go on to the paired Home.
    EXPECT_FALSE(w.shows("mac.first.reading"));
    EXPECT_TRUE(keysComeToAStopWithin(w, "mac.home")) << "the keys are on " << keysAt(w);
    EXPECT_TRUE(waitForFrames());
    printHeard("pair by code", "the code's letters, Return");
    std::cout << "[time] paired: " << since() << " s\n";
    // The phone's placings are in once the people are read again with them.
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] {
        if (!orbit->ready() || orbit->loading() || !orbit->canPlace()) return false;
        for (const MacPersonRow& row : orbit->rows())
            for (const MacLine& line : row.lines)
                if (line.ring) return true;
        return false;
    })) << "the phone's placings did not come";
    std::cout << "[time] the phone's placings in, " << orbit->rows().size() << " people: " << since()
              << " s\n";

    // The LinkedIn export, matched with the phone's people.
    heard.reset();
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    linkedIn->importArchive(file);
    ASSERT_TRUE(waitUntil([&] {
        return !linkedIn->step().has_value() && !linkedIn->snapshot().rows.empty();
    })) << "the export was not imported";
    linkedIn->refreshPeople();
    ASSERT_TRUE(waitUntil([&] {
        linkedIn->waitForWork();
        return linkedInRowIn(*linkedIn, LinkedInInPhone::toConfirm).has_value();
    })) << "no connection is matched with the phone's people";
    std::cout << "[time] " << linkedIn->snapshot().rows.size() << " connections read: " << since() << " s\n";

    walkTheJobsOfADay(w, heard, "start", "");
    std::cout << "[time] walked: " << since() << " s\n";
    // Then the hard steps by Tab alone, on the same thousands of people and their connections,
    // with a listener of their own.
    bus.reset();
    // Every stop of People's popups is pressed on the 90-person book: here its lists (the Tag
    // filter's forty tags) would take minutes of the test command for nothing more.
    keyboard_access_tab_alone::walkTheHardStepsByTabAlone(w, false);
    std::cout << "[time] the hard steps walked by Tab: " << since() << " s\n";
}

// The sweeps of every view and the Tab walk of each list, on the large sample paired with its
// phone, past the first read. Making the window takes minutes on the sanitizer build, so it runs
// only when asked: PLIMSY_WALK_LARGE_SAMPLE=1.
TEST(KeyboardAccessLargeSample, EveryViewIsSweptAndEveryListReachedByTab) {
    if (qEnvironmentVariableIsEmpty("PLIMSY_WALK_LARGE_SAMPLE"))
        GTEST_SKIP() << "the sweeps of the large sample run when PLIMSY_WALK_LARGE_SAMPLE is set";
    QAccessible::setActive(true);
    WindowFixture w({}, pastTheFirstRead, [](ModelFixture& fixture) {
        fixture.summary = generateSampleSource(fixture.source(), SampleSourceOptions::large());
        pairWithSamplePhone(fixture);
    });
    sweepEveryView(w);
    for (const ListCase& c : pairedLists) tabThroughTheList(w, c);
}

}  // namespace keyboard_access_full_book

namespace keyboard_access_cells {

using namespace keyboard_access_test;
using namespace keyboard_access_heard;

// The built, shown row item of the LinkedIn table at a list row, or none.
QQuickItem* linkedInRowAt(QQuickItem* under, int index) {
    if (under->objectName() == "mac.linkedin.row" && under->isVisible() &&
        under->property("index").toInt() == index)
        return under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        if (QQuickItem* found = linkedInRowAt(child, index)) return found;
    return nullptr;
}

QQuickItem* namedUnder(QQuickItem* under, const QString& name) {
    if (under->objectName() == name) return under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        if (QQuickItem* found = namedUnder(child, name)) return found;
    return nullptr;
}

// The LinkedIn table as a screen reader reads it: a table of every connection listed (also the
// rows the list has not built), the tick and the seven columns titled as their headers are heard,
// each cell in the words its row's controls say, and the row whose control has the keys selected,
// told as the keys move to it.
TEST(KeyboardAccessCells, TheLinkedInTableIsATableOfTheConnectionsWithTheRowOfTheKeysSelected) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = withLinkedInTable();
    WindowFixture& w = *window;
    if (HasFailure()) return;
    QQuickItem* grid = w.find("mac.linkedin.grid");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    EXPECT_EQ(face->text(QAccessible::Name), "LinkedIn connections");
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr) << "the table has no table interface";
    auto* rows = w.find("mac.linkedin.list")->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(table->rowCount(), rows->rowCount());
    EXPECT_EQ(table->rowCount(), static_cast<int>(w.model->linkedIn()->list().rows.size()));

    // The columns, titled as their header cells are heard.
    ASSERT_EQ(table->columnCount(), 8);
    EXPECT_EQ(table->columnDescription(0), "Check all");
    const QStringList columns{"person", "phone", "place", "known", "signals", "reconnect", "last"};
    const QStringList titles{"On LinkedIn", "In your phone", "Place", "Known through",
                             "Signals",     "Reconnect",     "Last"};
    for (int column = 1; column < 8; ++column) {
        QQuickItem* header = w.find("mac.linkedin.header." + columns[column - 1]);
        ASSERT_NE(header, nullptr) << columns[column - 1].toStdString();
        EXPECT_EQ(table->columnDescription(column),
                  QAccessible::queryAccessibleInterface(header)->text(QAccessible::Name));
        EXPECT_TRUE(table->columnDescription(column).startsWith(titles[column - 1]))
            << table->columnDescription(column).toStdString();
    }

    // The cells of a connection not in the phone, its tick, and the last row, built or not.
    const std::optional<LinkedInListRow> notInPhone =
        linkedInRowIn(*w.model->linkedIn(), LinkedInInPhone::notInPhone);
    ASSERT_TRUE(notInPhone);
    int at = -1;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->data(rows->index(row, 0), LinkedInTableRows::idRole).toString() ==
            QString::fromStdString(notInPhone->id()))
            at = row;
    ASSERT_GE(at, 0);
    const QString name = rows->data(rows->index(at, 0), LinkedInTableRows::nameRole).toString();
    EXPECT_EQ(table->cellAt(at, 0)->text(QAccessible::Name), name);
    EXPECT_FALSE(table->cellAt(at, 0)->state().checked);
    EXPECT_TRUE(table->cellAt(at, 1)->text(QAccessible::Name).startsWith(name));
    EXPECT_EQ(table->cellAt(at, 2)->text(QAccessible::Name), "In your phone: none");
    for (int column = 3; column < 8; ++column)
        EXPECT_FALSE(table->cellAt(at, column)->text(QAccessible::Name).isEmpty())
            << columns[column - 1].toStdString();
    LinkedInSelection ticked;
    ticked.ids.insert(notInPhone->id());
    w.model->linkedIn()->setSelection(ticked);
    w.model->linkedIn()->waitForWork();
    EXPECT_TRUE(waitUntil([&] { return table->cellAt(at, 0)->state().checked; })) << "the tick is not heard";
    const int last = rows->rowCount() - 1;
    EXPECT_EQ(table->cellAt(last, 0)->text(QAccessible::Name),
              rows->data(rows->index(last, 0), LinkedInTableRows::nameRole).toString());

    // No row is selected while the keys are outside; the keys on a row's control select it.
    EXPECT_TRUE(table->selectedRows().isEmpty());
    QQuickItem* second = linkedInRowAt(grid, 1);
    ASSERT_NE(second, nullptr);
    Heard heard;
    stopAt(namedUnder(second, "mac.linkedin.row.name"))->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_TRUE(table->isRowSelected(1));
    EXPECT_TRUE(table->cellAt(1, 1)->tableCellInterface()->isSelected());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(second)->state().selected);
    const auto toldSelected = [&](QQuickItem* row) {
        for (const Heard::Event& event : Heard::events())
            if (event.type == QAccessible::StateChanged && event.object == row && event.changed.selected)
                return true;
        return false;
    };
    EXPECT_TRUE(toldSelected(second)) << "heard: " << Heard::summary();
    // Tab along the row's controls keeps it; past them the next row is the selected one.
    QQuickItem* third = linkedInRowAt(grid, 2);
    ASSERT_NE(third, nullptr);
    for (int step = 0; step < 30 && !third->isAncestorOf(w.window()->activeFocusItem()); ++step) {
        EXPECT_EQ(table->selectedRows(), QList<int>{1});
        pressKey(w.window(), Qt::Key_Tab);
    }
    ASSERT_TRUE(third->isAncestorOf(w.window()->activeFocusItem()));
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(second)->state().selected);
    EXPECT_TRUE(toldSelected(third)) << "heard: " << Heard::summary();
    w.find("mac.sidebar.keys")->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(table->selectedRows().isEmpty());
}

// The kind of a placed Business line from the keys: the grid keeps Tab, so K on the person opens
// the kind cell's menu, which has the keys until it closes and gives them back to the grid; the
// row is heard with its kind. Without a placed Business line K opens nothing.
TEST(KeyboardAccessCells, AKindIsSetFromTheKeysAndHeardOnTheRow) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> opened = openPlaceable();
    WindowFixture& w = *opened;
    MacOrbitModel* orbit = w.model->orbit();
    const bool kindShown = OrbitColumns::shared().shows("kind");
    if (!kindShown) OrbitColumns::shared().toggle("kind");
    const std::shared_ptr<void> putBack(nullptr, [&](void*) {
        if (OrbitColumns::shared().shows("kind") != kindShown) OrbitColumns::shared().toggle("kind");
    });
    ASSERT_TRUE(showPage(w, "people"));
    const QString person = placeFirstShown(*orbit, "business", 1);
    const QVariantList kinds = orbit->businessKinds();
    ASSERT_GE(kinds.size(), 2);
    const QString firstKind = kinds[0].toMap().value("kind").toString();
    const QString secondWord = kinds[1].toMap().value("word").toString();
    orbit->picker()->setKind(person, firstKind);
    ASSERT_TRUE(waitUntil([&] { return orbit->businessLine(person).kind == firstKind; }));
    QQuickItem* grid = w.find("mac.orbit.grid");
    grid->forceActiveFocus(Qt::TabFocusReason);
    orbit->focusLine(person, "business");
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = gridRowOf(grid, person)) != nullptr; }));
    EXPECT_TRUE(waitForFrames());
    const auto rowName = [&] { return QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name); };
    EXPECT_TRUE(rowName().contains(kinds[0].toMap().value("word").toString())) << rowName().toStdString();

    // The menu is made in the row's kind cell on its first opening.
    QQuickItem* kindCell = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (kindCell = namedUnder(row, "mac.orbit.kind")) != nullptr; }));
    QObject* menu = nullptr;
    const auto menuShown = [&] {
        menu = kindCell->parentItem()->findChild<QObject*>("mac.orbit.kindMenu");
        return menu && menu->property("visible").toBool();
    };
    const auto keysInMenu = [&] {
        QQuickItem* at = w.window()->activeFocusItem();
        auto* content = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
        return at && content && content->parentItem() && content->parentItem()->isAncestorOf(at);
    };
    pressKey(w.window(), Qt::Key_K);
    ASSERT_TRUE(waitUntil(menuShown)) << "K opened no menu of kinds";
    EXPECT_TRUE(waitUntil(keysInMenu)) << "the menu does not have the keys";
    pressKey(w.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menuShown(); }));
    EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); })) << "the keys did not go back to the grid";

    // Down to the second kind, Return.
    pressKey(w.window(), Qt::Key_K);
    ASSERT_TRUE(waitUntil(menuShown));
    ASSERT_TRUE(waitUntil(keysInMenu));
    for (int step = 0; step < 12; ++step) {
        QQuickItem* current = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, current),
                                  Q_ARG(int, menu->property("currentIndex").toInt()));
        if (current && current->property("text").toString() == secondWord) break;
        pressKey(w.window(), Qt::Key_Down);
        EXPECT_TRUE(waitForFrames());
    }
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        return orbit->businessLine(person).kind == kinds[1].toMap().value("kind").toString();
    })) << "the kind chosen from the keys was not set";
    EXPECT_TRUE(waitUntil([&] { return rowName().contains(secondWord); })) << rowName().toStdString();
    EXPECT_TRUE(waitUntil([&] { return grid->hasActiveFocus(); }));

    // A person with no placed Business line.
    const QString unplaced = QString::fromStdString(orbit->rows()[orbit->shown().back()].id);
    const OrbitBusinessLine line = orbit->businessLine(unplaced);
    ASSERT_FALSE(line.exists && line.ring >= 0);
    orbit->focusLine(unplaced, QString());
    ASSERT_TRUE(waitUntil([&] { return orbit->focusedRow() == unplaced; }));
    pressKey(w.window(), Qt::Key_K);
    EXPECT_TRUE(waitForFrames());
    EXPECT_FALSE(menuShown()) << "K opened the menu of a person with no placed Business line";
}

}  // namespace keyboard_access_cells

namespace keyboard_access_on_the_bus {

using namespace keyboard_access_test;
using namespace keyboard_access_heard;
using namespace keyboard_access_full_book;

// The bus tests run where the test command puts the window on an X display with the
// accessibility bus (`ctest -L bus`); elsewhere they are skipped, and there they fail when the
// bus cannot be listened on.
#define LISTEN_ON_THE_BUS()                                                         \
    do {                                                                            \
        if (const QString why = ScreenReaderOnBus::unavailable(); !why.isEmpty()) { \
            if (ScreenReaderOnBus::asked()) FAIL() << why.toStdString();            \
            GTEST_SKIP() << why.toStdString();                                      \
        }                                                                           \
    } while (false)

bool isFocusEvent(const BusHeard& heard) {
    return !heard.key && heard.type == "focus:";
}

// From the page's first stop (Tab from the sidebar's list), Tab or Shift+Tab until the keys are
// on a stop `wanted` takes; false after `most` presses. Each stop passed is shown.
::testing::AssertionResult tabTo(const WindowFixture& w, Qt::Key key,
                                 const std::function<bool(QQuickItem*)>& wanted, int most = 400) {
    QStringList passed;
    for (int step = 0; step < most; ++step) {
        QQuickItem* at = w.window()->activeFocusItem();
        if (at && wanted(at)) return ::testing::AssertionSuccess();
        if (at && at != w.window()->contentItem() && !at->isVisible())
            return ::testing::AssertionFailure() << "the keys came to a hidden stop: " << keysAt(w);
        if (at) passed << identifierOf(at);
        pressKey(w.window(), key);
        QCoreApplication::processEvents();
    }
    passed.removeDuplicates();
    return ::testing::AssertionFailure()
           << "not reached in " << most << " presses; passed " << passed.join(", ").toStdString();
}

bool isIdentified(QQuickItem* at, const QString& id) {
    return identifierOf(at) == id;
}

// The page's first stop: Tab from the sidebar.
::testing::AssertionResult toThePagesFirstStop(const WindowFixture& w) {
    if (!reach(w, "mac.sidebar.keys", Qt::Key_Backtab)) return ::testing::AssertionFailure() << "no sidebar";
    // Past the sidebar's foot (the pairing's status).
    for (int step = 0; step < 10; ++step) {
        pressKey(w.window(), Qt::Key_Tab);
        if (within(w.window()->activeFocusItem(), "mac.detail")) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Tab from the sidebar went to " << keysAt(w);
}

// The last focus the bus told from `from` on, or none.
std::optional<BusHeard> lastFocus(const ScreenReaderOnBus& bus, int from = 0) {
    std::optional<BusHeard> focus;
    for (int at = from; at < bus.heard().size(); ++at)
        if (isFocusEvent(bus.heard()[at])) focus = bus.heard()[at];
    return focus;
}

// Whether the bus told, from `from` on, a change of `state` to `on` of an object the keys are on.
bool toldOnTheFocused(ScreenReaderOnBus& bus, const QString& state, bool on, int from) {
    // Waited for: the object tells its new state once what it reads has landed and been drawn,
    // which on a busy machine comes after everything the window had told before.
    return bus.waitFor(
               [&](const BusHeard& heard) {
                   return !heard.key && heard.type == "object:state-changed:" + state &&
                          heard.detail == (on ? 1 : 0) && heard.is("focused");
               },
               from) >= 0;
}

// The window closes while a screen reader listens, after the keys have moved and the reader has
// read what they reached: nothing it read is left pointing at an item already gone.
TEST(KeyboardAccessOnTheBus, TheWindowClosesWhileAScreenReaderListens) {
    LISTEN_ON_THE_BUS();
    WindowFixture w;
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    pressKey(w.window(), Qt::Key_Tab);
    bus.settle();
    w.main.reset();
    EXPECT_FALSE(w.main);
}

// Qt's bridge reaches the bus and the keys go through it: the listener hears the window's focus
// and each key, and the window gets each key back from the bridge.
TEST(KeyboardAccessOnTheBus, TheBridgeIsOnAndTheKeysGoThroughTheBus) {
    LISTEN_ON_THE_BUS();
    WindowFixture w({}, pairPastFirstRun);
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    EXPECT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(showPage(w, "setup"));
    pressKey(w.window(), Qt::Key_Tab);
    pressKey(w.window(), Qt::Key_Tab);
    EXPECT_GE(bus.copiesHandled(), 2);
    EXPECT_EQ(bus.straightKeys(), 0);
    bus.settle();
    const std::optional<BusHeard> focus = lastFocus(bus);
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->name.toStdString(), spokenName(w.window()->activeFocusItem()).toStdString())
        << bus.summary();
}

// "Show me" at the end of the first read, and a pairing from the card People shows then ("Pair
// now"), as a screen reader hears them: after Return on "Show me", and after the first sync ends
// the pair sheet (the card that opened it gone with the pairing), the keys come to a stop of
// People that is shown, by way of nothing hidden and never the sidebar.
TEST(KeyboardAccessOnTheBus, ShowMeAndAPairingFromPeoplesCardLeaveTheKeysInPeople) {
    LISTEN_ON_THE_BUS();
    WindowFixture w;
    ASSERT_TRUE(firstReadEnded(w));
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    // Every focus heard from `from` on is of a shown object outside the sidebar, and the last is
    // in People's page.
    const auto heardInPeople = [&](int from) {
        QStringList faults;
        std::optional<BusHeard> last;
        for (int at = from; at < bus.heard().size(); ++at) {
            const BusHeard& heard = bus.heard()[at];
            if (!isFocusEvent(heard) || heard.role.isEmpty()) continue;
            last = heard;
            if (!heard.is("showing")) faults << "hidden: " + heard.said();
            // The sidebar's rows are the window's own list, held by its frame alone.
            if (heard.role == "list item" && heard.holders.size() == 1 &&
                heard.holders.front().role == "frame")
                faults << "the sidebar: " + heard.said();
        }
        const bool inPeople =
            last && std::any_of(last->holders.begin(), last->holders.end(),
                                [](const BusHeard::Holder& h) { return h.name == "People"; });
        if (!inPeople)
            faults << "the last focus is not in People: " + (last ? last->said() : QString("none"));
        return faults.join("\n").toStdString();
    };
    {
        SCOPED_TRACE("Show me");
        // The first read's sheet keeps Tab among its own stops.
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.first.reading.showMe"); }, 40));
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit"); })) << "Show me did not show People";
        EXPECT_TRUE(keysComeToAStopWithin(w, "mac.orbit")) << "the keys are on " << keysAt(w);
        EXPECT_TRUE(waitForFrames());
        bus.settle();
        EXPECT_EQ(heardInPeople(from), "") << bus.summary(from);
    }
    {
        SCOPED_TRACE("a pairing from People's card");
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.first.card.pair"); }))
            << "People shows no card to pair from";
        int from = 0;
        std::optional<Heard> heard;
        pairByCodeFromTheKeys(
            w, heard, {},
            [&] {
                ASSERT_TRUE(reach(w, "mac.first.card.pair"));
                pressKey(w.window(), Qt::Key_Return);
            },
            [&] { from = bus.mark(); });
        if (HasFatalFailure()) return;
        EXPECT_TRUE(waitUntil([&] { return !w.shows("mac.first.card.pair"); }));
        EXPECT_TRUE(keysComeToAStopWithin(w, "mac.orbit")) << "the keys are on " << keysAt(w);
        EXPECT_TRUE(waitForFrames());
        bus.settle();
        EXPECT_EQ(heardInPeople(from), "") << bus.summary(from);
    }
}

// The match-and-update round answers one card after another by its keys while a screen reader
// listens: three answers in a row, each press some time after the last as a person presses them.
TEST(KeyboardAccessOnTheBus, TheRoundAnswersThreeInARowByItsKeys) {
    LISTEN_ON_THE_BUS();
    const std::unique_ptr<WindowFixture> window = withLinkedInTable();
    WindowFixture& w = *window;
    if (HasFailure()) return;
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    LinkedInMacModel* linkedIn = w.model->linkedIn();
    ASSERT_TRUE(reach(w, "mac.linkedin.matchUpdate"));
    pressKey(w.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round.progress"); }));
    ASSERT_TRUE(waitUntil([&] { return within(w.window()->activeFocusItem(), "mac.linkedin.round"); }));
    // The answers the round gives the model, each told as it is taken: the model lets an answer
    // go from what it holds once the answer is stored and read back.
    std::size_t answered = 0;
    std::size_t held = linkedIn->answeredHere().size();
    const QObject counting;
    QObject::connect(linkedIn, &LinkedInMacModel::answeredHereChanged, &counting, [&] {
        const std::size_t now = linkedIn->answeredHere().size();
        if (now > held) answered += now - held;
        held = now;
    });
    const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QElapsedTimer sinceLast;
    sinceLast.start();
    for (std::size_t answer = 1; answer <= 3; ++answer) {
        // Apart by more than a double press, as a person reading each card presses.
        ASSERT_TRUE(waitUntil([&] { return sinceLast.elapsed() > 2 * doublePress; }));
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Y);
        ASSERT_TRUE(waitUntil([&] { return answered >= answer; }))
            << "Y answered " << answer - 1 << " in a row; the keys are on " << keysAt(w) << "; heard:\n"
            << bus.summary(from);
        sinceLast.restart();  // from the answer seen (the bridge may hand a key on late)
        EXPECT_EQ(answered, answer) << "one Y answered more than one card";
        // The page read again with the answer.
        for (int turn = 0; turn < 3; ++turn) {
            linkedIn->waitForWork();
            EXPECT_TRUE(waitForQueued());
        }
        if (!w.shows("mac.linkedin.round.progress")) break;
        bus.settle();
        EXPECT_TRUE(lastFocus(bus, from)) << "the next question is not heard";
    }
    EXPECT_EQ(answered, 3U) << "the round ended before three answers";
}

// Space on the grid's focused row ticks the person, and the screen reader hears it there: the
// row the keys are on turns checked, and unchecked again.
TEST(KeyboardAccessOnTheBus, ATickIsHeardOnTheFocusedRow) {
    LISTEN_ON_THE_BUS();
    const std::unique_ptr<WindowFixture> opened = openPlaceable();
    WindowFixture& w = *opened;
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(showPage(w, "people"));
    EXPECT_TRUE(waitForFrames());
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_TRUE(toThePagesFirstStop(w));
    ASSERT_TRUE(tabTo(
        w, Qt::Key_Tab, [&](QQuickItem* at) { return at == grid && !orbit->focusedRow().isEmpty(); }, 120));
    const QString person = orbit->focusedRow();
    ASSERT_FALSE(person.isEmpty());
    for (const bool ticked : {true, false}) {
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil(
            [&] { return (orbit->placing().selection().count(person.toStdString()) > 0) == ticked; }));
        bus.settle();
        EXPECT_TRUE(toldOnTheFocused(bus, "checked", ticked, from))
            << (ticked ? "the tick" : "the untick") << " is not heard on the focused row; heard:\n"
            << bus.summary(from);
    }
}

// A control that opens and closes what it shows is heard opening and closing, where the keys are,
// and keeps them: the arrow of a crew or a group chat on Crews, whose rows take the opened one's
// members, is still the arrow of that crew or chat.
struct DisclosureCase {
    const char* page;
    // The tab of the page's section it is on, if any.
    const char* section;
    const char* control;
    // The part of the page it is in, where the page has the control in several parts.
    const char* in;
};

const DisclosureCase disclosures[] = {
    {"setup", "mac.setup.row.sync", "mac.sync.more", nullptr},
    {"compose", nullptr, "mac.group.arrow", nullptr},
    {"crews", nullptr, "mac.group.arrow", "mac.crews.crew"},
    {"crews", nullptr, "mac.group.arrow", "mac.crews.chat"},
};

// Shows the page and, by its tab, the section; the keys are then in it.
::testing::AssertionResult showSection(const WindowFixture& w, const char* page, const char* section) {
    if (::testing::AssertionResult shown = showPage(w, page); !shown) return shown;
    EXPECT_TRUE(waitForFrames());
    if (!section) return ::testing::AssertionSuccess();
    if (!reach(w, section)) return ::testing::AssertionFailure() << "no tab " << section;
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitForFrames());
    return ::testing::AssertionSuccess();
}

TEST(KeyboardAccessOnTheBus, OpeningAndClosingIsHeard) {
    LISTEN_ON_THE_BUS();
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    auto* crews = w.context()->property("crews").value<QObject*>();
    ASSERT_NE(crews, nullptr);
    const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QElapsedTimer sinceLast;
    sinceLast.start();
    for (const DisclosureCase& c : disclosures) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control + " " + (c.in ? c.in : ""));
        ASSERT_TRUE(showSection(w, c.page, c.section));
        if (QString(c.page) == "crews") {
            ASSERT_TRUE(waitUntil([&] {
                return crews->property("threadsScanned").toBool() &&
                       !crews->property("crews").toList().isEmpty() &&
                       !crews->property("chats").toList().isEmpty();
            })) << "Crews shows no crew or no group chat";
            EXPECT_TRUE(waitForFrames());
        }
        ASSERT_TRUE(toThePagesFirstStop(w));
        const auto theControl = [&](QQuickItem* at) {
            return isIdentified(at, c.control) && (!c.in || within(at, c.in));
        };
        ASSERT_TRUE(tabTo(w, Qt::Key_Tab, theControl, 80));
        const QString name = w.window()->activeFocusItem()->property("name").toString();
        for (const bool open : {true, false}) {
            // Apart by more than a double press, as a person's presses are.
            ASSERT_TRUE(waitUntil([&] { return sinceLast.elapsed() > 2 * doublePress; }));
            const int from = bus.mark();
            pressKey(w.window(), Qt::Key_Return);
            bus.settle();
            sinceLast.restart();  // from what the press made heard (the bridge may hand a key on late)
            EXPECT_TRUE(toldOnTheFocused(bus, "expanded", open, from))
                << (open ? "opening" : "closing") << " is not heard; heard:\n"
                << bus.summary(from);
            QQuickItem* at = w.window()->activeFocusItem();
            EXPECT_TRUE(at && theControl(at) && at->property("name").toString() == name)
                << "the keys left " << name.toStdString() << " for " << keysAt(w);
            // An arrow says whether its crew or chat is open as the page has it.
            if (const QVariant shows = at ? at->property("open") : QVariant(); shows.isValid())
                EXPECT_EQ(shows.toBool(), open) << name.toStdString();
        }
    }
}

// Each control is heard as what it is, by words that tell it from the others: a switch as on
// or off, a pill that opens a sheet as a button with a menu, a crew's buttons with the crew's
// name, a menu by the name of the button that opened it.
struct ControlCase {
    const char* page;
    const char* section;
    // What shows it, pressed first by Return, if anything.
    const char* shownBy;
    const char* control;
    // The role heard as the keys come to it, and words its name has that tell it apart.
    const char* role;
    const char* words;
    // The key that opens what it opens, after which the keys are heard in a named menu.
    bool opensMenu;
};

const ControlCase controls[] = {
    {"setup", "mac.setup.row.sync", "mac.sync.more", "mac.sync.openAtLogin", "check box", "Open at login",
     false},
    {"people", nullptr, nullptr, "mac.orbit.filter.ring", "push button", "Ring", false},
    {"crews", nullptr, nullptr, "mac.group.messages", "push button", " \u00b7 ", false},
    {"crews", nullptr, nullptr, "mac.group.compose", "push button", " \u00b7 ", false},
    {"reconnect", nullptr, nullptr, "mac.reconnect.snooze", "push button", "Snooze", true},
};

TEST(KeyboardAccessOnTheBus, EachControlIsHeardAsWhatItIs) {
    LISTEN_ON_THE_BUS();
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        ASSERT_TRUE(showSection(w, c.page, c.section));
        if (c.shownBy) {
            ASSERT_TRUE(reach(w, c.shownBy)) << "the keys are on " << keysAt(w);
            pressKey(w.window(), Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return w.shows(c.control); }));
        }
        const int from = bus.mark();
        ASSERT_TRUE(reach(w, c.control)) << "the keys are on " << keysAt(w);
        bus.settle();
        const std::optional<BusHeard> focus = lastFocus(bus, from);
        ASSERT_TRUE(focus) << "the keys are not heard coming to it";
        std::cout << "[bus] " << c.control << ": " << focus->said().toStdString() << "\n";
        EXPECT_EQ(focus->role.toStdString(), c.role) << focus->said().toStdString();
        EXPECT_TRUE(focus->name.contains(QString::fromUtf8(c.words))) << focus->said().toStdString();
        if (!c.opensMenu) continue;
        const int opened = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        bus.settle();
        const std::optional<BusHeard> inMenu = lastFocus(bus, opened);
        ASSERT_TRUE(inMenu) << "the keys are not heard in the menu; heard:\n" << bus.summary(opened);
        EXPECT_EQ(inMenu->role.toStdString(), "menu item") << inMenu->said().toStdString();
        EXPECT_FALSE(inMenu->parent.trimmed().isEmpty())
            << "the menu is not named: " << inMenu->said().toStdString();
        pressKey(w.window(), Qt::Key_Escape);
    }
}

// The popups declared under the item, from the item tree: a popup is a QObject child of the item
// it is declared in (a row a Repeater or a list makes has no QObject parent to find it by).
void collectDeclaredPopups(QQuickItem* under, QList<QObject*>& popups) {
    for (QObject* child : under->children())
        if (child->inherits("QQuickPopup") && !popups.contains(child)) popups << child;
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children)
        if (item->isVisible()) collectDeclaredPopups(item, popups);
}

// The stops shown under the item whose control says it opens a menu, from the item tree.
void collectMenuButtons(QQuickItem* under, QList<QQuickItem*>& stops) {
    for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
        if (!item->isVisible()) continue;
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
            face && (face->role() == QAccessible::ButtonMenu || face->role() == QAccessible::ButtonDropDown))
            if (QQuickItem* stop = stopAt(item); stop && !stops.contains(stop)) stops << stop;
        collectMenuButtons(item, stops);
    }
}

// The popup open, among those found under the page or made under the window.
QObject* popupOpen(const WindowFixture& w, const QList<QObject*>& found) {
    QList<QObject*> popups = found;
    for (QObject* popup : popupsOf(w)) popups << popup;
    for (QObject* popup : popups)
        if (popup->property("visible").toBool()) return popup;
    return nullptr;
}

// The popup whose item holds the item, if any.
QObject* popupAround(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->inherits("QQuickPopupItem")) return at->parent();
    return nullptr;
}

// A stop told from the others of its page or popup: its identifier and its spoken name.
QString stopKey(QQuickItem* at) {
    return at ? identifierOf(at) + " \"" + spokenName(at) + "\"" : QStringLiteral("nothing");
}

// The popup's item around the item, if any.
QQuickItem* popupItemAround(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->inherits("QQuickPopupItem")) return at;
    return nullptr;
}

// What a screen reader finds outside the popup or sheet though it is drawn in it: each named
// object under the item (its controls and its words) whose accessible parents, as the bridge
// exports them, do not lead to the item's own object.
QStringList notItsOwn(QQuickItem* layer) {
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(layer);
    if (!own) return {QStringLiteral("the layer is no accessible object")};
    QStringList stray;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (!item->isVisible()) continue;
            look(item);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
            if (!face || face->state().invisible || face->text(QAccessible::Name).trimmed().isEmpty())
                continue;
            const auto* attached = qobject_cast<QQuickAccessibleAttached*>(
                qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false));
            if (attached && attached->ignored()) continue;
            bool owned = false;
            QAccessibleInterface* at = face;
            for (int depth = 0; at && depth < 100 && !owned; ++depth) {
                QAccessibleInterface* parent = at->parent();
                if (!parent || parent->indexOfChild(at) < 0) break;
                owned = parent == own;
                at = parent;
            }
            if (!owned) stray << face->text(QAccessible::Name);
        }
    };
    look(layer);
    return stray;
}

// Along a page's stops by Tab alone, as a user goes: Tab from the page's first stop until the keys
// leave the page or come to a list that keeps Tab (the grid, the map), then Shift+Tab from the
// first stop round by the sidebar to the page's last stop and back until that list or a stop Tab
// reached. `visit` is called once for each stop with the keys on it; where it leaves the keys
// off that control (its act showed another page), the walk begins again at the first stop, past
// the stops done. Returns the stops visited.
QStringList alongThePage(const WindowFixture& w, const QString& page,
                         const std::function<void(QQuickItem*)>& visit) {
    QStringList done;
    for (int round = 0; round < 8; ++round) {
        bool again = false;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            EXPECT_TRUE(toThePagesFirstStop(w));
            if (::testing::Test::HasFailure() && !within(w.window()->activeFocusItem(), page)) return done;
            QList<QQuickItem*> passed;
            bool outOfThePage = false;
            for (int step = 0; step < 300 && !again; ++step) {
                QQuickItem* at = w.window()->activeFocusItem();
                if (!at) break;
                if (!within(at, page)) {
                    // Shift+Tab goes by the sidebar first; out of the page again, or by Tab, the
                    // walk of that way ends.
                    if (key == Qt::Key_Tab || !passed.isEmpty()) break;
                    outOfThePage = true;
                } else if (key == Qt::Key_Backtab && !outOfThePage) {
                    // The first stop, walked by Tab: Shift+Tab goes on by the sidebar.
                } else {
                    if (passed.contains(at) || ownsTab(at)) break;
                    if (key == Qt::Key_Backtab && done.contains(stopKey(at)) && !passed.isEmpty()) break;
                    passed << at;
                    if (const QString stop = stopKey(at); !done.contains(stop)) {
                        done << stop;
                        const QString control = identifierOf(at);
                        visit(at);
                        if (::testing::Test::HasFatalFailure()) return done;
                        // Back on the same control, whose words may now say what its act chose.
                        again = identifierOf(w.window()->activeFocusItem()) != control;
                        if (again) break;
                    }
                }
                pressKey(w.window(), key);
                QCoreApplication::processEvents();
            }
            if (again) break;
        }
        if (!again) return done;
    }
    ADD_FAILURE() << "the walk of " << page.toStdString() << " began again too often";
    return done;
}

// The page's controls that open a popup or a menu, from the item tree: those a popup is declared
// under, and those whose role says they open a menu.
QStringList openersOf(QQuickItem* root, QList<QObject*>& popups) {
    QList<QQuickItem*> openers;
    collectDeclaredPopups(root, popups);
    for (QObject* popup : popups) {
        auto* declaredIn = qobject_cast<QQuickItem*>(popup->parent());
        for (QQuickItem* at = declaredIn; at; at = at->parentItem())
            if (QQuickItem* stop = stopAt(at)) {
                if (!openers.contains(stop)) openers << stop;
                break;
            }
    }
    collectMenuButtons(root, openers);
    QStringList keys;
    for (QQuickItem* opener : openers)
        if (opener->isVisible() && opener->isEnabled() && !ownsTab(opener)) keys << stopKey(opener);
    keys.removeDuplicates();
    return keys;
}

// What the popup walk found on the pages it went along.
struct PopupsWalked {
    QStringList openedBy;
    QStringList notOpened;
    QStringList notReached;
    // Each stop pressed inside a popup: the popup's opener, the stop, what the bus said after.
    QStringList pressed;
    // The openers (by identifier) whose popup's stops were pressed already, on an earlier page.
    QStringList pressedInside;
};

// Inside the open popup the keys came into from `opener` (the page's `page`): every stop it holds,
// found by Tab round it, pressed by Space in turn (a text field is typed in, not pressed). After
// each press the keys are on the same control in the popup or, where the press closed it, on a
// stop of the page, and a focus that moved is heard by its name. A popup a press closed is
// opened again from its opener for the next stop.
void pressEveryStopInside(const WindowFixture& w, ScreenReaderOnBus& bus, QObject* popup,
                          const QString& opener, const QString& page, PopupsWalked& walked) {
    QStringList stops;
    for (int step = 0; step < 80; ++step) {
        const QString at = stopKey(w.window()->activeFocusItem());
        if (stops.contains(at)) break;
        stops << at;
        pressKey(w.window(), Qt::Key_Tab);
    }
    for (const QString& stop : stops) {
        SCOPED_TRACE(stop.toStdString());
        if (!popup->property("visible").toBool()) {
            // Back on the opener, whose words may say what the press chose.
            ASSERT_EQ(identifierOf(w.window()->activeFocusItem()).toStdString(),
                      opener.section(' ', 0, 0).toStdString())
                << "the keys did not come back: " << keysAt(w);
            pressKey(w.window(), Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return popup->property("visible").toBool(); }))
                << "Return did not open it again";
            EXPECT_TRUE(waitForFrames());
        }
        // A press before may have taken the stop away (a choice that hides what it replaces).
        if (!tabTo(
                w, Qt::Key_Tab, [&](QQuickItem* at) { return stopKey(at) == stop; }, 2 * stops.size() + 2)) {
            walked.pressed << opener + " | " + stop + " | (not reached again after the presses before)";
            continue;
        }
        QQuickItem* pressedItem = w.window()->activeFocusItem();
        if (isTextField(pressedItem)) continue;
        const QString control = identifierOf(pressedItem);
        const QPointer<QQuickItem> before(pressedItem);
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Space);
        EXPECT_TRUE(waitForFrames());
        const bool open = popup->property("visible").toBool();
        // Where the keys go: back on the same control in the popup, or in the page it closed to.
        const auto settled = [&] {
            QQuickItem* at = w.window()->activeFocusItem();
            if (!at || !ModalFocus::isStop(at) || !at->isVisible()) return false;
            return open ? popupAround(at) == popup && identifierOf(at) == control : within(at, page);
        };
        EXPECT_TRUE(waitUntil(settled))
            << (open ? "the keys left the control for " : "closed, the keys are on ") << keysAt(w);
        bus.settle();
        const std::optional<BusHeard> heard = lastFocus(bus, from);
        if (w.window()->activeFocusItem() != before.data())
            EXPECT_TRUE(heard && !heard->name.trimmed().isEmpty())
                << "the keys moved to " << keysAt(w) << " unheard; heard:\n"
                << bus.summary(from);
        walked.pressed << opener + " | " + stop + " | " +
                              (heard ? heard->said() : QStringLiteral("(the keys stayed; no focus heard)"));
    }
}

// Opens each popup and menu of the page that Tab reaches, from the keys (Return, else Space), and
// checks it: the keys come into it heard by name, its controls and words are its own on the bus,
// with `pressInside` each of its stops is pressed, and Escape gives the keys back to its opener.
// Every opener found on the page is reached by Tab.
void walkThePopupsOf(const WindowFixture& w, ScreenReaderOnBus& bus, const QString& row, bool pressInside,
                     PopupsWalked& walked) {
    const QString page = QStringLiteral("mac.detail");
    QQuickItem* root = w.find(page);
    ASSERT_NE(root, nullptr);
    QList<QObject*> popups;
    const QStringList openers = openersOf(root, popups);
    if (openers.isEmpty()) return;
    const QStringList reached = alongThePage(w, page, [&](QQuickItem* opener) {
        const QString name = stopKey(opener);
        const QString openerId = identifierOf(opener);
        if (!openers.contains(name)) return;
        SCOPED_TRACE(name.toStdString());
        QObject* popup = nullptr;
        int from = bus.mark();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            pressKey(w.window(), key);
            EXPECT_TRUE(waitForFrames());
            if ((popup = popupOpen(w, popups))) break;
            // No popup: the keys are still in the page.
            EXPECT_TRUE(within(w.window()->activeFocusItem(), page)) << "the keys are on " << keysAt(w);
            if (w.context()->property("selection").toString() != row) break;
        }
        if (!popup) {
            walked.notOpened << name;
            if (w.context()->property("selection").toString() != row) {
                ASSERT_TRUE(showPage(w, row));
                EXPECT_TRUE(waitForFrames());
            }
            return;
        }
        walked.openedBy << name;
        bus.settle();
        const std::optional<BusHeard> inside = lastFocus(bus, from);
        QQuickItem* at = w.window()->activeFocusItem();
        EXPECT_TRUE(at && popupAround(at) == popup)
            << popup->objectName().toStdString() << " has not the keys; they are on " << keysAt(w);
        EXPECT_TRUE(inside && !inside->name.trimmed().isEmpty() && !inside->parent.trimmed().isEmpty())
            << "what opened is not heard by name: "
            << (inside ? inside->said().toStdString() : std::string("no focus heard")) << " ("
            << popup->objectName().toStdString() << ")";
        if (QQuickItem* item = popupItemAround(at))
            EXPECT_EQ(notItsOwn(item).join(" | ").toStdString(), "")
                << "drawn in " << popup->objectName().toStdString() << " but not its own on the bus";
        if (pressInside && at && popupAround(at) == popup && !walked.pressedInside.contains(openerId)) {
            walked.pressedInside << openerId;
            pressEveryStopInside(w, bus, popup, name, page, walked);
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (!popup->property("visible").toBool()) return;
        from = bus.mark();
        pressKey(w.window(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !popup->property("visible").toBool(); }))
            << "Escape did not close " << popup->objectName().toStdString();
        EXPECT_TRUE(waitUntil([&] { return identifierOf(w.window()->activeFocusItem()) == openerId; }))
            << "the keys went to " << keysAt(w) << " from " << popup->objectName().toStdString();
        bus.settle();
        const std::optional<BusHeard> back = lastFocus(bus, from);
        EXPECT_TRUE(back && !back->name.trimmed().isEmpty())
            << "the keys are not heard back in the page: "
            << (back ? back->said().toStdString() : std::string("no focus heard"));
    });
    // An opener a press took away (a filter applied hid the ticked people and their dock) was
    // not left out by Tab.
    QList<QObject*> stillDeclared;
    const QStringList stillShown = openersOf(root, stillDeclared);
    for (const QString& opener : openers)
        if (!reached.contains(opener) && stillShown.contains(opener))
            walked.notReached << row + ": " + opener;
}

// Every page's menus, popovers and sheets, found from the item tree, reached by Tab and opened by
// the keys as a person opens them: each is heard as the keys come into it, by the name of what
// has them and of what holds that, its controls and words are its own, and Escape gives the keys
// back to the control that opened it, heard there. After every key the keys are in the page or
// in the popup it opened.
TEST(KeyboardAccessOnTheBus, EveryPopupOfEveryPageOpensByTheKeysNamedAndGivesThemBack) {
    LISTEN_ON_THE_BUS();
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    PopupsWalked walked;
    for (const QString& row : sidebarRows()) {
        SCOPED_TRACE(row.toStdString());
        ASSERT_TRUE(showPage(w, row));
        EXPECT_TRUE(waitForFrames());
        walkThePopupsOf(w, bus, row, false, walked);
        if (HasFatalFailure()) return;
    }
    std::cout << "[bus] " << walked.openedBy.size() << " popups opened by the keys, by "
              << walked.openedBy.join(", ").toStdString()
              << "; not opened by Return or Space: " << walked.notOpened.join(", ").toStdString() << "\n";
    EXPECT_GT(walked.openedBy.size(), 0);
    EXPECT_EQ(walked.notReached.join(", ").toStdString(), "") << "controls Tab does not reach";
}

}  // namespace keyboard_access_on_the_bus

// ---- Where the keys go when the control that has them goes ----

namespace keyboard_access_lost_keys {

using namespace keyboard_access_test;
using namespace keyboard_access_heard;
using namespace keyboard_access_full_book;
using namespace keyboard_access_on_the_bus;

// Where the keys are: the stop's identifier, or "nothing".
QString keysOn(const WindowFixture& w) {
    QQuickItem* at = w.window()->activeFocusItem();
    return at ? identifierOf(at) : QStringLiteral("nothing");
}

// People with a few people ticked, the placing dock shown.
void tickAFew(WindowFixture& w) {
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    ASSERT_TRUE(showPage(w, "people"));
    QStringList ids;
    for (std::size_t at = 0; at < std::min<std::size_t>(3, orbit->rows().size()); ++at)
        ids << QString::fromStdString(orbit->rows()[at].id);
    for (const QString& id : ids) orbit->toggleSelect(id);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock"); }));
    EXPECT_TRUE(waitForFrames());
}

// People with three people ticked whom the tags reach (the phone takes their labels), the placing
// dock shown.
void tickThreeTheTagsReach(WindowFixture& w) {
    tickAFew(w);
    if (::testing::Test::HasFatalFailure()) return;
    MacOrbitModel* orbit = w.model->orbit();
    QStringList reached;
    ASSERT_TRUE(waitUntil([&] {
        reached.clear();
        for (const MacPersonRow& row : orbit->rows())
            if (reached.size() < 3 && orbit->placing().tagReach(row) == MacTagReach::takes)
                reached << QString::fromStdString(row.id);
        return reached.size() == 3;
    })) << "fewer than three people the tags reach";
    orbit->clearSelection();
    for (const QString& id : reached) orbit->toggleSelect(id);
    ASSERT_TRUE(waitUntil([&] { return !orbit->placing().checkedReached().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock"); }));
    EXPECT_TRUE(waitForFrames());
}

// The keys on the control of that identifier, reached as a user reaches it: from the page's first
// stop by Tab, or by Shift+Tab for the stops after a list that keeps Tab (the placing dock's, after
// the grid's rows).
::testing::AssertionResult keysByTabTo(const WindowFixture& w, const QString& id, Qt::Key key = Qt::Key_Tab) {
    if (::testing::AssertionResult first = toThePagesFirstStop(w); !first) return first;
    return tabTo(
        w, key, [&](QQuickItem* at) { return isIdentified(at, id); }, 120);
}

// A control that goes with the keys on it leaves them on the nearest control shown of the same
// part of the page, and a sheet that closes gives them back to the control that opened it: a
// Type chosen in the placing dock (its six chips give way to the one chosen and the rings), a
// ring chosen there (the chips come back), Escape on "Unpair your iPhone?".
TEST(KeyboardAccessLostKeys, TheKeysStayWhereTheUserIsAsTheirControlGoes) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    // On the bus the keys go through it, as a screen reader's user presses them.
    std::optional<ScreenReaderOnBus> bus;
    if (ScreenReaderOnBus::unavailable().isEmpty()) bus.emplace();
    MacOrbitModel* orbit = w.model->orbit();
    tickAFew(w);
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("a Type chosen in the dock");
        ASSERT_TRUE(keysByTabTo(w, "mac.orbit.dock.type.friend", Qt::Key_Backtab));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return orbit->dock()->dockTypeName() == "friend"; }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(keysComeToAStopWithin(w, "mac.orbit.dock")) << "the keys are on " << keysAt(w);
        EXPECT_TRUE(keysOnAControl(w)) << "the keys are on " << keysAt(w);
    }
    {
        SCOPED_TRACE("a ring chosen in the dock");
        ASSERT_TRUE(keysByTabTo(w, "mac.orbit.dock.ring.1", Qt::Key_Backtab));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return orbit->dock()->dockTypeName().isEmpty() && orbit->notice()->shown(); }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(keysComeToAStopWithin(w, "mac.orbit.dock")) << "the keys are on " << keysAt(w);
        EXPECT_TRUE(keysOnAControl(w)) << "the keys are on " << keysAt(w);
    }
    {
        SCOPED_TRACE("Escape on the unpair question");
        w.context()->syncFoot()->openSyncPage();
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.page"); }));
        EXPECT_TRUE(waitForFrames());
        if (!w.shows("mac.sync.unpair")) {
            ASSERT_TRUE(keysByTabTo(w, "mac.sync.more"));
            pressKey(w.window(), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.unpair"); }));
        EXPECT_TRUE(waitForFrames());
        ASSERT_TRUE(keysByTabTo(w, "mac.sync.unpair"));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.unpair.cancel"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.sync.unpair.cancel"; })) << keysAt(w);
        // Tab stays in the question.
        for (int step = 0; step < 4; ++step) {
            pressKey(w.window(), Qt::Key_Tab);
            EXPECT_TRUE(within(w.window()->activeFocusItem(), "mac.sync.unpairConfirm")) << keysAt(w);
        }
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.sync.unpair.cancel"); }));
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.sync.unpair"; }))
            << "the keys are on " << keysAt(w);
        EXPECT_TRUE(keysOnAControl(w)) << "the keys are on " << keysAt(w);
    }
}

// The grid keeps Tab for its rows and lets it go past the last: Tab from the stop before the
// grid into it again starts again at the first row, and the rows take Tab once more.
TEST(KeyboardAccessLostKeys, TabIntoTheGridAgainStartsAtItsFirstRow) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    // On the bus the keys go through it, as a screen reader's user presses them.
    std::optional<ScreenReaderOnBus> bus;
    if (ScreenReaderOnBus::unavailable().isEmpty()) bus.emplace();
    MacOrbitModel* orbit = w.model->orbit();
    ASSERT_TRUE(showPage(w, "people"));
    EXPECT_TRUE(waitForFrames());
    QQuickItem* grid = w.find("mac.orbit.grid");
    ASSERT_NE(grid, nullptr);
    // Tab from the page's first stop into the grid.
    const auto intoTheGrid = [&] {
        return toThePagesFirstStop(w) && tabTo(
                                             w, Qt::Key_Tab, [&](QQuickItem* at) { return at == grid; }, 120);
    };
    ASSERT_TRUE(intoTheGrid());
    ASSERT_EQ(w.window()->activeFocusItem(), grid) << keysAt(w);
    pressKey(w.window(), Qt::Key_Tab);
    const QString first = orbit->focusedRow();
    ASSERT_FALSE(first.isEmpty());
    int rows = 0;
    while (w.window()->activeFocusItem() == grid && rows < 2000) {
        pressKey(w.window(), Qt::Key_Tab);
        ++rows;
    }
    ASSERT_NE(w.window()->activeFocusItem(), grid) << "Tab never left the grid";
    ASSERT_GT(rows, 1);

    ASSERT_TRUE(intoTheGrid());
    EXPECT_EQ(w.window()->activeFocusItem(), grid) << keysAt(w);
    EXPECT_EQ(orbit->focusedRow(), first) << "the grid came back on another row than the first";
    pressKey(w.window(), Qt::Key_Tab);
    EXPECT_EQ(w.window()->activeFocusItem(), grid) << "Tab left the grid at once: " << keysAt(w);
    EXPECT_NE(orbit->focusedRow(), first) << "Tab did not move along the rows";
}

// The dock's Tag and City popups are dialogs named by what they edit, with the keys on a named
// stop inside, and each gives the keys back to its button as it closes; a second result while
// the toast shows is told as the first was.
TEST(KeyboardAccessLostKeys, TheDocksPopupsAreNamedAndEachResultIsTold) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    // On the bus the keys go through it, as a screen reader's user presses them.
    std::optional<ScreenReaderOnBus> bus;
    if (ScreenReaderOnBus::unavailable().isEmpty()) bus.emplace();
    MacOrbitModel* orbit = w.model->orbit();
    // Ticked, people the tags reach, so the popups' controls take presses: the first rows are
    // people the phone has not got (then every control of a popup is off and the popup itself
    // keeps the keys) or, once the phone's people have come into the rows, some it has.
    tickThreeTheTagsReach(w);
    if (HasFatalFailure()) return;
    const struct {
        const char* button;
        const char* field;
    } popups[] = {{"mac.orbit.dock.tag", "mac.orbit.dock.tagOtherChip"},
                  {"mac.orbit.dock.city", "mac.orbit.dock.cityField"}};
    // Each popup opened three times: after an Escape, and (City) after a pick that closed it,
    // it gives the keys to its first stop again.
    for (int round = 0; round < 3; ++round)
        for (const auto& popup : popups) {
            SCOPED_TRACE(popup.button);
            SCOPED_TRACE(round);
            const bool picks = round == 1 && std::string_view(popup.button) == "mac.orbit.dock.city";
            ASSERT_TRUE(keysByTabTo(w, popup.button, Qt::Key_Backtab));
            pressKey(w.window(), Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return w.shows(popup.field); }));
            EXPECT_TRUE(waitUntil([&] { return layerAround(w.window()->activeFocusItem()) != nullptr; }))
                << "the keys are not in the popup: " << keysAt(w);
            // The keys come to the popup's first stop, not staying on the popup itself: also where
            // its chips take presses only once the ticked people's placing has been read, after the
            // popup opened (on a busy machine).
            QQuickItem* at = nullptr;
            QQuickItem* first = nullptr;
            EXPECT_TRUE(waitUntil([&] {
                at = w.window()->activeFocusItem();
                QQuickItem* layer = layerAround(at);
                first = layer ? layer->nextItemInFocusChain(true) : nullptr;
                return ModalFocus::isStop(at) && at == first;
            })) << "the keys are on "
                << keysAt(w) << ", not on the popup's first stop "
                << (first ? identifierOf(first).toStdString() : std::string("(none)")) << "; " << popup.field
                << (w.find(popup.field)->isEnabled() ? " takes presses" : " is off");
            EXPECT_TRUE(waitForFrames());
            EXPECT_EQ(unnamedDialogsAround(at).join(", ").toStdString(), "");
            EXPECT_FALSE(spokenName(at).trimmed().isEmpty()) << keysAt(w);
            // Each field of the popup is named.
            for (const char* field :
                 {"mac.orbit.dock.cityField", "mac.orbit.dock.tagOther", "mac.orbit.dock.reason"})
                if (QQuickItem* item = w.find(field); item && item->isVisible())
                    EXPECT_FALSE(spokenName(item).trimmed().isEmpty()) << field << " has no name";
            if (picks) {
                ASSERT_EQ(keysOn(w), popup.field);
                typeText(w, "Lisbon");
                pressKey(w.window(), Qt::Key_Return);
            } else {
                pressKey(w.window(), Qt::Key_Escape);
            }
            ASSERT_TRUE(waitUntil([&] { return !w.shows(popup.field); }));
            EXPECT_TRUE(waitUntil([&] { return keysOn(w) == popup.button; }))
                << "the keys are on " << keysAt(w);
        }

    Heard heard;
    for (const char* ring : {"mac.orbit.dock.ring.1", "mac.orbit.dock.ring.3"}) {
        SCOPED_TRACE(ring);
        ASSERT_TRUE(keysByTabTo(w, "mac.orbit.dock.type.family", Qt::Key_Backtab));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return orbit->dock()->dockTypeName() == "family"; }));
        ASSERT_TRUE(waitUntil([&] { return w.shows(ring); }));
        ASSERT_TRUE(keysByTabTo(w, ring, Qt::Key_Backtab));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return orbit->dock()->dockTypeName().isEmpty() && orbit->notice()->shown(); }));
        EXPECT_TRUE(waitForFrames());
        const QString said = orbit->notice()->text();
        EXPECT_TRUE(waitUntil([&] { return alertsShown().contains(said); }))
            << "\"" << said.toStdString()
            << "\" was not told; told: " << alertsShown().join(" | ").toStdString();
    }
}

// What has the keys stays in sight where the page covers part of itself or a control shows as
// it takes them, at the largest text in the smallest window: with people ticked, the grid's
// focused row above the placing dock, down to the last row; in the card, "+ New crew", its name
// field as it opens in its place, and the button again once the crew is made.
TEST(KeyboardAccessLostKeys, WhatHasTheKeysIsInSight) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    MacOrbitModel* orbit = w.model->orbit();
    const std::shared_ptr<void> normalAgain(nullptr, [&](void*) { w.zoom->reset(); });
    while (w.zoom->canMakeBigger()) w.zoom->bigger();
    w.window()->resize(1024, 700);
    tickAFew(w);
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the grid's rows with people ticked");
        QQuickItem* grid = w.find("mac.orbit.grid");
        QQuickItem* dock = w.find("mac.orbit.dock");
        ASSERT_TRUE(grid && dock);
        grid->forceActiveFocus(Qt::TabFocusReason);
        QStringList under;
        for (int step = 0; step < 400 && w.window()->activeFocusItem() == grid; ++step) {
            pressKey(w.window(), Qt::Key_Tab);
            if (w.window()->activeFocusItem() != grid) break;
            EXPECT_TRUE(waitForFrames());
            // What is drawn of the focused row (what its list and page cut off is not) and the dock.
            QQuickItem* row = keyboard_access_test::gridRowOf(grid, orbit->focusedRow());
            QRectF drawn = row ? row->mapRectToScene(QRectF(0, 0, row->width(), row->height())) : QRectF();
            for (QQuickItem* at = row ? row->parentItem() : nullptr; at; at = at->parentItem())
                if (at->clip()) drawn &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            const QRectF docked = dock->mapRectToScene(QRectF(0, 0, dock->width(), dock->height()));
            if (drawn.isEmpty() || drawn.adjusted(0.5, 0.5, -0.5, -0.5).intersects(docked))
                under << QStringLiteral("row %1").arg(step + 1);
        }
        under.removeDuplicates();
        EXPECT_TRUE(under.isEmpty()) << "focused under the dock: " << under.join(", ").toStdString();
    }
    {
        SCOPED_TRACE("+ New crew in the card");
        orbit->clearSelection();
        QString editable;
        for (const MacPersonRow& row : orbit->rows())
            if (editable.isEmpty() && orbit->labels()->canEditLabels(QString::fromStdString(row.id)))
                editable = QString::fromStdString(row.id);
        ASSERT_FALSE(editable.isEmpty()) << "nobody takes labels";
        orbit->setOpenPersonText(editable);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.drawer"); }));
        EXPECT_TRUE(waitForFrames());
        // Into the card (the grid keeps Tab), then along it.
        QQuickItem* inCard = stopAt(w.find("mac.orbit.drawer"));
        ASSERT_NE(inCard, nullptr);
        inCard->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(reach(w, "mac.orbit.editor.newCrew")) << keysAt(w);
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(inItsPane(w.window()->activeFocusItem())) << "+ New crew is out of view";
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.editor.newCrewName"; })) << keysAt(w);
        EXPECT_TRUE(waitForFrames());
        EXPECT_TRUE(inItsPane(w.window()->activeFocusItem())) << "the new crew's name field is out of view";
        typeText(w, "Climbers");
        // The keys go back to "+ New crew" at once; the crew's row comes above it once its write
        // has landed, frames later on a busy machine: held here until the button has been drawn
        // in its place.
        std::optional<faults::SlowWrites> slow(std::in_place, w.fixture.state());
        slow->hold();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.editor.newCrew"; })) << keysAt(w);
        EXPECT_TRUE(waitUntil([&] { return slow->waiting() > 0; })) << "the crew was not written";
        // The field's going moves the button within the card a frame or two later on a busy
        // machine, and what has the keys is shown again after the frame that moved it: looked at
        // once the layout has settled.
        bool inView = false;
        EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] {
            inView = inItsPane(w.window()->activeFocusItem());
        })) << "the layout did not settle";
        EXPECT_TRUE(inView) << "+ New crew is out of view as the field goes";
        slow.reset();
        QQuickItem* crews = w.find("mac.orbit.drawer.crews");
        ASSERT_NE(crews, nullptr);
        EXPECT_TRUE(waitUntil([&] { return keyboard_access_test::showsText(crews, "Climbers"); }))
            << "the crew was not made";
        EXPECT_TRUE(keysOn(w) == "mac.orbit.editor.newCrew") << keysAt(w);
        bool shown = false;
        EXPECT_TRUE(lookAtSettledFrame(*w.window(), [&] {
            shown = inItsPane(w.window()->activeFocusItem());
        })) << "the layout did not settle";
        EXPECT_TRUE(shown) << "+ New crew is out of view once made";
    }
}

// An engine's making of objects over the window's idle time that never gets any: what a list
// makes of its rows past its view that way waits, as on a machine too busy to give it time.
class NoIdleTime : public QQmlIncubationController {};

// The tag chips shown in the dock's Tag popup, by tag.
QStringList chipTags(const WindowFixture& w) {
    QStringList tags;
    std::function<void(QQuickItem*)> look = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (!item->isVisible()) continue;
            if (item->objectName() == "mac.orbit.dock.tagChip")
                tags << item->property("text").toString().remove(QChar(0x2068)).remove(QChar(0x2069));
            look(item);
        }
    };
    look(w.window()->contentItem());
    return tags;
}

// Whether the tag's chip is on.
std::optional<bool> chipOn(const WindowFixture& w, const QString& tag) {
    std::optional<bool> on;
    std::function<void(QQuickItem*)> look = [&](QQuickItem* under) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (!item->isVisible()) continue;
            if (item->objectName() == "mac.orbit.dock.tagChip" &&
                item->property("text").toString().remove(QChar(0x2068)).remove(QChar(0x2069)) == tag)
                on = item->property("on").toBool();
            look(item);
        }
    };
    look(w.window()->contentItem());
    return on;
}

// "Other…" in the dock's Tag popup starts a new tag rather than ticking one: a button to a
// reader, never checked; Space on it hands the keys to the field it shows, and the tag typed there
// gets its chip, on, as the popup's other tags have theirs.
TEST(KeyboardAccessLostKeys, OtherInTheTagPopupStartsANewTagThatGetsItsChip) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedWithPhone();
    WindowFixture& w = *window;
    tickThreeTheTagsReach(w);
    if (HasFatalFailure()) return;
    QQuickItem* dock = w.find("mac.orbit.dock");
    ASSERT_NE(dock, nullptr);
    dock->setProperty("tagOpen", true);
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tagOtherChip"); }));
    QQuickItem* other = w.find("mac.orbit.dock.tagOtherChip");
    ASSERT_TRUE(waitUntil([&] { return other->isEnabled(); }));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(other);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_FALSE(face->state().checkable);
    stopAt(other)->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.tagOtherChip"; })) << keysAt(w);
    pressKey(w.window(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.tagOther"; })) << keysAt(w);
    typeText(w, "rowing");
    pressKey(w.window(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return chipOn(w, "rowing") == true; }))
        << "no chip for the tag added; the chips: " << chipTags(w).join(", ").toStdString();
}

// Tab along a list whose next row is still being made (a busy machine has not given the window
// the idle time to make the rows past the list's view) goes on to that row, not out of the list.
TEST(KeyboardAccessLostKeys, TabGoesOnIntoARowStillBeingMade) {
    QAccessible::setActive(true);
    const std::unique_ptr<WindowFixture> window = pairedOnAFullBook();
    WindowFixture& w = *window;
    w.context()->selectItem("compose");
    ASSERT_TRUE(waitUntil([&] { return w.shows("mac.compose.targets"); }));
    settle(*w.model);
    EXPECT_TRUE(waitForFrames());
    QQmlEngine* engine = qmlEngine(w.find("mac.compose.targets"));
    ASSERT_NE(engine, nullptr);
    QQmlIncubationController* before = engine->incubationController();
    NoIdleTime busy;
    engine->setIncubationController(&busy);
    tabThroughTheList(w, pairedLists[0]);
    engine->setIncubationController(before);
}

}  // namespace keyboard_access_lost_keys

// ---- The hard steps walked by Tab alone, through the bus ----

namespace keyboard_access_tab_alone {

using namespace keyboard_access_test;
using namespace keyboard_access_heard;
using namespace keyboard_access_full_book;
using namespace keyboard_access_on_the_bus;
using namespace keyboard_access_lost_keys;

// What the walk heard at each hard step, printed as a line of a table as it is heard.
struct Said {
    void add(const QString& step, const std::optional<BusHeard>& heard) {
        const QString line = step + " | " + (heard ? heard->said() : QStringLiteral("(no focus heard)"));
        std::cout << "[walk] " << line.toStdString() << "\n";
    }
};

// Every focus the bus told since `from`, in order: a step is judged on all it told, not its last.
// A focus on an object already gone when the listener read it tells a reader nothing (the Tag
// popup makes its chips anew as a tick's write lands and again as the phone's push comes: on a
// busy machine apart, the keys passing through the first chips made); every other is told.
QList<BusHeard> focusesSince(const ScreenReaderOnBus& bus, int from) {
    QList<BusHeard> told;
    for (int at = from; at < bus.heard().size(); ++at)
        if (const BusHeard& heard = bus.heard()[at];
            !heard.key && heard.type == "focus:" && !heard.error.contains("No such object"))
            told << heard;
    return told;
}

// Every focus the bus told since `from` that `fits` refuses, each in a line.
QStringList toldAmiss(const ScreenReaderOnBus& bus, int from,
                      const std::function<bool(const BusHeard&)>& fits) {
    QStringList amiss;
    for (const BusHeard& told : focusesSince(bus, from))
        if (!fits(told)) amiss << told.said();
    return amiss;
}

// Whether the focus told lies in a dialog (of that name, when given).
bool inDialog(const BusHeard& heard, const QString& name = {}) {
    return std::ranges::any_of(heard.holders, [&](const BusHeard::Holder& holder) {
        return holder.role == "dialog" && (name.isEmpty() || holder.name == name);
    });
}

// The names of the accessible objects under the item's, as the bridge exports them.
QStringList accessibleNamesUnder(QQuickItem* item) {
    QList<QAccessibleInterface*> all;
    collectAccessible(QAccessible::queryAccessibleInterface(item), all);
    QStringList names;
    for (QAccessibleInterface* face : all) names << face->text(QAccessible::Name);
    return names;
}

// The hard steps of a day by Tab alone, through the bus: the dock's Tag popup (every chip pressed,
// the first twice, the keys staying on its tag; opened again after) and City popup (a city of
// its rail pressed, the keys back on City; opened again after the pick), the People grid's rows
// reached backwards from the dock, People filtered to a ring and the focused row's person moved
// out of it by the ring key, a crew opened and closed on Crews, the unpair question (its words and
// buttons its own on the bus), Orbit's map block as a key stop with its keys and a cell opened and
// closed by Escape, and the LinkedIn round opened on its first card and that card answered. Each
// step judges every focus the bus told since its press, and prints what the bus said, a line of a
// table.
void walkTheHardStepsByTabAlone(WindowFixture& w, bool everyPopupStop) {
    ScreenReaderOnBus bus;
    ASSERT_TRUE(bus.ready());
    MacOrbitModel* orbit = w.model->orbit();
    Said said;
    std::cout << "[walk] step | what the bus said\n";
    const auto step = [](const std::function<void()>& walk) { walk(); };
    tickThreeTheTagsReach(w);
    if (::testing::Test::HasFatalFailure()) return;

    // Each step a call of its own: a fault that stops one leaves the others walked.
    step([&] {
        SCOPED_TRACE("the dock's Tag popup");
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(
            tabTo(w, Qt::Key_Backtab, [](QQuickItem* at) { return isIdentified(at, "mac.orbit.dock.tag"); }));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tagOtherChip"); }));
        ASSERT_TRUE(waitUntil([&] { return w.find("mac.orbit.dock.tagOtherChip")->isEnabled(); }));
        const QStringList tags = chipTags(w);
        ASSERT_FALSE(tags.isEmpty());
        // Presses apart by more than a double press, as a person's are: a second within it does
        // nothing, on purpose.
        const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QElapsedTimer sinceLast;
        sinceLast.start();
        for (const QString& tag : tags) {
            SCOPED_TRACE(tag.toStdString());
            // Tab along the popup's stops to the tag's chip, from wherever the last press left them.
            ASSERT_TRUE(tabTo(
                w, Qt::Key_Tab,
                [&](QQuickItem* at) {
                    return isIdentified(at, "mac.orbit.dock.tagChip") && focusedTag(w) == tag;
                },
                60));
            // The first tag twice: a second Space ticks the same tag again.
            for (int press = 0; press < (tag == tags.first() ? 2 : 1); ++press) {
                const std::optional<bool> before = chipOn(w, tag);
                ASSERT_TRUE(before);
                ASSERT_TRUE(waitUntil([&] { return sinceLast.elapsed() > 2 * doublePress; }));
                const int from = bus.mark();
                pressKey(w.window(), Qt::Key_Space);
                ASSERT_TRUE(waitUntil([&] { return chipOn(w, tag) == !*before; }))
                    << "Space did not tick " << tag.toStdString();
                // From the tick seen, as a person presses again: while a screen reader listens,
                // its bridge may hand the window a key late, and on a busy machine a press
                // timed from its sending came within a double press of the last one's arrival.
                sinceLast.restart();
                EXPECT_TRUE(waitForFrames());
                EXPECT_TRUE(waitUntil([&] {
                    return isIdentified(w.window()->activeFocusItem(), "mac.orbit.dock.tagChip") &&
                           focusedTag(w) == tag;
                })) << "the keys left "
                    << tag.toStdString() << " for " << keysAt(w);
                bus.settle();
                const std::optional<BusHeard> heard = lastFocus(bus, from);
                const bool toldThere =
                    heard ? heard->name.contains(tag) : toldOnTheFocused(bus, "checked", !*before, from);
                EXPECT_TRUE(toldThere) << "heard:\n" << bus.summary(from);
                // Nothing else told on the way: no focus outside the popup, none on another stop.
                for (const BusHeard& told : focusesSince(bus, from))
                    EXPECT_TRUE(told.name.contains(tag))
                        << "told " << told.said().toStdString() << "; heard:\n"
                        << bus.summary(from);
                if (tag == tags.first() || tag == tags.last())
                    said.add("Tag popup, Space on \"" + tag + "\"", heard ? heard : lastFocus(bus));
            }
        }
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.tagOtherChip"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.tag"; })) << keysAt(w);
        // Opened again after the ticks, the popup gives its first stop the keys, and tells nothing
        // outside it on the way.
        const int again = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.tagOtherChip"); }));
        EXPECT_TRUE(waitUntil([&] {
            return within(w.window()->activeFocusItem(), "mac.orbit.dock.tagEditor");
        })) << keysAt(w);
        bus.settle();
        EXPECT_EQ(toldAmiss(bus, again, [](const BusHeard& told) { return inDialog(told); })
                      .join("\n")
                      .toStdString(),
                  "")
            << "heard:\n"
            << bus.summary(again);
        said.add("Tag popup, opened again after the ticks", lastFocus(bus, again));
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.tagOtherChip"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.tag"; })) << keysAt(w);
    });
    step([&] {
        SCOPED_TRACE("the dock's City popup");
        if (w.shows("mac.orbit.dock.tagOtherChip")) pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.tagOtherChip"); }));
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(tabTo(w, Qt::Key_Backtab,
                          [](QQuickItem* at) { return isIdentified(at, "mac.orbit.dock.city"); }));
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.cityField"); }));
        ASSERT_TRUE(waitUntil([&] { return w.find("mac.orbit.dock.cityField")->isEnabled(); }));
        // Along the popup by Tab to a city of its rail.
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.orbit.dock.railCity"); }, 10))
            << "the rail's cities take no keys";
        const QString city = spokenName(w.window()->activeFocusItem());
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.cityField"); }))
            << "the pick did not close the popup";
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.city"; })) << keysAt(w);
        bus.settle();
        const std::optional<BusHeard> back = lastFocus(bus, from);
        EXPECT_TRUE(back && back->name.contains("City")) << "heard:\n" << bus.summary(from);
        said.add("City popup, Return on \"" + city + "\"", back);
        // Opened again after the pick, the popup gives its field the keys, and tells nothing
        // outside it on the way.
        const int again = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.dock.cityField"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.cityField"; })) << keysAt(w);
        bus.settle();
        const std::optional<BusHeard> field = lastFocus(bus, again);
        EXPECT_TRUE(field && !field->name.isEmpty() && field->role != "tool bar") << "heard:\n"
                                                                                  << bus.summary(again);
        EXPECT_EQ(toldAmiss(bus, again, [](const BusHeard& told) { return inDialog(told); })
                      .join("\n")
                      .toStdString(),
                  "")
            << "heard:\n"
            << bus.summary(again);
        said.add("City popup, opened again after the pick", field);
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.cityField"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.orbit.dock.city"; })) << keysAt(w);
    });
    step([&] {
        SCOPED_TRACE("the grid's rows backwards from the dock");
        if (w.shows("mac.orbit.dock.cityField")) pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock.cityField"); }));
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(
            tabTo(w, Qt::Key_Backtab, [](QQuickItem* at) { return isIdentified(at, "mac.orbit.dock.tag"); }));
        const int from = bus.mark();
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Backtab,
            [&](QQuickItem* at) {
                return isIdentified(at, "mac.orbit.grid") && !orbit->focusedRow().isEmpty();
            },
            40));
        // The row the keys come to is heard once the grid has put them on it.
        const int told = bus.waitFor(
            [](const BusHeard& heard) {
                return isFocusEvent(heard) && heard.role == "table row" && heard.parentRole == "table";
            },
            from);
        EXPECT_GE(told, 0) << "no row is heard; heard:\n" << bus.summary(from);
        const std::optional<BusHeard> heard =
            told >= 0 ? std::optional<BusHeard>(bus.heard()[told]) : lastFocus(bus, from);
        said.add("People grid, Shift+Tab from the dock", heard);
    });
    step([&] {
        SCOPED_TRACE("People filtered to a ring, the ring key on the focused row");
        // The smallest ring three people or more are in, and one of them placed by one line
        // alone, in it: its ring key for another ring takes them out of the filtered list.
        std::optional<Ring> ring;
        const MacPersonRow* leaving = nullptr;
        for (const Ring candidate : allRings) {
            int in = 0;
            const MacPersonRow* once = nullptr;
            for (const MacPersonRow& row : orbit->rows()) {
                if (std::ranges::none_of(row.lines,
                                         [&](const MacLine& line) { return line.ring == candidate; }))
                    continue;
                ++in;
                if (!once && row.lines.size() == 1) once = &row;
            }
            if (in >= 3 && once) {
                ring = candidate;
                leaving = once;
                break;
            }
        }
        ASSERT_TRUE(ring && leaving) << "no ring holds three people";
        const QString person = QString::fromStdString(leaving->id);
        const QString name = QString::fromStdString(leaving->name);
        orbit->setFilter(MacGridFilter::made({.ring = *ring}));
        ASSERT_TRUE(waitUntil([&] { return !orbit->loading() && orbit->shownCount() >= 3; }));
        EXPECT_TRUE(waitForFrames());
        // Nobody ticked: into the grid by Tab from the page's first stop.
        orbit->clearSelection();
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.dock"); }));
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab,
            [&](QQuickItem* at) {
                return isIdentified(at, "mac.orbit.grid") && !orbit->focusedRow().isEmpty();
            },
            400));
        // The line on the person's one line, which the ring key moves (what a click on it does).
        orbit->focusLine(person, QString::fromUtf8(rawValue(leaving->lines.front().layer).data()));
        ASSERT_TRUE(waitUntil([&] {
            return orbit->focusedRow() == person && orbit->placing().focus() &&
                   orbit->placing().focus()->layer;
        })) << "the line is not on "
            << name.toStdString();
        EXPECT_TRUE(waitForFrames());
        // Apart from the last press by more than a double press, as a person's presses are.
        const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QElapsedTimer sinceLast;
        sinceLast.start();
        ASSERT_TRUE(waitUntil([&] { return sinceLast.elapsed() > 2 * doublePress; }));
        const int from = bus.mark();
        const char* key = *ring == Ring::third ? "4" : "3";
        typeKey(w.window(), *ring == Ring::third ? Qt::Key_4 : Qt::Key_3, key);
        ASSERT_TRUE(waitUntil([&] { return !orbit->hasRow(person) || orbit->focusedRow() != person; }))
            << "the ring key left the line on " << name.toStdString() << "; the toast: \""
            << orbit->notice()->text().toStdString() << "\"";
        // The keys stay in the grid, on the row that came in the person's place, heard there
        // and nowhere else on the way.
        EXPECT_TRUE(waitUntil([&] {
            return isIdentified(w.window()->activeFocusItem(), "mac.orbit.grid") &&
                   !orbit->focusedRow().isEmpty();
        })) << keysAt(w);
        const QString next = orbit->focusedRow();
        bus.settle();
        EXPECT_EQ(toldAmiss(bus, from,
                            [&](const BusHeard& told) {
                                return told.role == "table row" && !told.name.contains(name);
                            })
                      .join("\n")
                      .toStdString(),
                  "")
            << "heard:\n"
            << bus.summary(from);
        said.add(QStringLiteral("People filtered to one ring, \"%1\" on \"%2\"").arg(key, name),
                 lastFocus(bus, from));
        // Tab, the grid's next line, goes on from that row, not back to the list's first.
        auto* people = qobject_cast<PeopleGridModel*>(
            w.find("mac.orbit.grid.rows")->property("model").value<QObject*>());
        ASSERT_NE(people, nullptr);
        const std::optional<MacLineFocus> was = orbit->placing().focus();
        pressKey(w.window(), Qt::Key_Tab);
        EXPECT_TRUE(waitUntil([&] {
            return !isIdentified(w.window()->activeFocusItem(), "mac.orbit.grid") ||
                   (orbit->placing().focus() != was &&
                    people->indexOf(orbit->focusedRow()) >= people->indexOf(next));
        })) << "Tab after the row left put the line on "
            << orbit->focusedRow().toStdString();
        orbit->clearFilter();
        ASSERT_TRUE(waitUntil([&] { return !orbit->filterInUse(); }));
    });
    for (const char* part : {"mac.crews.crew", "mac.crews.chat"})
        step([&] {
            SCOPED_TRACE(std::string("Crews, ") + part);
            choosePage(w, "crews");
            // The crews land after the chats on a first visit: until then Tab goes through the
            // chats.
            ASSERT_TRUE(waitUntil([&] { return w.shows("mac.crews.crew"); })) << "no crew is shown";
            ASSERT_TRUE(toThePagesFirstStop(w));
            ASSERT_TRUE(tabTo(
                w, Qt::Key_Tab,
                [&](QQuickItem* at) { return isIdentified(at, "mac.group.arrow") && within(at, part); }, 80));
            const QString crew = w.window()->activeFocusItem()->property("name").toString();
            ASSERT_FALSE(crew.isEmpty());
            for (const bool open : {true, false}) {
                const int from = bus.mark();
                pressKey(w.window(), Qt::Key_Return);
                const int told = bus.waitFor(
                    [&](const BusHeard& heard) {
                        return !heard.key && heard.type == "object:state-changed:expanded" &&
                               heard.detail == (open ? 1 : 0) && heard.is("focused");
                    },
                    from);
                EXPECT_GE(told, 0) << (open ? "opening" : "closing") << " is not heard; heard:\n"
                                   << bus.summary(from);
                QQuickItem* at = w.window()->activeFocusItem();
                EXPECT_TRUE(at && isIdentified(at, "mac.group.arrow") &&
                            at->property("name").toString() == crew && at->property("open").toBool() == open)
                    << "the keys left " << crew.toStdString() << "'s arrow for " << keysAt(w);
                said.add(QStringLiteral("Crews, Return on \"%1\"").arg(crew),
                         told >= 0 ? std::optional<BusHeard>(bus.heard()[told]) : lastFocus(bus, from));
            }
        });
    step([&] {
        SCOPED_TRACE("the unpair question");
        choosePage(w, "setup");
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.setup.row.sync"); }, 60));
        pressKey(w.window(), Qt::Key_Return);
        EXPECT_TRUE(waitForFrames());
        if (!w.shows("mac.sync.unpair")) {
            ASSERT_TRUE(tabTo(
                w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.sync.more"); }, 60));
            pressKey(w.window(), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.sync.unpair"); }));
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.sync.unpair"); }, 60));
        const int from = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.sync.unpair.cancel"; })) << keysAt(w);
        bus.settle();
        const std::optional<BusHeard> heard = lastFocus(bus, from);
        ASSERT_TRUE(heard);
        said.add("Unpair, Return on \"Unpair…\"", heard);
        bool inTheDialog = false;
        for (const BusHeard::Holder& holder : heard->holders)
            inTheDialog = inTheDialog || (holder.role == "dialog" && holder.name == "Unpair your iPhone?");
        EXPECT_TRUE(inTheDialog) << "Cancel is not the question's: " << heard->said().toStdString();
        // Its words and its buttons are its own.
        const QStringList own = accessibleNamesUnder(w.find("mac.sync.unpairConfirm"));
        const QString message = w.find("mac.sync.unpair.message")->property("text").toString();
        for (const QString& words : {QStringLiteral("Cancel"), QStringLiteral("Unpair this Mac"), message})
            EXPECT_TRUE(own.contains(words))
                << "\"" << words.toStdString() << "\" is not the dialog's; it holds "
                << own.join(" | ").toStdString();
        // Every other named object drawn in it is its own too.
        EXPECT_EQ(notItsOwn(w.find("mac.sync.unpairConfirm")).join(" | ").toStdString(), "");
        // Cancel pressed, and Escape, each close the question with the keys back on its button,
        // heard there. ("Unpair this Mac" is not pressed: the walk goes on paired.)
        for (const bool byCancel : {true, false}) {
            if (!w.shows("mac.sync.unpair.cancel")) {
                pressKey(w.window(), Qt::Key_Return);
                ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "mac.sync.unpair.cancel"; })) << keysAt(w);
            }
            const int closing = bus.mark();
            pressKey(w.window(), byCancel ? Qt::Key_Space : Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.sync.unpair.cancel"); }));
            EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.sync.unpair"; })) << keysAt(w);
            bus.settle();
            const std::optional<BusHeard> back = lastFocus(bus, closing);
            EXPECT_TRUE(back && back->name.startsWith("Unpair")) << "heard:\n" << bus.summary(closing);
            said.add(
                byCancel ? QStringLiteral("Unpair, Space on \"Cancel\"") : QStringLiteral("Unpair, Escape"),
                back);
        }
    });
    step([&] {
        SCOPED_TRACE("Orbit's map");
        choosePage(w, "orbit");
        ASSERT_TRUE(toThePagesFirstStop(w));
        const int from = bus.mark();
        QQuickItem* map = w.find("mac.orbit.map");
        ASSERT_NE(map, nullptr);
        // Tab goes round the page from its first stop until the map block itself has the keys.
        pressKey(w.window(), Qt::Key_Tab);
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [&](QQuickItem* at) { return at == map; }, 60))
            << "the map takes no keys";
        bus.settle();
        const std::optional<BusHeard> heard = lastFocus(bus, from);
        EXPECT_TRUE(heard && heard->name == "Map") << "heard:\n" << bus.summary(from);
        said.add("Orbit, Tab to the map", heard);
        QObject* stage = map->property("stage").value<QObject*>();
        ASSERT_NE(stage, nullptr);
        const qreal fit = stage->property("zoomScale").toReal();
        typeKey(w.window(), Qt::Key_Plus, "+");
        EXPECT_TRUE(waitUntil([&] { return stage->property("zoomScale").toReal() > fit; }))
            << "+ did not zoom in";
        typeKey(w.window(), Qt::Key_0, "0");
        EXPECT_TRUE(waitUntil([&] { return std::abs(stage->property("zoomScale").toReal() - fit) < 1e-6; }))
            << "0 did not show the whole map";
        EXPECT_EQ(w.window()->activeFocusItem(), map) << keysAt(w);
        // Return opens a cell; Tab goes into its people, and Escape there closes it with the keys
        // back on the map, heard there alone.
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.orbit.cell"); })) << "Return opened no cell";
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.orbit.cell.person"); }, 10))
            << "the cell's people take no keys";
        const int closing = bus.mark();
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.orbit.cell"); })) << "Escape did not close the cell";
        EXPECT_TRUE(waitUntil([&] { return w.window()->activeFocusItem() == map; })) << keysAt(w);
        bus.settle();
        EXPECT_EQ(toldAmiss(bus, closing, [](const BusHeard& told) { return told.name == "Map"; })
                      .join("\n")
                      .toStdString(),
                  "")
            << "heard:\n"
            << bus.summary(closing);
        said.add("Orbit, Escape on a cell's person", lastFocus(bus, closing));
    });
    step([&] {
        SCOPED_TRACE("the LinkedIn round's first card");
        LinkedInMacModel* linkedIn = w.model->linkedIn();
        linkedIn->refreshPeople();
        ASSERT_TRUE(waitUntil([&] {
            linkedIn->waitForWork();
            return linkedIn->roundCards().size() >= 2;
        })) << "too few cards for the round";
        choosePage(w, "linkedIn", "mac.linkedin.matchUpdate");
        ASSERT_TRUE(toThePagesFirstStop(w));
        ASSERT_TRUE(tabTo(
            w, Qt::Key_Tab, [](QQuickItem* at) { return isIdentified(at, "mac.linkedin.matchUpdate"); }, 60));
        const auto whom = [&] { return spokenName(w.find("mac.linkedin.round.who")); };
        const auto heardOn = [&](const QString& name, int from) {
            return bus.waitFor([&](const BusHeard& told) { return isFocusEvent(told) && told.name == name; },
                               from);
        };
        // Nothing told outside the round's dialog, nor its "Done" passed on the way.
        const auto inTheRound = [](const BusHeard& told) {
            return inDialog(told, "Match & update") && told.name != "Done";
        };
        int from = bus.mark();
        pressKey(w.window(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.shows("mac.linkedin.round.who"); })) << "no round opened";
        const QString first = whom();
        EXPECT_GE(heardOn(first, from), 0) << "the first card is not heard by whom it asks; heard:\n"
                                           << bus.summary(from);
        bus.settle();
        EXPECT_EQ(toldAmiss(bus, from, inTheRound).join("\n").toStdString(), "") << "heard:\n"
                                                                                 << bus.summary(from);
        said.add("LinkedIn, Return on \"Match & update\"", lastFocus(bus, from));
        // Answered by its key, the next card is heard by whom it asks.
        const int doublePress = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QElapsedTimer sincePress;
        sincePress.start();
        ASSERT_TRUE(waitUntil([&] { return sincePress.elapsed() > 2 * doublePress; }));
        from = bus.mark();
        pressKey(w.window(), Qt::Key_Y);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.linkedin.round.who") || whom() != first; }))
            << "Y did not answer the first card";
        if (w.shows("mac.linkedin.round.who")) {
            EXPECT_GE(heardOn(whom(), from), 0) << "the next card is not heard by whom it asks; heard:\n"
                                                << bus.summary(from);
        }
        bus.settle();
        EXPECT_EQ(toldAmiss(bus, from, inTheRound).join("\n").toStdString(), "") << "heard:\n"
                                                                                 << bus.summary(from);
        said.add("LinkedIn round, Y on the first card", lastFocus(bus, from));
        pressKey(w.window(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !w.shows("mac.linkedin.round.progress"); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "mac.linkedin.matchUpdate"; })) << keysAt(w);
    });
    if (!everyPopupStop) return;
    step([&] {
        SCOPED_TRACE("every popup of People, each of its stops pressed");
        // Last, as its presses change what the steps above walk: the filters applied. Of the
        // other pages walked here, Crews and Setup have no popup (the unpair question is walked
        // above) and Orbit's are People's filters again, opened by the walk of every page's popups.
        PopupsWalked walked;
        for (const char* row : {"people"}) {
            SCOPED_TRACE(row);
            choosePage(w, row);
            if (::testing::Test::HasFatalFailure()) return;
            walkThePopupsOf(w, bus, row, true, walked);
            if (::testing::Test::HasFatalFailure()) return;
        }
        for (const QString& line : walked.pressed)
            std::cout << "[walk] pressed | " << line.toStdString() << "\n";
        std::cout << "[walk] " << walked.openedBy.size() << " popups opened, " << walked.pressed.size()
                  << " stops pressed in " << walked.pressedInside.size() << " of them\n";
        EXPECT_EQ(walked.notReached.join(", ").toStdString(), "") << "controls Tab does not reach";
        EXPECT_FALSE(walked.pressed.isEmpty());
    });
}

TEST(KeyboardAccessOnTheBus, TheHardStepsByTabAloneKeepTheKeysOnTheirSubject) {
    LISTEN_ON_THE_BUS();
    // Paired with its phone, which places, and the LinkedIn export of the same people.
    const std::unique_ptr<WindowFixture> window =
        openPairedWithExport(SampleSourceOptions::tiny(), SampleLinkedInOptions::tiny());
    walkTheHardStepsByTabAlone(*window);
}

}  // namespace keyboard_access_tab_alone
