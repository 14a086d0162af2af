/*
 * Checks the rules that choose people for a round, from a single rule up to its stored form.
 * RoundRules::matches tests one rule on one person, matchesAll combines rules by their group, and
 * run adds the demands of the round kind and gives a reason for each match. toCheck applies a
 * saved round and leaves out people who already have its tag. The area helpers return a changed
 * rule list, and the coding tests pin down the JSON that rules and saved rounds are written to and
 * read from.
 */
#include "people/labels/round_rules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace labels_round_rules_test {

using Rules = std::vector<RoundRule>;
using Ids = std::vector<std::string>;

// Sets only the id and name. Such a person has no tag, town or placement, so a test fills in just
// the fields its rules look at.
RoundRulePerson rulePersonNamed(const std::string& id) {
    RoundRulePerson person;
    person.personID = id;
    person.displayName = "Person " + id;
    return person;
}

Placement rulePlacement(const std::string& id, Layer layer, Ring ring) {
    return Placement(id, layer, ring);
}

// Keeps the order of the matches, so comparing the ids checks the order as well as the choice.
Ids roundMatchIDs(const std::vector<RoundMatch>& matches) {
    Ids out;
    for (const RoundMatch& match : matches) out.push_back(match.person.personID);
    return out;
}

TEST(RoundRulesTest, WhenEachRuleHolds) {
    RoundRulePerson p = rulePersonNamed("p");
    p.areaCodes = {"303", "720"};
    // Accent, capitals and the double space must all be folded away for this to equal "canon
    // city". Area codes are compared as they stand, so "303 " with a trailing space does not
    // match.
    p.town = "Ca\u00f1on  City";
    p.company = "ACME";
    p.emailDomain = "Acme.com";
    p.placements = {rulePlacement("p", Layer::friend_, Ring::second),
                    rulePlacement("p", Layer::family, Ring::inner)};
    p.tags = {"Book Club"};
    // The day and the days since are separate fields that the test sets by hand:
    // lastMessagedBetween goes by the 100, last30 by the 30 below.
    p.lastMessaged = DayNumber(100);
    p.messagedDaysAgo = 30;
    // No chats must not satisfy groupChats(0), while one chat does at the end of this test, so a
    // threshold of zero still asks for one.
    p.groupChats = 0;
    RoundRulePerson bare = rulePersonNamed("b");

    struct Case {
        RoundRule rule;
        bool forP;
        bool forBare;
    };
    // Empty sets in typeRing accept any layer and ring but still need a placement, so the bare
    // person fails. The range from 120 to 100 is read in either direction with its ends included,
    // which lets day 100 in. One shared code, 720, is enough for areaCodeIn. Someone never
    // messaged meets never but not notInAYear.
    const std::vector<Case> cases{
        {RoundRule::areaCode("303"), true, false},
        {RoundRule::areaCode("303 "), false, false},
        {RoundRule::town("canon city"), true, false},
        {RoundRule::company("acme"), true, false},
        {RoundRule::emailDomain("ACME.COM"), true, false},
        {RoundRule::layer(Layer::family), true, false},
        {RoundRule::ring(Ring::third), false, false},
        {RoundRule::hasTag("book  club"), true, false},
        {RoundRule::hasntTag("BOOK CLUB"), false, true},
        {RoundRule::notPlaced(), false, true},
        {RoundRule::noTown(), false, true},
        {RoundRule::typeRing({Layer::friend_}, {Ring::inner}), false, false},  // one placement must hold both
        {RoundRule::typeRing({Layer::friend_}, {Ring::second}), true, false},
        {RoundRule::typeRing({}, {}), true, false},
        {RoundRule::messaged(MessagedWhen::last30), true, false},
        {RoundRule::messaged(MessagedWhen::notInAYear), false, false},
        {RoundRule::messaged(MessagedWhen::never), false, true},
        {RoundRule::groupChats(0), false, false},
        {RoundRule::topThird(), false, false},
        {RoundRule::lastMessagedBetween(DayNumber(120), DayNumber(100)), true, false},
        {RoundRule::lastMessagedBetween(DayNumber(101), DayNumber(120)), false, false},
        {RoundRule::areaCodeIn({}, {"999", "720"}), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundRules::matches(c.rule, p), c.forP) << c.rule.caseName();
        EXPECT_EQ(RoundRules::matches(c.rule, bare), c.forBare) << c.rule.caseName();
    }

    RoundRulePerson days = rulePersonNamed("d");
    days.lastMessaged = DayNumber(1);
    // Both limits are tight: 30 days passed last30 in the table and 31 does not, while 365 days is
    // not yet notInAYear and 366 is. Between them neither rule holds.
    for (auto [ago, last30, notInAYear] : std::vector<std::tuple<int, bool, bool>>{
             {31, false, false}, {365, false, false}, {366, false, true}}) {
        days.messagedDaysAgo = ago;
        EXPECT_EQ(RoundRules::matches(RoundRule::messaged(MessagedWhen::last30), days), last30) << ago;
        EXPECT_EQ(RoundRules::matches(RoundRule::messaged(MessagedWhen::notInAYear), days), notInAYear)
            << ago;
    }
    // messagedDaysAgo still holds 366 from the loop, so the missing day alone has to make this
    // never.
    days.lastMessaged.reset();
    EXPECT_TRUE(
        RoundRules::matches(RoundRule::messaged(MessagedWhen::never), days));  // days ago not looked at
    days.groupChats = 1;
    EXPECT_TRUE(RoundRules::matches(RoundRule::groupChats(0), days));
}

