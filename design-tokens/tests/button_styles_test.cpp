// The five button styles, the two ready-made buttons and the desktop push buttons, offscreen.
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <cstdlib>

#include "design-tokens/tests/qml_fixture.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {
namespace button_styles_test {

// Shared by five of the tests below; each builds its own scene from it, so a press or click in one
// test does not carry over to the next. The object names are the keys passed to find, and the
// column width of 300 is the number the full-width checks expect. One primary button sits in a
// disabled Item, so that it is disabled only through its parent.
const QByteArray buttonsScene = R"(
  ColumnLayout {
    x: 20; y: 10; width: 300; spacing: 6
    PrimaryButton { objectName: "primary"; title: "Tag 12 people"; detail: "12" }
    SecondaryButton { objectName: "secondary"; title: "Review one by one" }
    Row {
      spacing: 8
      ChipButtonStyle { objectName: "chip"; text: "Call"; tone: "tinted"; tint: Color.primary }
      ChipButtonStyle { objectName: "chipPicked"; text: "Split"; tone: "picked" }
      ChipButtonStyle { objectName: "chipDashed"; text: "+ Tag"; tone: "dashed" }
    }
    Row {
      spacing: 8
      TextButtonStyle { objectName: "text"; text: "N" }
      TextButtonStyle { objectName: "textBold"; text: "Show me how"; bold: true }
      TextButtonStyle { objectName: "textPlain"; text: "Not now" }
    }
    DestructiveButtonStyle { objectName: "destructive"; text: "Remove everything"; confirm: true }
    DestructiveButtonStyle { objectName: "destructiveBare"; text: "Clear" }
    Row {
      spacing: 8
      PrimaryButtonStyle { objectName: "hug"; text: "Open"; layout: "hug" }
      PrimaryButtonStyle { objectName: "hugCompact"; text: "Open"; layout: "hug"; compact: true }
      SecondaryButtonStyle { objectName: "secondaryHug"; text: "Later"; layout: "hug" }
      SecondaryButtonStyle { objectName: "secondaryHugCompact"; text: "Later"; layout: "hug"; compact: true }
    }
    Item {
      enabled: false
      Layout.fillWidth: true; implicitHeight: disabledPrimary.implicitHeight
      PrimaryButton { id: disabledPrimary; objectName: "disabledPrimary"; width: parent.width; title: "Disabled" }
    }
    Row {
      spacing: 8
      MacButton { objectName: "macPink"; text: "Pair"; look: "pink" }
      MacButton { objectName: "macPinkSmall"; text: "Pair"; look: "pink"; small: true }
      MacButton { objectName: "macGold"; text: "Send"; look: "gold" }
    }
    Row {
      spacing: 8
      MacButton { objectName: "macQuiet"; text: "Later"; look: "quiet"; enabled: false }
      MacButton { objectName: "macPinkOutline"; text: "Open"; look: "pinkOutline" }
      MacButton { objectName: "macGoldOutline"; text: "Edit"; look: "goldOutline" }
    }
  }
)";

