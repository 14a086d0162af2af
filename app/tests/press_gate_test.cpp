// The window's press gate beside the sweep (press_sweep_test.cpp), on a small window of each kind
// of item: the second press of a double press, by the mouse or the keys, reaches nothing unless
// its item takes double presses on purpose (a stepper among them), while a key the user sent on
// with Tab acts where it went; a held key never activates again, with its repeats flagged or
// not; presses are timed as they are delivered, whatever their events' stamps; and a press on an
// item that came under a resting pointer with no move (a refresh landing) is dropped for the
// double-click interval.
#include <gtest/gtest.h>

#include <QtQuick/private/qquickshortcut_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>

#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/PlimsyWindow/press_gate.h"
#include "app/core/act_door.h"
#include "app/tests/gated_window.h"
#include "app/tests/pressable_items.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace press_gate_test {

// Each kind of item the window's presses reach: buttons, a refresh that moves the second button
// to where the first was, a button that folds away from over a row, a mouse area whose row
// takes the next person's place when pressed (a sorted list), a question whose scrim closes it,
// a text field, and a divider that handles its own double click. Each press is noted.
const char* const gateWindowQml =
    "import QtQuick\nimport QtQuick.Controls.Basic\n"
    "Window { id: root; width: 480; height: 300; visible: true\n"
    "  property bool refreshed: false\n"
    "  property var presses: []\n"
    "  component KeyButton: Button { Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() "
    "}\n"
    "  function note(what) { root.presses = root.presses.concat([what]) }\n"
    "  KeyButton { objectName: 'first'; x: 10; y: 10; width: 100; height: 40; visible: "
    "!root.refreshed\n"
    "    onClicked: root.note('first') }\n"
    "  KeyButton { objectName: 'second'; x: 10; y: root.refreshed ? 10 : 100; width: 100; height: "
    "40\n"
    "    onClicked: root.note('second') }\n"
    "  Button { objectName: 'other'; x: 200; y: 10; width: 100; height: 40\n"
    "    onClicked: root.note('other') }\n"
    "  property bool folded: false\n"
    "  MouseArea { x: 10; y: 150; width: 100; height: 40\n"
    "    onClicked: root.note('row') }\n"
    "  Button { x: 10; y: 150; width: 100; height: 40; visible: !root.folded\n"
    "    onClicked: { root.folded = true; root.note('fold') } }\n"
    "  property int person: 0\n"
    "  MouseArea { x: 200; y: 100; width: 100; height: 40\n"
    "    onClicked: { root.note('stop of ' + root.person); root.person += 1 } }\n"
    "  property bool asking: false\n"
    "  Button { objectName: 'ask'; x: 320; y: 10; width: 100; height: 40\n"
    "    onClicked: { root.asking = true; root.note('asked') } }\n"
    "  Rectangle { x: 300; y: 0; width: 180; height: 100; visible: root.asking; color: '#66000000'\n"
    "    TapHandler { onTapped: { root.asking = false; root.note('closed') } } }\n"
    "  TextField { id: field; objectName: 'field'; x: 200; y: 200; width: 150; text: 'two words' }\n"
    "  KeyButton { objectName: 'toField'; x: 10; y: 250; width: 100; height: 40\n"
    "    onClicked: { field.forceActiveFocus(); field.cursorPosition = 3 } }\n"
    "  MouseArea { x: 400; y: 150; width: 40; height: 100\n"
    "    onClicked: root.note('divider'); onDoubleClicked: root.note('divider reset') }\n"
    "  Rectangle { objectName: 'mac.orbit.map.zoomIn'; x: 440; y: 10; width: 30; height: 30\n"
    "    MouseArea { anchors.fill: parent; onClicked: root.note('in') } }\n"
    "  KeyButton { objectName: 'mac.orbit.map.zoomOut'; x: 440; y: 50; width: 30; height: 30\n"
    "    onClicked: root.note('out') }\n"
    "}";

// A window with the gate on its presses, and a clock the test moves as a hand would.
struct GateWindow : GatedWindow {
    HandClock hand;

    // `qml`: a window of its own instead.
    explicit GateWindow(const char* qml = gateWindowQml) : GatedWindow(qml) {}

    // Stamped 0, as events come that have no time of their own: the gate reads its own clock.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(0);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    // The pointer moved there and resting, as the window has drawn it.
    void rest(QPointF at) {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(waitForFrame(*window));
    }
    // A click `afterMs` after the press before (by default far apart: no double click).
    // A press within the interval comes with its double-click event, as the window sends it.
    void click(QPointF at, quint64 afterMs = 10 * HandClock::interval()) {
        hand.pass(afterMs);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        if (afterMs < HandClock::interval())
            send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(waitForFrame(*window));
    }
    // One event of the key, with no move of the clock; stamped 0.
    void keyEvent(QEvent::Type type, Qt::Key key, bool repeat = false) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        event.setTimestamp(0);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    void key(Qt::Key key, quint64 afterMs, bool repeat = false) {
        hand.pass(afterMs);
        keyEvent(QEvent::KeyPress, key, repeat);
        keyEvent(QEvent::KeyRelease, key, repeat);
        EXPECT_TRUE(waitForFrame(*window));
    }
    QQuickItem* item(const char* name) { return window->findChild<QQuickItem*>(name); }
    QString presses() const { return window->property("presses").toStringList().join(", "); }
};

