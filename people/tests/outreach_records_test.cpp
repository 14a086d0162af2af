/*
 * Checks the small records that make up an outreach book, along with their stored forms.
 * ReconnectSubject turns a key such as "p:42" into a subject and back, and OutreachDay does
 * calendar arithmetic on day keys in a given zone. The other records are built, encoded and
 * decoded, often against exact JSON text, which pins the field names and raw values. An unknown
 * raw value or a missing required field throws JsonError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/outreach/outreach_records.h"
#include "people/outreach/reconnect_subject.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace outreach_records_test {

using reconnecttest::kNewYork;
using reconnecttest::local;
using reconnecttest::placed;

std::string encoded(const nlohmann::json& value) {
    return json::encode(value);
}

TEST(ReconnectSubjectTest, KeysParseOnlyWithAPrefixAndARest) {
    struct Case {
        const char* key;
        std::optional<ReconnectSubject> subject;
    };
    // Only the leading prefix is split off, so "p:li:x" is a person whose id is "li:x". Prefixes
    // are case-sensitive, and the key is not trimmed.
    const std::vector<Case> table{
        {"p:42", ReconnectSubject::person("42")},
        {"li:https://x/in/y", ReconnectSubject::linkedIn("https://x/in/y")},
        {"p:li:x", ReconnectSubject::person("li:x")},
        {"p:", std::nullopt},
        {"li:", std::nullopt},
        {"P:42", std::nullopt},
        {" p:42", std::nullopt},
        {"x:42", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : table) {
        EXPECT_EQ(ReconnectSubject::fromKey(c.key), c.subject) << c.key;
        if (c.subject) {
            EXPECT_EQ(c.subject->key(), c.key);
        }
    }
    // An empty id can be built but not read back, because fromKey refuses "p:".
    EXPECT_EQ(ReconnectSubject::person("").key(), "p:");
    EXPECT_TRUE(ReconnectSubject::linkedIn("u").isLinkedInOnly());
    EXPECT_EQ(ReconnectSubject::linkedIn("u").personID(), std::nullopt);
    EXPECT_EQ(ReconnectSubject::person("7").personID(), "7");
    EXPECT_EQ(ReconnectSubject::linkedIn("u").profileURL(), "u");
}

TEST(ReconnectSubjectTest, OrderIsTheKeysTextOrder) {
    // Order follows the whole key: "li:" sorts before "p:" whatever comes after, and "10" sorts
    // before "9" because the comparison is by text, not by number.
    EXPECT_TRUE(ReconnectSubject::linkedIn("zzz") < ReconnectSubject::person("0"));
    EXPECT_TRUE(ReconnectSubject::person("10") < ReconnectSubject::person("9"));
    EXPECT_FALSE(ReconnectSubject::person("9") < ReconnectSubject::person("9"));
}

TEST(ReconnectSubjectTest, JsonOfSubjectsSidesAndPrompts) {
    EXPECT_EQ(encoded(nlohmann::json(ReconnectSubject::linkedIn("https://x/in/y"))),
              R"("li:https://x/in/y")");
    EXPECT_EQ(json::decode(R"("p:7")").get<ReconnectSubject>(), ReconnectSubject::person("7"));
    // A try block is used because the message is checked as well; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        json::decode(R"("li:")").get<ReconnectSubject>();
        ADD_FAILURE();
    } catch (const json::JsonError& error) {
        EXPECT_STREQ(error.what(), "not a Reconnect subject");
    }

    EXPECT_EQ(encoded(nlohmann::json(ReconnectPrompt::topic("alumni"))), R"({"k":"t","v":"alumni"})");
    EXPECT_EQ(json::decode(R"({"k":"r","v":""})").get<ReconnectPrompt>(), ReconnectPrompt::reason(""));
    // Refused in turn are an unknown kind, long field names, a missing value and a value that is
    // not text. An empty value, as above, is accepted.
    for (const char* bad :
         {R"({"k":"x","v":"a"})", R"({"kind":"c","value":"a"})", R"({"k":"c"})", R"({"k":"c","v":1})"})
        EXPECT_THROW(json::decode(bad).get<ReconnectPrompt>(), json::JsonError) << bad;
    EXPECT_NE(ReconnectPrompt::cycle("a"), ReconnectPrompt::reason("a"));

    EXPECT_EQ(encoded(nlohmann::json(ReconnectSide::business)), R"("business")");
    EXPECT_EQ(reconnectSideFromRawValue("Personal"), std::nullopt);
    EXPECT_EQ(reconnectSideFromRawValue(""), std::nullopt);
    EXPECT_THROW(json::decode(R"("All")").get<ReconnectSide>(), json::JsonError);
}

TEST(ReconnectSubjectTest, SidesOfTypesAndPlacements) {
    const std::vector<std::pair<Layer, std::optional<ReconnectSide>>> table{
        {Layer::family, ReconnectSide::personal}, {Layer::friend_, ReconnectSide::personal},
        {Layer::social, ReconnectSide::personal}, {Layer::business, ReconnectSide::business},
        {Layer::community, std::nullopt},         {Layer::providers, std::nullopt}};
    for (const auto& [layer, side] : table) EXPECT_EQ(ReconnectSides::side(layer), side) << rawValue(layer);
    // Sides gather over all of a person's placements, so family plus business gives both.
    // Community has no side, which makes an empty set a normal result.
    EXPECT_EQ(ReconnectSides::sides({placed("1", Layer::family), placed("1", Layer::business)}),
              (std::set<ReconnectSide>{ReconnectSide::personal, ReconnectSide::business}));
    EXPECT_TRUE(ReconnectSides::sides({placed("1", Layer::community)}).empty());
    EXPECT_TRUE(ReconnectSides::sides({}).empty());
}

TEST(OutreachDayTest, ReadingAndMovingDayKeys) {
    const Date march7 = local(2026, 3, 7);
    // Reading is lenient about padding, doubled dashes and a trailing part that is not a number. A
    // fourth number, fewer than three, or one out of range gives nothing.
    for (const char* key : {"2026-03-07", "2026-3-7", "2026--03-07", "2026-03-07-x"})
        EXPECT_EQ(OutreachDay::date(key, kNewYork), march7) << key;
    for (const char* key : {"2026-03", "", "soon", "2026-03-07-08", "999999999-01-01", "2026-1-99999999999"})
        EXPECT_EQ(OutreachDay::date(key, kNewYork), std::nullopt) << key;
    EXPECT_EQ(OutreachDay::date("2026-13-01", kNewYork), local(2027, 1, 1));  // runs on

    EXPECT_EQ(OutreachDay::adding(7, "2026-12-28", kNewYork), "2027-01-04");
    EXPECT_EQ(OutreachDay::adding(-1, "2026-03-01", kNewYork), "2026-02-28");
    // This day has only 23 hours in New York, and one day on must still be the next calendar date.
    EXPECT_EQ(OutreachDay::adding(1, "2026-03-08", kNewYork), "2026-03-09");  // the spring change
    EXPECT_EQ(OutreachDay::adding(7, "soon", kNewYork), std::nullopt);
    // At 23:59 in New York it is already March 8 in UTC, so the key has to be taken in the given
    // zone.
    EXPECT_EQ(OutreachDay::key(local(2026, 3, 7, 23, 59), kNewYork), "2026-03-07");
    EXPECT_EQ(OutreachDay::yesterday(local(2026, 1, 1, 10), kNewYork), "2025-12-31");
}

TEST(OutreachRecordsTest, GapsTopicsAndMembers) {
    for (std::int64_t kept : {3, 14, 30}) EXPECT_EQ(OutreachGap::clamp(kept), kept);
    // A gap that is not accepted becomes 7 and not the nearest accepted one: 31 gives 7, not 30.
    for (std::int64_t other : {7, 5, 0, -3, 31}) EXPECT_EQ(OutreachGap::clamp(other), 7);

    const Date created = local(2026, 3, 1);
    // make tidies the name, derives the key from it and clamps the gap, here 10 to 7. The stamp
    // defaults to the creation time.
    OutreachTopic topic = OutreachTopic::make("  Alumni   Day ", 10, created);
    EXPECT_EQ(topic.name, "Alumni Day");
    EXPECT_EQ(topic.key, "alumni day");
    EXPECT_EQ(topic.gapDays, 7);
    EXPECT_EQ(topic.at, created);
    EXPECT_EQ(OutreachTopic::make("Café  Crew", 14, created).key,
              OutreachTopic::make("cafe crew", 3, created).key);
    // A blank name is kept as typed and gets an empty key, whereas OutreachBook::key gives nullopt
    // for blank text.
    OutreachTopic blank = OutreachTopic::make("   ", 30, created, created.adding(5));
    EXPECT_EQ(blank.name, "   ");
    EXPECT_EQ(blank.key, "");
    EXPECT_EQ(blank.at, created.adding(5));

    EXPECT_EQ(OutreachMember::make("p:42", "alumni day", created, true, false).id(), "p:42|alumni day");
    EXPECT_EQ(OutreachMember::make("p:42", "a", created, true, false).at, created);

    OutreachStrip strip("alumni");
    EXPECT_EQ(strip, (OutreachStrip{"alumni"}));
    EXPECT_EQ(strip.people + strip.dueAgain + strip.notTriedYet + strip.waiting + strip.done, 0);
    strip.waiting = 4;
    EXPECT_EQ(strip.count(OutreachGroup::waiting), 4);
}

TEST(OutreachRecordsTest, RecordJson) {
    // Date counts seconds while JSON stores milliseconds, so one added second appears as 1000 more
    // in "at".
    const Date at = Date{1'700'000'000};
    OutreachTopic topic{"alumni", "Alumni", 14, at, at.adding(1)};
    EXPECT_EQ(encoded(nlohmann::json(topic)),
              R"({"at":1700000001000,"c":1700000000000,"g":14,"k":"alumni","n":"Alumni"})");
    EXPECT_EQ(json::decode(encoded(nlohmann::json(topic))).get<OutreachTopic>(), topic);
    // Decoding neither clamps the gap nor recomputes the key.
    OutreachTopic stored = json::decode(R"({"k":"X","n":"y","g":10,"c":0,"at":0})").get<OutreachTopic>();
    EXPECT_EQ(stored.gapDays, 10);
    EXPECT_EQ(stored.key, "X");

    OutreachMember member{"p:1", "alumni", at, false, true, at};
    EXPECT_EQ(encoded(nlohmann::json(member)),
              R"({"a":1700000000000,"at":1700000000000,"d":true,"o":false,"s":"p:1","t":"alumni"})");
    EXPECT_EQ(json::decode(encoded(nlohmann::json(member))).get<OutreachMember>(), member);
    // The done flag "d" is missing here, and decoding throws instead of assuming false.
    EXPECT_THROW(json::decode(R"({"s":"p:1","t":"a","a":0,"o":true,"at":0})").get<OutreachMember>(),
                 json::JsonError);

    OutreachTry attempt{"t1", "p:1", "alumni", "2026-03-02", OutreachTry::Source::migration, at, false};
    nlohmann::json written = attempt;
    EXPECT_EQ(written["src"], "mg");
    EXPECT_EQ(written.size(), 7u);
    EXPECT_EQ(written.get<OutreachTry>(), attempt);
    written["src"] = "zz";
    EXPECT_THROW(written.get<OutreachTry>(), json::JsonError);
    // The list is matched by position with allOutreachTrySources, so the order of both matters.
    // Each raw value is checked in both directions.
    const std::vector<std::string> raws{"m", "cs", "ms", "ls", "mw", "st", "mg", "ad"};
    for (std::size_t i = 0; i < raws.size(); ++i) {
        EXPECT_EQ(rawValue(allOutreachTrySources[i]), raws[i]);
        EXPECT_EQ(outreachTrySourceFromRawValue(raws[i]), allOutreachTrySources[i]);
    }

    // A released hold leaves "until" out instead of writing null, and a missing "until" reads back
    // as released.
    EXPECT_EQ(encoded(nlohmann::json(OutreachHold{std::nullopt, at})), R"({"at":1700000000000})");
    EXPECT_EQ(json::decode(R"({"at":5})").get<OutreachHold>(), (OutreachHold{std::nullopt, Date{0.005}}));
    EXPECT_EQ(json::decode(R"({"at":0,"until":1000})").get<OutreachHold>().until, Date{1});

    // The start is stored as a bare number and accepts only 1 or 2, while the group is stored by
    // its case-sensitive name.
    EXPECT_EQ(encoded(nlohmann::json(OutreachStart::twice)), "2");
    EXPECT_EQ(json::decode("1").get<OutreachStart>(), OutreachStart::once);
    EXPECT_THROW(json::decode("3").get<OutreachStart>(), json::JsonError);
    EXPECT_EQ(encoded(nlohmann::json(OutreachGroup::notTriedYet)), R"("notTriedYet")");
    EXPECT_THROW(json::decode(R"("Done")").get<OutreachGroup>(), json::JsonError);
}

TEST(OutreachRecordsTest, UndoRecordJsonAndAddedTries) {
    OutreachUndo undo;
    EXPECT_TRUE(undo.isEmpty());
    // nullopt marks a try that did not exist before the edit. "c" has an earlier value, so it was
    // changed and not added, and addedTries leaves it out. The ids come in key order, not in order
    // of insertion.
    undo.tries["b"] = std::nullopt;
    undo.tries["a"] = std::nullopt;
    undo.tries["c"] = OutreachTry{"c", "p:1", "t", "2026-01-01", OutreachTry::Source::mark, Date{0}, false};
    EXPECT_FALSE(undo.isEmpty());
    EXPECT_EQ(undo.addedTries(), (std::vector<std::string>{"a", "b"}));

    OutreachUndo oneTopic;
    oneTopic.topics["t"] = OutreachTopic{"t", "T", 7, Date{0}, Date{0}};
    EXPECT_FALSE(oneTopic.isEmpty());

    std::string text = encoded(nlohmann::json(undo));
    // The null must be written out: if it were dropped, the undo would no longer know that "a" had
    // been added.
    EXPECT_NE(text.find(R"("a":null)"), std::string::npos);
    EXPECT_EQ(json::decode(text).get<OutreachUndo>(), undo);
    // All four maps are required here, and "holds" is missing; OutreachBook, by contrast, reads a
    // missing map as empty.
    EXPECT_THROW(json::decode(R"({"members":{},"tries":{},"topics":{}})").get<OutreachUndo>(),
                 json::JsonError);
}

}  // namespace outreach_records_test
}  // namespace plimsy
