// Segmented control, sheet, search field, toast, progress bar, answer tiles, edge buttons and
// bottom bar.
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "design-tokens/PlimsyStyle/shape_box.h"
#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace controls_test {

// The control doesn't keep the pick itself. A click sends activated with the option's value, the
// caller's handler writes it to batch, and the selection binding brings it back to the control. If
// a link in that chain broke, either batch or the segment's selected state would stay as it was.
TEST(SegmentedTest, APickReachesTheCallerWhoOwnsTheValue) {
    QmlScene scene(R"(
      property int batch: 25
      Column {
        x: 10; y: 10; spacing: 8
        Segmented {
          objectName: "segmented"
          options: [{ value: 10, title: "10" }, { value: 25, title: "25" }, { value: 50, title: "50" }, { value: 100, title: "100" }]
          selection: batch
          onActivated: value => batch = value
          identifier: value => value === 50 ? "batch.50" : null
        }
        Segmented {
          objectName: "unmatched"
          options: [{ value: "a", title: "A" }, { value: "b", title: "B" }]
          selection: "z"
        }
        BatchSizePicker {
          objectName: "compact"
          density: "compact"; leading: "Batch"; trailing: "a day"
          options: [{ value: 1, title: "1" }, { value: 3, title: "3" }]
          selection: 3
        }
      })",
                   360, 200);
    QQuickItem* segmented = scene.find("segmented");
    ASSERT_NE(segmented, nullptr);
    // The identifier function is called with an option's value and returns a name for 50 and null
    // for the rest, so this is the one segment that can be found by name.
    QQuickItem* fifty = scene.find("batch.50");
    ASSERT_NE(fifty, nullptr);
    // The tap area is larger than the drawing: 44 high at least, although the track checked below
    // is just 38.
    EXPECT_GE(fifty->height(), 44);
    EXPECT_GE(fifty->width(), 44);
    scene.clickCentre(fifty);
    EXPECT_EQ(scene.window()->property("batch").toInt(), 50);
    EXPECT_TRUE(fifty->property("selected").toBool());

    // Segments without an identifier carry the empty one; a value matching no option selects none.
    int unnamed = 0;
    for (QQuickItem* item : QmlScene::descendants(scene.find("unmatched"))) {
        // Segments are recognised by having a "selected" property, since other items return an
        // invalid QVariant for it. The counter matters: without it the test would pass if no
        // segment were found and the checks in the loop never ran.
        if (item->property("selected").isValid()) {
            ++unnamed;
            EXPECT_FALSE(item->property("selected").toBool());
            EXPECT_EQ(item->objectName(), QString());
        }
    }
    EXPECT_EQ(unnamed, 2);

    // Regular: 34-point pills on a 38 track; compact: 22 on 26.
    QQuickItem* track = segmented->findChild<QQuickItem*>("track");
    EXPECT_EQ(track->height(), 38);
    QQuickItem* compactTrack = scene.find("compact")->findChild<QQuickItem*>("track");
    EXPECT_EQ(compactTrack->height(), 26);
    scene.grab("segmented");
}