// What the X server sent of a key: a press or release, at its own time.
struct ServerKey {
    QEvent::Type type;
    ulong stamp;   // the X server's time
    bool flagged;  // as Qt flags a repeat: when it finds the release and press of one time at once
};
// A key held 1.2 s: repeated from 500 ms on, 30 times a second, each repeat a release and a press
// of one time, flagged or not.
std::vector<ServerKey> heldKey(bool flagged) {
    std::vector<ServerKey> keys{{QEvent::KeyPress, 1000, false}};
    for (ulong at = 1500; at < 2200; at += 33) {
        keys.push_back({QEvent::KeyRelease, at, flagged});
        keys.push_back({QEvent::KeyPress, at, flagged});
    }
    keys.push_back({QEvent::KeyRelease, 2230, false});
    return keys;
}
// A key pressed twice a hand's pace apart.
const std::vector<ServerKey> keyPressedTwice{{QEvent::KeyPress, 1000, false},
                                             {QEvent::KeyRelease, 1100, false},
                                             {QEvent::KeyPress, 2000, false},
                                             {QEvent::KeyRelease, 2100, false}};
// Which key the server sends, as its native codes.
struct ServerKeyCode {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode, virtualKey, nativeModifiers;
    QString text;
};
const ServerKeyCode returnKey{Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, QString()};
// Hands the window the server's keys as the window system does, the hand's clock passing between
// them as the server's time did unless `clockPasses` is false; `afterEach` runs after each key.
void sendServerKeys(GateWindow& w, const std::vector<ServerKey>& keys, const ServerKeyCode& code,
                    bool clockPasses = true, const std::function<void(std::size_t)>& afterEach = {}) {
    ulong last = keys.front().stamp;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        const ServerKey& key = keys[at];
        if (clockPasses) w.hand.pass(key.stamp - last);
        last = key.stamp;
        QWindowSystemInterface::handleExtendedKeyEvent(w.window.get(), key.stamp, key.type, code.key,
                                                       code.modifiers, code.scanCode, code.virtualKey,
                                                       code.nativeModifiers, code.text, key.flagged);
        QWindowSystemInterface::flushWindowSystemEvents();
        if (afterEach) afterEach(at);
    }
}