// Reads each button's opacity idle, while held and after release, then repeats the press on a
// button that its container disables.
TEST(ButtonStylesTest, PressedAndDisabledOpacities) {
    QmlScene scene(buttonsScene, 360, 560);
    struct Case {
        const char* name;
        double pressed;
    };
    // The destructive style is listed with and without confirm, which pins both forms to the same
    // 0.6.
    const Case cases[] = {{"primary", 0.8}, {"secondary", 0.7},   {"chip", 0.7},
                          {"text", 0.6},    {"destructive", 0.6}, {"destructiveBare", 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* button = scene.find(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
        // The centre lies inside any rounded shape, so the press cannot miss at a corner.
        const QPointF centre(button->width() / 2, button->height() / 2);
        scene.press(button, centre);
        EXPECT_NEAR(button->opacity(), c.pressed, 1e-6);
        scene.release(button, centre);
        EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
    }
    // Disabled by its container, the style was never told: 0.4, and still 0.4 under a press.
    QQuickItem* disabled = scene.find("disabledPrimary");
    ASSERT_NE(disabled, nullptr);
    // A spy records only signals emitted after it is created, so it has to exist before the press.
    QSignalSpy clicked(disabled, SIGNAL(clicked()));
    EXPECT_NEAR(disabled->opacity(), 0.4, 1e-6);
    scene.press(disabled, QPointF(disabled->width() / 2, disabled->height() / 2));
    EXPECT_NEAR(disabled->opacity(), 0.4, 1e-6);
    scene.release(disabled, QPointF(disabled->width() / 2, disabled->height() / 2));
    // Press and release both hit the centre, which would click an enabled button; zero shows that
    // the container's state blocks input as well as dimming.
    EXPECT_EQ(clicked.count(), 0);
    scene.grab("button-styles");
}

// Checks widths against the column, heights against minimums, and the padding of the hugging
// looks.
TEST(ButtonStylesTest, SizesAndLayouts) {
    QmlScene scene(buttonsScene, 360, 560);
    for (const char* name : {"primary", "secondary", "destructive"}) {
        QQuickItem* button = scene.find(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->width(), 300) << name;
        // A lower bound, equal to Size::primary, so a taller label may still stretch the button.
        EXPECT_GE(button->height(), 54) << name;
    }
    QQuickItem* primary = scene.find("primary");
    // The label is reached through the control's contentItem property; the conversion gives null
    // if the property holds no item, hence the assertion before it is used.
    auto* label = primary->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->x(), 16);
    // At a width of 300 the label has to end by 284, leaving the same 16 points as on the left.
    EXPECT_LE(label->x() + label->width(), primary->width() - 16);

    // Without confirm the button hugs its text instead of filling the column, but keeps the
    // 44-point tap height.
    QQuickItem* bare = scene.find("destructiveBare");
    EXPECT_GE(bare->height(), 44);
    EXPECT_LT(bare->width(), 300);

    // A single letter is used so that the minimum tap width decides the result, not the length of
    // the text.
    QQuickItem* letter = scene.find("text");
    EXPECT_GE(letter->width(), 44);
    EXPECT_GE(letter->height(), 44);

    // Compact hug: smaller text and 14 points each side against 12.
    QQuickItem* hug = scene.find("hug");
    QQuickItem* compact = scene.find("hugCompact");
    EXPECT_EQ(hug->property("leftPadding").toDouble(), 12);
    EXPECT_EQ(compact->property("leftPadding").toDouble(), 14);
    EXPECT_GT(hug->property("labelFont").value<QFont>().pointSizeF(),
              compact->property("labelFont").value<QFont>().pointSizeF());
    // The secondary hug look ignores compact.
    EXPECT_EQ(scene.find("secondaryHug")->width(), scene.find("secondaryHugCompact")->width());
    EXPECT_EQ(scene.find("secondaryHug")->height(), scene.find("secondaryHugCompact")->height());
}

// The capsule is centred in the taller tap area: 44 − 34 leaves 10, so 5 points above and 5 below.
TEST(ButtonStylesTest, ChipTapAreaIs44AroundA34Capsule) {
    QmlScene scene(buttonsScene, 360, 560);
    QQuickItem* chip = scene.find("chip");
    ASSERT_NE(chip, nullptr);
    QQuickItem* capsule = scene.find("capsule");
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(chip->height(), 44);
    // Mapped into the chip's own coordinates, because the click positions below are given in them.
    const QRectF drawn = capsule->mapRectToItem(chip, QRectF(0, 0, capsule->width(), capsule->height()));
    EXPECT_EQ(drawn.height(), 34);
    EXPECT_EQ(drawn.top(), 5);

    QSignalSpy clicked(chip, SIGNAL(clicked()));
    // The top edge is at 5, so this click lands at y = 1, outside the drawn shape but inside the
    // control. The next one lands at 39 + 4 = 43.
    scene.click(chip, QPointF(chip->width() / 2, drawn.top() - 4));  // 4 points above the capsule
    scene.click(chip, QPointF(chip->width() / 2, drawn.bottom() + 4));
    EXPECT_EQ(clicked.count(), 2);
}

// Input must follow the rounded outline, not the bounding rectangle.
TEST(ButtonStylesTest, CapsuleHitsFollowTheShape) {
    QmlScene scene(buttonsScene, 360, 560);
    QQuickItem* primary = scene.find("primary");
    ASSERT_NE(primary, nullptr);
    QSignalSpy clicked(primary, SIGNAL(clicked()));
    // With a height of 54 the end circle has radius 27 and its centre at (27, 27); this point is
    // about 35 away from it, so outside.
    scene.click(primary, QPointF(2, 2));  // the square corner outside the capsule
    EXPECT_EQ(clicked.count(), 0);
    // Same height, but on the straight top edge. The hit also proves that the earlier miss was not
    // caused by a button that ignores clicks altogether.
    scene.click(primary, QPointF(primary->width() / 2, 2));
    EXPECT_EQ(clicked.count(), 1);
}

// Compares insets and label sizes with a table for each look, then separates the dimming of a
// disabled button from that of a pressed one.
TEST(ButtonStylesTest, DesktopButtonsKeepTheirInsetsAndDimOnlyWhenDisabled) {
    QmlScene scene(buttonsScene, 360, 560);
    struct Case {
        const char* name;
        double horizontal, vertical, pointSize;
    };
    // Columns are the left inset, the top inset and the label size in logical pixels.
    const Case cases[] = {{"macPink", 16, 8, 13},
                          {"macPinkSmall", 12, 4, 12},
                          {"macQuiet", 12, 4, 12},
                          {"macPinkOutline", 12, 4, 12},
                          {"macGoldOutline", 8, 2, 12}};
    for (const Case& c : cases) {
        QQuickItem* button = scene.find(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("leftPadding").toDouble(), c.horizontal) << c.name;
        EXPECT_EQ(button->property("topPadding").toDouble(), c.vertical) << c.name;
        // Converts typographic points to pixels at 96 per inch: 9.75 points × 96 / 72 = 13.
        EXPECT_NEAR(button->property("labelFont").value<QFont>().pointSizeF() * 96 / 72, c.pointSize, 1e-6)
            << c.name;
    }
    // The scene declares this button with enabled set to false.
    EXPECT_NEAR(scene.find("macQuiet")->opacity(), 0.4, 1e-6);
    QQuickItem* pink = scene.find("macPink");
    // The button must still be held when the opacity is read, so the release comes after the
    // check.
    scene.press(pink, QPointF(pink->width() / 2, pink->height() / 2));
    EXPECT_DOUBLE_EQ(pink->opacity(), 1.0);  // a press dims the fill, not the button
    scene.release(pink, QPointF(pink->width() / 2, pink->height() / 2));
}

// The desktop push buttons follow the window's text zoom: the label's size is the style's size
// times the zoom in whole points, and the button grows with it.
TEST(ButtonStylesTest, DesktopButtonsFollowTheTextZoom) {
    // The zoom is set on the second Row alone and has to reach the buttons inside it; the first
    // Row is the unscaled reference with the same texts and looks.
    QmlScene scene(R"(
      Column {
        Row {
          MacButton { objectName: "pink"; text: "Message"; look: "pink" }
          MacButton { objectName: "quiet"; text: "Snooze"; look: "quiet" }
        }
        Row {
          Plimsy.textScale: 1.5
          MacButton { objectName: "pinkLarge"; text: "Message"; look: "pink" }
          MacButton { objectName: "quietLarge"; text: "Snooze"; look: "quiet" }
        }
      }
    )",
                   400, 200);
    struct Case {
        const char* normal;
        const char* large;
        double normalSize, largeSize;
    };
    // 13 × 1.5 = 19.5 is expected as 20, which covers the rounding to whole points; 12 × 1.5 = 18
    // needs none.
    for (const Case& c : {Case{"pink", "pinkLarge", 13, 20}, Case{"quiet", "quietLarge", 12, 18}}) {
        SCOPED_TRACE(c.normal);
        QQuickItem* normal = scene.find(QString::fromLatin1(c.normal));
        QQuickItem* large = scene.find(QString::fromLatin1(c.large));
        ASSERT_TRUE(normal && large);
        EXPECT_NEAR(normal->property("labelFont").value<QFont>().pointSizeF() * 96 / 72, c.normalSize, 1e-6);
        EXPECT_NEAR(large->property("labelFont").value<QFont>().pointSizeF() * 96 / 72, c.largeSize, 1e-6);
        // Strictly greater in both directions, so enlarging the text inside an unchanged button
        // would fail.
        EXPECT_GT(large->height(), normal->height());
        EXPECT_GT(large->width(), normal->width());
    }
}

