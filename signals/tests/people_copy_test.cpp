// The People and Orbit pages' words: built lines, counts by locale and how long ago.
#include <gtest/gtest.h>

#include <string>

#include "signals/cards/mac_people_copy.h"

using namespace plimsy;
namespace people_copy_test {

namespace Copy = plimsy::MacPeopleCopy;

// 2025-06-15 12:00 in the given zone.
Date noon(const std::string& zone, int day = 15, int month = 6, std::int64_t year = 2025) {
    // Noon leaves room on both sides: stepping back by whole days of 86400 seconds over a clock
    // change moves the time by an hour but stays on the intended calendar day.
    return dateFromCivil({{year, month, day}, 12, 0, 0}, zone);
}

TEST(MacPeopleCopy, BuiltLines) {
    EXPECT_EQ(Copy::placed("Ann", Layer::friend_, Ring::second, true, Pull::leanIn),
              "Ann \u00b7 Friend \u00b7 2nd \u00b7 Lean Into");
    // The flag decides first: with false the pull is left out even though one is given. With true
    // and no pull, the line ends at the ring too.
    EXPECT_EQ(Copy::placed("Ann", Layer::friend_, Ring::second, false, Pull::leanIn),
              "Ann \u00b7 Friend \u00b7 2nd");
    EXPECT_EQ(Copy::placed("Ann", Layer::friend_, Ring::second, true, std::nullopt),
              "Ann \u00b7 Friend \u00b7 2nd");
    EXPECT_EQ(Copy::moved("Ann", Layer::friend_, Layer::family, Ring::inner),
              "Ann \u00b7 Friend \u2192 Family \u00b7 Inner");
    EXPECT_EQ(Copy::removed(Layer::business, "Bo"), "Removed Business from Bo");
    EXPECT_EQ(Copy::kindSet("Ann", std::nullopt), "Ann \u00b7 Business \u00b7 Not set");
    EXPECT_EQ(Copy::cardKindLine(BusinessKind::prospect),
              "Business relationship type \u00b7 Prospect / Customer");
    EXPECT_EQ(Copy::pull(std::nullopt), "\u2014");
    // The count goes in as it is, with no singular form for 1.
    EXPECT_EQ(Copy::why(1), "1 messages / 90 days \u00b7 from your Mac");
    EXPECT_EQ(Copy::dockPick(1204), "Place 1,204 \u00b7 pick a Type");
    EXPECT_EQ(Copy::placedMany(3, Layer::social, Ring::outer), "Placed 3 \u00b7 Social \u00b7 Outer");
    EXPECT_EQ(Copy::filterType(Layer::providers), "Type \u00b7 Providers");
    // The first number is everyone and the second those shown; the locale sets the grouping.
    EXPECT_EQ(Copy::count(1, 1, "en_US"), "1 people \u00b7 1 shown");
    EXPECT_EQ(Copy::count(1204, 10, "en_US"), "1,204 people \u00b7 10 shown");
    EXPECT_EQ(Copy::count(1204, 10, "de_DE"), "1.204 people \u00b7 10 shown");
}

TEST(MacPeopleCopy, LastWhen) {
    using people_copy_test::noon;
    const std::string zone = "America/New_York";
    const Date now = noon(zone);
    struct Case {
        int daysAgo;
        const char* text;
    };
    // A day in the future reads as today. Weeks are whole ones, so 13 / 7 gives 1 and 104 / 7
    // gives 14. From 105 days on the month is named: 105 days before 2025-06-15 is 2 March, and
    // 200 days before is 27 November 2024, which needs its year.
    const Case cases[] = {{0, "Today"}, {-3, "Today"}, {1, "Yesterday"}, {6, "Mon"},   {7, "1 wk"},
                          {13, "1 wk"}, {14, "2 wk"},  {104, "14 wk"},   {105, "Mar"}, {200, "Nov 2024"}};
    for (const auto& c : cases) {
        const Date at = now.adding(-86400.0 * c.daysAgo);
        EXPECT_EQ(Copy::lastWhen(std::nullopt, at, now, zone), c.text) << c.daysAgo;
    }
    // Calendar days in the zone: 23:30 one day and 00:10 the next is yesterday.
    const Date late = dateFromCivil({{2025, 6, 14}, 23, 30, 0}, "Europe/Berlin");
    const Date early = dateFromCivil({{2025, 6, 15}, 0, 10, 0}, "Europe/Berlin");
    EXPECT_EQ(Copy::lastWhen(std::nullopt, late, early, "Europe/Berlin"), "Yesterday");
    // Berlin is two hours ahead of UTC in June, so the instants are 21:30 and 22:10 on 14 June in
    // UTC, the same day.
    EXPECT_EQ(Copy::lastWhen(std::nullopt, late, early, "UTC"), "Today");
    // A contact 20 days back, in the year before.
    const Date january = noon(zone, 10, 1);
    // 20 days are 2 whole weeks, and the change of year does not bring in the month form.
    EXPECT_EQ(Copy::lastWhen("2024-12-21", std::nullopt, january, zone), "2 wk");
    // The instant wins over the day text.
    EXPECT_EQ(Copy::lastWhen("2020-01-01", now, now, zone), "Today");
    EXPECT_EQ(Copy::lastWhen(std::nullopt, std::nullopt, now, zone), std::nullopt);
    // 30 February has the right shape but is no real day, so it gives nothing.
    EXPECT_EQ(Copy::lastWhen("2025-02-30", std::nullopt, now, zone), std::nullopt);
    // With no usable day the dash stands alone and the count of 3 is dropped.
    EXPECT_EQ(Copy::last("yesterday", std::nullopt, 3, now, zone), "\u2014");
    EXPECT_EQ(Copy::last("2025-06-14", std::nullopt, 12, now, zone), "Yesterday \u00b7 12");
    // A count of 0 is still shown once there is a day to go with it.
    EXPECT_EQ(Copy::last(std::nullopt, now, 0, now, zone), "Today \u00b7 0");
}

}  // namespace people_copy_test
