// The register and text scale flowing down the item tree, the fonts of the text roles, and the
// symbol table with its bundled files.
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QQmlComponent>
#include <QSignalSpy>

#include <map>
#include <vector>

#include "design-tokens/PlimsyStyle/bundled_fonts.h"
#include "design-tokens/PlimsyStyle/environment.h"
#include "design-tokens/PlimsyStyle/symbols.h"
#include "design-tokens/PlimsyStyle/type_fonts.h"
#include "design-tokens/symbol_table.h"
#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace environment_test {

using PlimsyStyle::EnvironmentAttached;

const QByteArray environmentScene = R"(
  property real zoom: 1
  Plimsy.register: Register.loud("city")
  Item {
    objectName: "outer"
    Plimsy.textScale: zoom
    Item {
      objectName: "middle"
      StyledText { objectName: "caption"; role: "caption"; text: "caption" }
      StyledText { objectName: "section"; role: "sectionHeader"; text: "In your orbit" }
      StyledText { objectName: "body"; role: "body"; text: "body" }
      Item { objectName: "reader"; property color accent: Plimsy.register.accent; property bool loud: Plimsy.register.isLoud }
    }
    Item {
      objectName: "calm"
      Plimsy.register: Register.calm("me")
      Item { objectName: "calmReader"; property color accent: Plimsy.register.accent }
    }
  }
  Item { objectName: "elsewhere"; Item { objectName: "orphanReader"; property color accent: Plimsy.register.accent } }
)";

double drawnPixels(QQuickItem* text) {
    return text->property("font").value<QFont>().pointSizeF() * 96.0 / 72.0;
}

TEST(EnvironmentTest, NearestSettingWinsAndTheWindowIsTheRootsParent) {
    QmlScene scene(environmentScene);
    EXPECT_EQ(scene.find("reader")->property("accent").value<QColor>(), QColor(0xB8, 0x8C, 0xFF));
    EXPECT_TRUE(scene.find("reader")->property("loud").toBool());
    EXPECT_EQ(scene.find("calmReader")->property("accent").value<QColor>(), QColor(0xC3, 0xB2, 0xFF));
    EXPECT_EQ(scene.find("orphanReader")->property("accent").value<QColor>(), QColor(0xB8, 0x8C, 0xFF));
}

TEST(EnvironmentTest, DefaultsWithoutAnySetting) {
    QQuickItem lone;
    auto* values =
        qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<PlimsyStyle::Environment>(&lone));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->textScale(), 1.0);
    EXPECT_FALSE(values->registerValue().isLoud());
    EXPECT_EQ(values->registerValue().accent(), QColor(0xF0, 0xB2, 0x5A));
}

TEST(EnvironmentTest, TextScaleChangesRedrawEveryRoleBelowWithTheFloor) {
    QmlScene scene(environmentScene);
    QQuickItem* caption = scene.find("caption");
    QQuickItem* body = scene.find("body");
    QQuickItem* section = scene.find("section");
    EXPECT_NEAR(drawnPixels(body), 15, 1e-6);
    QSignalSpy moved(body, SIGNAL(fontChanged(QFont)));
    scene.window()->setProperty("zoom", 0.85);
    EXPECT_GE(moved.count(), 1);
    EXPECT_NEAR(drawnPixels(caption), 12, 1e-6);  // floored, not 10.2
    EXPECT_NEAR(drawnPixels(section), 12, 1e-6);
    EXPECT_NEAR(drawnPixels(body), 12.75, 1e-6);
    scene.window()->setProperty("zoom", 2);
    EXPECT_NEAR(drawnPixels(body), 30, 1e-6);
    scene.window()->setProperty("zoom", 0);  // not a usable factor: unscaled
    EXPECT_NEAR(drawnPixels(body), 15, 1e-6);

    const QFont header = section->property("font").value<QFont>();
    EXPECT_EQ(header.capitalization(), QFont::AllUppercase);
    EXPECT_DOUBLE_EQ(header.letterSpacing(), 1.125);
    EXPECT_EQ(body->property("font").value<QFont>().capitalization(), QFont::MixedCase);
}

