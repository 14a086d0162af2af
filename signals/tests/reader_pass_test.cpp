// The one-pass Messages reads against the plain statements they replace: the full reader, the
// read cache's full read, the group threads and the book facts (read on their own or gathered
// from the cache's read) must give exactly the figures that the joins through the indexes give,
// on generated samples of several sizes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "people/handles/handle_key.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/book_facts_gathering.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/read_only_database.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_pass_test {

namespace fs = std::filesystem;
using testing::ScratchDir;
using Row = ReadOnlyDatabase::Row;

constexpr double kNinetyDays = 7'776'000;

std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

std::optional<double> dateOf(const Row& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    double value =
        row.type(column) == Row::integerType ? static_cast<double>(row.int64(column)) : row.float64(column);
    if (value == 0) return std::nullopt;
    return value;
}

struct HandleFigures {
    std::int64_t msgs = 0;
    std::int64_t sent = 0;
    std::int64_t last90 = 0;
    std::optional<AppleTime> last;
    bool operator==(const HandleFigures&) const = default;
};

struct ThreadFigures {
    std::optional<AppleTime> last;
    std::int64_t last90 = 0;
    bool operator==(const ThreadFigures&) const = default;
};

struct Figures {
    std::map<std::string, HandleFigures> handles;
    std::map<std::int64_t, ThreadFigures> threads;
    std::int64_t messageMark = 0;
    bool operator==(const Figures&) const = default;
};

void later(std::optional<AppleTime>& slot, AppleTime time) {
    if (!slot || *slot < time) slot = time;
}

// The reference: the plain statements, run on a snapshot under the same policy.
Figures referenceFigures(const ReadOnlyDatabase& db, Date now) {
    const AppleTime windowStart = *AppleTime::fromDate(now.adding(-kNinetyDays));
    std::map<std::int64_t, std::string> handles;
    db.each("select ROWID, id from handle", [&](const Row& row) {
        if (auto handle = keyingForm(row.string(1).value_or("")); handle && !handle->empty())
            handles[row.int64(0)] = *handle;
    });
    Figures figures;
    db.each("select ROWID, handle_id, date, is_from_me from message where handle_id > 0",
            [&](const Row& row) {
                figures.messageMark = std::max(figures.messageMark, row.int64(0));
                auto handle = handles.find(row.int64(1));
                std::optional<double> date = dateOf(row, 2);
                if (handle == handles.end() || !date) return;
                std::optional<AppleTime> time = AppleTime::fromMessagesDate(*date);
                if (!time) return;
                HandleFigures& entry = figures.handles[handle->second];
                ++entry.msgs;
                if (row.int64(3) != 0) ++entry.sent;
                if (*time >= windowStart) ++entry.last90;
                later(entry.last, *time);
            });
    // Threads are the group chats with a GUID and at least one known member.
    std::set<std::int64_t> withMembers;
    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where ch.style = 43",
        [&](const Row& row) {
            if (handles.contains(row.int64(1))) withMembers.insert(row.int64(0));
        });
    std::set<std::int64_t> chats;
    db.each("select ROWID, guid from chat where style = 43", [&](const Row& row) {
        if (!row.string(1).value_or("").empty() && withMembers.contains(row.int64(0)))
            chats.insert(row.int64(0));
    });
    db.each(
        "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
        "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43",
        [&](const Row& row) {
            if (!chats.contains(row.int64(0))) return;
            std::optional<double> date = dateOf(row, 1);
            std::optional<AppleTime> time = date ? AppleTime::fromMessagesDate(*date) : std::nullopt;
            if (!time) return;
            ThreadFigures& entry = figures.threads[row.int64(0)];
            later(entry.last, *time);
            if (*time >= windowStart) ++entry.last90;
        });
    return figures;
}

Figures figuresOf(const MacRead& read) {
    Figures figures;
    for (const auto& [handle, totals] : read.totals) {
        if (totals.msgs == 0) continue;
        figures.handles[handle] = {totals.msgs, totals.msgsMe, totals.msgs90d, totals.lastMsgAt};
    }
    for (const MacGroupThread& thread : read.threads) {
        if (thread.lastAt) figures.threads[thread.chatRowID] = {thread.lastAt, thread.msgs90d};
    }
    figures.messageMark = read.nextMarks.messageRowID;
    return figures;
}

