// The developer join report: which placed rows joined a card, which came only from the phone and
// whose first name sits on an unplaced card; the lines in the user's number format; and the
// first read's progress counts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "signals/cards/mac_join_report.h"
#include "signals/firstrun/mac_first.h"

using namespace plimsy;

namespace mac_join_report_test {

using Source = MacPersonRow::Source;

// Sets just the fields the report tests vary; the rest of the row keeps its defaults.
MacPersonRow row(Source source, std::string firstName, std::vector<MacLine> lines) {
    MacPersonRow out;
    out.source = source;
    out.firstName = std::move(firstName);
    out.lines = std::move(lines);
    return out;
}

// This line has a ring and a pull. pendingLine below has neither, and a row holding nothing but
// pending lines does not count as placed.
const MacLine placedLine{Layer::friend_, Ring::second, Pull::hold, std::nullopt};
const MacLine pendingLine{Layer::business, std::nullopt, std::nullopt, BusinessKind::peer};

TEST(MacJoinReport, CountsPlacedRowsByWhereTheyCameFrom) {
    const std::vector<MacPersonRow> rows = {
        row(Source::mac, "Ann", {placedLine}),
        row(Source::mac, "Bea", {pendingLine, placedLine}),  // one placed line is enough
        row(Source::mac, "  \u00c9lodie ", {}),              // unplaced card
        row(Source::mac, "Zo\u00eb", {pendingLine}),         // only pending: unplaced
        row(Source::mac, "", {}),                            // a blank name adds nothing
        row(Source::phoneOnly, "ELODIE", {placedLine}),      // matches the card's Élodie
        row(Source::phoneOnly, "zoe", {placedLine}),         // matches Zoë
        row(Source::phoneOnly, "  ", {placedLine}),          // blank never matches
        row(Source::phoneOnly, "Ann", {placedLine}),         // Ann's card is placed: no match
        row(Source::phoneOnly, "Eve", {pendingLine}),        // not placed: not counted
    };
    MacPeopleStats stats;
    // These figures don't depend on the rows. They should reach the report unchanged, with
    // sameNameDuplicates coming out as possibleDuplicates.
    stats.sameNameDuplicates = 3;
    stats.cards = 40;
    stats.cardsWithoutHandles = 2;
    stats.booksFound = 2;
    stats.cardsPerBook = {38, 2};
    stats.namedFromTheIPhone = 5;

    // The 7 is passed separately from the rows and ends up in onlyOnPhone, which is a different
    // figure from the phoneOnly rows counted here.
    const MacJoinReport report = MacJoinReport::make(rows, stats, 7);
    // Ann and Bea are the 2 joined rows from the Mac. ELODIE, zoe, the blank name and the second
    // Ann are the 4 from the phone, so 6 are placed.
    EXPECT_EQ(report.placed, 6);
    EXPECT_EQ(report.joined, 2);
    EXPECT_EQ(report.phoneOnly, 4);
    // Names are compared without accents, case or outer spaces, and just against cards that are
    // not placed. That leaves ELODIE and zoe.
    EXPECT_EQ(report.phoneOnlyFirstNameMatches, 2);
    EXPECT_EQ(report.possibleDuplicates, 3);
    EXPECT_EQ(report.cards, 40);
    EXPECT_EQ(report.cardsWithoutHandles, 2);
    EXPECT_EQ(report.onlyOnPhone, 7);
    EXPECT_EQ(report.booksFound, 2);
    EXPECT_EQ(report.cardsPerBook, (std::vector<std::int64_t>{38, 2}));
    EXPECT_EQ(report.namedFromTheIPhone, 5);
    EXPECT_EQ(MacJoinReport::make({}, MacPeopleStats{}, std::nullopt), MacJoinReport{});
}

TEST(MacJoinReport, LinesFollowTheLocaleAndTheOnlyOnPhoneCount) {
    MacJoinReport report;
    report.placed = 1234;
    report.cards = 5000;
    report.cardsWithoutHandles = 12;
    report.sharedHandles = 3;
    report.cardsSharingAHandle = 7;
    report.cardsPerBook = {1200, 4};

    auto lines = report.lines("en_US");
    // onlyOnPhone is not set yet, so its line is left out. Setting it below gives 13 lines.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Placed people", "1,234"}));
    EXPECT_EQ(lines[5].second, "5,000 (12 with no number or email)");
    EXPECT_EQ(lines[6], (std::pair<std::string, std::string>{"Shared numbers or emails", "3 on 7 cards"}));
    // booksFound has not been set, so the 2 comes from the two entries in cardsPerBook.
    EXPECT_EQ(lines[9], (std::pair<std::string, std::string>{"Address books (cards read in each)",
                                                             "2 found: 1,200 \u00b7 4"}));
    EXPECT_EQ(lines[11].first, "Named by the iPhone's fuller name");

    report.onlyOnPhone = 2500;
    report.cardsPerBook.clear();
    lines = report.lines("de_DE");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0].second, "1.234");
    // The extra line goes in at position 6 and pushes the later ones down by one, so the address
    // books move from 9 to 10.
    EXPECT_EQ(lines[6], (std::pair<std::string, std::string>{"Only on the iPhone (sync read)", "2.500"}));
    EXPECT_EQ(lines[10].second, "0 found: ");
    // With no counts per book, the number found comes from booksFound and the list after the colon
    // stays empty.
    report.booksFound = 3;
    EXPECT_EQ(report.lines("en_US")[10].second, "3 found: ");
}

TEST(MacFirstReading, EachEventSetsOnlyItsOwnCount) {
    MacFirstReading reading;
    reading.apply(MacFirstReadEvent::contacts(12));
    // The event carries the threads themselves, and the reading keeps how many there are, here 2.
    reading.apply(MacFirstReadEvent::groupChats({MacGroupThread{}, MacGroupThread{}}));
    reading.apply(MacFirstReadEvent::contacts(30));  // a later count replaces the earlier
    EXPECT_EQ(reading.contacts, 30);
    EXPECT_EQ(reading.groupChats, 2);
    // There is no figure here until its own event arrives, so a reader can tell "not read yet"
    // from a count.
    EXPECT_FALSE(reading.textedThisYear);
    reading.apply(MacFirstReadEvent::textedThisYear(4));
    EXPECT_EQ(reading.textedThisYear, 4);
    // Having all three counts does not finish the reading; done is separate from them.
    EXPECT_FALSE(reading.done);
}

}  // namespace mac_join_report_test
