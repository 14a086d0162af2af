// Apple time, the high-water mark and its store, and the number form of bench records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "people/base/json_coding.h"
#include "signals/reading/apple_time.h"
#include "signals/reading/bench_rank.h"
#include "signals/reading/high_water.h"
#include "signals/reading/mac_read.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_time_test {

namespace fs = std::filesystem;

TEST(ReaderTime, Conversions) {
    EXPECT_EQ(AppleTime::fromSeconds(0)->micros, 0);
    EXPECT_EQ(AppleTime::fromDate(Date::since1970(978307200))->micros, 0);
    // Half-way values go to the even neighbour.
    EXPECT_EQ(AppleTime::fromSeconds(0.0000015)->micros, 2);
    EXPECT_EQ(AppleTime::fromSeconds(0.0000025)->micros, 2);
    EXPECT_EQ(AppleTime::fromSeconds(-1.5e-6)->micros, -2);
    EXPECT_EQ(AppleTime::fromSeconds(700000000.25)->micros, 700000000250000);
    // Values that cannot be held give nothing rather than a wrapped number.
    EXPECT_FALSE(AppleTime::fromSeconds(std::nan("")));
    EXPECT_FALSE(AppleTime::fromSeconds(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(AppleTime::fromSeconds(9.3e12));
    EXPECT_FALSE(AppleTime::fromSeconds(-9.3e12));
    EXPECT_TRUE(AppleTime::fromSeconds(9.2e12));
}

TEST(ReaderTime, MessagesDates) {
    // Seconds up to 1,000,000,000,000; nanoseconds above.
    EXPECT_EQ(AppleTime::fromMessagesDate(1e12)->micros, 1'000'000'000'000'000'000);
    EXPECT_EQ(AppleTime::fromMessagesDate(1000000000001.0)->micros, 1'000'000'000);  // 1,000.000000001 s
    EXPECT_EQ(AppleTime::fromMessagesDate(700000000)->micros, 700'000'000'000'000);
    EXPECT_EQ(AppleTime::fromMessagesDate(700000000000000000.0)->micros, 700'000'000'000'000);
    EXPECT_EQ(AppleTime::fromMessagesDate(700000000123456789.0)->micros, 700'000'000'123'457);
}

TEST(ReaderTime, DaysAndIsoDays) {
    struct Case {
        std::int64_t micros;
        std::int64_t day;
        const char* iso;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, 0, "2001-01-01"},
             {86'399'999'999, 0, "2001-01-01"},
             {-1, -1, "2000-12-31"},
             {-86'400'000'000, -1, "2000-12-31"},
             {-86'400'000'001, -2, "2000-12-30"},
             {365 * 86'400'000'000LL, 365, "2002-01-01"},
             {700'000'000'000'000, 8101, "2023-03-08"},
         }) {
        AppleTime time(c.micros);
        EXPECT_EQ(time.dayNumber(), c.day) << c.micros;
        EXPECT_EQ(time.isoDay(), c.iso) << c.micros;
    }
    EXPECT_DOUBLE_EQ(AppleTime(1'500'000).date().sinceReference(), 1.5);
    EXPECT_LT(AppleTime(1), AppleTime(2));
}

HighWater sampleMark() {
    return HighWater{"0a1b2c3d", Date::since1970(1738578030), 812, 40, 7, 700'000'000'000'000};
}

TEST(ReaderTime, HighWaterJson) {
    HighWater mark = sampleMark();
    json::Json iso = mark.toJson();
    EXPECT_EQ(json::encode(iso),
              R"({"callPK":40,"chatRowID":7,"contactCreatedMicros":700000000000000,"messageRowID":812,)"
              R"("saltFingerprint":"0a1b2c3d","sentAt":"2025-02-03T10:20:30Z"})");
    EXPECT_EQ(HighWater::fromJson(iso), mark);

    // The platform's default coding keeps fractions; ISO-8601 text keeps whole seconds only.
    mark.sentAt = Date::since1970(1738578030.625);
    EXPECT_EQ(HighWater::fromJson(mark.toJson(HighWater::DateCoding::referenceSeconds),
                                  HighWater::DateCoding::referenceSeconds),
              mark);
    EXPECT_EQ(HighWater::fromJson(mark.toJson()).sentAt, Date::since1970(1738578030));

    for (const char* key :
         {"saltFingerprint", "sentAt", "messageRowID", "callPK", "chatRowID", "contactCreatedMicros"}) {
        json::Json missing = iso;
        missing.erase(key);
        EXPECT_THROW(HighWater::fromJson(missing), json::JsonError) << key;
    }
    json::Json extra = iso;
    extra["other"] = 1;
    EXPECT_EQ(HighWater::fromJson(extra), sampleMark());
    json::Json fraction = iso;
    fraction["sentAt"] = "2025-02-03T10:20:30.5Z";
    EXPECT_THROW(HighWater::fromJson(fraction), json::JsonError);
}

TEST(ReaderTime, HighWaterStore) {
    testing::ScratchDir dir;
    HighWaterStore store = HighWaterStore::inFolder(dir / "state" / "new");
    EXPECT_EQ(store.url(), dir / "state" / "new" / "high-water.json");
    EXPECT_FALSE(store.load());
    store.save(sampleMark());  // creates the folder
    EXPECT_EQ(store.load(), sampleMark());

    testing::writeText(store.url(), R"({"callPK":1,"contactCreatedMicros":0,"messageRowID":1,)"
                                    R"("saltFingerprint":"x","sentAt":"2025-02-03T10:20:30Z"})");
    EXPECT_FALSE(store.load());  // no chatRowID
    testing::writeText(store.url(), "not json");
    EXPECT_FALSE(store.load());
    store.clear();
    EXPECT_FALSE(fs::exists(store.url()));
    store.clear();  // a missing file is fine

    // A state folder that cannot be made throws and writes nothing.
    testing::writeText(dir / "blocked", "a file");
    EXPECT_ANY_THROW(HighWaterStore::inFolder(dir / "blocked" / "state").save(sampleMark()));
}

TEST(ReaderTime, HandleTotalsSignal) {
    HandleTotals totals;
    totals.createdAt = AppleTime(5);
    EXPECT_FALSE(totals.hasSignal());
    totals.groupChats = 1;
    EXPECT_TRUE(totals.hasSignal());
}

TEST(ReaderTime, BenchNumberForm) {
    struct Case {
        const char* text;
        std::optional<std::string> form;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"+1 (555) 123-4567", "5551234567"},
             {"15551234567", "5551234567"},
             {"25551234567", "5551234567"},
             {"+44 20 7946 0958", "2079460958"},
             {"12345", "12345"},
             {"", std::nullopt},
             {"phone", std::nullopt},
             {"\xD9\xA1\xD9\xA2\xD9\xA3", std::nullopt},  // Arabic-Indic digits are not ASCII
         })
        EXPECT_EQ(BenchRank::normPhone(c.text), c.form) << c.text;
}

}  // namespace reader_time_test
}  // namespace plimsy
