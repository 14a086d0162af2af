/*
 * Runs whole contact books through the orbit pipeline and checks everything it returns:
 * exclusions, ranking, household links, suggestions, evidence texts and the completed member
 * facts. A fixture book is loaded from JSON, filled out with empty values and compared with stored
 * results under two locales. Smaller books built in code cover the empty case and cards marked as
 * the user's own. Tie keys are also checked directly, because their exact text matters.
 */
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/orbit/orbit_pipeline.h"
#include "people/tests/orbit_test_support.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace orbit_pipeline_test {

using testing::Card;
using testing::dayAt;
using testing::PinnedLocale;
using testing::Sig;

// The fixture writes only the fields a card or signal set needs; the rest take their empty
// values here.
OrbitPipeline::Person personFrom(const nlohmann::json& in) {
    nlohmann::json record{{"identifier", ""},
                          {"givenName", ""},
                          {"familyName", ""},
                          {"middleName", ""},
                          {"nickname", ""},
                          {"nameSuffix", ""},
                          {"organization", ""},
                          {"jobTitle", ""},
                          {"phones", nlohmann::json::array()},
                          {"emails", nlohmann::json::array()},
                          {"urlCount", 0},
                          {"relatedNames", nlohmann::json::array()},
                          {"hasImage", false}};
    // The fixture goes on top of the empty values; in the other order the blanks would wipe out
    // its data.
    record.update(in.at("record"));
    // The defaults come from a default SignalTotals written to JSON, so a field added to that type
    // is picked up here without a change.
    nlohmann::json signals = SignalTotals{};
    signals.update(in.at("signals"));

    OrbitPipeline::Person person;
    person.id = in.at("id").get<std::string>();
    person.record = record.get<ContactRecord>();
    for (const auto& type : in.at("containerTypes"))
        person.containerTypes.insert(type.get<SourceAccountType>());
    person.signals = signals.get<SignalTotals>();
    // Flags and the restored mark may be left out of the fixture, while the id, record, signals
    // and container types must be present or at() throws.
    person.flags = PersonFlags(in.value("flags", std::int64_t{0}));
    person.restored = in.value("restored", false);
    return person;
}

// Everything one run needs. The day comes with the data instead of from the clock, so results do
// not change over time.
struct Book {
    std::vector<OrbitPipeline::Person> people;
    MemberFacts member;
    RankingWeights weights;
    DayNumber asOf;
};

Book loadBook() {
    auto in = json::decode(plimsy::testing::fixture("people", "orbit/book.json"));
    Book book;
    for (const auto& person : in.at("people")) book.people.push_back(personFrom(person));
    book.member = in.at("member").get<MemberFacts>();
    book.weights = in.at("weights").get<RankingWeights>();
    book.asOf = DayNumber{in.at("asOf").get<std::int64_t>()};
    return book;
}

// Uses the same "id reason" text as the expected file, so whole maps can be compared at once.
std::map<std::string, std::string> exclusionTexts(const OrbitPipeline::Output& out) {
    std::map<std::string, std::string> texts;
    for (const auto& [id, hit] : out.exclusions)
        texts[id] = hit.ruleID + " " + std::string(rawValue(hit.reason));
    return texts;
}

