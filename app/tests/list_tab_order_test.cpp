// Tab and Shift+Tab through a list with a header pinned over its rows and a footer under the
// last: the header comes before every row and the footer after, wherever the list is scrolled.
// A pinned header is drawn at the top of the view, below the rows kept made above it, so going by
// where things are drawn alone put those rows before the header, and Shift+Tab from the header
// went up into them, one row and the header again at each step, rather than out of the list.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/PlimsyWindow/modal_focus.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace list_tab_order_test {

// A button before the list, a list of 60 rows of one button each (rows above and below the view
// kept made), its header pinned over it and a footer, and a button after.
struct ListWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;

    ListWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 300; height: 400; visible: true\n"
            "  Column {\n"
            "    Button { objectName: 'before'; text: 'Before' }\n"
            "    ListView { objectName: 'list'; width: 300; height: 240; clip: true\n"
            "      model: 60; cacheBuffer: 120; reuseItems: true\n"
            "      headerPositioning: ListView.OverlayHeader\n"
            "      header: Rectangle { z: 2; width: 300; height: 40; color: 'white'\n"
            "        Button { objectName: 'header'; text: 'Sort' } }\n"
            "      delegate: Button { required property int index; objectName: 'row ' + index\n"
            "        height: 40; text: 'Row ' + index }\n"
            "      footer: Button { objectName: 'footer'; text: 'More' } }\n"
            "    Button { objectName: 'after'; text: 'After' } } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window) new ModalFocus(window.get(), &owner);
    }
    QQuickItem* find(const QString& name) const { return findUnder(window->contentItem(), name); }
    static QQuickItem* findUnder(QQuickItem* under, const QString& name) {
        for (const QList<QQuickItem*> children = under->childItems(); QQuickItem * item : children) {
            if (item->objectName() == name && item->isVisible()) return item;
            if (QQuickItem* found = findUnder(item, name)) return found;
        }
        return nullptr;
    }
    QString keysOn() const {
        QQuickItem* at = window->activeFocusItem();
        return at ? at->objectName() : QStringLiteral("nothing");
    }
};

TEST(ListTabOrder, TheHeaderComesBeforeEveryRowAndTheFooterAfterWhereverTheListIsScrolled) {
    struct Case {
        const char* name;
        // Where the list is scrolled to, as the row at its top; the stop that has the keys; the
        // key; and where the keys go.
        int topRow;
        const char* from;
        Qt::Key key;
        const char* expected;
    };
    const Case cases[] = {
        // The fault: rows made above the view were before the pinned header.
        {"scrolled down, Shift+Tab from the header", 30, "header", Qt::Key_Backtab, "before"},
        {"scrolled to the end, Shift+Tab from the header", 56, "header", Qt::Key_Backtab, "before"},
        // The honest cases beside it.
        {"at the top, Shift+Tab from the header", 0, "header", Qt::Key_Backtab, "before"},
        {"at the top, Tab from the header", 0, "header", Qt::Key_Tab, "row 0"},
        {"at the top, Shift+Tab from the first row", 0, "row 0", Qt::Key_Backtab, "header"},
        {"scrolled down, Shift+Tab from a row goes up the list", 30, "row 30", Qt::Key_Backtab, "row 29"},
        {"scrolled down, Tab from a row goes down the list", 30, "row 30", Qt::Key_Tab, "row 31"},
        {"scrolled to the end, Tab from the last row", 56, "row 59", Qt::Key_Tab, "footer"},
        {"scrolled to the end, Tab from the footer", 56, "footer", Qt::Key_Tab, "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w;
        ASSERT_TRUE(w.window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        QQuickItem* list = w.find("list");
        ASSERT_NE(list, nullptr);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, c.topRow), Q_ARG(int, 1));
        ASSERT_TRUE(waitForFrame(*w.window));
        QQuickItem* from = w.find(c.from);
        ASSERT_NE(from, nullptr);
        from->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitForFrame(*w.window));
        QTest::keyClick(w.window.get(), c.key);
        ASSERT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(w.keysOn().toStdString(), c.expected);
    }
}

}  // namespace list_tab_order_test
