// The in-memory people store's crews and sends: rows named by contact key, the crew edits and
// their refusals, recent sends, drift, the change feed, picker rows and message addresses, and
// a scripted road through them on the small sample book.
#include <gtest/gtest.h>

#include <memory>

#include "people/crews/picker_ordering.h"
#include "people/repository/crew_change_stream.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {
namespace store_crews_test {

// A clock that stands still until a test advances it. The time sits behind a shared pointer, so
// moving it reaches a store that was already built. Things made without an advance between them
// carry the same instant, so a test that depends on age has to advance first.
struct CrewClock {
    std::shared_ptr<Date> time = std::make_shared<Date>(Date::since1970(1'780'000'000));
    InMemoryOrbitRepository::Clock clock() const {
        // The pointer is captured, not the date. Capturing the date would freeze the store at the
        // moment it was built.
        return [time = time] { return *time; };
    }
    void advance(double seconds) const { *time = time->adding(seconds); }
};

// Member order matters: the store needs the clock, and the stream needs the store. The stream
// opens on a fresh store, so it sees changes from the very first. In the tests, x01 is a person
// who is excluded from lists and zz an id that belongs to nobody.
struct CrewFixture {
    CrewClock clock;
    std::unique_ptr<InMemoryOrbitRepository> store =
        std::make_unique<InMemoryOrbitRepository>(SyntheticBook::small(), std::nullopt, clock.clock());
    std::shared_ptr<CrewChangeStream> stream = store->crewChanges();

    // Takes everything waiting in the stream, so a second call returns only what happened since.
    // Tests call it after their set-up to discard those changes.
    std::vector<CrewChange> drained() const {
        std::vector<CrewChange> changes;
        while (auto change = stream->next()) changes.push_back(*change);
        return changes;
    }
};

std::vector<std::string> memberIDs(const Crew& crew) {
    return crew.memberIDs();
}

std::vector<std::string> rowIDs(const std::vector<PickerRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

// Runs the call and returns the kind and text of its refusal, with a missing text read as empty.
// Another type of exception passes through and fails the test on its own.
template <typename Call>
std::pair<OrbitError::Kind, std::string> refusalOf(Call&& call) {
    try {
        call();
    } catch (const OrbitError& error) {
        return {error.kind(), error.text().value_or("")};
    }
    // The failure is recorded without stopping the test, so a table of cases runs on; the pair
    // returned below only satisfies the signature.
    ADD_FAILURE() << "no refusal";
    return {OrbitError::Kind::storage, ""};
}

// --- Crew rows and edits ---

TEST(StoreCrews, RefusalsComeInOrderAndChangeNothing) {
    CrewFixture f;
    // The table needs one hand-picked and one smart crew, since several edits are refused for one
    // kind and allowed for the other.
    const auto team = f.store->saveCrew("  Team  ", {"s01", "s02"});
    const auto smart = f.store->saveSmartCrew(std::nullopt, PeopleFilter{{Layer::family}, {}, {}});
    const auto before = f.store->crewsRevision();
    // Discards the two saves above, which would otherwise show up in the empty feed check at the
    // end.
    f.drained();
    using K = OrbitError::Kind;
    struct Case {
        const char* name;
        std::function<void()> call;
        K kind;
        std::string text;
    };
    // Some cases break two rules at once to fix which is checked first. Renaming an unknown crew
    // to blanks reports the unknown crew, and an empty member list for a smart crew reports the
    // kind of crew, not the empty list.
    const std::vector<Case> cases{
        {"save nobody", [&] { f.store->saveCrew("x", {}); }, K::invalidCrew, "no one to save"},
        {"save only excluded and unknown",
         [&] {
             // People who cannot be listed are dropped before the emptiness check, so a list of
             // two ids can still be nobody.
             f.store->saveCrew("x", {"x01", "zz"});
         },
         K::invalidCrew, "no one to save"},
        {"smart without filter", [&] { f.store->saveSmartCrew("x", PeopleFilter::all); }, K::invalidCrew,
         "a smart crew needs a filter"},
        {"rename unknown with blank", [&] { f.store->renameCrew("nope", "  "); }, K::unknownCrew, "nope"},
        {"rename to tabs", [&] { f.store->renameCrew(team.id, "\t "); }, K::invalidCrew,
         "a crew needs a name"},
        {"members of smart, empty", [&] { f.store->setCrewMembers(smart.id, {}); }, K::invalidCrew,
         "a smart crew edits its filter"},
        {"members none left", [&] { f.store->setCrewMembers(team.id, {"x01"}); }, K::invalidCrew,
         "no one left \u2014 delete the crew instead"},
        {"filter on hand-picked, empty", [&] { f.store->setCrewFilter(team.id, PeopleFilter::all); },
         K::invalidCrew, "only a smart crew has a filter"},
        {"smart filter emptied", [&] { f.store->setCrewFilter(smart.id, PeopleFilter::all); }, K::invalidCrew,
         "a smart crew needs a filter"},
        {"delete unknown", [&] { f.store->deleteCrew("nope"); }, K::unknownCrew, "nope"},
        {"star unknown", [&] { f.store->setCrewStarred("nope", true); }, K::unknownCrew, "nope"},
        {"drift unknown", [&] { f.store->crewDrift("nope"); }, K::unknownCrew, "nope"},
        {"send to no card",
         [&] {
             f.store->recordSend({"zz", "qq"}, PayloadKind::photo, std::nullopt, std::nullopt);
         },
         K::invalidCrew, "no recipients"},
    };
    for (const auto& c : cases) {
        // Most cases share the kind invalidCrew, so only the text shows that the intended rule
        // refused the call.
        const auto [kind, text] = refusalOf(c.call);
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    // A refusal must leave no trace: the revision, the feed, the crew's name and the sends are all
    // as they were.
    EXPECT_EQ(f.store->crewsRevision(), before);
    EXPECT_TRUE(f.drained().empty());
    EXPECT_EQ(f.store->crew(team.id)->name, "Team");
    EXPECT_TRUE(f.store->testCountsFacts().sendTimes.empty());
}

TEST(StoreCrews, SavingNamesAndMembers) {
    CrewFixture f;
    // Duplicates and unlistable people drop silently; flags of household and emergency do not.
    f.store->setFlags("s03", PersonFlags::doNotContact);
    f.store->setFlags("s04", PersonFlags{PersonFlags::household, PersonFlags::emergency});
    // Seven ids go in and three stay. The second s02 is a duplicate, x01 is excluded, s03 is
    // marked do not contact and zz is unknown. The rest keep the order in which they were first
    // given.
    const auto crew = f.store->saveCrew(std::nullopt, {"s02", "s01", "s02", "x01", "s03", "s04", "zz"});
    EXPECT_EQ(memberIDs(crew), (std::vector<std::string>{"s02", "s01", "s04"}));
    EXPECT_TRUE(crew.nameIsAuto);
    // The members run s02, s01, s04, but the name starts with Juniper, who is s01.
    EXPECT_EQ(crew.name, "Juniper, Dana, Oliver");  // by rank
    EXPECT_EQ(crew.kind, CrewKind::handPicked);
    EXPECT_TRUE(crew.showInShareSheet);
    EXPECT_EQ(crew.members[0].contactIdentifier, "synthetic-s02");

    const auto named = f.store->saveCrew("  Team  ", {"s05"});
    EXPECT_EQ(named.name, "Team");
    EXPECT_FALSE(named.nameIsAuto);
    // The search ignores case and accepts part of a name, while the blank search below finds
    // nothing, not everything.
    EXPECT_EQ(f.store->searchCrews("tea").size(), 1u);
    EXPECT_TRUE(f.store->searchCrews("  ").empty());
    EXPECT_EQ(f.store->searchCrews("juni").size(), 1u);  // the automatic name is searched too

    // A member whose key resolves to nobody is missing; an excluded one is neither listed nor
    // counted, and the stored name stays as it was.
    f.store->forgetSavedContact("s02", "");
    f.store->markNoLongerLiving("synthetic-s04");
    // Of the three members, s02 now resolves to nobody and counts as missing. s04 still resolves
    // but is excluded, so the missing count is 1, not 2.
    auto read = *f.store->crew(crew.id);
    EXPECT_EQ(memberIDs(read), std::vector<std::string>{"s01"});
    EXPECT_EQ(read.missingCount, 1);
    // Reading does not rewrite the stored name. autoName is worked out from the members listed
    // now, which leaves only Juniper.
    EXPECT_EQ(read.name, "Juniper, Dana, Oliver");
    EXPECT_EQ(read.autoName, "Juniper");

    // A member edit keeps the missing reference and refreshes the automatic name.
    f.store->setCrewMembers(crew.id, {});
    read = *f.store->crew(crew.id);
    // The empty list was accepted because the reference to s02 still stands. The same edit is
    // refused when it would leave a crew with nothing. With no listed member to name, the name
    // falls back to a fixed text.
    EXPECT_TRUE(read.members.empty());
    EXPECT_EQ(read.missingCount, 1);
    EXPECT_EQ(read.name, "New crew");
    f.store->setCrewMembers(crew.id, {"s05", "s01"});
    read = *f.store->crew(crew.id);
    EXPECT_EQ(memberIDs(read), (std::vector<std::string>{"s05", "s01"}));
    EXPECT_EQ(read.missingCount, 1);
    // The edit gave s05 first and the member list keeps that order, while the automatic name again
    // puts s01 first.
    EXPECT_EQ(read.name, "Juniper, Mateo");
}

TEST(StoreCrews, SmartCrewsFollowTheirFilterAndTheListOrder) {
    CrewFixture f;
    f.store->place("s05", Layer::friend_, Ring::third);
    f.store->place("s02", Layer::friend_, Ring::inner);
    f.store->place("s01", Layer::family, Ring::inner);
    const auto smart = f.store->saveSmartCrew(std::nullopt, PeopleFilter{{Layer::friend_}, {}, {}});
    EXPECT_TRUE(smart.nameIsAuto);
    EXPECT_EQ(memberIDs(smart), (std::vector<std::string>{"s02", "s05"}));  // nearest ring first
    f.store->place("s09", Layer::friend_, Ring::second);
    const auto read = *f.store->crew(smart.id);
    // Nobody edited the crew: placing s09 was enough to bring it in. Its second ring puts it
    // between s02 in the inner ring and s05 in the third.
    EXPECT_EQ(memberIDs(read), (std::vector<std::string>{"s02", "s09", "s05"}));
    EXPECT_EQ(read.missingCount, 0);

    // Listing: hand-picked and smart crews, latest send first, then newest, then id.
    const auto older = f.store->saveCrew("Older", {"s01"});
    // The smart crew and Older share one creation time, so this minute makes Newer the newest. The
    // send below then lifts Older above it, which gives the order Older, Newer, smart crew.
    f.clock.advance(60);
    const auto newer = f.store->saveCrew("Newer", {"s02"});
    f.store->recordSend({"s01"}, PayloadKind::photo, older.id, std::nullopt);
    std::vector<std::string> listed;
    for (const auto& crew : f.store->crews()) listed.push_back(crew.id);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], older.id);
    EXPECT_EQ(listed[1], newer.id);
    EXPECT_EQ(listed[2], smart.id);
}

TEST(StoreCrews, SettingsKeepAndAutoName) {
    CrewFixture f;
    const auto crew = f.store->saveCrew("Walks", {"s01", "s02"});
    f.drained();
    f.store->setCrewStarred(crew.id, true);
    // Starring a crew that is already starred still announces a change, which is why the feed
    // holds five entries and not four.
    f.store->setCrewStarred(crew.id, true);
    f.store->setShowInShareSheet(crew.id, false);
    f.store->setWhatsAppLink(crew.id, "https://chat.whatsapp.com/abc");
    f.store->useAutoCrewName(crew.id);
    const auto changes = f.drained();
    ASSERT_EQ(changes.size(), 5u);
    for (const auto& change : changes) EXPECT_EQ(change.kind, CrewChange::Kind::updated);
    const auto read = *f.store->crew(crew.id);
    EXPECT_TRUE(read.starred);
    EXPECT_FALSE(read.showInShareSheet);
    EXPECT_EQ(read.whatsAppLink, "https://chat.whatsapp.com/abc");
    EXPECT_EQ(read.name, "Juniper, Dana");
    EXPECT_TRUE(read.nameIsAuto);

    // Keeping a hand-picked crew changes nothing; keeping an auto crew with a blank name keeps
    // its automatic name and moves it from the recent sends to the crews.
    const auto revision = f.store->crewsRevision();
    // The name Other is ignored because the crew is already hand-picked; it comes back unchanged
    // and the revision does not move.
    EXPECT_EQ(f.store->keepAsCrew(crew.id, "Other"), read);
    EXPECT_EQ(f.store->crewsRevision(), revision);
    // Nobody has a crew of just s05 and s08, so the send creates an automatic one. It appears
    // among the recent sends and stays out of crews, which still holds only the first crew.
    const auto send = f.store->recordSend({"s05", "s08"}, PayloadKind::link, std::nullopt, std::nullopt);
    ASSERT_TRUE(send.createdAutoSet);
    ASSERT_EQ(f.store->recentSends().size(), 1u);
    EXPECT_EQ(f.store->crews().size(), 1u);
    const auto kept = f.store->keepAsCrew(*send.crewID, "   ");
    EXPECT_EQ(kept.kind, CrewKind::handPicked);
    // Keeping the crew also turns on its place in the share sheet, which automatic crews start
    // without.
    EXPECT_TRUE(kept.showInShareSheet);
    EXPECT_TRUE(kept.nameIsAuto);
    EXPECT_EQ(kept.name, "Mateo, Felix");
    EXPECT_TRUE(f.store->recentSends().empty());
    EXPECT_EQ(f.store->crews().size(), 2u);
}

// --- Sends ---

TEST(StoreSends, WhichCrewASendCountsAgainst) {
    CrewFixture f;
    // A send to new people makes an auto crew; a second send reuses it.
    const auto first =
        f.store->recordSend({"s01", "s02", "s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_TRUE(first.createdAutoSet);
    // s01 was given twice but counts as one recipient.
    EXPECT_EQ(first.recipientCount, 2);
    const auto autoCrew = *f.store->crew(*first.crewID);
    EXPECT_EQ(autoCrew.kind, CrewKind::automatic);
    EXPECT_EQ(autoCrew.lastSentAt, first.sentAt);
    EXPECT_EQ(autoCrew.name, "Juniper, Dana");
    EXPECT_FALSE(autoCrew.showInShareSheet);
    f.clock.advance(10);
    // The recipients come in the opposite order, and the automatic crew is still found: matching
    // compares who is in the set, not the order.
    const auto second = f.store->recordSend({"s02", "s01"}, PayloadKind::text, std::nullopt, std::nullopt);
    EXPECT_FALSE(second.createdAutoSet);
    EXPECT_EQ(second.crewID, first.crewID);

    // A hand-picked crew with the same people goes before the auto crew.
    const auto picked = f.store->saveCrew("Pair", {"s01", "s02"});
    // Clears the feed so that the next check sees the third send alone. That send must only update
    // Pair and must not save another automatic crew.
    f.drained();
    const auto third = f.store->recordSend({"s01", "s02"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_EQ(third.crewID, picked.id);
    EXPECT_EQ(f.drained(), (std::vector<CrewChange>{{CrewChange::Kind::updated, picked.id}}));

    // A smart crew is used only when named and its members are exactly the recipients.
    f.store->place("s05", Layer::community, Ring::inner);
    const auto smart = f.store->saveSmartCrew("Town", PeopleFilter{{Layer::community}, {}, {}});
    // The smart crew holds exactly s05, yet the send does not count against it because it was not
    // named.
    const auto unnamed = f.store->recordSend({"s05"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_NE(unnamed.crewID, smart.id);
    const auto named = f.store->recordSend({"s05"}, PayloadKind::photo, smart.id, std::nullopt);
    EXPECT_EQ(named.crewID, smart.id);
    // A named crew whose people differ falls back to matching.
    const auto fallback = f.store->recordSend({"s01", "s02"}, PayloadKind::photo, smart.id, std::nullopt);
    // The smart crew was named but holds only s05, so the send is matched by its people. Pair and
    // the first automatic crew both fit, and the hand-picked one wins.
    EXPECT_EQ(fallback.crewID, picked.id);

    // Flagged recipients with a card still count.
    f.store->setFlags("s08", PersonFlags::remembered);
    // zz has no card and is dropped, while s08 stays in spite of the remembered flag, leaving a
    // count of 1.
    const auto flagged = f.store->recordSend({"s08", "zz"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_EQ(flagged.recipientCount, 1);
    EXPECT_TRUE(flagged.createdAutoSet);
}

TEST(StoreSends, TwoMatchingAutoCrewsTakeTheOlderThenTheSmallerID) {
    CrewFixture f;
    const auto a = f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    // Puts one second between the two automatic crews, so that age alone settles which of them is
    // older.
    f.clock.advance(1);
    // A second auto crew for the same person only arises while the first names someone else.
    f.store->setCrewMembers(*a.crewID, {"s02"});
    // The first crew names s02 at this point, so nothing matches s01 and a second automatic crew
    // is made.
    const auto b = f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    ASSERT_TRUE(b.createdAutoSet);
    // Now two automatic crews hold just s01, and the next send has to choose the first, which is a
    // second older.
    f.store->setCrewMembers(*a.crewID, {"s01"});
    const auto c = f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_EQ(c.crewID, a.crewID);
}

TEST(StoreSends, RecentSendsWindowIsThirtyDaysToTheSecond) {
    // Thirty days of 86,400 seconds make 2,592,000. A send of exactly that age is still listed,
    // and one second more drops it.
    for (const auto& [age, listed] :
         std::vector<std::pair<double, bool>>{{2'592'000, true}, {2'592'001, false}}) {
        CrewFixture f;
        f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
        f.store->saveCrew("Hand", {"s02"});
        // This send counts against a hand-picked crew, so it is never among the recent sends; that
        // is why the expected count is 1 and not 2.
        f.store->recordSend({"s02"}, PayloadKind::photo, std::nullopt, std::nullopt);
        f.clock.advance(age);
        EXPECT_EQ(f.store->recentSends().size(), listed ? 1u : 0u) << age;
    }
}

TEST(StoreSends, DriftComparesWithTheLatestSendByContactKey) {
    CrewFixture f;
    const auto crew = f.store->saveCrew("Walks", {"s01", "s02", "s05", "s08"});
    // Without a send there is nothing to compare with, so the result is empty and not a drift with
    // no differences.
    EXPECT_FALSE(f.store->crewDrift(crew.id));
    EXPECT_EQ(
        f.store->recordSend({"s01", "s02", "s05", "s08"}, PayloadKind::photo, crew.id, std::nullopt).crewID,
        crew.id);
    // The members must match the next send exactly for it to count against this crew; the
    // comparison then uses three people, not the first four.
    f.store->setCrewMembers(crew.id, {"s01", "s02", "s05"});
    EXPECT_EQ(f.store->recordSend({"s05", "s02", "s01"}, PayloadKind::photo, crew.id, std::nullopt).crewID,
              crew.id);
    auto drift = *f.store->crewDrift(crew.id);
    EXPECT_FALSE(drift.isDrifted());  // the later, smaller send counts
    // The ids follow the order of the send, not that of the crew's members.
    EXPECT_EQ(drift.lastSentIDs, (std::vector<std::string>{"s05", "s02", "s01"}));

    f.store->setCrewMembers(crew.id, {"s01", "s05", "s09"});  // s02 out, s09 in
    f.store->markNoLongerLiving("synthetic-s05");
    // The members are s01, s05 and s09, and the last send went to s05, s02 and s01. s05 is
    // excluded now and vanishes from both sides, so only s09 is added, only s02 is removed, and
    // lastSentIDs has two entries.
    drift = *f.store->crewDrift(crew.id);
    ASSERT_EQ(drift.added.size(), 1u);
    EXPECT_EQ(drift.added[0].personID, "s09");
    ASSERT_EQ(drift.removed.size(), 1u);
    EXPECT_EQ(drift.removed[0].personID, "s02");
    EXPECT_EQ(drift.lastSentIDs, (std::vector<std::string>{"s02", "s01"}));

    // Deleting the crew keeps its sends, which then count for no crew.
    f.store->deleteCrew(crew.id);
    EXPECT_EQ(f.store->testCountsFacts().sendTimes.size(), 2u);
    EXPECT_EQ(refusalOf([&] { f.store->crewDrift(crew.id); }).first, OrbitError::Kind::unknownCrew);
}

TEST(StoreSends, StreamsGetEveryLaterChangeInOrder) {
    CrewFixture f;
    EXPECT_EQ(f.store->crewsRevision(), 0);
    const auto crew = f.store->saveCrew("One", {"s01"});
    // A new stream starts from now, so neither of these two sees the save above; only the
    // fixture's own stream does.
    auto late = f.store->crewChanges();  // made after the first change
    auto other = f.store->crewChanges();
    f.store->renameCrew(crew.id, "Two");
    f.store->recordSend({"s09"}, PayloadKind::photo, std::nullopt, std::nullopt);
    f.store->deleteCrew(crew.id);
    // Four changes make revision 4: the save, the rename, the automatic crew made by the send, and
    // the delete.
    EXPECT_EQ(f.store->crewsRevision(), 4);
    const auto autoID = f.store->recentSends().at(0).id;
    const std::vector<CrewChange> expected{{CrewChange::Kind::updated, crew.id},
                                           {CrewChange::Kind::saved, autoID},
                                           {CrewChange::Kind::deleted, crew.id}};
    // Both streams must yield the whole list, which shows that reading one does not take changes
    // away from the other.
    for (auto* stream : {late.get(), other.get()}) {
        std::vector<CrewChange> got;
        while (auto change = stream->next()) got.push_back(*change);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(f.drained().size(), 4u);
}

// --- Picker rows ---

TEST(StorePicker, TabsSearchAndFilters) {
    CrewFixture f;
    f.store->place("s03", Layer::business, Ring::third);
    f.store->place("s01", Layer::family, Ring::inner);
    // Marking a person as the user takes them out of the picker, as the loop below checks for s04
    // alongside the excluded x01.
    f.store->setFlags("s04", PersonFlags::markedAsMe);
    // A search of only spaces counts as no search, so every row that may be shown is returned.
    auto closest = f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "  ", std::nullopt});
    ASSERT_GE(closest.size(), 3u);
    EXPECT_EQ(closest[0].id, "s01");
    // s03 is in the outermost ring used here and still comes before s02, who has no place at all.
    EXPECT_EQ(closest[1].id, "s03");
    EXPECT_EQ(closest[2].id, "s02");  // unplaced, then by rank
    for (const auto& row : closest) {
        EXPECT_NE(row.id, "s04");
        EXPECT_NE(row.id, "x01");
        EXPECT_FALSE(row.contextHit);
    }
    EXPECT_EQ(
        rowIDs(f.store->pickerRows({PickerTab::closest, PeopleFilter{{Layer::business}, {}, {}}, "", {}})),
        std::vector<std::string>{"s03"});

    // The organisation is searched unless hidden; then only the context line finds it.
    EXPECT_EQ(rowIDs(f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "larch", {}})),
              std::vector<std::string>{"s03"});
    // Hiding the company line also takes it out of the search, so the same word that found s03
    // above now finds nobody.
    f.store->setCardLines("s03", CardLinePrefs{{"company"}, {}, false});
    EXPECT_TRUE(f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "larch", {}}).empty());
    f.store->setContext("Met through the Larch Partners climbing club on a long weekend away", "s03");
    const auto hits = f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "larch", {}});
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_TRUE(hits[0].contextHit);
    // The hit has to show the matched word as it was written, with its capital, although the
    // search was in lower case.
    EXPECT_NE(hits[0].contextHit->find("Larch"), std::string::npos);
    EXPECT_EQ(rowIDs(f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "priya", {}})),
              std::vector<std::string>{"s03"});

    // No sends and no seed: nothing frequent, nothing suggested.
    EXPECT_TRUE(f.store->pickerRows({PickerTab::frequent, PeopleFilter::all, "", {}}).empty());
    EXPECT_TRUE(f.store->pickerRows({PickerTab::suggested, PeopleFilter::all, "", {}}).empty());

    // Sends feed the frequent tab, the last touch and the suggested tab's link people.
    const std::string link = "https://example.org/Trail";
    // s09 gets one send and s05 gets two, so s05 leads the frequent tab with a count of 2. The
    // clock has not moved, so the last touch equals the current time.
    f.store->recordSend({"s09", "s05"}, PayloadKind::link, std::nullopt, link);
    f.store->recordSend({"s05"}, PayloadKind::photo, std::nullopt, std::nullopt);
    const auto frequent = f.store->pickerRows({PickerTab::frequent, PeopleFilter::all, "", {}});
    EXPECT_EQ(rowIDs(frequent), (std::vector<std::string>{"s05", "s09"}));
    EXPECT_EQ(frequent[0].messages90d, 2);
    EXPECT_EQ(frequent[0].lastTouch, *f.clock.time);
    SharedItemSummary item;
    item.kind = PayloadKind::link;
    // Differs from the recorded link in the case of the host and in the final slash, and must
    // still match it. The case of the path is the same in both.
    item.link = "https://EXAMPLE.org/Trail/";
    const auto suggested = f.store->pickerRows({PickerTab::suggested, PeopleFilter::all, "", item});
    // s09 comes first, as in the link's own send, although s05 leads the frequent tab.
    ASSERT_EQ(rowIDs(suggested), (std::vector<std::string>{"s09", "s05"}));
    EXPECT_EQ(suggested[0].reason, std::string(PickerOrdering::reasonLink));
}

TEST(StorePicker, AddressEvidenceAfterASend) {
    CrewFixture f;
    // The home number is listed first, so choosing the mobile one below proves that the label
    // decides and not the position.
    f.store->setReach("s01", PersonReach{{{ReachHandle::Kind::phone, "home", "(406) 555-0101"},
                                          {ReachHandle::Kind::phone, "mobile", "406 555 0177"}},
                                         {{ReachHandle::Kind::email, std::nullopt, "June@Quill.example"}},
                                         {}});
    EXPECT_EQ(f.store->addressChoices({"s01"}).at("s01").address, "406 555 0177");  // the mobile by label
    f.store->recordSend({"s01", "s02"}, {{"s01", "(406) 555-0101"}, {"s02", "ab"}}, PayloadKind::photo,
                        std::nullopt, std::nullopt);
    const auto choice = f.store->addressChoices({"s01", "zz"});
    // zz has no card and gets no entry, so callers cannot expect every id they asked for to be in
    // the result.
    ASSERT_EQ(choice.size(), 1u);
    // With a send on record, the number last used beats the mobile label.
    EXPECT_EQ(choice.at("s01").rule, AddressChoice::Rule::lastSent);
    EXPECT_EQ(choice.at("s01").address, "(406) 555-0101");
    // A later send without an address for the person does not hide the earlier one.
    f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    EXPECT_EQ(f.store->messageAddresses({"s01"}).at("s01"), "(406) 555-0101");
    // An address that normalises to the same number, written another way, still counts.
    f.store->recordSend({"s01"}, {{"s01", "+1 406-555-0177 "}}, PayloadKind::photo, std::nullopt,
                        std::nullopt);
    // The address was sent as +1 406-555-0177 with a trailing space, but the choice returns the
    // card's own spelling and its label.
    EXPECT_EQ(f.store->addressChoices({"s01"}).at("s01"),
              (AddressChoice{"406 555 0177", AddressChoice::Rule::lastSent, "mobile"}));

    // The Mac's last day, given under any spelling, wins over a label.
    f.store->simulateMacLastMessaged("s02", {{"(406) 555-0102", DayNumber(20'000)}, {"12", DayNumber(1)}});
    f.store->setReach("s02", PersonReach{{{ReachHandle::Kind::phone, "mobile", "406 555 0188"},
                                          {ReachHandle::Kind::phone, "home", "406-555-0102"}},
                                         {},
                                         {}});
    // The Mac's day was given for (406) 555-0102 and the card writes it with dashes, so the two
    // match only after normalising. The home number therefore wins over the mobile one, and the
    // "ab" recorded for s02 earlier, which fits neither number, does not count as last sent.
    const auto mac = f.store->addressChoices({"s02"}).at("s02");
    EXPECT_EQ(mac.rule, AddressChoice::Rule::macLastMessaged);
    EXPECT_EQ(mac.address, "406-555-0102");
}

// --- The road: one share on the small book, step by step ---

TEST(StoreRoad, ShareRecordDriftAndCrewLife) {
    CrewFixture f;
    auto revision = f.store->crewsRevision();
    // Checks that a step moved the revision by exactly one and put exactly one change in the feed.
    // It advances the expected revision itself and empties the feed, so it must be called once
    // after every crew change, or the next step fails.
    const auto expectStep = [&](CrewChange::Kind kind, const std::string& id) {
        EXPECT_EQ(f.store->crewsRevision(), ++revision);
        EXPECT_EQ(f.drained(), (std::vector<CrewChange>{{kind, id}}));
    };

    f.store->place("s01", Layer::family, Ring::inner);
    f.store->place("s02", Layer::friend_, Ring::second);
    const auto rows = f.store->pickerRows({PickerTab::closest, PeopleFilter::all, "", {}});
    ASSERT_GE(rows.size(), 2u);
    // The road uses whatever the picker returns first, as a share would; the placings above make
    // that s01 and then s02.
    const std::vector<std::string> chosen{rows[0].id, rows[1].id};
    EXPECT_EQ(chosen, (std::vector<std::string>{"s01", "s02"}));

    const auto addresses = f.store->addressChoices(chosen);
    ASSERT_EQ(addresses.size(), 2u);
    std::map<std::string, std::string> used;
    for (const auto& [id, choice] : addresses) used[id] = choice.address;
    // Placing people, listing rows and choosing addresses are not crew changes, so the revision is
    // still the one read at the start.
    EXPECT_EQ(f.store->crewsRevision(), revision);

    const auto send = f.store->recordSend(chosen, used, PayloadKind::photo, std::nullopt, std::nullopt);
    expectStep(CrewChange::Kind::saved, *send.crewID);
    const auto recent = f.store->recentSends();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].id, send.crewID);
    // The same number that was chosen by another rule before is now chosen because it was used.
    EXPECT_EQ(f.store->addressChoices(chosen).at("s01").rule, AddressChoice::Rule::lastSent);
    EXPECT_FALSE(f.store->crewDrift(*send.crewID)->isDrifted());

    // The automatic crew already holds these two people, yet saving still makes a separate crew
    // with an id of its own.
    const auto crew = f.store->saveCrew(std::nullopt, chosen);
    expectStep(CrewChange::Kind::saved, crew.id);
    EXPECT_EQ(crew.name, "Juniper, Dana");
    f.store->renameCrew(crew.id, "Home");
    expectStep(CrewChange::Kind::updated, crew.id);
    EXPECT_EQ(f.store->crews().at(0).name, "Home");
    // Naming the crew makes the send count against it, so the feed reports an update and no new
    // crew is saved.
    const auto again = f.store->recordSend(chosen, used, PayloadKind::link, crew.id, "https://example.org");
    expectStep(CrewChange::Kind::updated, crew.id);
    EXPECT_EQ(again.crewID, crew.id);
    f.store->setCrewMembers(crew.id, {"s01", "s05"});
    expectStep(CrewChange::Kind::updated, crew.id);
    // The last send went to s01 and s02 and the crew now holds s01 and s05, so one person is added
    // and one removed.
    const auto drift = *f.store->crewDrift(crew.id);
    EXPECT_EQ(drift.added.at(0).personID, "s05");
    EXPECT_EQ(drift.removed.at(0).personID, "s02");
    f.store->deleteCrew(crew.id);
    expectStep(CrewChange::Kind::deleted, crew.id);
    // The automatic crew from the first send is not listed by crews, so deleting the only
    // hand-picked one leaves the list empty.
    EXPECT_TRUE(f.store->crews().empty());
    // Both sends outlive the deleted crew, because the record of a send does not depend on the
    // crew it counted against.
    EXPECT_EQ(f.store->testCountsFacts().sendTimes.size(), 2u);
}

}  // namespace store_crews_test
}  // namespace plimsy
