// The window's press gate beside the sweep (press_sweep_test.cpp): a press on a control that came
// under a resting pointer with no move (a refresh landing) is dropped for the double-click
// interval.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <memory>

#include "app/PlimsyWindow/press_gate.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace press_gate_test {

// Three buttons; a refresh moves the second to where the first was. A fourth folds away from
// over a row.
struct RefreshWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
    PressGate* gate = nullptr;

    RefreshWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { id: root; width: 320; height: 200; visible: true\n"
            "  property bool refreshed: false\n"
            "  property var presses: []\n"
            "  Button { x: 10; y: 10; width: 100; height: 40; visible: !root.refreshed\n"
            "    onClicked: root.presses = root.presses.concat(['first']) }\n"
            "  Button { x: 10; y: root.refreshed ? 10 : 100; width: 100; height: 40\n"
            "    onClicked: root.presses = root.presses.concat(['second']) }\n"
            "  Button { x: 200; y: 10; width: 100; height: 40\n"
            "    onClicked: root.presses = root.presses.concat(['other']) }\n"
            "  property bool folded: false\n"
            "  MouseArea { x: 10; y: 150; width: 100; height: 40\n"
            "    onClicked: root.presses = root.presses.concat(['row']) }\n"
            "  Button { x: 10; y: 150; width: 100; height: 40; visible: !root.folded\n"
            "    onClicked: { root.folded = true; root.presses = root.presses.concat(['fold']) } }\n"
            "}",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_TRUE(window) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        gate = new PressGate(window.get(), &owner);
    }
    ~RefreshWindow() { delete gate; }

    static ulong interval() {
        return static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    // By default far apart, as two presses are that are no double click.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              ulong afterMs = 10 * interval()) {
        static ulong time = 1'000'000;
        time += afterMs;
        QMouseEvent event(type, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    // The pointer moved there and resting, as the window has drawn it.
    void rest(QPointF at) {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(waitForFrame(*window));
    }
    void click(QPointF at, ulong afterMs = 10 * interval()) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, afterMs);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, 20);
        EXPECT_TRUE(waitForFrame(*window));
    }
    QString presses() const { return window->property("presses").toStringList().join(", "); }
};

TEST(PressGate, APressOnWhatARefreshMovedUnderTheRestingPointerIsDropped) {
    RefreshWindow w;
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
    w.click(first);
    EXPECT_EQ(w.presses().toStdString(), "other");

    // Moved again, the pointer aims at what it now rests on.
    w.rest(first + QPointF(2, 0));
    w.click(first + QPointF(2, 0));
    EXPECT_EQ(w.presses().toStdString(), "other, second");
}

// A press that folds its control away leaves its place to the row below: the double click's second
// press reaches nothing there, and a press after the interval reaches the row.
TEST(PressGate, TheSecondPressOfADoubleClickReachesNothingThatTookTheControlsPlace) {
    RefreshWindow w;
    const QPointF fold(60, 170);
    w.click(fold);
    w.click(fold, RefreshWindow::interval() / 3);
    EXPECT_EQ(w.presses().toStdString(), "fold");
    w.click(fold);
    EXPECT_EQ(w.presses().toStdString(), "fold, row");
}

}  // namespace press_gate_test