// The book facts of the Messages database by the plain statements.
BookFacts referenceBookFacts(const ReadOnlyDatabase& db) {
    auto timeOf = [](const Row& row, int column) -> std::optional<Date> {
        std::optional<double> value = dateOf(row, column);
        if (!value || !std::isfinite(*value)) return std::nullopt;
        return Date::sinceReferenceDate(*value > 1e12 ? *value / 1e9 : *value);
    };
    std::map<std::int64_t, std::string> handles;
    db.each("select ROWID, id from handle", [&](const Row& row) {
        if (auto handle = HandleKey::normalize(row.string(1).value_or("")); handle && !handle->empty())
            handles[row.int64(0)] = *handle;
    });
    BookFacts facts;
    db.each(
        "select chj.handle_id, m.is_from_me, m.date from chat_message_join cmj join message m on m.ROWID = "
        "cmj.message_id join chat ch on ch.ROWID = cmj.chat_id join chat_handle_join chj on chj.chat_id = "
        "ch.ROWID where ch.style = 45",
        [&](const Row& row) {
            auto handle = handles.find(row.int64(0));
            std::optional<Date> at = timeOf(row, 2);
            if (handle != handles.end() && at) facts.handles[handle->second].add(row.int64(1) != 0, *at);
        });
    std::map<std::int64_t, std::optional<Date>> groups;
    db.each(
        "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where ch.style "
        "= 43",
        [&](const Row& row) { groups.emplace(row.int64(0), std::nullopt); });
    db.each(
        "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
        "join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43 and m.is_from_me = 1",
        [&](const Row& row) {
            auto group = groups.find(row.int64(0));
            std::optional<Date> at = timeOf(row, 1);
            if (group != groups.end() && at && (!group->second || *group->second < *at)) group->second = at;
        });
    for (const auto& [id, time] : groups) facts.groups.push_back(time);
    return facts;
}

// The book facts gathered from a full read of the read cache.
std::optional<BookFacts> gatheredBookFacts(const MacSources& sources, const fs::path& work, Date now) {
    MacReadCache cache;
    BookFactsGathering gathering(sources);
    cache.read(sources, work, &keyingForm, {now, std::nullopt, false}, &gathering);
    return gathering.take();
}

void execute(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Shapes the generator does not make: a join row whose message is gone, a message in two group
// chats, a message of a group chat stored out of ROWID order in the join table, a float date and
// a group message without a date.
void addJoinShapes(const fs::path& messages) {
    execute(
        messages,
        "insert into chat_message_join (chat_id, message_id) select ROWID, 999999999 from chat where style = "
        "43 "
        "limit 1;"
        "insert or ignore into chat_message_join (chat_id, message_id) select c.ROWID, j.message_id from "
        "chat c, "
        "(select message_id, chat_id from chat_message_join where chat_id in (select ROWID from chat where "
        "style = 43) order by message_id desc limit 3 offset 2) j where c.style = 43 and c.ROWID != "
        "j.chat_id;"
        "update message set date = cast(date as real) + 0.25 where ROWID in (select message_id from "
        "chat_message_join limit 5);"
        "update message set date = 0 where ROWID = (select max(message_id) from chat_message_join where "
        "chat_id "
        "in (select ROWID from chat where style = 43) and message_id < 999999999);");
}

struct SampleCase {
    const char* name;
    SampleSourceOptions options;
    bool extraShapes;
};

void PrintTo(const SampleCase& sample, std::ostream* out) {
    *out << sample.name;
}

class ReaderPass : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ReaderPass, FiguresEqualThePlainStatements) {
    const SampleCase& sample = GetParam();
    ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "root", sample.options);
    if (sample.extraShapes) addJoinShapes(summary.messagesFile);
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    MacSources sources;
    sources.messages = summary.messagesFile;

    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(summary.messagesFile, dir / "reference", std::nullopt,
                                                       ReadOnlyDatabase::Policy::metadata);
    const Figures expected = referenceFigures(copy, now);
    ASSERT_FALSE(expected.handles.empty());
    ASSERT_FALSE(expected.threads.empty());

    MacRead full = MacReader::read(sources, dir / "full", &keyingForm, {now, std::nullopt, false});
    EXPECT_EQ(figuresOf(full), expected);

    MacReadCache cache;
    MacRead cached = cache.read(sources, dir / "cached", &keyingForm, {now, std::nullopt, false});
    EXPECT_EQ(figuresOf(cached), expected);
    // The cache's marks of the join rows: the largest message id of a group chat's message row.
    std::int64_t lastJoinRow = 0;
    copy.each(
        "select cmj.message_id from chat_message_join cmj join message m on m.ROWID = cmj.message_id join "
        "chat "
        "ch on ch.ROWID = cmj.chat_id where ch.style = 43",
        [&](const Row& row) { lastJoinRow = std::max(lastJoinRow, row.int64(0)); });
    EXPECT_EQ(cache.lock().chat()->lastJoinRow, lastJoinRow);

    BookFacts facts = BookFactsReader::readInto(sources, dir / "book");
    BookFacts reference = referenceBookFacts(copy);
    EXPECT_EQ(facts.handles, reference.handles);
    EXPECT_EQ(facts.groups, reference.groups);
    EXPECT_EQ(gatheredBookFacts(sources, dir / "gathered", now), std::optional(facts));

    // With calls and address books too, the facts gathered from the cache's read are the facts'
    // own read, whole.
    const MacSources all = MacSources::locate(dir / "root");
    ASSERT_TRUE(all.calls);
    ASSERT_FALSE(all.addressBooks.empty());
    BookFacts own = BookFactsReader::readInto(all, dir / "own-all");
    ASSERT_TRUE(own.cards);
    EXPECT_EQ(gatheredBookFacts(all, dir / "gathered-all", now), std::optional(own));
}

