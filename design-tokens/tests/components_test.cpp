// Tiles, the progress ring, faces, cards, the done screen, the help sheet and the walk-through step.
#include <gtest/gtest.h>
#include <QImage>
#include <QQmlProperty>
#include <QSignalSpy>

#include "design-tokens/PlimsyStyle/face_photos.h"
#include "design-tokens/PlimsyStyle/shape_box.h"
#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace components_test {

// The same helper exists in chips_test. These functions have external linkage, so it is the
// separate inner namespaces that keep the two definitions from clashing when the tests are linked
// into one program.
QString accessibleName(QQuickItem* item) {
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

// Collects the non-empty object names below the item, in the order descendants() gives them. The
// list is a copy taken at the time of the call, so a test that changes the scene has to call this
// again to see the new names.
QStringList namesUnder(QQuickItem* item) {
    QStringList names;
    for (QQuickItem* child : QmlScene::descendants(item)) {
        if (!child->objectName().isEmpty()) names.append(child->objectName());
    }
    return names;
}

// The text uses the id "window" without declaring it, so each test puts "id: window" in front. The
// id is needed in "toast: window.toast", where a bare "toast" would mean the Walkthrough's own
// property. chrome is a binding over step, kind and skippable, so a test can move the walk-through
// along by setting those on the window, and closes and backs count which signal arrived.
const QByteArray walkthroughScene = R"(
  property int step: 0
  property string kind: "setup"
  property bool skippable: true
  property var toast: ({ text: "Tagged Ana", undo: "Undo" })
  property int closes: 0
  property int backs: 0
  Walkthrough {
    anchors.fill: parent
    identifier: "first.pair"
    chrome: Walkthroughs.chrome("Setup", step, 4, 0, kind, skippable)
    words: ({ done: "Done", cancel: "Cancel", back: "Back", skip: "Skip", next: "Next" })
    title: "Pair with your phone"
    line: "Type the <code> your phone shows."
    emphasis: ["<code>"]
    next: "Continue"
    toast: window.toast
    onCloseClicked: closes++
    onBackClicked: backs++
    Rectangle { width: 100; height: 40; color: Color.raise }
  }
)";