TEST(PressGate, TheSecondPressOfADoublePressReachesNothingUnlessItsItemTakesDoublePresses) {
    const quint64 soon = HandClock::interval() / 3;
    struct Case {
        const char* name;
        QPointF at;
        std::vector<quint64> afterMs;  // each click after the one before
        const char* heard;
    };
    const Case cases[] = {
        // The row took the next person's place under the pointer: the same mouse area, another row.
        {"a row that moves when pressed", {250, 120}, {10 * HandClock::interval(), soon}, "stop of 0"},
        {"the same row pressed again later",
         {250, 120},
         {10 * HandClock::interval(), HandClock::interval()},
         "stop of 0, stop of 1"},
        {"the scrim of the question the first press opened",
         {370, 30},
         {10 * HandClock::interval(), soon},
         "asked"},
        {"a press soon after, elsewhere", {60, 30}, {10 * HandClock::interval()}, "first"},
        {"a divider that handles its own double click",
         {420, 200},
         {10 * HandClock::interval(), soon},
         "divider, divider reset"},
        {"a button that folds away from over a row", {60, 170}, {10 * HandClock::interval(), soon}, "fold"},
        // Each press of a stepper is one step more: two quick presses are two steps.
        {"a stepper's mouse area pressed twice quickly",
         {455, 25},
         {10 * HandClock::interval(), 80},
         "in, in"},
        {"a stepper's button pressed twice quickly", {455, 65}, {10 * HandClock::interval(), 80}, "out, out"},
        {"a button that is no stepper pressed twice quickly",
         {250, 30},
         {10 * HandClock::interval(), 80},
         "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w;
        for (const quint64 after : c.afterMs) w.click(c.at, after);
        EXPECT_EQ(w.presses().toStdString(), c.heard);
    }

    // A text field's second press is its own: it selects the word there.
    GateWindow w;
    QQuickItem* field = w.item("field");
    const QPointF word = field->mapToScene(QPointF(10, field->height() / 2));
    w.click(word);
    w.hand.pass(soon);
    w.send(QEvent::MouseButtonPress, word, Qt::LeftButton, Qt::LeftButton);
    w.send(QEvent::MouseButtonDblClick, word, Qt::LeftButton, Qt::LeftButton);
    w.send(QEvent::MouseButtonRelease, word, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(field->property("selectedText").toString().toStdString(), "two");

    // An item kept hidden in the window's overlay (the sync section keeps its unpair question
    // there) leaves the overlay shown over the whole window: presses still go to what lies beneath
    // it, and the divider still takes its double press.
    GateWindow kept;
    QQuickItem question(QQuickOverlay::overlay(kept.window.get()));
    question.setVisible(false);
    EXPECT_TRUE(waitForFrame(*kept.window));
    EXPECT_NE(PressGate::itemAt(kept.window.get(), {420, 200}), nullptr);
    EXPECT_FALSE(PressGate::itemAt(kept.window.get(), {420, 200})->inherits("QQuickOverlay"));
    kept.click({420, 200});
    kept.click({420, 200}, soon);
    EXPECT_EQ(kept.presses().toStdString(), "divider, divider reset");
}

TEST(PressGate, AKeyActsOnceHeldAndOncePressedTwiceButWhereverTheUserSentIt) {
    const quint64 soon = HandClock::interval() / 3;
    const quint64 later = 2 * HandClock::interval();
    // How the key comes: pressed and let go; pressed again with no release (a held key's repeat
    // as X tells it when asked to, or a screen reader's bridge hands on); or let go and pressed
    // again at once (a repeat as X sends it otherwise).
    enum class Shape { tap, pressAgain, releaseAndPress };
    // What moves the keys before it: nothing, the application (a row folded away), or the user's
    // own Tab.
    enum class Moved { no, byTheApplication, byTab };
    struct Key {
        Qt::Key key;
        quint64 afterMs;
        Shape shape = Shape::tap;
        Moved moved = Moved::no;
        bool flagged = false;  // the event says it repeats
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* heard;
    };
    const Case cases[] = {
        // A second press, or a held key: one act.
        {"Return twice", {{Qt::Key_Return, later}, {Qt::Key_Return, soon}}, "first"},
        {"Space twice", {{Qt::Key_Space, later}, {Qt::Key_Space, soon}}, "first"},
        {"Enter, then Space", {{Qt::Key_Enter, later}, {Qt::Key_Space, soon}}, "first"},
        {"Return held, its repeats flagged",
         {{Qt::Key_Return, later}, {Qt::Key_Return, soon, Shape::tap, Moved::no, true}},
         "first"},
        {"Return held, pressed again without a release or a flag, long after",
         {{Qt::Key_Return, later, Shape::pressAgain}, {Qt::Key_Return, later, Shape::pressAgain}},
         "first"},
        {"Return held, let go and pressed at once without a flag, long after",
         {{Qt::Key_Return, later},
          {Qt::Key_Return, later, Shape::releaseAndPress},
          {Qt::Key_Return, 30, Shape::releaseAndPress}},
         "first"},
        {"Space held, let go and pressed at once without a flag, long after",
         {{Qt::Key_Space, later}, {Qt::Key_Space, later, Shape::releaseAndPress}},
         "first"},
        {"Return, the application moved the keys, Return",
         {{Qt::Key_Return, later}, {Qt::Key_Return, soon, Shape::tap, Moved::byTheApplication}},
         "first"},
        // Two acts the user asked for: both.
        {"Return, the application moved the keys, Return later",
         {{Qt::Key_Return, later}, {Qt::Key_Return, later, Shape::tap, Moved::byTheApplication}},
         "first, second"},
        {"Return, Tab, Return soon",
         {{Qt::Key_Return, later}, {Qt::Key_Return, soon, Shape::tap, Moved::byTab}},
         "first, second"},
        {"Space, Tab, Space 30 ms apart",
         {{Qt::Key_Space, later}, {Qt::Key_Space, 30, Shape::tap, Moved::byTab}},
         "first, second"},
        {"Return, Tab, Space 30 ms apart",
         {{Qt::Key_Return, later}, {Qt::Key_Space, 30, Shape::tap, Moved::byTab}},
         "first, second"},
        {"three Returns a hand's pace apart",
         {{Qt::Key_Return, later}, {Qt::Key_Return, later}, {Qt::Key_Return, later}},
         "first, first, first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w;
        w.item("first")->forceActiveFocus(Qt::TabFocusReason);
        for (const Key& key : c.keys) {
            if (key.moved == Moved::byTheApplication) w.item("second")->forceActiveFocus(Qt::TabFocusReason);
            if (key.moved == Moved::byTab) {
                w.hand.pass(key.afterMs / 2);
                w.key(Qt::Key_Tab, 0);
                ASSERT_TRUE(w.item("second")->hasActiveFocus());
            }
            const quint64 after = key.moved == Moved::byTab ? key.afterMs - key.afterMs / 2 : key.afterMs;
            switch (key.shape) {
                case Shape::tap:
                    w.key(key.key, after, key.flagged);
                    break;
                case Shape::pressAgain:
                    w.hand.pass(after);
                    w.keyEvent(QEvent::KeyPress, key.key, key.flagged);
                    break;
                case Shape::releaseAndPress:
                    w.hand.pass(after);
                    w.keyEvent(QEvent::KeyRelease, key.key, key.flagged);
                    w.hand.pass(1);
                    w.keyEvent(QEvent::KeyPress, key.key, key.flagged);
                    w.hand.pass(1);
                    w.keyEvent(QEvent::KeyRelease, key.key, key.flagged);
                    break;
            }
        }
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.presses().toStdString(), c.heard);
    }

    // A stepper takes quick presses by the keys too: Return twice, two steps.
    GateWindow stepper;
    stepper.item("mac.orbit.map.zoomOut")->forceActiveFocus(Qt::TabFocusReason);
    stepper.key(Qt::Key_Return, later);
    stepper.key(Qt::Key_Return, 80);
    EXPECT_EQ(stepper.presses().toStdString(), "out, out");

    // Keys let go in another window (the keys went there while one was held) are let go.
    GateWindow away;
    away.item("first")->forceActiveFocus(Qt::TabFocusReason);
    away.hand.pass(later);
    away.keyEvent(QEvent::KeyPress, Qt::Key_Return);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(away.window.get(), &deactivate);
    away.key(Qt::Key_Return, later);
    EXPECT_EQ(away.presses().toStdString(), "first, first");

    // Keys typed into a text field are its text: two spaces are two spaces.
    GateWindow w;
    QQuickItem* field = w.item("field");
    field->forceActiveFocus(Qt::TabFocusReason);
    field->setProperty("cursorPosition", 3);
    w.key(Qt::Key_Space, later);
    w.key(Qt::Key_Space, soon);
    EXPECT_EQ(field->property("text").toString().toStdString(), "two   words");

    // A key pressed twice on a button that gives a field the keys types nothing there: the
    // second press was the hand's double, not typing.
    GateWindow moved;
    moved.item("toField")->forceActiveFocus(Qt::TabFocusReason);
    moved.key(Qt::Key_Return, later);
    moved.key(Qt::Key_Space, soon);
    EXPECT_TRUE(moved.item("field")->hasActiveFocus());
    EXPECT_EQ(moved.item("field")->property("text").toString().toStdString(), "two words");
}

TEST(PressGate, APressOnWhatARefreshMovedUnderTheRestingPointerIsDropped) {
    GateWindow w;
    const QPointF first(60, 30);
    const QPointF other(250, 30);
    // Nothing changed under the pointer: the press is let through.
    w.rest(other);
    w.click(other);
    EXPECT_EQ(w.presses().toStdString(), "other");

    // The second button comes where the pointer rests on the first: the press aimed at the
    // first reaches neither.
    w.rest(first);
    w.window->setProperty("refreshed", true);
    EXPECT_TRUE(waitForFrame(*w.window));
    w.click(first, HandClock::interval() / 3);
    EXPECT_EQ(w.presses().toStdString(), "other");

    // Moved again, the pointer aims at what it now rests on.
    w.rest(first + QPointF(2, 0));
    w.click(first + QPointF(2, 0));
    EXPECT_EQ(w.presses().toStdString(), "other, second");
}

// A list that reuses its rows keeps the ones it no longer shows in the window, culled: shown, but
// neither drawn nor reached by a press. The gate sees what the window delivers to, so a row the
// list makes again from a kept one (a refresh filling the list) is a change under the pointer.
TEST(PressGate, APressOnARowAListBroughtBackUnderTheRestingPointerIsDropped) {
    GateWindow w(
        "import QtQuick\n"
        "Window { id: root; width: 300; height: 200; visible: true\n"
        "  property var presses: []\n"
        "  function narrow() { people.remove(1) }\n"
        "  function widen() { people.append({name: 'q1'}) }\n"
        "  ListView { anchors.fill: parent; reuseItems: true\n"
        "    model: ListModel { id: people\n"
        "      ListElement { name: 'p0' } ListElement { name: 'p1' } }\n"
        "    delegate: MouseArea { width: 300; height: 40\n"
        "      required property string name\n"
        "      onClicked: root.presses = root.presses.concat([name]) } }\n"
        "}");
    const QPointF below(150, 60);  // where p1 was, and q1 comes
    QMetaObject::invokeMethod(w.window.get(), "narrow");
    EXPECT_TRUE(waitForFrame(*w.window));
    // Where the list keeps p1's row for reuse, a press reaches nothing.
    w.click(below);
    EXPECT_EQ(w.presses().toStdString(), "");

    // Long after, the pointer rests there; the list fills again, q1 made from p1's row: the press
    // aimed at the empty place reaches nothing.
    w.hand.pass(10 * HandClock::interval());
    w.rest(below);
    QMetaObject::invokeMethod(w.window.get(), "widen");
    EXPECT_TRUE(waitForFrame(*w.window));
    w.click(below, HandClock::interval() / 3);
    EXPECT_EQ(w.presses().toStdString(), "");

    // Moved, the pointer aims at q1.
    w.rest(below + QPointF(2, 0));
    w.click(below + QPointF(2, 0));
    EXPECT_EQ(w.presses().toStdString(), "q1");
}

// A deliberate press on a control whose act still runs (a tick whose mirror write has not ended)
// is made once the act ends, by the keys, the pointer or a screen reader: the hand saw its result
// and pressed again. It is made on the control the hand pressed, whatever the act did to its
// words (Add become Added) and on the row its list made anew in its place for the same person.
// Beside them, what is still dropped: the second press of a double press (a reader's said twice
// at once), a press on a control the keys left before the act ended, and one on a row that
// another person took the place of as the act ended.
TEST(PressGate, APressOnAControlWhoseActStillRunsIsMadeOnceTheActEnds) {
    enum class By { keys, pointer, reader };
    enum class AtEnd { nothing, relabel, remake, swap };
    struct Case {
        const char* name;
        By by;
        quint64 afterMs;  // the second press after the first
        bool tabOn;       // the keys sent on to the next control before the act ends
        AtEnd atEnd;      // what the act's end does to the row
        const char* heard;
    };
    const quint64 later = 3 * HandClock::interval();
    const Case cases[] = {
        {"Space a hand's pace later", By::keys, later, false, AtEnd::nothing, "ava, ava"},
        {"a click a hand's pace later", By::pointer, later, false, AtEnd::nothing, "ava, ava"},
        {"a reader's press a hand's pace later", By::reader, later, false, AtEnd::nothing, "ava, ava"},
        {"Space, its words changed by the act", By::keys, later, false, AtEnd::relabel, "ava, ava"},
        {"a click, its words changed by the act", By::pointer, later, false, AtEnd::relabel, "ava, ava"},
        {"a click, its row made anew for the same person", By::pointer, later, false, AtEnd::remake,
         "ava, ava"},
        {"Space as a double press", By::keys, 80, false, AtEnd::nothing, "ava"},
        {"a double click", By::pointer, 80, false, AtEnd::nothing, "ava"},
        {"a reader's press said twice at once", By::reader, 80, false, AtEnd::nothing, "ava"},
        {"Space, then Tab on before the act ends", By::keys, later, true, AtEnd::nothing, "ava"},
        {"a click, another person in its row's place", By::pointer, later, false, AtEnd::swap, "ava"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { id: root; width: 300; height: 150; visible: true\n"
            "  property var presses: []\n"
            "  ListModel { id: people; ListElement { key: 'ava' } ListElement { key: 'wren' } }\n"
            "  property string word: 'Add'\n"
            "  function remake(swap) { people.clear(); for (const key of swap ? ['wren', 'ava'] : ['ava', "
            "'wren'])\n"
            "    people.append({key: key}) }\n"
            "  ListView { x: 10; y: 10; width: 120; height: 100; interactive: false; model: people\n"
            "    delegate: Button { objectName: 'tick'; width: 100; height: 40\n"
            "      text: root.word + ' ' + model.key; Accessible.name: text\n"
            "      onClicked: root.presses = root.presses.concat([model.key]) } }\n"
            "  Button { objectName: 'next'; x: 150; y: 10; width: 100; height: 40 }\n"
            "}");
        // Each press of a row starts its act, which runs until the test ends it, as a write.
        std::vector<ActDoor::Ticket> acts;
        QSet<QQuickItem*> wired;
        // The rows the list shows now, first to last.
        const auto rows = [&] {
            QList<QQuickItem*> found;
            std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
                if (item->objectName() == QLatin1String("tick") && item->isVisible()) found << item;
                for (QQuickItem* child : item->childItems()) visit(child);
            };
            visit(w.window->contentItem());
            std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
            });
            return found;
        };
        const auto wire = [&] {
            for (QQuickItem* row : rows())
                if (auto* button = qobject_cast<QQuickAbstractButton*>(row); button && !wired.contains(row)) {
                    wired << row;
                    QObject::connect(button, &QQuickAbstractButton::clicked, [&] {
                        if (auto act =
                                ActDoor::shared().enter("labels.tag", "row " + std::to_string(acts.size())))
                            acts.push_back(*act);
                    });
                }
        };
        wire();
        QQuickItem* tick = rows().value(0);
        ASSERT_NE(tick, nullptr);
        tick->forceActiveFocus(Qt::TabFocusReason);
        const QPointF at = tick->mapToScene(QPointF(20, 20));
        const auto press = [&](quint64 afterMs) {
            switch (c.by) {
                case By::keys:
                    w.key(Qt::Key_Space, afterMs);
                    break;
                case By::pointer:
                    w.click(at, afterMs);
                    break;
                case By::reader:
                    w.hand.pass(afterMs);
                    PressGate::readerPress(tick, [tick = QPointer<QQuickItem>(tick)] {
                        if (tick) QMetaObject::invokeMethod(tick, "clicked");
                    });
                    break;
            }
        };
        press(10 * HandClock::interval());
        ASSERT_EQ(acts.size(), 1u);
        EXPECT_TRUE(w.gate->busy(tick));
        press(c.afterMs);
        EXPECT_EQ(acts.size(), 1u) << "made while the act runs";
        if (c.tabOn) w.key(Qt::Key_Tab, 40);
        // What the act's outcome does to the row as it shows.
        if (c.atEnd == AtEnd::relabel) w.window->setProperty("word", "Added");
        if (c.atEnd == AtEnd::remake || c.atEnd == AtEnd::swap) {
            QMetaObject::invokeMethod(w.window.get(), "remake", Q_ARG(QVariant, c.atEnd == AtEnd::swap));
            EXPECT_TRUE(waitForFrame(*w.window));
            wire();
            EXPECT_NE(rows().value(0), tick) << "the list made its rows anew";
        }
        acts.front().end();
        EXPECT_TRUE(waitForFrame(*w.window));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.presses().toStdString(), c.heard);
        for (const ActDoor::Ticket& act : acts) act.end();
    }
}

