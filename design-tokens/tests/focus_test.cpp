// Keyboard focus on the styled controls: each look is a Tab stop that draws the focus ring only
// while focused from the keys, and Return presses it as Space does; the styled menu opens on
// the choice in force.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>

#include "design-tokens/tests/qml_fixture.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {
namespace focus_test {

// Whether the item is of the style's QML type of that name (its class is "<name>_QMLTYPE_<n>").
bool isA(const QObject* item, const char* type) {
    return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type) + "_QMLTYPE");
}

bool ringShown(QQuickItem* control) {
    for (const QList<QQuickItem*> children = control->childItems(); auto* child : children)
        if (isA(child, "FocusRing")) return child->isVisible();
    return false;
}

TEST(FocusTest, EveryLookRingsWhileTabbedToAndReturnPressesIt) {
    QmlScene scene(R"(
      property var presses: ({})
      function note(name) { const next = Object.assign({}, presses); next[name] = (next[name] || 0) + 1; presses = next }
      Column {
        x: 10; y: 10; spacing: 8
        MacButton { objectName: "pink"; text: "Save"; onClicked: note(objectName) }
        MacButton { objectName: "quiet"; look: "quiet"; text: "Cancel"; onClicked: note(objectName) }
        FilterChip { objectName: "chip"; label: "Ring"; onClicked: note(objectName) }
        NavTextButton { objectName: "nav"; title: "Back"; onClicked: note(objectName) }
        Switch { objectName: "switch"; label: "Sync"; onToggled: note(objectName) }
        Rectangle {
          objectName: "drawn"; width: 80; height: 24; radius: 4
          FocusStop { onActivated: note(parent.objectName) }
        }
      })",
                   300, 400);
    const QStringList stops{"pink", "quiet", "chip", "nav", "switch", "drawn"};
    QQuickItem* first = scene.find(stops.front());
    ASSERT_NE(first, nullptr);
    // A click focuses without a ring.
    scene.clickCentre(first);
    EXPECT_FALSE(ringShown(first));
    for (const QString& name : stops) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* control = scene.find(name);
        ASSERT_NE(control, nullptr);
        // The first is reached from the last, after the click that focused it.
        if (name == stops.front()) QTest::keyClick(scene.window(), Qt::Key_Backtab);
        QTest::keyClick(scene.window(), Qt::Key_Tab);
        QQuickItem* focused = scene.window()->activeFocusItem();
        ASSERT_TRUE(focused == control || focused->parentItem() == control) << "Tab skipped it";
        EXPECT_TRUE(ringShown(focused));
        for (const QString& other : stops)
            if (other != name) EXPECT_FALSE(ringShown(scene.find(other))) << other.toStdString();
        const int before = scene.window()->property("presses").toMap().value(name).toInt();
        QTest::keyClick(scene.window(), Qt::Key_Return);
        QTest::keyClick(scene.window(), Qt::Key_Space);
        EXPECT_EQ(scene.window()->property("presses").toMap().value(name).toInt(), before + 2);
    }
    EXPECT_TRUE(scene.find("switch")->property("checked").toBool() == false) << "two presses turn it back";
    scene.grab("focus-ring");
}

// The accessible objects of the window with the name, as a screen reader finds them.
void namedIn(QAccessibleInterface* face, const QString& name, QList<QAccessibleInterface*>& found) {
    for (int i = 0; face && i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child) continue;
        if (child->text(QAccessible::Name) == name) found << child;
        namedIn(child, name, found);
    }
}

// Each control is one accessible object with its role and states: a hand-drawn tick box through
// its keyboard stop, and a styled button.
TEST(FocusTest, AScreenReaderFindsEachControlOnceWithItsRoleAndState) {
    QAccessible::setActive(true);
    QmlScene scene(R"(
      Column {
        x: 10; y: 10; spacing: 8
        Rectangle {
          width: 80; height: 24
          Accessible.role: Accessible.CheckBox
          Accessible.name: "Drawn"
          Accessible.checkable: true
          Accessible.checked: true
          FocusStop {}
        }
        MacButton { text: "Styled" }
      })",
                   300, 300);
    struct Case {
        const char* name;
        QAccessible::Role role;
        bool checked;
    };
    const Case cases[] = {{"Drawn", QAccessible::CheckBox, true}, {"Styled", QAccessible::Button, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QAccessibleInterface*> found;
        namedIn(QAccessible::queryAccessibleInterface(scene.window()), c.name, found);
        ASSERT_EQ(found.size(), 1) << "heard " << found.size() << " times";
        QAccessibleInterface* face = found.front();
        EXPECT_EQ(face->role(), c.role);
        EXPECT_EQ(face->state().checked, c.checked);
        EXPECT_EQ(face->state().checkable, c.checked);
    }
}

TEST(FocusTest, TheMenuOpensOnTheChoiceInForce) {
    QmlScene scene(R"(
      property int chosen: -1
      MacMenu {
        objectName: "menu"
        Repeater {
          model: ["3 days", "7 days", "14 days", "30 days"]
          MacMenuItem { required property int index; required property string modelData
                        text: modelData; checked: index === 2; onTriggered: chosen = index }
        }
      })",
                   300, 300);
    QObject* menu = scene.window()->findChild<QObject*>("menu");
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(menu->property("currentIndex").toInt(), 2);
    QTest::keyClick(scene.window(), Qt::Key_Down);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    EXPECT_EQ(scene.window()->property("chosen").toInt(), 3);
}

}  // namespace focus_test
}  // namespace plimsy::testing