// How much of the button's outline band (the outer three pixels along the middle half of each
// side) the busy shade plainly changes: a quiet button on the dark page must look busy as
// clearly as a filled one.
double changedEdge(const QImage& idle, const QImage& busy, QRect rect) {
    int changed = 0;
    int all = 0;
    // Reads the same position in both images, so they must have equal size and the rectangle must
    // lie within them.
    const auto look = [&](int x, int y) {
        const QColor a = idle.pixelColor(x, y);
        const QColor b = busy.pixelColor(x, y);
        ++all;
        // The three channel differences are added: 20 in each gives 60 and does not count, while
        // 21, 20 and 20 does. Slight rendering noise stays below this.
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >
            60)
            ++changed;
    };
    // Each pass moves the sampled lines one pixel further inward.
    for (int d = 0; d < 3; ++d) {
        // Skipping a quarter at both ends keeps rounded corners, where the page shows through, out
        // of the count. A height of 40 from top 0 samples rows 10 to 28.
        for (int y = rect.top() + rect.height() / 4; y < rect.bottom() - rect.height() / 4; ++y) {
            look(rect.left() + d, y);
            // QRect::right() is the last column inside the rectangle, so subtracting d stays
            // within it.
            look(rect.right() - d, y);
        }
        for (int x = rect.left() + rect.width() / 4; x < rect.right() - rect.width() / 4; ++x) {
            look(x, rect.top() + d);
            look(x, rect.bottom() - d);
        }
    }
    // A rectangle too small to yield samples gives 0 instead of dividing by zero, and so fails the
    // caller's minimum.
    return all ? static_cast<double>(changed) / all : 0;
}

