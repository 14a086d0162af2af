/*
 * Runs contact cards through the rules that pick out entries that are not other people, and checks
 * which rule claims each card. ruleOf turns a hit into one string of rule id and reason, and an
 * empty result means that no rule matched. Rule order matters, since one card can fit several
 * rules. The later tests cover two inputs to those decisions: the recognition of role addresses,
 * and the name keys in MemberFacts that the own-name rule compares.
 */
#include <gtest/gtest.h>

#include "people/orbit/not_a_person_rules.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace not_a_person_rules_test {

using testing::Card;

// Joining id and reason lets one comparison catch a right rule that reports the wrong reason.
// Member facts default to none, which leaves the own-name rule nothing to match.
std::optional<std::string> ruleOf(const ContactRecord& record,
                                  const MemberFacts& member = MemberFacts::none()) {
    auto hit = NotAPersonRules::classify(record, member);
    if (!hit) return std::nullopt;
    return hit->ruleID + " " + std::string(rawValue(hit->reason));
}

TEST(NotAPersonRulesTest, FirstMatchingRuleWins) {
    // One set of member facts serves the whole table, so every row also shows whether the own-name
    // rule wrongly claims it.
    MemberFacts member;
    member.add(MemberName{"Sam", "Rivera"});

    // The label is printed on failure; without it a failing row could not be told from its
    // neighbours.
    struct Case {
        const char* what;
        ContactRecord record;
        std::optional<std::string> rule;  // rule id and reason
    };
    // Many rows come in pairs, a match and a near miss. A pause followed by six digits is a
    // conference code, but five digits are not, and a second plain number clears the card. A short
    // code such as 12345 counts only when there is no email address. A role address needs a card
    // with no given name and no phone. Carrier and service words stop counting once there is a
    // family name.
    const Case cases[] = {
        {"the user's own name, even on a bridge number",
         Card().given(" sam ").family("RIVERA").phones({"+1 555 123 4567,,987654#"}), "NAP-01 self"},
        {"given name only never matches the user", Card().given("Sam").phones({"+1 555 201 0000"}),
         std::nullopt},
        {"a pause and a six-digit code",
         Card().given("Weekly").family("Sync").phones({"+1 (555) 123-4567,,987654"}), "NAP-07 not_a_person"},
        {"a second number without a code",
         Card().given("Weekly").family("Sync").phones({"+1 (555) 123-4567,,987654", "555 201 0000"}),
         std::nullopt},
        {"five digits after the pause", Card().given("Weekly").family("Sync").phones({"555-123-4567,,12345"}),
         std::nullopt},
        {"an extension", Card().given("Front").family("Desk").phones({"555 123 4567 x12345678"}),
         std::nullopt},
        {"a video-meeting name", Card().given("Zoom").family("Room").phones({"+1 555 201 0000"}),
         "NAP-08 not_a_person"},
        {"a conference call organisation", Card().org("Acme Conference Call").phones({"+1 555 201 0000"}),
         "NAP-08 not_a_person"},
        {"a five-digit short code", Card().given("Pharmacy").family("Alerts").phones({"12345"}),
         "NAP-02 shortcode"},
        {"a short code with an address",
         Card().given("Pat").family("Ng").phones({"12345"}).emails({"pat@ng.org"}), std::nullopt},
        {"a seven-digit local number", Card().given("Pat").family("Ng").phones({"555-1234"}), std::nullopt},
        {"a number that does not normalise", Card().given("Pat").family("Ng").phones({"12"}),
         "NAP-02 shortcode"},
        {"no digits at all", Card().given("Pat").family("Ng").phones({"call me"}), "NAP-02 shortcode"},
        {"a nameless no-reply address", Card().emails({"NoReply@Shop.example.com"}), "NAP-03 bot"},
        {"a tagged no-reply address", Card().emails({"noreply+news@shop.example.com"}), "NAP-03 bot"},
        {"a dotted role address", Card().org("Bank").emails({"alerts.bank@bank.example.com"}), "NAP-03 bot"},
        {"a role address with a name", Card().given("Shop").emails({"noreply@shop.example.com"}),
         std::nullopt},
        {"a role address with a number",
         Card().emails({"noreply@shop.example.com"}).phones({"+1 555 201 0000"}), std::nullopt},
        {"role before carrier", Card().org("Voicemail").emails({"noreply@carrier.example.com"}),
         "NAP-03 bot"},
        {"a carrier organisation", Card().org("Verizon Wireless").phones({"+1 800 922 0204"}),
         "NAP-04 carrier"},
        {"AT&T as a given name", Card().given("AT&T").phones({"611"}).emails({"help@att.example.com"}),
         "NAP-04 carrier"},
        {"carrier words with a family name",
         Card().given("Verizon").family("Smith").phones({"+1 555 201 0000"}), std::nullopt},
        {"a bank's fraud department",
         Card().org("Bank of Maple, Fraud Department").phones({"+1 800 555 0100"}), "NAP-05 not_a_person"},
        {"service words with a family name",
         Card().given("Customer Service").family("Lopez").phones({"+1 800 555 0100"}), std::nullopt},
        {"only a web link", Card().org("Some Site").urls(1), "NAP-06 not_a_person"},
        {"nothing at all", Card(), std::nullopt},
        {"a person", Card().given("Ana").family("Lima").phones({"+1 555 201 0000"}), std::nullopt},
    };
    // Names are compared in normalized form, so " sam " and "RIVERA" match Sam Rivera; the given
    // name alone is not enough.
    for (const auto& c : cases) EXPECT_EQ(ruleOf(c.record, member), c.rule) << c.what;
    // The same name that matched above matches nothing without member facts.
    EXPECT_EQ(ruleOf(Card().given("Sam").family("Rivera")), std::nullopt) << "no own names, no NAP-01";
}

