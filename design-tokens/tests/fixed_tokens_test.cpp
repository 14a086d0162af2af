// Paging arithmetic, the fixed text sizes, mark and brand colours, and the gallery's page names.
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <cmath>
#include <limits>

#include "design-tokens/PlimsyStyle/fixed_tokens.h"
#include "design-tokens/PlimsyStyle/gallery_words.h"
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "design-tokens/PlimsyStyle/type_fonts.h"
#include "design-tokens/fixed_text.h"
#include "design-tokens/gallery_pages.h"
#include "design-tokens/marks.h"
#include "design-tokens/paging.h"

namespace plimsy::PlimsyStyle {
namespace fixed_tokens_test {

// The index is first clamped to 0..count-1, then the step is added and the sum wrapped into the
// same range, also for negative steps: 1 + 7 = 8 leaves 2 of 3, and 0 - 7 wraps to 2. A count of
// zero or less gives 0.
TEST(PagingTest, StepWrapsFromTheClampedIndex) {
    struct Case {
        int index, by, count, expected;
    };
    // The two int limits guard against overflow. The largest index must be clamped to 2 before 1
    // is added, and the smallest step leaves a remainder of -2 with 3 cards, which wraps to 1.
    const Case cases[] = {
        {2, 1, 3, 0},
        {0, -1, 3, 2},
        {5, 0, 0, 0},
        {7, 1, 3, 0},  // 7 is read as 2, the last card
        {-4, 0, 3, 0},
        {1, 7, 3, 2},
        {0, -7, 3, 2},
        {0, 1, -2, 0},
        {std::numeric_limits<int>::max(), 1, 3, 0},
        {0, std::numeric_limits<int>::min(), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " by " << c.by << " of " << c.count);
        EXPECT_EQ(Paging::step(c.index, c.by, c.count), c.expected);
    }
}

TEST(PagingTest, DeltaNeedsSixtyPointsMostlySideways) {
    struct Case {
        double dx, dy;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A drag to the left (negative dx) pages forward, so -60 gives 1. Sixty itself counts and 59
    // does not. The sideways part must be strictly larger than the vertical one: the tie of -60
    // and 60 gives 0. NaN on either axis also gives 0.
    const Case cases[] = {
        {60, 0, -1},  {-60, 0, 1},   {-59, 0, 0}, {-80, -90, 0}, {-80, 10, 1},
        {-60, 60, 0}, {100, 20, -1}, {nan, 0, 0}, {-80, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        EXPECT_EQ(Paging::delta(c.dx, c.dy), c.expected);
    }
}

TEST(PagingTest, CurrentAndCountLine) {
    EXPECT_EQ(Paging::current(7, 3), 2);
    EXPECT_EQ(Paging::current(-1, 3), 0);
    EXPECT_EQ(Paging::current(4, 0), 0);
    // The index is zero-based and the text one-based. An empty list still reads "1 of 0", since
    // the index is not checked against the count.
    EXPECT_EQ(Paging::countLine(0, 4), "1 of 4");
    EXPECT_EQ(Paging::countLine(4, 13), "5 of 13");
    EXPECT_EQ(Paging::countLine(0, 0), "1 of 0");
}

TEST(FixedTextTest, InitialsSizes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The size is 0.36 of the side with a floor of 6: 40 gives 14.4, while 10 would give 3.6 and
    // is raised to 6. NaN ends at the floor too.
    EXPECT_DOUBLE_EQ(mapInitialsSize(40), 14.4);
    EXPECT_DOUBLE_EQ(mapInitialsSize(10), 6);
    EXPECT_DOUBLE_EQ(mapInitialsSize(0), 6);
    EXPECT_DOUBLE_EQ(mapInitialsSize(nan), 6);
    EXPECT_DOUBLE_EQ(initialsSize(84, 0.36, 6), 30.24);
    // The floor wins even when it is large: 84 × 0.36 is 30.24, below 40.
    EXPECT_DOUBLE_EQ(initialsSize(84, 0.36, 40), 40);
    EXPECT_DOUBLE_EQ(initialsSize(inf, 0, 6), 6);  // ∞ × 0 is not a number
    EXPECT_DOUBLE_EQ(CrewGlyph::letterSize * 2, CrewGlyph::side);
}

TEST(FixedTextTest, FontsKeepTheirSizeAndWeight) {
    MapTextTokens map;
    // Dividing points by 0.75 gives pixels at 96 per inch, so 14.4 pixels are stored as 10.8
    // points.
    EXPECT_DOUBLE_EQ(map.initials(40).pointSizeF() / 0.75, 14.4);
    const QFont big = map.bigNumberFont();
    EXPECT_GE(big.weight(), QFont::Bold);
    // A 1 is often narrower than an 8; equal advances keep a number's width steady as its digits
    // change.
    const QFontMetricsF metrics(big);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("1111")),
                     metrics.horizontalAdvance(QStringLiteral("8888")));

    SaturnTextTokens saturn;
    EXPECT_EQ(saturn.ring().weight(), QFont::Normal);
    EXPECT_EQ(saturn.lane().weight(), QFont::ExtraBold);
    EXPECT_EQ(saturn.dot().weight(), QFont::ExtraBold);
    EXPECT_DOUBLE_EQ(saturn.lane().pointSizeF() / 0.75, 12);
}

TEST(MarkColoursTest, ConstantsAndBuiltColoursAgree) {
    BrandTokens brand;
    EXPECT_EQ(Brand::messagesGreenHex, 0x34C759u);
    EXPECT_EQ(brand.messagesGreen(), QColor(52, 199, 89));
    EXPECT_EQ(brand.whatsAppGreen(), QColor(0x25, 0xD3, 0x66));
    EXPECT_EQ(brand.whatsAppSlate(), QColor(0x6B, 0x8A, 0x9C));
    EXPECT_EQ(brand.whatsAppSlate2(), QColor(0x3D, 0x52, 0x61));
    EXPECT_EQ(linkedInBlue(), QColor(0x0A, 0x66, 0xC2));
    EXPECT_EQ(linkedInGrey(), QColor(0x7A, 0x73, 0x80));
    EXPECT_EQ(noPhoneRed(), QColor(0xE5, 0x48, 0x4D));
    EXPECT_EQ(&linkedInBlue(), &linkedInBlue());  // built once
    CrewGlyphTokens crew;
    // QColor keeps its channels as 16-bit integers, so a fraction comes back slightly rounded and
    // needs a tolerance.
    EXPECT_NEAR(crew.ground().redF(), 0.84, 1e-4);
    EXPECT_NEAR(crew.ink().blueF(), 0.09, 1e-4);
}

TEST(ListGroundTest, NamesAndOwnColours) {
    ListGroundTokens grounds;
    EXPECT_EQ(grounds.color(QStringLiteral("page")), Color::token(Color::Token::bg));
    EXPECT_EQ(grounds.color(QStringLiteral("surface")), Color::token(Color::Token::surface));
    EXPECT_EQ(grounds.color(QStringLiteral("sheet")), Color::token(Color::Token::sheet));
    // The argument may be a ground's name or a colour, and a colour is returned unchanged.
    EXPECT_EQ(grounds.color(QColor(Qt::red)), QColor(Qt::red));
}

TEST(GalleryPagesTest, RawTextsMatchExactly) {
    EXPECT_EQ(galleryPageFromRaw("feedback"), GalleryPage::feedback);
    // Matching is case-sensitive, and unknown or empty text yields no page instead of a default
    // one.
    EXPECT_FALSE(galleryPageFromRaw("Tokens"));
    EXPECT_FALSE(galleryPageFromRaw(""));
    EXPECT_EQ(galleryWhichFromRaw("calm"), GalleryWhich::calm);
    EXPECT_FALSE(galleryWhichFromRaw("Both"));
    EXPECT_EQ(title(GalleryPage::feedback), "Sheet and feedback");
    // The round trip also fails if two pages share a raw text, because the text can lead back to
    // only one of them.
    for (GalleryPage page : allGalleryPages()) EXPECT_EQ(galleryPageFromRaw(rawValue(page)), page);

    GalleryWords words;
    // Without this flag the loop would pass even if no line had the role "answer".
    bool sawAnswer = false;
    for (const QVariant& line : words.roleLines()) {
        const QVariantMap map = line.toMap();
        if (map.value(QStringLiteral("role")) == QStringLiteral("answer")) {
            EXPECT_EQ(map.value(QStringLiteral("line")).toString(), QStringLiteral("answer 14"));
            sawAnswer = true;
        }
    }
    EXPECT_TRUE(sawAnswer);
    EXPECT_EQ(words.roleLines().size(), textStyleCount);
}

}  // namespace fixed_tokens_test
}  // namespace plimsy::PlimsyStyle