TEST(WalkthroughViewTest, SetupIdentifiersAndCloseWord) {
    QmlScene scene("id: window\n" + walkthroughScene, 380, 640);
    QQuickItem* step = scene.find("first.pair");
    ASSERT_NE(step, nullptr);
    QStringList wanted{"first.pair.kicker",     "first.pair.cancel",     "first.pair.skip",
                       "first.pair.title",      "first.pair.line",       "first.pair.toast",
                       "first.pair.toast.text", "first.pair.toast.undo", "first.pair.next"};
    // chrome was given 4 steps, so the bars are numbered from 0 to 3, one for each step.
    for (int bar = 0; bar < 4; ++bar) wanted.append(QStringLiteral("first.pair.bar.%1").arg(bar));
    const QStringList names = namesUnder(step);
    for (const QString& name : wanted) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    // At step 0 of a setup run the close button is called "cancel", and there is no back button at
    // all.
    EXPECT_FALSE(names.contains(QStringLiteral("first.pair.back")));
    // A bar says whether its step has been reached: at step 0 the first is on and the second is
    // off. The step counts from 0 while the kicker counts from 1, hence "1 of 4" below.
    EXPECT_EQ(accessibleName(scene.find("first.pair.bar.0")), QStringLiteral("on"));
    EXPECT_EQ(accessibleName(scene.find("first.pair.bar.1")), QStringLiteral("off"));
    // The kicker reads as built although it shows in capitals.
    EXPECT_EQ(accessibleName(scene.find("first.pair.kicker")), QStringLiteral("Setup \u00B7 1 of 4"));
    // The caller's "<" is shown, not taken as markup.
    EXPECT_TRUE(
        scene.find("first.pair.line")->property("text").toString().contains(QStringLiteral("&lt;code&gt;")));
    scene.grab("walkthrough-setup");

    scene.clickCentre(scene.find("first.pair.cancel"));
    EXPECT_EQ(scene.window()->property("closes").toInt(), 1);

    // Past its first step a setup run's close button reads and acts as back.
    scene.window()->setProperty("step", 1);
    // The button has to be looked up again after the step changes, because it is now found under a
    // different name. Setting the property updates the bindings at once, so no wait is needed in
    // between.
    QQuickItem* back = scene.find("first.pair.back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("title").toString(), QStringLiteral("Back"));
    scene.clickCentre(back);
    EXPECT_EQ(scene.window()->property("backs").toInt(), 1);
    // The close count is still 1 from the earlier click, which shows that the back button reports
    // back alone and doesn't close the walk-through as well.
    EXPECT_EQ(scene.window()->property("closes").toInt(), 1);
}

TEST(WalkthroughViewTest, OptInIdentifiersAndTheSeparateBackButton) {
    QmlScene scene("id: window\n" + walkthroughScene, 380, 640);
    // The scene starts as a setup run and is switched to an opt-in one here, so the test also
    // covers the view following its inputs after it was built. The invalid QVariant reaches QML as
    // undefined, which stands for no toast.
    scene.window()->setProperty("kind", QStringLiteral("optIn"));
    scene.window()->setProperty("skippable", false);
    scene.window()->setProperty("toast", QVariant());
    QQuickItem* step = scene.find("first.pair");
    ASSERT_NE(step, nullptr);
    QStringList names = namesUnder(step);
    // In an opt-in run the close button is called "done" and is bold. At the first step there is
    // nothing to go back to, and with skippable false the skip button is gone too.
    EXPECT_TRUE(names.contains(QStringLiteral("first.pair.done")));
    EXPECT_FALSE(names.contains(QStringLiteral("first.pair.back")));
    EXPECT_FALSE(names.contains(QStringLiteral("first.pair.skip")));
    EXPECT_TRUE(scene.find("first.pair.done")->property("bold").toBool());

    scene.window()->setProperty("step", 2);
    names = namesUnder(step);
    // Later in an opt-in run the two buttons stand side by side. This differs from the setup run,
    // where the one close button turns into back.
    EXPECT_TRUE(names.contains(QStringLiteral("first.pair.done")));
    EXPECT_TRUE(names.contains(QStringLiteral("first.pair.back")));
    scene.grab("walkthrough-opt-in");
}

TEST(FaceTest, InitialsWithoutAPhotoAndThePhotoWithOne) {
    QmlScene scene(R"(
      Row {
        Face { objectName: "bare"; initials: "AL"; size: 40 }
        Face { objectName: "photographed"; initials: "BO"; photoId: "person-7"; size: 84 }
      })",
                   200, 100);
    QQuickItem* bare = scene.find("bare");
    QQuickItem* photographed = scene.find("photographed");
    ASSERT_TRUE(bare && photographed);
    QQuickItem* initials = bare->findChild<QQuickItem*>("initials");
    EXPECT_TRUE(initials->isVisible());
    EXPECT_EQ(initials->property("text").toString(), QStringLiteral("AL"));
    // The font's size is in points and is turned into pixels at 96 to the inch. A face of 40 gives
    // 10.8 points, and 10.8 × 96 / 72 is 14.4 pixels, or 0.36 of the face's size.
    EXPECT_NEAR(initials->property("font").value<QFont>().pointSizeF() * 96 / 72, 14.4, 1e-6);
    // Having a photoId isn't enough to hide the initials. They stay until a photo has been stored
    // under that id, which happens further down.
    EXPECT_TRUE(photographed->findChild<QQuickItem*>("initials")->isVisible());  // no photo yet

    // The picture is twice as wide as it is high, so it can't fill a circle without losing its
    // sides. That lets the crop checks below tell filling from fitting.
    QImage wide(120, 60, QImage::Format_RGB32);
    wide.fill(QColor(0x7F, 0xA7, 0xD6));
    // The photo store is reached through the scene's own engine, so the faces and the test use the
    // same one. The photo is set after the face was built, and the face has to change at once,
    // because the next checks don't wait.
    auto* photos = PlimsyStyle::FacePhotos::of(scene.engine());
    ASSERT_NE(photos, nullptr);
    photos->setPhoto(QStringLiteral("person-7"), wide);
    EXPECT_FALSE(photographed->findChild<QQuickItem*>("initials")->isVisible());
    EXPECT_TRUE(photographed->findChild<QQuickItem*>("photo")->isVisible());

    // A wide photo fills the circle: the middle and the top of the circle are photo, the corners clear.
    const QImage face = PlimsyStyle::circleCrop(wide, 84);
    // The point lies 2 below the top in the middle. Had the photo been fitted to the width
    // instead, it would be 42 high in the 84 square with 21 clear rows above it, and this pixel
    // would be empty. The corner is about 59 from the centre, outside the radius of 42.
    EXPECT_EQ(face.pixelColor(42, 2), QColor(0x7F, 0xA7, 0xD6));
    EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0);
}