TEST(RoundRulesTest, GroupsMakeAlternatives) {
    // Rules of one group are alternatives, and different groups must all hold. Company and email
    // domain share a group, as do the two kinds of area code rule, while row keeps the two area
    // code kinds apart.
    EXPECT_EQ(RoundRules::group(RoundRule::emailDomain("x")), "company");
    EXPECT_EQ(RoundRules::group(RoundRule::areaCodeIn({}, {})), "areaCode");
    EXPECT_EQ(RoundRules::row(RoundRule::areaCodeIn({}, {})), "areaCodeIn");
    // The folded tag is part of the group name, so each absent tag forms a group of its own and
    // spellings of the same tag fall together.
    EXPECT_EQ(RoundRules::group(RoundRule::hasntTag(" Book  Club")), "hasntTag.book club");
    EXPECT_EQ(RoundRules::group(RoundRule::lastMessagedBetween(DayNumber(1), DayNumber(2))), "between");
    EXPECT_EQ(RoundRules::row(RoundRule::typeRing({}, {})), "typeRing");

    RoundRulePerson reader = rulePersonNamed("r");
    reader.tags = {"readers"};
    RoundRulePerson hiker = rulePersonNamed("h");
    hiker.tags = {"hikers"};
    hiker.company = "Acme";
    RoundRulePerson none = rulePersonNamed("n");
    none.emailDomain = "acme.com";
    const std::vector<RoundRulePerson> people{reader, hiker, none};
    auto pick = [&](const Rules& rules) {
        Ids out;
        for (const RoundRulePerson& person : people)
            if (RoundRules::matchesAll(rules, person)) out.push_back(person.personID);
        return out;
    };
    // No rules means no demands, so everyone is picked, in input order.
    EXPECT_EQ(pick({}), (Ids{"r", "h", "n"}));
    EXPECT_EQ(pick({RoundRule::hasTag("Readers"), RoundRule::hasTag("Hikers")}), (Ids{"r", "h"}));
    // Absent tags must all be absent. As alternatives, r would pass for lacking Hikers and h for
    // lacking Readers; this way only n is left.
    EXPECT_EQ(pick({RoundRule::hasntTag("Readers"), RoundRule::hasntTag("Hikers")}), (Ids{"n"}));
    // h fits by company and n by email domain, which is enough because the two rules share a
    // group.
    EXPECT_EQ(pick({RoundRule::company("acme"), RoundRule::emailDomain("ACME.com")}), (Ids{"h", "n"}));
    // Two groups, and nobody meets both: h is at Acme but is no reader, and r reads but has no
    // company.
    EXPECT_EQ(pick({RoundRule::company("acme"), RoundRule::hasTag("readers")}), Ids{});
}

