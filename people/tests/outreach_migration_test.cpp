/*
 * Turns old free-text reasons into topics, memberships and tries, and checks the result. parse
 * splits a text such as "Alumni third outreach" into a topic name and the number of tries already
 * made. run applies this to a list of reasons and a starting book, and returns the new book with a
 * count of the reasons moved. Try ids are built from subject, topic and index, and existing
 * memberships are left alone, so a second run changes nothing.
 */
#include <gtest/gtest.h>

#include "people/outreach/outreach_migration.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace outreach_migration_test {

using reconnecttest::kNewYork;
using reconnecttest::local;
namespace M = OutreachMigration;

const Date kNow = local(2026, 3, 20, 12);

TEST(OutreachMigrationTest, ParsingOrdinalReasons) {
    struct Case {
        const char* text;
        std::optional<M::Ordinal> parsed;
    };
    // The ordinal names the coming outreach, so the parsed count is one less: "4th" gives 3. The
    // suffix need not fit the number, as "3th" and "5st" show. First and zeroth are refused, and a
    // number too large to hold gives nothing instead of wrapping round.
    const std::vector<Case> table{
        {"Alumni second outreach", M::Ordinal{"Alumni", 1}},
        {"Spring Gala 4th Outreach", M::Ordinal{"Spring Gala", 3}},
        {"  Alumni   Second  OUTREACH ", M::Ordinal{"Alumni", 1}},
        {"Board 3th outreach", M::Ordinal{"Board", 2}},
        {"Board 5st outreach", M::Ordinal{"Board", 4}},
        {"Board fourth outreach", M::Ordinal{"Board", 3}},
        {"Gala 1st outreach", std::nullopt},
        {"Gala 0th outreach", std::nullopt},
        {"Gala th outreach", std::nullopt},
        {"Gala 2ndd outreach", std::nullopt},
        {"Gala 99999999999999999999th outreach", std::nullopt},
        {"second outreach", std::nullopt},
        {"Alumni outreach", std::nullopt},
        {"Alumni twentieth outreach", std::nullopt},
        {"Alumni second outreaches", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : table) EXPECT_EQ(M::parse(c.text), c.parsed) << c.text;

    EXPECT_EQ(M::topicName("Alumni third outreach"), "Alumni");
    EXPECT_EQ(M::topicName("  Ask  about it "), "Ask about it");
    EXPECT_EQ(M::topicName("   "), "   ");
    EXPECT_EQ(M::tryID("p:42", "alumni", 0), "mg|p:42|alumni|0");
}

TEST(OutreachMigrationTest, BusinessReasonsBecomeTopicsPersonalOnlyWithAnOrdinal) {
    // The first two reasons differ only in subject and in the business flag, and only the business
    // one moves. The third is personal but moves because it carries an ordinal. A reason without a
    // date is stamped kNow.
    const std::vector<M::Reason> reasons{
        {"p:1", "Ask about the new job", std::nullopt, false},
        {"p:2", "Ask about the new job", std::nullopt, true},
        {"p:42", "Alumni third outreach", local(2026, 3, 2, 8), false},
    };
    M::Result result = M::run(reasons, OutreachBook{}, kNow, kNewYork);
    EXPECT_EQ(result.moved, 2);
    const OutreachBook& book = result.book;

    EXPECT_EQ(book.topics.at("ask about the new job"),
              (OutreachTopic{"ask about the new job", "Ask about the new job", 7, kNow, kNow}));
    EXPECT_EQ(book.members.at("p:2|ask about the new job"),
              (OutreachMember{"p:2", "ask about the new job", kNow, true, false, kNow}));
    EXPECT_FALSE(book.members.contains("p:1|ask about the new job"));

    const Date set = local(2026, 3, 2, 8);
    EXPECT_EQ(book.topics.at("alumni"), (OutreachTopic{"alumni", "Alumni", 7, set, set}));
    EXPECT_EQ(book.members.at("p:42|alumni"), (OutreachMember{"p:42", "alumni", set, true, false, set}));
    ASSERT_EQ(book.tries.size(), 2u);
    // "third" means two earlier tries, indexed 0 and 1, both on the day the reason was set.
    for (const char* id : {"mg|p:42|alumni|0", "mg|p:42|alumni|1"})
        EXPECT_EQ(book.tries.at(id), (OutreachTry{id, "p:42", "alumni", "2026-03-02",
                                                  OutreachTry::Source::migration, set, false}));

    // A second run changes nothing.
    M::Result again = M::run(reasons, book, kNow.adding(999), kNewYork);
    EXPECT_EQ(again.moved, 0);
    EXPECT_EQ(again.book, book);
    EXPECT_TRUE(M::reasonIsTopic("Alumni third outreach", "p:42", book));
    // The topic exists, but p:1 has no membership on it, so for that subject the reason has not
    // become a topic.
    EXPECT_FALSE(M::reasonIsTopic("Alumni third outreach", "p:1", book));
    EXPECT_FALSE(M::reasonIsTopic("   ", "p:42", book));
    EXPECT_EQ(M::run({}, book, kNow, kNewYork).book, book);
}

TEST(OutreachMigrationTest, FirstSubjectNamesTheTopicAndExistingEntriesStay) {
    const Date early = local(2026, 1, 5);
    const Date late = local(2026, 2, 5);
    // p:7 comes first in the list, yet the name and createdAt come from p:3, so list order does
    // not decide them.
    M::Result result =
        M::run({{"p:7", "Alumni", late, true}, {"p:3", "ALUMNI second outreach", early, false}},
               OutreachBook{}, kNow, kNewYork);
    EXPECT_EQ(result.moved, 2);
    EXPECT_EQ(result.book.topics.at("alumni").name, "ALUMNI");
    EXPECT_EQ(result.book.topics.at("alumni").createdAt, early);
    EXPECT_TRUE(result.book.members.contains("p:7|alumni"));

    // An existing topic keeps its name and stamps; an off membership blocks the reason whole.
    OutreachBook book;
    book.topics["alumni"] = OutreachTopic{"alumni", "The Alumni", 14, early, early};
    book.members["p:3|alumni"] = OutreachMember{"p:3", "alumni", early, false, false, early};
    M::Result blocked = M::run({{"p:3", "Alumni third outreach", late, true}}, book, kNow, kNewYork);
    EXPECT_EQ(blocked.moved, 0);
    EXPECT_EQ(blocked.book, book);
}

}  // namespace outreach_migration_test
}  // namespace plimsy
