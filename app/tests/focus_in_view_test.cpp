// What has the keys stays in sight in its scrolling pane when a layout moves it there, frames
// after the keys moved (a row landing above it, a section made later): unless the user had
// scrolled it out of sight, which a layout does not undo.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

#include "app/PlimsyWindow/focus_in_view.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace focus_in_view_test {

// A pane 200 high over a column: a block above the button that grows on demand, the button, and
// more below.
struct PaneWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;

    PaneWindow() {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "Window { width: 300; height: 200; visible: true\n"
            "  Flickable { objectName: 'pane'; anchors.fill: parent\n"
            "    contentHeight: column.height\n"
            "    Column { id: column; width: parent.width\n"
            "      Rectangle { objectName: 'above'; width: 10; height: 40 }\n"
            "      Button { objectName: 'button'; width: 100; height: 40 }\n"
            "      Rectangle { width: 10; height: 900 } } } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window) new FocusInView(window.get(), &owner);
    }
    QQuickItem* find(const char* name) const { return window->findChild<QQuickItem*>(name); }
};

TEST(FocusInView, ALayoutThatMovesTheKeysOutOfSightBringsThemBackUnlessTheUserScrolledThemAway) {
    struct Case {
        const char* name;
        bool userScrolledAway;
        bool inSightAfter;
    };
    for (const Case& each :
         {Case{"moved by the layout", false, true}, Case{"scrolled away first", true, false}}) {
        SCOPED_TRACE(each.name);
        PaneWindow w;
        ASSERT_TRUE(w.window);
        QQuickItem* button = w.find("button");
        QQuickItem* pane = w.find("pane");
        ASSERT_TRUE(waitForFrame(*w.window));
        button->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(FocusInView::inSight(button));
        if (each.userScrolledAway) {
            pane->setProperty("contentY", 300);
            ASSERT_TRUE(waitForFrame(*w.window));
            ASSERT_FALSE(FocusInView::inSight(button));
        }
        // Frames later, with no move of the keys, the block above grows past the pane's foot.
        w.find("above")->setHeight(500);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(FocusInView::inSight(button), each.inSightAfter)
            << "the pane is at " << pane->property("contentY").toReal();
    }
}

}  // namespace focus_in_view_test