TEST(SheetTest, HeaderButtonsAndGround) {
    // The first sheet uses every slot this test looks at, and the second has a title alone, so
    // that the sheet is also built without buttons or a footer.
    QmlScene scene(R"(
      Sheet {
        objectName: "sheet"
        anchors.fill: parent
        title: "Snooze"; cancel: "Cancel"; done: "Done"
        StyledText { role: "body"; text: "A week"; color: Color.text }
        footer: PrimaryButton { title: "Snooze"; detail: "1" }
      }
      Sheet { objectName: "bare"; y: 320; width: 300; height: 80; title: "Only a title" })",
                   320, 400);
    QQuickItem* sheet = scene.find("sheet");
    ASSERT_NE(sheet, nullptr);
    QSignalSpy cancelled(sheet, SIGNAL(cancelled()));
    // On this sheet "done" is the property with the button's title, so the click is reported as
    // doneClicked. HelpSheet differs: its signal is called done.
    QSignalSpy done(sheet, SIGNAL(doneClicked()));
    QQuickItem* cancelButton = nullptr;
    QQuickItem* doneButton = nullptr;
    // The header buttons are found by their titles. The search covers the items below the sheet
    // and not the sheet itself, and the footer's button is titled "Snooze", so neither is mistaken
    // for one of them.
    for (QQuickItem* item : sheet->findChildren<QQuickItem*>()) {
        if (item->property("title").toString() == QStringLiteral("Cancel")) cancelButton = item;
        if (item->property("title").toString() == QStringLiteral("Done")) doneButton = item;
    }
    ASSERT_TRUE(cancelButton && doneButton);
    // The positions are mapped to the scene because x() would be relative to each button's own
    // parent. The sheet is 320 wide, so cancel starts within 40 of the left edge and done beyond
    // 200.
    EXPECT_LT(cancelButton->mapToScene({0, 0}).x(), 40);
    EXPECT_GT(doneButton->mapToScene({0, 0}).x(), 200);
    scene.clickCentre(cancelButton);
    scene.clickCentre(doneButton);
    // Both buttons are clicked before the counts are read, so a count of 1 on each side also shows
    // that neither button sets off the other's signal.
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(done.count(), 1);
    // The grabber is not announced; the title is a heading.
    QQuickItem* grabber = sheet->findChild<QQuickItem*>("grabber");
    EXPECT_TRUE(
        QQmlProperty::read(grabber, QStringLiteral("Accessible.ignored"), qmlContext(grabber)).toBool());
    scene.grab("sheet");
}

TEST(SearchFieldTest, ClearButtonAndFocusOutline) {
    QmlScene scene(R"(
      Column {
        x: 10; y: 10; spacing: 10
        SearchField { objectName: "search"; width: 280; prompt: "Search tags"; identifier: "tags.search" }
        SearchField { objectName: "plain"; width: 280; prompt: "Search" }
      })",
                   300, 140);
    QQuickItem* search = scene.find("search");
    // The identifier names the text input inside the field, while the objectName in the scene
    // names the whole field. Typing and focus go to the first, and text and focused are read from
    // the second.
    QQuickItem* input = scene.find("tags.search");
    QQuickItem* clear = search->findChild<QQuickItem*>("searchClear");
    auto* ground = search->findChild<PlimsyStyle::ShapeBox*>("searchBackground");
    ASSERT_TRUE(search && input && clear && ground);
    EXPECT_GE(search->height(), 42);
    EXPECT_FALSE(clear->isVisible());
    // Without focus the outline is fully clear, not absent: the same ShapeBox turns gold below
    // when the field is clicked.
    EXPECT_EQ(ground->strokeColor().alpha(), 0);

    scene.clickCentre(input);
    EXPECT_TRUE(search->property("focused").toBool());
    EXPECT_EQ(ground->strokeColor(), QColor(0xF0, 0xB2, 0x5A));
    // Key events are sent to the window, which passes them to the item with the active focus. The
    // click on the input above therefore has to come first.
    QTest::keyClick(scene.window(), 'L');
    EXPECT_EQ(search->property("text").toString(), QStringLiteral("L"));
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->width(), 44);
    // The button is 44 wide but as high as the field's minimum of 42, so it doesn't make the field
    // taller when it appears.
    EXPECT_EQ(clear->height(), 42);
    scene.grab("search-field");
    scene.clickCentre(clear);
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_TRUE(search->property("focused").toBool());  // clearing leaves the focus

    // Without an identifier the field carries the empty one.
    QQuickItem* plain = scene.find("plain");
    // Starts as false, so the test fails if no text input is found at all. The class is compared
    // by name because QQuickTextInput is declared in a private Qt header.
    bool emptyField = false;
    for (QQuickItem* item : plain->findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickTextInput")) emptyField = item->objectName().isEmpty();
    }
    EXPECT_TRUE(emptyField);
}

