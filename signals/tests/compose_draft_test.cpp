/*
 * Checks what a compose row derives from its people and how a draft creates, merges, splits and
 * removes rows. The first test builds rows by hand and reads their derived values; the others
 * drive a draft through a chain of edits and look at rows, ids and counts in between. The steps of
 * a test share one draft and its id counter, so an added or moved call can shift the ids expected
 * further down.
 */
#include "signals/compose/compose_draft.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace compose_draft_test {

using Kind = MacComposeRow::Kind;

MacComposePerson reachable(const std::string& id) {
    return {id, "Name " + id, "+1406555" + id};
}
MacComposePerson unreachable(const std::string& id) {
    return {id, "Name " + id, std::nullopt};
}

MacComposeTarget crewTarget(const std::string& id, std::vector<MacComposePerson> people, std::int64_t total) {
    return {MacComposeTarget::Kind::group(MacComposeSource::crew(id)),
            MacComposeSection::crews,
            "Crew " + id,
            "",
            std::move(people),
            total};
}

MacComposeTarget personTarget(const MacComposePerson& person) {
    return {MacComposeTarget::Kind::person(), MacComposeSection::people, person.name, "", {person}, 1};
}

std::vector<std::int64_t> idsOf(const std::vector<MacComposeRow>& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

TEST(ComposeRowTest, DerivedValues) {
    // The passed total of 3 is raised to the four people. Two people share address 1, so
    // addresses() has two entries, yet three people have an address and 4 - 3 leaves one not on
    // this Mac. memberNames() takes the first word after leading spaces, and a blank name gives an
    // empty string.
    MacComposeRow row(
        1, Kind::group(MacComposeSource::crew("c")), "",
        {{"a", "Ann", "1"}, {"b", "Bob", "1"}, {"c", "  Cy  Dee Eff", std::nullopt}, {"d", " ", "2"}}, 3);
    EXPECT_EQ(row.total, 4) << "never below the people";
    EXPECT_EQ(row.name(), "Ann, Bob,   Cy  Dee Eff,  ");
    EXPECT_EQ(row.addresses(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(row.notOnThisMac(), 1) << "people with an address count, not distinct addresses";
    EXPECT_EQ(row.memberNames(), (std::vector<std::string>{"Ann", "Bob", "Cy", ""}));
    EXPECT_TRUE(row.canSee());
    EXPECT_FALSE(row.canChooseApp());
    // 12 - 3 people with an address = 9: the one listed without an address and the eight members
    // not listed at all.
    MacComposeRow crew(2, Kind::group(MacComposeSource::crew("c")), "Big",
                       {reachable("1"), reachable("2"), reachable("3"), unreachable("4")}, 12);
    EXPECT_EQ(crew.notOnThisMac(), 9);

    MacComposeRow whatsApp(3, Kind::single(), "", {reachable("1"), reachable("2")}, 2,
                           MacComposeApp::whatsApp);
    whatsApp.expanded = true;
    EXPECT_FALSE(whatsApp.opensInMessages());
    EXPECT_FALSE(whatsApp.canSplit());
    EXPECT_FALSE(whatsApp.canSee());
    EXPECT_FALSE(whatsApp.showsSplit());
    MacComposeRow single(4, Kind::single(), "", {reachable("1")}, 1);
    EXPECT_FALSE(single.canSee());
    EXPECT_TRUE(single.canChooseApp());
    MacComposeRow groupOfOne(5, Kind::group(MacComposeSource::tag("t")), "T", {reachable("1")}, 1);
    EXPECT_TRUE(groupOfOne.canSee());
    groupOfOne.expanded = true;
    EXPECT_FALSE(groupOfOne.showsSplit());
    EXPECT_FALSE(MacComposeRow(6, Kind::together(), "", {reachable("1")}, 1).canChooseApp());
    EXPECT_FALSE(MacComposeRow(7, Kind::single(), "", {unreachable("1")}, 1).opensInMessages());
}

TEST(ComposeDraftTest, TargetsAndPeopleJoinAndLeave) {
    // Ids count up through the whole test: 1 is the crew, 2 the first together row, 3 the own row
    // of a, 4 and 5 the two own rows of c, 6 d and 7 the last together row. The refused target
    // takes no id.
    MacComposeDraft draft;
    const auto crew = crewTarget("c", {reachable("1"), unreachable("2")}, 5);
    EXPECT_TRUE(draft.toggle(crew));
    EXPECT_EQ(draft.rows.at(0).id, 1);
    EXPECT_EQ(draft.rows.at(0).people.size(), 2u) << "members without an address stay";
    EXPECT_FALSE(draft.toggle(crew)) << "a second toggle removes it";
    EXPECT_TRUE(draft.isEmpty());
    // A target in which nobody has an address is refused, so false here means that nothing was
    // added.
    EXPECT_FALSE(draft.toggle(crewTarget("x", {unreachable("9")}, 1)));
    EXPECT_TRUE(draft.isEmpty());

    EXPECT_TRUE(draft.toggle(personTarget(reachable("a"))));
    EXPECT_TRUE(draft.toggle(personTarget(reachable("b"))));
    ASSERT_EQ(draft.rows.size(), 1u);
    EXPECT_EQ(draft.rows[0].kind, Kind::together());
    EXPECT_EQ(draft.rows[0].id, 2) << "ids are never reused";
    EXPECT_EQ(draft.rows[0].total, 2);

    // Person a is now in the together row and in a row of their own; the next toggle takes both
    // away.
    EXPECT_TRUE(draft.toggleOwn(reachable("a")));
    EXPECT_FALSE(draft.toggle(personTarget(reachable("a")))) << "toggling an added person removes them";
    ASSERT_EQ(draft.rows.size(), 1u);
    EXPECT_EQ(draft.rows[0].people, std::vector<MacComposePerson>{reachable("b")});
    EXPECT_FALSE(draft.toggleTogether(reachable("b")));
    EXPECT_TRUE(draft.isEmpty()) << "the together row goes with its last person";

    EXPECT_TRUE(draft.toggleOwn(reachable("c")));
    EXPECT_FALSE(draft.toggleOwn(reachable("c")));
    EXPECT_TRUE(draft.toggleOwn(reachable("c")));
    EXPECT_EQ(draft.rows.at(0).id, 5);

    draft.clear();
    draft.addPeople({reachable("d"), unreachable("e")});
    EXPECT_EQ(draft.rows.at(0).kind, Kind::single()) << "one reachable person gets a message of their own";
    draft.addPeople({reachable("d")});
    EXPECT_EQ(draft.rows.size(), 1u);
    draft.addPeople({reachable("f"), reachable("g"), reachable("h")});
    EXPECT_EQ(draft.rows.at(1).kind, Kind::together());
    EXPECT_EQ(draft.rows.at(1).people.size(), 3u);
    EXPECT_EQ(draft.rows.at(1).id, 7) << "the counter survives clear()";
}

TEST(ComposeDraftTest, SplitSeeRemoveAndApps) {
    MacComposeDraft draft;
    draft.toggle(crewTarget("c", {reachable("1"), unreachable("2"), reachable("3"), reachable("4")}, 12));
    const auto crewID = draft.rows[0].id;
    draft.split(crewID);
    EXPECT_EQ(draft.rows.size(), 1u) << "not expanded yet";
    draft.removeMember("4", crewID);
    EXPECT_EQ(draft.rows[0].people.size(), 3u);
    EXPECT_EQ(draft.rows[0].total, 11);
    draft.toggleOwn(reachable("z"));
    // split() works only on a row that see() has opened. Reachable people 1 and 3 get the new ids
    // 3 and 4 where row 1 stood, person 2 has no address and gets no row, and z keeps id 2.
    draft.see(crewID);
    draft.split(crewID);
    EXPECT_EQ(idsOf(draft.rows), (std::vector<std::int64_t>{3, 4, 2})) << "singles in the split row's place";
    EXPECT_EQ(draft.rows[0].people[0].id, "1");

    // ordered() moves the WhatsApp row to the end while rows keeps its own order. number() is the
    // place in ordered(), counted from 1, and sendCount() leaves the WhatsApp row out.
    draft.setApp(MacComposeApp::whatsApp, 3);
    EXPECT_EQ(idsOf(draft.ordered()), (std::vector<std::int64_t>{4, 2, 3}));
    EXPECT_EQ(draft.number(3), 3);
    EXPECT_EQ(draft.sendCount(), 2);
    draft.removePeople({"1", "3"});
    EXPECT_EQ(idsOf(draft.rows), (std::vector<std::int64_t>{3, 2})) << "a WhatsApp row is never touched";

    MacComposeDraft one;
    one.toggle(crewTarget("solo", {reachable("1")}, 1));
    one.removeMember("1", one.rows[0].id);
    EXPECT_TRUE(one.isEmpty());
    one.toggleTogether(reachable("1"));
    one.setApp(MacComposeApp::whatsApp, one.rows[0].id);
    EXPECT_EQ(one.rows[0].app, MacComposeApp::messages) << "the together row keeps Messages";
}

TEST(ComposeDraftTest, CountsAndSending) {
    MacComposeDraft draft;
    draft.toggle(
        crewTarget("c", {reachable("1"), reachable("2"), reachable("3"), reachable("4"), reachable("5")}, 8));
    draft.addPeople({reachable("1"), reachable("2"), reachable("6")});
    // The crew has 8 members and lists 5, so 3 are unlisted. Both rows together list six different
    // people, as 1 and 2 are in each, and 6 + 3 = 9; adding the row totals would give 11.
    EXPECT_EQ(draft.peopleCount(), 9);
    EXPECT_EQ(draft.uniquePeople().size(), 6u);
    EXPECT_EQ(draft.sidebarCount(), 9);
    EXPECT_FALSE(draft.canSend());
    draft.text = " \n\t";
    EXPECT_FALSE(draft.canSend());
    draft.text = "Hi";
    EXPECT_TRUE(draft.canSend());
    EXPECT_FALSE(draft.opensAtOnce());

    const auto tray = draft.memberTray();
    EXPECT_EQ(tray.state(reachable("3")), (MacMemberTray::State{false, false, true}));
    EXPECT_FALSE(tray.state(reachable("3")).showsJust());
    EXPECT_TRUE(tray.state(reachable("3")).showsAdded());
    EXPECT_TRUE(tray.state(reachable("9")).showsJust() && tray.state(reachable("9")).showsTogether());
    EXPECT_TRUE(draft.inTogether(reachable("6")));

    draft.removeFromGroups("2");
    EXPECT_EQ(draft.rows[0].people.size(), 4u);
    EXPECT_EQ(draft.rows[1].people.size(), 3u) << "the together row keeps them";

    MacComposeDraft unreachableOnly;
    // A crew needs someone with an address to be accepted, so person 2 goes in and is then
    // removed. The row that is left has nobody to write to, and text alone does not make the draft
    // sendable.
    unreachableOnly.toggle(crewTarget("u", {unreachable("1"), reachable("2")}, 2));
    unreachableOnly.removeMember("2", unreachableOnly.rows[0].id);
    unreachableOnly.text = "Hi";
    EXPECT_EQ(unreachableOnly.sendCount(), 0);
    EXPECT_FALSE(unreachableOnly.canSend());
}

}  // namespace compose_draft_test
}  // namespace plimsy
