// Accent card, group foot, person, settings and rule rows, icon square, check, row group and
// section header, offscreen.
#include <gtest/gtest.h>
#include <QColor>
#include <QQmlProperty>

#include "design-tokens/PlimsyStyle/token_colors.h"
#include "design-tokens/tests/qml_fixture.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {
namespace rows_test {

using Token = PlimsyStyle::Color::Token;

// A property that does not exist gives an invalid colour, which equals no real one, so a misspelt
// name fails the comparison.
QColor colourOf(QQuickItem* item, const char* property) {
    return item->property(property).value<QColor>();
}
// Expected values taken from here follow the token table when it changes, while the hex values in
// the tests are fixed and must be edited by hand.
QColor tokenColour(Token which) {
    return PlimsyStyle::Color::token(which);
}

// The name is an attached property and needs the item's QML context to be resolved.
QString accessibleName(QQuickItem* item) {
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

TEST(AccentCardTest, BandFollowsTheRegisterUnlessGiven) {
    QmlScene scene(R"(
      Column {
        width: 300
        spacing: 8
        AccentCard { objectName: "plain"; width: 300 }
        Item {
          width: 300; height: childrenRect.height
          Plimsy.register: Register.loud("crew")
          Column {
            width: 300
            AccentCard { objectName: "loud"; width: 300 }
            AccentCard { objectName: "own"; width: 300; accent: "#123456" }
          }
        }
        GroupFoot {
          objectName: "foot"; width: 120
          text: "Three sentences that go on. They wrap over many lines here. None is cut."
        }
      }
    )",
                   320, 400);
    QQuickItem* plain = scene.find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(colourOf(plain, "band"), QColor(0xF0, 0xB2, 0x5A));  // the default register: calm today
    // The register is set on the Item two levels up and reaches the card through the Column
    // between them.
    EXPECT_EQ(colourOf(scene.find("loud"), "band"), QColor(0xFF, 0x8A, 0x5C));
    // This card sits under the same loud register, so its own accent must win over it.
    EXPECT_EQ(colourOf(scene.find("own"), "band"), QColor(0x12, 0x34, 0x56));
    // Empty content: 20 above, 16 below, and as wide as offered.
    EXPECT_DOUBLE_EQ(plain->height(), 36);
    EXPECT_DOUBLE_EQ(plain->width(), 300);
    // The band is painted 4 high at the top of the card.
    const QImage picture = scene.window()->grabWindow();
    // One sample is at y 2, inside the 4-high band, and the other at y 6, just past it. Both are
    // at the middle of the width, away from the corners.
    const QPointF inside = plain->mapToScene(QPointF(150, 2));
    const QPointF below = plain->mapToScene(QPointF(150, 6));
    EXPECT_EQ(picture.pixelColor(inside.toPoint()), QColor(0xF0, 0xB2, 0x5A));
    EXPECT_NE(picture.pixelColor(below.toPoint()), QColor(0xF0, 0xB2, 0x5A));

    // A long foot wraps and keeps every line: 8 above, 4 in from each side.
    QQuickItem* foot = scene.find("foot");
    // Relies on the text being the foot's first child item; putting another item before it would
    // break these checks.
    QQuickItem* label = foot->childItems().first();
    // The foot is 120 wide with 4 off each side, so the text has 112 to wrap in.
    EXPECT_GT(label->property("lineCount").toInt(), 2);
    EXPECT_FALSE(label->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(label->x(), 4);
    EXPECT_DOUBLE_EQ(label->y(), 8);
    // Nothing is added below the text: the height is the 8 above plus the label.
    EXPECT_DOUBLE_EQ(foot->height(), label->height() + 8);
    scene.grab("accent-cards");
}

TEST(PersonRowTest, LinesFollowLabelsSubLineAndMark) {
    QmlScene scene(R"(
      Column {
        width: 360
        PersonRow { width: parent.width; objectName: "nameOnly"; name: "Ana Ribeiro"; face: Face { initials: "AR" } }
        PersonRow {
          objectName: "labelled"; width: parent.width; name: "Sam Whitford"; subLine: "Leeds"; mark: "Met at the choir"
          labels: [{ text: "Friend" }, { text: "Family", color: "#EC4D8F" }]
          face: Face { initials: "SW" }
          nameMark: LinkedInMark { blue: true }
          Check { objectName: "check"; on: true }
        }
        PersonRow { width: parent.width; objectName: "detailOnly"; name: "Kai"; subLine: "Porto"; face: Face { initials: "K" } }
        PersonRow { width: parent.width; objectName: "markOnly"; name: "Lee"; mark: "New"; face: Face { initials: "L" } }
        PersonRow {
          objectName: "long"; width: 200
          name: "A name far longer than any narrow row can hold on one line"
          Chevron { objectName: "chevron" }
        }
      }
    )",
                   380, 500);
    // What each row should show: whether it counts as labelled, whether the second line and the
    // mark are visible, and the gap between lines.
    struct Case {
        const char* row;
        bool labelled;
        bool secondLine;
        bool mark;
        double spacing;
    };
    // Only labels widen the gap from 1 to 3. A sub-line alone opens the second line but keeps the
    // gap at 1, and a mark alone shows without opening the second line.
    const Case cases[] = {
        {"nameOnly", false, false, false, 1},
        {"labelled", true, true, true, 3},
        {"detailOnly", false, true, false, 1},
        {"markOnly", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem* row = scene.find(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->property("isLabelled").toBool(), c.labelled);
        // The parts have the same objectName in every row, so they are looked up from the row and
        // not from the scene.
        QQuickItem* text = row->findChild<QQuickItem*>(QStringLiteral("personText"));
        EXPECT_DOUBLE_EQ(text->property("spacing").toReal(), c.spacing);
        // Rows without a second line or mark still hold those items, hidden, so visibility is what
        // tells the cases apart.
        EXPECT_EQ(row->findChild<QQuickItem*>(QStringLiteral("personSecondLine"))->isVisible(), c.secondLine);
        EXPECT_EQ(row->findChild<QQuickItem*>(QStringLiteral("personMark"))->isVisible(), c.mark);
        // 56 is the least height; rows with more lines may grow past it.
        EXPECT_GE(row->height(), 56);
        EXPECT_DOUBLE_EQ(row->width(), 360);
    }
    // Labels come first on the second line, then the muted detail, 4 apart.
    QQuickItem* labelled = scene.find("labelled");
    QQuickItem* sub = labelled->findChild<QQuickItem*>(QStringLiteral("personSubLine"));
    QList<QQuickItem*> labels;
    for (QQuickItem* item : QmlScene::descendants(labelled)) {
        // The labels are recognised by having both an ink and a text property, since an undeclared
        // property reads as invalid. Giving another part of the row both properties would raise
        // the count and fail the check below.
        if (item->property("ink").isValid() && item->property("text").isValid()) labels.append(item);
    }
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->property("text").toString(), QStringLiteral("Friend"));
    // The positions can be compared directly only while the labels and the sub-line share one
    // parent.
    EXPECT_DOUBLE_EQ(sub->x(), labels[1]->x() + labels[1]->width() + 4);
    EXPECT_EQ(colourOf(sub, "color"), tokenColour(Token::muted));
    EXPECT_EQ(colourOf(labelled->findChild<QQuickItem*>(QStringLiteral("personMark")), "color"),
              tokenColour(Token::gold));
    // The trailing view sits at the trailing edge.
    QQuickItem* check = scene.find("check");
    // The right edge of the check is mapped into the row, because the check may sit inside other
    // items. With 14 of padding it should be at 346, give or take half a point.
    EXPECT_NEAR(check->mapToItem(labelled, QPointF(check->width(), 0)).x(), 360 - 14, 0.5);

    // A long name is cut to one line within a narrow row.
    QQuickItem* longRow = scene.find("long");
    QQuickItem* name = longRow->findChild<QQuickItem*>(QStringLiteral("personName"));
    // The name must give way so that the trailing chevron keeps its place at 186, as checked
    // below.
    EXPECT_TRUE(name->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(longRow->width(), 200);
    // Exactly the least height, which shows that the long name did not wrap to a second line.
    EXPECT_DOUBLE_EQ(longRow->height(), 56);
    QQuickItem* chevron = scene.find("chevron");
    EXPECT_NEAR(chevron->mapToItem(longRow, QPointF(chevron->width(), 0)).x(), 200 - 14, 0.5);
    scene.grab("person-rows");
}

TEST(SettingsRowsTest, IconSquareColoursStateLineAndRemoveButton) {
    QmlScene scene(R"(
      property int removes: 0
      Column {
        width: 360
        IconSquare { objectName: "plain"; glyph: "tag" }
        Item {
          width: 360; height: 40
          Plimsy.register: Register.loud("crew")
          Row {
            IconSquare { objectName: "loud"; glyph: "tag" }
            IconSquare { objectName: "accented"; glyph: "tag"; accent: "#123456" }
          }
        }
        SettingsRow { objectName: "noState"; glyph: "tag"; title: "Tags" }
        SettingsRow { objectName: "withState"; glyph: "tag"; title: "Tags"; stateLine: "2 tags"; Chevron {} }
        RuleRow {
          objectName: "rule"; glyph: "mappin"; removeLabel: "Remove the rule"
          sentence: "live in <b>Lisbon</b>"
          onRemoved: removes++
        }
        Check { objectName: "off"; on: false }
        Check { objectName: "on"; on: true }
      }
    )",
                   380, 420);
    // The fill is the square behind the glyph, and the ink is the glyph's colour.
    struct Case {
        const char* square;
        QColor fill;
        QColor ink;
    };
    // In the loud register the accent fills the square and the glyph turns to the on-primary
    // colour. In calm the accent colours the glyph on a surface fill. A square with its own accent
    // uses the calm arrangement even inside the loud register.
    const Case cases[] = {
        {"plain", tokenColour(Token::surface2), QColor(0xF0, 0xB2, 0x5A)},  // no register set: calm today
        {"loud", QColor(0xFF, 0x8A, 0x5C), tokenColour(Token::onPrimary)},
        {"accented", tokenColour(Token::surface2), QColor(0x12, 0x34, 0x56)},
    };
    QQuickItem* plain = scene.find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_DOUBLE_EQ(plain->width(), 34);
    EXPECT_DOUBLE_EQ(plain->height(), 34);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        QQuickItem* square = scene.find(c.square);
        EXPECT_EQ(colourOf(square, "fill"), c.fill);
        EXPECT_EQ(colourOf(square, "ink"), c.ink);
        // The square is decoration beside a title, so screen readers must skip it in each of its
        // looks.
        EXPECT_TRUE(
            QQmlProperty::read(square, QStringLiteral("Accessible.ignored"), qmlContext(square)).toBool());
    }

