// The legacy head-start file, join rows and the join of rows to people.
#include <gtest/gtest.h>

#include <limits>

#include "people/base/json.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_file.h"
#include "people/headstart/head_start_join.h"
#include "people/repository/orbit_error.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace headstart_join_test {

// The legacy fixture's fingerprint and row keys depend on this exact string, so changing it means
// producing headstart/legacy.json again.
constexpr const char* kLegacyCode = "abcdefghjkmnpqrstuvw";
// Any text works here, as long as keyOf and the join under test are given the same salt; no
// fixture depends on it.
constexpr const char* kSalt = "the salt";

NormalizedHandle phone(const std::string& value) {
    return {HandleKind::phone, value};
}
NormalizedHandle email(const std::string& value) {
    return {HandleKind::email, value};
}

// The result is dereferenced unchecked, so pass only handles that can be keyed. A text such as "no
// digits" does not belong here.
std::string keyOf(const std::string& handle) {
    return *HandleKey::keyForRaw(kSalt, handle);
}

// Fields not set here keep their defaults. Tests that only count rows leave msgs at 0; those that
// check sums pass a value.
HeadStartJoinRow joinRow(const std::string& handle, std::int64_t msgs = 0) {
    HeadStartJoinRow row;
    row.h = keyOf(handle);
    row.msgs = msgs;
    return row;
}

TEST(HeadStartLegacyFile, DecodesTheFixture) {
    HeadStartFile file = HeadStartFile::decode(testing::fixture("people", "headstart/legacy.json"));
    EXPECT_EQ(file.schema, "plimsy-signals/0");
    // The fingerprint and keys were made by Python's hashlib/hmac with the code as the salt.
    EXPECT_EQ(file.salt_fingerprint, HeadStartScheme::fingerprint(kLegacyCode));
    // This must stop the test on failure, because the lines below index rows 0 and 1.
    ASSERT_EQ(file.rows.size(), 2u);
    // The salted input is the bare ten digits. The next check reaches the same key from "+1 (555)
    // 123-4567", so keying drops the punctuation and the leading 1 before hashing.
    EXPECT_EQ(file.rows[0].h, HeadStartScheme::salted(kLegacyCode, "5551234567"));
    EXPECT_EQ(file.rows[0].h, HeadStartScheme::key(kLegacyCode, phone("+1 (555) 123-4567")));
    EXPECT_EQ(file.rows[1].h, HeadStartScheme::key(kLegacyCode, email("Anna@Example.com")));

    // A row holding only its key reads as zero counts and absent optionals.
    const HeadStartFile::Row& bare = file.rows[0];
    // Comparing against a row with only h set covers every field at once, so a stray value in one
    // that has no check of its own still fails.
    HeadStartFile::Row expected;
    expected.h = bare.h;
    EXPECT_EQ(bare, expected);
    HeadStartJoinRow fromBare(bare);
    // The arguments after the key are calls, calls out, messages, messages from me, the 90-day
    // window, group chats, last day, created day and last-message day. Missing counts become 0,
    // but a missing window stays absent, which the join treats differently from 0.
    EXPECT_EQ(fromBare, HeadStartJoinRow(bare.h, 0, 0, 0, 0, std::nullopt, 0, std::nullopt, std::nullopt,
                                         std::nullopt));

    const HeadStartFile::Row& full = file.rows[1];
    EXPECT_EQ(full.calls_out, std::nullopt);  // null reads as absent
    // The null calls_out turns into 0 here, while the window keeps its value of 2.
    EXPECT_EQ(HeadStartJoinRow(full),
              HeadStartJoinRow(full.h, 4, 0, 9, 3, 2, 1, "2024-05-01", "2020-01-15", std::nullopt));
    // One row with a window is enough: row 0 has none, row 1 does.
    EXPECT_TRUE(file.isWindowed());
}

