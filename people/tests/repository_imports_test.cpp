/*
 * Checks when a head start import counts as stale and how import results, summaries and enum names
 * are read from JSON. Most values are written and read back for equality; others are decoded from
 * hand-written text or have a key erased, which separates keys with a default from required ones.
 */
#include "people/repository/imports.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace repository_imports_test {

TEST(HeadStartStatusTest, StaleAfterSevenDays) {
    Date asOf = Date::since1970(1700000000);
    HeadStartStatus status{true, asOf, false, false};
    // Seven days is 7 * 86400 = 604800 seconds. That exact age is still fresh, and one second more
    // is stale.
    EXPECT_FALSE(status.isStale(asOf.adding(604800)));
    EXPECT_TRUE(status.isStale(asOf.adding(604801)));
    // Without an import, or without a date for it, there is nothing to age, so even 1e7 seconds
    // (about 115 days) is not stale.
    EXPECT_FALSE((HeadStartStatus{false, asOf, false, false}).isStale(asOf.adding(1e7)));
    EXPECT_FALSE((HeadStartStatus{true, std::nullopt, false, false}).isStale(asOf.adding(1e7)));
}

TEST(ImportResultsTest, JsonDefaultsAndRoundTrips) {
    auto result = [](const char* text) { return json::decode(text).get<HeadStartImportResult>(); };
    // When peopleWithNewEvidence is missing, the default depends on codeMatched: a matched code
    // takes matchedPeople, here 12, and an unmatched one takes 0 although matchedPeople is still
    // 12.
    EXPECT_EQ(result(R"({"codeMatched":true,"rows":30,"matchedPeople":12,"unmatchedRows":18})")
                  .peopleWithNewEvidence,
              12);
    HeadStartImportResult unmatched =
        result(R"({"codeMatched":false,"rows":30,"matchedPeople":12,"unmatchedRows":18})");
    EXPECT_EQ(unmatched.peopleWithNewEvidence, 0);
    EXPECT_FALSE(unmatched.needsFullRead);
    json::Json written = unmatched;
    for (const char* key : {"kind", "rankCheck", "threads"}) EXPECT_FALSE(written.contains(key)) << key;
    EXPECT_EQ(written.get<HeadStartImportResult>(), unmatched);
    HeadStartImportResult full =
        HeadStartImportResult::make(true, 5, 4, 1, HeadStartPreview::Kind::delta, 2, true,
                                    RankCheck{3, 150, Date::since1970(1e9), false}, 7);
    EXPECT_EQ(json::Json(full)["kind"], "delta");
    EXPECT_EQ(json::Json(full).get<HeadStartImportResult>(), full);

    // Only "imported" is given; the date reads as absent and both remaining flags as false.
    EXPECT_EQ(json::decode(R"({"imported":true})").get<HeadStartStatus>(),
              (HeadStartStatus{true, std::nullopt, false, false}));
    HeadStartStatus status{true, Date::since1970(1700000000), true, true};
    EXPECT_EQ(json::Json(status).get<HeadStartStatus>(), status);

    CalendarImportSummary calendar{CalendarAccess::full, 10, 8, 3, 1, 1, 1, 1, 1, 12.5, 0};
    json::Json calendarJson = calendar;
    // This key may be missing. Equality still holds because the summary above carries the same
    // value the reader falls back to, so a different value there would fail this check.
    calendarJson.erase("eventsWithoutMember");
    EXPECT_EQ(calendarJson.get<CalendarImportSummary>(), calendar);
    ContactsImportSummary contacts{ContactsAccess::limited, true, 100, 120, 2, 300, 4, 6, 81.25};
    EXPECT_EQ(json::Json(contacts).get<ContactsImportSummary>(), contacts);
    json::Json noCards = contacts;
    // Unlike the calendar key above, "cards" is required.
    noCards.erase("cards");
    EXPECT_THROW(noCards.get<ContactsImportSummary>(), json::JsonError);

    for (const char* text : {R"("notdetermined")", R"("limitted")"})
        EXPECT_THROW(json::decode(text).get<ContactsAccess>(), json::JsonError) << text;
    // The two access enums do not share their names: "limited" reads as contacts access but is
    // refused as calendar access.
    EXPECT_THROW(json::decode(R"("limited")").get<CalendarAccess>(), json::JsonError);
    // Phase names are case-sensitive.
    EXPECT_THROW(json::decode(R"("Ranking")").get<ImportPhase>(), json::JsonError);
    EXPECT_EQ(json::decode(R"("calendarJoin")").get<ImportPhase>(), ImportPhase::calendarJoin);
}

}  // namespace repository_imports_test
}  // namespace plimsy
