/*
 * Pins the values that ranking works from: UTC day numbers, signal totals, ranked people and the
 * weights file. Totals are compared with golden files in both directions, with fullTotals as the
 * filled example. The weights tests start from one valid JSON text and derive most refused inputs
 * from it by a single edit. No test leaves state behind for another, so they can run in any order.
 */
#include "people/model/signal_totals.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "people/base/json_coding.h"
#include "people/base/resources.h"
#include "people/model/ranking_weights.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace signal_totals_test {

// Trailing line ends are stripped because the encoder writes none, so a fixture may end in a
// newline and still compare byte for byte.
std::string golden(const std::string& name) {
    std::string text = testing::fixture("people", "model/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(DayNumber, CountsWholeUtcDays) {
    EXPECT_EQ(DayNumber(Date::since1970(0)).value, 0);
    // Days round down, not towards zero: one second before the epoch is day -1, where plain
    // integer division of -1 by 86400 would give 0.
    EXPECT_EQ(DayNumber(Date::since1970(-1)).value, -1);
    EXPECT_EQ(DayNumber(Date::since1970(86399)).value, 0);
    EXPECT_EQ(DayNumber(Date::since1970(86400)).value, 1);
    // The date made from a day must fall inside that same day, for negative days as well.
    for (std::int64_t day : {-400, -1, 0, 19850}) EXPECT_EQ(DayNumber(DayNumber(day).date()), DayNumber(day));
    EXPECT_LT(DayNumber(3), DayNumber(4));
}

TEST(DayNumber, FromIsoReadsTheFirstTenCharacters) {
    // 2024-05-07 is 19850 days after 1970-01-01: 19723 to the start of 2024, then 127 more.
    const DayNumber may7(19850);
    struct Case {
        const char* text;
        std::optional<DayNumber> day;
    };
    for (const Case& c : {
             Case{"2024-05-07", may7},
             Case{"2024-05-07T23:59:59+14:00", may7},
             Case{"2024-05-07T18:30:00Z", may7},
             Case{"2024-5-7", may7},
             Case{"2024-x-5-7", may7},  // the piece that is no number is dropped
             // Only ten characters count, so "07" is never read and two integers remain.
             Case{"2024-xx-05-07", std::nullopt},
             Case{"1969-12-31", DayNumber(-1)},
             Case{"", std::nullopt},
             Case{"2024", std::nullopt},
             Case{"2024-05", std::nullopt},
             Case{"abcd-ef-gh", std::nullopt},
             Case{"2024-02-30", std::nullopt},  // no such day
             Case{"2024-13-01", std::nullopt},
             // Characters, not bytes: CR LF is one, and a combining mark joins the digit before it.
             Case{"224-5-\r\n-7", DayNumber::fromIso("0224-05-07")},
             Case{"2024-05-07\u0301", std::nullopt},
         }) {
        EXPECT_EQ(DayNumber::fromIso(c.text), c.day) << c.text;
    }
}

TEST(DayNumber, JsonIsAnObjectWithValue) {
    EXPECT_EQ(json::encode(DayNumber(-3)), R"({"value":-3})");
    EXPECT_EQ(json::decode(R"({"value":19850})").get<DayNumber>(), DayNumber(19850));
    // A bare number is refused even though the type holds just one, and so is an object without
    // the value key.
    EXPECT_THROW(json::decode("19850").get<DayNumber>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"day":1})").get<DayNumber>(), json::JsonError);
}

TEST(SignalTotals, EmptinessLooksOnlyAtScoredCounts) {
    SignalTotals totals;
    EXPECT_TRUE(totals.isEmpty());
    totals.callsOut = 5;
    totals.msgsFromMe = 3;
    totals.calendarDyadic = 2;
    totals.lastAt = DayNumber(10);
    // The counts set so far are parts of other counts, and a day is no count, so the totals still
    // read as empty.
    EXPECT_TRUE(totals.isEmpty());
    totals.plimsySignals = 1;
    EXPECT_FALSE(totals.isEmpty());
}

