/*
 * Checks the exact wording for cycles, their status and the queue, comparing whole strings so that
 * a changed separator or space fails. The functions take counts, cycles and rows, or a moment with
 * now and a calendar, and return finished text. Time text follows the calendar's locale, and words
 * such as today and tomorrow depend on calendar dates, not elapsed hours.
 */
#include "people/reconnect/reconnect_build_words.h"

#include <gtest/gtest.h>

#include "people/reconnect/reconnect_queue_words.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_words_test {

using namespace reconnecttest;
namespace Words = ReconnectBuild2::Words;

// ICU's en_US puts a narrow no-break space before AM and PM.
const std::string kSixPM = "6:00\u202fPM";
const std::string kEightAM = "8:00\u202fAM";

TEST(ReconnectBuildWordsTest, CountsAndStatus) {
    EXPECT_EQ(Words::cycles(1), "1 cycle");
    EXPECT_EQ(Words::cycles(0), "0 cycles");
    // Being switched off wins over the cycle count and the next card; in the line after, the
    // missing setup wins over the on flag.
    EXPECT_EQ(Words::status(true, false, 3, "x"), "Paused");
    EXPECT_EQ(Words::status(false, true, 3, std::nullopt), "Not set up");
    EXPECT_EQ(Words::status(true, true, 1, std::nullopt), "On \u00b7 1 cycle");
    EXPECT_EQ(Words::status(true, true, 3, "today " + kSixPM),
              "On \u00b7 3 cycles \u00b7 next card today " + kSixPM);
    EXPECT_EQ(Words::confirmation(3, "tomorrow"),
              "3 cycles \u00b7 next card tomorrow \u00b7 Change it in Me \u203a Reconnect.");
    // Daily cycles are counted by the week, as in cycleCount, so the day period also reads "this
    // week".
    EXPECT_EQ(Words::thisPeriod(2, ReconnectPeriod::day), "2 this week");
    EXPECT_EQ(Words::thisPeriod(2, ReconnectPeriod::month), "2 this month");
    EXPECT_EQ(Words::nextLine(std::nullopt, 3, ReconnectPeriod::week), "3 this week");
    EXPECT_EQ(Words::nextLine("today", 3, ReconnectPeriod::day), "Next: today \u00b7 3 this week");
    EXPECT_EQ(Words::liveLine(12, 3, 2),
              "12 people in this cycle now \u00b7 3 overdue \u00b7 2 with their own cadence");
    // The own-cadence part needs a positive count, so 0 and -1 both drop it, while 0 overdue is
    // still shown.
    EXPECT_EQ(Words::liveLine(1, 0, 0), "1 person in this cycle now \u00b7 0 overdue");
    EXPECT_EQ(Words::liveLine(1, 0, -1), "1 person in this cycle now \u00b7 0 overdue");
    EXPECT_EQ(Words::liveShort(0, 3), "0 people \u00b7 3 overdue");
    EXPECT_EQ(Words::groupHeader("Friends & Social", 2, ReconnectPeriod::week),
              "Friends & Social \u00b7 2 this week");
    EXPECT_EQ(Words::cycleStats(2, ReconnectPeriod::week, 1), "2 this week \u00b7 1 week with at least one");
    EXPECT_EQ(Words::waiting(1), "Reconnect, 1 card waits");
    EXPECT_EQ(Words::waiting(0), "Reconnect, 0 cards wait");
    EXPECT_EQ(Words::snoozeFor("Ann"), "Snooze Ann for\u2026");
    EXPECT_EQ(Words::nextCard("tomorrow"), "Next card tomorrow.");
    // 11, 12 and 13 end in th despite their last digit, and so do 111 and 112, so the last two
    // digits matter; 21 and 101 go back to st. Naming std::pair in the first entry fixes the
    // element type of the list.
    for (auto [number, text] : {std::pair{1, "1st"},
                                {2, "2nd"},
                                {3, "3rd"},
                                {4, "4th"},
                                {11, "11th"},
                                {12, "12th"},
                                {13, "13th"},
                                {21, "21st"},
                                {22, "22nd"},
                                {101, "101st"},
                                {111, "111th"},
                                {112, "112th"},
                                {0, "0th"}})
        EXPECT_EQ(Words::ordinal(number), text);
}

