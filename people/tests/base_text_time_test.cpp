/*
 * Checks the base helpers for Unicode text, civil dates and zones, and atomic file writes against
 * literal expected values. The cases share no state and can run in any order. Accented input is
 * spelled as escapes where a composed letter must stay distinct from a base letter with a
 * combining mark. Only the file case touches the disk, inside a scratch folder of its own.
 */
#include <gtest/gtest.h>

#include "people/base/atomic_file.h"
#include "people/base/date.h"
#include "people/base/unicode.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace base_text_time_test {

TEST(UnicodeTest, FoldsCaseDiacriticsAndWidth) {
    EXPECT_EQ(unicode::foldAll("Ångström"), "angstrom");
    EXPECT_EQ(unicode::foldAll("ＡＢＣ１"), "abc1");
    // Folding may lengthen the text: the six letters of "Straße" become seven, so offsets into
    // folded text do not fit the source.
    EXPECT_EQ(unicode::foldAll("Straße"), "strasse");
    // Each option works alone: folding case keeps the accent, and folding diacritics keeps the
    // capital.
    EXPECT_EQ(unicode::fold("Éa", {.caseInsensitive = true}), "éa");
    EXPECT_EQ(unicode::fold("Éa", {.diacriticInsensitive = true}), "Ea");
    // The locale matters here: Turkish lowercases the dotted capital to a plain "i", where the
    // general rules would leave a combining dot behind it.
    EXPECT_EQ(unicode::fold("İ", {.caseInsensitive = true}, "tr"), "i");
}

TEST(UnicodeTest, GraphemesPropertiesAndNormalForms) {
    // Six code points make three graphemes: a letter with its accent, an emoji with its skin tone,
    // and two regional indicators forming one flag.
    EXPECT_EQ(unicode::graphemeCount("e\u0301👍🏽🇫🇷"), 3u);
    EXPECT_EQ(unicode::graphemes("ab").size(), 2u);
    // CR LF stays together as one grapheme, but LF CR is two, so these six characters give five.
    EXPECT_EQ(unicode::graphemes("a\r\nb\n\r"), (std::vector<std::string>{"a", "\r\n", "b", "\n", "\r"}));
    EXPECT_EQ(unicode::graphemeCount("a\r\nb\n\r"), 5u);
    // Both ends of the text are boundaries; offset 2 is missing because it would split the CR LF.
    EXPECT_EQ(unicode::graphemeBoundaries("a\r\nb"), (std::vector<std::size_t>{0, 1, 3, 4}));
    EXPECT_EQ(unicode::graphemes("e\u0301x"), (std::vector<std::string>{"e\u0301", "x"}));
    EXPECT_EQ(unicode::decimalDigitValue(U'٣'), 3);  // Arabic-Indic three
    EXPECT_EQ(unicode::decimalDigitValue(U'x'), std::nullopt);
    // A fraction has a numeric type without being a decimal digit, so the two questions must stay
    // separate.
    EXPECT_TRUE(unicode::hasNumericType(U'½'));
    EXPECT_FALSE(unicode::isDecimalDigit(U'½'));
    EXPECT_TRUE(unicode::isWhiteSpace(U'\u00A0'));
    EXPECT_EQ(unicode::nfc("e\u0301"), "é");
    EXPECT_EQ(unicode::nfd("é"), "e\u0301");
    EXPECT_EQ(unicode::compareNfc("e\u0301", "é"), 0);
    EXPECT_LT(unicode::compareNfc("a", "b"), 0);
    EXPECT_EQ(unicode::trimWhitespace("\u2003 a b\n"), "a b");
    EXPECT_EQ(unicode::splitOnWhitespace(" a \t b "), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(unicode::lowercased("ÀB"), "àb");
    // The byte 0xFF cannot occur in UTF-8; it is read as one replacement character, not refused.
    EXPECT_EQ(unicode::toScalars("\xff"), U"\uFFFD");
}

// Only A to Z change: digits, marks, bytes of UTF-8 and "İ" stay as they are.
TEST(UnicodeTest, AsciiLowercasingTouchesOnlyAToZ) {
    // The signs @, [, ` and { sit directly beside the ranges A to Z and a to z in ASCII, so they
    // catch a range that is off by one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"HTTPS://WWW.LinkedIn.COM", "https://www.linkedin.com"},
        {".ZIP", ".zip"},
        {"@[`{09", "@[`{09"},
        {"ÀB\xc4\xb0", "Àb\xc4\xb0"}};
    for (auto [text, lowered] : cases) EXPECT_EQ(unicode::asciiLowercased(text), lowered) << text;
    EXPECT_EQ(unicode::asciiLowercased('Q'), 'q');
    EXPECT_EQ(unicode::asciiLowercased('\xc4'), '\xc4');
}