TEST(OrbitPipelineTest, FixtureBookUnderTwoLocales) {
    const Book book = loadBook();
    const auto expected = json::decode(plimsy::testing::fixture("people", "orbit/book-expected.json"));

    // Both locales are held to the same expected values except for the evidence texts, which are
    // stored per locale.
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        // A zone far from UTC: days and names must not move with it.
        PinnedLocale pinned(locale, "Pacific/Kiritimati");
        // The calendar has to be taken after the locale and zone are pinned, or the run would use
        // the machine's own settings.
        const auto out =
            OrbitPipeline::run(book.people, book.member, book.weights, book.asOf, Calendar::current());

        EXPECT_EQ(exclusionTexts(out), (expected.at("exclusions").get<std::map<std::string, std::string>>()));

        // A list of pairs keeps the order, so this checks the ranking as well as the scores. The
        // scores are compared exactly, with no tolerance.
        std::vector<std::pair<std::string, double>> ranked;
        for (const auto& person : out.ranked) ranked.emplace_back(person.id, person.score);
        EXPECT_EQ(ranked, (expected.at("ranked").get<std::vector<std::pair<std::string, double>>>()));
        EXPECT_EQ(out.headSize, expected.at("headSize").get<std::int64_t>());

        std::map<std::string, std::string> household;
        for (const auto& [id, kind] : out.household) household[id] = std::string(rawValue(kind));
        EXPECT_EQ(household, (expected.at("household").get<std::map<std::string, std::string>>()));
        // The pipeline can add to the member facts it was given, so the result has its own
        // expected value and is not compared with the input.
        EXPECT_EQ(out.member, expected.at("member").get<MemberFacts>());
        EXPECT_EQ(out.contactsSince.phone, expected.at("contactsSince").at("phone").get<bool>());
        EXPECT_EQ(out.contactsSince.mac, expected.at("contactsSince").at("mac").get<bool>());

        // Every kept person has an entry, excluded people none.
        for (const auto& [id, list] : expected.at("suggestions").items()) {
            // Stops the test before at() would throw on a missing id.
            ASSERT_TRUE(out.suggestions.count(id)) << id;
            EXPECT_EQ(out.suggestions.at(id), list.get<std::vector<Suggestion>>()) << id;
        }
        // The loop only looks up expected ids; the size check catches an extra entry, such as one
        // for an excluded person.
        EXPECT_EQ(out.suggestions.size(), expected.at("suggestions").size());
        EXPECT_EQ(
            out.evidence,
            (expected.at("evidence").at(locale).get<std::map<std::string, std::vector<std::string>>>()));
    }
}

TEST(OrbitPipelineTest, FixtureTieKeys) {
    const Book book = loadBook();
    // Copies the tieKeys part out, so it stays valid after the temporary document is gone.
    const auto expected =
        json::decode(plimsy::testing::fixture("people", "orbit/book-expected.json")).at("tieKeys");
    for (const auto& person : book.people) {
        // The fixture lists tie keys for some people only; the others are skipped.
        if (!expected.contains(person.id)) continue;
        EXPECT_EQ(OrbitPipeline::tieKey(person.record, person.signals, true),
                  expected.at(person.id).get<std::string>())
            << person.id;
    }
}

// A tie key has three parts: creation day, a number that is lower for a fuller card, and the
// card's identifier. The middle part is 1 with given name, family name and phone, 3 with a given
// name alone and 4 with none of them.
TEST(OrbitPipelineTest, TieKeyDays) {
    const ContactRecord full = Card("ID").given("Ann").family("Lee").phones({"555 201 0000"});
    // The day is counted down from 99999999, so newer cards get smaller numbers: 99999999 - 19723
    // = 99980276, followed by a 0.
    EXPECT_EQ(OrbitPipeline::tieKey(
                  Card("ID").given("Ann").family("Lee").phones({"555 201 0000"}).created(dayAt(19723, 5)),
                  Sig(), true),
              "999802760|1|ID");
    // Without any date the first part is just 1.
    EXPECT_EQ(OrbitPipeline::tieKey(full, Sig(), true), "1|1|ID");
    // Phone dates that are not real give way to the Mac's creation day.
    const ContactRecord dated = Card("ID").given("Ann").created(dayAt(19723));
    // The last argument says whether phone dates are real. With false, day 19723 is ignored and
    // the Mac's day 19000 is used: 99999999 - 19000 = 99980999, then the 0.
    EXPECT_EQ(OrbitPipeline::tieKey(dated, Sig().macCreatedAt(19000), false), "999809990|3|ID");
    // The phone date is still not used as a fallback when the Mac has none; the card counts as
    // undated.
    EXPECT_EQ(OrbitPipeline::tieKey(dated, Sig(), false), "1|3|ID");
    // Before 1970 the number grows past eight digits; far days floor at zero.
    EXPECT_EQ(OrbitPipeline::tieKey(Card("X").created(dayAt(-1, 3)), Sig(), true), "1000000000|4|X");
    // Here 99999999 - 100000000 would be -1, which is held at zero and padded to eight digits. The
    // next line reaches zero exactly, so both give the same key.
    EXPECT_EQ(OrbitPipeline::tieKey(Card("X"), Sig().macCreatedAt(100000000), false), "000000000|4|X");
    EXPECT_EQ(OrbitPipeline::tieKey(Card("X"), Sig().macCreatedAt(99999999), false), "000000000|4|X");
    // A date this large does not fit any integer day, so it must be limited before conversion.
    EXPECT_EQ(OrbitPipeline::tieKey(Card("X").created(Date::since1970(1e300)), Sig(), true), "000000000|4|X");
}

