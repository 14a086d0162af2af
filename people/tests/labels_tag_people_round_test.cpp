#include "people/labels/tag_people_round.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace {

using Ids = std::vector<std::string>;
using TagPeopleRound::History;

TagPeoplePerson card(const std::string& id, bool placed, bool tagged, std::optional<std::int64_t> lastInTouch) {
    TagPeoplePerson person;
    person.personID = id;
    person.displayName = id;
    person.placed = placed;
    person.tagged = tagged;
    if (lastInTouch) person.lastInTouch = DayNumber(*lastInTouch);
    return person;
}

Ids cardIDs(const std::vector<TagPeoplePerson>& people) {
    Ids out;
    for (const TagPeoplePerson& person : people) out.push_back(person.personID);
    return out;
}

RoundEntry answered(RoundOutcome outcome, double at) {
    return RoundEntry{outcome, Date::since1970(at)};
}

CityCandidate candidate(const std::string& id, std::vector<LabeledPhone> phones) {
    CityCandidate out;
    out.personID = id;
    out.displayName = "Person " + id;
    out.phones = std::move(phones);
    return out;
}

TEST(TagPeopleRoundTest, CardsAndNotMe) {
    CityCandidate withPreferred = candidate("a", {{"home", "212 555 0100"}, {"mobile", "+1 303 555 0199"}});
    withPreferred.preferred = "3035550199";
    withPreferred.placed = true;
    withPreferred.lastInTouch = DayNumber(10);
    TagPeoplePerson person = TagPeoplePerson::fromCandidate(withPreferred, false);
    EXPECT_EQ(person.number, "(303) 555-0199");
    EXPECT_TRUE(person.placedUntagged());
    EXPECT_EQ(person.news(), (RoundNews{DayNumber(10), {}}));
    EXPECT_EQ(TagPeoplePerson::fromCandidate(candidate("b", {{std::nullopt, "+44 20 7946 0000"}}), true).number,
              "+44 20 7946 0000");
    EXPECT_EQ(TagPeoplePerson::fromCandidate(candidate("c", {}), true).number, std::nullopt);

    std::vector<CityCandidate> all{withPreferred, candidate("me", {{"mobile", "(720) 555-0123"}}), candidate("none", {})};
    auto ids = [](const std::vector<CityCandidate>& list) {
        Ids out;
        for (const CityCandidate& c : list) out.push_back(c.personID);
        return out;
    };
    EXPECT_EQ(ids(TagPeopleRound::notMe(all, {{"mobile", "+17205550123"}})), (Ids{"a", "none"}));
    EXPECT_EQ(ids(TagPeopleRound::notMe(all, {{"mobile", "ab"}})), (Ids{"a", "me", "none"}));
}

TEST(TagPeopleRoundTest, OrderPutsPlacedUntaggedFirst) {
    std::vector<TagPeoplePerson> people{card("unplacedRecent", false, false, 100), card("placedTagged", true, true, 50),
                                        card("placedUntagged", true, false, std::nullopt), card("never", false, false, std::nullopt),
                                        card("sameDay", false, true, 100)};
    EXPECT_EQ(cardIDs(TagPeopleRound::order(people)),
              (Ids{"placedUntagged", "unplacedRecent", "sameDay", "placedTagged", "never"}));
    EXPECT_EQ(TagPeopleRound::placedUntagged(people), 1);
}

TEST(TagPeopleRoundTest, StaleNoAnswersAreAskedAgain) {
    History history{{"staleNo", {answered(RoundOutcome::no, 15)}},
                    {"freshNo", {answered(RoundOutcome::no, 20)}},
                    {"skip", {answered(RoundOutcome::no, 1), answered(RoundOutcome::skip, 2)}},
                    {"empty", {}}};
    History kept = TagPeopleRound::refilled(history, {Date::since1970(10), Date::since1970(20)});
    EXPECT_FALSE(kept.count("staleNo"));
    EXPECT_TRUE(kept.count("freshNo"));
    EXPECT_TRUE(kept.count("skip"));
    EXPECT_TRUE(kept.count("empty"));
    EXPECT_EQ(TagPeopleRound::refilled(history, {}), history);
}

TEST(TagPeopleRoundTest, DealAndBucket) {
    std::vector<TagPeoplePerson> people{card("a", false, false, 5), card("no", false, false, 4), card("once", false, false, 3),
                                        card("b", false, false, 2), card("bucket", false, false, 1), card("yes", false, false, 0)};
    // Skips on day 100, after everyone's last contact: no news brings them back.
    const double later = 100 * 86400.0;
    History history{{"no", {answered(RoundOutcome::no, 5)}},
                    {"once", {answered(RoundOutcome::skip, later)}},
                    {"bucket", {answered(RoundOutcome::skip, later), answered(RoundOutcome::skip, later)}},
                    {"yes", {answered(RoundOutcome::yes, 1)}}};
    TagPeopleRound::Deal dealt = TagPeopleRound::deal(people, history, {Date::since1970(6)}, 2);
    EXPECT_EQ(cardIDs(dealt.cards), (Ids{"a", "once", "no", "b"}));
    EXPECT_EQ(dealt.skippedOnce, (std::unordered_set<std::string>{"once"}));
    dealt = TagPeopleRound::deal(people, history, {}, std::nullopt);
    EXPECT_EQ(cardIDs(dealt.cards), (Ids{"a", "b", "once"}));

    history["bucket2"] = {answered(RoundOutcome::skip, later), answered(RoundOutcome::skip, later)};
    people.push_back(card("bucket2", false, false, std::nullopt));
    History again{{"bucket", {answered(RoundOutcome::skip, later)}}};
    EXPECT_EQ(cardIDs(TagPeopleRound::skipped(people, history, again)), (Ids{"bucket2", "bucket"}));

    History times{{"p", {answered(RoundOutcome::skip, 1), answered(RoundOutcome::yes, 2), answered(RoundOutcome::skip, 3)}},
                  {"q", {answered(RoundOutcome::yes, 1)}}};
    EXPECT_EQ(TagPeopleRound::skippedAt(times), (std::map<std::string, Date>{{"p", Date::since1970(3)}}));
}

TEST(TagPeopleRoundTest, TilesShownAndChanges) {
    std::vector<MemberTag> tags;
    for (int i = 0; i < 9; ++i) tags.push_back({"t" + std::to_string(i), "Tag " + std::to_string(i), Date{}, i});
    std::vector<MemberTag> all = TagPeopleRound::tiles(tags, {});
    EXPECT_EQ(all.front().name, "Tag 8");
    EXPECT_EQ(all.size(), 9u);
    auto focused = TagPeopleRound::tiles(tags, {"tag 3", "Tag 4", "tag  5"});
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0].name, "Tag 3");

    EXPECT_EQ(TagPeopleRound::shown(all, false).tiles.size(), 8u);
    EXPECT_EQ(TagPeopleRound::shown(all, false).more, 1);
    EXPECT_EQ(TagPeopleRound::shown(all, true), (TagPeopleRound::Shown{all, 0}));
    std::vector<MemberTag> eight(all.begin(), all.begin() + 8);
    EXPECT_EQ(TagPeopleRound::shown(eight, false), (TagPeopleRound::Shown{eight, 0}));

    EXPECT_EQ(TagPeopleRound::diff({"a", "b"}, {"b", "c"}), (TagPeopleRound::TagChanges{{"c"}, {"a"}}));
    EXPECT_EQ(TagPeopleRound::diff({"a"}, {"a"}), TagPeopleRound::TagChanges{});
}

}  // namespace
}  // namespace plimsy
