// The C++ token tables: colour helpers, kinds and registers, the type scale and chip tones.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "design-tokens/chip_tone.h"
#include "design-tokens/kinds.h"
#include "design-tokens/measures.h"
#include "design-tokens/palette.h"
#include "design-tokens/type_scale.h"

namespace plimsy::PlimsyStyle {
namespace token_tables_test {

// The value is formatted as six digits with zero padding: 0x0A0507 without its leading zero would
// be the five-digit "#A0507".
TEST(PaletteTest, HexStringKeepsLeadingZerosAndDropsTheTopByte) {
    EXPECT_EQ(hexString(0x0A0507), "#0A0507");
    EXPECT_EQ(hexString(0xFF123456), "#123456");
    EXPECT_EQ(hexString(0xabcdef), "#ABCDEF");
    // The top byte plays no part in the channels either, so 0x7F123456 splits like 0x123456.
    EXPECT_EQ(rgbOf(0x7F123456), rgbOf(0x123456));
}

// White on black is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21, and a colour on
// itself gives 1. The figures in between depend on the palette constants, so changing one of those
// colours means working out its ratio again.
TEST(PaletteTest, ContrastFigures) {
    struct Case {
        HexColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x000000, 21.0},       {Hex::text, Hex::bg, 16.17}, {Hex::onPrimary, Hex::primary, 5.95},
        {Hex::muted, Hex::surface, 5.68}, {Hex::dim, Hex::bg, 3.67},   {Hex::gold, Hex::gold, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hexString(c.a) + " on " + hexString(c.b));
        // The expected ratios are written to two decimals, so half of the last digit is the
        // tolerance.
        EXPECT_NEAR(contrast(c.a, c.b), c.ratio, 0.005);
        // The lighter colour goes in the numerator whichever argument it is, so swapping text and
        // background changes nothing.
        EXPECT_DOUBLE_EQ(contrast(c.a, c.b), contrast(c.b, c.a));
    }
}

TEST(PaletteTest, LinearisationThresholdIs003928) {
    // A byte of 10 (0.0392) is linearised by division, 11 (0.0431) by the power curve: with the
    // other threshold (0.04045) both would divide.
    EXPECT_DOUBLE_EQ(relativeLuminance(0x0A0A0A), (10 / 255.0) / 12.92);
    // Grey has three equal channels and the luminance weights add up to 1, so the expected
    // luminance is just the one linearised channel.
    EXPECT_DOUBLE_EQ(relativeLuminance(0x0B0B0B), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4));
}

// Two sets of constants share names but not values: good, line and dim differ between
// DesignTokens::Hex and the Hex of this namespace. Picking the wrong qualifier would still compile
// and draw another colour. Some values do agree under different names, such as rose and primary.
TEST(PaletteTest, NamespacesAreNotAliases) {
    EXPECT_NE(DesignTokens::Hex::good, Hex::good);
    EXPECT_NE(DesignTokens::Hex::line, Hex::line);
    EXPECT_NE(DesignTokens::Hex::dim, Hex::dim);
    EXPECT_EQ(DesignTokens::Hex::rose, Hex::primary);
    EXPECT_EQ(DesignTokens::Hex::friend_, Hex::kindReconnect);
}

TEST(KindTest, RawTextsAreExactAndColoursMatchTheConstants) {
    EXPECT_EQ(kindFromRaw("duplicates"), Kind::duplicates);
    EXPECT_EQ(kindFromRaw("City"), std::nullopt);
    EXPECT_EQ(kindFromRaw(""), std::nullopt);
    EXPECT_EQ(areaFromRaw("plans"), Area::plans);
    EXPECT_EQ(areaFromRaw("Me"), std::nullopt);
    // The round trip fails if a kind's text is missing from the lookup or if two kinds share one
    // text, since a text can lead back to one kind at most.
    for (Kind kind : allKinds) EXPECT_EQ(kindFromRaw(rawValue(kind)), kind);
    EXPECT_EQ(color(Kind::duplicates), color2(Kind::duplicates));
    EXPECT_EQ(color(Area::plans), color(Kind::city));
    EXPECT_EQ(color(Area::today), color(Kind::reconnect));
    EXPECT_EQ(color2(Kind::tag), Hex::kindTag2);
}

// A register is either loud with a kind or calm with an area, and its accent comes from that kind
// or area.
TEST(KindTest, RegisterDefaultsToCalmTodayAndComparesByCaseAndValue) {
    const Register standard;
    EXPECT_FALSE(standard.isLoud());
    EXPECT_EQ(standard.accent(), 0xF0B25Au);
    EXPECT_EQ(standard, Register::calm(Area::today));
    EXPECT_NE(Register::loud(Kind::city), Register::loud(Kind::crew));
    // Area::today and Kind::reconnect have the same colour, so comparing accents alone would
    // wrongly make these two equal.
    EXPECT_NE(Register::loud(Kind::reconnect), Register::calm(Area::today));  // same accent, other case
    EXPECT_EQ(Register::loud(Kind::city).accent(), 0xB88CFFu);
    EXPECT_EQ(Register::calm(Area::me).accent(), 0xC3B2FFu);
}

// The radius is capped at half the shorter side, here 30 / 2 = 15, which turns the ends into half
// circles. The search radius of 12 is under the cap and stays as it is.
TEST(MeasureTest, PillRadiusDrawsACapsule) {
    EXPECT_EQ(drawnRadius(Radius::pill, 100, 30), 15);
    EXPECT_EQ(drawnRadius(Radius::tile, 100, 30), 15);
    EXPECT_EQ(drawnRadius(Radius::search, 100, 30), 12);
    EXPECT_EQ(drawnRadius(0, 100, 30), 0);
}

