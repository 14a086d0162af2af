// The LinkedIn, no-phone and both marks, offscreen: sizes, corner radii, colours, and that none
// of them is an accessibility element.
#include <gtest/gtest.h>
#include <QQmlProperty>

#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace marks_test {

// Gives the first match below the parent, taking an item before its own children. Unlike
// QmlScene::find it returns null without failing the test, so a wrong name shows up only where the
// result is used.
QQuickItem* childNamed(QQuickItem* parent, const char* name) {
    for (QQuickItem* item : QmlScene::descendants(parent)) {
        if (item->objectName() == QLatin1String(name)) return item;
    }
    return nullptr;
}

TEST(MarksTest, SizesAndColours) {
    QmlScene scene(R"(
      Row {
        spacing: 8
        LinkedInMark { objectName: "grey"; size: 17 }
        LinkedInMark { objectName: "blue"; blue: true; size: 17 }
        NoPhoneMark { objectName: "noPhone"; size: 22 }
        LinkedInBothBox { objectName: "both"; confirmed: true; size: 17 }
        LinkedInBothBox { objectName: "unconfirmed"; size: 17 }
      }
    )",
                   240, 60);
    QQuickItem* grey = scene.find("grey");
    ASSERT_NE(grey, nullptr);
    QQuickItem* square = childNamed(grey, "markSquare");
    EXPECT_DOUBLE_EQ(grey->width(), 17);
    // The lengths scale with the mark: 3.06 is 0.18 of the size 17, and the letters' 11.56 below
    // is 0.68 of it. The tolerance absorbs floating-point rounding.
    EXPECT_NEAR(square->property("radius").toReal(), 3.06, 1e-9);
    EXPECT_EQ(square->property("fillColor").value<QColor>(), QColor(0x7A, 0x73, 0x80));
    // The font holds points while the expected size is in pixels. At 96 dots per inch a pixel is
    // 0.75 point, so 8.67 points divided by 0.75 gives 11.56.
    EXPECT_NEAR(childNamed(grey, "markLetters")->property("font").value<QFont>().pointSizeF() / 0.75, 11.56,
                1e-9);
    EXPECT_EQ(childNamed(scene.find("blue"), "markSquare")->property("fillColor").value<QColor>(),
              QColor(0x0A, 0x66, 0xC2));

    QQuickItem* noPhone = scene.find("noPhone");
    // The stroke is 0.13 of the size 22.
    EXPECT_NEAR(noPhone->property("strokeWidth").toReal(), 2.86, 1e-9);
    EXPECT_DOUBLE_EQ(noPhone->width(), 22);

    QQuickItem* both = scene.find("both");
    EXPECT_DOUBLE_EQ(both->width(), 40);
    EXPECT_DOUBLE_EQ(both->height(), 21);
    QQuickItem* outline = childNamed(both, "boxOutline");
    EXPECT_NEAR(outline->property("radius").toReal(), 5.1, 1e-9);
    EXPECT_EQ(outline->property("strokeColor").value<QColor>(), QColor(0x0A, 0x66, 0xC2));
    EXPECT_EQ(both->property("ink").value<QColor>(), QColor(0x0A, 0x66, 0xC2));
    // Without confirmed the box takes the same grey as the plain mark.
    EXPECT_EQ(scene.find("unconfirmed")->property("ink").value<QColor>(), QColor(0x7A, 0x73, 0x80));

    // The red strike runs from the top-right corner area to the bottom-left.
    const QImage picture = scene.window()->grabWindow();
    // The points are in the mark's own 22-wide space and are mapped to the window before the
    // picture is read. The first is 2.5 from both the top and right edges, so it lies on the
    // strike's diagonal; the second is in the opposite top corner, which the strike misses.
    const QColor nearTopRight = picture.pixelColor(noPhone->mapToScene(QPointF(19.5, 2.5)).toPoint());
    const QColor nearTopLeft = picture.pixelColor(noPhone->mapToScene(QPointF(1, 1)).toPoint());
    EXPECT_GT(nearTopRight.red(), 150);
    EXPECT_LT(nearTopRight.green(), 120);
    EXPECT_LT(nearTopLeft.red(), 150);

    for (const char* name : {"grey", "noPhone", "both"}) {
        QQuickItem* mark = scene.find(name);
        // Accessible is an attached property, so it is resolved by name through the item's QML
        // context; a plain property() call would not find it.
        EXPECT_TRUE(QQmlProperty::read(mark, QStringLiteral("Accessible.ignored"), qmlContext(mark)).toBool())
            << name;
    }
    scene.grab("marks");
}

}  // namespace marks_test
}  // namespace plimsy::testing
