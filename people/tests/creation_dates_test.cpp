/*
 * Checks how a probe built from address book entries finds a contact's creation date, and whether
 * a book's dates are good enough to use. Entries go into a CreationDateProbe, which answers single
 * lookups through date() and sums up the whole book through stats(). The verdict in those stats is
 * held against CreationDates::areReal on the same dates, so the two must change together. Days
 * passed to dayAt count from 1970, and its second argument is an hour of the day.
 */
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/orbit/creation_dates.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace creation_dates_test {

using testing::Card;
using testing::dayAt;

CreationDateProbe::Entry entry(std::optional<Date> created, std::string given, std::string family,
                               std::vector<std::string> phones, std::vector<std::string> emails = {}) {
    return CreationDateProbe::Entry{created, std::move(given), std::move(family), std::move(phones),
                                    std::move(emails)};
}

TEST(CreationDatesTest, ProbeMatchesByHandleThenByName) {
    const Date d1 = dayAt(18000), d2 = dayAt(18100), d3 = dayAt(18200), d4 = dayAt(18300);
    // Entry 0 holds one number in two spellings, which must not count as two matches. Entries 3
    // and 4 share a name but have one date between them, so that name still gives d4. Entries 5
    // and 6 differ only in case and both have dates, so their name gives none.
    CreationDateProbe probe({
        entry(d1, "Ana", "Lima", {"(555) 201-0001", "555 201 0001"}, {"ana@lima.org"}),  // 0
        entry(d2, "Bo", "Chen", {"555-201-0002"}),                                       // 1
        entry(d3, "Bo", "Chen", {}, {"bo@chen.org"}),                                    // 2
        entry(std::nullopt, "Cy", "Dahl", {"555-201-0003"}),                             // 3: undated
        entry(d4, "Cy", "Dahl", {}),                                                     // 4
        entry(d1, "Di", "Eng", {}),                                                      // 5
        entry(d2, "di", "ENG", {}),                                                      // 6
    });
    EXPECT_EQ(probe.entries().size(), 7u);

    // Phone and address both on entry 0: united, so one entry.
    EXPECT_EQ(probe.date(Card().phones({"+1 555 201 0001"}).emails({"ANA@lima.org"})), d1);
    // Phone leads to entry 1, address to entry 2: ambiguous, and the name is not asked.
    EXPECT_EQ(probe.date(Card().given("Ana").family("Lima").phones({"5552010002"}).emails({"bo@chen.org"})),
              std::nullopt);
    // The phone is only on an undated entry, so the name decides.
    EXPECT_EQ(probe.date(Card().given(" Cy ").family("Dahl").phones({"555 201 0003"})), d4);
    // Two dated entries share the name.
    EXPECT_EQ(probe.date(Card().given("Di").family("Eng")), std::nullopt);
    EXPECT_EQ(probe.date(Card().given("Nobody").family("Known")), std::nullopt);
    // Entry 0 is an Ana, but a given name without a family name does not find her.
    EXPECT_EQ(probe.date(Card().given("Ana")), std::nullopt);
}

TEST(CreationDatesTest, BookVerdicts) {
    auto probeOf = [](std::vector<std::optional<Date>> times) {
        std::vector<CreationDateProbe::Entry> entries;
        for (auto time : times) entries.push_back(entry(time, "", "", {}));
        return CreationDateProbe(std::move(entries));
    };
    auto spread = [](int dated, int sameDay, int undated) {
        std::vector<std::optional<Date>> times;
        // The first sameDay dates fall on day 19000 and the others get a day apiece. The small
        // step in the hour keeps times within one day different, so they must be grouped by day
        // and not by equal time. With spread(10, 6, 3), i = 6 to 9 gives days 19007 to 19010: five
        // distinct days, six dates on the fullest.
        for (int i = 0; i < dated; ++i) times.push_back(dayAt(i < sameDay ? 19000 : 19001 + i, 1 + i * 0.01));
        for (int i = 0; i < undated; ++i) times.push_back(std::nullopt);
        return times;
    };
    struct Case {
        const char* what;
        std::vector<std::optional<Date>> times;
        bool usable;
    };
    // The rows sit on both sides of each limit: four dates are too few and five will do; 5 of 25
    // is 20% and passes, 5 of 26 is about 19% and fails; half the dates on one day pass, 6 of 10
    // fail.
    const Case cases[] = {
        {"4 dated among 4", spread(4, 1, 0), false},
        {"5 dated among 25, at most 2 a day", spread(5, 2, 20), true},
        {"5 dated among 26", spread(5, 2, 21), false},
        {"10 dated, 5 on one day", spread(10, 5, 0), true},
        {"10 dated, 6 on one day", spread(10, 6, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probeOf(c.times).stats().usable, c.usable) << c.what;
        std::vector<Date> dates;
        for (auto time : c.times)
            if (time) dates.push_back(*time);
        // The dates hold no trace of the undated entries, so the size of the whole book is passed
        // beside them; the dated share cannot be worked out otherwise.
        EXPECT_EQ(CreationDates::areReal(dates, static_cast<std::int64_t>(c.times.size())), c.usable)
            << c.what;
    }

    // The fields run available, entries, withDate, distinctDays, largestDay, usable; 13 entries
    // are the 10 dated and the 3 undated.
    auto stats = probeOf(spread(10, 6, 3)).stats();
    EXPECT_EQ(stats, (CreationDateProbe::Stats{true, 13, 10, 5, 6, false}));
    EXPECT_EQ(CreationDateProbe(std::vector<CreationDateProbe::Entry>{}).stats(),
              (CreationDateProbe::Stats{true, 0, 0, 0, 0, false}));
    EXPECT_EQ(CreationDateProbe::unavailable, CreationDateProbe::Stats{});
    EXPECT_FALSE(CreationDates::areReal({}, 0));
}

TEST(CreationDatesTest, DaysAreUtcDays) {
    // 23:59 and 00:01 of the next day are two days; 01:00 and 22:00 are one.
    auto largestOf = [](std::vector<Date> dates) {
        std::vector<CreationDateProbe::Entry> entries;
        for (Date d : dates) entries.push_back(entry(d, "", "", {}));
        return CreationDateProbe(std::move(entries)).stats();
    };
    EXPECT_EQ(largestOf({dayAt(19000, 23 + 59 / 60.0), dayAt(19001, 1 / 60.0)}).distinctDays, 2);
    EXPECT_EQ(largestOf({dayAt(19000, 1), dayAt(19000, 22)}).distinctDays, 1);
    // These times lie an hour before and an hour after the start of 1970. Division that rounds
    // towards zero would put both on day 0 and count one day.
    EXPECT_EQ(largestOf({dayAt(-1, 23), dayAt(0, 1)}).distinctDays, 2) << "before 1970 rounds down";
}

TEST(CreationDatesTest, Fullness) {
    // This card and the next differ in the given name and the phone, and score 2 and 4: a blank
    // name and a two-digit number add nothing.
    EXPECT_EQ(CreationDates::fullness(Card().given("  ").family("Lee").phones({"12"}).image()), 2);
    EXPECT_EQ(CreationDates::fullness(Card().given("Ann").family("Lee").phones({"555 201 0000"}).image()), 4);
    EXPECT_EQ(CreationDates::fullness(Card()), 0);
}

TEST(CreationDatesTest, StatsJson) {
    CreationDateProbe::Stats stats{true, 25, 5, 4, 2, true};
    nlohmann::json json = stats;
    // nlohmann::json keeps object keys sorted, so the text follows the alphabet and not the order
    // of the fields.
    EXPECT_EQ(
        json::encode(json),
        R"({"available":true,"distinctDays":4,"entries":25,"largestDay":2,"usable":true,"withDate":5})");
    EXPECT_EQ(json.get<CreationDateProbe::Stats>(), stats);
    // A missing field must fail the decoding instead of quietly taking a default.
    json.erase("usable");
    EXPECT_THROW(json.get<CreationDateProbe::Stats>(), json::JsonError);
}

}  // namespace creation_dates_test
}  // namespace plimsy
