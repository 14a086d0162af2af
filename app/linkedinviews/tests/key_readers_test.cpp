// The window's key readers: Ctrl+A ticks the rows unless a text field has the focus, the round's
// keys reach their handler, other windows' keys are not read, and a reader that left its window
// or was destroyed reads nothing. A second answer within the double-click interval, ruled by the
// window's press gate, is tested with the gate (app/tests/round_keys_gate_test.cpp).
#include "app/linkedinviews/linkedin_key_readers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plimsy {
namespace key_readers_test {

// A window with a text field, a plain focusable item and both readers.
struct ReaderWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QStringList handled;

    ReaderWindow() {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\nimport PlimsyLinkedInViews\n"
            "Window { width: 300; height: 200; visible: true\n"
            "  property var handle: null\n"
            "  TextField { objectName: 'field'; width: 200 }\n"
            "  Item { objectName: 'plain'; y: 60; width: 20; height: 20; focus: true }\n"
            "  LinkedInSelectAllReader { objectName: 'selectAll' }\n"
            "  LinkedInRoundKeyReader { objectName: 'round' }\n"
            "  Popup { objectName: 'sheet'; modal: true; focus: true; width: 120; height: 80\n"
            "    Button { objectName: 'sheetButton'; text: 'OK'; focus: true }\n"
            "    LinkedInRoundKeyReader { objectName: 'sheetRound' } }\n"
            "}",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_TRUE(window) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QQuickItem* item(const char* name) { return window->findChild<QQuickItem*>(name); }
    void focus(const char* name) {
        item(name)->forceActiveFocus();
        QCoreApplication::processEvents();
    }
};

TEST(LinkedInKeyReaders, CtrlATicksRowsUnlessTypingAndShiftStopsIt) {
    ReaderWindow host;
    auto* reader = host.item("selectAll");
    QSignalSpy selectAll(reader, SIGNAL(selectAll()));

    host.focus("plain");
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 1);
    QTest::keyClick(host.window.get(), Qt::Key_A,
                    Qt::ControlModifier | Qt::AltModifier);  // Option does not matter
    EXPECT_EQ(selectAll.count(), 2);
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);  // "A" is not "a"
    QTest::keyClick(host.window.get(), Qt::Key_A);
    EXPECT_EQ(selectAll.count(), 2);

    // In the text field the key reaches the field, which selects its text.
    host.focus("field");
    host.item("field")->setProperty("text", QStringLiteral("ann"));
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 2);
    EXPECT_EQ(host.item("field")->property("selectedText").toString(), QStringLiteral("ann"));
}

TEST(LinkedInKeyReaders, RoundKeysReachTheHandlerWhichDecidesWhetherTheyAreUsed) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;  // "" for no key
        bool typing;
    };
    const Case cases[] = {
        {Qt::Key_Y, Qt::NoModifier, "sameAndUpdate", false},
        {Qt::Key_Up, Qt::NoModifier, "sameAndUpdate", false},
        {Qt::Key_Up, Qt::ShiftModifier, "sameSkipUpdate", false},
        {Qt::Key_Right, Qt::NoModifier, "sameSkipUpdate", false},
        {Qt::Key_Right, Qt::ShiftModifier, "", false},
        {Qt::Key_Down, Qt::NoModifier, "notThem", false},
        {Qt::Key_N, Qt::NoModifier, "notThem", false},
        {Qt::Key_Left, Qt::NoModifier, "skip", false},
        {Qt::Key_Slash, Qt::NoModifier, "skip", false},
        {Qt::Key_R, Qt::NoModifier, "reconnect", false},
        {Qt::Key_F, Qt::ControlModifier, "link", false},
        {Qt::Key_F, Qt::ControlModifier, "link", true},  // Command+F even while typing
        {Qt::Key_Y, Qt::NoModifier, "", true},           // a letter typed
        {Qt::Key_Y, Qt::MetaModifier, "", false},        // Control held
        {Qt::Key_Y, Qt::AltModifier, "", false},         // Option held
    };
    ReaderWindow host;
    auto* reader = qobject_cast<LinkedInRoundKeyReader*>(host.item("round"));
    ASSERT_NE(reader, nullptr);
    // No key is used: none is an answer that holds the next key for the double-click interval.
    QJSValue record =
        host.engine.evaluate("(function(list) { return function(key) { list.push(key); return false; }; })");
    QJSValue seen = host.engine.newArray();
    reader->setHandle(record.call({seen}));
    for (const Case& c : cases) {
        host.focus(c.typing ? "field" : "plain");
        const int before = seen.property("length").toInt();
        QTest::keyClick(host.window.get(), c.key, c.modifiers);
        const int after = seen.property("length").toInt();
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(after, before) << int(c.key);
        } else {
            ASSERT_EQ(after, before + 1) << c.expected;
            EXPECT_EQ(seen.property(static_cast<quint32>(before)).toString(), QString::fromUtf8(c.expected));
        }
    }
    // A key the handler does not use reaches the focused control: "?" is typed into the field.
    host.focus("field");
    host.item("field")->setProperty("text", QString());
    reader->setHandle(host.engine.evaluate("(function(key) { return false; })"));
    QTest::keyClick(host.window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(host.window.get(), Qt::Key_B);
    EXPECT_EQ(host.item("field")->property("text").toString(), QStringLiteral("b"));
}

