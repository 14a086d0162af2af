// Chips, the small navigation buttons, tile pills and card actions.
#include <gtest/gtest.h>
#include <QQmlProperty>
#include <QSignalSpy>

#include "design-tokens/PlimsyStyle/shape_box.h"
#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace chips_test {

// Reads the attached property by its full path. The item's own QML context has to be passed,
// because the name Accessible is looked up among that context's imports. A property that can't be
// read gives an invalid QVariant, which toString() turns into an empty string, so a failed read
// shows up as a name mismatch in the caller.
QString accessibleName(QQuickItem* item) {
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

// The tests below share this text, but each builds its own QmlScene from it, so a click or a
// changed property in one doesn't reach the next. The object names are the handles the tests
// search by. Near-twins differ in one input, such as a count of 0 beside no count, or a value of
// "" beside no value.
const QByteArray chipsScene = R"(
  Column {
    x: 10; y: 10; spacing: 8
    Row {
      spacing: 8
      TagChip { objectName: "tag"; name: "Paris"; count: 3; pin: true; removes: true }
      TagChip { objectName: "tagPicked"; name: "Family"; count: 0; picked: true }
      TagChip { objectName: "tagPlain"; name: "Paris" }
      NewChip { objectName: "new"; title: "+ Tag" }
    }
    Row {
      spacing: 8
      PlaceChip { objectName: "place"; name: "Lisbon"; count: 41 }
      FilterChip { objectName: "filterOff"; label: "Type" }
      FilterChip { objectName: "filterOn"; label: "City"; value: "Lisbon" }
      FilterChip { objectName: "filterEmpty"; label: "Ring"; value: "" }
    }
    Row {
      spacing: 8
      PickedChip { objectName: "picked"; title: "Ana Lima"; chipHeight: 30; removeLabel: "Remove Ana"
        Rectangle { width: 22; height: 22; radius: 11; color: Color.gold } }
      PickedChip { objectName: "pickedWithId"; title: "Bo"; removeLabel: "Remove Bo"; removeIdentifier: "picked.bo" }
    }
    Row {
      spacing: 10
      BackCircle { objectName: "back"; label: "Back" }
      NavTextButton { objectName: "cancel"; title: "Cancel" }
      NavTextButton { objectName: "done"; title: "D"; bold: true }
      HelpRing { objectName: "help" }
      TilePill { objectName: "pillFilled"; title: "Start" }
      TilePill { objectName: "pillOutlined"; title: "New"; outlined: true }
      TilePill { objectName: "pillGold"; title: "Gold"; outlined: true; outline: Color.gold }
    }
    Row {
      spacing: 8
      CardAction { objectName: "message"; title: "+ Message" }
      CardAction { objectName: "reconnect"; title: "+ Reconnect"; tone: "reconnect" }
      CardAction { objectName: "inReconnect"; title: "✓ In Reconnect"; tone: "reconnect"; filled: true }
      CardAction { objectName: "neutralFilled"; title: "Filled"; filled: true }
    }
  }
)";

TEST(ChipsTest, TagLabelsPinsCrossesAndPickedTone) {
    QmlScene scene(chipsScene, 520, 330);
    QQuickItem* tag = scene.find("tag");
    ASSERT_NE(tag, nullptr);
    // The count goes in brackets after the name. A count of 0 is still a count and gives "Family
    // (0)"; just a chip that was given no count shows the bare name.
    EXPECT_EQ(tag->property("text").toString(), QStringLiteral("Paris (3)"));
    EXPECT_EQ(scene.find("tagPicked")->property("text").toString(), QStringLiteral("Family (0)"));
    EXPECT_EQ(scene.find("tagPlain")->property("text").toString(), QStringLiteral("Paris"));

    // Pin, text, cross in that order; only the symbols are hidden from accessibility.
    QQuickItem* pin = tag->findChild<QQuickItem*>("pin");
    QQuickItem* cross = tag->findChild<QQuickItem*>("cross");
    ASSERT_TRUE(pin && cross);
    EXPECT_TRUE(pin->isVisible());
    EXPECT_TRUE(cross->isVisible());
    // x() is measured from the parent item, so this says something about left-to-right order
    // because pin and cross are taken to sit in the same parent.
    EXPECT_LT(pin->x(), cross->x());
    EXPECT_TRUE(QQmlProperty::read(cross, QStringLiteral("Accessible.ignored"), qmlContext(cross)).toBool());

    QQuickItem* picked = scene.find("tagPicked");
    EXPECT_EQ(picked->property("tone").toString(), QStringLiteral("picked"));
    EXPECT_EQ(picked->property("foreground").value<QColor>(), QColor(0x1A, 0x0D, 0x13));
    EXPECT_TRUE(
        QQmlProperty::read(picked, QStringLiteral("Accessible.selected"), qmlContext(picked)).toBool());
    EXPECT_FALSE(QQmlProperty::read(tag, QStringLiteral("Accessible.selected"), qmlContext(tag)).toBool());

    // A place chip still contains a cross item, but hidden. The check therefore asks for
    // visibility; if the item were no longer created, findChild would return null and the call on
    // it would crash.
    QQuickItem* place = scene.find("place");
    EXPECT_TRUE(place->findChild<QQuickItem*>("pin")->isVisible());
    EXPECT_FALSE(place->findChild<QQuickItem*>("cross")->isVisible());
}

