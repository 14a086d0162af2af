// Paged cards and page dots, offscreen: the clamped page, swipes, the fade while dragging, the
// dot limit and the accessible adjustments.
#include <gtest/gtest.h>
#include <QQmlProperty>
#include <QTest>

#include "design-tokens/tests/qml_fixture.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {
namespace paging_test {

// Reads the attached property through the item's QML context, since property() does not reach
// attached names.
QString accessibleName(QQuickItem* item) {
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

// Counts items by objectName anywhere below the given one, visible or not. Each comparison adds 1
// or 0.
int dotCount(QQuickItem* dots) {
    int count = 0;
    for (QQuickItem* item : QmlScene::descendants(dots)) count += item->objectName() == QStringLiteral("dot");
    return count;
}

// The scene refers to an id named window, which each test puts in front of this text. The index
// starts out of range on purpose, and onMoved writes the chosen page back, so a swipe can be read
// from the window's own property. The card's pageIndex starts at -1, so any other value in it was
// set by the pager.
const QByteArray pagerScene = R"(
  property int count: 3
  property int index: 7
  PagedCards {
    objectName: "pager"
    width: 300
    count: window.count
    index: window.index
    identifier: "round"
    showsCount: true
    onMoved: i => window.index = i
    card: Rectangle {
      property int pageIndex: -1
      objectName: "card"
      implicitHeight: 200
      color: Color.surface
      StyledText { anchors.centerIn: parent; text: "Card " + pageIndex; color: Color.text }
    }
  }
)";

TEST(PagedCardsTest, ClampsTheIndexAndSwipesWrap) {
    // The id line lands directly inside the fixture's Window and names it. Without it the bindings
    // to window.count and window.index would not resolve.
    QmlScene scene("id: window\n" + pagerScene, 320, 300);
    QQuickItem* pager = scene.find("pager");
    ASSERT_NE(pager, nullptr);
    QQuickItem* card = scene.find("card");
    QQuickItem* dots = scene.find("round.page");
    ASSERT_NE(dots, nullptr);
    EXPECT_NE(scene.find("round.pages"), nullptr);
    // Index 7 of 3 shows the last card, lights the last dot and reads 3 of 3.
    EXPECT_EQ(card->property("pageIndex").toInt(), 2);
    // The index is clamped to count - 1, so 7 becomes 2, and the spoken text counts from one.
    EXPECT_EQ(dots->property("current").toInt(), 2);
    EXPECT_EQ(accessibleName(dots), QStringLiteral("3 of 3"));
    EXPECT_EQ(dotCount(dots), 3);
    scene.grab("paged-cards");

    // A swipe to the left from the last card wraps to the first.
    scene.drag(card, QPointF(200, 100), QPointF(-100, 5));
    // The window's index was still 7 until this swipe, as clamping changes only what is shown. The
    // step is taken from the shown page: 2 + 1 wraps to 0 with three cards.
    EXPECT_EQ(scene.window()->property("index").toInt(), 0);
    // A swipe to the right from the first wraps to the last.
    scene.drag(card, QPointF(100, 100), QPointF(100, 20));
    EXPECT_EQ(scene.window()->property("index").toInt(), 2);
    // Too short, or mostly vertical: no change.
    scene.drag(card, QPointF(200, 100), QPointF(-50, 0));
    // The first drag covers 50 across, which is too little, though 100 was enough above. This one
    // goes 80 across but 90 up, so it counts as vertical.
    scene.drag(card, QPointF(200, 150), QPointF(-80, -90));
    EXPECT_EQ(scene.window()->property("index").toInt(), 2);
    // The offset is waited for, not read at once, because the card may still be settling after the
    // release.
    EXPECT_TRUE(plimsy::testing::waitUntil([&] { return pager->property("drag").toReal() == 0.0; }));
}

TEST(PagedCardsTest, DragOffsetAndFade) {
    QmlScene scene("id: window\n" + pagerScene, 320, 300);
    QQuickItem* pager = scene.find("pager");
    ASSERT_NE(pager, nullptr);
    // Calls the drag handler directly with the travel across and down, so the offset can be
    // checked without a release ending the drag. The card follows at half the travel: -50 gives
    // -25.
    QMetaObject::invokeMethod(pager, "followDrag", Q_ARG(QVariant, -50.0), Q_ARG(QVariant, 5.0));
    EXPECT_DOUBLE_EQ(pager->property("drag").toReal(), -25);
    QQuickItem* loader = scene.find("card")->parentItem();
    // The fade is on the card's parent, not on the card. An offset of 25 takes off 0.0625, or
    // 1/400 for each unit. At that rate 200 would leave 0.5, so the 0.65 below is the floor.
    EXPECT_DOUBLE_EQ(loader->opacity(), 0.9375);
    QMetaObject::invokeMethod(pager, "followDrag", Q_ARG(QVariant, -400.0), Q_ARG(QVariant, 0.0));
    EXPECT_DOUBLE_EQ(pager->property("drag").toReal(), -200);
    EXPECT_DOUBLE_EQ(loader->opacity(), 0.65);
    // Mostly vertical travel keeps the last offset.
    QMetaObject::invokeMethod(pager, "followDrag", Q_ARG(QVariant, -10.0), Q_ARG(QVariant, 50.0));
    // Had this travel been followed, the offset would have become -5.
    EXPECT_DOUBLE_EQ(pager->property("drag").toReal(), -200);
}

TEST(PagedCardsTest, OneCardStaysAndNoCardsDrawNothing) {
    QmlScene scene("id: window\n" + pagerScene, 320, 300);
    scene.window()->setProperty("count", 1);
    scene.window()->setProperty("index", 0);
    QQuickItem* pager = scene.find("pager");
    QMetaObject::invokeMethod(pager, "followDrag", Q_ARG(QVariant, -100.0), Q_ARG(QVariant, 0.0));
    // With a single card there is nowhere to go, so the offset stays at 0 where several cards
    // would give -50.
    EXPECT_DOUBLE_EQ(pager->property("drag").toReal(), 0);
    scene.drag(scene.find("card"), QPointF(200, 100), QPointF(-100, 0));
    EXPECT_EQ(scene.window()->property("index").toInt(), 0);
    QQuickItem* dots = scene.find("round.page");
    EXPECT_EQ(dotCount(dots), 1);
    EXPECT_EQ(accessibleName(dots), QStringLiteral("1 of 1"));

    scene.window()->setProperty("count", 0);
    // With no cards the pager is hidden and also asks for no height, so it leaves no gap in a
    // layout.
    EXPECT_FALSE(pager->isVisible());
    EXPECT_DOUBLE_EQ(pager->implicitHeight(), 0);
}

TEST(PageDotsTest, DotLimitNegativeCountAndAdjustments) {
    QmlScene scene(R"(
      id: window
      property int index: 4
      Column {
        PageDots { objectName: "many"; count: 13; index: window.index; showsText: true; identifier: "big"
                   onMoved: i => window.index = i }
        PageDots { objectName: "twelve"; count: 12 }
        PageDots { objectName: "negative"; count: -3; showsText: true }
        PageDots { objectName: "quiet"; count: 2 }
      }
    )",
                   320, 200);
    QQuickItem* many = scene.find("many");
    ASSERT_NE(many, nullptr);
    // Thirteen is past the limit and draws no dots, leaving only the text, where index 4 reads as
    // 5. Twelve is the largest count that still draws them.
    EXPECT_EQ(dotCount(many), 0);
    EXPECT_EQ(many->findChild<QQuickItem*>(QStringLiteral("pageCount"))->property("text").toString(),
              QStringLiteral("5 of 13"));
    EXPECT_EQ(dotCount(scene.find("twelve")), 12);
    QQuickItem* negative = scene.find("negative");
    EXPECT_EQ(dotCount(negative), 0);
    // A negative count is treated as zero, but the index still shows as index + 1, hence "1 of 0".
    EXPECT_EQ(accessibleName(negative), QStringLiteral("1 of 0"));
    // The count text is the accessible name even when not shown.
    QQuickItem* quiet = scene.find("quiet");
    EXPECT_EQ(accessibleName(quiet), QStringLiteral("1 of 2"));
    EXPECT_GE(quiet->height(), 18);

    // Each step goes out through onMoved and comes back through the index binding, so the next
    // call starts from the new page. With 13 pages, 12 + 1 wraps to 0 and 0 - 1 wraps to 12.
    QMetaObject::invokeMethod(many, "advance", Q_ARG(QVariant, 1));
    EXPECT_EQ(scene.window()->property("index").toInt(), 5);
    scene.window()->setProperty("index", 12);
    QMetaObject::invokeMethod(many, "advance", Q_ARG(QVariant, 1));
    EXPECT_EQ(scene.window()->property("index").toInt(), 0);
    QMetaObject::invokeMethod(many, "advance", Q_ARG(QVariant, -1));
    EXPECT_EQ(scene.window()->property("index").toInt(), 12);
    scene.grab("page-dots");
}

}  // namespace paging_test
}  // namespace plimsy::testing
