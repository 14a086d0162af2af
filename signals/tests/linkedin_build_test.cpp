// Records built from a read export, and records matched again when the phone's people change.
#include "signals/linkedin/linkedin_build.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_build_test {

// Scores depend on how old a contact is, so each build and refresh gets this one fixed time. With
// the real clock, exact checks such as the score of 27.0 could change from day to day.
const Date kBuildNow = Date::since1970(1'750'000'000);

// The id doubles as the person's only key. A test that needs a longer key list overwrites keys
// afterwards, as the refresh test does with a0 and a1.
LinkedInPhonePerson buildPerson(std::string id, std::string name, std::string company = {},
                                std::set<std::string> emails = {}) {
    LinkedInPhonePerson p;
    p.id = id;
    p.keys = {id};
    p.name = std::move(name);
    p.company = std::move(company);
    p.emails = std::move(emails);
    return p;
}

// The slug ends the profile address, so it alone decides where a connection falls in address
// order. Message counts keep their defaults until a test sets them.
LinkedInConnection buildConnection(std::string slug, std::string first, std::string last,
                                   std::string company = {},
                                   std::optional<std::string> email = std::nullopt) {
    LinkedInConnection c;
    c.profileURL = "https://www.linkedin.com/in/" + slug;
    c.firstName = std::move(first);
    c.lastName = std::move(last);
    c.company = std::move(company);
    c.email = std::move(email);
    return c;
}

TEST(LinkedInBuild, RecordsFromAnArchive) {
    LinkedInParsedArchive archive;
    archive.connections = {
        buildConnection("ann", "Ann", "Lee", "Acme", "ann@example.com"),
        buildConnection("bo", "Bo", "Ray", "Acme"),
        buildConnection("cy", "Cy", "Po"),
    };
    // Two sent and one received should add up to the messageCount of 3 checked on Cy's record
    // below.
    archive.connections[2].messagesSent = 2;
    archive.connections[2].messagesReceived = 1;
    archive.positions = {{"Acme Inc", 2018, std::nullopt, Date::since1970(1.5e9), std::nullopt}};
    const std::vector<LinkedInPhonePerson> people = {
        buildPerson("p-ann", "Ann Lee", "Acme", {"ann@example.com"}),
        buildPerson("p-ann2", "Ann Lee"),  // a namesake: no automatic confirmation
        buildPerson("p-bo1", "Bo Ray", "Acme"),
        buildPerson("p-bo2", "Bo Ray", "Acme Labs"),
        buildPerson("p-bo3", "Bo Ray", "Acme"),
        buildPerson("p-bo4", "Bo Ray", "Acme"),
    };
    const auto records = LinkedInBuild::records(archive, people, kBuildNow);
    // ASSERT rather than EXPECT, because the lines below index records 0 to 2 and must not run on
    // a shorter result.
    ASSERT_EQ(records.size(), 3u);

    const LinkedInRecord& ann = records[0];
    EXPECT_EQ(ann.row.match, LinkedInMatch::likely("p-ann"));
    EXPECT_EQ(ann.row.matchRank, 1);
    // The matched person is left out of otherKeys. Each remaining candidate adds its own key list,
    // hence the nested vectors.
    EXPECT_EQ(ann.otherKeys, (std::vector<std::vector<std::string>>{{"p-ann2"}}));
    // The name comes from the member's own position, "Acme Inc", not from the connection's "Acme",
    // so the two only need to be alike.
    EXPECT_EQ(ann.row.sharedEmployer, "Acme Inc");
    EXPECT_TRUE(ann.row.sharedEmployerOverlap);
    EXPECT_TRUE(ann.row.hasHistory);

    const LinkedInRecord& bo = records[1];
    EXPECT_EQ(bo.row.match, LinkedInMatch::likely("p-bo1"));
    EXPECT_EQ(bo.row.matchRank, 2);
    // Four people fit Bo, but just three candidates are kept, in the order of the people list.
    // p-bo4 drops out, and the two kept besides the match p-bo1 appear here.
    EXPECT_EQ(bo.otherKeys, (std::vector<std::vector<std::string>>{{"p-bo2"}, {"p-bo3"}}));
    EXPECT_EQ(bo.row.candidates, (std::vector<std::string>{"p-bo1", "p-bo2", "p-bo3"}));

    const LinkedInRecord& cy = records[2];
    EXPECT_EQ(cy.row.match, LinkedInMatch::none());
    EXPECT_EQ(cy.row.messageCount, 3);
    EXPECT_EQ(cy.row.name, "Cy Po");

    // Alone on the phone, Ann is confirmed automatically, without a rank, though candidates exist.
    const auto alone = LinkedInBuild::records(archive, {people[0]}, kBuildNow);
    EXPECT_EQ(alone[0].row.match, LinkedInMatch::confirmed("p-ann"));
    EXPECT_TRUE(alone[0].row.matchAuto);
    EXPECT_EQ(alone[0].row.matchRank, std::nullopt);
    EXPECT_EQ(alone[0].matchKeys, (std::vector<std::string>{"p-ann"}));

    // No weight at all: no history, and a score of 0 once the contact is old.
    LinkedInParsedArchive quiet;
    quiet.connections = {buildConnection("dee", "Dee", "Fox")};
    const auto none = LinkedInBuild::records(quiet, {}, kBuildNow);
    EXPECT_FALSE(none[0].row.hasHistory);
    EXPECT_EQ(none[0].row.reachBackOutScore, 0.0);
}

TEST(LinkedInBuild, RunsHandOverEveryRecordByAddressWithItsPlace) {
    // Enough connections for several runs on several threads, listed out of address order.
    LinkedInParsedArchive archive;
    std::vector<LinkedInPhonePerson> people;
    for (int i = 0; i < 1500; ++i) {
        // 7919 shares no factor with 1500, so n takes each value from 0 to 1499 exactly once, in
        // the order 0, 419, 838, 1257, 176 and so on. The slugs are therefore unique, which the
        // strict address comparison below needs.
        const int n = (i * 7919) % 1500;
        // Names repeat every 280 values of n, the least common multiple of 40 and 70, so
        // connections share names while their addresses differ. The number is not padded, so as
        // text "c10" sorts before "c2".
        archive.connections.push_back(buildConnection("c" + std::to_string(n),
                                                      "First" + std::to_string(n % 40),
                                                      "Last" + std::to_string(n % 70), n % 2 ? "Acme" : ""));
        archive.connections.back().messagesSent = n % 4;
        // This makes 60 people, among them a few namesakes: n = 0 and n = 1400 both give "First0
        // Last0".
        if (n % 25 == 0)
            people.push_back(buildPerson("p" + std::to_string(n),
                                         "First" + std::to_string(n % 40) + " Last" + std::to_string(n % 70),
                                         "Acme"));
    }
    archive.positions = {{"Acme", 2018, std::nullopt, Date::since1970(1.5e9), std::nullopt}};
    // The one-call build serves as the reference. It follows the archive's order, so a listed
    // position can index straight into it.
    const std::vector<LinkedInRecord> expected = LinkedInBuild::records(archive, people, kBuildNow);
    const LinkedInMatcher matcher = LinkedInBuild::matcherFor(archive.connections, people);

    // The archive and matcher are declared before runs, so they are destroyed after it and outlast
    // its threads.
    LinkedInBuild::RecordRuns runs(archive, matcher, LinkedInBuild::addressOrder(archive.connections),
                                   kBuildNow);
    EXPECT_EQ(runs.size(), expected.size());
    // No position seen twice, together with a final count equal to expected.size(), proves that no
    // record was left out.
    std::vector<bool> seen(expected.size(), false);
    std::string lastURL;
    std::size_t handed = 0, runCount = 0;
    // An empty run is the end signal, so a run that came back empty early would cut the loop short
    // and fail the count below.
    for (auto run = runs.nextRun(); !run.empty(); run = runs.nextRun()) {
        ++runCount;
        for (const LinkedInRecordFeed::Listed& listed : run) {
            // This must stop the test on failure, since the position indexes both seen and
            // expected next.
            ASSERT_LT(listed.position, expected.size());
            EXPECT_FALSE(seen[listed.position]);
            seen[listed.position] = true;
            EXPECT_EQ(listed.record, expected[listed.position]);
            // lastURL starts empty, which sorts before any address, and carries over from run to
            // run. The order is thus checked across the joins between runs as well as inside them.
            EXPECT_LT(lastURL, listed.record.row.profileURL);
            lastURL = listed.record.row.profileURL;
            ++handed;
        }
    }
    EXPECT_EQ(handed, expected.size());
    EXPECT_GT(runCount, 2u);
    EXPECT_TRUE(runs.nextRun().empty());

    // Dropped before anything is handed over, it stops its threads.
    {
        LinkedInBuild::RecordRuns unread(archive, matcher, LinkedInBuild::addressOrder(archive.connections),
                                         kBuildNow);
    }
}

// The match rank, the automatic flag and the other signals stay at their defaults; tests set them
// on the returned record.
LinkedInRecord storedRecord(const std::string& name, LinkedInMatch match,
                            std::vector<std::string> keys = {}) {
    LinkedInRow row;
    row.profileURL = "https://www.linkedin.com/in/" + name;
    row.name = name;
    row.match = std::move(match);
    LinkedInRecord record =
        LinkedInRecord::make(std::move(row), std::move(keys), {}, false, 0, 0, std::nullopt);
    return record;
}

TEST(LinkedInBuild, RefreshKeepsTheMembersDecisions) {
    // A hand confirmation follows its keys to the person's new key list; keys naming nobody stand.
    LinkedInPhonePerson moved = buildPerson("a0", "Ann Lee");
    // The stored match names a1, which is now only a secondary key. Finding the person through it
    // should rewrite the match to the id a0 and store both keys.
    moved.keys = {"a0", "a1"};
    LinkedInRecord confirmed = storedRecord("Ann Lee", LinkedInMatch::confirmed("a1"), {"a1"});
    LinkedInRecord lost = storedRecord("Zed Lost", LinkedInMatch::confirmed("gone"), {"gone"});
    LinkedInRecord rejected = storedRecord("Ann Lee", LinkedInMatch::rejected("a1"), {"a1"});
    // The name equals that of a person on the phone, and a lone namesake would normally give a
    // likely match. Only keepLinkedInOnly holds this record at none.
    LinkedInRecord onlyLinkedIn = storedRecord("Ann Lee", LinkedInMatch::none());
    onlyLinkedIn.keepLinkedInOnly = true;
    const auto out = LinkedInBuild::refreshed({confirmed, lost, rejected, onlyLinkedIn}, {moved}, kBuildNow);
    EXPECT_EQ(out[0].row.match, LinkedInMatch::confirmed("a0"));
    EXPECT_EQ(out[0].matchKeys, (std::vector<std::string>{"a0", "a1"}));
    EXPECT_EQ(out[1].row.match, lost.row.match);
    EXPECT_EQ(out[1].matchKeys, lost.matchKeys);
    EXPECT_EQ(out[2].row.match, rejected.row.match);
    EXPECT_EQ(out[3].row.match, LinkedInMatch::none());
    EXPECT_TRUE(out[3].matchKeys.empty());
}

TEST(LinkedInBuild, RefreshMatchesOpenRecordsAgain) {
    const LinkedInPhonePerson areaPerson = buildPerson("p3", "Cy Vale");
    LinkedInRecord rankThree = storedRecord("Cy Vale", LinkedInMatch::likely("p3"), {"p3"});
    // A lower rank is a stronger match. Sharing just a name gives rank 4, which must not displace
    // this 3.
    rankThree.row.matchRank = 3;

    // Only a rank-4 candidate is found again: the area-code match stands.
    auto out = LinkedInBuild::refreshed({rankThree}, {areaPerson}, kBuildNow);
    EXPECT_EQ(out[0].row.match, LinkedInMatch::likely("p3"));
    EXPECT_EQ(out[0].row.matchRank, 3);

    // A candidate at an alike company (rank 2) replaces it.
    LinkedInRecord atAcme = rankThree;
    atAcme.row.company = "Acme";
    out = LinkedInBuild::refreshed({atAcme}, {areaPerson, buildPerson("p9", "Cy Vale", "Acme")}, kBuildNow);
    EXPECT_EQ(out[0].row.match, LinkedInMatch::likely("p9"));
    EXPECT_EQ(out[0].row.matchRank, 2);

    // An automatic confirmation that no longer holds becomes a likely match, or none.
    LinkedInRecord automatic = storedRecord("Ann Lee", LinkedInMatch::confirmed("p1"), {"p1"});
    // This flag separates the record from a hand confirmation, which a refresh keeps. An automatic
    // one has to be earned again each time.
    automatic.row.matchAuto = true;
    out = LinkedInBuild::refreshed(
        {automatic}, {buildPerson("p1", "Ann Lee"), buildPerson("p2", "Ann Lee", "Acme")}, kBuildNow);
    EXPECT_EQ(out[0].row.match.kind, LinkedInMatch::Kind::none);  // two namesakes, nothing in common
    // The same stored record is used again, now with p1 as the sole namesake. A name alone is
    // enough for a likely match at rank 4, but not for confirmation, so the automatic flag is
    // cleared.
    out = LinkedInBuild::refreshed({automatic}, {buildPerson("p1", "Ann Lee")}, kBuildNow);
    EXPECT_EQ(out[0].row.match, LinkedInMatch::likely("p1"));
    EXPECT_FALSE(out[0].row.matchAuto);
    EXPECT_EQ(out[0].row.matchRank, 4);

    // With no people at all nothing is found or dropped; scores are taken again.
    LinkedInRecord scored = storedRecord("Bo Ray", LinkedInMatch::likely("p5"), {"p5"});
    // The endorsement is the only signal set on this record, so it alone must account for
    // hasHistory being true. The score is compared exactly, so a change to the scoring weights may
    // mean updating the 27.0.
    scored.row.endorsedYou = true;
    out = LinkedInBuild::refreshed({scored}, {}, kBuildNow);
    EXPECT_EQ(out[0].row.match, LinkedInMatch::likely("p5"));
    EXPECT_EQ(out[0].row.reachBackOutScore, 27.0);
    EXPECT_TRUE(out[0].row.hasHistory);
}

}  // namespace linkedin_build_test
}  // namespace plimsy
