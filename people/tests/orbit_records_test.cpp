/*
 * Checks two things about the orbit and reconnect records: what a freshly built value holds, and
 * how values pass through JSON. The JSON tests encode or decode text, then compare it with a value
 * built in C++. Input with an unknown word or a missing required key must throw json::JsonError.
 * No test shares state with another.
 */
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/orbit/calendar_aggregate.h"
#include "people/orbit/kind_rules.h"
#include "people/orbit/member_facts.h"
#include "people/orbit/suggestion.h"
#include "people/orbit/sync_pull_result.h"
#include "people/reconnect/reconnect_notice.h"

namespace plimsy {
namespace orbit_records_test {

TEST(OrbitRecordsTest, StartingValues) {
    CalendarAggregate aggregate;
    EXPECT_EQ(aggregate.summary.access, CalendarAccess::full);
    EXPECT_EQ(aggregate.summary.events, 0);
    EXPECT_EQ(aggregate.summary.eventsWithoutMember, 0);
    EXPECT_EQ(aggregate.summary.milliseconds, 0.0);
    EXPECT_EQ(aggregate.member, MemberFacts::none());

    ReconnectNotice notice;
    EXPECT_EQ(notice.title, "Plimsy \u00B7 Reconnect");
    EXPECT_EQ(notice.title, ReconnectWords::noticeTitle);

    SyncPullResult pull;
    // Compared with nullopt, so a delta that starts with an empty but present value would fail.
    EXPECT_EQ(pull.delta.threads, std::nullopt);
    EXPECT_FALSE(pull.delta.needsFullRead);
    EXPECT_EQ(pull.delta.rows, 0);
}

TEST(OrbitRecordsTest, SuggestionAndReasonJson) {
    Suggestion provider{Layer::providers, Ring::second, std::nullopt, "DDS in the name or title",
                        SuggestionConfidence::rule};
    nlohmann::json json = provider;
    // The text is compared exactly: nlohmann::json sorts object keys, and the unset pull is left
    // out instead of being written as null.
    EXPECT_EQ(
        json::encode(json),
        R"({"confidence":"rule","layer":"providers","reason":"DDS in the name or title","ring":"second"})");
    EXPECT_EQ(json.get<Suggestion>(), provider);
    auto friendly =
        json::decode(
            R"({"confidence":"guess","layer":"friend","pull":"hold","reason":"You text each other","ring":"inner"})")
            .get<Suggestion>();
    EXPECT_EQ(friendly, (Suggestion{Layer::friend_, Ring::inner, Pull::hold, "You text each other",
                                    SuggestionConfidence::guess}));
    // Only "maybe" is at fault here, since pull may be missing, as the provider case shows.
    EXPECT_THROW(json::decode(R"({"confidence":"maybe","layer":"friend","reason":"x","ring":"inner"})")
                     .get<Suggestion>(),
                 json::JsonError);

    const std::pair<ExclusionReason, const char*> reasons[] = {{ExclusionReason::notAPerson, "not_a_person"},
                                                               {ExclusionReason::carrier, "carrier"},
                                                               {ExclusionReason::shortcode, "shortcode"},
                                                               {ExclusionReason::selfHandle, "self"},
                                                               {ExclusionReason::bot, "bot"}};
    for (auto [reason, raw] : reasons) {
        EXPECT_EQ(rawValue(reason), raw);
        EXPECT_EQ(nlohmann::json(raw).get<ExclusionReason>(), reason);
    }
    // The stored word is "self"; the C++ name is not accepted, and this lookup answers nullopt
    // where the JSON conversion would throw.
    EXPECT_EQ(exclusionReasonFromRawValue("selfHandle"), std::nullopt);
}

TEST(OrbitRecordsTest, MemberFactsAndFlagsJson) {
    auto facts =
        json::decode(R"({"ownHandles":[{"kind":"email","value":"a@b.co"},{"kind":"email","value":"a@b.co"}],
                                  "surnames":["lee","lee"],"workDomains":[],"ownFullNames":["ann lee"]})")
            .get<MemberFacts>();
    // Handles are kept as a set, so the two equal emails collapse into one.
    EXPECT_EQ(facts.ownHandles.size(), 1u);
    EXPECT_EQ(facts.surnames, (std::set<std::string>{"lee"}));
    nlohmann::json back = facts;
    EXPECT_EQ(back.get<MemberFacts>(), facts);
    // ownFullNames is missing. An empty list still has to be written out, as workDomains is above.
    EXPECT_THROW(json::decode(R"({"ownHandles":[],"surnames":[],"workDomains":[]})").get<MemberFacts>(),
                 json::JsonError);

    // Flags are stored as the sum of their bits: 9 is 1 + 8 and the 24 below is 8 + 16, so the
    // shared doNotContact is 8, remembered is 1 and markedAsMe is 16.
    EXPECT_EQ(json::encode(nlohmann::json(PersonFlags{PersonFlags::remembered, PersonFlags::doNotContact})),
              "9");
    EXPECT_EQ(nlohmann::json(24).get<PersonFlags>(),
              (PersonFlags{PersonFlags::doNotContact, PersonFlags::markedAsMe}));
    EXPECT_EQ(json::encode(nlohmann::json(RelationKind::friend_)), R"("friend")");
    EXPECT_THROW(nlohmann::json("sibling").get<RelationKind>(), json::JsonError);
}

}  // namespace orbit_records_test
}  // namespace plimsy