TEST(SignalTotals, WithoutCalendarClearsOnlyTheFiveCounts) {
    SignalTotals totals;
    totals.calls = 2;
    totals.calendarEvents = 5;
    totals.calendarWeekdayDay = 1;
    totals.calendarEveningWeekend = 1;
    totals.calendarDyadic = 1;
    totals.calendarRecurringGroup = 1;
    totals.calendarFirstSeen = DayNumber(7);
    // The five calendar counts stay at their defaults here, while calls and calendarFirstSeen must
    // survive. Comparing whole objects also catches a change to a field the test does not name.
    SignalTotals expected;
    expected.calls = 2;
    expected.calendarFirstSeen = DayNumber(7);
    EXPECT_EQ(totals.withoutCalendar(), expected);
}

TEST(SignalTotals, LastTextedAndLastMessageDays) {
    const DayNumber d1(100), d2(90);
    EXPECT_EQ(SignalTotals::macLastTexted(0, d1, d2), std::nullopt);
    EXPECT_EQ(SignalTotals::macLastTexted(1, d1, std::nullopt), d1);
    // The third argument wins by being present, not by being later: d2 is day 90 and d1 is day
    // 100. A zero count gives no day at all.
    EXPECT_EQ(SignalTotals::macLastTexted(1, d1, d2), d2);

    // The third argument is used only when the first is zero and the fourth is absent. A zero
    // second argument gives no day, even with both days supplied.
    EXPECT_EQ(SignalTotals::macLastMessageDay(2, 4, d1, std::nullopt), std::nullopt);
    EXPECT_EQ(SignalTotals::macLastMessageDay(0, 4, d1, std::nullopt), d1);
    EXPECT_EQ(SignalTotals::macLastMessageDay(2, 4, d1, d2), d2);
    EXPECT_EQ(SignalTotals::macLastMessageDay(0, 0, d1, d2), std::nullopt);
}

// The day fields all hold different values, so swapping two of them in the coding would change the
// golden bytes.
SignalTotals fullTotals() {
    SignalTotals totals;
    totals.calls = 7;
    totals.callsOut = 4;
    totals.msgs = 120;
    totals.msgsFromMe = 60;
    totals.calendarEvents = 5;
    totals.calendarWeekdayDay = 3;
    totals.calendarEveningWeekend = 2;
    totals.calendarDyadic = 1;
    totals.calendarRecurringGroup = 1;
    totals.screenshotHits = 1;
    totals.groupChats = 2;
    totals.lastAt = DayNumber(19850);
    totals.macCreatedAt = DayNumber(-3);
    totals.msgs90d = 40;
    totals.lastMessageAt = DayNumber(19849);
    totals.calendarFirstSeen = DayNumber(19000);
    totals.macLastMsgAt = DayNumber(19848);
    return totals;
}

TEST(SignalTotals, EncodesToGoldenBytesAndBack) {
    // Encoding and decoding are each held to the file. A round trip alone would still pass if both
    // sides renamed the same key.
    EXPECT_EQ(json::encode(fullTotals()), golden("signal_totals.json"));
    EXPECT_EQ(json::decode(golden("signal_totals.json")).get<SignalTotals>(), fullTotals());
    EXPECT_EQ(json::encode(SignalTotals()), golden("signal_totals_default.json"));
    EXPECT_EQ(json::decode(golden("signal_totals_default.json")).get<SignalTotals>(), SignalTotals());
}

TEST(SignalTotals, DecodingNeedsEveryCountButNoDay) {
    auto object = json::decode(golden("signal_totals.json"));
    auto noGroupChats = object;
    noGroupChats.erase("groupChats");
    EXPECT_THROW(noGroupChats.get<SignalTotals>(), json::JsonError);

    auto noLastAt = object;
    noLastAt.erase("lastAt");
    // An explicit null and a missing key must both decode to no value, so one optional field is
    // tested each way.
    noLastAt["msgs90d"] = nullptr;
    auto decoded = noLastAt.get<SignalTotals>();
    EXPECT_EQ(decoded.lastAt, std::nullopt);
    EXPECT_EQ(decoded.msgs90d, std::nullopt);
    EXPECT_EQ(decoded.lastMessageAt, DayNumber(19849));

    auto fraction = object;
    // A fractional count is refused, not cut down to 1.
    fraction["calls"] = 1.5;
    EXPECT_THROW(fraction.get<SignalTotals>(), json::JsonError);
}