TEST(EnvironmentTest, MovingASubtreeTakesTheNewAncestorsValues) {
    QmlScene scene(environmentScene);
    QQuickItem* middle = scene.find("middle");
    QQuickItem* reader = scene.find("reader");
    QQuickItem* calm = scene.find("calm");
    QSignalSpy changed(reader, SIGNAL(accentChanged()));
    middle->setParentItem(calm);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reader->property("accent").value<QColor>(), QColor(0xC3, 0xB2, 0xFF));

    // Resetting the nearest setting falls back to the next one up.
    EnvironmentAttached* calmValues = PlimsyStyle::Environment::existing(calm);
    ASSERT_NE(calmValues, nullptr);
    calmValues->resetRegisterValue();
    EXPECT_EQ(reader->property("accent").value<QColor>(), QColor(0xB8, 0x8C, 0xFF));
}

// A setting changed: no reader is told before every value under the setting is as it will be.
// A layout told of the new size of one text, which reads the others' sizes and moves items
// about, would else read sizes half old and half new, and a move of an item not yet told would
// change values under its own binding (a binding loop).
TEST(EnvironmentTest, EveryValueBelowASettingIsNewBeforeAnyReaderIsTold) {
    QmlScene scene(environmentScene);
    std::map<QString, EnvironmentAttached*> readers;
    for (const char* name : {"caption", "section", "body", "reader", "calmReader"}) {
        readers[name] = PlimsyStyle::Environment::existing(scene.find(name));
        ASSERT_NE(readers[name], nullptr) << name;
    }
    QStringList heardBeforeTheirTurn;
    std::vector<QMetaObject::Connection> watches;
    for (const auto& [told, values] : readers)
        watches.push_back(QObject::connect(values, &EnvironmentAttached::textScaleChanged, [&, told = told] {
            for (const auto& [other, otherValues] : readers)
                if (otherValues->textScale() != 2) heardBeforeTheirTurn << told + " before " + other;
        }));
    scene.window()->setProperty("zoom", 2);
    for (const QMetaObject::Connection& watch : watches) QObject::disconnect(watch);
    EXPECT_EQ(readers.at("body")->textScale(), 2);
    EXPECT_TRUE(heardBeforeTheirTurn.isEmpty()) << heardBeforeTheirTurn.join(", ").toStdString();
}

// Readers nested under readers, the way a page's rows and their words read the text scale: each
// one follows a move anywhere above it, also above the nearest reader, and a setting changed on
// an item in between.
TEST(EnvironmentTest, NestedReadersFollowMovesAboveTheNearestReader) {
    QmlScene scene(R"(
      Item {
        objectName: "loudHome"
        Plimsy.register: Register.loud("city")
        Item {
          objectName: "moving"
          Item {
            objectName: "near"
            property color accent: Plimsy.register.accent
            Item {
              objectName: "between"
              Item { objectName: "deep"; property color accent: Plimsy.register.accent }
            }
          }
        }
      }
      Item { objectName: "calmHome"; Plimsy.register: Register.calm("me") }
    )");
    const QColor loud(0xB8, 0x8C, 0xFF);
    const QColor calm(0xC3, 0xB2, 0xFF);
    QQuickItem* near = scene.find("near");
    QQuickItem* deep = scene.find("deep");
    ASSERT_EQ(deep->property("accent").value<QColor>(), loud);

    // A move above both readers.
    scene.find("moving")->setParentItem(scene.find("calmHome"));
    EXPECT_EQ(near->property("accent").value<QColor>(), calm);
    EXPECT_EQ(deep->property("accent").value<QColor>(), calm);

    // A move of the item between the readers, out from under the calm setting and back.
    QQuickItem* between = scene.find("between");
    between->setParentItem(scene.find("loudHome"));
    EXPECT_EQ(deep->property("accent").value<QColor>(), loud);
    EXPECT_EQ(near->property("accent").value<QColor>(), calm);
    between->setParentItem(near);
    EXPECT_EQ(deep->property("accent").value<QColor>(), calm);

    // A setting on the item between the readers reaches the deeper one only.
    auto* betweenValues =
        qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<PlimsyStyle::Environment>(between));
    ASSERT_NE(betweenValues, nullptr);
    EnvironmentAttached* loudValues = PlimsyStyle::Environment::existing(scene.find("loudHome"));
    ASSERT_NE(loudValues, nullptr);
    betweenValues->setRegisterValue(loudValues->registerValue());
    EXPECT_EQ(deep->property("accent").value<QColor>(), loud);
    EXPECT_EQ(near->property("accent").value<QColor>(), calm);

    // And the whole of it moved back under the loud setting.
    betweenValues->resetRegisterValue();
    scene.find("moving")->setParentItem(scene.find("loudHome"));
    EXPECT_EQ(deep->property("accent").value<QColor>(), loud);
}