TEST(HeadStartLegacyFile, SchemaAndShape) {
    try {
        // Everything but the schema is well formed, so the schema alone can cause the refusal. If
        // decode returns, FAIL ends the test.
        HeadStartFile::decode(R"({"schema":"plimsy-signals/1","salt_fingerprint":"x","rows":[]})");
        FAIL() << "another schema must be refused";
    } catch (const OrbitError& error) {
        EXPECT_EQ(error, OrbitError::badHeadStartFile("schema plimsy-signals/1"));
    }
    HeadStartFile empty =
        HeadStartFile::decode(R"({"schema":"plimsy-signals/0","salt_fingerprint":"x","rows":[]})");
    // A file without rows is valid. It has no row to carry a window, and without generated_at the
    // date is absent rather than an error.
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_FALSE(empty.isWindowed());
    EXPECT_EQ(empty.generatedAt(), std::nullopt);

    // No rule beyond the shape: odd keys, negative counts and repeats pass.
    HeadStartFile odd = HeadStartFile::decode(
        R"({"schema":"plimsy-signals/0","salt_fingerprint":"x","rows":[{"h":"A","calls":-3},{"h":"A","msgs_90d":1}]})");
    EXPECT_EQ(odd.rows[0].calls, -3);
    EXPECT_TRUE(odd.isWindowed());  // only the last row carries the window

    // Each text breaks the shape in one way: no text, an array at the root, a missing fingerprint,
    // missing rows, a row without h, and a count given as a string. These raise JsonError, whereas
    // a wrong schema raises OrbitError.
    for (const char* bad :
         {"", "[]", R"({"salt_fingerprint":"x","rows":[]})", R"({"schema":"plimsy-signals/0","rows":[]})",
          R"({"schema":"plimsy-signals/0","salt_fingerprint":"x","rows":[{"calls":1}]})",
          R"({"schema":"plimsy-signals/0","salt_fingerprint":"x","rows":[{"h":"a","calls":"1"}]})"}) {
        EXPECT_THROW(HeadStartFile::decode(bad), json::JsonError) << bad;
    }
}

TEST(HeadStartLegacyFile, GeneratedAtReadsNineteenCharactersInTheCurrentZone) {
    // Only generated_at is set, and no JSON is decoded, so the checks exercise the date reading
    // alone.
    auto at = [](const char* text) {
        HeadStartFile file;
        file.generated_at = text;
        return file.generatedAt();
    };
    // The expected dates are built in the same zone that generatedAt uses, so the test does not
    // depend on the machine's setting.
    const std::string zone = currentTimeZoneId();
    auto local = [&](int day, int hour, int minute, int second) {
        return dateFromCivil(CivilDateTime{CivilDate{2024, 5, day}, hour, minute, second}, zone);
    };
    // A day without a time reads as midnight, and a time without seconds reads as second 0.
    EXPECT_EQ(at("2024-05-07"), local(7, 0, 0, 0));
    EXPECT_EQ(at("2024-05-07T10:30"), local(7, 10, 30, 0));
    EXPECT_EQ(at("2024-05-07T10:30:15"), local(7, 10, 30, 15));
    // The zone and fractions after the nineteenth character are never read.
    EXPECT_EQ(at("2024-05-07T10:30:15+02:00"), local(7, 10, 30, 15));
    EXPECT_EQ(at("2024-05-07T10:30:15.900Z"), local(7, 10, 30, 15));
    // An hour without minutes refuses the whole text; it does not fall back to the day.
    EXPECT_EQ(at("2024-05-07T10"), std::nullopt);
    EXPECT_EQ(at("07.05.2024"), std::nullopt);
    // The pattern fits, but February 2024 has 29 days, so the calendar check refuses it.
    EXPECT_EQ(at("2024-02-30"), std::nullopt);
}

TEST(HeadStartJoinRows, FromABundleRowKeepsTheWindowAndLastMessageDay) {
    HeadStartBundle::Row row;
    row.h = "k";
    row.msgs = 2;
    row.last_msg_at = "2024-05-01";
    HeadStartJoinRow joined(row);
    // A bundle row's window is a plain count, so it arrives as a present 0. A legacy row that
    // lacks the field gives an absent one instead.
    EXPECT_EQ(joined.msgs90d, 0);  // present even when 0
    EXPECT_EQ(joined.lastMsgAt, "2024-05-01");
    // Two conversions of the same row must hash alike for the join row to work as a key in hashed
    // containers.
    EXPECT_EQ(std::hash<HeadStartJoinRow>{}(joined), std::hash<HeadStartJoinRow>{}(HeadStartJoinRow(row)));
}