    // The state line shows only when given, 1 point under the title.
    QQuickItem* withState = scene.find("withState");
    QQuickItem* title = withState->findChild<QQuickItem*>(QStringLiteral("settingsTitle"));
    QQuickItem* state = withState->findChild<QQuickItem*>(QStringLiteral("settingsState"));
    EXPECT_TRUE(state->isVisible());
    // Both lines are placed in the same parent, so their y values compare directly.
    EXPECT_DOUBLE_EQ(state->y(), title->y() + title->height() + 1);
    // The row without a state still has the item, hidden.
    EXPECT_FALSE(scene.find("noState")->findChild<QQuickItem*>(QStringLiteral("settingsState"))->isVisible());

    // Only the 44-point remove square of a rule row reacts.
    QQuickItem* rule = scene.find("rule");
    QQuickItem* remove = rule->findChild<QQuickItem*>(QStringLiteral("ruleRemove"));
    EXPECT_DOUBLE_EQ(remove->width(), 44);
    EXPECT_DOUBLE_EQ(remove->height(), 44);
    EXPECT_EQ(accessibleName(remove), QStringLiteral("Remove the rule"));
    // The middle of the row lies clear of the remove square, so this click must change nothing. It
    // comes before the click on the square, while the count is still 0.
    scene.clickCentre(rule);
    EXPECT_EQ(scene.window()->property("removes").toInt(), 0);
    scene.clickCentre(remove);
    EXPECT_EQ(scene.window()->property("removes").toInt(), 1);