TEST(ProgressRingTest, AnnouncesTheUnclampedPercentage) {
    QmlScene scene(R"(ProgressRing { objectName: "ring" })", 60, 60);
    QQuickItem* ring = scene.find("ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width(), 24);
    // Pairs one progress value with the two results it must give: the text that is read out and
    // the fraction the arc draws.
    struct Case {
        double progress;
        const char* spoken;
        double drawn;
    };
    // The spoken number follows the raw value and the drawn arc is held between 0 and 1, so 1.5
    // reads "150 percent" with a full arc and -0.2 reads "-20 percent" with an empty one. Halves
    // round up: 0.125 is 12.5 and reads 13, and 0.005 is 0.5 and reads 1, while the arc keeps the
    // exact fraction.
    for (const Case& c :
         {Case{0, "0 percent", 0}, Case{0.25, "25 percent", 0.25}, Case{1.5, "150 percent", 1},
          Case{-0.2, "-20 percent", 0}, Case{0.125, "13 percent", 0.125}, Case{0.005, "1 percent", 0.005}}) {
        ring->setProperty("progress", c.progress);
        EXPECT_EQ(accessibleName(ring), QString::fromUtf8(c.spoken)) << c.progress;
        EXPECT_DOUBLE_EQ(ring->findChild<QQuickItem*>("arc")->property("progress").toDouble(), c.drawn);
    }
}

TEST(TileTest, LooksBigNumbersAndPills) {
    // The register is set once on the root of the scene, and the info card's stripe is checked
    // against it at the end. The loud and the calm tile are both given a bigNumber and a pill, so
    // what differs between them comes from the look.
    QmlScene scene(R"(
      Plimsy.register: Register.loud("city")
      Column {
        x: 10; y: 10; width: 340; spacing: 10
        HeroTile { objectName: "hero"; width: parent.width; kind: "city"; eyebrow: "Today's round"
          title: "Where do they live?"; count: "14 to place"; go: "Start · 14"; glyph: "mappin.and.ellipse" }
        Row {
          spacing: 10
          Tile { objectName: "loud"; width: 165; look: "loud"; kind: "city"; glyph: "mappin"; name: "Cities"
            count: "41 to place"; last: "Tue"; pill: "Start"; progress: 0.4; bigNumber: "3" }
          Tile { objectName: "calm"; width: 165; look: "calm"; accent: Color.area("me"); glyph: "person.crop.square"
            name: "Your card"; count: "Shared with 3"; bigNumber: "3"; pill: "Open" }
        }
        Row {
          spacing: 10
          Tile { objectName: "dashed"; width: 165; look: "dashed"; glyph: "arrow.uturn.backward"; name: "Skipped"; count: "4 people" }
          Tile { objectName: "gold"; width: 165; look: "dashed"; gold: true; glyph: "plus"; name: "+ Round"
            count: "Make your own"; pill: "New" }
        }
        InfoCard { objectName: "info"; width: parent.width; title: "Have a Mac?"; line: "Plimsy for Mac fills in who you talk to most."
          verb: "Show me how"; closable: true }
      })",
                   360, 640);
    QQuickItem* loud = scene.find("loud");
    QQuickItem* calm = scene.find("calm");
    ASSERT_TRUE(loud && calm);
    // Both tiles were given the number "3", but just the calm look shows it. The loud tile has a
    // filled pill and the ring for its progress of 0.4; the calm one has an outlined pill and no
    // ring, having been given no progress.
    EXPECT_FALSE(loud->findChild<QQuickItem*>("bigNumber")->isVisible());
    EXPECT_TRUE(calm->findChild<QQuickItem*>("bigNumber")->isVisible());
    EXPECT_FALSE(loud->findChild<QQuickItem*>("tilePill")->property("outlined").toBool());
    EXPECT_TRUE(calm->findChild<QQuickItem*>("tilePill")->property("outlined").toBool());
    EXPECT_TRUE(loud->findChild<QQuickItem*>("tileRing")->isVisible());
    EXPECT_FALSE(calm->findChild<QQuickItem*>("tileRing")->isVisible());
    // These are lower limits and not exact heights, so a tile may grow with its text but may not
    // fall below its minimum.
    EXPECT_GE(scene.find("dashed")->height(), 128);
    EXPECT_GE(scene.find("hero")->height(), 170);

    // The info card's stripe follows the register when it has no accent of its own.
    QQuickItem* info = scene.find("info");
    EXPECT_EQ(info->property("stripe").value<QColor>(), QColor(0xB8, 0x8C, 0xFF));
    QSignalSpy closed(info, SIGNAL(closed()));
    QQuickItem* close = info->findChild<QQuickItem*>("infoClose");
    EXPECT_EQ(close->width(), 44);
    EXPECT_EQ(accessibleName(close), QStringLiteral("Close"));
    scene.clickCentre(close);
    EXPECT_EQ(closed.count(), 1);
    scene.grab("tiles");
}