TEST(ToastTest, IdentifiersAndPadding) {
    // The identifier is a stem: "stem" gives "stem.text" and "stem.undo" to the two parts. The
    // toast itself keeps the objectName from the scene.
    QmlScene scene(R"(
      Column {
        x: 20; y: 20; spacing: 30
        Toast { objectName: "withUndo"; text: "Tagged Ana: Family"; undo: "Undo"; identifier: "stem" }
        Toast { objectName: "bare"; text: "Saved" }
        ProgressBar { objectName: "progress"; width: 200; done: 5; total: 79 }
      })",
                   360, 240);
    QQuickItem* toast = scene.find("withUndo");
    QQuickItem* text = scene.find("stem.text");
    QQuickItem* undo = scene.find("stem.undo");
    ASSERT_TRUE(toast && text && undo);
    EXPECT_GE(toast->height(), 44);
    EXPECT_GE(undo->width(), 44);
    QSignalSpy undone(toast, SIGNAL(undone()));
    scene.clickCentre(undo);
    EXPECT_EQ(undone.count(), 1);
    // The button's rectangle is mapped into the toast so that its right edge can be compared with
    // the toast's own width. The gap left between them is the trailing padding of 6 that is read
    // directly below.
    const QRectF undoBox = undo->mapRectToItem(toast, QRectF(0, 0, undo->width(), undo->height()));
    EXPECT_NEAR(toast->width() - undoBox.right(), 6, 1);

    QQuickItem* bare = scene.find("bare");
    // Without an identifier no item inside may have a name at all. This also means that a fixed
    // object name given to an inner part of the toast, as other controls have for their parts,
    // would fail here.
    for (QQuickItem* item : bare->findChildren<QQuickItem*>()) EXPECT_EQ(item->objectName(), QString());
    // The padding depends on the button: 16 after plain text, and 6 when the undo button, with its
    // own room around the word, comes last.
    EXPECT_EQ(bare->property("trailingPadding").toDouble(), 16);
    EXPECT_EQ(toast->property("trailingPadding").toDouble(), 6);
    scene.grab("toast");
}

TEST(ProgressBarTest, FractionIsClampedAndTheCountIsAlwaysRead) {
    QmlScene scene(R"(ProgressBar { objectName: "bar"; width: 200; showsCount: false })", 240, 60);
    QQuickItem* bar = scene.find("bar");
    ASSERT_NE(bar, nullptr);
    QQuickItem* fill = bar->findChild<QQuickItem*>("progressFill");
    struct Case {
        int done, total;
        double width;
    };
    // On a bar 200 wide, 3 of 0 draws nothing instead of dividing by zero, 5 of 4 stops at the
    // full 200, -1 of 4 stops at 0, and 1 of 4 is 50. That last case must stay last, because the
    // bar keeps its values and the name checked after the loop is "1 of 4".
    for (const Case& c : {Case{3, 0, 0}, Case{5, 4, 200}, Case{-1, 4, 0}, Case{1, 4, 50}}) {
        bar->setProperty("done", c.done);
        bar->setProperty("total", c.total);
        // The width is read straight after the two values are set, so a width that was animated to
        // its new value would fail here.
        EXPECT_DOUBLE_EQ(fill->width(), c.width) << c.done << " of " << c.total;
    }
    // The scene turns the count's display off, but the accessible name has to contain it all the
    // same.
    EXPECT_FALSE(bar->findChild<QQuickItem*>("progressCount")->isVisible());
    EXPECT_EQ(QQmlProperty::read(bar, QStringLiteral("Accessible.name"), qmlContext(bar)).toString(),
              QStringLiteral("1 of 4"));
}

