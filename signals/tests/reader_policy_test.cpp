// The column policies: the statement word checks, the authorizers on real copies, and the
// error texts of the readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signals/reading/column_policy.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_policy_test {

using testing::FixtureDb;
using testing::ScratchDir;

// The text the check throws, or "" when the statement passes.
template <class Check>
std::string refusal(Check check, const std::string& sql) {
    try {
        check(sql);
        return "";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::forbiddenRead);
        return error.what();
    }
}

TEST(ReaderPolicy, MetadataWordCheck) {
    struct Case {
        std::string sql;
        std::string refused;  // "" when it passes
    };
    const std::vector<Case> cases{
        {"select ROWID, handle_id, date, is_from_me from message where handle_id > 0", ""},
        {"select ROWID, text from message", "forbidden read: text in: select ROWID, text from message"},
        {"select count(*) from message", "forbidden read: select * in: select count(*) from message"},
        {"select * from handle", "forbidden read: select * in: select * from handle"},
        {"select m.TEXT from message m", "forbidden read: text in: select m.TEXT from message m"},
        // The first offending word decides: a forbidden word ahead of a star wins.
        {"select subject, count(*) from message",
         "forbidden read: subject in: select subject, count(*) from message"},
        {"select ZNOTE from ZABCDRECORD", "forbidden read: znote in: select ZNOTE from ZABCDRECORD"},
        {"select ZFIRSTNAME from ZABCDRECORD",
         "forbidden read: zfirstname in: select ZFIRSTNAME from ZABCDRECORD"},
        // Whole words only: a longer name that contains a forbidden word is the authorizer's business.
        {"select text_id, ROWID from message", ""},
        {"select ROWID, service from message", ""},
        {"pragma table_info(message)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(&MetadataPolicy::assertMetadataOnly, c.sql), c.refused) << c.sql;
}

TEST(ReaderPolicy, WiderPoliciesDropOnlyTheirWords) {
    const std::string names = "select Z_PK, ZFIRSTNAME, ZLASTNAME from ZABCDRECORD";
    EXPECT_EQ(refusal(&MacLocalNames::assertNamesOnly, names), "");
    EXPECT_EQ(refusal(&PeoplePolicy::assertAllowed, names), "");
    EXPECT_EQ(refusal(&MacLocalNames::assertNamesOnly, "select ZORGANIZATION from ZABCDRECORD"),
              "forbidden read: zorganization in: select ZORGANIZATION from ZABCDRECORD");
    EXPECT_EQ(refusal(&PeoplePolicy::assertAllowed, "select ZORGANIZATION from ZABCDRECORD"), "");
    EXPECT_EQ(refusal(&PeoplePolicy::assertAllowed, "select znote from zabcdrecord"),
              "forbidden read: znote in: select znote from zabcdrecord");
    EXPECT_EQ(refusal(&MacLocalNames::assertNamesOnly, "select count(*) from ZABCDRECORD"),
              "forbidden read: select * in: select count(*) from ZABCDRECORD");
    EXPECT_EQ(refusal(&PeoplePolicy::assertAllowed, "select text from message"),
              "forbidden read: text in: select text from message");
}

TEST(ReaderPolicy, AllowListsIgnoreCase) {
    EXPECT_TRUE(MetadataPolicy::isAllowed("MESSAGE", "RowId"));
    EXPECT_TRUE(MetadataPolicy::isAllowed("ZCallRecord", "zoriginated"));
    EXPECT_FALSE(MetadataPolicy::isAllowed("message", "text"));
    // A column allowed elsewhere is not allowed on an unknown table.
    EXPECT_FALSE(MetadataPolicy::isAllowed("attachment", "rowid"));
    EXPECT_FALSE(MetadataPolicy::isAllowed("zabcdrecord", "zfirstname"));

    EXPECT_TRUE(MacLocalNames::isAllowed("ZABCDRECORD", "ZFIRSTNAME"));
    EXPECT_FALSE(MacLocalNames::isAllowed("ZABCDRECORD", "ZMIDDLENAME"));
    EXPECT_FALSE(MacLocalNames::isAllowed("ZABCDRECORD", "ZORGANIZATION"));

    EXPECT_TRUE(PeoplePolicy::isAllowed("ZABCDRECORD", "ZFIRSTNAME"));
    EXPECT_TRUE(PeoplePolicy::isAllowed("zabcdpostaladdress", "zstate"));
    EXPECT_FALSE(PeoplePolicy::isAllowed("zabcdpostaladdress", "zstreet"));
    EXPECT_FALSE(PeoplePolicy::isAllowed("zabcdnote", "ztext"));
    EXPECT_TRUE(PeoplePolicy::isAllowedTable("ZABCDPOSTALADDRESS"));
    EXPECT_FALSE(MetadataPolicy::allowed().contains("zabcdpostaladdress"));
}

TEST(ReaderPolicy, AuthorizerAnswers) {
    // Action codes: 20 read, 21 select, 22 transaction, 31 function, 33 recursive, 19 pragma,
    // 24 attach, 32 savepoint, 18 insert.
    for (int allowedAction : {21, 22, 31, 33})
        EXPECT_EQ(MetadataPolicy::authorizer(nullptr, allowedAction, nullptr, nullptr, nullptr, nullptr), 0);
    for (int deniedAction : {19, 24, 32, 18, 34, 99})
        EXPECT_EQ(MetadataPolicy::authorizer(nullptr, deniedAction, "message", "rowid", nullptr, nullptr), 1);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, "message", "ROWID", "main", nullptr), 0);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, "message", "text", "main", nullptr), 1);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, "message", "", "main", nullptr), 0);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, "attachment", "", "main", nullptr), 1);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, nullptr, "rowid", "main", nullptr), 1);
    EXPECT_EQ(MetadataPolicy::authorizer(nullptr, 20, "message", nullptr, "main", nullptr), 1);

    EXPECT_EQ(MacLocalNames::authorizer(nullptr, 20, "zabcdrecord", "zfirstname", "main", nullptr), 0);
    EXPECT_EQ(MacLocalNames::authorizer(nullptr, 20, "zabcdrecord", "zmiddlename", "main", nullptr), 1);
    EXPECT_EQ(MacLocalNames::authorizer(nullptr, 20, "zabcdpostaladdress", "", "main", nullptr), 1);
    EXPECT_EQ(PeoplePolicy::authorizer(nullptr, 20, "zabcdpostaladdress", "", "main", nullptr), 0);
    EXPECT_EQ(PeoplePolicy::authorizer(nullptr, 20, "zabcdnote", "", "main", nullptr), 1);
    EXPECT_EQ(PeoplePolicy::authorizer(nullptr, 32, nullptr, nullptr, nullptr, nullptr), 1);
}