TEST(DoneScreenTest, OptionalPartsAndButtons) {
    // content says what is shown and ids says what it is called, and the two needn't match. Here
    // the primary button has a text but no identifier, and the secondary has an identifier but no
    // text, so each half is tested without the other.
    QmlScene scene(R"(
      DoneScreen {
        objectName: "done"
        anchors.fill: parent
        glyph: "checkmark"
        content: ({ title: "You're set", line: "Your phone has the head start.", primary: "Open Plimsy" })
        ids: ({ title: "done.title", secondary: "done.later" })
      })",
                   360, 560);
    QQuickItem* done = scene.find("done");
    ASSERT_NE(done, nullptr);
    EXPECT_NE(scene.find("doneScreen"), nullptr);
    EXPECT_TRUE(scene.find("doneScreen.glyph")->isVisible());
    EXPECT_NE(scene.find("done.title"), nullptr);
    // The primary button shows though it has no identifier; the secondary is absent.
    bool primaryShown = false;
    // With no identifier the button can be found just by its title. The flag starts as false, so
    // the test also fails when no item has that title.
    for (QQuickItem* item : QmlScene::descendants(done)) {
        if (item->property("title").toString() == QStringLiteral("Open Plimsy"))
            primaryShown = item->isVisible();
    }
    EXPECT_TRUE(primaryShown);
    scene.grab("done-screen");
    // Clearing the glyph must hide its item and not remove it, because the next line looks it up
    // by name again and calls isVisible() on the result.
    done->setProperty("glyph", QVariant());
    EXPECT_FALSE(scene.find("doneScreen.glyph")->isVisible());
}

TEST(HelpSheetTest, DoneButtonAndBodyRole) {
    // Layout.fillWidth has an effect just for direct children of a layout, so the sheet is
    // expected to place what the caller writes inside it in one.
    QmlScene scene(R"(
      HelpSheet {
        objectName: "help"
        anchors.fill: parent
        title: "What is a round?"
        StyledText { role: "body"; text: "A round is a short set of people to place."; color: Color.text
          Layout.fillWidth: true; wrapMode: Text.Wrap }
      })",
                   360, 400);
    QQuickItem* help = scene.find("help");
    QQuickItem* done = scene.find("help.done");
    ASSERT_TRUE(help && done);
    // The scene gives no text for this button, so "Done" comes from the sheet itself.
    EXPECT_EQ(done->property("title").toString(), QStringLiteral("Done"));
    QSignalSpy finished(help, SIGNAL(done()));
    scene.clickCentre(done);
    EXPECT_EQ(finished.count(), 1);
    scene.grab("help-sheet");
}

}  // namespace components_test
}  // namespace plimsy::testing