TEST(ChipsTest, DashedAndSolidCapsules) {
    QmlScene scene(chipsScene, 520, 330);
    // The capsule is found by its C++ type, as the first ShapeBox below the chip. ASSERT_NE can't
    // be used here because it returns nothing and the lambda returns a pointer, so a null is
    // reported with the chip's name and the ASSERT_TRUE below stops the test before the pointer is
    // used.
    auto capsuleOf = [&](const char* name) {
        auto* shape = scene.find(QString::fromLatin1(name))->findChild<PlimsyStyle::ShapeBox*>();
        EXPECT_NE(shape, nullptr) << name;
        return shape;
    };
    PlimsyStyle::ShapeBox* dashed = capsuleOf("new");
    PlimsyStyle::ShapeBox* solid = capsuleOf("tagPlain");
    PlimsyStyle::ShapeBox* picked = capsuleOf("tagPicked");
    ASSERT_TRUE(dashed && solid && picked);
    EXPECT_TRUE(dashed->dashed());
    EXPECT_EQ(dashed->strokeColor(), QColor(0xF0, 0xB2, 0x5A));
    EXPECT_FALSE(solid->dashed());
    EXPECT_EQ(solid->strokeColor(), QColor(0x4D, 0x3A, 0x44));
    // Just the alpha is compared, because a fully clear fill looks the same whatever its red,
    // green and blue are.
    EXPECT_EQ(solid->fillColor().alpha(), 0);
    EXPECT_EQ(picked->fillColor(), QColor(0xFF, 0x3E, 0xB5));
    scene.grab("chips");
}

TEST(ChipsTest, FilterChipReadsLabelAndValue) {
    QmlScene scene(chipsScene, 520, 330);
    QQuickItem* off = scene.find("filterOff");
    QQuickItem* on = scene.find("filterOn");
    QQuickItem* empty = scene.find("filterEmpty");
    ASSERT_TRUE(off && on && empty);
    // The spoken name has three forms: the label alone when no value was set, "City: Lisbon" with
    // one, and "Ring: " with the colon and space kept when the value is the empty string.
    EXPECT_EQ(accessibleName(off), QStringLiteral("Type"));
    EXPECT_EQ(accessibleName(on), QStringLiteral("City: Lisbon"));
    EXPECT_EQ(accessibleName(empty), QStringLiteral("Ring: "));
    // The on state and the visible text belong to the chip's contentItem, not to the chip, so the
    // checks go through this lambda.
    auto look = [](QQuickItem* chip) { return chip->property("contentItem").value<QQuickItem*>(); };
    EXPECT_FALSE(look(off)->property("on").toBool());
    EXPECT_TRUE(look(on)->property("on").toBool());
    EXPECT_TRUE(look(empty)->property("on").toBool());  // an empty value still counts as on
    // The chip shows just the value once it is on, while the accessible name checked above keeps
    // the label in front of it.
    EXPECT_EQ(look(on)->property("text").toString(), QStringLiteral("Lisbon"));
    // A 34-point capsule inside a 44-point tap area.
    EXPECT_EQ(on->height(), 44);
    auto* capsule = look(on)->findChild<QQuickItem*>("capsule");
    ASSERT_NE(capsule, nullptr);
    // The capsule item itself measures 35.4, which is 1.4 more than the 34-point capsule. The
    // comparison needs a tolerance because 1.4 has no exact binary form.
    EXPECT_NEAR(capsule->height() - 1.4, 34, 1e-6);
}