TEST(NotAPersonRulesTest, RoleAddresses) {
    // The role word is read from the start of the part before the @. A plus tag or a dotted ending
    // may follow it: "noreply+news" and "alerts.bank" both qualify.
    for (const char* yes : {"noreply@x.com", "noreply+news@x.com", "alerts.bank@x.com", "mailer-daemon@x.com",
                            "do_not_reply@x.com"})
        EXPECT_TRUE(NotAPersonRules::isRoleAddress(yes)) << yes;
    // The word must be whole and come first. "noreplyx" only begins with one, and in "my.alerts"
    // it stands second.
    for (const char* no : {"noreplyx@x.com", "reply@x.com", "my.alerts@x.com", "bounce-back@x.com"})
        EXPECT_FALSE(NotAPersonRules::isRoleAddress(no)) << no;
}

TEST(NotAPersonRulesTest, MemberNameKeys) {
    MemberFacts facts;
    // A missing name is accepted and adds nothing, so callers need not check first.
    facts.add(std::nullopt);
    EXPECT_EQ(facts, MemberFacts::none());
    // "..." normalizes to empty text, and the given name Ana is not kept on its own.
    facts.add(MemberName{"Ana", "..."});
    EXPECT_EQ(facts, MemberFacts::none()) << "punctuation gives neither a surname nor a key";
    // A surname is kept even without a given name, but the full-name key needs both.
    facts.add(MemberName{"", "Dupré"});
    EXPECT_EQ(facts.surnames, (std::set<std::string>{"dupre"}));
    EXPECT_TRUE(facts.ownFullNames.empty());
    // Calls add to what is already there. The hyphen becomes a space and the accent is dropped,
    // giving the same form that cards are compared in.
    facts.add(MemberName{"Anne-Marie", "Dupré"});
    EXPECT_EQ(facts.ownFullNames, (std::set<std::string>{"anne marie dupre"}));
    // Adding names never fills handles or work domains.
    EXPECT_TRUE(facts.ownHandles.empty());
    EXPECT_TRUE(facts.workDomains.empty());
}

}  // namespace not_a_person_rules_test
}  // namespace plimsy