// A sheet or popover is a popup of the same window: while its focus is inside one, the readers
// outside it stand aside and its keys go to its own controls; a reader inside it still reads.
TEST(LinkedInKeyReaders, ReadersStandAsideWhileAPopupTheyAreNotInHasTheKeys) {
    ReaderWindow host;
    QSignalSpy selectAll(host.item("selectAll"), SIGNAL(selectAll()));
    // The handlers note the keys and leave them to the others.
    QJSValue record =
        host.engine.evaluate("(function(list) { return function(key) { list.push(key); return false; }; })");
    QJSValue outside = host.engine.newArray(), inside = host.engine.newArray();
    auto* round = qobject_cast<LinkedInRoundKeyReader*>(host.item("round"));
    auto* sheetRound = qobject_cast<LinkedInRoundKeyReader*>(host.item("sheetRound"));
    ASSERT_TRUE(round && sheetRound);
    round->setHandle(record.call({outside}));
    sheetRound->setHandle(record.call({inside}));
    QObject* sheet = host.window->findChild<QObject*>(QStringLiteral("sheet"));
    ASSERT_TRUE(sheet);

    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, 60000));
    host.focus("sheetButton");
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(host.window.get(), Qt::Key_N);
    QTest::keyClick(host.window.get(), Qt::Key_Y);
    EXPECT_EQ(selectAll.count(), 0);
    EXPECT_EQ(outside.property("length").toInt(), 0);
    EXPECT_EQ(inside.property("length").toInt(), 2);

    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }, 60000));
    host.focus("plain");
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(host.window.get(), Qt::Key_N);
    EXPECT_EQ(selectAll.count(), 1);
    EXPECT_EQ(outside.property("length").toInt(), 1);
}

TEST(LinkedInKeyReaders, AReaderWatchesOnlyItsOwnWindowAndStopsWhenItLeavesIt) {
    ReaderWindow host, other;
    auto* reader = qobject_cast<LinkedInKeyReader*>(host.item("selectAll"));
    QSignalSpy selectAll(reader, SIGNAL(selectAll()));
    other.focus("plain");
    QTest::keyClick(other.window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 0);

    EXPECT_EQ(reader->watched(), host.window.get());
    reader->setParentItem(nullptr);  // out of its window
    EXPECT_EQ(reader->watched(), nullptr);
    host.focus("plain");
    QTest::keyClick(host.window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 0);

    reader->setParentItem(other.window->contentItem());  // into another window
    EXPECT_EQ(reader->watched(), other.window.get());
    QTest::keyClick(other.window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 1);
    delete reader;  // its filter goes with it
    QTest::keyClick(other.window.get(), Qt::Key_A, Qt::ControlModifier);
}

}  // namespace key_readers_test
}  // namespace plimsy