TEST(TypeFontsTest, RolesUseTheBundledFamiliesAndWeights) {
    ASSERT_TRUE(PlimsyStyle::loadBundledFonts());
    const QFont body = PlimsyStyle::roleFont(PlimsyStyle::TextStyle::body, 1);
    EXPECT_EQ(QFontInfo(body).family(), QStringLiteral("Noto Sans"));
    const QFont hero = PlimsyStyle::roleFont(PlimsyStyle::TextStyle::hero, 1);
    EXPECT_EQ(QFontInfo(hero).family(), QStringLiteral("Noto Serif"));
    EXPECT_EQ(hero.weight(), QFont::Medium);
    // A weight given after the role replaces the role's.
    EXPECT_EQ(PlimsyStyle::roleFont(PlimsyStyle::TextStyle::link, 1, QFont::ExtraBold).weight(),
              QFont::ExtraBold);
    EXPECT_EQ(PlimsyStyle::roleFont(PlimsyStyle::TextStyle::link, 1).weight(), QFont::DemiBold);
    // Digits of the sans are all of one width, so counts do not jiggle.
    const QFontMetricsF metrics(body);
    for (QChar digit : QStringLiteral("0123456789"))
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(digit), metrics.horizontalAdvance(u'0'));
}

TEST(SymbolTableTest, EveryNameDrawsFromItsBundledFileInTheGivenColour) {
    const auto table = PlimsyStyle::symbolTable();
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].name, table[i].name);
    for (const auto& entry : table) {
        const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        const QImage image = PlimsyStyle::renderSymbol(name, QColor(0xF0, 0xB2, 0x5A), QSize(64, 64));
        ASSERT_FALSE(image.isNull()) << entry.name;
        bool drawn = false;
        bool onlyGold = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                drawn = drawn || pixel.alpha() > 128;
                if (pixel.alpha() < 255) continue;
                onlyGold = onlyGold && pixel.rgb() == QColor(0xF0, 0xB2, 0x5A).rgb();
            }
        }
        EXPECT_TRUE(drawn) << entry.name;
        EXPECT_TRUE(onlyGold) << entry.name;
    }
    EXPECT_TRUE(
        PlimsyStyle::renderSymbol(QStringLiteral("no.such.symbol"), Qt::white, QSize(16, 16)).isNull());
    EXPECT_EQ(PlimsyStyle::symbolFile("chevron.left"), "pan-start-symbolic.svg");
}

TEST(SymbolTableTest, QmlSymbolsComeThroughTheImageProvider) {
    QmlScene scene(R"(
      Row {
        Symbol { objectName: "known"; name: "xmark"; color: Color.gold; size: 20 }
        Symbol { objectName: "unknown"; name: "no.such.symbol"; size: 20 }
      })");
    QQuickItem* known = scene.find("known");
    QQuickItem* unknown = scene.find("unknown");
    ASSERT_TRUE(known && unknown);
    EXPECT_EQ(known->property("status").toInt(), 1);  // Image.Ready
    EXPECT_TRUE(known->property("source").toUrl().toString().startsWith(
        QStringLiteral("image://plimsysymbol/xmark")));
    EXPECT_TRUE(unknown->property("source").toUrl().isEmpty());
    EXPECT_EQ(unknown->width(), 20);
}

}  // namespace environment_test
}  // namespace plimsy::testing
