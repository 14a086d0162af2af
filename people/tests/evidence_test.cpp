/*
 * Checks the short lines that tell why a person matters: counts of messages, calls and the like,
 * and the day of last contact. Signals are compared by weight, the heaviest become lines, and a
 * closing line gives the last day in relative words. Locale and time zone are pinned in each test
 * that uses the current calendar, since both could change the text.
 */
#include <gtest/gtest.h>

#include "people/orbit/evidence.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace evidence_test {

using testing::PinnedLocale;
using testing::Sig;
using Lines = std::vector<std::string>;

// Days are plain numbers counted from 1970-01-01, and the relative texts below are measured from
// this one.
constexpr DayNumber kAsOf{19800};  // Monday 2024-03-18

Lines linesOf(const SignalTotals& signals) {
    // The current calendar is read at each call, so the caller must have pinned its locale before
    // this runs.
    return Evidence::lines(signals, kAsOf, Calendar::current());
}

// At most two counts are shown, the heaviest first. One event ties with two messages, so four
// events weigh as much as eight messages and go ahead of three; ten group chats still weigh less
// than those three messages.
TEST(EvidenceTest, LinesInUsEnglish) {
    PinnedLocale pinned("en_US", "America/Los_Angeles");
    struct Case {
        const char* what;
        SignalTotals signals;
        Lines lines;
    };
    // The closing day is dropped when a shown message line already gives the same day. In the last
    // row the messages lose their place to a call and an event, so the day has to be told after
    // all. Outgoing counts alone give no lines at all, whereas screenshots give no count but still
    // allow the closing day.
    const Case cases[] = {
        {"messages, calls and the last day",
         Sig().msgs(12).lastMessageAt(19787).calls(2).lastAt(19790),
         {"12 messages, last on 2024-03-05", "2 calls", "last in touch 10 days ago"}},
        {"the message line already tells the day",
         Sig().msgs(12).lastMessageAt(19787).calls(2).lastAt(19787),
         {"12 messages, last on 2024-03-05", "2 calls"}},
        {"nothing counted", Sig().callsOut(3).msgsFromMe(2).lastAt(19799).lastMessageAt(19799), {}},
        {"one message", Sig().msgs(1), {"1 message"}},
        {"no messages but a message day", Sig().calls(1).lastMessageAt(19700), {"1 call"}},
        {"two calls outweigh five messages", Sig().msgs(5).calls(2), {"2 calls", "5 messages"}},
        {"equal weights keep their order", Sig().events(1).msgs(2), {"2 messages", "1 calendar event"}},
        {"the two heaviest of four kinds, then the day",
         Sig().msgs(3).calls(1).events(4).groupChats(10).lastAt(19799),
         {"4 calendar events", "3 messages", "last in touch yesterday"}},
        {"group chats and plans",
         Sig().groupChats(1).plans(3).lastAt(19800),
         {"3 Plimsy plans", "in 1 group chat", "last in touch today"}},
        {"only screenshot hits still close",
         Sig().screenshots(2).lastAt(19792),
         {"last in touch 8 days ago"}},
        {"grouped counts",
         Sig().msgs(1204).lastMessageAt(19795).lastAt(19796),
         {"1,204 messages, last on 2024-03-13", "last in touch Thu"}},
        {"a covered day needs the message line taken",
         Sig().msgs(1).lastMessageAt(19790).lastAt(19790).calls(1).events(1),
         {"1 call", "1 calendar event", "last in touch 10 days ago"}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.signals), c.lines) << c.what;
}

TEST(EvidenceTest, RelativeDays) {
    PinnedLocale pinned("en_US", "Pacific/Kiritimati");
    const Calendar calendar = Calendar::current();
    // A day after the reference reads as today. Weekdays cover two to six days back, then a number
    // of days serves up to 30. Day 19769 is 31 days back and gets its month; 19436 is 364 days
    // back and still does, and one day more leaves just the year.
    const std::pair<std::int64_t, const char*> cases[] = {
        {19801, "today"},    {19800, "today"},      {19799, "yesterday"},   {19798, "Sat"},
        {19794, "Tue"},      {19793, "7 days ago"}, {19770, "30 days ago"}, {19769, "in February"},
        {19436, "in March"}, {19435, "in 2023"},    {-400, "in 1968"},
    };
    for (auto [day, text] : cases)
        EXPECT_EQ(Evidence::relativeDay(DayNumber{day}, kAsOf, calendar), text) << day;
}

TEST(EvidenceTest, LinesInGerman) {
    PinnedLocale pinned("de_DE", "Asia/Tokyo");
    // The locale changes number grouping, weekdays and months, while the words around them stay
    // English.
    EXPECT_EQ(linesOf(Sig().msgs(1204).lastMessageAt(19787).calls(3).lastAt(19796)),
              (Lines{"1.204 messages, last on 2024-03-05", "3 calls", "last in touch Do"}));
    EXPECT_EQ(Evidence::relativeDay(DayNumber{19700}, kAsOf, Calendar::current()), "in Dezember");
    EXPECT_EQ(Evidence::relativeDay(DayNumber{12000}, kAsOf, Calendar::current()), "in 2002");
}

TEST(EvidenceTest, DayTexts) {
    EXPECT_EQ(Evidence::isoDay(DayNumber{19723}), "2024-01-01");
    EXPECT_EQ(Evidence::isoDay(DayNumber{0}), "1970-01-01");
    // Days before 1970 are negative and must still give a proper date.
    EXPECT_EQ(Evidence::isoDay(DayNumber{-1}), "1969-12-31");
    EXPECT_EQ(Evidence::lastOn(DayNumber{19787}), ", last on 2024-03-05");
}

TEST(EvidenceTest, MessageWords) {
    // "text" is replaced only as a whole word after a number that starts with a digit. The number
    // may be grouped with a comma or a narrow no-break space. A combining accent belongs to the
    // character before it, so an accented "t" or comma is no longer the plain one and the line
    // stays as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"3 texts, last on 2024-03-05", "3 messages, last on 2024-03-05"},
        {"1 text", "1 message"},
        {"1,204 texts", "1,204 messages"},
        {"1\u202F204 texts", "1\u202F204 messages"},
        {"3 textbooks", "3 textbooks"},
        {"texts", "texts"},
        {",3 texts", ",3 texts"},
        {"3 messages", "3 messages"},
        {"3 text\u0301", "3 text\u0301"},
        {"3 texts,\u0301", "3 texts,\u0301"},
        {"", ""},
    };
    for (auto [line, result] : cases) EXPECT_EQ(Evidence::messageWords(line), result) << line;
}

}  // namespace evidence_test
}  // namespace plimsy