TEST(OrbitPipelineTest, EmptyBook) {
    const Book book = loadBook();
    MemberFacts member;
    member.surnames = {"lee"};
    // Nobody is marked as the user here, so the member facts must come back unchanged.
    auto out = OrbitPipeline::run({}, member, book.weights, book.asOf, Calendar::current());
    EXPECT_TRUE(out.ranked.empty());
    // The head size does not shrink to the number of people; it stays at the configured minimum
    // even with an empty ranking.
    EXPECT_EQ(out.headSize, book.weights.headMin);
    EXPECT_TRUE(out.exclusions.empty());
    EXPECT_TRUE(out.suggestions.empty());
    EXPECT_TRUE(out.evidence.empty());
    EXPECT_TRUE(out.household.empty());
    EXPECT_EQ(out.member, member);
    EXPECT_EQ(out.contactsSince, (ContactsSince::Realness{false, false}));
}

TEST(OrbitPipelineTest, MarkedSelfAndRestoredCards) {
    const Book book = loadBook();
    // Evidence is compared as literal text below and depends on the locale, so the locale is fixed
    // first.
    PinnedLocale pinned("en_US", "UTC");
    // Signals and account types keep their defaults, so the results below come from the cards and
    // flags alone.
    auto person = [](std::string id, ContactRecord record, PersonFlags flags, bool restored) {
        OrbitPipeline::Person p;
        p.id = std::move(id);
        p.record = std::move(record);
        p.flags = flags;
        p.restored = restored;
        return p;
    };
    // Marked as the user and also a conference number: the user's own mark wins.
    std::vector<OrbitPipeline::Person> people{
        person("me",
               Card("A").given("Kai").family("Moss").phones({"+1 (415) 555-0199,,8675309#", "415 555 0100"}),
               PersonFlags::markedAsMe, false),
        person("phone-twin", Card("B").given("Lia").phones({"4155550100"}).emails({"lia@moss.example"}),
               PersonFlags(), false),
        person("back", Card("C").given("Kai").family("Moss").emails({"kai@old.example"}),
               PersonFlags{PersonFlags::markedAsMe, PersonFlags::household}, true),
        person("mail-twin", Card("D").given("Rex").emails({"kai@old.example"}), PersonFlags::household,
               false),
    };
    // Only the unrestored marked card gives handles. Its first number loses the pause and the
    // digits after it, its second gains the country code, and the restored card's address is
    // absent.
    const std::set<NormalizedHandle> own{{HandleKind::phone, "+14155550199"},
                                         {HandleKind::phone, "+14155550100"}};
    EXPECT_EQ(OrbitPipeline::markedSelfHandles(people), own);
    auto out = OrbitPipeline::run(people, MemberFacts::none(), book.weights, book.asOf, Calendar::current());
    // Being marked as the user is not enough to be excluded: the restored card carries the same
    // mark and stays.
    EXPECT_EQ(exclusionTexts(out), (std::map<std::string, std::string>{{"me", "ME-01 self"}}));
    // The run started from empty member facts, so these handles and the surname were taken from
    // the marked cards.
    EXPECT_EQ(out.member.ownHandles, own);
    EXPECT_EQ(out.member.surnames, (std::set<std::string>{"moss"}));
    // A phone shared with the user's card makes a household member; a restored own card is kept,
    // ranked and explained, but its handles are nobody's household.
    EXPECT_EQ(out.household, (std::map<std::string, HandleKind>{{"phone-twin", HandleKind::phone}}));
    // The link comes from the number: "4155550100" and "415 555 0100" are typed differently but
    // normalize to the same handle.
    EXPECT_EQ(out.evidence.at("phone-twin"), (std::vector<std::string>{"Shares your home number"}));
    // Four cards went in and only the excluded one is missing.
    EXPECT_EQ(out.ranked.size(), 3u);
    // front() needs a non-empty list, so this has to stop the test on failure. Exactly one
    // suggestion also shows that the card's own household flag added none.
    ASSERT_EQ(out.suggestions.at("back").size(), 1u);
    EXPECT_EQ(out.suggestions.at("back").front().reason, "Shares your family name");
    EXPECT_TRUE(out.suggestions.at("mail-twin").empty()) << "its own household bit is not trusted";
}

}  // namespace orbit_pipeline_test
}  // namespace plimsy