TEST(RoundRulesTest, RunExplainsMatchesInThePersonsTerms) {
    RoundRulePerson friendInner = rulePersonNamed("f");
    friendInner.placements = {rulePlacement("f", Layer::friend_, Ring::inner),
                              rulePlacement("f", Layer::family, Ring::outer)};
    friendInner.tags = {"book CLUB"};
    friendInner.town = "Denver";
    RoundRulePerson loose = rulePersonNamed("l");
    loose.areaCodes = {"303"};
    const std::vector<RoundRulePerson> people{friendInner, loose};

    auto matches = RoundRules::run(NewRoundKind::tag,
                                   {RoundRule::layer(Layer::friend_), RoundRule::ring(Ring::inner)}, people);
    ASSERT_EQ(roundMatchIDs(matches), (Ids{"f"}));
    EXPECT_EQ(matches[0].reasons, (Ids{"Friend \u00b7 Inner"}));  // one label, not two

    // The two tag rules hold for f, but the town is a group of its own and "x" is not Denver, so
    // the match fails.
    matches = RoundRules::run(
        NewRoundKind::tag,
        {RoundRule::hasTag("Book Club"), RoundRule::town("x"), RoundRule::hasntTag("Runners")}, people);
    EXPECT_TRUE(matches.empty());
    // Reasons follow the order of the rules. A tag or town is shown in the person's spelling, an
    // absent tag in the rule's. The last rule is the first one again in other capitals and adds no
    // second reason.
    matches = RoundRules::run(NewRoundKind::tag,
                              {RoundRule::hasTag("Book Club"), RoundRule::hasntTag("Runners"),
                               RoundRule::town("DENVER"), RoundRule::hasTag("BOOK club")},
                              people);
    ASSERT_EQ(roundMatchIDs(matches), (Ids{"f"}));
    EXPECT_EQ(matches[0].reasons, (Ids{"book CLUB", "no Runners", "Denver"}));

    // A reason can be asked for a rule the person does not meet: a layer rule then gives just the
    // layer's name, and typeRing gives empty text. A ring rule that fits names the placement
    // holding that ring, here the family one.
    EXPECT_EQ(RoundRules::reason(RoundRule::layer(Layer::business), friendInner), "Business");
    EXPECT_EQ(RoundRules::reason(RoundRule::ring(Ring::outer), friendInner), "Family \u00b7 Outer");
    EXPECT_EQ(RoundRules::reason(RoundRule::typeRing({Layer::social}, {}), friendInner), "");
    // Names the code the person has, not the first one in the rule.
    EXPECT_EQ(RoundRules::reason(RoundRule::areaCodeIn({}, {"720", "303"}), loose), "303");
    EXPECT_EQ(RoundRules::reason(RoundRule::topThird(), loose), "");

    auto tagged = RoundRules::run(NewRoundKind::tag, {}, people);
    EXPECT_EQ(roundMatchIDs(tagged), (Ids{"f", "l"}));
    EXPECT_TRUE(tagged[1].reasons.empty());
    // The round kind brings a demand of its own: place wants people without a placement, and city
    // wants people without a town. f has both, so only l is left, and that demand is given as the
    // reason.
    auto place = RoundRules::run(NewRoundKind::place, {}, people);
    ASSERT_EQ(roundMatchIDs(place), (Ids{"l"}));
    EXPECT_EQ(place[0].reasons, (Ids{"not placed"}));
    // A layer rule needs a placement and a place round needs none, so no one can meet both.
    EXPECT_TRUE(RoundRules::run(NewRoundKind::place, {RoundRule::layer(Layer::friend_)}, people).empty());
    auto city = RoundRules::run(NewRoundKind::city, {}, people);
    ASSERT_EQ(roundMatchIDs(city), (Ids{"l"}));
    EXPECT_EQ(city[0].reasons, (Ids{"no town yet"}));

    // f meets the rule by having a placement but already carries "book CLUB", the same tag once
    // folded, so there is nobody to check. After the change to Runners, f comes back; l has no
    // placement and stays out.
    SavedRound round{"r1", "BOOK club", {RoundRule::typeRing({}, {})}, {}};
    EXPECT_TRUE(RoundRules::toCheck(round, people).empty());
    round.tag = "Runners";
    EXPECT_EQ(roundMatchIDs(RoundRules::toCheck(round, people)), (Ids{"f"}));
}