    // An off check is a 2-wide line2 ring on nothing; an on check a primary disc with its glyph.
    QQuickItem* off = scene.find("off");
    QQuickItem* on = scene.find("on");
    // These checks depend on the child order inside Check: the ring or disc first, the glyph last.
    QQuickItem* offRing = off->childItems().first();
    // Only the alpha is compared, since a fully transparent fill draws nothing whatever its other
    // channels hold.
    EXPECT_EQ(colourOf(offRing, "fillColor").alpha(), 0);
    EXPECT_DOUBLE_EQ(offRing->property("strokeWidth").toReal(), 2);
    EXPECT_FALSE(off->childItems().last()->isVisible());
    EXPECT_TRUE(on->childItems().last()->isVisible());
    // The same first child serves as the ring when off and as the disc when on; only its fill
    // changes here.
    EXPECT_EQ(colourOf(on->childItems().first(), "fillColor"), tokenColour(Token::primary));
    EXPECT_EQ(colourOf(offRing, "strokeColor"), tokenColour(Token::line2));
    EXPECT_DOUBLE_EQ(on->width(), 26);
    scene.grab("settings-rows");
}

TEST(RowGroupTest, HairlinesOnlyBetweenRowsAndHeaderAction) {
    QmlScene scene(R"(
      id: window
      property int actions: 0
      property int rowCount: 4
      Column {
        width: 360
        SectionHeader { objectName: "plainHeader"; title: "Settings" }
        SectionHeader { objectName: "actionHeader"; title: "In your orbit"; action: "All"; onActionClicked: actions++ }
        RowGroup {
          objectName: "one"
          SettingsRow { glyph: "tag"; title: "Only" }
        }
        RowGroup {
          objectName: "three"
          SettingsRow { glyph: "tag"; title: "One" }
          SettingsRow { glyph: "tag"; title: "Two" }
          SettingsRow { glyph: "tag"; title: "Three" }
        }
        RowGroup {
          objectName: "looped"
          Repeater {
            model: window.rowCount
            SettingsRow { required property int index; glyph: "tag"; title: "Row " + index }
          }
        }
      }
    )",
                   380, 900);
    // Searches the group again on each call, so the wait further down sees the lines as they are
    // at that moment and not an old list.
    auto hairlines = [](QQuickItem* group) {
        QList<QQuickItem*> found;
        for (QQuickItem* item : QmlScene::descendants(group)) {
            if (item->objectName() == QStringLiteral("hairline")) found.append(item);
        }
        return found;
    };
    // A group of n rows has n - 1 lines: none for one row, two for three, three for four, and one
    // once the looped group is cut to two.
    EXPECT_EQ(hairlines(scene.find("one")).size(), 0);
    const QList<QQuickItem*> three = hairlines(scene.find("three"));
    ASSERT_EQ(three.size(), 2);
    // The group publishes its row items as a list, in order from the top. The size check guards
    // the indexing below.
    const QVariantList rows = scene.find("three")->property("rows").toList();
    ASSERT_EQ(rows.size(), 3);
    // Each line sits in the 1-point gap just above the second and third rows.
    EXPECT_DOUBLE_EQ(three[0]->y(), rows[1].value<QQuickItem*>()->y() - 1);
    EXPECT_DOUBLE_EQ(three[1]->y(), rows[2].value<QQuickItem*>()->y() - 1);
    EXPECT_DOUBLE_EQ(three[0]->height(), 1);
    // The Repeater is itself an item in the group but must not count as a row, otherwise four rows
    // would give four lines.
    EXPECT_EQ(hairlines(scene.find("looped")).size(), 3);
    // The Repeater makes the rows again, and the group counts them once the column has placed
    // them, which happens in the window's next polish.
    scene.window()->setProperty("rowCount", 2);
    EXPECT_TRUE(waitUntil([&] { return hairlines(scene.find("looped")).size() == 1; }))
        << hairlines(scene.find("looped")).size() << " lines between two rows";
    // Clipping keeps the rows from painting outside the group's bounds.
    EXPECT_TRUE(scene.find("one")->clip());

    QQuickItem* plainHeader = scene.find("plainHeader");
    // The action item exists in every header and is hidden when no action text is given.
    EXPECT_FALSE(plainHeader->findChild<QQuickItem*>(QStringLiteral("sectionAction"))->isVisible());
    QQuickItem* heading = plainHeader->findChild<QQuickItem*>(QStringLiteral("sectionTitle"));
    // The role is an attached enum, so it is read through the context and compared as a number.
    EXPECT_EQ(QQmlProperty::read(heading, QStringLiteral("Accessible.role"), qmlContext(heading)).toInt(),
              int(QAccessible::Heading));
    // The heading is mapped into the header so that the 22 above it is measured from the header's
    // top, however deeply it is nested.
    EXPECT_DOUBLE_EQ(heading->mapToItem(plainHeader, QPointF(0, 0)).y(), 22);
    QQuickItem* action = scene.find("actionHeader")->findChild<QQuickItem*>(QStringLiteral("sectionAction"));
    EXPECT_FALSE(action->property("bold").toBool());
    // Each click must count by itself, so two in a row give 2 and are not merged into one.
    scene.clickCentre(action);
    scene.clickCentre(action);
    EXPECT_EQ(scene.window()->property("actions").toInt(), 2);
    scene.grab("row-groups");
}

}  // namespace rows_test
}  // namespace plimsy::testing
