/*
 * Checks the book counts on their way from stored JSON to the lines and footers shown on the Mac
 * and the phone, then the parsing and comparing of build numbers and the tallies of phone-only
 * cards. Two builders supply the counts: one fills the required fields alone, and the other starts
 * from it and adds the optional ones. Expected texts are spelled out, so a changed word, key or
 * order fails here. The word tests use fixed dates in a named zone, while the two block tests run
 * against the present moment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/json.h"
#include "people/sync/book_block.h"
#include "people/sync/book_counts.h"
#include "people/sync/phone_only_cards.h"
#include "people/sync/sync_build.h"

namespace plimsy {
namespace sync_book_test {

// Two zones far apart, so that one instant can fall in different months.
const Calendar kNewYork = Calendar::inZone("America/New_York", "en_US");
const Calendar kTokyo = Calendar::inZone("Asia/Tokyo", "en_US");

// The civil time is read in the calendar's own zone, so equal arguments give different instants
// for New York and Tokyo. The noon default keeps a date well away from both midnights when a test
// cares only about the day.
Date at(const Calendar& calendar, std::int64_t year, int month, int day, int hour = 12) {
    return dateFromCivil(CivilDateTime{{year, month, day}, hour, 0, 0}, calendar.zoneId);
}

// The optional parts stay unset, which lets tests check that absence shows in the JSON and in the
// lines. The numbers all differ, so two swapped fields would be noticed, and 1234 is large enough
// to need a thousands separator.
BookCounts requiredOnly() {
    BookCounts counts;
    counts.asOf = Date::since1970(1'700'000'000);
    counts.talkedTo = 80;
    counts.twoWay = 40;
    counts.quiet = 3;
    counts.groupChats = 1234;
    counts.groupChatsActive = 56;
    return counts;
}

// Builds on the required set, so both fixtures share the same first four lines. talkedToPlaced is
// 60 against a talkedTo of 80, the pair behind the "60 of 80" line.
BookCounts everything() {
    BookCounts counts = requiredOnly();
    counts.contacts = 500;
    counts.placed = 120;
    counts.talkedToPlaced = 60;
    counts.linkedIn = BookLinkedInCounts{900, 300, 100, 20};
    return counts;
}

std::vector<std::string> ids(const std::vector<BookLine>& lines) {
    std::vector<std::string> out;
    for (const BookLine& line : lines) out.push_back(line.id);
    return out;
}

// --- Counts ---------------------------------------------------------------------------------

TEST(BookCountsTest, JsonLeavesAbsentPartsOut) {
    BookCounts counts = requiredOnly();
    std::string text = json::encode(nlohmann::json(counts));
    // Keys come out sorted and the date in milliseconds: 1,700,000,000 seconds is written as
    // 1700000000000.
    EXPECT_EQ(
        text,
        R"({"asOf":1700000000000,"groupChats":1234,"groupChatsActive":56,"quiet":3,"talkedTo":80,"twoWay":40})");
    EXPECT_EQ(json::decode(text).get<BookCounts>(), counts);

    // A LinkedIn record that is present but all zeros is not the same as an absent one: its four
    // zeros are written out and survive the round trip.
    counts.linkedIn = BookLinkedInCounts{};
    EXPECT_EQ(json::encode(nlohmann::json(*counts.linkedIn)),
              R"({"connections":0,"inPhone":0,"quietTwoYears":0,"withHistory":0})");
    EXPECT_EQ(json::decode(json::encode(nlohmann::json(counts))).get<BookCounts>(), counts);

    // Each pass starts from a fresh decode, so exactly one required key is missing at a time and a
    // failure names that key.
    for (const char* key : {"asOf", "talkedTo", "twoWay", "quiet", "groupChats", "groupChatsActive"}) {
        nlohmann::json missing = json::decode(text);
        missing.erase(key);
        EXPECT_ANY_THROW(missing.get<BookCounts>()) << key;
    }
    EXPECT_ANY_THROW(json::decode(R"({"month":"2026-03"})").get<SyncSends>());
    EXPECT_ANY_THROW(
        json::decode(R"({"connections":1,"inPhone":1,"withHistory":1})").get<BookLinkedInCounts>());
    // Key order does not matter and the unknown key "x" is ignored.
    EXPECT_EQ(json::decode(R"({"count":4,"month":"2026-03","x":1})").get<SyncSends>(),
              (SyncSends{"2026-03", 4}));

    // Equality takes in the date too: one second more makes otherwise equal counts differ.
    BookCounts later = requiredOnly();
    later.asOf = later.asOf.adding(1);
    EXPECT_NE(later, requiredOnly());
}

TEST(BookCountsTest, MonthKeysFollowTheCalendarsZone) {
    EXPECT_EQ(SyncSends::monthOf(at(kNewYork, 2026, 1, 5), kNewYork), "2026-01");
    EXPECT_EQ(SyncSends::monthOf(at(kNewYork, 2026, 3, 31), kNewYork), "2026-03");
    // 23:30 on 31 March in New York is already April in Tokyo.
    Date nearMidnight = at(kNewYork, 2026, 3, 31, 23).adding(30 * 60);
    EXPECT_EQ(SyncSends::monthOf(nearMidnight, kNewYork), "2026-03");
    EXPECT_EQ(SyncSends::monthOf(nearMidnight, kTokyo), "2026-04");
    // The month starts at local midnight on the 1st. New York moves its clocks on 8 March 2026,
    // between the two dates, so going back 16 days of 24 hours would miss that midnight by an
    // hour.
    EXPECT_EQ(SyncSends::monthStart(at(kNewYork, 2026, 3, 17), kNewYork), at(kNewYork, 2026, 3, 1, 0));
    // Years are padded to four digits, so 987 becomes "0987".
    EXPECT_EQ(SyncSends::monthOf(at(kNewYork, 987, 6, 1), kNewYork), "0987-06");
}

// --- Lines and blocks ----------------------------------------------------------------------

TEST(BookBlockTest, LinesInOrderWithTheirWords) {
    // An absent part gives no line at all, not a line with a zero or a dash. The sends line
    // likewise needs a number to be passed in.
    EXPECT_EQ(ids(BookCountsCopy::lines(requiredOnly(), std::nullopt, "en_US")),
              (std::vector<std::string>{"talkedTo", "twoWay", "quiet", "groupChats"}));
    std::vector<BookLine> all = BookCountsCopy::lines(everything(), 7, "en_US");
    // The order is part of the contract. One LinkedIn record yields four lines, and sends comes
    // last.
    EXPECT_EQ(ids(all), (std::vector<std::string>{"talkedTo", "twoWay", "quiet", "groupChats", "contacts",
                                                  "placed", "talkedToPlaced", "linkedIn", "linkedInInPhone",
                                                  "linkedInHistory", "linkedInQuiet", "sends"}));
    EXPECT_EQ(all[3], (BookLine{"groupChats", "Group chats \u00B7 active in 12 months", "1,234 \u00B7 56"}));
    // The value joins two fields: talkedToPlaced out of talkedTo.
    EXPECT_EQ(all[6], (BookLine{"talkedToPlaced", "Of the people you talk to, placed", "60 of 80"}));
    EXPECT_EQ(all[1].label, "\u2026of them, both ways");
    EXPECT_EQ(all[11], (BookLine{"sends", "Sends through Plimsy this month", "7"}));
    // The locale changes the grouping mark, so 1234 reads "1.234" in German, while the text
    // between the two numbers stays the same.
    EXPECT_EQ(BookCountsCopy::lines(requiredOnly(), std::nullopt, "de_DE")[3].value, "1.234 \u00B7 56");
}

TEST(BookBlockTest, AsOfWordsAndFeet) {
    Date now = at(kNewYork, 2026, 3, 10, 15);
    EXPECT_EQ(BookCountsCopy::asOfWords(at(kNewYork, 2026, 3, 10, 1), now, kNewYork), "as of today");
    // Days are told apart by the calendar, not by elapsed hours: 23:00 on the 9th is just 16 hours
    // before 15:00 on the 10th, yet reads as yesterday.
    EXPECT_EQ(BookCountsCopy::asOfWords(at(kNewYork, 2026, 3, 9, 23), now, kNewYork), "as of yesterday");
    EXPECT_EQ(BookCountsCopy::asOfWords(at(kNewYork, 2026, 3, 4, 9), now, kNewYork), "as of Mar 4");
    EXPECT_EQ(BookCountsCopy::macFoot(at(kNewYork, 2026, 3, 10, 1), now, kNewYork),
              "On this Mac \u00B7 as of today \u00B7 counts only");
    EXPECT_EQ(BookCountsCopy::phoneFoot(at(kNewYork, 2026, 3, 9, 1), now, kNewYork),
              "From your Mac \u00B7 as of yesterday \u00B7 counts only");
    EXPECT_EQ(BookCountsCopy::footWithMeaning("On this Mac"),
              "On this Mac. Gone quiet = 10 or more texts and calls, both ways, and none in 12 months.");
}

TEST(BookBlockTest, MacBlock) {
    Date now = Date::now();
    Calendar calendar = Calendar::current();
    // Missing access wins over the counts: even a full set gives the needsAccess block.
    EXPECT_EQ(BookBlock::mac(everything(), false, std::nullopt, now, calendar).kind,
              BookBlock::Kind::needsAccess);
    EXPECT_EQ(BookBlock::mac(std::nullopt, true, std::nullopt, now, calendar).kind, BookBlock::Kind::none);

    BookCounts counts = requiredOnly();
    counts.asOf = now;
    // Sends are keyed by month, so the record must carry the month of "now" for its line to
    // appear.
    SyncSends thisMonth{SyncSends::monthOf(now, calendar), 5};
    BookBlock block = BookBlock::mac(counts, true, thisMonth, now, calendar);
    ASSERT_EQ(block.kind, BookBlock::Kind::counts);
    EXPECT_EQ(block.lines.back().id, "sends");
    EXPECT_EQ(block.foot, "On this Mac \u00B7 as of today \u00B7 counts only");

    // An hour before the start of this month lies in the previous month on whatever day the test
    // runs. Those sends are stale, so their line is dropped and groupChats is last again.
    Date lastMonth = SyncSends::monthStart(now, calendar).adding(-3600);
    SyncSends old{SyncSends::monthOf(lastMonth, calendar), 5};
    EXPECT_EQ(ids(BookBlock::mac(counts, true, old, now, calendar).lines).back(), "groupChats");
}

TEST(BookBlockTest, PhoneBlock) {
    Date now = Date::now();
    // The flag runs the other way from the Mac block's: here true asks for access, and false
    // without counts gives no block.
    EXPECT_EQ(BookBlock::phone(std::nullopt, true, 3, now).kind, BookBlock::Kind::needsAccess);
    EXPECT_EQ(BookBlock::phone(std::nullopt, false, 3, now).kind, BookBlock::Kind::none);
    BookCounts counts = requiredOnly();
    counts.asOf = now;
    PhoneBookCounts phone{counts, true, 3};
    BookBlock block = phone.block(now);
    ASSERT_EQ(block.kind, BookBlock::Kind::counts);
    // Four lines from the required counts and one for the 3 sends.
    EXPECT_EQ(block.lines.size(), 5u);
    EXPECT_EQ(block.foot, "From your Mac \u00B7 as of today \u00B7 counts only");
}

// --- Build facts and phone-only cards --------------------------------------------------------

TEST(SyncBuildTest, ParseTable) {
    using V = BuildStamp::InfoValue;
    // The whole text, once spaces and tabs are trimmed, must be one signed decimal number that
    // fits 64 bits. One past either kind of limit gives nothing instead of a clamped value, and a
    // floating or boolean value is not converted, even 57.0.
    const std::vector<std::pair<std::optional<V>, std::optional<std::int64_t>>> table{
        {V(std::int64_t{57}), 57},
        {V(std::string(" 57\t")), 57},
        {V(std::string("+57")), 57},
        {V(std::string("-3")), -3},
        {V(std::string("57.1")), std::nullopt},
        {V(std::string("")), std::nullopt},
        {V(std::string("  ")), std::nullopt},
        {V(std::string("1,234")), std::nullopt},
        {V(std::string("5a")), std::nullopt},
        {V(std::string("+-5")), std::nullopt},
        {V(std::string("\n57")), std::nullopt},  // only blanks are trimmed
        {V(std::string("9223372036854775807")), INT64_MAX},
        {V(std::string("-9223372036854775808")), INT64_MIN},
        {V(std::string("9223372036854775808")), std::nullopt},
        {V(57.0), std::nullopt},
        {V(true), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(SyncBuild::parse(table[i].first), table[i].second) << i;
}

TEST(SyncBuildTest, OlderAndTrusted) {
    // A build of 1 on either side, or none on the first, gives no verdict of older, and equal
    // builds are not older.
    EXPECT_FALSE(SyncBuild::isOlder(1, 40));
    EXPECT_FALSE(SyncBuild::isOlder(40, 40));
    EXPECT_TRUE(SyncBuild::isOlder(39, 40));
    EXPECT_FALSE(SyncBuild::isOlder(std::nullopt, 40));
    EXPECT_FALSE(SyncBuild::isOlder(39, 1));
    // The first number is withheld at 5 and passed through at 6, which pins the threshold from
    // both sides.
    EXPECT_EQ(SyncBuild::said(312, 5), std::nullopt);
    EXPECT_EQ(SyncBuild::said(312, 6), 312);
    EXPECT_EQ(SyncPeerHeard{}.version, std::nullopt);
}

TEST(PhoneOnlyCardsTest, Counts) {
    using Person = PhoneOnlyCards::Person;
    PhoneOnlyCards cards;
    cards.accounts.push_back({"a",
                              "iCloud",
                              SourceAccountType::icloud,
                              {Person{"1", "A", true, std::nullopt}, Person{"2", "B", false, std::nullopt},
                               Person{"3", "C", false, "Work"}}});
    cards.accounts.push_back({"b",
                              "Gmail",
                              SourceAccountType::carddavGoogle,
                              {Person{"4", "D", true, {}}, Person{"5", "E", true, {}}}});
    // Totals are worked out over all accounts: 3 + 2 cards, of which A, D and E are placed. The
    // first account alone has one placed card.
    EXPECT_EQ(cards.count(), 5);
    EXPECT_EQ(cards.placedCount(), 3);
    EXPECT_EQ(cards.accounts[0].placed(), 1);
    EXPECT_EQ(MoveToICloudPreview{}, (MoveToICloudPreview{std::nullopt, {}, 0}));
}

}  // namespace sync_book_test
}  // namespace plimsy
