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
// more below. While `lagging`, the pane's content height stays at `heldHeight` (a pane whose
// height follows its column a frame or more late).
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
            "    property bool lagging: false; property real heldHeight: 0\n"
            "    contentHeight: lagging ? heldHeight : column.height\n"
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
    // How the pane's content height follows the column as the block above grows.
    enum class Pane { FollowsAtOnce, CatchesUpAFrameLate, StaysShort };
    struct Case {
        const char* name;
        bool userScrolledAwayFirst;
        Pane pane;
        // Where the user scrolls the pane once the layout has moved the button, or -1.
        qreal userScrollsTo;
        bool inSightAfter;
    };
    for (const Case& each : {
             Case{"moved by the layout", false, Pane::FollowsAtOnce, -1, true},
             Case{"scrolled away first", true, Pane::FollowsAtOnce, -1, false},
             // The first show is cut short where the pane ends then; it is owed until it can be made.
             Case{"moved past the pane's end, which grows a frame later", false, Pane::CatchesUpAFrameLate,
                  -1, true},
             // What is owed is not forced on a user who scrolls meanwhile.
             Case{"moved past a pane that stays short, then scrolled by the user", false, Pane::StaysShort, 0,
                  false},
         }) {
        SCOPED_TRACE(each.name);
        PaneWindow w;
        ASSERT_TRUE(w.window);
        QQuickItem* button = w.find("button");
        QQuickItem* pane = w.find("pane");
        ASSERT_TRUE(waitForFrame(*w.window));
        button->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(FocusInView::inSight(button));
        if (each.userScrolledAwayFirst) {
            pane->setProperty("contentY", 300);
            ASSERT_TRUE(waitForFrame(*w.window));
            ASSERT_FALSE(FocusInView::inSight(button));
        }
        if (each.pane != Pane::FollowsAtOnce) {
            pane->setProperty("heldHeight", pane->property("contentHeight"));
            pane->setProperty("lagging", true);
        }
        // Frames later, with no move of the keys, the block above grows past the pane's foot.
        w.find("above")->setHeight(1500);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(waitForFrame(*w.window));
        if (each.pane == Pane::CatchesUpAFrameLate) pane->setProperty("lagging", false);
        if (each.userScrollsTo >= 0) pane->setProperty("contentY", each.userScrollsTo);
        ASSERT_TRUE(waitForFrame(*w.window));
        ASSERT_TRUE(waitForFrame(*w.window));
        EXPECT_EQ(FocusInView::inSight(button), each.inSightAfter)
            << "the pane is at " << pane->property("contentY").toReal();
        if (each.userScrollsTo >= 0) EXPECT_EQ(pane->property("contentY").toReal(), each.userScrollsTo);
    }
}

}  // namespace focus_in_view_test