TEST(HeadStartJoin, AttributesRowsAndCountsEveryRowOnce) {
    std::vector<HeadStartJoin::Person> people = {
        {"ann", {phone("+15551234567"), email("ann@example.com")}},
        {"bob", {phone("5559876543"), phone("+1 555 987 6543")}},  // one number in two spellings
        {"cat", {phone("5550001111")}},
        {"dan", {phone("(555) 000-1111"), phone("no digits"), email("   ")}},  // shares cat's number
        {"eve", {phone("5552223333")}},
    };
    // Own handles take precedence over people: the number shared with eve counts as a self row and
    // gives her nothing.
    std::vector<NormalizedHandle> own = {phone("5552223333"), email("me@example.com")};
    std::vector<HeadStartJoinRow> rows = {
        joinRow("5551234567", 3),  joinRow("ann@example.com", 2),  // ann, two rows
        joinRow("5559876543", 1),                                  // bob: matched despite two spellings
        joinRow("5550001111", 9),                                  // cat and dan: ambiguous
        joinRow("5552223333", 4),                                  // the user's own, though eve has it too
        joinRow("me@example.com"),                                 // own
        joinRow("5554445555"),                                     // nobody's
        HeadStartJoinRow{},                                        // an empty key
    };
    // The four counters split the eight rows without overlap: 3 matched, 1 ambiguous, 2 own and 2
    // unmatched.
    HeadStartJoin::Result result = HeadStartJoin::join(rows, kSalt, people, own);
    EXPECT_EQ(result.matchedRows, 3);
    EXPECT_EQ(result.ambiguousRows, 1);
    EXPECT_EQ(result.selfRows, 2);
    EXPECT_EQ(result.unmatchedRows, 2);
    // Only people with a matched row get an entry, so cat, dan and eve are missing here rather
    // than present with zeros.
    ASSERT_EQ(result.perPerson.size(), 2u);
    // Her phone row gives 3 and her email row gives 2.
    EXPECT_EQ(result.perPerson.at("ann").msgs, 5);
    EXPECT_EQ(result.perPerson.at("bob").msgs, 1);

    // The vector type is spelled out because join also accepts a HeadStartFile, and a bare {}
    // could mean either.
    EXPECT_EQ(HeadStartJoin::join(std::vector<HeadStartJoinRow>{}, kSalt, people, own),
              HeadStartJoin::Result{});
}

