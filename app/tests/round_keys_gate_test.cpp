// The LinkedIn round's key reader under the window's press gate: each answer shows the round's
// next card, so an answer the gate rules the hand's second press (within the double-click interval
// of the answer before) or a held answer's repeat, flagged or not, would answer a card never seen,
// and is swallowed unread; the also-reconnect switch leaves the card and, pressed twice, is
// switched twice. The keys come stamped 0, as Qt's accessibility bridge hands them on while a
// screen reader listens: the gate times them by the application's clock as they arrive.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <vector>

#include "app/PlimsyWindow/press_gate.h"
#include "app/linkedinviews/linkedin_key_readers.h"
#include "app/tests/gated_window.h"
#include "app/tests/pressable_items.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace round_keys_gate_test {

struct RoundWindow : GatedWindow {
    RoundWindow()
        : GatedWindow(
              "import QtQuick\nimport PlimsyLinkedInViews\n"
              "Window { width: 300; height: 200; visible: true\n"
              "  Item { objectName: 'plain'; width: 20; height: 20; focus: true }\n"
              "  LinkedInRoundKeyReader { objectName: 'round' }\n"
              "}") {
        if (window) item("plain")->forceActiveFocus();
    }
    void send(QEvent::Type type, Qt::Key key, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(0);
        QCoreApplication::sendEvent(window.get(), &event);
    }
};

TEST(RoundKeysUnderTheGate, AnAnswerThatIsTheHandsSecondPressOrARepeatAnswersNothing) {
    const quint64 interval = HandClock::interval();
    struct Press {
        Qt::Key key;
        quint64 afterMs;  // after the press before
        bool repeat = false;
        bool released = true;  // let go before the next
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* heard;
    };
    const Case cases[] = {
        {"Y twice", {{Qt::Key_Y, 0}, {Qt::Key_Y, interval / 3}}, "sameAndUpdate"},
        {"Y then N", {{Qt::Key_Y, 0}, {Qt::Key_N, interval / 3}}, "sameAndUpdate"},
        {"Left then Up", {{Qt::Key_Left, 0}, {Qt::Key_Up, interval - 1}}, "skip"},
        {"Left, then Up twice", {{Qt::Key_Left, 0}, {Qt::Key_Up, 30}, {Qt::Key_Up, 30}}, "skip"},
        {"Y then the switch", {{Qt::Key_Y, 0}, {Qt::Key_R, interval / 3}}, "sameAndUpdate"},
        {"Y held, flagged", {{Qt::Key_Y, 0}, {Qt::Key_Y, 2 * interval, true}}, "sameAndUpdate"},
        {"Y held, its repeat not flagged",
         {{Qt::Key_Y, 0, false, false}, {Qt::Key_Y, 2 * interval}},
         "sameAndUpdate"},
        {"Y, then Y once the interval is over",
         {{Qt::Key_Y, 0}, {Qt::Key_Y, interval}},
         "sameAndUpdate, sameAndUpdate"},
        {"the switch twice, then Y",
         {{Qt::Key_R, 0}, {Qt::Key_R, 30}, {Qt::Key_Y, 30}},
         "reconnect, reconnect, sameAndUpdate"},
        {"three answers a hand's pace apart",
         {{Qt::Key_Y, 0}, {Qt::Key_N, 2 * interval}, {Qt::Key_Left, 2 * interval}},
         "sameAndUpdate, notThem, skip"},
    };
    RoundWindow host;
    auto* reader = qobject_cast<LinkedInRoundKeyReader*>(host.window->findChild<QQuickItem*>("round"));
    ASSERT_NE(reader, nullptr);
    QJSValue record =
        host.engine.evaluate("(function(list) { return function(key) { list.push(key); return true; }; })");
    HandClock hand;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJSValue seen = host.engine.newArray();
        reader->setHandle(record.call({seen}));
        hand.pass(10 * interval);
        for (const Press& press : c.presses) {
            hand.pass(press.afterMs);
            host.send(QEvent::KeyPress, press.key, press.repeat);
            if (press.released) host.send(QEvent::KeyRelease, press.key, press.repeat);
        }
        // Every key let go at last.
        for (const Press& press : c.presses) host.send(QEvent::KeyRelease, press.key, false);
        QStringList heard;
        for (quint32 i = 0; i < seen.property("length").toUInt(); ++i) heard << seen.property(i).toString();
        EXPECT_EQ(heard.join(", ").toStdString(), c.heard);
    }
}

}  // namespace round_keys_gate_test
