// The skip rule of rounds (states, news, deal, first batch) and the city values' JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/labels/person_city.h"
#include "people/labels/round_skip.h"

namespace plimsy {
namespace labels_round_skip_test {

using O = RoundOutcome;

// The entry lies one hour into the given day, so turning its date back into a day number gives the
// same day. bucket is passed through as the entry's third field; newsAfter and addresses keep
// their defaults until a test sets them.
RoundEntry entry(O outcome, std::int64_t day = 100, bool bucket = false) {
    return RoundEntry{outcome, DayNumber(day).date().adding(3600), bucket};
}

// state() depends on the skips at the end of the list. A later answer of another kind cancels the
// skips before it, so skip, skip, no, skip counts as one skip.
TEST(RoundSkipTest, StatesFromEntries) {
    struct Case {
        std::vector<RoundEntry> entries;
        RoundSkip state;
    };
    // One skip gives skippedOnce and two in a row give bucket, but a single skip whose own bucket
    // flag is set goes to bucket at once. The two "later" outcomes count as answers here, not as
    // skips.
    for (const Case& c : std::vector<Case>{
             {{}, RoundSkip::fresh},
             {{entry(O::skip)}, RoundSkip::skippedOnce},
             {{entry(O::skip), entry(O::skip)}, RoundSkip::bucket},
             {{entry(O::skip, 100, true)}, RoundSkip::bucket},
             {{entry(O::skip), entry(O::yes)}, RoundSkip::answered},
             {{entry(O::yes), entry(O::skip)}, RoundSkip::skippedOnce},
             {{entry(O::skip), entry(O::skip), entry(O::no), entry(O::skip)}, RoundSkip::skippedOnce},
             {{entry(O::later)}, RoundSkip::answered},
             {{entry(O::placeLater)}, RoundSkip::answered},
         }) {
        EXPECT_EQ(RoundSkipRule::state(&c.entries, RoundNews::none()), c.state) << c.entries.size();
    }
    // The cast gives the null pointer a type, as state() also takes lists of bare outcomes. A null
    // history reads like an empty one: fresh.
    EXPECT_EQ(RoundSkipRule::state(static_cast<const std::vector<RoundEntry>*>(nullptr), RoundNews::none()),
              RoundSkip::fresh);
    // Bare outcomes carry no date, so there is nothing to compare with news and the call takes no
    // second argument.
    const std::vector<O> twice{O::skip, O::skip};
    const std::vector<O> once{O::skip};
    EXPECT_EQ(RoundSkipRule::state(&twice), RoundSkip::bucket);
    EXPECT_EQ(RoundSkipRule::state(&once), RoundSkip::skippedOnce);
}

TEST(RoundSkipTest, NewsRefillsSkips) {
    // Day and addresses can each be left out, so a check can show which of the two brought a card
    // back.
    auto news = [](std::optional<std::int64_t> day, std::set<std::string> addresses = {}) {
        return RoundNews{day ? std::optional(DayNumber(*day)) : std::nullopt, std::move(addresses)};
    };
    // The comparison is by whole day and strict: a skip on day 100 is lifted by news on day 101,
    // not by news on day 100 or 99.
    const std::vector<RoundEntry> one{entry(O::skip, 100)};
    EXPECT_EQ(RoundSkipRule::state(&one, news(101)), RoundSkip::fresh);
    EXPECT_EQ(RoundSkipRule::state(&one, news(100)), RoundSkip::skippedOnce);  // the same day is no news
    EXPECT_EQ(RoundSkipRule::state(&one, news(99)), RoundSkip::skippedOnce);

    // newsAfter moves the bar. Day 102 is later than the skip on day 100, but it does not pass day
    // 105, so the skip stands.
    RoundEntry later = entry(O::skip, 100);
    later.newsAfter = DayNumber(105).date();
    EXPECT_FALSE(RoundSkipRule::refilled(later, news(102)));

    // Skips are weighed one by one. News on day 105 lifts the skip of day 100 but not that of day
    // 110, which leaves one; news on day 111 lifts both.
    const std::vector<RoundEntry> two{entry(O::skip, 100), entry(O::skip, 110)};
    EXPECT_EQ(RoundSkipRule::state(&two, news(105)), RoundSkip::skippedOnce);
    EXPECT_EQ(RoundSkipRule::state(&two, news(111)), RoundSkip::fresh);

    // With addresses recorded at the skip, an address outside that set is news even without a day.
    // The same set, or a smaller one, is not.
    RoundEntry withAddress = entry(O::skip);
    withAddress.addresses = std::set<std::string>{"phone:+14155550100"};
    EXPECT_TRUE(
        RoundSkipRule::refilled(withAddress, news(std::nullopt, {"phone:+14155550100", "email:a@b.co"})));
    EXPECT_FALSE(RoundSkipRule::refilled(withAddress, news(std::nullopt, {"phone:+14155550100"})));
    EXPECT_FALSE(RoundSkipRule::refilled(withAddress, news(std::nullopt, {})));
    // An empty recorded set does not turn a first address into news, so the skip stays.
    withAddress.addresses = std::set<std::string>{};
    EXPECT_FALSE(RoundSkipRule::refilled(withAddress, news(std::nullopt, {"email:a@b.co"})));
    // Refilling applies to skips; a "no" stays in force however late the news is.
    EXPECT_FALSE(RoundSkipRule::refilled(entry(O::no), news(900)));

    // The key is the kind, a colon and the value as given. Letter case is kept, so differently
    // cased spellings give different keys.
    EXPECT_EQ(RoundNews::key(HandleKind::email, "A@b.co"), "email:A@b.co");
    EXPECT_EQ(RoundNews::key(HandleKind::phone, "+1415"), "phone:+1415");
}

TEST(RoundSkipTest, DealAndBatch) {
    using Card = std::string;
    std::function<std::string(const Card&)> id = [](const Card& card) { return card; };
    // F has a history but is not among the cards dealt below, and it must not turn up in the
    // result or in skippedOnce.
    const std::unordered_map<std::string, std::vector<O>> history{
        {"E", {O::skip}}, {"F", {O::skip}}, {"X", {O::yes}}, {"Y", {O::skip, O::skip}}};
    // X is answered and Y was skipped twice, so both drop out. Fresh cards keep their order, and
    // E, skipped once, follows them.
    auto dealt = RoundSkipRule::deal<Card>({"A", "E", "X", "B", "Y", "C", "D"}, id, history);
    EXPECT_EQ(dealt.cards, (std::vector<Card>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(dealt.skippedOnce, (std::unordered_set<std::string>{"E"}));

    std::unordered_map<std::string, std::vector<RoundEntry>> entries{{"E", {entry(O::skip)}},
                                                                     {"F", {entry(O::skip)}}};
    auto none = [](const Card&) { return RoundNews::none(); };
    // With a first batch of 3 and one card skipped once, two fresh cards go first and E closes the
    // batch: A, B, E, then C and D.
    EXPECT_EQ(RoundSkipRule::deal<Card>({"A", "E", "B", "C", "D"}, id, entries, none, 3).cards,
              (std::vector<Card>{"A", "B", "E", "C", "D"}));
    // Two cards skipped once already overfill a batch of 1, so no fresh card goes before them and
    // A comes last.
    EXPECT_EQ(RoundSkipRule::deal<Card>({"A", "E", "F"}, id, entries, none, 1).cards,
              (std::vector<Card>{"E", "F", "A"}));
    // A size of 0 reserves no places: fresh cards first, then those skipped once.
    EXPECT_EQ(RoundSkipRule::deal<Card>({"A", "E", "F"}, id, entries, none, 0).cards,
              (std::vector<Card>{"A", "E", "F"}));

    std::function<bool(const Card&)> second = [](const Card& card) { return card == "E" || card == "F"; };
    const std::vector<Card> cards{"A", "B", "E", "C", "D"};
    // The first three cards already hold E, so the batch is simply the head of the list.
    EXPECT_EQ(RoundSkipRule::batch(cards, second, 3), (std::vector<Card>{"A", "B", "E"}));
    // Zero and no size both mean no limit, not an empty batch.
    EXPECT_EQ(RoundSkipRule::batch(cards, second, 0), cards);
    EXPECT_EQ(RoundSkipRule::batch(cards, second, std::nullopt), cards);
    // A single place goes to E although A stands before it, so a card skipped once is not pushed
    // out by a fresh one.
    EXPECT_EQ(RoundSkipRule::batch<Card>({"A", "E", "F"}, second, 1), (std::vector<Card>{"E"}));
}

TEST(PersonCityTest, JsonAndValues) {
    PersonCity city{"Oakland", CitySource::round, Date{1700000000}};
    nlohmann::json encoded = city;
    EXPECT_EQ(encoded["source"], "round");
    EXPECT_EQ(encoded.get<PersonCity>(), city);
    // Source names are matched with their case, and an unknown one throws instead of falling back
    // to a default.
    encoded["source"] = "Round";
    EXPECT_THROW(encoded.get<PersonCity>(), json::JsonError);
    EXPECT_THROW(nlohmann::json::parse(R"({"city":"A","source":"card"})").get<PersonCity>(), json::JsonError);

    // A missing label is left out of the JSON, not written as null, and reading an object without
    // the key gives no label again.
    nlohmann::json phone = LabeledPhone{std::nullopt, "415"};
    EXPECT_FALSE(phone.contains("label"));
    EXPECT_EQ(nlohmann::json::parse(R"({"number":"1"})").get<LabeledPhone>().label, std::nullopt);

    nlohmann::json count = CityCount{"Oakland", 3};
    // Keys come out in alphabetical order, which nlohmann::json does by default, so the whole text
    // can be compared.
    EXPECT_EQ(count.dump(), R"({"city":"Oakland","people":3})");
    // The id keeps the letter case, so two spellings of a city are two separate entries.
    EXPECT_NE((CityCount{"oakland", 3}).id(), (CityCount{"Oakland", 3}).id());

    CityCandidate a{"p1",  "Ann",        {},           std::nullopt, std::nullopt,
                    false, DayNumber(4), {"phone:+1"}, DayNumber(3)};
    // lastMessaged takes part in equality but not in news(), so a change to it alone is no reason
    // to bring a skipped card back.
    CityCandidate b = a;
    b.lastMessaged = DayNumber(9);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.news(), b.news());
    EXPECT_EQ(citySourceFromRaw("manual"), CitySource::manual);
    // Unlike reading JSON, the raw-name functions answer an unknown spelling with nothing and do
    // not throw.
    EXPECT_EQ(linkSourceFromRaw("Manual"), std::nullopt);
    EXPECT_EQ(roundOutcomeFromRaw("place_later"), O::placeLater);
}

}  // namespace labels_round_skip_test
}  // namespace plimsy
