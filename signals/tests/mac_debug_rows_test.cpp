// The developer page's lines for release and developer builds, before and after a read, paired
// or not, before and after the people loaded.
#include <gtest/gtest.h>

#include <algorithm>

#include "signals/shell/mac_debug_rows.h"

using namespace plimsy;

namespace mac_debug_rows_test {

// Gives the first row with this label. No value means the row is missing, which differs from a row
// with an empty value: before a read, "Last read" has no row at all, while "Build" has one holding
// "".
std::optional<std::string> debugValue(const std::vector<MacDebugRow>& rows, const std::string& label) {
    auto found =
        std::find_if(rows.begin(), rows.end(), [&](const MacDebugRow& row) { return row.label == label; });
    if (found == rows.end()) return std::nullopt;
    return found->value;
}

// A full set of read facts that tests then change one at a time. The counts over 999 bring out
// digit grouping, and 2.26 seconds brings out rounding to one decimal.
MacDebugFacts developerAfterRead() {
    MacDebugFacts facts;
    facts.buildLine = "Build abc1234";
    facts.release = false;
    facts.lastRankCheckCount = 1500;
    MacRead::Counts counts;
    counts.messages = 45000;
    counts.calls = 12;
    counts.groupThreads = 3;
    facts.lastCounts = counts;
    facts.lastRowCount = 1234;
    facts.lastSeconds = 2.26;
    return facts;
}

TEST(MacDebugRows, ReleaseHidesTheRankCheckFileWhateverWasRead) {
    MacDebugFacts facts = developerAfterRead();
    // The facts still hold a rank check count of 1500, so the release flag alone has to suppress
    // it.
    facts.release = true;
    auto rows = MacDebugRows::rows(facts, "en_US");
    EXPECT_EQ(debugValue(rows, "Kind"), "Release");
    EXPECT_EQ(debugValue(rows, "Rank check file"), "Not in Release builds");
    EXPECT_EQ(debugValue(rows, "Build"), "Build abc1234");
    EXPECT_EQ(debugValue(rows, "Bundle format"), "2 \u00b7 sealed (AES-GCM, key from the pairing)");
}

TEST(MacDebugRows, DeveloperBuildBeforeAnyRead) {
    MacDebugFacts facts;
    facts.release = false;
    auto rows = MacDebugRows::rows(facts, "en_US");
    EXPECT_EQ(debugValue(rows, "Kind"), "Developer build (includes Rank check data)");
    EXPECT_EQ(debugValue(rows, "Rank check file"), "No file read yet");
    EXPECT_FALSE(debugValue(rows, "Last read"));
    EXPECT_EQ(debugValue(rows, "Pairing fingerprint"), "Not paired");
    // An empty build line still gets its row, with nothing in it.
    EXPECT_EQ(debugValue(rows, "Build"), "");
    ASSERT_FALSE(rows.empty());
    // Without a join report, a single hint row closes the list in the place where the report's
    // lines would go.
    EXPECT_EQ(rows.back(), (MacDebugRow{"Orbit's people", "Open Orbit to count them"}));
    EXPECT_EQ(debugValue(rows, "Messages panel"),
              "will share 0 \u00b7 did share 0 \u00b7 did fail or cancelled 0 \u00b7 app reactivated with no "
              "answer 0");
}

TEST(MacDebugRows, LastReadGroupsCountsAndShowsOneDecimal) {
    MacDebugFacts facts = developerAfterRead();
    auto rows = MacDebugRows::rows(facts, "en_US");
    EXPECT_EQ(debugValue(rows, "Last read"),
              "1,234 keys \u00b7 45,000 messages \u00b7 12 calls \u00b7 3 group threads \u00b7 2.3 s");
    EXPECT_EQ(debugValue(rows, "Rank check file"), "1,500 people in the last file (Developer build)");
    // The rows are worked out afresh from the facts on each call, so dropping the seconds removes
    // just the last part of the line and keeps the rest.
    facts.lastSeconds.reset();
    EXPECT_EQ(debugValue(MacDebugRows::rows(facts, "en_US"), "Last read"),
              "1,234 keys \u00b7 45,000 messages \u00b7 12 calls \u00b7 3 group threads");
    facts.lastRowCount.reset();  // counts without rows: no line
    EXPECT_FALSE(debugValue(MacDebugRows::rows(facts, "en_US"), "Last read"));
    facts = developerAfterRead();
    // The locale changes the grouping mark and the decimal mark, so 2.26 becomes "2,3", while the
    // words stay English.
    EXPECT_EQ(debugValue(MacDebugRows::rows(facts, "de_DE"), "Last read"),
              "1.234 keys \u00b7 45.000 messages \u00b7 12 calls \u00b7 3 group threads \u00b7 2,3 s");
}

TEST(MacDebugRows, FingerprintAndJoinReportOnceThere) {
    MacDebugFacts facts;
    facts.pairingFingerprint = "0a1b2c3d";
    MacJoinReport report;
    report.placed = 1250;
    facts.joinReport = report;
    auto rows = MacDebugRows::rows(facts, "en_US");
    EXPECT_EQ(debugValue(rows, "Pairing fingerprint"), "0a1b2c3d");
    // The hint row must give way once a report exists, or the page would ask for something already
    // done.
    EXPECT_FALSE(debugValue(rows, "Orbit's people"));
    auto reportLines = report.lines("en_US");
    // This must stop the test when there are too few rows, because the unsigned subtraction below
    // would otherwise wrap round to a huge index.
    ASSERT_GE(rows.size(), reportLines.size());
    for (std::size_t i = 0; i < reportLines.size(); ++i) {
        // The report's lines are compared with the tail of the list, in order. If 20 rows ended in
        // 12 report lines, i = 0 would read row 8.
        const MacDebugRow& row = rows[rows.size() - reportLines.size() + i];
        EXPECT_EQ(row.label, reportLines[i].first);
        EXPECT_EQ(row.value, reportLines[i].second);
    }
}

}  // namespace mac_debug_rows_test