TEST(DateTest, CivilDaysAndIsoText) {
    // Days count from 1970-01-01 as 0 and go negative before it; the leap day is included, and
    // each pair is checked in both directions.
    const std::pair<CivilDate, std::int64_t> days[] = {
        {{1970, 1, 1}, 0}, {{2001, 1, 1}, 11323}, {{2000, 2, 29}, 11016}, {{1969, 12, 31}, -1}};
    for (auto [civil, number] : days) {
        EXPECT_EQ(daysFromCivil(civil), number);
        EXPECT_EQ(civilFromDays(number), civil);
    }
    // Half a second before 1970 rounds down to 23:59:59 of the day before; cutting towards zero
    // would give midnight of 1970-01-01.
    EXPECT_EQ(iso8601(Date::since1970(-0.5)), "1969-12-31T23:59:59Z");
    EXPECT_EQ(parseIso8601("2001-01-01T00:00:00Z")->secondsSince1970, kReferenceDateSince1970);
    EXPECT_EQ(parseIso8601("2001-01-01T02:00:00+02:00")->secondsSince1970, kReferenceDateSince1970);
    EXPECT_NEAR(parseIso8601("2001-01-01T00:00:00.25Z")->secondsSince1970, kReferenceDateSince1970 + 0.25,
                1e-9);
    // Refused in turn: no time, a month 13, no zone, and text after the zone.
    for (const char* bad :
         {"2001-01-01", "2001-13-01T00:00:00Z", "2001-01-01T00:00:00", "2001-01-01T00:00:00Zx"})
        EXPECT_FALSE(parseIso8601(bad)) << bad;
}

TEST(DateTest, ZonesAndPatterns) {
    Date date = Date::since1970(1700000000);  // 2023-11-14 22:13:20 UTC
    // Tokyo is nine hours ahead, so 22:13 UTC is 07:13 on the next day.
    CivilDateTime tokyo = civilInZone(date, "Asia/Tokyo");
    EXPECT_EQ(tokyo.date, (CivilDate{2023, 11, 15}));
    EXPECT_EQ(tokyo.hour, 7);
    EXPECT_EQ(dateFromCivil(tokyo, "Asia/Tokyo"), date);
    EXPECT_EQ(formatDate(date, "EEEE d MMMM", "en_US", "UTC"), "Tuesday 14 November");
    EXPECT_EQ(formatDate(date, "EEEE", "de_DE", "UTC"), "Dienstag");
    EXPECT_EQ(bestDatePattern("MMMd", "en_US"), "MMM d");
    // Formatters are kept per pattern, locale and zone: each of them still counts, also when the
    // same one comes round again.
    for (int round = 0; round < 2; ++round) {
        // Neighbouring calls differ in the zone, the locale or the pattern, so a kept formatter
        // found by too few of these gives a wrong text. The last two share a formatter but not a
        // date.
        EXPECT_EQ(formatDate(date, "EEE HH:mm", "en_US", "Asia/Tokyo"), "Wed 07:13");
        EXPECT_EQ(formatDate(date, "EEE HH:mm", "en_US", "UTC"), "Tue 22:13");
        EXPECT_EQ(formatDate(date, "EEE HH:mm", "de_DE", "UTC"), "Di. 22:13");
        EXPECT_EQ(formatDate(date, "MMM d", "en_US", "UTC"), "Nov 14");
        EXPECT_EQ(formatDate(Date::since1970(0), "MMM d", "en_US", "UTC"), "Jan 1");
    }
}

TEST(AtomicFileTest, WritesWholeFilesAndCreatesFolders) {
    testing::ScratchDir dir;
    // Neither "a" nor "a/b" exists yet; the first write has to create both, and the second has to
    // replace the content.
    auto path = dir / "a/b/store.json";
    writeFileAtomically(path, "one");
    writeFileAtomically(path, "two");
    EXPECT_EQ(readFileIfPresent(path), "two");
    EXPECT_EQ(readFileIfPresent(dir / "missing"), std::nullopt);
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "a/b")) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
    // The parent here is a regular file, so no folder can be made and the write must throw.
    EXPECT_THROW(writeFileAtomically(path / "under-a-file", "x"), FileError);
}

}  // namespace base_text_time_test
}  // namespace plimsy