TEST(SignalTotals, EqualityAndHashTellAbsentFromZero) {
    SignalTotals absent;
    SignalTotals zero;
    zero.msgs90d = 0;
    EXPECT_NE(absent, zero);
    // Three values go in and two stay, since the default-built one equals absent. This needs equal
    // totals to hash alike.
    std::unordered_set<SignalTotals> set{absent, zero, SignalTotals()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(RankedPerson, CodesItsThreeKeys) {
    RankedPerson person{"p1", 2.5, 3};
    // Keys come out in alphabetical order, not in the order of the fields, and a whole number is
    // written without a decimal point.
    EXPECT_EQ(json::encode(person), R"({"id":"p1","linearWeight":3,"score":2.5})");
    EXPECT_EQ(json::decode(json::encode(person)).get<RankedPerson>(), person);
    EXPECT_THROW(json::decode(R"({"id":"p1","score":1})").get<RankedPerson>(), json::JsonError);
}

const char* kWeights =
    R"({"calls":1,"msgs":0.5,"calendar_events":0.75,"screenshot_hits":0.25,"group_chats":0.2,
    "plimsy_signals":0.4,"recency_floor":0.1,"half_life_days":90,"head_share":0.8,"head_min":10,"head_max":120})";

TEST(RankingWeights, LoadsSnakeCaseKeys) {
    RankingWeights weights = RankingWeights::load(kWeights);
    EXPECT_EQ(weights.msgs, 0.5);
    EXPECT_EQ(weights.calendarEvents, 0.75);
    EXPECT_EQ(weights.halfLifeDays, 90);
    EXPECT_EQ(weights.headMin, 10);
    EXPECT_EQ(weights.headMax, 120);
    // Encoding must write the same snake case keys that load reads, or this second load would
    // throw.
    EXPECT_EQ(RankingWeights::load(json::encode(weights)), weights);
}

TEST(RankingWeights, RefusesBadFiles) {
    auto object = json::decode(kWeights);
    // Both helpers edit a copy, so a case differs from the valid weights in one key and cannot
    // affect the next.
    auto with = [&](const char* key, const json::Json& value) {
        auto changed = object;
        changed[key] = value;
        return json::encode(changed);
    };
    auto without = [&](const char* key) {
        auto changed = object;
        changed.erase(key);
        return json::encode(changed);
    };
    // The value stays right and only the key's spelling changes, so the refusal is down to the
    // name.
    auto renamed = object;
    renamed.erase("half_life_days");
    renamed["halfLifeDays"] = 90;

    for (const std::string& bytes : {
             json::encode(renamed),
             without("head_max"),
             without("calls"),
             with("msgs", "0.5"),
             with("head_min", 2.5),
             with("head_min", true),
             with("half_life_days", 0),  // recency would be 0/0
             with("half_life_days", -30),
             std::string(R"({"calls":1e400})"),
             std::string("{"),
             std::string("[]"),
         }) {
        EXPECT_THROW(RankingWeights::load(bytes), json::JsonError) << bytes;
    }
    // An overflowing weight, as text that parses to infinity, is refused too.
    auto huge = std::string(kWeights);
    // The nine characters replaced are the key with its quotes, the colon and the 1. The other
    // keys stay, which leaves the overflow as the only reason to refuse.
    huge.replace(huge.find("\"calls\":1"), 9, "\"calls\":1e999");
    EXPECT_THROW(RankingWeights::load(huge), json::JsonError);
}

TEST(RankingWeights, BundledComesFromTheShippedFile) {
    RankingWeights bundled = RankingWeights::bundled();
    std::string shipped = testing::readText(resourcePath("ranking_weights.json"));
    EXPECT_EQ(bundled, RankingWeights::load(shipped));
    EXPECT_EQ(RankingWeights::bundled(), bundled);
    // The shipped numbers may change, so only their limits are fixed: a positive half life, and a
    // head range that is not upside down.
    EXPECT_GT(bundled.halfLifeDays, 0);
    EXPECT_LE(bundled.headMin, bundled.headMax);
}

}  // namespace signal_totals_test
}  // namespace plimsy