namespace plimsy::testing {
namespace components_test {

TEST(CardsTest, HeaderChipsLabelsBarsAndTheHelpSheetPopup) {
    // chip starts at -1, which no index can equal, so a click that never arrives is seen. The
    // popup is opened by the caller's value: presented is bound to helping, and the dismissed
    // handler sets helping back to false.
    QmlScene scene(R"(
      property int chip: -1
      property bool helping: false
      Column {
        x: 10; y: 10; width: 340; spacing: 10
        TopBar { objectName: "bar"; width: parent.width; title: "Orbit"; showsTitle: false; backLabel: "Back"; backID: "bar.back" }
        RoundCard {
          objectName: "round"; width: parent.width; kind: "crew"
          RoundCardPerson { name: "Ana Lima"; detail: "Last messaged on 12 May"; Face { initials: "AL"; size: 40 } }
          RoundCardContext { text: "Friend · 2nd ring"; more: "More ▾" }
          PlacementStrip { Layout.fillWidth: true; text: "Lives in Lisbon"; verb: "Change" }
        }
        PersonCardHeader {
          objectName: "header"; width: parent.width; name: "Bo Ek"; message: "Message"; chips: ["Call", "+ Reconnect"]
          onChipClicked: index => chip = index
          Face { initials: "BE"; size: 84 }
        }
        Row {
          spacing: 6
          TypeLabel { objectName: "plainLabel"; text: "Friend" }
          TypeLabel { objectName: "emptyLabel"; text: "" }
          TypeLabel { objectName: "familyLabel"; text: "Family"; color: "#EC4D8F" }
          Switch { objectName: "switch"; label: "Reconnect"; checked: true }
        }
      }
      HelpSheetPopup { objectName: "popup"; presented: helping; onDismissed: helping = false; title: "Help"; identifier: "help.sheet"
        StyledText { role: "body"; text: "Rounds gather people to place."; color: Color.text } }
    )",
                   360, 720);
    QQuickItem* header = scene.find("header");
    ASSERT_NE(header, nullptr);
    for (QQuickItem* item : QmlScene::descendants(header)) {
        // The chips have no names, so the button is found by its text. The class check matters
        // because a label inside the button may carry the same text, and without it that label
        // would be clicked as well.
        if (item->inherits("QQuickAbstractButton") &&
            item->property("text").toString() == QStringLiteral("+ Reconnect")) {
            scene.clickCentre(item);
        }
    }
    // The index counts from 0, so the second of "Call" and "+ Reconnect" reports 1.
    EXPECT_EQ(scene.window()->property("chip").toInt(), 1);

    QQuickItem* plain = scene.find("plainLabel");
    // Without a colour the label uses the muted ink; with one, the given colour becomes the ink
    // unchanged.
    EXPECT_EQ(plain->property("ink").value<QColor>(), QColor(0xA8, 0x93, 0x9D));
    EXPECT_EQ(scene.find("familyLabel")->property("ink").value<QColor>(), QColor(0xEC, 0x4D, 0x8F));
    QQuickItem* empty = scene.find("emptyLabel");
    // A label with an empty text isn't hidden or collapsed: it keeps a fixed 14 by 22.
    EXPECT_EQ(empty->width(), 14);
    EXPECT_EQ(empty->height(), 22);
    EXPECT_EQ(accessibleName(plain), QStringLiteral("Friend"));
    EXPECT_EQ(accessibleName(scene.find("switch")), QStringLiteral("Reconnect"));

    // A hidden top-bar title keeps its place and is not read.
    QQuickItem* bar = scene.find("bar");
    EXPECT_NE(scene.find("bar.back"), nullptr);
    for (QQuickItem* item : QmlScene::descendants(bar)) {
        if (item->property("text").toString() == QStringLiteral("Orbit")) {
            // Opacity is used and not visibility because layouts and positioners leave out
            // invisible items, which would let the title's neighbours move. An item at opacity 0
            // still counts for accessibility, so it has to be ignored there separately.
            EXPECT_EQ(item->opacity(), 0);
            EXPECT_TRUE(
                QQmlProperty::read(item, QStringLiteral("Accessible.ignored"), qmlContext(item)).toBool());
        }
    }
    scene.grab("cards");

    // The popup's "Done" closes it through the caller's value.
    scene.window()->setProperty("helping", true);
    // The popup's own identifier is "help.sheet", yet its button is found as "help.done", the same
    // name as in the sheet shown on its own in HelpSheetTest.
    QQuickItem* done = scene.find("help.done");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isVisible());
    scene.grab("help-sheet-popup");
    scene.clickCentre(done);
    // helping is changed back by the dismissed handler in the scene, so false here proves that the
    // click went all the way from the button through the popup to the caller.
    EXPECT_FALSE(scene.window()->property("helping").toBool());
}

}  // namespace components_test
}  // namespace plimsy::testing
