// Tag counts: distinct tags per person, most carried first, ties alphabetical ignoring case.
#include <gtest/gtest.h>

#include "signals/navigation/mac_tag_counts.h"

using namespace plimsy;

namespace mac_tag_counts_test {

// Only the tags are set, as they are all these cases vary.
MacPersonRow taggedRow(std::vector<std::string> tags) {
    MacPersonRow row;
    row.tags = std::move(tags);
    return row;
}

// The first real case has "a" twice in one row and once in the next, which gives 2 and not 3, and
// the empty tag gets no entry. Case is ignored only for ordering ties: "Work" and "work" remain
// two tags with counts of their own.
TEST(MacTagCounts, CountsEachPersonOncePerTagAndSortsByCountThenName) {
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::vector<MacTagCount> counts;
    } cases[] = {
        {"nobody", {}, {}},
        {"repeats and the empty tag", {{"a", "a", ""}, {"a", "b"}}, {{"a", 2}, {"b", 1}}},
        {"ties ignore case",
         {{"beta", "Alpha", "gamma"}, {"delta"}},
         {{"Alpha", 1}, {"beta", 1}, {"delta", 1}, {"gamma", 1}}},
        {"exact text: two tags differing in case",
         {{"Work"}, {"work"}, {"work"}},
         {{"work", 2}, {"Work", 1}}},
        {"most first", {{"z"}, {"z", "y"}, {"z", "y", "x"}}, {{"z", 3}, {"y", 2}, {"x", 1}}},
        {"only empty tags", {{""}, {"", ""}}, {}},
    };
    // Each inner list of tags becomes one person, so a count can be at most the number of lists.
    for (const auto& c : cases) {
        std::vector<MacPersonRow> rows;
        for (const auto& tags : c.rows) rows.push_back(taggedRow(tags));
        EXPECT_EQ(MacNav::tagCounts(rows), c.counts) << c.name;
    }
}

}  // namespace mac_tag_counts_test
