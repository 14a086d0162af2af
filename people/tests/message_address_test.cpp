/*
 * Feeds tables of made-up evidence to the address choice and checks both the address it returns
 * and the rule it credits. Each case keys its facts by a handle's raw value, evidenceFrom turns
 * that map into the callbacks that choose consults, and the result is compared as a whole. The
 * later tests pin the pieces that choice rests on: label ranks, address clean-up, rule names, and
 * how a bundle row becomes a two-way flag and a day.
 */
#include "people/cards/message_address.h"

#include <map>

#include <gtest/gtest.h>

namespace plimsy {
namespace message_address_test {

using Rule = AddressChoice::Rule;
using Kind = ReachHandle::Kind;

// Evidence per handle value, absent where a case says nothing.
struct Facts {
    bool lastSent = false;
    // Day numbers, so a send and a Mac message can be put on the same day exactly; evidenceFrom
    // turns this one into a moment within its day.
    std::optional<std::int64_t> sentDay{};
    std::optional<std::int64_t> macDay{};
    std::optional<std::int64_t> macCount{};
    bool picked = false;
    bool twoWay = false;
};

MessageAddress::Evidence evidenceFrom(const std::map<std::string, Facts>& facts) {
    // Captures the map by value, and each callback below copies this lambda in turn, so the
    // returned evidence stays valid after the argument is gone.
    auto of = [facts](const ReachHandle& h) {
        auto found = facts.find(h.value);
        // A handle without an entry reads as default facts: false flags and absent days and
        // counts.
        return found == facts.end() ? Facts{} : found->second;
    };
    // The callbacks are matched to Evidence by position. Three of them return a bool, so swapping
    // those would still compile and quietly change what the cases test.
    return {[of](const ReachHandle& h) { return of(h).lastSent; },
            [of](const ReachHandle& h) {
                auto day = of(h).sentDay;
                // The send is a moment while the Mac day is a DayNumber. Adding 3600 seconds keeps
                // it off the exact start of the day.
                return day ? std::optional(DayNumber(*day).date().adding(3600)) : std::nullopt;
            },
            [of](const ReachHandle& h) {
                auto day = of(h).macDay;
                return day ? std::optional(DayNumber(*day)) : std::nullopt;
            },
            [of](const ReachHandle& h) { return of(h).macCount; },
            [of](const ReachHandle& h) { return of(h).picked; },
            [of](const ReachHandle& h) { return of(h).twoWay; }};
}

TEST(MessageAddress, Choose) {
    const ReachHandle home{Kind::phone, "home", "406-555-0102"};
    // The extension belongs to the raw value and so to the key in the facts, but the expected
    // address is 406-555-0101 without it.
    const ReachHandle mobile{Kind::phone, "mobile", "406-555-0101 ext. 4"};
    const ReachHandle other{Kind::phone, std::nullopt, "406-555-0103"};
    const ReachHandle mail{Kind::email, "work", "ann@x.example"};
    struct Case {
        const char* label;
        std::vector<ReachHandle> handles;
        std::map<std::string, Facts> facts;
        std::optional<AddressChoice> expected;
    };
    // Facts not named in a row keep their defaults. In the tie row both numbers were sent to on
    // day 100, yet the mobile with one message beats the landline with 50 and a pick, because the
    // landline has no two-way evidence.
    for (const auto& c : {
             Case{"latest Mac day",
                  {mobile, other},
                  {{other.value, {.macDay = 20}}, {mobile.value, {.macDay = 10}}},
                  AddressChoice{"406-555-0103", Rule::macLastMessaged, std::nullopt}},
             Case{"a send on the same day wins",
                  {other, mobile},
                  {{other.value, {.macDay = 20, .macCount = 50}}, {mobile.value, {.sentDay = 20}}},
                  AddressChoice{"406-555-0101", Rule::lastSent, "mobile"}},
             Case{"a landline's one-way days do not count beside a mobile",
                  {home, mobile},
                  {{home.value, {.macDay = 30, .macCount = 9}}},
                  AddressChoice{"406-555-0101", Rule::cardLabel, "mobile"}},
             Case{"a landline's two-way days count",
                  {home, mobile},
                  {{home.value, {.macDay = 30, .twoWay = true}}},
                  AddressChoice{"406-555-0102", Rule::macLastMessaged, "home"}},
             Case{"the phone's last send",
                  {other, mobile},
                  {{other.value, {.lastSent = true}}},
                  AddressChoice{"406-555-0103", Rule::lastSent, std::nullopt}},
             Case{"most texted",
                  {mobile, other},
                  {{other.value, {.macCount = 3}}, {mobile.value, {.macCount = 2}}},
                  AddressChoice{"406-555-0103", Rule::macMostTexted, std::nullopt}},
             Case{"by label: mobiles first",
                  {other, home, mobile},
                  {},
                  AddressChoice{"406-555-0101", Rule::cardLabel, "mobile"}},
             Case{"a landline alone", {home}, {}, AddressChoice{"406-555-0102", Rule::cardLabel, "home"}},
             Case{"e-mail last",
                  {ReachHandle{Kind::phone, "mobile", "call me"}, mail},
                  {},
                  AddressChoice{"ann@x.example", Rule::email, "work"}},
             Case{"a one-sided landline's count does not break a tie",
                  {home, mobile},
                  {{home.value, {.sentDay = 100, .macCount = 50, .picked = true}},
                   {mobile.value, {.sentDay = 100, .macCount = 1}}},
                  AddressChoice{"406-555-0101", Rule::lastSent, "mobile"}},
             Case{"home and work alone are both candidates",
                  {home, ReachHandle{Kind::phone, "work", "406-555-0104"}},
                  {},
                  AddressChoice{"406-555-0102", Rule::cardLabel, "home"}},
             Case{"nothing", {}, {}, std::nullopt},
         }) {
        EXPECT_EQ(MessageAddress::choose(c.handles, evidenceFrom(c.facts)), c.expected) << c.label;
    }
}

TEST(MessageAddress, LabelsAndAddresses) {
    // A mobile word outweighs a place word, so this ranks 0 despite Work. An empty label gets 3,
    // ahead of Pager at 4.
    EXPECT_EQ(MessageAddress::labelRank("Work iPhone"), 0);
    EXPECT_EQ(MessageAddress::labelRank("Pager"), 4);
    EXPECT_EQ(MessageAddress::labelRank(""), 3);
    EXPECT_TRUE(MessageAddress::isLandline("Home"));
    EXPECT_FALSE(MessageAddress::isLandline("home cell"));
    EXPECT_FALSE(MessageAddress::isLandline(std::nullopt));
    // Phone values lose surrounding space and extension, and a value without a number gives no
    // address. An e-mail value comes back untouched, leading space and capitals included.
    EXPECT_EQ(MessageAddress::address({Kind::phone, std::nullopt, " 406-555-0101 ext 2"}), "406-555-0101");
    EXPECT_EQ(MessageAddress::address({Kind::phone, std::nullopt, "call me"}), std::nullopt);
    EXPECT_EQ(MessageAddress::address({Kind::email, std::nullopt, " Ann@X.example"}), " Ann@X.example");
}

TEST(MessageAddress, RulesAndSignalRows) {
    // Raw names must survive a round trip for each listed rule; matching is exact, so a changed
    // capital gives nullopt.
    for (auto rule : allAddressRules) EXPECT_EQ(addressRuleFromRaw(rawValue(rule)), rule);
    EXPECT_EQ(rawValue(Rule::macLastMessaged), "macLastMessaged");
    EXPECT_EQ(addressRuleFromRaw("MacLastMessaged"), std::nullopt);
    static_assert(MessageAddress::messagedNumbersBeatLabels && MessageAddress::evidenceNeedsAConversation);

    HeadStartBundle::Row row;
    // All 4 messages are the user's own, which leaves none from the other side and makes the row
    // one-way.
    row.msgs = 4;
    row.msgs_me = 4;
    row.last_at = "2024-03-02";
    EXPECT_FALSE(MessageAddress::macTwoWay(row)) << "only the user wrote";
    EXPECT_EQ(MessageAddress::macLastMessaged(row), DayNumber::fromIso("2024-03-02"))
        << "the contact day stands in";
    // Now 3 of 4 are the user's, so one came back. The message time also takes over from last_at,
    // although its day is the earlier one.
    row.msgs_me = 3;
    row.last_msg_at = "2024-03-01T10:00:00Z";
    EXPECT_TRUE(MessageAddress::macTwoWay(row));
    EXPECT_EQ(MessageAddress::macLastMessaged(row), DayNumber::fromIso("2024-03-01"));
    // Both dates are still set here, so it is the zero count alone that suppresses the day.
    row.msgs = 0;
    EXPECT_EQ(MessageAddress::macLastMessaged(row), std::nullopt) << "no messages, no day";
}

}  // namespace message_address_test
}  // namespace plimsy
