/*
 * Checks the stored records behind the queue: a person's reconnect state, a pick with its outcome,
 * and the first name taken from a person. Most checks send a record to JSON and back, or read JSON
 * text that has to be refused. Unset optional values are left out when writing, and required keys
 * or wrong types fail the read with json::JsonError. Building a state through make tidies its list
 * of cycles, while reading it from JSON does not.
 */
#include "people/reconnect/reconnect_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_records_test {

using namespace reconnecttest;

// Returns the keys in the object's own iteration order; the lists expected below are alphabetical,
// so a change of that order would fail them.
std::vector<std::string> keys(const json::Json& object) {
    std::vector<std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
    return out;
}

TEST(ReconnectPersonStateTest, SwitchedOffCyclesStaySortedWithoutRepeats) {
    ReconnectPersonState made = ReconnectPersonState::make(
        with(state("p"), &ReconnectPersonState::cyclesOff, std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(made.cyclesOff, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(made.isOff("a"));
    EXPECT_FALSE(made.isOff("A"));
    // The flag means "switched off": true adds the cycle to cyclesOff and false takes it out.
    // Taking out one that is not there changes nothing.
    made.setCycle("c", true);
    EXPECT_EQ(made.cyclesOff, (std::vector<std::string>{"a", "b", "c"}));
    made.setCycle("a", false);
    EXPECT_EQ(made.cyclesOff, (std::vector<std::string>{"b", "c"}));
    made.setCycle("x", false);
    EXPECT_EQ(made.cyclesOff, (std::vector<std::string>{"b", "c"}));

    // Read as stored, sorted at the next switch.
    auto read = json::decode(R"({"personID":"p","cyclesOff":["b","a"]})").get<ReconnectPersonState>();
    EXPECT_EQ(read.cyclesOff, (std::vector<std::string>{"b", "a"}));
    // b is already in the list, so this adds no second copy, but the call still puts the list in
    // order.
    read.setCycle("b", true);
    EXPECT_EQ(read.cyclesOff, (std::vector<std::string>{"a", "b"}));
}

TEST(ReconnectPersonStateTest, EmptinessAndJson) {
    ReconnectPersonState fresh = state("p");
    EXPECT_TRUE(fresh.isEmpty());
    std::vector<ReconnectPersonState> filled(6, fresh);
    filled[0].excludeFromNudges = true;
    filled[1].snoozedUntil = Date::since1970(5);
    // An override of 0 days is a set value, not a missing one, so the state must not count as
    // empty.
    filled[2].cadenceOverrideDays = 0;
    filled[3].cyclesOff = {"a"};
    filled[4].whatsAppSentAt = Date::since1970(5);
    filled[5].driftedAt = Date::since1970(5);
    for (const ReconnectPersonState& state : filled) EXPECT_FALSE(state.isEmpty());

    json::Json written = fresh;
    EXPECT_EQ(keys(written), (std::vector<std::string>{"cyclesOff", "excludeFromNudges", "personID"}));
    EXPECT_EQ(json::decode(R"({"personID":"p","snoozedUntil":null})").get<ReconnectPersonState>(), fresh);
    ReconnectPersonState full = ReconnectPersonState::make({"p",
                                                            Date::since1970(1),
                                                            Date::since1970(2),
                                                            Date::since1970(3),
                                                            true,
                                                            9,
                                                            Date::since1970(4),
                                                            Date::since1970(5),
                                                            {"c"}});
    EXPECT_EQ(json::Json(full).get<ReconnectPersonState>(), full);
    // Dates are written as whole milliseconds since 1970, so the third date above, 3 seconds,
    // becomes 3000.
    EXPECT_EQ(json::Json(full)["snoozedUntil"], 3000);
    EXPECT_THROW(json::decode(R"({"excludeFromNudges":true})").get<ReconnectPersonState>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"personID":"p","excludeFromNudges":1})").get<ReconnectPersonState>(),
                 json::JsonError);
}

TEST(ReconnectPickTest, JsonAndOutcomes) {
    ReconnectPick open = pick("2026-03-05", 2, "p", std::nullopt, Date::since1970(10));
    json::Json written = open;
    // The cycle, the outcome and its time are unset in this pick, so none of them has a key.
    EXPECT_EQ(keys(written), (std::vector<std::string>{"day", "origin", "personID", "position", "shownAt"}));
    EXPECT_EQ(written.get<ReconnectPick>(), open);
    ReconnectPick answered = pick("2026-03-05", 2, "p", "c1", Date::since1970(10), ReconnectOutcome::callYes,
                                  ReconnectPick::Origin::another);
    answered.outcomeAt = Date::since1970(20);
    EXPECT_EQ(json::Json(answered)["outcome"], "call_yes");
    EXPECT_EQ(json::Json(answered).get<ReconnectPick>(), answered);

    // Each text breaks one rule: shownAt is missing, the origin is unknown, the outcome uses the
    // C++ spelling instead of call_yes, and the position is a string.
    for (const char* text :
         {R"({"day":"d","position":1,"personID":"p","origin":"daily"})",
          R"({"day":"d","position":1,"personID":"p","origin":"weekly","shownAt":0})",
          R"({"day":"d","position":1,"personID":"p","origin":"daily","shownAt":0,"outcome":"callYes"})",
          R"({"day":"d","position":"1","personID":"p","origin":"daily","shownAt":0})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::decode(text).get<ReconnectPick>(), json::JsonError);
    }
    EXPECT_EQ(reconnectOutcomeFromRaw("call_yes"), ReconnectOutcome::callYes);
    EXPECT_EQ(reconnectOutcomeFromRaw("callYes"), std::nullopt);
    EXPECT_TRUE(answered.isCompleted());
    EXPECT_FALSE(pick("d", 0, "p", std::nullopt, Date{}, ReconnectOutcome::callNo).isCompleted());
}

TEST(ReconnectPersonTest, FirstName) {
    ReconnectPerson person;
    // Leading spaces are skipped before the first word is taken. Further down, a given name wins
    // over the display name.
    person.displayName = "  Ada Lovelace";
    EXPECT_EQ(person.firstName(), "Ada");
    person.displayName = "";
    EXPECT_EQ(person.firstName(), "");
    person.givenName = "Augusta";
    person.displayName = "Ada Lovelace";
    EXPECT_EQ(person.firstName(), "Augusta");
}

}  // namespace reconnect_records_test
}  // namespace plimsy