// A deliberate press that the act door turns away because the same act on the same subject
// still runs, started from another control (the card's pull chip while the grid's pull of the
// same line is written), is held behind it and made once it has ended, by the pointer, the keys
// or a screen reader. Beside it: a control whose one press asks for its act twice acts once, and
// a held press whose control the keys left before the act ended is dropped.
TEST(PressGate, APressTheDoorTurnsAwayWhileTheSameActRunsIsMadeOnceItEnds) {
    enum class By { keys, pointer, reader };
    struct Case {
        const char* name;
        By by;
        const char* first;
        const char* second;  // the control pressed while the first's act runs, if any
        bool tabOn;
        const char* heard;  // the acts let in, in order
    };
    const Case cases[] = {
        {"the card's chip clicked while the grid's act runs", By::pointer, "grid", "card", false,
         "grid, card"},
        {"Space on the card's chip", By::keys, "grid", "card", false, "grid, card"},
        {"a reader's press of the card's chip", By::reader, "grid", "card", false, "grid, card"},
        {"a control that asks for its act twice in one press", By::pointer, "twice", nullptr, false, "twice"},
        {"Space on the card's chip, then Tab on before the act ends", By::keys, "grid", "card", true, "grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 400; height: 100; visible: true\n"
            "  Button { objectName: 'grid'; x: 10; y: 10; width: 100; height: 40 }\n"
            "  Button { objectName: 'card'; x: 130; y: 10; width: 100; height: 40 }\n"
            "  Button { objectName: 'twice'; x: 250; y: 10; width: 100; height: 40 }\n"
            "}");
        // Each press of a control asks the door for the one act they share, which runs until the
        // test ends it; the third asks twice in one press.
        std::vector<ActDoor::Ticket> acts;
        QStringList heard;
        for (const char* name : {"grid", "card", "twice"}) {
            auto* button = qobject_cast<QQuickAbstractButton*>(w.item(name));
            ASSERT_NE(button, nullptr);
            QObject::connect(button, &QQuickAbstractButton::clicked, [&, name] {
                for (int asks = std::string_view(name) == "twice" ? 2 : 1; asks > 0; --asks)
                    if (auto act = ActDoor::shared().enter("placing.pull", "ava|friend")) {
                        acts.push_back(*act);
                        heard << name;
                    }
            });
        }
        const auto press = [&](const char* name) {
            QQuickItem* item = w.item(name);
            switch (c.by) {
                case By::keys:
                    item->forceActiveFocus(Qt::TabFocusReason);
                    w.key(Qt::Key_Space, 3 * HandClock::interval());
                    break;
                case By::pointer:
                    w.click(item->mapToScene(QPointF(20, 20)), 3 * HandClock::interval());
                    break;
                case By::reader:
                    w.hand.pass(3 * HandClock::interval());
                    PressGate::readerPress(item, [item = QPointer<QQuickItem>(item)] {
                        if (item) QMetaObject::invokeMethod(item, "clicked");
                    });
                    break;
            }
        };
        press(c.first);
        ASSERT_EQ(acts.size(), 1u);
        if (c.second) press(c.second);
        EXPECT_EQ(acts.size(), 1u) << "let in while the act runs";
        if (c.tabOn) w.key(Qt::Key_Tab, 40);
        acts.back().end();
        EXPECT_TRUE(waitForFrame(*w.window));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.join(", ").toStdString(), c.heard);
        for (const ActDoor::Ticket& act : acts) act.end();
    }
}