TEST(RoundRulesTest, AreaEdits) {
    AreaPlace denver{AreaPlace::Kind::metro, "metro:den", "Denver area", "CO"};
    AreaPlace colorado{AreaPlace::Kind::state, "state:CO", "Colorado", "CO"};
    Rules rules{RoundRule::hasTag("x")};
    // With no places and no codes the list is returned as it was, without an empty areaCodeIn.
    EXPECT_EQ(RoundRules::addingArea({}, {}, rules), rules);
    rules = RoundRules::addingArea({denver}, {"303"}, rules);
    EXPECT_EQ(rules, (Rules{RoundRule::hasTag("x"), RoundRule::areaCodeIn({denver}, {"303"})}));
    // A second call extends the areaCodeIn already in the list, in its old position. Denver and
    // 303 were there before and Colorado is passed twice, yet each appears once.
    rules = RoundRules::addingArea({denver, colorado, colorado}, {"303", "720", "970"}, rules);
    EXPECT_EQ(rules, (Rules{RoundRule::hasTag("x"),
                            RoundRule::areaCodeIn({denver, colorado}, {"303", "720", "970"})}));

    // The brackets are dropped and 719 goes to the end of the codes.
    rules = RoundRules::addingCode("(719)", rules);
    EXPECT_EQ(std::get<RoundRule::AreaCodeIn>(rules[1].value).codes, (Ids{"303", "720", "970", "719"}));
    // 119 starts with 1, "0303" is too long, "12" too short and "abc" has no digits; each leaves
    // the rules unchanged.
    for (const char* bad : {"(119)", "0303", "12", "abc"})
        EXPECT_EQ(RoundRules::addingCode(bad, rules), rules) << bad;
    // A code is only added to an existing areaCodeIn. Neither an empty list nor a single areaCode
    // rule makes a new one.
    EXPECT_TRUE(RoundRules::addingCode("303", {}).empty());
    EXPECT_EQ(RoundRules::addingCode("303", {RoundRule::areaCode("720")}),
              (Rules{RoundRule::areaCode("720")}));

    // Removing works on areaCodeIn and leaves the single areaCode rule alone. Once its last code
    // is gone the whole areaCodeIn goes too, along with the place it named.
    Rules lone{RoundRule::areaCode("303"), RoundRule::areaCodeIn({denver}, {"303"}), RoundRule::noTown()};
    EXPECT_EQ(RoundRules::removingCode("303", lone),
              (Rules{RoundRule::areaCode("303"), RoundRule::noTown()}));

    EXPECT_TRUE(RoundRules::isAreaCode("303"));
    // North American area codes begin with 2 to 9, so 103 is refused. The next one has the letter
    // O in the middle.
    EXPECT_FALSE(RoundRules::isAreaCode("103"));
    EXPECT_FALSE(RoundRules::isAreaCode("3O3"));
}

