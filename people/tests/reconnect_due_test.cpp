/*
 * Checks how ReconnectEngine decides who is due, in which cycle and in what order. A person first
 * goes to one cycle by assignment, then dueByCycle weighs their last contact and stored state
 * against kNow and sorts each cycle's list, with people put in by hand ahead of the rest. States
 * are keyed by person id, and a person without an entry is handled as well. The tests change one
 * state or cycle field at a time, so each result points to a single rule.
 */
#include "people/reconnect/reconnect_due.h"

#include <gtest/gtest.h>

#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_due_test {

using namespace reconnecttest;

const Date kNow = local(2026, 3, 20, 12);

// Keeps the order of the list, so a comparison checks the sorting as well as who is in it.
std::vector<std::string> ids(const std::vector<ReconnectDue>& due) {
    std::vector<std::string> out;
    for (const ReconnectDue& entry : due) out.push_back(entry.person.personID);
    return out;
}

// Its card time, 1080 minutes after midnight or 18:00, is still ahead of kNow at noon; the due
// lists below fill all the same, so being due doesn't wait for the release.
ReconnectCycle friends() {
    ReconnectCycle out = cycle("friends", ReconnectPeriod::day, 3, {ReconnectWhen::time(1080, "t")});
    out.layers = {Layer::friend_};
    return out;
}

// Sets no layers and so takes people of any layer. Placed after friends() it gets whoever that one
// leaves over.
ReconnectCycle everyone() {
    return cycle("everyone", ReconnectPeriod::day, 3, {ReconnectWhen::time(1080, "t")});
}

TEST(ReconnectDueTest, AssignmentTakesTheFirstCycleNotSwitchedOff) {
    std::vector<ReconnectPerson> people{person("a", {placed("a", Layer::friend_)})};
    std::vector<ReconnectCycle> cycles{friends(), everyone()};
    ReconnectEngine::States states;
    // Both cycles could take this person; the order of the vector decides, and a person goes to
    // one cycle only.
    EXPECT_EQ(ReconnectEngine::assignment(people, cycles, std::nullopt, states).at("a"), "friends");
    states["a"] = ReconnectPersonState::make(
        with(state("a"), &ReconnectPersonState::cyclesOff, std::vector<std::string>{"friends"}));
    EXPECT_EQ(ReconnectEngine::assignment(people, cycles, std::nullopt, states).at("a"), "everyone");
    states["a"].setCycle("everyone", true);
    // With both cycles switched off the person is missing from the result, so calling at() for
    // them would throw.
    EXPECT_TRUE(ReconnectEngine::assignment(people, cycles, std::nullopt, states).empty());
    // A disabled cycle counts only when named as the as-if cycle, at its place in the order.
    states.clear();
    cycles[0].enabled = false;
    EXPECT_EQ(ReconnectEngine::assignment(people, cycles, std::nullopt, states).at("a"), "everyone");
    EXPECT_EQ(ReconnectEngine::assignment(people, cycles, "friends", states).at("a"), "friends");
    // Putting someone in by hand doesn't bring a disabled cycle back: there is no entry for it at
    // all, not one with an empty list.
    EXPECT_TRUE(ReconnectEngine::dueByCycle(people, states, {cycles[0]}, kNow, {"a"}, std::nullopt).empty());
}

TEST(ReconnectDueTest, ShownPlacementPrefersLeanInThenRingThenType) {
    // Lean-in beats the inner ring of the business placement. The two lean-in placements share the
    // third ring, so the layer decides and friend_ goes before social.
    ReconnectPerson many = person("p", {placed("p", Layer::business, Ring::inner, Pull::hold),
                                        placed("p", Layer::social, Ring::third, Pull::leanIn),
                                        placed("p", Layer::friend_, Ring::third, Pull::leanIn)});
    EXPECT_EQ(ReconnectEngine::shownPlacement(many, nullptr)->layer(), Layer::friend_);
    ReconnectCycle business = everyone();
    // The cycle's layers filter first, so business is shown here although its hold pull lost
    // above. A cycle that matches no placement gives none.
    business.layers = {Layer::business};
    EXPECT_EQ(ReconnectEngine::shownPlacement(many, &business)->layer(), Layer::business);
    ReconnectCycle family = everyone();
    family.layers = {Layer::family};
    EXPECT_EQ(ReconnectEngine::shownPlacement(many, &family), std::nullopt);
    // Placements alike in all three keep the earlier.
    ReconnectPerson twins =
        person("t", {placed("t", Layer::friend_, Ring::second), placed("x", Layer::friend_, Ring::second)});
    EXPECT_EQ(ReconnectEngine::shownPlacement(twins, nullptr)->personID(), "t");
}