TEST(ChipsTest, PickedChipRemoveButton) {
    QmlScene scene(chipsScene, 520, 330);
    QQuickItem* picked = scene.find("picked");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->height(), 30);
    QQuickItem* cross = nullptr;
    // The cross has no object name here, so it is found by what a screen reader would say.
    // removeLabel supplies that text.
    for (QQuickItem* item : picked->findChildren<QQuickItem*>()) {
        if (accessibleName(item) == QStringLiteral("Remove Ana")) cross = item;
    }
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->width(), 28);
    EXPECT_EQ(cross->height(), 30);
    EXPECT_EQ(cross->objectName(), QString());  // no identifier: the empty one
    // The string form SIGNAL() is needed because the signal is known through the item's
    // meta-object and QQuickItem has no C++ member for it. The text must match the signal's
    // signature exactly.
    QSignalSpy removed(picked, SIGNAL(removed()));
    scene.clickCentre(cross);
    EXPECT_EQ(removed.count(), 1);
    // The second chip sets removeIdentifier, and that text becomes the object name of an item in
    // the scene.
    EXPECT_NE(scene.find("picked.bo"), nullptr);
}

TEST(SmallButtonsTest, TapAreasAndLooks) {
    QmlScene scene(chipsScene, 520, 330);
    QQuickItem* back = scene.find("back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 44);
    EXPECT_EQ(back->height(), 44);
    EXPECT_EQ(accessibleName(back), QStringLiteral("Back"));

    QQuickItem* done = scene.find("done");
    // The title is the single letter "D", much narrower than 44, so this tests the minimum width
    // and not the width of the text.
    EXPECT_GE(done->width(), 44);
    EXPECT_GE(done->height(), 44);
    auto weightOf = [](QQuickItem* button) {
        return button->property("contentItem").value<QQuickItem*>()->property("font").value<QFont>().weight();
    };
    EXPECT_EQ(weightOf(done), QFont::ExtraBold);
    EXPECT_EQ(weightOf(scene.find("cancel")), QFont::DemiBold);

    // The help ring is 40 across, but the corner of its 44-point square still presses it.
    QQuickItem* help = scene.find("help");
    EXPECT_EQ(help->width(), 44);
    EXPECT_EQ(help->findChild<QQuickItem*>("ring")->width(), 40);
    EXPECT_EQ(accessibleName(help), QStringLiteral("Help"));
    QSignalSpy helped(help, SIGNAL(clicked()));
    // The point is in the button's own coordinates. From the centre at (22, 22) it is 21 away on
    // both axes, about 29.7 in a straight line, well outside the ring's radius of 20.
    scene.click(help, QPointF(1, 1));
    EXPECT_EQ(helped.count(), 1);
}

TEST(SmallButtonsTest, TilePillsAndCardActions) {
    QmlScene scene(chipsScene, 520, 330);
    // The pill's text colour depends on its look: white when filled, the light text colour when
    // outlined, and the outline's own colour when one is given, as with gold.
    EXPECT_EQ(scene.find("pillFilled")->property("foreground").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(scene.find("pillOutlined")->property("foreground").value<QColor>(), QColor(0xF7, 0xEE, 0xF2));
    EXPECT_EQ(scene.find("pillGold")->property("foreground").value<QColor>(), QColor(0xF0, 0xB2, 0x5A));

    QQuickItem* message = scene.find("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->height(), 44);
    QQuickItem* capsule = message->findChild<QQuickItem*>("capsule");
    EXPECT_EQ(capsule->height(), 32);
    QSignalSpy pressed(message, SIGNAL(clicked()));
    // The capsule's rectangle is turned into the button's coordinates because click() takes a
    // point in those. With a 32-high capsule in the middle of a 44-high button the capsule ends at
    // 38, so the click lands at 43: below what is drawn, yet inside the button.
    const QRectF drawn = capsule->mapRectToItem(message, QRectF(0, 0, capsule->width(), capsule->height()));
    scene.click(message, QPointF(message->width() / 2, drawn.bottom() + 5));
    EXPECT_EQ(pressed.count(), 1);

    QQuickItem* filled = scene.find("neutralFilled")->findChild<QQuickItem*>("capsule");
    // Filled without a tone means dark text on the colour that outlines a plain tag chip, 4D3A44.
    EXPECT_EQ(filled->property("foreground").value<QColor>(), QColor(0x1A, 0x0D, 0x13));
    auto* ground = filled->findChild<PlimsyStyle::ShapeBox*>();
    EXPECT_EQ(ground->fillColor(), QColor(0x4D, 0x3A, 0x44));
    EXPECT_EQ(
        scene.find("reconnect")->findChild<QQuickItem*>("capsule")->property("foreground").value<QColor>(),
        QColor(0xF0, 0xB2, 0x5A));
    scene.grab("small-buttons");
}

}  // namespace chips_test
}  // namespace plimsy::testing
