/*
 * Follows people from contact data to the cards of a tagging round and on to the tags offered for
 * them. Candidates lose the member's own entry in notMe(), become TagPeoplePerson cards and are
 * sorted by order(). deal() then weighs the cards against a History, which maps a person's ID to
 * their answers with the oldest first, and against the times of refills that reopen earlier "no"
 * answers. Cards skipped too often leave the deal and are found again through skipped(). The last
 * test covers the tag tiles and the difference between two tag selections.
 */
#include "people/labels/tag_people_round.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace labels_tag_people_round_test {

using Ids = std::vector<std::string>;
using TagPeopleRound::History;

// The ID doubles as the display name. Without lastInTouch the card has no contact day at all,
// which is not the same as day 0.
TagPeoplePerson tagPeopleCard(const std::string& id, bool placed, bool tagged,
                              std::optional<std::int64_t> lastInTouch) {
    TagPeoplePerson person;
    person.personID = id;
    person.displayName = id;
    person.placed = placed;
    person.tagged = tagged;
    if (lastInTouch) person.lastInTouch = DayNumber(*lastInTouch);
    return person;
}

Ids tagPeopleCardIDs(const std::vector<TagPeoplePerson>& people) {
    Ids out;
    for (const TagPeoplePerson& person : people) out.push_back(person.personID);
    return out;
}

// at is in seconds since 1970, so small values such as 5 and 15 all lie on day 0 and differ only
// in their order.
RoundEntry roundAnswer(RoundOutcome outcome, double at) {
    return RoundEntry{outcome, Date::since1970(at)};
}

CityCandidate tagPeopleCandidate(const std::string& id, std::vector<LabeledPhone> phones) {
    CityCandidate out;
    out.personID = id;
    out.displayName = "Person " + id;
    out.phones = std::move(phones);
    return out;
}

TEST(TagPeopleRoundTest, CardsAndNotMe) {
    // The preferred number has bare digits and no country code, yet it must pick the second phone
    // over the first, written "+1 303 555 0199". The card then shows it in the national form.
    CityCandidate withPreferred =
        tagPeopleCandidate("a", {{"home", "212 555 0100"}, {"mobile", "+1 303 555 0199"}});
    withPreferred.preferred = "3035550199";
    withPreferred.placed = true;
    withPreferred.lastInTouch = DayNumber(10);
    TagPeoplePerson person = TagPeoplePerson::fromCandidate(withPreferred, false);
    EXPECT_EQ(person.number, "(303) 555-0199");
    EXPECT_TRUE(person.placedUntagged());
    // The news holds the last contact day and no addresses, as this candidate has none recorded.
    EXPECT_EQ(person.news(), (RoundNews{DayNumber(10), {}}));
    // A number from outside the North American plan keeps its spelling and is not forced into the
    // (303) pattern.
    EXPECT_EQ(
        TagPeoplePerson::fromCandidate(tagPeopleCandidate("b", {{std::nullopt, "+44 20 7946 0000"}}), true)
            .number,
        "+44 20 7946 0000");
    EXPECT_EQ(TagPeoplePerson::fromCandidate(tagPeopleCandidate("c", {}), true).number, std::nullopt);

    std::vector<CityCandidate> all{withPreferred, tagPeopleCandidate("me", {{"mobile", "(720) 555-0123"}}),
                                   tagPeopleCandidate("none", {})};
    auto ids = [](const std::vector<CityCandidate>& list) {
        Ids out;
        for (const CityCandidate& c : list) out.push_back(c.personID);
        return out;
    };
    // Phones are compared by number, not by text: "(720) 555-0123" and "+17205550123" are the
    // same, so "me" goes. A candidate without phones cannot match and stays.
    EXPECT_EQ(ids(TagPeopleRound::notMe(all, {{"mobile", "+17205550123"}})), (Ids{"a", "none"}));
    // "ab" holds no digits. It must match nobody, not even the candidate who has no phones.
    EXPECT_EQ(ids(TagPeopleRound::notMe(all, {{"mobile", "ab"}})), (Ids{"a", "me", "none"}));
}

TEST(TagPeopleRoundTest, OrderPutsPlacedUntaggedFirst) {
    std::vector<TagPeoplePerson> people{
        tagPeopleCard("unplacedRecent", false, false, 100), tagPeopleCard("placedTagged", true, true, 50),
        tagPeopleCard("placedUntagged", true, false, std::nullopt),
        tagPeopleCard("never", false, false, std::nullopt), tagPeopleCard("sameDay", false, true, 100)};
    // The placed and untagged card leads although it has no contact day. The rest run from the
    // latest contact to the earliest, 100, 100, 50, with the undated card last; the two on day 100
    // come out in the order they went in.
    EXPECT_EQ(tagPeopleCardIDs(TagPeopleRound::order(people)),
              (Ids{"placedUntagged", "unplacedRecent", "sameDay", "placedTagged", "never"}));
    // placedTagged is placed too, but its tag keeps it out of the count.
    EXPECT_EQ(TagPeopleRound::placedUntagged(people), 1);
}