TEST(ReconnectBuildWordsTest, CycleLines) {
    std::vector<ReconnectCycle> starters = ReconnectBuild2::starters();
    EXPECT_EQ(Words::whoLine(starters[0]),
              "Friend \u00b7 Social \u00b7 2nd + 3rd rings \u00b7 Lean Into + Hold");
    ReconnectCycle open = cycle("o", ReconnectPeriod::day, 3, {ReconnectWhen::time(1080, "t")});
    // The builder names no type, ring or pull, and an empty choice reads as no limit.
    EXPECT_EQ(Words::whoLine(open), "Any type \u00b7 all rings \u00b7 any pull");
    open.rings = {allRings.begin(), allRings.end()};
    open.pulls = {Pull::hold, Pull::letDrift, Pull::leanIn};
    // Naming all the rings reads the same as naming none, but named pulls are listed one by one,
    // and not in the order given here.
    EXPECT_EQ(Words::whoLine(open), "Any type \u00b7 all rings \u00b7 Lean Into + Hold + Let Drift");
    open.rings.erase(Ring::inner);
    EXPECT_EQ(Words::whoLine(open),
              "Any type \u00b7 2nd + 3rd + 4th + Outer rings \u00b7 Lean Into + Hold + Let Drift");

    EXPECT_EQ(Words::howLine(starters[0], kNewYork),
              "3 a day \u00b7 " + kSixPM + " \u00b7 lost touch = 6 weeks");
    // The third row has a time but no weekday, so the weekly line leaves it out.
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 2,
                                  {ReconnectWhen::day(2, 480, "a"), ReconnectWhen::day(5, 480, "b"),
                                   ReconnectWhen::time(600, "ignored")});
    weekly.lostTouchWeeks = 1;
    EXPECT_EQ(Words::howLine(weekly, kNewYork),
              "2 a week \u00b7 Mon " + kEightAM + " + Thu " + kEightAM + " \u00b7 lost touch = 1 weeks");
    ReconnectCycle monthly = cycle("m", ReconnectPeriod::month, 1, ReconnectBuild2::monthChoices());
    EXPECT_EQ(Words::whenList(monthly, kNewYork), "1st + 15th + first Mon");
    ReconnectCycle timeOnly = cycle("x", ReconnectPeriod::week, 1, {ReconnectWhen::time(600, "t")});
    // The one row names no weekday, so a weekly cycle has nothing to list and a fixed phrase
    // stands in.
    EXPECT_EQ(Words::whenList(timeOnly, kNewYork), "no time on");

    ReconnectWhen noWeekday = ReconnectWhen::day(2, 480, "d");
    noWeekday.weekday = std::nullopt;
    // A missing weekday is worded as Mon, although the engine gives such a row no slot; a weekday
    // out of range, 9 in the next check, becomes a question mark.
    EXPECT_EQ(Words::whenRow(noWeekday, false, kNewYork), "Mon " + kEightAM);
    EXPECT_EQ(Words::whenRow(ReconnectWhen::day(9, 480, "d"), true, kNewYork), "? " + kEightAM);
    EXPECT_EQ(Words::whenRow(ReconnectWhen::date(15, 480, "m"), false, kNewYork), "15th " + kEightAM);
    EXPECT_EQ(Words::whenRow(ReconnectWhen::firstWeekdayOfMonth(2, 480, "m"), true, kNewYork), "first Mon");
    EXPECT_EQ(Words::monthChoice(ReconnectBuild2::monthChoices()[2], kNewYork), "the first Monday");
    EXPECT_EQ(Words::monthChoice(ReconnectBuild2::monthChoices()[1], kNewYork), "the 15th");
    // 1080 / 60 = 18, written in the 24-hour form of the calendar's German locale.
    EXPECT_EQ(Words::time(1080, Calendar::inZone("Europe/Berlin", "de_DE")), "18:00");
}

TEST(ReconnectBuildWordsTest, WhenWordsCountCalendarDays) {
    // 08:00 next morning is tomorrow after just 12 hours. Two days ahead a weekday name is enough;
    // seven days ahead it would be Thursday again, like today, so the date is written, as it is
    // for a day already past. In the last check Friday 23:00 to Sunday 00:30 is 25.5 hours but two
    // dates on, hence Sunday.
    Date now = local(2026, 3, 12, 20);  // Thursday
    EXPECT_EQ(Words::when(local(2026, 3, 12, 21), now, kNewYork, true), "today 9:00\u202fPM");
    EXPECT_EQ(Words::when(local(2026, 3, 13, 8), now, kNewYork, true), "tomorrow " + kEightAM);
    EXPECT_EQ(Words::when(local(2026, 3, 14, 8), now, kNewYork, false), "Saturday");
    EXPECT_EQ(Words::when(local(2026, 3, 19, 8), now, kNewYork, false), "Mar 19");
    EXPECT_EQ(Words::when(local(2026, 3, 11, 8), now, kNewYork, false), "Mar 11");
    // Across the spring change a week is six 24-hour days and one of 23 hours.
    EXPECT_EQ(Words::when(local(2026, 3, 8, 0, 30), local(2026, 3, 6, 23), kNewYork, false), "Sunday");
}

