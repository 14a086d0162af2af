// A key held down through the X server, its auto-repeat on, acts once: X repeats a held key as a
// release and a press together, which Qt marks as a repeat only when it finds both at once, and
// while a screen reader listens the accessibility bridge hands the window copies of every key
// without the mark. Held on a button that acts as Return is pressed, with and without a listener
// on the bus, the button acts once, though the window got many presses; two presses of the key
// let go between them, a hand's pace apart, act twice. Runs on the bus entry's X display
// (tools/walk/drive holds the key through the X server's test extension); skipped elsewhere.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PlimsyWindow/press_gate.h"
#include "app/core/press_interval.h"
#include "app/tests/bus/screen_reader_on_bus.h"
#include "app/tests/gated_window.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace held_key_test {

// The presses of Return that came for the window, by whichever way (the X server's, or the
// accessibility bridge's copies of them while a listener is on the bus), whether the press gate
// lets them through or not: a filter of the application's installed after the gate's and the
// bridge's, which runs before both.
class ReturnKeys : public QObject {
public:
    int presses = 0;
    // The bridge's copies of Shift let go: a Shift pressed after the keys of a step comes back
    // only once everything before it has.
    int shiftCopies = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!qobject_cast<QWindow*>(watched) ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return && event->type() == QEvent::KeyPress) ++presses;
        if (key == Qt::Key_Shift && event->type() == QEvent::KeyRelease && !event->spontaneous())
            ++shiftCopies;
        return false;
    }
};

struct HeldWindow : GatedWindow {
    ReturnKeys keys;

    HeldWindow()
        : GatedWindow(
              "import QtQuick\nimport QtQuick.Controls.Basic\n"
              "Window { width: 200; height: 100; visible: true\n"
              "  property int acts: 0\n"
              "  Button { objectName: 'message'; text: 'Message'; focus: true\n"
              "    Keys.onReturnPressed: clicked(); onClicked: acts += 1 }\n"
              "}",
              Wait::active) {
        if (window) item("message")->forceActiveFocus(Qt::TabFocusReason);
        QCoreApplication::instance()->installEventFilter(&keys);
    }
    ~HeldWindow() { QCoreApplication::instance()->removeEventFilter(&keys); }
    int acts() const { return window->property("acts").toInt(); }
};

// Runs the drive with the arguments on the display, the window's loop turning meanwhile.
void drive(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(qEnvironmentVariable("PLIMSY_SOURCE_DIR") + "/tools/walk/drive", arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
    ASSERT_EQ(process.exitCode(), 0);
}

TEST(HeldKey, AReturnHeldThroughTheXServerActsOnceWithAndWithoutAListener) {
    if (const QString why = ScreenReaderOnBus::unavailable(); !why.isEmpty()) {
        if (ScreenReaderOnBus::asked()) FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    // The application's own clock, as the keys come from the X server: the test command's clock
    // (app/tests/main.cpp) moves a minute at every read.
    struct OwnClock {
        std::function<quint64()> before = setPressClockForTests({});
        ~OwnClock() { setPressClockForTests(before); }
    } ownClock;
    // No listener; one that answers at once; one that takes 30 or 60 ms over each key, as a
    // reader on a modest laptop does, so that the bridge hands the window each copy that much
    // after the one before; and one that comes once the window is open, as a reader started
    // later does: the bridge then puts its filter before every other of the application's, the
    // count's too, which so sees the keys only as the filters before it let them by.
    struct Listener {
        std::optional<int> keyMs;
        bool later = false;
    };
    for (const Listener listener :
         {Listener{}, Listener{0}, Listener{30}, Listener{60}, Listener{30, true}}) {
        const std::optional<int> keyMs = listener.keyMs;
        SCOPED_TRACE(keyMs ? "a listener taking " + std::to_string(*keyMs) + " ms a key" +
                                 (listener.later ? ", come after the window" : "")
                           : "no listener");
        std::optional<ScreenReaderOnBus> bus;
        const auto listen = [&] {
            bus.emplace(*keyMs);
            return bus->ready();
        };
        if (keyMs && !listener.later) ASSERT_TRUE(listen());
        HeldWindow w;
        const bool counted = !listener.later;
        if (keyMs && listener.later) {
            ASSERT_TRUE(listen());
            // A key through first, as a reader's user presses some before holding one.
            drive({"key", "Shift_L"});
            EXPECT_TRUE(waitUntil([&] { return w.keys.shiftCopies > 0; }));
        }
        // Every key of the step through: while a listener is on the bus, a Shift pressed after
        // them through the X server comes back from the bridge only after all of them, so that
        // none is left with the bridge as the window goes.
        const auto through = [&] {
            if (!bus) return;
            const int before = w.keys.shiftCopies;
            drive({"key", "Shift_L"});
            EXPECT_TRUE(waitUntil([&] { return w.keys.shiftCopies > before; }));
        };
        // Held 1.2 s: repeated from 250 ms on, 30 times a second, past the double-click interval.
        drive({"hold", "Return", "--ms", "1200", "--delay", "250", "--rate", "30"});
        if (counted)
            EXPECT_TRUE(waitUntil([&] { return w.keys.presses >= 10; })) << w.keys.presses << " presses came";
        through();
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.acts(), 1) << "of " << w.keys.presses << " presses";

        // Pressed again, let go between, a hand's pace apart: two acts.
        const int before = w.keys.presses;
        drive({"key", "Return", "--times", "2", "--gap", "700"});
        if (counted)
            EXPECT_TRUE(waitUntil([&] { return w.keys.presses >= before + 2; }))
                << w.keys.presses - before << " presses came";
        through();
        EXPECT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.acts(), 3);
    }
}

}  // namespace held_key_test