TEST(RoundRuleCodingTest, RulesRoundTripAndRefuse) {
    AreaPlace denver{AreaPlace::Kind::metro, "metro:den", "Denver area", std::nullopt};
    // Empty lists, a negative day and an area without a state are included, because they too must
    // come back equal.
    const Rules all{RoundRule::areaCode("303"),
                    RoundRule::town("Denver"),
                    RoundRule::company("Acme"),
                    RoundRule::layer(Layer::friend_),
                    RoundRule::ring(Ring::fourth),
                    RoundRule::hasTag("a"),
                    RoundRule::hasntTag("b"),
                    RoundRule::notPlaced(),
                    RoundRule::noTown(),
                    RoundRule::typeRing({}, {}),
                    RoundRule::typeRing({Layer::business}, {Ring::inner, Ring::outer}),
                    RoundRule::emailDomain("x.com"),
                    RoundRule::messaged(MessagedWhen::notInAYear),
                    RoundRule::groupChats(3),
                    RoundRule::topThird(),
                    RoundRule::lastMessagedBetween(DayNumber(-2), DayNumber(19000)),
                    RoundRule::areaCodeIn({}, {"303"}),
                    RoundRule::areaCodeIn({denver}, {})};
    for (const RoundRule& rule : all) {
        nlohmann::json json = rule;
        EXPECT_EQ(json.get<RoundRule>(), rule) << json.dump();
    }
    // The stored form has one key for the case, holding "_0" for an unnamed value, names for named
    // ones and an empty object for none. Swift's synthesized Codable writes enums in the same
    // shape. Changing these strings would make rules already saved unreadable.
    EXPECT_EQ(nlohmann::json(RoundRule::layer(Layer::friend_)).dump(), R"({"layer":{"_0":"friend"}})");
    EXPECT_EQ(nlohmann::json(RoundRule::notPlaced()).dump(), R"({"notPlaced":{}})");
    EXPECT_EQ(nlohmann::json(RoundRule::lastMessagedBetween(DayNumber(1), DayNumber(2))).dump(),
              R"({"lastMessagedBetween":{"from":{"value":1},"to":{"value":2}}})");

    // Extra keys are ignored, inside a case as well as beside it. Only known case names are
    // counted, and "other" is not one, so town stands alone.
    EXPECT_EQ(nlohmann::json::parse(R"({"noTown":{"x":1}})").get<RoundRule>(), RoundRule::noTown());
    EXPECT_EQ(nlohmann::json::parse(R"({"town":{"_0":"A"},"other":{}})").get<RoundRule>(),
              RoundRule::town("A"));
    // No known case and two known cases are refused with the same message.
    for (const char* text : {R"({})", R"({"town":{"_0":"A"},"company":{"_0":"B"}})"}) {
        // Caught by hand because the message is compared too, which EXPECT_THROW does not do.
        try {
            (void)nlohmann::json::parse(text).get<RoundRule>();
            ADD_FAILURE() << text;
        } catch (const json::JsonError& error) {
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    // Wrong types, missing fields, unknown names and a top-level array must all surface as
    // json::JsonError. An exception of an unrelated type would fail the check, so callers can rely
    // on catching this one.
    for (const char* text : {R"({"noTown":true})", R"({"groupChats":{}})", R"({"layer":{"_0":"pals"}})",
                             R"({"town":{"_0":3}})", R"({"typeRing":{"layers":[]}})", R"([])",
                             R"({"areaCodeIn":{"places":[{"kind":"town","id":"x","name":"y"}],"codes":[]}})",
                             R"({"areaCodeIn":{"places":[3],"codes":[]}})",
                             R"({"lastMessagedBetween":{"from":{"value":"1"},"to":{"value":2}}})"})
        EXPECT_THROW((void)nlohmann::json::parse(text).get<RoundRule>(), json::JsonError) << text;
}

TEST(RoundRuleCodingTest, SavedRounds) {
    // The JSON has no "seen", which reads as an empty list; writing the round then includes it as
    // an empty array.
    SavedRound round =
        nlohmann::json::parse(R"({"id":"r1","tag":"Hikers","rules":[{"topThird":{}}]})").get<SavedRound>();
    EXPECT_EQ(round, (SavedRound{"r1", "Hikers", {RoundRule::topThird()}, {}}));
    EXPECT_EQ(nlohmann::json(round)["seen"], nlohmann::json::array());
    EXPECT_EQ(round.tileID(), "rule:r1");
    EXPECT_EQ(SavedRound{}.tileID(), "rule:");
    round.seen = {"p1"};
    EXPECT_EQ(nlohmann::json(round).get<SavedRound>(), round);
    // One unreadable rule refuses the whole round instead of being dropped, since a round with
    // fewer rules would choose other people. The tag is required too, unlike "seen".
    EXPECT_THROW((void)nlohmann::json::parse(R"({"id":"r","tag":"t","rules":[{}]})").get<SavedRound>(),
                 json::JsonError);
    EXPECT_THROW((void)nlohmann::json::parse(R"({"id":"r","rules":[]})").get<SavedRound>(), json::JsonError);
}

}  // namespace labels_round_rules_test
}  // namespace plimsy
