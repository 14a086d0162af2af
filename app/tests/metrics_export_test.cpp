// The developer's metrics file: its keys, rounding, thread counts and where it is written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/model/metrics_export.h"
#include "app/tests/model_fixture.h"
#include "people/base/atomic_file.h"

using namespace plimsy;

namespace metrics_export_test {

// The parser keeps object keys in a sorted map, so the list comes back alphabetical whatever order
// the text has. A comparison against it checks which keys exist, not where they stand in the file.
std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> keys;
    const auto json = nlohmann::json::parse(text);
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

TEST(MetricsExport, KeysBeforeAnyReadAndAfterOne) {
    MetricsFacts facts;
    facts.buildLines = {"1.0 (7) abc123", "Release"};
    const std::string text = metricsJsonText(facts);
    // With no read yet, only these six keys appear: facts that are still empty leave their keys
    // out rather than writing null or zero.
    EXPECT_EQ(keysOf(text), (std::vector<std::string>{"build", "bundle_format", "full_disk_access",
                                                      "named_threads", "paired", "pinned_threads"}));
    auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["build"], "1.0 (7) abc123 \u00b7 Release");
    EXPECT_EQ(json["full_disk_access"], "missing");
    EXPECT_EQ(json["bundle_format"], 2);
    // Searched in the raw text, because parsing discards the line break and the two-space indent.
    EXPECT_NE(text.find("\n  \"build\""), std::string::npos);  // pretty, in key order

    facts.counts = MacRead::Counts{10, 20, 30, 40, 50, 60, 70, 80};
    facts.rows = 12;
    facts.readSeconds = 3.14159;
    facts.rankCheckPeople = 5;
    facts.join = MetricsJoin{1, 2, 3, 4, 5, std::nullopt};
    auto full = nlohmann::json::parse(metricsJsonText(facts));
    EXPECT_EQ(full.size(), 22u - 1);  // every key but the phone-only count of the sync read
    EXPECT_FALSE(full.contains("handles_with_created_date"));
    EXPECT_EQ(full["handles_not_in_contacts"], 70);
    EXPECT_DOUBLE_EQ(full["read_seconds"].get<double>(), 3.14);
    // Set on the same facts, so the optional join count is the only thing that changes between the
    // two texts.
    facts.join->onlyOnPhone = 9;
    EXPECT_EQ(nlohmann::json::parse(metricsJsonText(facts))["only_on_phone_sync_read"], 9);

    // 0.125 is exact in binary, so this is a true tie: it goes up to 0.13, where rounding half to
    // even would give 0.12.
    EXPECT_DOUBLE_EQ(roundedSeconds(0.125), 0.13);
    EXPECT_DOUBLE_EQ(roundedSeconds(2.0), 2.0);
}

TEST(MetricsExport, ThreadCounts) {
    MacThreadList list(ThreadPins{2, 99});  // 99 is not shown
    MacGroupThread named;
    named.chatRowID = 1;
    named.name = "Ski";
    MacGroupThread pinned;
    pinned.chatRowID = 2;
    list.shown = {named, pinned};
    MetricsFacts facts;
    facts.countThreads(list);
    EXPECT_EQ(facts.namedThreads, 1);
    EXPECT_EQ(facts.pinnedThreads, 1);
    // Counted again into the same facts: the named count drops from 1 to 0, so each call must
    // replace the earlier counts, not add to them.
    list.shown = {pinned};
    facts.countThreads(list);
    EXPECT_EQ(facts.namedThreads, 0);
}

TEST(MetricsExport, FileNameAndFolder) {
    // New York is on daylight time that day, so this instant is 13:05:07 UTC. The name must use
    // the zone passed in, with padded digits: 090507, not 130507.
    const Date at = dateFromCivil({{2026, 3, 10}, 9, 5, 7}, "America/New_York");
    EXPECT_EQ(metricsFileName(at, "America/New_York"), "Plimsy for Mac metrics 2026-03-10 090507.json");

    plimsy::testing::ScratchDir scratch;
    // The test doesn't create the state folder first, so the write has to make it along with the
    // metrics folder inside.
    auto written = writeMetricsFile(scratch.path() / "state", MetricsFacts{}, at, "UTC");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->parent_path(), scratch.path() / "state" / "metrics");
    EXPECT_TRUE(readFileIfPresent(*written));
    // A file where the folder should be: no file, no throw.
    writeFileAtomically(scratch.path() / "blocked", "x");
    EXPECT_EQ(writeMetricsFile(scratch.path() / "blocked", MetricsFacts{}, at, "UTC"), std::nullopt);
}

TEST(MetricsExport, ModelWritesIntoItsStateFolderWithoutRevealing) {
    plimsy::testing::ModelFixture fixture;
    fixture.arguments << "-PlimsyMacNoReveal"
                      << "YES";
    auto model = fixture.start();
    model->exportMetrics();
    // Stops the test here when nothing was written, since the lines below dereference the path.
    ASSERT_TRUE(model->metricsUrl());
    EXPECT_EQ(model->metricsUrl()->parent_path(), fixture.state() / "metrics");
    EXPECT_TRUE(model->metricsFileName().startsWith("Plimsy for Mac metrics "));
    auto json = nlohmann::json::parse(*readFileIfPresent(*model->metricsUrl()));
    EXPECT_EQ(json["paired"], false);
}

}  // namespace metrics_export_test
