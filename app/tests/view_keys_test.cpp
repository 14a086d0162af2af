// A view that takes the keys on its own (the People grid made once the people are read, the map
// shown again) takes them once a key press going on has ended: a button's Space acts as it is let
// go, and the keys moved before then would cut its press short. With no press going on, or on a
// stop that acted as its key went down, the view takes them at once, as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/tests/gated_window.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace view_keys_test {

const char* const windowQml =
    "import QtQuick\nimport QtQuick.Controls.Basic\nimport PlimsyOrbitViews\n"
    "Window { id: root; width: 300; height: 200; visible: true\n"
    "  property int dismissed: 0\n"
    "  property int rowActs: 0\n"
    "  property bool made: false\n"
    "  property bool viewShown: true\n"
    "  Button { objectName: 'dismiss'; text: 'Dismiss'; onClicked: root.dismissed += 1 }\n"
    "  Item { objectName: 'row'; y: 50; width: 100; height: 30; activeFocusOnTab: true\n"
    "    Keys.onReturnPressed: root.rowActs += 1 }\n"
    "  Loader { y: 100; width: 100; height: 50; active: root.made; visible: root.viewShown\n"
    "    sourceComponent: Item { objectName: 'view'; activeFocusOnTab: true\n"
    "      Component.onCompleted: ViewKeys.take(this) } }\n"
    "}";

struct KeysWindow : GatedWindow {
    KeysWindow() : GatedWindow(windowQml, Wait::active) {}

    void key(QEvent::Type type, Qt::Key key) {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(window.get(), &event);
    }
    int count(const char* name) const { return window->property(name).toInt(); }
};

TEST(ViewKeys, AViewMadeWhileAButtonIsHeldTakesTheKeysOnceItHasActed) {
    struct Case {
        const char* name;
        const char* stop;  // where the keys are as the key goes down
        Qt::Key key;
        bool hiddenBeforeRelease;  // the view leaves the window before the key is let go
        // What comes of it.
        int dismissed;
        int rowActs;
        bool viewTakesAtOnce;
        const char* keysAtEnd;
    };
    for (const Case& c : {
             // A button's Space acts as it is let go: made meanwhile, the view would cancel it.
             Case{"Space held on a button", "dismiss", Qt::Key_Space, false, 1, 0, false, "view"},
             Case{"Space held on a button, the view gone before it is let go", "dismiss", Qt::Key_Space, true,
                  1, 0, false, "dismiss"},
             // A stop that acts as its key goes down has nothing to lose.
             Case{"Return on a stop that acts as it goes down", "row", Qt::Key_Return, false, 0, 1, true,
                  "view"},
             // No key down: the view takes the keys as it is made.
             Case{"no key down", "dismiss", Qt::Key_unknown, false, 0, 0, true, "view"},
         }) {
        SCOPED_TRACE(c.name);
        KeysWindow w;
        ASSERT_TRUE(w.window);
        w.item(c.stop)->forceActiveFocus(Qt::TabFocusReason);
        const bool pressing = c.key != Qt::Key_unknown;
        if (pressing) w.key(QEvent::KeyPress, c.key);
        w.window->setProperty("made", true);
        QQuickItem* view = w.item("view");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->hasActiveFocus(), c.viewTakesAtOnce);
        if (c.hiddenBeforeRelease) w.window->setProperty("viewShown", false);
        if (pressing) w.key(QEvent::KeyRelease, c.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.count("dismissed"), c.dismissed);
        EXPECT_EQ(w.count("rowActs"), c.rowActs);
        EXPECT_EQ(w.window->activeFocusItem(), w.item(c.keysAtEnd))
            << (w.window->activeFocusItem() ? w.window->activeFocusItem()->objectName().toStdString()
                                            : "none");
    }
}

}  // namespace view_keys_test