// A control acts on its key as it goes down (a stop drawn by hand, a row, a chip) or as it is
// let go (a button's Space): either way the act it starts is its own, so it is shown busy, and a
// second press a hand's pace later while the act runs is held and made once it ends.
TEST(PressGate, AnActStartedAsItsKeyGoesDownOrIsLetGoIsItsControls) {
    struct Case {
        const char* name;
        const char* control;
        Qt::Key key;
    };
    const Case cases[] = {
        {"Space on a stop that acts as the key goes down", "stop", Qt::Key_Space},
        {"Return on a stop that acts as the key goes down", "stop", Qt::Key_Return},
        {"Space on a button, which acts as the key is let go", "button", Qt::Key_Space},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 300; height: 100; visible: true\n"
            "  QtObject { id: acts; objectName: 'acts' }\n"
            "  property int count: 0\n"
            "  function act() { count += 1; acts.objectName = 'acts ' + count }\n"
            "  Item { objectName: 'stop'; x: 10; y: 10; width: 100; height: 40; activeFocusOnTab: true\n"
            "    Accessible.role: Accessible.Button; Accessible.name: 'climbing'\n"
            "    Keys.onSpacePressed: (event) => { event.accepted = true; act() }\n"
            "    Keys.onReturnPressed: (event) => { event.accepted = true; act() } }\n"
            "  Button { objectName: 'button'; x: 150; y: 10; width: 100; height: 40; text: 'climbing'\n"
            "    onClicked: act() }\n"
            "}");
        QObject* counter = w.window->findChild<QObject*>("acts");
        ASSERT_NE(counter, nullptr);
        // Each act runs until the test ends it, as a write.
        std::vector<ActDoor::Ticket> acts;
        QObject::connect(counter, &QObject::objectNameChanged, [&] {
            if (auto act = ActDoor::shared().enter("labels.tag", "climbing")) acts.push_back(*act);
        });
        QQuickItem* control = w.item(c.control);
        ASSERT_NE(control, nullptr);
        control->forceActiveFocus(Qt::TabFocusReason);
        w.key(c.key, 10 * HandClock::interval());
        ASSERT_EQ(acts.size(), 1u);
        EXPECT_TRUE(w.gate->busy(control)) << "the act is not the control's";
        w.key(c.key, 3 * HandClock::interval());
        EXPECT_EQ(acts.size(), 1u) << "made while the act runs";
        acts.front().end();
        EXPECT_TRUE(waitForFrame(*w.window));
        QCoreApplication::processEvents();
        EXPECT_EQ(acts.size(), 2u) << "the second press was lost";
        for (const ActDoor::Ticket& act : acts) act.end();
    }
}