TEST(TagPeopleRoundTest, StaleNoAnswersAreAskedAgain) {
    // The cases differ in their last answer: a "no" at 15, a "no" at 20, a skip that follows a
    // "no", and no answer at all.
    History history{{"staleNo", {roundAnswer(RoundOutcome::no, 15)}},
                    {"freshNo", {roundAnswer(RoundOutcome::no, 20)}},
                    {"skip", {roundAnswer(RoundOutcome::no, 1), roundAnswer(RoundOutcome::skip, 2)}},
                    {"empty", {}}};
    // A "no" is dropped when a refill came later: 15 lies before the refill at 20, while an answer
    // at exactly 20 stays. The entry ending in a skip and the empty one are left alone.
    History kept = TagPeopleRound::refilled(history, {Date::since1970(10), Date::since1970(20)});
    EXPECT_FALSE(kept.count("staleNo"));
    EXPECT_TRUE(kept.count("freshNo"));
    EXPECT_TRUE(kept.count("skip"));
    EXPECT_TRUE(kept.count("empty"));
    // Without refills the history comes back unchanged.
    EXPECT_EQ(TagPeopleRound::refilled(history, {}), history);
}

TEST(TagPeopleRoundTest, DealAndBucket) {
    std::vector<TagPeoplePerson> people{
        tagPeopleCard("a", false, false, 5),      tagPeopleCard("no", false, false, 4),
        tagPeopleCard("once", false, false, 3),   tagPeopleCard("b", false, false, 2),
        tagPeopleCard("bucket", false, false, 1), tagPeopleCard("yes", false, false, 0)};
    // Skips on day 100, after everyone's last contact: no news brings them back.
    const double later = 100 * 86400.0;
    History history{
        {"no", {roundAnswer(RoundOutcome::no, 5)}},
        {"once", {roundAnswer(RoundOutcome::skip, later)}},
        {"bucket", {roundAnswer(RoundOutcome::skip, later), roundAnswer(RoundOutcome::skip, later)}},
        {"yes", {roundAnswer(RoundOutcome::yes, 1)}}};
    // The refill at 6 lifts the "no" given at 5, so a, no and b are fresh. "yes" is answered and
    // "bucket" was skipped twice, so both stay out. In a first batch of 2, one fresh card goes
    // first and "once" takes the second place.
    TagPeopleRound::Deal dealt = TagPeopleRound::deal(people, history, {Date::since1970(6)}, 2);
    EXPECT_EQ(tagPeopleCardIDs(dealt.cards), (Ids{"a", "once", "no", "b"}));
    EXPECT_EQ(dealt.skippedOnce, (std::unordered_set<std::string>{"once"}));
    // Now no refill lifts the "no", so that card is missing, and without a batch size the card
    // skipped once goes to the end.
    dealt = TagPeopleRound::deal(people, history, {}, std::nullopt);
    EXPECT_EQ(tagPeopleCardIDs(dealt.cards), (Ids{"a", "b", "once"}));

    history["bucket2"] = {roundAnswer(RoundOutcome::skip, later), roundAnswer(RoundOutcome::skip, later)};
    people.push_back(tagPeopleCard("bucket2", false, false, std::nullopt));
    // The third argument is the history of going through the skipped people themselves. "bucket"
    // was skipped once there, so it falls behind "bucket2", although it comes first in people.
    History again{{"bucket", {roundAnswer(RoundOutcome::skip, later)}}};
    EXPECT_EQ(tagPeopleCardIDs(TagPeopleRound::skipped(people, history, again)), (Ids{"bucket2", "bucket"}));

    History times{{"p",
                   {roundAnswer(RoundOutcome::skip, 1), roundAnswer(RoundOutcome::yes, 2),
                    roundAnswer(RoundOutcome::skip, 3)}},
                  {"q", {roundAnswer(RoundOutcome::yes, 1)}}};
    // The latest skip counts, 3 and not 1, and the "yes" between them does not matter. Someone who
    // never skipped gets no entry.
    EXPECT_EQ(TagPeopleRound::skippedAt(times), (std::map<std::string, Date>{{"p", Date::since1970(3)}}));
}

TEST(TagPeopleRoundTest, TilesShownAndChanges) {
    // The nine tags differ in ID, name and the last field, which rises with i; tiles() turns the
    // order round, so "Tag 8" leads.
    std::vector<MemberTag> tags;
    for (int i = 0; i < 9; ++i)
        tags.push_back({"t" + std::to_string(i), "Tag " + std::to_string(i), Date{}, i});
    std::vector<MemberTag> all = TagPeopleRound::tiles(tags, {});
    EXPECT_EQ(all.front().name, "Tag 8");
    EXPECT_EQ(all.size(), 9u);
    // Focus entries must already be keys, in lower case with single spaces. "tag 3" finds its tag;
    // "Tag 4" and "tag  5" are compared as they stand and find nothing.
    auto focused = TagPeopleRound::tiles(tags, {"tag 3", "Tag 4", "tag  5"});
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0].name, "Tag 3");

    // Nine tiles are one over the limit of eight, so eight are shown and more is 1. Passing true
    // lifts the limit.
    EXPECT_EQ(TagPeopleRound::shown(all, false).tiles.size(), 8u);
    EXPECT_EQ(TagPeopleRound::shown(all, false).more, 1);
    EXPECT_EQ(TagPeopleRound::shown(all, true), (TagPeopleRound::Shown{all, 0}));
    // Exactly eight still fit, so nothing is held back.
    std::vector<MemberTag> eight(all.begin(), all.begin() + 8);
    EXPECT_EQ(TagPeopleRound::shown(eight, false), (TagPeopleRound::Shown{eight, 0}));

    // The first list holds what only the second selection has, c, and the second list what only
    // the first has, a. b is in both and causes no change.
    EXPECT_EQ(TagPeopleRound::diff({"a", "b"}, {"b", "c"}), (TagPeopleRound::TagChanges{{"c"}, {"a"}}));
    EXPECT_EQ(TagPeopleRound::diff({"a"}, {"a"}), TagPeopleRound::TagChanges{});
}

}  // namespace labels_tag_people_round_test
}  // namespace plimsy
