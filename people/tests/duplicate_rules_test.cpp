#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/orbit/duplicate_rules.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace duplicate_rules_test {

using testing::Card;

std::vector<std::string> pairsOf(const std::vector<DuplicateRules::Input>& inputs) {
    std::vector<std::string> out;
    for (const auto& c : DuplicateRules::candidates(inputs))
        out.push_back(c.a + "~" + c.b + " " + std::string(rawValue(c.reason)));
    return out;
}

using Pairs = std::vector<std::string>;

TEST(DuplicateRulesTest, FirstReasonWinsAndOutputIsSorted) {
    std::vector<DuplicateRules::Input> inputs{
        // Same phone and same address: one pair, the phone's.
        {"k2", Card().given("Kim").phones({"(555) 201-0001"}).emails({"kim@x.org"})},
        {"k1", Card().given("Kimberly").phones({"+1 555 201 0001"}).emails({"KIM@x.org"})},
        // Only an address; the smaller id comes first even though it came second.
        {"m9", Card().emails({"mo@y.org"})},
        {"m1", Card().emails({"mo@y.org"})},
        // Same name at the same organisation, written differently.
        {"o2", Card().given("Ola").family("Berg").org("Acme, Inc.").phones({"555 201 0002"})},
        {"o1", Card().given("OLA").family("Berg").org("ａｃｍｅ  INC").phones({"555 201 0003"})},
        // Same name without an organisation: nothing from that rule.
        {"o3", Card().given("Ola").family("Berg").org("  ").phones({"555 201 0004"})},
        // One name split over a phones-only and an addresses-only card.
        {"s1", Card().given("Sia").family("Moe").phones({"555 201 0005"})},
        {"s2", Card().given("Sia").family("Moe").emails({"sia@z.org"})},
        // Both kinds of handle: no split pair.
        {"s3", Card().given("Sia").family("Moe").phones({"555 201 0006"}).emails({"sia3@z.org"})},
        // A nameless card still pairs by phone; a card repeating its own number pairs with nobody.
        {"n1", Card().phones({"555 201 0007"})},
        {"n2", Card().org("Front desk").phones({"5552010007"})},
        {"r1", Card().given("Rae").phones({"555 201 0008", "(555) 201-0008"})},
    };
    const Pairs expected{"k1~k2 same_phone", "m1~m9 same_email", "n1~n2 same_phone", "o1~o2 name+org",
                         "s1~s2 name_split"};
    EXPECT_EQ(pairsOf(inputs), expected);
    std::reverse(inputs.begin(), inputs.end());
    EXPECT_EQ(pairsOf(inputs), expected) << "the input order does not matter";
}

TEST(DuplicateRulesTest, GroupLimitAndSameIds) {
    EXPECT_TRUE(DuplicateRules::candidates({}).empty());
    EXPECT_TRUE(DuplicateRules::candidates({{"a", Card().phones({"555 201 0001"})}}).empty());

    std::vector<DuplicateRules::Input> six;
    for (int i = 0; i < 6; ++i) six.push_back({"p" + std::to_string(i), Card().phones({"555 201 0001"})});
    EXPECT_EQ(DuplicateRules::candidates(six).size(), 15u);
    auto seven = six;
    seven.push_back({"p6", Card().phones({"555 201 0001"})});
    EXPECT_TRUE(DuplicateRules::candidates(seven).empty());
    // A repeated id counts once towards the group and never pairs with itself.
    auto sixAgain = six;
    sixAgain.push_back({"p0", Card().phones({"555 201 0001"})});
    EXPECT_EQ(DuplicateRules::candidates(sixAgain).size(), 15u);
    EXPECT_TRUE(DuplicateRules::candidates({{"x", Card().given("Al").family("Bo").phones({"555 201 0009"})},
                                            {"x", Card().given("Al").family("Bo").emails({"al@bo.org"})}})
                    .empty());
}

TEST(DuplicateRulesTest, SplitNamesPairEveryPhoneCardWithEveryAddressCard) {
    std::vector<DuplicateRules::Input> inputs;
    for (int i = 0; i < 4; ++i)
        inputs.push_back({"p" + std::to_string(i),
                          Card().given("Lu").family("Ng").phones({"555 301 000" + std::to_string(i)})});
    for (int i = 0; i < 3; ++i)
        inputs.push_back({"e" + std::to_string(i),
                          Card().given("Lu").family("Ng").emails({"lu" + std::to_string(i) + "@ng.org"})});
    EXPECT_EQ(DuplicateRules::candidates(inputs).size(), 12u);
}

TEST(DuplicateRulesTest, CandidateOrderAndJson) {
    DuplicateCandidate candidate("zed", "amy", DuplicateReason::nameOrg);
    EXPECT_EQ(candidate.a, "amy");
    EXPECT_EQ(candidate.b, "zed");
    nlohmann::json json = candidate;
    EXPECT_EQ(json::encode(json), R"({"a":"amy","b":"zed","reason":"name+org"})");
    // Decoding keeps the ids as written.
    auto decoded = json::decode(R"({"a":"zed","b":"amy","reason":"name_split"})").get<DuplicateCandidate>();
    EXPECT_EQ(decoded.a, "zed");
    EXPECT_EQ(decoded.reason, DuplicateReason::nameSplit);
    EXPECT_THROW(json::decode(R"({"a":"x","b":"y","reason":"same_name"})").get<DuplicateCandidate>(),
                 json::JsonError);
    EXPECT_THROW(json::decode(R"({"a":"x","reason":"same_phone"})").get<DuplicateCandidate>(),
                 json::JsonError);
    EXPECT_EQ(duplicateReasonFromRawValue("same_email"), DuplicateReason::sameEmail);
    EXPECT_EQ(duplicateReasonFromRawValue("Same_email"), std::nullopt);
}

}  // namespace duplicate_rules_test
}  // namespace plimsy
