/*
 * These tests pin the exact words of the people grid: button, pill and cell text, bulk-action
 * titles, and the line that says what the filters hide. Most compare a returned string with a
 * literal one, so a changed separator, plural or digit grouping fails here. Two helpers serve
 * single tests: one builds a row from its lines, the other runs ICU's bidirectional algorithm to
 * get the order in which a sentence is drawn. The last two tests cover behaviour behind the words:
 * the mirror catch-up, whose calls depend on the ones before, and the time window for added
 * people.
 */
#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_filter_line.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/grid/mac_tags_copy.h"

namespace plimsy {
namespace grid_words_test {

TEST(GridWords, SortButtonHeadersAndCounts) {
    EXPECT_EQ(MacGridCopy::sortButton(MacGridSort::lastOldest()),
              "Sort \u00b7 Last messaged \u00b7 reversed \u25be");
    // The button ends in the same down arrow whether or not the sort is reversed; a header's arrow
    // follows its flag, and with no flag there is no arrow.
    EXPECT_EQ(MacGridCopy::sortButton({MacGridSort::Key::city, false}), "Sort \u00b7 City \u25be");
    EXPECT_EQ(MacGridCopy::header("City", std::nullopt), "City");
    EXPECT_EQ(MacGridCopy::header("City", true), "City \u25b4");
    EXPECT_EQ(MacGridCopy::header("City", false), "City \u25be");
    EXPECT_EQ(MacGridCopy::checkSymbol(true), "checkmark.square.fill");

    struct Case {
        std::string text;
        std::string expected;
    };
    // Counts are grouped by the locale passed in, so 1204 reads 1,204 for en_US and 1.204 for
    // de_DE, and 0 takes the plural. The city shown is the first non-empty piece between commas,
    // untrimmed: ", OR" gives " OR", hence the double space. With no such piece, as in ",,", the
    // whole text is kept.
    const Case cases[] = {
        {MacGridCopy::bulkTagTitle(1, "en_US"), "Tags \u00b7 1 person"},
        {MacGridCopy::bulkTagTitle(0, "en_US"), "Tags \u00b7 0 people"},
        {MacGridCopy::bulkTagTitle(1204, "en_US"), "Tags \u00b7 1,204 people"},
        {MacGridCopy::bulkCityTitle(1204, "de_DE"), "City \u00b7 1.204 people"},
        {MacGridCopy::cityMany(3, "Portland, OR", "en_US"), "3 people \u00b7 city \u2192 Portland"},
        {MacGridCopy::cityMany(3, ", OR", "en_US"), "3 people \u00b7 city \u2192  OR"},
        {MacGridCopy::cityMany(1, ",,", "en_US"), "1 person \u00b7 city \u2192 ,,"},
        {MacGridCopy::cityClearedMany(2, "en_US"), "2 people \u00b7 city cleared"},
        {MacGridCopy::taggedMany(2, "Golf", "en_US"), "2 people \u00b7 tagged Golf"},
        {MacGridCopy::untaggedMany(1, "Golf", "en_US"), "1 person \u00b7 untagged Golf"},
        {MacGridCopy::skipped(2, "en_US"), "2 checked people aren't placed \u00b7 they are skipped"},
        {MacGridCopy::skipped(1, "en_US"), "1 checked person isn't placed \u00b7 they are skipped"},
        {MacGridCopy::skippedNotOnIPhone(1200, "de_DE"),
         "1.200 checked people aren't in your iPhone's contacts \u00b7 they are skipped"},
        {MacTagsCopy::option("Austin", 1204, "en_US"), "Austin \u00b7 1,204"},
        {MacTagsCopy::option("Austin", 0, "de_DE"), "Austin \u00b7 0"},
        {MacTagsCopy::filterQuiet(MacQuietSince::sixMonths), "Quiet since \u00b7 6 months"},
        {MacTagsCopy::notOnThisMac(1, "en_US"), "+1 not named on this Mac"},
        {MacTagsCopy::list({"Ann"}), "Ann"},
        {MacTagsCopy::list({}), "\u2014"},
        {MacTagsCopy::list({"Ann", "Bo"}), "Ann \u00b7 Bo"},
        {std::string(MacTagsCopy::column(MacGridColumn::context)), "Context"},
        {MacAddedCopy::peopleCount(1234, 5, MacAddedWithin::month, "en_US"),
         "1,234 in your phone \u00b7 5 added in the last 30 days"},
        {MacAddedCopy::choice(MacAddedWithin::quarter), "Last 90 days"},
    };
    // EXPECT_EQ does not stop the test, so one run reports each row that differs.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Two values picked show as the first plus a count, so the order decides which one is named. Rings
// and types follow their own order (Inner before Second, Family before Friend), while tags and
// cities are sorted as text.
TEST(GridWords, PillsInTheirOrders) {
    MacGridFilter filter;
    filter.rings = {Ring::second, Ring::inner};
    filter.types = {Layer::community, Layer::friend_, Layer::family};
    filter.tags = {"work", "Bowling"};
    filter.cities = {"Area 10", "Area 9"};
    filter.linkedIn = LinkedInPresence::without;
    filter.addedWithin = MacAddedWithin::week;
    for (const std::string locale : {"en_US", "de_DE"}) {
        EXPECT_EQ(MacGridCopy::pill(MacFilterField::ring, filter, locale), "Ring \u00b7 Inner +1");
        EXPECT_EQ(MacGridCopy::pill(MacFilterField::type, filter, locale), "Type \u00b7 Family +2");
        EXPECT_EQ(MacGridCopy::pillWords(MacFilterField::tag, filter, locale),
                  (std::vector<std::string>{"Bowling", "work"}));
        // Digits compare as numbers: a plain character comparison would put "Area 10" before "Area
        // 9", because '1' sorts before '9'.
        EXPECT_EQ(MacGridCopy::pillWords(MacFilterField::city, filter, locale),
                  (std::vector<std::string>{"Area 9", "Area 10"}));
    }
    // A field with nothing chosen still gets a pill, ending in "any".
    EXPECT_EQ(MacGridCopy::pill(MacFilterField::quiet, filter), "Quiet since \u00b7 any");
    EXPECT_EQ(MacGridCopy::pill(MacFilterField::linkedIn, filter), "LinkedIn \u00b7 no LinkedIn");
    EXPECT_EQ(MacGridCopy::pill(MacFilterField::added, filter), "Added \u00b7 last 7 days");
    EXPECT_EQ(MacGridCopy::pill(MacFilterField::company, filter), "Company \u00b7 any");
}

// Sets the lines and leaves the other fields at their defaults, which is enough for counting
// placed rows.
MacPersonRow gridWordsRow(std::vector<MacLine> lines) {
    MacPersonRow row;
    row.lines = std::move(lines);
    return row;
}

// The sentence as drawn, left to right: the bidirectional algorithm's visual order.
std::string visualOrder(const std::string& utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    // ICU keeps a pointer to this buffer instead of copying it, so the text has to outlive the
    // bidi object; being declared first, it is destroyed last. UBIDI_LTR fixes the paragraph
    // direction, so a right-to-left first word can't turn the whole sentence around.
    ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_LTR, nullptr, &status);
    // One unit more than the text, leaving room for the terminating NUL; removing controls can
    // only shorten the output.
    std::vector<UChar> out(static_cast<std::size_t>(text.length()) + 1);
    // Dropping the controls takes out the isolate marks around the user's words, so the expected
    // strings can be written without them.
    const int32_t length = ubidi_writeReordered(bidi.get(), out.data(), static_cast<int32_t>(out.size()),
                                                UBIDI_REMOVE_BIDI_CONTROLS, &status);
    // One check covers both calls, since ICU functions return at once when the status already
    // holds a failure.
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::string visual;
    icu::UnicodeString(out.data(), length).toUTF8String(visual);
    return visual;
}

// A right-to-left search or tag keeps its own direction inside the sentence without pulling the
// quotes and the count after it into its run ("290 \u00b7 \u201d\u05df\u05d4\u05db" was drawn).
TEST(GridWords, RightToLeftWordsStayInsideTheirPlaceInTheLine) {
    struct Case {
        const char* search;
        const char* tag;
        const char* drawn;
    };
    // The drawn column holds the Hebrew letters in reverse of their stored order, with the quotes
    // and the count still to their right. In the second row the tag's "1" is drawn left of its
    // word, as it comes after it in right-to-left reading.
    const Case cases[] = {
        {"\u05db\u05d4\u05df", "", "search \u201c\u05df\u05d4\u05db\u201d \u00b7 290 people"},
        {"ada", "\u05d2\u05d5\u05dc\u05e3 1", "Tag: 1 \u05e3\u05dc\u05d5\u05d2 \u00b7 290 people"},
    };
    for (const Case& c : cases) {
        MacGridFilter filter;
        filter.search = c.search;
        // An empty tag stands for no tag filter, so the set stays empty instead of holding an
        // empty string.
        if (*c.tag) filter.tags = {c.tag};
        // 300 people with 10 shown leaves the 290 in the expected text.
        const auto line = MacFilterLine::people(filter, 300, 10, 0, "en_US");
        ASSERT_TRUE(line);
        EXPECT_NE(visualOrder(line->text()).find(c.drawn), std::string::npos) << visualOrder(line->text());
    }
}

TEST(GridWords, FilterLines) {
    EXPECT_EQ(MacFilterLine::people({}, 10, 10, 0), std::nullopt);
    MacGridFilter spaces;
    spaces.search = "   ";
    // A search of spaces counts as no search, so there is no line, just as for an empty filter.
    EXPECT_EQ(MacFilterLine::people(spaces, 10, 10, 0), std::nullopt);
    MacGridFilter newline;
    newline.search = "\n";
    EXPECT_EQ(MacFilterLine::people(newline, 10, 10, 0)->showing, "Showing ");

    MacGridFilter filter;
    filter.rings = {Ring::inner, Ring::third, Ring::outer};
    filter.search = " ada ";
    filter.addedWithin = MacAddedWithin::month;
    filter.tags = {"Golf"};
    filter.linkedIn = LinkedInPresence::has;
    auto line = MacFilterLine::people(filter, 1204, 4, 0, "en_US");
    ASSERT_TRUE(line);
    // The parts come in a fixed order, not the order the fields were set in. The search is
    // trimmed, and the search and tag are wrapped in U+2068 and U+2069 so their direction stays
    // their own. Hidden is 1204 - 4 = 1200.
    EXPECT_EQ(line->text(),
              "Showing search \u201c\u2068ada\u2069\u201d, Ring: Inner +2, Added: last 30 days, Tag: "
              "\u2068Golf\u2069, "
              "has LinkedIn \u00b7 "
              "1,200 people are hidden by filters");
    EXPECT_EQ(line->hiddenCount, 1200);
    EXPECT_EQ(MacFilterLine::people(filter, 1204, 4, 0, "de_DE")->hidden,
              "1.200 people are hidden by filters");
    // With nobody hidden the line remains but loses its hidden part. If more are shown than the
    // total, as with 7 of 5, the count stops at 0 and does not go to -2.
    EXPECT_EQ(MacFilterLine::people(filter, 5, 5, 0)->hidden, std::nullopt);
    EXPECT_EQ(MacFilterLine::people(filter, 5, 7, 0)->hiddenCount, 0);
    EXPECT_EQ(MacFilterLine::people(filter, 5, 4, 0)->hidden, "1 person is hidden by filters");

    MacGridFilter unplaced;
    unplaced.unplacedOnly = true;
    // The fourth argument counts placed rows. Of 10 rows 4 are shown and the other 6 are placed,
    // so the line says "placed" where it would otherwise say "people".
    auto grid = MacFilterLine::people(unplaced, 10, 4, 6);
    EXPECT_EQ(grid->text(), "Showing unplaced only \u00b7 6 placed are hidden by filters");
    EXPECT_EQ(MacFilterLine::people(unplaced, 10, 9, 1)->hidden, "1 placed is hidden by filters");
    // The map doesn't apply the unplaced filter: 10 people with 6 on the map still give 0 hidden,
    // and the text is just the note saying so.
    auto map = MacFilterLine::map(unplaced, 10, 6);
    EXPECT_EQ(map->showing, std::nullopt);
    EXPECT_EQ(map->hiddenCount, 0);
    EXPECT_EQ(map->text(), MacFilterLineWords::mapIgnoresUnplaced);
    filter.unplacedOnly = true;
    // Once other filters are set, the map counts again, 10 - 7 = 3, and carries the note as well.
    EXPECT_EQ(MacFilterLine::map(filter, 10, 7)->hidden, "3 people are hidden by filters");
    EXPECT_TRUE(MacFilterLine::map(filter, 10, 7)->mapNote);

    std::vector<MacPersonRow> rows{gridWordsRow({}),
                                   gridWordsRow({{Layer::family, Ring::inner}, {Layer::business}}),
                                   gridWordsRow({{Layer::family, Ring::inner}})};
    // Only the third row counts as placed. The first has no lines, and the second has a line
    // without a ring.
    EXPECT_EQ(MacFilterLine::placedHidden(rows), 1);
}

TEST(GridWords, MirrorCatchUp) {
    MacMirrorCatchUp catchUp;
    int asked = 0;
    auto mirrorNow = [&asked] {
        ++asked;
        return true;
    };
    // read takes whether a mirror was there and returns true when a catch-up is wanted. Until then
    // pulled must not invoke its callback, which the counter confirms.
    EXPECT_FALSE(catchUp.read(true));
    EXPECT_FALSE(catchUp.pulled(mirrorNow));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(catchUp.read(false));
    // A callback that returns false doesn't use up the catch-up, so the next pull may try again;
    // one that returns true does.
    EXPECT_FALSE(catchUp.pulled([] { return false; }));
    EXPECT_EQ(catchUp, (MacMirrorCatchUp{true, false}));
    EXPECT_TRUE(catchUp.pulled(mirrorNow));
    EXPECT_EQ(catchUp, (MacMirrorCatchUp{true, true}));
    EXPECT_FALSE(catchUp.pulled(mirrorNow));
    EXPECT_TRUE(catchUp.read(false));
    EXPECT_FALSE(catchUp.pulled(mirrorNow)) << "no second catch-up before a load with a mirror";
    // A read with a mirror clears both flags, which makes a later catch-up possible. The counter
    // ends at 1 because the refused pulls never reached the callback.
    EXPECT_FALSE(catchUp.read(true));
    EXPECT_EQ(catchUp, MacMirrorCatchUp{});
    EXPECT_EQ(asked, 1);
}

TEST(GridWords, AddedWithin) {
    const Date now = Date::since1970(1'700'000'000);
    // The window includes its far edge: exactly 7 days ago is inside, one second more is outside.
    // A time in the future counts as inside, a missing one never does.
    EXPECT_TRUE(MacAddedWithinRules::contains(MacAddedWithin::week, now.adding(-7 * 86400), now));
    EXPECT_FALSE(MacAddedWithinRules::contains(MacAddedWithin::week, now.adding(-7 * 86400 - 1), now));
    EXPECT_TRUE(MacAddedWithinRules::contains(MacAddedWithin::week, now.adding(3600), now));
    EXPECT_FALSE(MacAddedWithinRules::contains(MacAddedWithin::quarter, std::nullopt, now));
    EXPECT_EQ(MacAddedWithinRules::fromRaw(14), std::nullopt);
    EXPECT_EQ(MacAddedWithinRules::fromRaw(90), MacAddedWithin::quarter);
    EXPECT_EQ(MacAdded::earliest({}), std::nullopt);
    EXPECT_EQ(MacAdded::earliest({std::nullopt, Date::since1970(5), Date::since1970(3)}), Date::since1970(3));

    MacPersonRow recent;
    recent.addedAt = now.adding(-86400);
    MacPersonRow old;
    old.addedAt = now.adding(-40 * 86400);
    // One day ago falls within 30 days, 40 days ago does not, and the row without a date is left
    // out.
    EXPECT_EQ(MacAdded::count({recent, old, MacPersonRow{}}, MacAddedWithin::month, now), 1);

    // 2023-12-31 23:30 in New York is 2024-01-01 04:30 UTC.
    Date newYearsEve = Date::since1970(static_cast<double>(daysFromCivil({2024, 1, 1})) * 86400 + 4.5 * 3600);
    // Twelve hours later is 16:30 UTC on January 1, 2024, already the new year in the three zones
    // used. The cell adds the year when it differs from the current one in that zone, so New York
    // shows 2023 and the others leave the year off.
    Date nextDay = newYearsEve.adding(12 * 3600);
    EXPECT_EQ(MacAddedCopy::cell(newYearsEve, nextDay, "America/New_York"), "Dec 31, 2023");
    EXPECT_EQ(MacAddedCopy::cell(newYearsEve, nextDay, "UTC"), "Jan 1");
    EXPECT_EQ(MacAddedCopy::cell(newYearsEve, nextDay, "Europe/Berlin"), "Jan 1");
    EXPECT_EQ(MacAddedCopy::cell(std::nullopt, nextDay, "UTC"), "\u2014");
}

}  // namespace grid_words_test
}  // namespace plimsy
