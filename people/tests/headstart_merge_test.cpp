// The stored head-start base, folding bundles into it, new evidence, and the preview value.
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/headstart/head_start_merge.h"
#include "people/headstart/head_start_preview.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace headstart_merge_test {

using Outcome = HeadStartMerge::Outcome;

// Merging stores the salt as handed in, so tests compare it with the base's salt directly.
constexpr const char* kSalt = "2fca434af135428661061db9bf5fc6c8ec2d7094687d425f0e5c56e3df635973";

// Repeating one character gives a full-length key that sorts in the order of its letter, which the
// sorting test relies on.
std::string key(char c) {
    return std::string(32, c);
}

HeadStartBundle::Row row(char c, std::int64_t msgs) {
    HeadStartBundle::Row out;
    out.h = key(c);
    out.msgs = msgs;
    return out;
}

// The only difference between the two kinds is the start date: present makes a delta, absent makes
// a full bundle. The creation time 1715066100 is 2024-05-07T07:15:00Z, the text the tests expect
// in generatedAt.
HeadStartBundle bundle(std::vector<HeadStartBundle::Row> rows, bool delta,
                       const std::string& nonce = "00112233445566778899aabbccddeeff",
                       const std::string& fingerprint = "ce5ff0c7") {
    HeadStartBundle out(nonce, fingerprint, Date::since1970(1715066100),
                        delta ? std::optional<Date>(Date::since1970(1714000000)) : std::nullopt, {},
                        std::move(rows), std::nullopt, std::vector<HeadStartBundle::Thread>{}, std::nullopt,
                        "UTC");
    // Validating here makes a badly built bundle fail in the helper rather than inside the merge
    // under test.
    out.validate();
    return out;
}

// EXPECT_EQ does not stop the test, so an outcome without a base yields an empty one instead of a
// dereference of nothing.
HeadStartBase baseOf(const Outcome& outcome) {
    EXPECT_EQ(outcome.kind, Outcome::Kind::applied);
    return outcome.base.value_or(HeadStartBase{});
}