TEST(AnswerTileTest, StatesAndTheCompactLook) {
    // The first tile is both picked and other, to show which of the two wins. The compact tile is
    // 57.9 high, just under the limit of 58. Four tiles are needed to reach a second row.
    QmlScene scene(R"(
      AnswerGrid {
        x: 10; y: 10; width: 340
        AnswerTile { objectName: "picked"; name: "Family"; count: 31; picked: true; other: true }
        AnswerTile { objectName: "plain"; name: "Friend"; count: 0; dashed: true }
        AnswerTile { objectName: "compact"; name: "A rather long answer name here"; tileHeight: 57.9 }
        AnswerTile { objectName: "other"; name: "Other"; other: true }
      })",
                   360, 200);
    QQuickItem* picked = scene.find("picked");
    QQuickItem* plain = scene.find("plain");
    QQuickItem* compact = scene.find("compact");
    QQuickItem* other = scene.find("other");
    ASSERT_TRUE(picked && plain && compact && other);
    // Picked wins over other: accent fill, onPrimary text, solid outline.
    EXPECT_EQ(picked->property("ink").value<QColor>(), QColor(0x1A, 0x0D, 0x13));
    EXPECT_FALSE(picked->property("isDashed").toBool());
    EXPECT_TRUE(other->property("isDashed").toBool());
    // An unpicked "other" tile is dashed in gold, and a tile that merely asks for dashed is dashed
    // in the plain outline colour.
    EXPECT_EQ(other->property("stroke").value<QColor>(), QColor(0xF0, 0xB2, 0x5A));
    EXPECT_TRUE(plain->property("isDashed").toBool());
    EXPECT_EQ(plain->property("stroke").value<QColor>(), QColor(0x4D, 0x3A, 0x44));
    // As with the tag chips, a count of 0 is shown as "(0)" and a tile that was given no count
    // hides the item.
    EXPECT_EQ(plain->findChild<QQuickItem*>("answerCount")->property("text").toString(),
              QStringLiteral("(0)"));
    EXPECT_FALSE(other->findChild<QQuickItem*>("answerCount")->isVisible());

    // Below 58 the tile is compact: 2-point padding and a name that may shrink to 80 percent.
    EXPECT_TRUE(compact->property("compact").toBool());
    EXPECT_EQ(compact->property("topPadding").toDouble(), 2);
    EXPECT_EQ(plain->property("topPadding").toDouble(), 6);
    EXPECT_EQ(compact->findChild<QQuickItem*>("answerName")->property("fontSizeMode").toInt(),
              1);  // HorizontalFit
    // 0 is FixedSize: in a tile of normal height the name keeps its size and isn't shrunk to fit.
    EXPECT_EQ(plain->findChild<QQuickItem*>("answerName")->property("fontSizeMode").toInt(), 0);

    // Three to a row; the fourth starts the second row in the first column, as wide as the others.
    EXPECT_EQ(other->x(), picked->x());
    EXPECT_GT(other->y(), picked->y());
    EXPECT_NEAR(other->width(), picked->width(), 0.5);
    // The gap between neighbours is 8, so three columns share 340 - 2 × 8 and come out 108 wide
    // each. The tolerance of 0.5 allows for rounding to whole pixels.
    EXPECT_NEAR(plain->x() - picked->x() - picked->width(), 8, 0.5);

    QSignalSpy tapped(plain, SIGNAL(clicked()));
    scene.click(plain, QPointF(plain->width() / 2, plain->height() / 2));  // the clear inside counts
    EXPECT_EQ(tapped.count(), 1);
    scene.grab("answer-tiles");
}

// The handler assigns a new list made with concat instead of adding to the old one, because a var
// property signals a change when it is assigned and not when its array is altered. The list keeps
// the order of the answers. Of the four answers just "likely" has an identifier.
const QByteArray edgeScene = R"(
  property var given: []
  EdgeButtons {
    objectName: "edges"
    x: 20; y: 20; width: 300; height: 300
    no: ({ title: "No" })
    likely: ({ title: "Tag: Family", identifier: "edge.likely" })
    skip: ({ title: "Skip" })
    best: ({ title: "Super Tag: Family" })
    onAnswered: role => given = given.concat([role])
    Rectangle { anchors.fill: parent; radius: 26; color: Color.surface
      Text { anchors.centerIn: parent; text: "the card"; color: Color.muted } }
  }
)";

TEST(EdgeButtonsTest, DragsPickByDirectionAndLength) {
    QmlScene scene(edgeScene, 340, 340);
    QQuickItem* card = scene.find("edgeCard");
    ASSERT_NE(card, nullptr);
    // The drags start from the middle of the card, and the last argument is the distance moved
    // from there, not a position to end at.
    const QPointF centre(card->width() / 2, card->height() / 2);
    // This drag goes equally far right and down, about 71 in length, and counts as skip. The next
    // goes mostly left for "no", and the one after mostly up for "best"; their small sideways
    // parts of 10 and 5 don't matter. The last is about 22 long.
    scene.drag(card, centre, QPointF(50, 50));
    scene.drag(card, centre, QPointF(-60, 10));
    scene.drag(card, centre, QPointF(5, -80));
    scene.drag(card, centre, QPointF(20, 10));  // shorter than 40: nothing
    EXPECT_EQ(scene.window()->property("given").toStringList(),
              (QStringList{QStringLiteral("skip"), QStringLiteral("no"), QStringLiteral("best")}));
    scene.grab("edge-buttons");
}