// A statement that passes the word check still cannot read outside the policy: SQLite refuses
// to prepare it, and the refusal is a forbidden read with SQLite's message.
TEST(ReaderPolicy, SnapshotRefusesWhatTheWordCheckLetsThrough) {
    ScratchDir dir;
    {
        FixtureDb db(dir / "src" / "chat.db");
        db.exec(testing::kMessagesSchema);
        db.exec(
            "insert into handle (id) values ('+15551234567');"
            "insert into message (guid, text, handle_id, date, service) values ('g', 'secret words', 1, 1, "
            "'SMS')");
    }
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt,
                                                       ReadOnlyDatabase::Policy::metadata);
    auto run = [&](const std::string& sql) -> std::string {
        try {
            copy.each(sql, [](const ReadOnlyDatabase::Row&) {});
            return "ran";
        } catch (const MacSignalsError& error) {
            return error.kind() == MacSignalsError::Kind::forbiddenRead
                       ? error.what()
                       : "other: " + std::string(error.what());
        }
    };
    EXPECT_EQ(run("select ROWID, handle_id, date, is_from_me from message where handle_id > 0"), "ran");
    EXPECT_EQ(run("select ROWID, service from message"),
              "forbidden read: access to message.service is prohibited");
    EXPECT_EQ(run("pragma table_info(message)"), "forbidden read: not authorized");
    EXPECT_EQ(run("attach database 'x.db' as x"), "forbidden read: not authorized");
    EXPECT_EQ(run("select ROWID, text from message"),
              "forbidden read: text in: select ROWID, text from message");
    // No way around the check through a view or a sub-select either.
    EXPECT_EQ(run("select t from (select message.text as t from message)"),
              "forbidden read: text in: select t from (select message.text as t from message)");
    EXPECT_EQ(run("select ROWID, cache_roomnames from message"),
              "forbidden read: access to message.cache_roomnames is prohibited");
    EXPECT_EQ(run("select id, service from handle"),
              "forbidden read: access to handle.service is prohibited");
    // A failure of each() leaves the copy usable.
    EXPECT_EQ(run("select ROWID from message"), "ran");
    EXPECT_EQ(run("select nonsense from"), "other: sqlite: incomplete input");
}

TEST(ReaderPolicy, ErrorTextsAndEquality) {
    EXPECT_STREQ(MacSignalsError::forbiddenRead("x").what(), "forbidden read: x");
    EXPECT_STREQ(MacSignalsError::sqlite("disk I/O error").what(), "sqlite: disk I/O error");
    EXPECT_STREQ(MacSignalsError::contract("rows").what(), "bundle: rows");
    EXPECT_STREQ(MacSignalsError::noSources().what(), "no Messages or call history found");
    EXPECT_STREQ(MacSignalsError::notPaired().what(), "not paired");
    EXPECT_EQ(MacSignalsError::sqlite("a"), MacSignalsError::sqlite("a"));
    EXPECT_NE(MacSignalsError::sqlite("a"), MacSignalsError::forbiddenRead("a"));
    EXPECT_NE(MacSignalsError::sqlite("a"), MacSignalsError::sqlite("b"));
    EXPECT_EQ(MacSignalsError::sqlite("a").detail(), "a");
}

}  // namespace reader_policy_test
}  // namespace plimsy