// Photographs all the buttons idle, makes them all busy, photographs them again and compares the
// edges. The positions are measured once, after the change, and used for both images, so the
// comparison relies on the busy state not moving or resizing a button.
TEST(ButtonStylesTest, ABusyButtonLooksBusyInEveryLook) {
    QmlScene scene(R"(
      Column {
        x: 20; y: 10; spacing: 8
        MacButton { objectName: "pink"; text: "Pair"; look: "pink" }
        MacButton { objectName: "gold"; text: "Send"; look: "gold" }
        MacButton { objectName: "quiet"; text: "Add a try"; look: "quiet" }
        MacButton { objectName: "pinkOutline"; text: "Open"; look: "pinkOutline" }
        MacButton { objectName: "goldOutline"; text: "Edit"; look: "goldOutline" }
        ChipButtonStyle { objectName: "chip"; text: "Call"; tone: "tinted"; tint: Color.primary }
        ChipButtonStyle { objectName: "chipPicked"; text: "Split"; tone: "picked" }
        SecondaryButtonStyle { objectName: "secondary"; text: "Later"; layout: "hug" }
        PrimaryButtonStyle { objectName: "primary"; text: "Open"; layout: "hug" }
      }
    )",
                   300, 520);
    const QStringList names{"pink", "gold",       "quiet",     "pinkOutline", "goldOutline",
                            "chip", "chipPicked", "secondary", "primary"};
    // Has to be taken before busy is set, as it is the reference for every comparison.
    const QImage idle = scene.window()->grabWindow();
    for (const QString& name : names) scene.find(name)->setProperty("busy", true);
    // Lets the property changes reach the screen; without a new frame the second image could still
    // show the idle look.
    ASSERT_TRUE(waitForFrame(*scene.window()));
    const QImage busy = scene.window()->grabWindow();
    scene.grab("button-styles-busy");
    // The grabbed image is in device pixels while item geometry is in logical ones; at a ratio of
    // 2, an item at x = 20 starts at pixel 40.
    const qreal scale = idle.devicePixelRatio();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* button = scene.find(name);
        const QRectF at = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        // Rounds inward so that only pixels wholly inside the button count. This constructor takes
        // inclusive corners, hence the − 1: edges at 20.4 and 80.6 with scale 1 give columns 21 to
        // 79.
        const QRect pixels(QPoint(qCeil(at.left() * scale), qCeil(at.top() * scale)),
                           QPoint(qFloor(at.right() * scale) - 1, qFloor(at.bottom() * scale) - 1));
        // At least three tenths of the sampled edge pixels must change, whichever look the button
        // has.
        EXPECT_GE(changedEdge(idle, busy, pixels), 0.3);
    }
}

}  // namespace button_styles_test
}  // namespace plimsy::testing