TEST(EdgeButtonsTest, ButtonsSizesIdentifiersAndAbsentAnswers) {
    QmlScene scene(edgeScene, 340, 340);
    QQuickItem* edges = scene.find("edges");
    QQuickItem* likely = scene.find("edge.likely");
    QQuickItem* card = scene.find("edgeCard");
    ASSERT_TRUE(edges && likely && card);
    // The side button is a narrow strip 34 wide that runs along the full height of the card.
    EXPECT_EQ(likely->width(), 34);
    EXPECT_EQ(likely->height(), card->height());
    for (QQuickItem* item : edges->findChildren<QQuickItem*>()) {
        // Labels inside the buttons may carry the same text as the button, so everything that
        // isn't a button is passed over before the titles are compared.
        if (!item->inherits("QQuickAbstractButton")) continue;
        const QString title = item->property("text").toString();
        // The "best" button is as wide as the card. It was given no identifier, so its object name
        // stays empty.
        if (title == QStringLiteral("Super Tag: Family")) {
            EXPECT_EQ(item->height(), 36);
            EXPECT_EQ(item->width(), card->width());
            EXPECT_EQ(item->objectName(), QString());
        }
        if (title == QStringLiteral("Skip")) {
            EXPECT_EQ(item->height(), 48);
        }
    }
    scene.clickCentre(likely);
    EXPECT_EQ(scene.window()->property("given").toStringList(), QStringList{QStringLiteral("likely")});

    // Without "no": no left button, and a drag to the left does nothing.
    edges->setProperty("no", QVariant());
    edges->setProperty("given", QVariant());
    // The list still holds "likely" from the click above and has to be emptied, or the check below
    // would fail whatever the drag did.
    scene.window()->setProperty("given", QVariantList());
    // At 80 to the left this is twice the length a drag needs, so nothing but the missing answer
    // can explain an empty result.
    scene.drag(card, QPointF(card->width() / 2, card->height() / 2), QPointF(-80, 0));
    EXPECT_TRUE(scene.window()->property("given").toStringList().isEmpty());
}

TEST(BottomBarTest, EqualBoxesPrimaryLastAndEmptyBar) {
    // picked starts at -2 because -1 is a real result: it is the index the primary button reports.
    QmlScene scene(R"(
      property int picked: -2
      Column {
        x: 10; y: 10; width: 340; spacing: 10
        BottomBar {
          objectName: "bar"; width: parent.width
          ways: [{ title: "Not in Texas" }, { title: "Skip ›", identifier: "bar.skip" }]
          primary: ({ title: "Save · Next", detail: "2 picked", identifier: "bar.save" })
          onChosen: index => picked = index
        }
        BottomBar { objectName: "empty"; width: parent.width }
      })",
                   360, 160);
    QQuickItem* skip = scene.find("bar.skip");
    QQuickItem* save = scene.find("bar.save");
    ASSERT_TRUE(skip && save);
    EXPECT_GE(save->height(), 54);
    // The two ways and the primary button share 340 less two gaps of 10, about 106.7 each. The
    // tolerance of 1 allows for boxes placed on whole pixels.
    EXPECT_NEAR(skip->width(), save->width(), 1);
    EXPECT_NEAR(save->x() - skip->x() - skip->width(), 10, 1);
    EXPECT_GT(save->x(), skip->x());
    scene.clickCentre(skip);
    // The ways are numbered from 0 in the order given, so "Skip ›" is 1. The primary button comes
    // last on screen but isn't part of that numbering.
    EXPECT_EQ(scene.window()->property("picked").toInt(), 1);
    scene.clickCentre(save);
    EXPECT_EQ(scene.window()->property("picked").toInt(), -1);
    // With neither ways nor a primary button the bar has no height, so it can stay in a column
    // without a condition around it.
    EXPECT_EQ(scene.find("empty")->height(), 0);
    scene.grab("bottom-bar");
}

