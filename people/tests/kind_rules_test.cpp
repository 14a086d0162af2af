/*
 * Checks KindRules with tables of cases: a person's facts go in, and the expected ring, provider
 * hit or suggestion stands beside them. Sig builds signal totals and Card builds contact cards,
 * while factsOf wraps totals in a PersonFacts. Last days are counted from one fixed day, so the
 * results do not depend on the clock. The suggestion table joins the parts, since its expected
 * layers, rings and reasons follow from the rings and provider hits tested before it. Relation
 * labels and flags are compared directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "people/orbit/kind_rules.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace kind_rules_test {

using testing::Card;
using testing::Sig;

// Fixed rather than today, so that a limit such as 30 against 31 days falls on the same side
// whenever the tests run.
constexpr DayNumber kAsOf{20000};

// Sets a full personal name and no credential, organisation or account, so a rule that fires must
// come from the signals, the rank or what a case changes. Quill also differs from the member's
// surname, which keeps the shared surname rule quiet. Leaving the rank out means unranked, which
// is not the same as a low rank.
PersonFacts factsOf(SignalTotals signals, std::optional<std::int64_t> rank = std::nullopt) {
    PersonFacts facts;
    facts.id = "p";
    facts.record.identifier = "card";
    facts.record.givenName = "Robin";
    facts.record.familyName = "Quill";
    facts.signals = signals;
    facts.rank = rank;
    return facts;
}

TEST(KindRulesTest, RelationLabels) {
    // Family wins when a label names two kinds, as in "Sister & best friend". The hyphens in
    // "mother-in-law" do not hide the family word, but "stepmom" gives nothing although it ends in
    // "mom". The _$!< and >!$_ around a label are the wrapping Apple's Contacts puts on its
    // built-in labels.
    const std::pair<const char*, std::optional<RelationKind>> cases[] = {
        {"_$!<Mother>!$_", RelationKind::family},
        {"mother-in-law", RelationKind::family},
        {"Sister & best friend", RelationKind::family},
        {"manager", RelationKind::business},
        {"Teammate", RelationKind::business},
        {"partner", RelationKind::friend_},
        {"best friend", RelationKind::friend_},
        {"_$!<Other>!$_", std::nullopt},
        {"stepmom", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [label, kind] : cases) EXPECT_EQ(classifyRelation(label), kind) << label;
    // The raw value is "friend" although the enumerator is friend_, because friend is a C++
    // keyword. Unlike labels, raw values must match in case.
    EXPECT_EQ(relationKindFromRawValue("friend"), RelationKind::friend_);
    EXPECT_EQ(relationKindFromRawValue("Friend"), std::nullopt);
}

TEST(KindRulesTest, RingFromSignalsAndRank) {
    // The two totals differ only in the two calls. Both are two-way, with 12 of 30 messages from
    // the user, but the calls add a second channel, and at rank 3 that alone decides between inner
    // and second.
    const SignalTotals twoWayRecent = Sig().calls(2).msgs(30).msgsFromMe(12).lastAt(kAsOf.value - 10);
    const SignalTotals textsOnly = Sig().msgs(30).msgsFromMe(12).lastAt(kAsOf.value - 10);
    struct Case {
        const char* what;
        SignalTotals signals;
        std::optional<std::int64_t> rank;
        Ring ring;
    };
    // The limits lie between neighbouring days: 30 days can still give second, 31 gives third, 181
    // fourth and 731 outer. Being recent is not enough for second: 30 messages that are all from
    // the user stay in third, while 3 calls with 1 outgoing count as both ways. A good rank does
    // not rescue an old contact (200 days, rank 3, fourth), and a last day without any counted
    // contact is outer even at rank 1.
    const Case cases[] = {
        {"top five, second by signals, two channels", twoWayRecent, 3, Ring::inner},
        {"top five, second by signals, one channel", textsOnly, 3, Ring::second},
        {"top five, 200 days ago", Sig().msgs(4).lastAt(kAsOf.value - 200), 3, Ring::fourth},
        {"rank 250 moves a recent person out", twoWayRecent, 250, Ring::outer},
        {"unranked, recent two-way", twoWayRecent, std::nullopt, Ring::second},
        {"rank 12 keeps second", textsOnly, 12, Ring::second},
        {"31 days", Sig().msgs(30).msgsFromMe(12).lastAt(kAsOf.value - 31), std::nullopt, Ring::third},
        {"30 days, one-way", Sig().msgs(30).msgsFromMe(30).lastAt(kAsOf.value - 30), std::nullopt,
         Ring::third},
        {"30 days, calls both ways", Sig().calls(3).callsOut(1).lastAt(kAsOf.value - 30), std::nullopt,
         Ring::second},
        {"one-to-one meeting", Sig().events(1).dyadic(1).lastAt(kAsOf.value - 2), std::nullopt, Ring::second},
        {"future last day", Sig().msgs(3).msgsFromMe(1).lastAt(kAsOf.value + 4), std::nullopt, Ring::second},
        {"181 days", Sig().msgs(3).lastAt(kAsOf.value - 181), std::nullopt, Ring::fourth},
        {"731 days", Sig().msgs(3).lastAt(kAsOf.value - 731), std::nullopt, Ring::outer},
        {"no last day", Sig().msgs(3), std::nullopt, Ring::outer},
        {"a day but nothing counted", Sig().callsOut(3).lastAt(kAsOf.value - 1), 1, Ring::outer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindRules::ring(factsOf(c.signals, c.rank), kAsOf), c.ring) << c.what;
    // Outgoing calls are a share of the calls and no channel of their own, so callsOut(9) adds
    // nothing: calls, group chats and plans make 3.
    EXPECT_EQ(KindRules::activeChannels(Sig().calls(1).groupChats(2).plans(1).callsOut(9)), 3);
}

TEST(KindRulesTest, ProviderRing) {
    // Without a last day, even nine calls do not count as recent, so the ring stays at third.
    EXPECT_EQ(KindRules::providerRing(Sig().calls(9), kAsOf), Ring::third);
    EXPECT_EQ(KindRules::providerRing(Sig().calls(9).lastAt(kAsOf.value - 366), kAsOf), Ring::third);
    // Day 365 is still in time and day 366, one line up, is not. Here 2 + 2 = 4 contacts give
    // inner; the next check has 1 + 1 + 1 = 3 and gives second.
    EXPECT_EQ(KindRules::providerRing(Sig().calls(2).msgs(2).lastAt(kAsOf.value - 365), kAsOf), Ring::inner);
    EXPECT_EQ(KindRules::providerRing(Sig().calls(1).msgs(1).events(1).lastAt(kAsOf.value - 3), kAsOf),
              Ring::second);
    // Group chats add nothing to a provider's total, however recent they are.
    EXPECT_EQ(KindRules::providerRing(Sig().groupChats(4).lastAt(kAsOf.value - 3), kAsOf), Ring::third);
    // Counts from a forged file saturate instead of overflowing.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Signed overflow is undefined in C++. If the sum wrapped, most + most would be -2 and the
    // event would make it -1, which is no contact at all instead of inner.
    EXPECT_EQ(KindRules::providerRing(Sig().calls(most).msgs(most).events(1).lastAt(kAsOf.value - 3), kAsOf),
              Ring::inner);
    // The same at the lower end: a wrapped sum would be 2 - 1 = 1, a positive count made from
    // negative input. Negating most is itself in range, because the lowest 64-bit value lies one
    // further down.
    EXPECT_EQ(
        KindRules::providerRing(Sig().calls(-most).msgs(-most).events(-1).lastAt(kAsOf.value - 3), kAsOf),
        Ring::third);
}

TEST(KindRulesTest, ProviderHits) {
    struct Case {
        const char* what;
        ContactRecord record;
        // Empty when the card is no provider; otherwise the exact text, which suggest hands on as
        // the reason of a provider suggestion.
        std::optional<std::string> hit;
    };
    // CPA is reported before Esq. because the alphabet decides, not the place in the suffix.
    // Credentials are shown in capitals, so "Inc" gives INC. A short one such as DO counts as a
    // job title but not as a given name, or Do Nguyen would be a provider. A provider word as
    // given name counts only when there is no family name. An empty card is not a business card,
    // since that needs an organisation.
    const Case cases[] = {
        {"credential as suffix", Card().given("Ann").family("Lee").suffix("DDS"), "DDS in the name or title"},
        {"the first credential alphabetically", Card().given("Ann").family("Lee").suffix("Esq., CPA"),
         "CPA in the name or title"},
        {"credential in the organisation", Card().org("Acme Inc"), "INC in the name or title"},
        {"short credential as job title", Card().given("Ann").family("Lee").title("DO"),
         "DO in the name or title"},
        {"short credential as given name", Card().given("Do").family("Nguyen"), std::nullopt},
        {"provider word in the organisation", Card().given("Ann").org("Smile Dental  "),
         "\u201C"
         "Dental\u201D in the name"},
        {"provider word as a person's given name", Card().given("Tax").family("Smith"), std::nullopt},
        {"provider word without a family name", Card().given("Tax"), "\u201CTax\u201D in the name"},
        {"organisation only", Card().org(" Blue Sky Ventures "), "A business card with no person's name"},
        {"a person at an organisation", Card().given("Ann").family("Lee").org("Blue Sky"), std::nullopt},
        {"nothing at all", Card(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KindRules::providerHit(c.record), c.hit) << c.what;
}

// Calls that are all outgoing show two results at the same 40 days. Two calls make a provider,
// whose ring comes from the provider count (second), while four calls are only a guess at business
// and take the ring from the signals (third).
TEST(KindRulesTest, SuggestionDecisionList) {
    MemberFacts member;
    member.surnames = {"okafor"};
    member.workDomains = {"acme.com"};
    // On its own this gives a friend guess, as the "texting both ways" row shows. A row that uses
    // it and expects something else therefore proves that its rule comes before the guess.
    const SignalTotals recentTwoWay = Sig().msgs(25).msgsFromMe(10).lastAt(kAsOf.value - 3);

    // For meetings, 2 evening events out of 2 give social, 2 out of 3 with a one-to-one meeting
    // give friend, and a recurring group gives community even though 3 of its 5 events are in the
    // evening.
    struct Case {
        const char* what;
        PersonFacts facts;
        std::optional<Suggestion> expected;
    };
    // Takes the facts by value and returns the changed copy, so a change made for one row cannot
    // reach another.
    auto with = [](PersonFacts facts, auto change) {
        change(facts);
        return facts;
    };
    // Expected for each suggested layer except providers, where the pull is empty.
    const auto hold = std::optional<Pull>(Pull::hold);
    using C = SuggestionConfidence;
    // Family comes in to second at least: 400 days alone would mean the fourth ring, yet second is
    // expected, and someone already in inner stays there. Business, friend, social and community
    // keep the ring of the signals, so people without signals are expected in outer.
    const Case cases[] = {
        {"remembered wins over a family relation",
         with(factsOf(recentTwoWay),
              [](PersonFacts& f) {
                  // The family relation is set as well, so this row would give a family suggestion
                  // if relations were looked at before flags.
                  f.flags = PersonFlags{PersonFlags::remembered};
                  f.relationToMember = RelationKind::family;
              }),
         std::nullopt},
        {"do not contact",
         with(factsOf(recentTwoWay),
              [](PersonFacts& f) { f.flags = PersonFlags{PersonFlags::doNotContact}; }),
         std::nullopt},
        {"family in the fourth ring comes in to second",
         with(factsOf(Sig().msgs(3).lastAt(kAsOf.value - 400)),
              [](PersonFacts& f) { f.relationToMember = RelationKind::family; }),
         Suggestion{Layer::family, Ring::second, hold, "Listed as family on your card", C::rule}},
        {"family in the inner ring stays inner",
         with(factsOf(Sig().calls(4).msgs(30).msgsFromMe(9).lastAt(kAsOf.value - 1), 2),
              [](PersonFacts& f) { f.relationToMember = RelationKind::family; }),
         Suggestion{Layer::family, Ring::inner, hold, "Listed as family on your card", C::rule}},
        {"colleague",
         with(factsOf(recentTwoWay), [](PersonFacts& f) { f.relationToMember = RelationKind::business; }),
         Suggestion{Layer::business, Ring::second, hold, "Listed as a colleague on your card", C::rule}},
        {"friend",
         with(factsOf(recentTwoWay), [](PersonFacts& f) { f.relationToMember = RelationKind::friend_; }),
         Suggestion{Layer::friend_, Ring::second, hold, "Listed as a friend on your card", C::rule}},
        {"shares the home number",
         with(factsOf({}), [](PersonFacts& f) { f.sharedHandle = HandleKind::phone; }),
         Suggestion{Layer::family, Ring::second, hold, "Shares your home number", C::rule}},
        {"shares the address", with(factsOf({}), [](PersonFacts& f) { f.sharedHandle = HandleKind::email; }),
         Suggestion{Layer::family, Ring::second, hold, "Shares your email address", C::rule}},
        {"family name", with(factsOf({}), [](PersonFacts& f) { f.record.familyName = " Okafor "; }),
         Suggestion{Layer::family, Ring::second, hold, "Shares your family name", C::rule}},
        {"provider: no pull, provider ring",
         with(factsOf(Sig().calls(5).lastAt(kAsOf.value - 20)),
              [](PersonFacts& f) { f.record.nameSuffix = "dds"; }),
         Suggestion{Layer::providers, Ring::inner, std::nullopt, "DDS in the name or title", C::rule}},
        {"a few calls, all from the user", factsOf(Sig().calls(2).callsOut(2).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::providers, Ring::second, std::nullopt, "A few calls a year, all from you",
                    C::rule}},
        {"more calls, all from the user", factsOf(Sig().calls(4).callsOut(4).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::business, Ring::third, hold, "Calls only from you", C::guess}},
        {"only in the work account, with an organisation",
         with(factsOf({}),
              [](PersonFacts& f) {
                  // Exchange is the sole container, which makes the card work-only. The padded
                  // organisation has to come out trimmed in "Works at Acme".
                  f.containerTypes = {SourceAccountType::exchange};
                  f.record.organization = " Acme ";
              }),
         Suggestion{Layer::business, Ring::outer, hold, "Works at Acme", C::rule}},
        {"work domain and a job title",
         with(factsOf({}),
              [](PersonFacts& f) {
                  // With a job title the reason names the title; the next row has the domain alone
                  // and names the domain instead.
                  f.record.emails = {"Robin@ACME.com"};
                  f.record.jobTitle = "Designer";
              }),
         Suggestion{Layer::business, Ring::outer, hold, "Has a job title on the card", C::rule}},
        {"work domain only", with(factsOf({}), [](PersonFacts& f) { f.record.emails = {"robin@acme.com"}; }),
         Suggestion{Layer::business, Ring::outer, hold, "Shares your work email domain", C::rule}},
        {"only in the work account",
         with(factsOf({}), [](PersonFacts& f) { f.containerTypes = {SourceAccountType::exchange}; }),
         Suggestion{Layer::business, Ring::outer, hold, "Only in your work account", C::rule}},
        {"iCloud and Exchange is not only work",
         with(factsOf({}),
              [](PersonFacts& f) {
                  // One personal account beside Exchange ends the work-only case, and an
                  // organisation by itself is not enough for a suggestion.
                  f.containerTypes = {SourceAccountType::exchange, SourceAccountType::icloud};
                  f.record.organization = "Acme";
              }),
         std::nullopt},
        {"weekday meetings alone fall through to the meeting rules",
         factsOf(Sig().events(3).weekdayDay(2).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::business, Ring::third, hold, "You meet on weekdays, in work hours", C::rule}},
        {"evening events, not texting both ways",
         factsOf(Sig().events(2).eveningWeekend(2).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::social, Ring::third, hold, "You meet at evening and weekend events", C::rule}},
        {"evenings and weekends, one to one",
         factsOf(Sig().events(3).eveningWeekend(2).dyadic(1).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::friend_, Ring::third, hold, "You meet in the evenings and on weekends", C::rule}},
        {"a recurring group",
         factsOf(Sig().events(5).eveningWeekend(3).recurringGroup(2).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::community, Ring::third, hold, "You meet in a recurring group", C::rule}},
        {"group chats", factsOf(Sig().msgs(40).groupChats(3).lastAt(kAsOf.value - 40)),
         Suggestion{Layer::community, Ring::third, hold, "In 3 of your group chats", C::rule}},
        {"texting both ways", factsOf(recentTwoWay),
         Suggestion{Layer::friend_, Ring::second, hold, "You text each other", C::guess}},
        {"texting both ways, too little", factsOf(Sig().msgs(19).msgsFromMe(5).lastAt(kAsOf.value - 3)),
         std::nullopt},
        {"no calendar events: the weekday share cannot make work",
         factsOf(Sig().weekdayDay(4).lastAt(kAsOf.value - 3)), std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = KindRules::suggest(c.facts, member, kAsOf);
        if (!c.expected) {
            EXPECT_TRUE(got.empty()) << c.what << ": " << (got.empty() ? "" : got.front().reason);
            continue;
        }
        // ASSERT stops the whole test here, because front() on an empty vector is undefined. It
        // also refuses a second suggestion for the same person.
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got.front(), *c.expected) << c.what << ": " << got.front().reason;
    }
}

TEST(KindRulesTest, FlagsSetOperationsAndJson) {
    PersonFlags flags{PersonFlags::household, PersonFlags::markedAsMe};
    // 18 is 16 + 2, so the two flags are separate bits, and giving either another bit would break
    // this check.
    EXPECT_EQ(flags.rawValue, 18);
    EXPECT_TRUE(flags.contains(PersonFlags::markedAsMe));
    flags.remove(PersonFlags::household);
    EXPECT_EQ(flags, PersonFlags::markedAsMe);
    // The inner brackets matter: & binds tighter than | in C++, so without them markedAsMe would
    // remain in the result.
    EXPECT_EQ((flags | PersonFlags::emergency) & PersonFlags::emergency, PersonFlags::emergency);
}

}  // namespace kind_rules_test
}  // namespace plimsy