// Qt's accessibility bridge as a screen reader's listener makes it: it takes each key the window
// system sends, after the press gate has seen it, and hands the window a copy once the bus has
// answered, unstamped, without the auto-repeat flag, some tens of milliseconds after the one
// before. Made before the gate, so that it runs after it.
class BridgeStandIn : public QObject {
public:
    BridgeStandIn() { QCoreApplication::instance()->installEventFilter(this); }
    ~BridgeStandIn() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Hands the window the copies taken, `gapMs` apart on the hand's clock.
    void handOn(QQuickWindow& window, HandClock& hand, quint64 gapMs) {
        for (const Taken& key : std::exchange(taken_, {})) {
            hand.pass(gapMs);
            QKeyEvent copy(key.type, key.key, Qt::NoModifier, key.scanCode, 0, 0, QString(), false);
            QCoreApplication::sendEvent(&window, &copy);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() || !qobject_cast<QWindow*>(watched) ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        taken_.push_back({event->type(), key->key(), key->nativeScanCode()});
        return true;
    }

private:
    struct Taken {
        QEvent::Type type;
        int key;
        quint32 scanCode;
    };
    std::vector<Taken> taken_;
};

// A key held through the X server acts once, and pressed twice a hand's pace apart acts twice,
// with or without a screen reader's listener between: ruled on what the server said of each key
// (its auto-repeat flag, its time: a repeat it sends as a release and a press of one time), the
// bridge's copies of the same keys taken by that ruling however far apart they come.
TEST(PressGate, AHeldKeyIsRuledOnTheServersOwnEventsThoughItsCopiesComeApart) {
    struct Case {
        const char* name;
        std::vector<ServerKey> keys;
        bool listening;
        quint64 copiesApartMs;  // at delivery, each copy after the one before
        int acts;
        // The listener came after the window was made: the bridge took its place before every
        // filter of the application's then, the gate's too (as it does each time a listener
        // comes or goes on the bus).
        bool listenerLater = false;
    };
    const quint64 pace = 3 * HandClock::interval();
    const Case cases[] = {
        {"held, no listener", heldKey(false), false, 0, 1},
        {"held, copies 30 ms apart", heldKey(false), true, 30, 1},
        {"held, copies 60 ms apart", heldKey(false), true, 60, 1},
        {"held, copies 120 ms apart", heldKey(false), true, 120, 1},
        {"held, its repeats flagged, copies 60 ms apart", heldKey(true), true, 60, 1},
        {"held, copies 30 ms apart, the listener come later", heldKey(false), true, 30, 1, true},
        {"held, copies 60 ms apart, the listener come later", heldKey(false), true, 60, 1, true},
        {"twice a hand's pace apart, no listener", keyPressedTwice, false, 0, 2},
        {"twice a hand's pace apart, through the listener", keyPressedTwice, true, pace, 2},
        {"twice a hand's pace apart, the listener come later", keyPressedTwice, true, pace, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<BridgeStandIn> bridge;
        if (c.listening && !c.listenerLater) bridge.emplace();
        GateWindow w;
        if (c.listening && c.listenerLater) bridge.emplace();
        w.item("first")->forceActiveFocus(Qt::TabFocusReason);
        w.hand.pass(10 * HandClock::interval());
        // Without a listener each key reaches the window as the server sends it. The first key's
        // copy comes back long before the key repeats (half a second on).
        sendServerKeys(w, c.keys, returnKey, !bridge, [&](std::size_t at) {
            if (at != 0 || !bridge) return;
            bridge->handOn(*w.window, w.hand, c.copiesApartMs);
            QCoreApplication::processEvents();
        });
        if (bridge) bridge->handOn(*w.window, w.hand, c.copiesApartMs);
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.window->property("presses").toStringList().count("first"), c.acts)
            << w.presses().toStdString();
    }
}

// A key held on a window's shortcut (Ctrl+Z's Undo, Ctrl+Return's Send) acts once: the window
// system repeats it, and each repeat would start the act again once the one before has ended.
// Pressed twice a hand's pace apart, it acts twice.
TEST(PressGate, AShortcutHeldActsOnceAndPressedTwiceActsTwice) {
    struct Case {
        const char* name;
        std::vector<ServerKey> keys;
        int acts;
    };
    const Case cases[] = {{"held, its repeats flagged", heldKey(true), 1},
                          {"held, its repeats not flagged", heldKey(false), 1},
                          {"twice a hand's pace apart", keyPressedTwice, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\n"
            "Window { width: 200; height: 100; visible: true\n"
            "  property int acts: 0\n"
            "  Item { focus: true }\n"
            "  Shortcut { sequence: 'Ctrl+Return'; onActivated: acts += 1 } }");
        w.window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        w.hand.pass(10 * HandClock::interval());
        sendServerKeys(w, c.keys, {Qt::Key_Return, Qt::ControlModifier, 36, 0xff0d, 0x4, QString()});
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.window->property("acts").toInt(), c.acts);
    }
}