// Typed text shows whole in the style's text field at the default and the largest text size, in
// the default font and in the larger one the search fields use: the line fits inside the box,
// and the letters are drawn inside it in the text colour over the box's dark ground.
TEST(TextBoxTest, TypedTextShowsWholeAtTheDefaultAndTheLargestTextSize) {
    // The text scale is set on a Row and reaches the box inside it, so two scales can be tested in
    // one scene. The first pair of boxes uses the style's own font and the second asks for the
    // larger one. The digit at the end of a name is its scale.
    QmlScene scene(R"(
      Column {
        x: 10; y: 10; spacing: 10
        Row { TextBox { objectName: "callout1"; width: 300; placeholderText: "City" } }
        Row { Plimsy.textScale: 2.0; TextBox { objectName: "callout2"; width: 300; placeholderText: "City" } }
        Row {
          TextBox { objectName: "body1"; width: 300; font: Type.zoomedSystemFont("body", Plimsy.textScale) }
        }
        Row {
          Plimsy.textScale: 2.0
          TextBox { objectName: "body2"; width: 300; font: Type.zoomedSystemFont("body", Plimsy.textScale) }
        }
      })",
                   340, 320);
    // Carries the height of a box at scale 1 over to the same box at scale 2. The names below must
    // therefore stay in order, with each "1" directly before its "2".
    double heightAtOne = 0;
    for (const char* name : {"callout1", "callout2", "body1", "body2"}) {
        SCOPED_TRACE(name);
        QQuickItem* field = scene.find(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        scene.clickCentre(field);
        ASSERT_TRUE(field->hasActiveFocus());
        // The letters are chosen for their shape: the capital B reaches the top of the capitals
        // and the g goes below the baseline, so a cut on either side would show.
        for (const char key : {'B', 'e', 'r', 'g'}) QTest::keyClick(scene.window(), key);
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("Berg"));

        const QFont font = field->property("font").value<QFont>();
        // The test measures the font's line height itself, as a standard that doesn't depend on
        // the box. The content must be at least that high, and the room left between the paddings
        // must be at least as high as the content. Half a pixel is allowed for rounding in both.
        const double line = QFontMetricsF(font).height();
        const double inside = field->height() - field->property("topPadding").toReal() -
                              field->property("bottomPadding").toReal();
        EXPECT_GE(field->property("contentHeight").toReal(), line - 0.5);
        EXPECT_GE(inside, field->property("contentHeight").toReal() - 0.5) << "the line is cut";
        const QRectF box(0, 0, field->width(), field->height());
        if (name[std::strlen(name) - 1] == '1')
            heightAtOne = field->height();
        else
            EXPECT_GT(field->height(), heightAtOne) << "the box does not grow with the text";

        // The letters are drawn: pixels of the text colour inside the box, as tall as the font's
        // letters nearly, and none of them on the box's edge.
        const QImage picture = scene.window()->grabWindow();
        // The box is moved into scene coordinates and shrunk by 2 on each side so that its outline
        // isn't taken for letters. These coordinates are used directly as pixels of the picture,
        // which holds at a device pixel ratio of 1.
        const QRect inBox = field->mapRectToScene(box).toAlignedRect().adjusted(2, 2, -2, -2);
        const QColor ink = field->property("color").value<QColor>();
        // top and bottom start at the opposite ends, so the first inked pixel sets both. If none
        // is found, bottom stays above top, the height comes out negative or zero, and the checks
        // below fail.
        int top = inBox.bottom(), bottom = inBox.top(), inked = 0;
        for (int y = inBox.top(); y <= inBox.bottom(); ++y)
            for (int x = inBox.left(); x <= inBox.right(); ++x) {
                const QColor seen = picture.pixelColor(x, y);
                // Compares lightness alone, on a scale from 0 to 255. Smoothed edge pixels within
                // 40 of the text colour count as ink, and the dark ground is far enough away to be
                // left out.
                if (std::abs(seen.lightness() - ink.lightness()) > 40) continue;
                ++inked;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GT(inked, 2 * line) << "nothing typed is drawn (the cursor alone is about a line)";
        // The capital B alone should span the cap height, and the g adds to it, so anything
        // shorter means that part of the letters is missing. One pixel is allowed for faint edges.
        EXPECT_GE(bottom - top + 1, QFontMetricsF(font).capHeight() - 1) << "the letters are cut";
        EXPECT_GT(top, inBox.top()) << "the letters reach the box's top edge";
        EXPECT_LT(bottom, inBox.bottom()) << "the letters reach the box's bottom edge";
        scene.grab(QStringLiteral("text-box-") + QString::fromLatin1(name));
        // The focus is given up before the next round, so the focus check there depends on that
        // field's own click.
        field->setFocus(false);
    }
}

}  // namespace controls_test
}  // namespace plimsy::testing