TEST(ReconnectDueTest, DueDatesAndOrder) {
    // The interval these people are measured against: a last contact 42 days ago is due exactly at
    // kNow, and one 52 days ago is 10 days overdue.
    double sixWeeks = 42 * kDay;
    std::vector<ReconnectPerson> people{
        person("late-hold", {placed("late-hold", Layer::friend_)}, 5, kNow.adding(-sixWeeks - 10 * kDay)),
        person("never", {placed("never", Layer::friend_)}, 9),
        person("lean", {placed("lean", Layer::friend_, Ring::outer, Pull::leanIn)}, 9,
               kNow.adding(-sixWeeks)),
        person("fresh", {placed("fresh", Layer::friend_)}, 1, kNow.adding(-kDay)),
        person("held-off", {placed("held-off", Layer::friend_)}, 1, kNow.adding(-sixWeeks - kDay)),
        person("pulled-in", {placed("pulled-in", Layer::friend_)}, 1, kNow.adding(-kDay)),
        person("b-tie", {placed("b-tie", Layer::friend_)}, 3, kNow.adding(-sixWeeks - kDay)),
        person("a-tie", {placed("a-tie", Layer::friend_)}, 3, kNow.adding(-sixWeeks - kDay)),
    };
    ReconnectEngine::States states;
    // By last contact this person would be a day overdue, but the next touch an hour from now
    // keeps them off the list.
    states["held-off"] = with(state("held-off"), &ReconnectPersonState::nextTouchAt, kNow.adding(kHour));
    states["pulled-in"] = with(state("pulled-in"), &ReconnectPersonState::nextTouchAt, kNow.adding(-kHour));
    auto due = ReconnectEngine::dueByCycle(people, states, {friends()}, kNow, {}, std::nullopt);
    ASSERT_EQ(due.size(), 1u);
    // Lean-in first (due exactly now: overdue 0), then never contacted, then most overdue, then rank and id.
    EXPECT_EQ(ids(due[0].due), (std::vector<std::string>{"lean", "never", "late-hold", "a-tie", "b-tie"}));
    EXPECT_EQ(due[0].due[0].overdueBy, 0);
    EXPECT_TRUE(due[0].due[0].leanInto);
    EXPECT_EQ(due[0].due[1].overdueBy, ReconnectDue::neverContacted);
    EXPECT_EQ(due[0].due[2].overdueBy, 10 * kDay);
    EXPECT_EQ(due[0].due[2].cycleID, "friends");

    // An own cadence of 0 days is used as it is: due from the last contact on.
    states["fresh"] = with(state("fresh"), &ReconnectPersonState::cadenceOverrideDays, 0);
    auto listed = ids(ReconnectEngine::due(people, states, running({friends()}), kNow, {}));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "fresh"), listed.end());
}

TEST(ReconnectDueTest, EligibilityAndSnoozeEdges) {
    std::vector<ReconnectPerson> people{person("a", {placed("a", Layer::friend_)})};
    ReconnectEngine::States states;
    // Captures by reference, so each call sees the states as they stand then. The person has no
    // last contact and is due unless the state prevents it.
    auto dueIDs = [&] { return ids(ReconnectEngine::due(people, states, running({friends()}), kNow, {})); };
    // A snooze ending exactly at kNow is over; one second more still holds the person back.
    states["a"] = with(state("a"), &ReconnectPersonState::snoozedUntil, kNow);
    EXPECT_EQ(dueIDs(), std::vector<std::string>{"a"});
    states["a"].snoozedUntil = kNow.adding(1);
    EXPECT_TRUE(dueIDs().empty());
    // Starts from a new state, which drops the snooze set before and leaves the exclusion as the
    // only reason for the empty list.
    states["a"] = with(state("a"), &ReconnectPersonState::excludeFromNudges, true);
    EXPECT_TRUE(dueIDs().empty());
    // The date is as old as it gets here, to show that having one set is enough, whatever its age.
    states["a"] = with(state("a"), &ReconnectPersonState::driftedAt, Date::since1970(0));
    EXPECT_TRUE(dueIDs().empty());
}

