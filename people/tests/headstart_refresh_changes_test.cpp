// How group threads and stars changed between two reads, and the line that says so.
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/headstart/refresh_changes.h"

namespace plimsy {
namespace headstart_refresh_changes_test {

using Shape = RefreshChanges::Shape;

// Takes the counts in the order threads, then stars, so the line tests can state a result directly
// without building two lists of shapes.
RefreshChanges changes(std::int64_t threads, std::int64_t stars) {
    return {threads, stars};
}

// Each row gives two reads and the counts expected between them. A thread adds at most one to the
// first count, however many of its facts differ, and a star set, lost or gone with its thread is
// counted apart.
TEST(HeadStartRefreshChanges, Counting) {
    struct Case {
        const char* name;
        std::vector<Shape> before;
        std::vector<Shape> after;
        RefreshChanges expected;
    };
    // A name that appears or disappears is no change by itself, since one side has nothing to
    // compare. In the fourth row the thread counts because members went from 3 to 4, not because
    // the name went. In the last row the later entry for "a" (9, unstarred) replaces the earlier
    // one and equals the new read, which gives 0 and 0; comparing the first entry would give 1 and
    // 1.
    const Case cases[] = {
        {"nothing", {}, {}, {0, 0}},
        {"unchanged", {{"a", "Climbing", 3, true}}, {{"a", "Climbing", 3, true}}, {0, 0}},
        {"name added", {{"a", std::nullopt, 3, false}}, {{"a", "Climbing", 3, false}}, {0, 0}},
        {"name dropped, members changed",
         {{"a", "Climbing", 3, false}},
         {{"a", std::nullopt, 4, false}},
         {1, 0}},
        {"renamed", {{"a", "Climbing", 3, false}}, {{"a", "climbing", 3, false}}, {1, 0}},
        {"renamed and resized counts once", {{"a", "A", 3, false}}, {{"a", "B", 5, false}}, {1, 0}},
        {"star and members", {{"a", "A", 3, false}}, {{"a", "A", 4, true}}, {1, 1}},
        {"starred one gone", {{"a", "A", 3, true}}, {}, {1, 1}},
        {"unstarred one gone", {{"a", "A", 3, false}}, {}, {1, 0}},
        {"new starred", {}, {{"b", std::nullopt, 2, true}}, {1, 1}},
        {"only the last of an id counts",
         {{"a", "A", 3, true}, {"a", "A", 9, false}},
         {{"a", "A", 9, false}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefreshChanges::between(c.before, c.after), c.expected) << c.name;
    }
}

// With no changes there is no line at all, not an empty one. The word "changed" moves to the stars
// when no thread changed, and the locale decides the digit grouping.
TEST(HeadStartRefreshChanges, Line) {
    EXPECT_EQ(changes(0, 0).line("en_US"), std::nullopt);
    EXPECT_TRUE(changes(0, 0).isEmpty());
    EXPECT_FALSE(changes(0, 1).isEmpty());
    EXPECT_EQ(changes(1, 0).line("en_US"), "1 group thread changed");
    EXPECT_EQ(changes(3, 0).line("en_US"), "3 group threads changed");
    EXPECT_EQ(changes(3, 2).line("en_US"), "3 group threads changed \u00B7 2 \u2605");
    EXPECT_EQ(changes(0, 2).line("en_US"), "2 \u2605 changed");
    EXPECT_EQ(changes(1234, 5678).line("en_US"), "1,234 group threads changed \u00B7 5,678 \u2605");
    EXPECT_EQ(changes(1234, 0).line("de_DE"), "1.234 group threads changed");
    EXPECT_TRUE(changes(2, 0).line().has_value());
}

// Keys come out in alphabetical order, so the encoded text can be compared exactly. An absent name
// is left out on writing, while reading takes a null name as absent too. The other fields are
// required: leaving out "pinned" or "stars" throws.
TEST(HeadStartRefreshChanges, Json) {
    Shape named{"a", "Climbing", 3, true};
    Shape unnamed{"b", std::nullopt, 2, false};
    EXPECT_EQ(json::encode(nlohmann::json(named)),
              R"({"id":"a","members":3,"name":"Climbing","pinned":true})");
    EXPECT_EQ(json::encode(nlohmann::json(unnamed)), R"({"id":"b","members":2,"pinned":false})");
    EXPECT_EQ(nlohmann::json(named).get<Shape>(), named);
    EXPECT_EQ(nlohmann::json(unnamed).get<Shape>(), unnamed);
    EXPECT_EQ(json::decode(R"({"id":"b","members":2,"name":null,"pinned":false})").get<Shape>(), unnamed);
    EXPECT_THROW(json::decode(R"({"id":"b","members":2})").get<Shape>(), json::JsonError);

    RefreshChanges changes{2, 1};
    EXPECT_EQ(json::encode(nlohmann::json(changes)), R"({"stars":1,"threads":2})");
    EXPECT_EQ(nlohmann::json(changes).get<RefreshChanges>(), changes);
    EXPECT_THROW(json::decode(R"({"threads":2})").get<RefreshChanges>(), json::JsonError);
}

}  // namespace headstart_refresh_changes_test
}  // namespace plimsy