TEST(HeadStartMerge, FullBundleReplacesAnyBase) {
    // Every field differs from the incoming bundle, so anything carried over from the old base
    // would show. This base is built directly and never passes through validate.
    HeadStartBase old{"00000000",
                      "ffffffffffffffffffffffffffffffff",
                      "old salt",
                      "2024-01-01T00:00:00Z",
                      {{key('z'), row('z', 1)}}};
    Outcome outcome = HeadStartMerge::apply(bundle({row('a', 1), row('b', 2)}, false), kSalt, old);
    HeadStartBase base = baseOf(outcome);
    // With a full bundle both incoming rows count as changed; the dropped row z is not counted.
    EXPECT_EQ(outcome.changedRows, 2);
    EXPECT_EQ(base.fingerprint, "ce5ff0c7");
    EXPECT_EQ(base.nonce, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(base.salt, kSalt);
    EXPECT_EQ(base.generatedAt, "2024-05-07T07:15:00Z");
    EXPECT_EQ(base.rows.size(), 2u);
    EXPECT_FALSE(base.rows.contains(key('z')));

    // A full bundle needs no earlier base, and one without rows still applies. The result is an
    // empty base with 0 changes, not a request for a full read.
    Outcome empty = HeadStartMerge::apply(bundle({}, false), kSalt, std::nullopt);
    EXPECT_EQ(
        empty,
        Outcome::applied(
            HeadStartBase{"ce5ff0c7", "00112233445566778899aabbccddeeff", kSalt, "2024-05-07T07:15:00Z", {}},
            0));
}

TEST(HeadStartMerge, DeltaNeedsABaseOfTheSamePairing) {
    HeadStartBase base = baseOf(HeadStartMerge::apply(bundle({row('a', 1)}, false), kSalt, std::nullopt));
    HeadStartBundle delta = bundle({row('a', 2)}, true);
    // A delta holds only part of the rows, so with no base to fold it into the caller is told to
    // read everything.
    EXPECT_EQ(HeadStartMerge::apply(delta, kSalt, std::nullopt), Outcome::needsFullRead());

    HeadStartBase otherNonce = base;
    otherNonce.nonce = "ffeeddccbbaa99887766554433221100";  // same fingerprint, another nonce
    EXPECT_EQ(HeadStartMerge::apply(delta, kSalt, otherNonce), Outcome::needsFullRead());

    // The nonce still matches here. With the case above, this shows that both values must agree
    // before a delta applies.
    HeadStartBase otherFingerprint = base;
    otherFingerprint.fingerprint = "00000000";
    EXPECT_EQ(HeadStartMerge::apply(delta, kSalt, otherFingerprint), Outcome::needsFullRead());

    // The unaltered base accepts the same delta, so the refusals above came from the one field
    // changed in each copy.
    EXPECT_EQ(HeadStartMerge::apply(delta, kSalt, base).kind, Outcome::Kind::applied);
}

TEST(HeadStartMerge, DeltaReplacesWholeRowsAndCountsOnlyChanges) {
    HeadStartBundle::Row a = row('a', 3);
    HeadStartBundle::Row b = row('b', 4);
    HeadStartBundle::Row c = row('c', 5);
    HeadStartBase base = baseOf(HeadStartMerge::apply(bundle({a, b, c}, false), kSalt, std::nullopt));

    HeadStartBundle::Row newB = row('b', 6);
    HeadStartBundle::Row newD = row('d', 1);
    // The salt differs from the stored one and the delta still applies, because the pairing is
    // matched by nonce and fingerprint. The new salt then replaces the old.
    Outcome outcome = HeadStartMerge::apply(bundle({a, newB, newD}, true), "a new salt", base);
    HeadStartBase merged = baseOf(outcome);
    EXPECT_EQ(outcome.changedRows, 2);  // a repeated unchanged, b changed, d new
    EXPECT_EQ(merged.rows.at(key('a')), a);
    // The stored 4 becomes 6; adding would have given 10.
    EXPECT_EQ(merged.rows.at(key('b')).msgs, 6);  // a total, not an increment
    EXPECT_EQ(merged.rows.at(key('c')), c);       // missing from the delta: kept
    EXPECT_EQ(merged.rows.at(key('d')), newD);
    EXPECT_EQ(merged.salt, "a new salt");

    // A difference in the last-message day alone is a change.
    HeadStartBundle::Row dayOnly = a;
    // Both versions share this last_at, so last_msg_at is the only field in which they differ.
    dayOnly.last_at = "2024-05-02";
    dayOnly.last_msg_at = "2024-05-01";
    HeadStartBundle::Row dayChanged = dayOnly;
    dayChanged.last_msg_at = "2024-05-02";
    HeadStartBase withDay = baseOf(HeadStartMerge::apply(bundle({dayOnly}, false), kSalt, std::nullopt));
    EXPECT_EQ(HeadStartMerge::apply(bundle({dayChanged}, true), kSalt, withDay).changedRows, 1);
}

TEST(HeadStartMerge, JoinRowsComeSortedByKey) {
    // The rows go in as b, a, c, so the order below cannot come from the order of insertion.
    HeadStartBase base = baseOf(
        HeadStartMerge::apply(bundle({row('b', 2), row('a', 1), row('c', 3)}, false), kSalt, std::nullopt));
    std::vector<HeadStartJoinRow> rows = base.joinRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].h, key('a'));
    EXPECT_EQ(rows[1].h, key('b'));
    EXPECT_EQ(rows[2].h, key('c'));
    // The window is 0 and present, as bundle rows carry it as a plain count.
    EXPECT_EQ(rows[0].msgs90d, 0);
}

TEST(HeadStartMerge, BaseJsonUsesFieldNames) {
    HeadStartBundle::Row a = row('a', 2);
    a.last_at = "2024-05-01";
    a.last_msg_at = "2024-05-01";
    HeadStartBase base{
        "ce5ff0c7", "00112233445566778899aabbccddeeff", "s", "2024-05-07T07:15:00Z", {{key('a'), a}}};
    // Names come in alphabetical order at every level. Zero counts are written out, while the
    // unset created day is left out altogether. The comparison is on the exact text, so a renamed,
    // added or reordered field fails.
    const std::string expected =
        R"({"fingerprint":"ce5ff0c7","generatedAt":"2024-05-07T07:15:00Z","nonce":"00112233445566778899aabbccddeeff",)"
        R"("rows":{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa":{"calls":0,"calls_out":0,"group_chats":0,)"
        R"("h":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","last_at":"2024-05-01","last_msg_at":"2024-05-01","msgs":2,)"
        R"("msgs_90d":0,"msgs_me":0}},"salt":"s"})";
    EXPECT_EQ(base.encoded(), expected);
    EXPECT_EQ(HeadStartBase::decode(expected), base);
    // Here generatedAt is missing; the base has no default for it.
    EXPECT_THROW(HeadStartBase::decode(R"({"fingerprint":"x","nonce":"n","salt":"s","rows":{}})"),
                 json::JsonError);
    // Rows must be an object keyed by h, so even an empty array is refused.
    EXPECT_THROW(
        HeadStartBase::decode(R"({"fingerprint":"x","nonce":"n","salt":"s","generatedAt":"g","rows":[]})"),
        json::JsonError);
    // A row with only its key is refused because its counts are missing. The legacy file reads
    // such a row as zeros.
    EXPECT_THROW(
        HeadStartBase::decode(
            R"({"fingerprint":"x","nonce":"n","salt":"s","generatedAt":"g","rows":{"k":{"h":"k"}}})"),
        json::JsonError);
}