TEST(ReconnectDueTest, PeoplePutInByHand) {
    // The "overdue" person leans in and was never contacted, which would win any normal sort, so
    // finding "hand" ahead of them proves that by-hand entries go first. "hand" and "stranger"
    // were contacted at kNow and would not be due by themselves.
    std::vector<ReconnectPerson> people{
        person("overdue", {placed("overdue", Layer::friend_, Ring::second, Pull::leanIn)}),
        person("hand", {placed("hand", Layer::friend_)}, 0, kNow),
        person("stranger", {placed("stranger", Layer::providers, Ring::outer, std::nullopt)}, 0, kNow),
        person("snoozed", {placed("snoozed", Layer::friend_)}),
    };
    ReconnectEngine::States states;
    states["snoozed"] = with(state("snoozed"), &ReconnectPersonState::snoozedUntil, kNow.adding(kDay));
    // An unknown id is passed over, a repeated one is listed once, and a snooze counts even for
    // someone put in by hand.
    auto due = ReconnectEngine::dueByCycle(people, states, {friends(), everyone()}, kNow,
                                           {"hand", "ghost", "hand", "snoozed", "stranger"}, std::nullopt);
    ASSERT_EQ(due.size(), 2u);
    // By hand first, whatever the last contact; then the cycle's due people.
    EXPECT_EQ(ids(due[0].due), (std::vector<std::string>{"hand", "overdue"}));
    // By-hand people carry the never-contacted value although this one was contacted at kNow, so
    // overdueBy is no real time span for them.
    EXPECT_EQ(due[0].due[0].overdueBy, ReconnectDue::neverContacted);
    // friends() takes no providers, so this person falls to the second cycle.
    EXPECT_EQ(ids(due[1].due), (std::vector<std::string>{"stranger"}));

    // A by-hand person no active cycle takes goes to the first, showing their first placement.
    auto onlyFriends =
        ReconnectEngine::dueByCycle(people, states, {friends()}, kNow, {"stranger"}, std::nullopt);
    EXPECT_EQ(ids(onlyFriends[0].due).front(), "stranger");
    EXPECT_EQ(onlyFriends[0].due.front().shown->layer(), Layer::providers);
    EXPECT_FALSE(onlyFriends[0].due.front().leanInto);
}

TEST(ReconnectDueTest, PlacementsWithoutPullAndOpenCycles) {
    ReconnectCycle leanOnly = everyone();
    leanOnly.pulls = {Pull::leanIn};
    ReconnectCycle leanFriends = leanOnly;
    leanFriends.layers = {Layer::friend_};
    ReconnectPerson noPull = person("n", {placed("n", Layer::friend_, Ring::second, std::nullopt)});
    // A placement without a pull fails the lean-in filter in a cycle open to all layers, but
    // passes the same filter once the cycle names its layer. Without a pull filter it passes too.
    EXPECT_TRUE(ReconnectEngine::due({noPull}, {}, running({leanOnly}), kNow, {}).empty());
    EXPECT_EQ(ReconnectEngine::due({noPull}, {}, running({leanFriends}), kNow, {}).size(), 1u);
    EXPECT_EQ(ReconnectEngine::due({noPull}, {}, running({everyone()}), kNow, {}).size(), 1u);
}

TEST(ReconnectDueTest, LiveCountsOfAnEditedCycle) {
    std::vector<ReconnectPerson> people{
        person("a", {placed("a", Layer::friend_)}),
        person("b", {placed("b", Layer::friend_)}, 0, kNow),
        person("c", {placed("c", Layer::friend_)}),
        person("d", {placed("d", Layer::business)}),
    };
    ReconnectEngine::States states;
    states["b"] = with(state("b"), &ReconnectPersonState::cadenceOverrideDays, 30);
    states["c"] = with(state("c"), &ReconnectPersonState::excludeFromNudges, true);
    ReconnectCycle edited = friends();
    edited.enabled = false;
    // The edited cycle is counted as if enabled and stands in for the stored one with the same id.
    // It has a and b, since c is excluded and d is in another layer; only a is due, as b was
    // contacted at kNow, and b is the one with an own cadence.
    EXPECT_EQ(ReconnectEngine::live(edited, {friends()}, people, states, kNow),
              (ReconnectEngine::CycleLive{2, 1, 1}));
    // A new cycle goes after the stored ones, which keep their people.
    ReconnectCycle extra = everyone();
    // The new id is what makes it an added cycle instead of an edit. The stored cycle goes first
    // and keeps a and b, so only d is left, due and without an own cadence.
    extra.id = "new";
    EXPECT_EQ(ReconnectEngine::live(extra, {friends()}, people, states, kNow),
              (ReconnectEngine::CycleLive{1, 1, 0}));
}

}  // namespace reconnect_due_test
}  // namespace plimsy