TEST(TypeScaleTest, DrawnSizeScalesOnlyByFinitePositiveFactorsAndFloorsAt12) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double size, scale, drawn;
    };
    // 15 at 0.85 gives 12.75 and stays, while 13 at 0.85 gives 11.05 and is raised to 12. A
    // rejected scale still leaves the floor in force: 10 at 0 is first kept at 10, then raised to
    // 12.
    const Case cases[] = {
        {15, 1, 15}, {34, 2, 68},  {15, 0.85, 12.75}, {12, 0.85, 12}, {13, 0.85, 12}, {12.5, 0.85, 12},
        {15, 0, 15}, {15, -2, 15}, {15, inf, 15},     {15, nan, 15},  {10, 0, 12},    {34, 10, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.scale));
        EXPECT_DOUBLE_EQ(drawnSize(c.size, c.scale), c.drawn);
    }
}

TEST(TypeScaleTest, RolesInOrderWithTheirFixedTraits) {
    const auto& all = allTextStyles();
    // The loop below indexes sizes by this count, so a mismatch has to end the test here instead
    // of reading past the 18 figures.
    ASSERT_EQ(all.size(), 18u);
    // The figures follow the declaration order of TextStyle, so a role inserted in the middle
    // needs its size at the same position here.
    const double sizes[] = {34, 28, 30, 17, 21, 17, 17, 16, 15, 16, 15, 14, 14.5, 13.5, 13, 13, 12.5, 12};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(role(all[i]).size, sizes[i]) << role(all[i]).rawValue;
        EXPECT_EQ(textStyleFromRaw(role(all[i]).rawValue), all[i]);
        // Comparing two conditions checks both directions: hero is serif, and no other role is.
        // The caps check below works the same way for sectionHeader.
        EXPECT_EQ(role(all[i]).design == FontDesign::serif, all[i] == TextStyle::hero);
        EXPECT_EQ(role(all[i]).isCaps, all[i] == TextStyle::sectionHeader);
    }
    // This is the name of a SystemTextStyle, not of a text role, so it finds nothing.
    EXPECT_EQ(textStyleFromRaw("title"), std::nullopt);
    EXPECT_EQ(textStyleFromRaw("TilePill"), std::nullopt);
    EXPECT_EQ(textStyleFromRaw("tilePill"), TextStyle::tilePill);
    EXPECT_EQ(role(TextStyle::sectionHeader).tracking, 1.125);
    EXPECT_EQ(role(TextStyle::rowTitle).weight, FontWeight::semibold);
}

TEST(TypeScaleTest, TileTextIsFlooredAt12) {
    EXPECT_EQ(role(TileText::last).floored, 12);
    EXPECT_EQ(role(TileText::heroKicker).floored, 12);
    EXPECT_EQ(role(TileText::pill).floored, 12);
    EXPECT_EQ(role(TileText::heroName).floored, 26);
    for (TileText text : allTileTexts()) {
        const TileTextRole& r = role(text);
        // The table stores the floored size as a number of its own, so this catches a row whose
        // size was changed without it.
        EXPECT_EQ(r.floored, std::max(r.size, 12.0)) << r.rawValue;
        EXPECT_EQ(r.design == FontDesign::serif, text == TileText::heroName);
        EXPECT_EQ(r.weight == FontWeight::medium, text == TileText::heroName);
    }
    EXPECT_EQ(tileTextFromRaw("heroName"), TileText::heroName);
    for (const char* bad : {"HeroName", "hero Name", ""})
        EXPECT_EQ(tileTextFromRaw(bad), std::nullopt) << bad;
}

TEST(ChipToneTest, EqualityAndColours) {
    EXPECT_EQ(ChipTone::tinted(0x112233), ChipTone::tinted(0x112233));
    EXPECT_NE(ChipTone::tinted(0x112233), ChipTone::tinted(0x112234));
    const ChipTone bordered = ChipTone::of(ChipTone::Case::bordered);
    const ChipTone quiet = ChipTone::of(ChipTone::Case::dashedQuiet);
    // These two share foreground and outline and differ in the dash, so equality has to look at
    // the case and not at the colours.
    EXPECT_NE(bordered, quiet);
    EXPECT_EQ(bordered.foreground(), quiet.foreground());
    EXPECT_EQ(bordered.outline(), quiet.outline());
    EXPECT_FALSE(bordered.isDashed());
    EXPECT_TRUE(quiet.isDashed());
    // The bound is a literal, so a case numbered 6 or higher is not visited until it is raised.
    for (int i = 0; i < 6; ++i) {
        const ChipTone tone = ChipTone::of(static_cast<ChipTone::Case>(i));
        // Of the cases visited, picked alone has a fill; the rest must return an empty optional.
        EXPECT_EQ(tone.fill().has_value(), tone.tone == ChipTone::Case::picked) << rawValue(tone.tone);
    }
    EXPECT_EQ(ChipTone::of(ChipTone::Case::picked).foreground(), Hex::onPrimary);
    EXPECT_EQ(ChipTone::of(ChipTone::Case::dashed).outline(), Hex::gold);
}

}  // namespace token_tables_test
}  // namespace plimsy::PlimsyStyle