// A window's shortcut pressed again while the act it started still runs (Ctrl+Z's Undo while the
// last undo is written) is turned away by the act door, as a second press of a busy control is:
// it is held behind the act and made once the act has ended, while the shortcut is still offered.
// Beside it: pressed again once the act has ended it acts at once, and a shortcut no longer
// offered when the act ends (nothing left to undo) does nothing.
TEST(PressGate, AShortcutTheDoorTurnsAwayWhileItsActRunsIsMadeOnceItEnds) {
    enum class Meanwhile { nothing, actEnds, noLongerOffered };
    struct Case {
        const char* name;
        Meanwhile betweenPresses;
        int acts;
    };
    const Case cases[] = {
        {"pressed again while its act runs", Meanwhile::nothing, 2},
        {"pressed again once its act has ended", Meanwhile::actEnds, 2},
        {"pressed again, no longer offered when the act ends", Meanwhile::noLongerOffered, 1},
    };
    const ServerKeyCode ctrlZ{Qt::Key_Z, Qt::ControlModifier, 52, 0x7a, 0x4, QStringLiteral("z")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\n"
            "Window { width: 200; height: 100; visible: true\n"
            "  Item { focus: true }\n"
            "  Shortcut { objectName: 'undo'; sequence: 'Ctrl+Z' } }");
        w.window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        auto* shortcut = w.window->findChild<QQuickShortcut*>(QStringLiteral("undo"));
        ASSERT_NE(shortcut, nullptr);
        std::vector<ActDoor::Ticket> acts;
        QObject::connect(shortcut, &QQuickShortcut::activated, [&] {
            if (auto act = ActDoor::shared().enter("placing.undo", "people")) acts.push_back(*act);
        });
        w.hand.pass(10 * HandClock::interval());
        sendServerKeys(w, keyPressedTwice, ctrlZ, true, [&](std::size_t at) {
            if (at != 1) return;
            if (c.betweenPresses == Meanwhile::actEnds) acts.back().end();
            if (c.betweenPresses == Meanwhile::noLongerOffered) shortcut->setEnabled(false);
        });
        // The second press is let in at once only where the first act had ended.
        ASSERT_EQ(acts.size(), c.betweenPresses == Meanwhile::actEnds ? 2u : 1u);
        if (c.betweenPresses != Meanwhile::actEnds) acts.back().end();
        EXPECT_TRUE(waitForFrame(*w.window));
        QCoreApplication::processEvents();
        EXPECT_EQ(static_cast<int>(acts.size()), c.acts);
        for (const ActDoor::Ticket& act : acts) act.end();
    }
}