TEST(HeadStartJoin, SumsAPersonsRows) {
    std::vector<HeadStartJoin::Person> people = {{"ann", {phone("5551234567"), email("ann@example.com")}}};
    // The rows are taken by value and their keys overwritten, so both belong to ann and the
    // caller's copies stay reusable. The keys follow the position, so swapping the arguments also
    // swaps which handle each row uses.
    auto totalsOf = [&](HeadStartJoinRow a, HeadStartJoinRow b) {
        a.h = keyOf("5551234567");
        b.h = keyOf("ann@example.com");
        return HeadStartJoin::join({a, b}, kSalt, people, {}).perPerson.at("ann");
    };
    HeadStartJoinRow a("", 2, 1, 10, 4, 4, 3, "2024-05-01", "2020-02-02", "2024-04-30");
    HeadStartJoinRow b("", 1, 1, 5, 5, std::nullopt, 5, "2024-05-03", "2019-01-01", "2024-05-02");
    SignalTotals totals = totalsOf(a, b);
    // Counts add up across the rows: calls 2 + 1, calls out 1 + 1, messages 10 + 5, messages from
    // me 4 + 5.
    EXPECT_EQ(totals.calls, 3);
    EXPECT_EQ(totals.callsOut, 2);
    EXPECT_EQ(totals.msgs, 15);
    EXPECT_EQ(totals.msgsFromMe, 9);
    EXPECT_EQ(totals.msgs90d, 4);     // a row without the window leaves it as it was
    EXPECT_EQ(totals.groupChats, 5);  // the largest, not the sum
    // Last days take the later of the two, while the created day takes the earlier.
    EXPECT_EQ(totals.lastAt, DayNumber::fromIso("2024-05-03"));
    EXPECT_EQ(totals.macCreatedAt, DayNumber::fromIso("2019-01-01"));
    EXPECT_EQ(totals.macLastMsgAt, DayNumber::fromIso("2024-05-02"));
    // Join rows do not feed these two fields, so they keep their defaults.
    EXPECT_EQ(totals.calendarEvents, 0);
    EXPECT_EQ(totals.lastMessageAt, std::nullopt);

    // Neither row windowed: the window stays absent. Days that do not read are skipped.
    a.msgs90d.reset();
    // This row held the later last day and the earlier created day, so the results below must fall
    // back to the other row's days.
    b.lastAt = "not a day";
    b.createdAt = "2024-13-01";
    totals = totalsOf(a, b);
    EXPECT_EQ(totals.msgs90d, std::nullopt);
    EXPECT_EQ(totals.lastAt, DayNumber::fromIso("2024-05-01"));
    EXPECT_EQ(totals.macCreatedAt, DayNumber::fromIso("2020-02-02"));

    // Messages without a last-message day clear the person's day, whatever other rows gave.
    b.lastMsgAt.reset();
    // Row b still has 5 messages but no day for them. Both orders are tried because the clearing
    // must not depend on which row comes first.
    EXPECT_EQ(totalsOf(a, b).macLastMsgAt, std::nullopt);
    EXPECT_EQ(totalsOf(b, a).macLastMsgAt, std::nullopt);
    // A row without messages leaves the day alone.
    b.msgs = 0;
    EXPECT_EQ(totalsOf(a, b).macLastMsgAt, DayNumber::fromIso("2024-04-30"));
}

TEST(HeadStartJoin, SumsOfForgedCountsSaturate) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::vector<HeadStartJoin::Person> people = {{"ann", {phone("5551234567"), email("ann@example.com")}}};
    // Together with the next row this overflows each sum: max + 1 for calls, max - 1 + 7 for
    // messages, and -5 + min for messages from me. Signed overflow is undefined in C++, so the
    // join has to clamp to the nearest limit.
    HeadStartJoinRow a("", max, max, max - 1, -5, max, 0, {}, {}, {});
    HeadStartJoinRow b("", 1, max, 7, min, 1, 0, {}, {}, {});
    a.h = keyOf("5551234567");
    b.h = keyOf("ann@example.com");
    SignalTotals totals = HeadStartJoin::join({a, b}, kSalt, people, {}).perPerson.at("ann");
    EXPECT_EQ(totals.calls, max);
    EXPECT_EQ(totals.callsOut, max);
    EXPECT_EQ(totals.msgs, max);
    EXPECT_EQ(totals.msgsFromMe, min);
    EXPECT_EQ(totals.msgs90d, max);
}

TEST(HeadStartJoin, LegacyEntryKeysWithTheCode) {
    HeadStartFile file = HeadStartFile::decode(testing::fixture("people", "headstart/legacy.json"));
    // The handles are spelled differently from those in the decoding test, so matching depends on
    // both sides being normalized before keying.
    std::vector<HeadStartJoin::Person> people = {{"ann", {email("anna@example.com")}},
                                                 {"bob", {phone("+1 555 123 4567")}}};
    HeadStartJoin::Result result = HeadStartJoin::join(file, kLegacyCode, people, {});
    EXPECT_EQ(result.matchedRows, 2);
    EXPECT_EQ(result.perPerson.at("ann").calls, 4);
    EXPECT_EQ(result.perPerson.at("ann").msgs90d, 2);
    // His row holds only a key. The match still creates an entry, and the window stays absent.
    EXPECT_EQ(result.perPerson.at("bob").msgs90d, std::nullopt);
    // Under another code nothing matches.
    EXPECT_EQ(HeadStartJoin::join(file, "another code", people, {}).unmatchedRows, 2);
}

}  // namespace headstart_join_test
}  // namespace plimsy