namespace plimsy::testing {
namespace controls_test {

TEST(EdgeBandTest, LitLooksAndShrinkLimits) {
    // The bands differ in one input at a time where a comparison is made: bestLit and bestUnlit
    // have the same title and role and differ just in lit.
    QmlScene scene(R"(
      Column {
        x: 10; y: 10; width: 300; spacing: 8
        EdgeBand { objectName: "noLit"; width: parent.width; title: "Not them"; role: "no"; lit: true }
        EdgeBand { objectName: "bestLit"; width: parent.width; title: "Best friend"; role: "best"; lit: true }
        EdgeBand { objectName: "bestUnlit"; width: parent.width; title: "Best friend"; role: "best" }
        EdgeBand { objectName: "caption"; width: parent.width; title: "Skip"; role: "skip"; textStyle: "caption" }
        EdgeBand { objectName: "twoLines"; width: parent.width; title: "Skip"; role: "skip"; lines: 2; textStyle: "largeTitle" }
      })",
                   320, 300);
    auto lookOf = [&](const char* name) {
        return scene.find(QString::fromLatin1(name))->findChild<PlimsyStyle::ShapeBox*>();
    };
    // A lit "no" shows no separate outline: fill and outline are both raise.
    EXPECT_EQ(lookOf("noLit")->fillColor(), QColor(0x3D, 0x2C, 0x35));
    EXPECT_EQ(lookOf("noLit")->strokeColor(), QColor(0x3D, 0x2C, 0x35));
    // For "best", being lit moves the gold from the outline to the fill; unlit, the inside is
    // fully clear.
    EXPECT_EQ(lookOf("bestLit")->fillColor(), QColor(0xF0, 0xB2, 0x5A));
    EXPECT_EQ(lookOf("bestUnlit")->fillColor().alpha(), 0);
    EXPECT_EQ(lookOf("bestUnlit")->strokeColor(), QColor(0xF0, 0xB2, 0x5A));
    EXPECT_NEAR(scene.find("noLit")->property("minimumScale").toDouble(), 0.8, 1e-9);  // 12 / 15
    // A caption may not shrink at all. With two lines allowed the limit is a fixed 0.75, in place
    // of the 0.8 for the single line above.
    EXPECT_EQ(scene.find("caption")->property("minimumScale").toDouble(), 1);
    EXPECT_EQ(scene.find("twoLines")->property("minimumScale").toDouble(), 0.75);
    EXPECT_GE(scene.find("bestLit")->height(), 44);
    scene.grab("edge-bands");
}

TEST(WalkthroughPictureTest, TapsPassThroughAndItReadsAsAnImage) {
    // The MouseArea fills the window and lies below the picture, because later siblings are
    // stacked on top. It can count a tap on the picture's centre just when neither the picture nor
    // what it contains takes the press.
    QmlScene scene(R"(
      property int taps: 0
      MouseArea { anchors.fill: parent; onClicked: taps++ }
      WalkthroughPicture { x: 20; y: 20; width: 200; identifier: "pair.picture"
        Rectangle { width: 120; height: 60; color: Color.raise } }
    )",
                   260, 200);
    QQuickItem* picture = scene.find("pair.picture");
    ASSERT_NE(picture, nullptr);
    scene.clickCentre(picture);
    EXPECT_EQ(scene.window()->property("taps").toInt(), 1);
    // The scene gives the picture an identifier but no words to read, and the identifier must not
    // end up as its spoken name.
    EXPECT_EQ(QQmlProperty::read(picture, QStringLiteral("Accessible.name"), qmlContext(picture)).toString(),
              QString());
}

}  // namespace controls_test
}  // namespace plimsy::testing