TEST(ReconnectQueueWordsTest, FixedWords) {
    using G = ReconnectQueueGroup;
    EXPECT_EQ(ReconnectQueueWords::section(G::later, 0), "Later \u00b7 0");
    EXPECT_EQ(ReconnectQueueWords::pager(G::nextSevenDays, 2, 5), "Next 7 days \u00b7 2 of 5");
    EXPECT_EQ(ReconnectQueueWords::deckDone(G::today), "Nobody left in Today.");
    EXPECT_EQ(ReconnectQueueWords::nextReminder(kEightAM), "Next reminder: Notify at " + kEightAM);
    EXPECT_EQ(ReconnectQueueWords::reason("new job"), "\u21bb new job");
    EXPECT_EQ(ReconnectQueueWords::more(1), "1 more after that");
    EXPECT_EQ(ReconnectQueueWords::more(0), "0 more after that");
    EXPECT_EQ(ReconnectQueueWords::clearFilter("Birthday"), "Clear the filter, Birthday");
    // With the last argument true, the first and third numbers are set against their totals; with
    // false, the totals, 9 and 20 in the next check, are dropped.
    EXPECT_EQ(ReconnectQueueWords::counts(1, 3, 4, 12, true), "Today 1 of 3 \u00b7 Next 7 days 4 of 12");
    EXPECT_EQ(ReconnectQueueWords::counts(3, 9, 12, 20, false), "Today 3 \u00b7 Next 7 days 12");
}

TEST(ReconnectQueueWordsTest, TimeWords) {
    Date now = local(2026, 3, 12, 17);  // Thursday
    // A moment equal to now is already due, so it reads as ready and not as a time of day.
    EXPECT_EQ(ReconnectQueueWords::row(now, now, kNewYork), "Ready now");
    EXPECT_EQ(ReconnectQueueWords::home(now, now, kNewYork), "Ready now");
    EXPECT_EQ(ReconnectQueueWords::when(now, now, kNewYork, false), "now");
    // The last argument picks a capital first letter here; in Words::when it adds the time
    // instead.
    EXPECT_EQ(ReconnectQueueWords::when(now, now, kNewYork, true), "Now");
    Date evening = local(2026, 3, 12, 18);
    EXPECT_EQ(ReconnectQueueWords::row(evening, now, kNewYork), kSixPM);
    EXPECT_EQ(ReconnectQueueWords::home(evening, now, kNewYork), "Notify at " + kSixPM);
    EXPECT_EQ(ReconnectQueueWords::when(evening, now, kNewYork, true), "Today at " + kSixPM);
    EXPECT_EQ(ReconnectQueueWords::when(evening, now, kNewYork, false), "today at " + kSixPM);

    // A row gives tomorrow as its short weekday, where the home line says tomorrow.
    EXPECT_EQ(ReconnectQueueWords::row(local(2026, 3, 13, 9), now, kNewYork), "Fri");
    EXPECT_EQ(ReconnectQueueWords::row(local(2026, 3, 22, 9), now, kNewYork), "Sun, Mar 22");
    EXPECT_EQ(ReconnectQueueWords::home(local(2026, 3, 13, 9), now, kNewYork), "Next: tomorrow");
    // Just ninety minutes apart, but midnight lies between them.
    EXPECT_EQ(ReconnectQueueWords::when(local(2026, 3, 13, 0, 30), local(2026, 3, 12, 23), kNewYork, true),
              "Tomorrow");
    EXPECT_EQ(ReconnectQueueWords::when(local(2026, 3, 17, 9), now, kNewYork, false), "Tuesday");
    EXPECT_EQ(ReconnectQueueWords::when(local(2026, 3, 19, 9), now, kNewYork, false), "Thu, Mar 19");
}

}  // namespace reconnect_words_test
}  // namespace plimsy