TEST(ReaderPassBookFacts, WithoutTheJoinTableGatheredFactsEqualTheirOwnRead) {
    ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "root", SampleSourceOptions::tiny(6));
    execute(summary.messagesFile, "drop table chat_message_join;");
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    const MacSources all = MacSources::locate(dir / "root");
    BookFacts own = BookFactsReader::readInto(all, dir / "own");
    ASSERT_FALSE(own.handles.empty());
    EXPECT_EQ(gatheredBookFacts(all, dir / "gathered", now), std::optional(own));
}

TEST(ReaderPassBookFacts, NothingToTakeAfterAReadThatLeftASourceAlone) {
    ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "root", SampleSourceOptions::tiny(7));
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    const MacSources all = MacSources::locate(dir / "root");
    MacReadCache cache;
    cache.read(all, dir / "first", &keyingForm, {now, std::nullopt, false});
    {
        // Nothing changed: nothing is copied.
        BookFactsGathering gathering(all);
        cache.read(all, dir / "unchanged", &keyingForm, {now, std::nullopt, false}, &gathering);
        EXPECT_FALSE(gathering.take());
    }
    {
        // New messages: only the Messages database is copied (and read whole), so the facts,
        // which need every source's copy, are not there to take.
        appendMessages(dir / "root", 5, 8);
        BookFactsGathering gathering(all);
        cache.read(all, dir / "messages", &keyingForm, {now, std::nullopt, false}, &gathering);
        EXPECT_FALSE(gathering.take());
    }
    // A fresh cache reads it all again, and the facts can be taken, once.
    MacReadCache fresh;
    BookFactsGathering gathering(all);
    fresh.read(all, dir / "fresh", &keyingForm, {now, std::nullopt, false}, &gathering);
    EXPECT_EQ(gathering.take(), std::optional(BookFactsReader::readInto(all, dir / "own")));
    EXPECT_FALSE(gathering.take());
}

SampleSourceOptions wider() {
    SampleSourceOptions options = SampleSourceOptions::small(11);
    options.people = 600;
    options.messages = 60000;
    options.groupChats = 40;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReaderPass,
                         ::testing::Values(SampleCase{"tiny", SampleSourceOptions::tiny(3), false},
                                           SampleCase{"tinyShapes", SampleSourceOptions::tiny(4), true},
                                           SampleCase{"small", SampleSourceOptions::small(5), false},
                                           SampleCase{"wider", wider(), true}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

}  // namespace reader_pass_test
}  // namespace plimsy