TEST(HeadStartMerge, NewEvidence) {
    SignalTotals base;
    base.msgs = 3;
    // All three start from the same totals, so each check below varies just one field against a
    // known state.
    std::map<std::string, SignalTotals> before = {{"ann", base}, {"bob", base}, {"gone", base}};

    SignalTotals windowZero = base;
    windowZero.msgs90d = 0;  // absent counts as 0: unchanged
    SignalTotals withDay = base;
    // Any day would do here, because what counts is the step from absent to present.
    withDay.lastAt = DayNumber(19850);  // absent to a day: changed
    SignalTotals lastMsgOnly = base;
    lastMsgOnly.macLastMsgAt = DayNumber(19850);  // not evidence
    SignalTotals calendarOnly = base;
    calendarOnly.calendarEvents = 4;  // not evidence either

    EXPECT_EQ(HeadStartMerge::peopleWithNewEvidence(before, {{"ann", windowZero}}), 0);
    EXPECT_EQ(HeadStartMerge::peopleWithNewEvidence(before, {{"ann", withDay}}), 1);
    // Two people differ from before, yet neither counts, since only fields regarded as evidence
    // are compared.
    EXPECT_EQ(HeadStartMerge::peopleWithNewEvidence(before, {{"ann", lastMsgOnly}, {"bob", calendarOnly}}),
              0);
    // Someone with no earlier totals counts as new evidence.
    EXPECT_EQ(HeadStartMerge::peopleWithNewEvidence(before, {{"new", base}}), 1);
    EXPECT_EQ(HeadStartMerge::peopleWithNewEvidence(before, {}), 0);  // people only before do not count
}

TEST(HeadStartPreview, KindsAndEquality) {
    // Each name is taken through four conversions: text to kind, kind to text, kind to JSON and
    // JSON to kind. A mismatch in one direction therefore cannot hide behind another.
    for (auto [raw, kind] :
         {std::pair{"full", HeadStartPreview::Kind::full}, std::pair{"delta", HeadStartPreview::Kind::delta},
          std::pair{"legacy", HeadStartPreview::Kind::legacy}}) {
        EXPECT_EQ(headStartPreviewKindFromRaw(raw), kind);
        EXPECT_EQ(rawValue(kind), raw);
        EXPECT_EQ(nlohmann::json(kind), raw);
        EXPECT_EQ(nlohmann::json(raw).get<HeadStartPreview::Kind>(), kind);
    }
    // Names are case-sensitive, and an unknown one gives nothing.
    EXPECT_EQ(headStartPreviewKindFromRaw("Full"), std::nullopt);
    EXPECT_EQ(headStartPreviewKindFromRaw(""), std::nullopt);
    // JSON decoding has no empty result to return, so an unknown name throws there.
    EXPECT_THROW(nlohmann::json("sealed").get<HeadStartPreview::Kind>(), json::JsonError);

    HeadStartPreview a;
    // The reason text is part of the verdict: two unreadable previews with different reasons are
    // neither equal nor expected to hash alike.
    a.verdict = HeadStartPreview::Verdict::unreadable("bad sealed");
    HeadStartPreview b = a;
    b.verdict = HeadStartPreview::Verdict::unreadable("bad sealed header");
    EXPECT_NE(a, b);
    std::hash<HeadStartPreview> hash;
    EXPECT_NE(hash(a), hash(b));
    // An absent field and a present zero hash apart.
    HeadStartPreview c;
    HeadStartPreview d;
    d.threads = 0;
    EXPECT_NE(c, d);
    // Unequal values may share a hash in general, so this pins the hash for these two values;
    // mixing in only the number would make them collide.
    EXPECT_NE(hash(c), hash(d));
    EXPECT_EQ(hash(c), hash(HeadStartPreview{}));
}

}  // namespace headstart_merge_test
}  // namespace plimsy