// A key that acts once however long it is held by a handler's own reading of the key's repeat
// flag (the grid's ring keys): held, it acts once, whether or not Qt flagged its repeats (Qt flags
// a repeat only when it finds the X server's release and press of one time at once); in a text
// field a held letter still types on; pressed twice a hand's pace apart, it acts twice.
TEST(PressGate, AKeyHeldActsOnceWhereItsHandlerReadsTheKeysOwnRepeatFlag) {
    struct Case {
        const char* name;
        std::vector<ServerKey> keys;
        const char* focus;
        int acts;   // the handler's acts
        int typed;  // letters in the field
    };
    const Case cases[] = {
        {"held, its repeats flagged", heldKey(true), "ring", 1, 0},
        {"held, its repeats not flagged", heldKey(false), "ring", 1, 0},
        {"twice a hand's pace apart", keyPressedTwice, "ring", 2, 0},
        {"held in a text field, its repeats not flagged", heldKey(false), "field", 0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\n"
            "Window { width: 200; height: 100; visible: true\n"
            "  property int acts: 0\n"
            "  Item { objectName: 'ring'; width: 50; height: 50; activeFocusOnTab: true\n"
            "    Keys.onPressed: (event) => { if (event.isAutoRepeat) return; acts += 1; event.accepted = "
            "true } }\n"
            "  TextInput { objectName: 'field'; y: 50; width: 200; height: 30 } }");
        w.window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        w.item(c.focus)->forceActiveFocus(Qt::TabFocusReason);
        w.hand.pass(10 * HandClock::interval());
        sendServerKeys(w, c.keys, {Qt::Key_3, Qt::NoModifier, 12, 0x33, 0, QStringLiteral("3")});
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.window->property("acts").toInt(), c.acts);
        EXPECT_EQ(w.item("field")->property("text").toString().size(), c.typed);
    }
}

// A sorted list of people, each line with three stops; a press on the second stop places the
// person, which may re-sort the rows (the person goes down the list, another comes up in its
// place, the delegates given others in place). The next stop pressed on the same line within
// the double-click interval was aimed at the person who was there: it is dropped when another
// person has taken that place, and goes through when the same one is still there.
TEST(PressGate, ASecondStopOnALineAnotherPersonSlidIntoIsDropped) {
    struct Case {
        const char* name;
        // What the first press does to the rows: "resort" moves its person to the end, "rebind"
        // gives every row the next person in place, "" leaves them.
        const char* change;
        quint64 afterMs;
        const char* expected;
    } cases[] = {
        {"the rows re-sorted: a quick second stop", "resort", 80, "2 of amara"},
        {"the rows re-sorted: a slower second stop", "resort", 250, "2 of amara"},
        {"rows given others in place", "rebind", 80, "2 of amara"},
        {"the rows left as they were", "", 80, "2 of amara, 3 of amara"},
        {"the rows re-sorted, pressed long after", "resort", 10 * HandClock::interval(),
         "2 of amara, 3 of ava"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w(
            "import QtQuick\n"
            "Window { id: root; width: 400; height: 200; visible: true\n"
            "  property var presses: []\n"
            "  property string change\n"
            "  function placed(person) {\n"
            "    if (change === 'resort') people.move(0, people.count - 1, 1)\n"
            "    if (change === 'rebind') for (let i = 0; i < people.count; ++i)\n"
            "      people.set(i, {rowId: ['ava', 'ben', 'amara'][i]}) }\n"
            "  ListView { anchors.fill: parent\n"
            "    model: ListModel { id: people\n"
            "      ListElement { rowId: 'amara' } ListElement { rowId: 'ava' } ListElement { rowId: 'ben' } "
            "}\n"
            "    delegate: Row { required property string rowId\n"
            "      Repeater { model: 3\n"
            "        MouseArea { required property int index; width: 100; height: 40\n"
            "          onClicked: { root.presses = root.presses.concat([(index + 1) + ' of ' + rowId])\n"
            "            if (index === 1) root.placed(rowId) } } } } }\n"
            "}");
        w.window->setProperty("change", QString::fromUtf8(c.change));
        w.click(QPointF(150, 20));
        w.click(QPointF(250, 20), c.afterMs);
        EXPECT_EQ(w.presses().toStdString(), c.expected);
    }
}

}  // namespace press_gate_test
