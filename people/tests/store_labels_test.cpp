// The in-memory people store's labels: context lines, reasons, tags, cities, known-through
// links and the round log; and the placing queue offering the user's area-code mates now that
// the store answers the tag and city questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "people/headstart/group_thread.h"
#include "people/labels/tag_people_round.h"
#include "people/model/member_tag.h"
#include "people/placing/place_order.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {
namespace store_labels_test {

// Checks the in-memory store's label operations by calling them and reading the results back
// through the same store. Each test builds its own LabelFixture, with a small synthetic book and a
// clock moved by hand, so no state passes between tests. Refused calls go through refusalOf, which
// turns the thrown error into a pair that can be compared. The later tests join the store to the
// round and placing code; in the tag round, answers are written back before the next deal.
struct LabelFixture {
    std::shared_ptr<Date> time = std::make_shared<Date>(Date::since1970(1'780'000'000));
    // The lambda keeps its own copy of the shared pointer, so the store reads the same Date that
    // advance changes. The field time has to stay declared above store, since members are
    // initialised in order of declaration and this initialiser reads it.
    std::unique_ptr<InMemoryOrbitRepository> store = std::make_unique<InMemoryOrbitRepository>(
        SyntheticBook::small(), std::nullopt, [time = time] { return *time; });
    void advance(double seconds) const { *time = time->adding(seconds); }
};

// Runs the call and returns the kind and text of the OrbitError it throws, with an empty string
// when the error has no text. A call that returns normally records a failure without ending the
// test, and the storage pair just gives the function a value to return. Exceptions of other types
// are not caught here.
template <typename Call>
std::pair<OrbitError::Kind, std::string> refusalOf(Call&& call) {
    try {
        call();
    } catch (const OrbitError& error) {
        return {error.kind(), error.text().value_or("")};
    }
    ADD_FAILURE() << "no refusal";
    return {OrbitError::Kind::storage, ""};
}

TEST(StoreLabels, ContextLinesAndReasons) {
    LabelFixture f;
    EXPECT_TRUE(f.store->contexts().empty());
    EXPECT_TRUE(f.store->personReasons().empty());
    // The run of five blanks folds to one space, which makes 300 + 1 + 300 = 601 characters, and
    // the text is then cut to 500. Indexes 299, 300 and 301 hold the last a, the space and the
    // first b.
    f.store->setContext(std::string(300, 'a') + "  \n  " + std::string(300, 'b'), "s01");
    EXPECT_EQ(f.store->contexts().at("s01").text.size(), 500u);
    EXPECT_EQ(f.store->context("s01")->substr(299, 3), "a b");
    f.store->setContext(" \n\t ", "s01");
    EXPECT_FALSE(f.store->context("s01"));
    f.store->setContext("Met at the quiz", "x01");  // excluded, but known
    EXPECT_EQ(refusalOf([&] { f.store->setContext(std::nullopt, "zz"); }),
              std::make_pair(OrbitError::Kind::unknownPerson, std::string("zz")));

    f.store->setPersonReason("Keep in touch", {"s01"});
    f.advance(5);
    // The whole list is checked before anything is written: s02 stands ahead of the unknown zz and
    // still gets no reason, and s01 keeps its first one.
    EXPECT_EQ(refusalOf([&] { f.store->setPersonReason("Other", {"s02", "zz"}); }).second, "zz");
    EXPECT_EQ(f.store->personReasons().size(), 1u);
    EXPECT_EQ(f.store->personReasons().at("s01").reason, "Keep in touch");
    // Reasons are cut to 40 characters, and the people named in one call share one setAt.
    f.store->setPersonReason(std::string(60, 'r'), {"s01", "s02"});
    const auto reasons = f.store->personReasons();
    EXPECT_EQ(reasons.at("s01").reason, std::string(40, 'r'));
    EXPECT_EQ(reasons.at("s01").setAt, reasons.at("s02").setAt);
    // An empty list touches nobody, and a blank reason removes the one held. So two reasons become
    // one: s02 loses its own and s01 keeps its own.
    f.store->setPersonReason(std::nullopt, {});
    f.store->setPersonReason("   ", {"s02"});
    EXPECT_EQ(f.store->personReasons().size(), 1u);
    // A purge empties the context lines and keeps the reasons.
    f.store->purgeAll();
    EXPECT_TRUE(f.store->contexts().empty());
    EXPECT_EQ(f.store->personReasons().size(), 1u);
}

TEST(StoreLabels, TagsClashByKeyAndMerge) {
    LabelFixture f;
    const auto club = f.store->addTag("  Book   Club ");
    EXPECT_EQ(club.name, "Book Club");
    // Tags are matched by a key that ignores case, so adding a name already there returns the
    // existing tag instead of making a second one.
    EXPECT_EQ(f.store->addTag("book club").id, club.id);
    EXPECT_EQ(f.store->addTag(std::string(50, 't')).name, std::string(40, 't'));
    EXPECT_EQ(refusalOf([&] { f.store->addTag("  "); }).second, "tag: blank");
    EXPECT_EQ(refusalOf([&] { f.store->renameTag("nope", " "); }).second, "tag: unknown nope");

    const auto hikes = f.store->addTag("Hikes");
    f.store->tag({"s01", "s02"}, club.id, TagSource::manual);
    f.store->tag({"s02", "s03"}, hikes.id, TagSource::round);
    EXPECT_EQ(refusalOf([&] { f.store->tag({"s04", "zz"}, club.id, TagSource::manual); }).second, "zz");
    EXPECT_TRUE(f.store->tags("s04").empty());
    f.store->tag({"s01"}, club.id, TagSource::round);  // the first source stays

    // Renaming onto another tag's name merges into it; the target keeps its name and, for a
    // person holding both, its own source.
    f.store->renameTag(hikes.id, "BOOK club");
    const auto all = f.store->tags();
    // Of the three tags made, hikes is gone; the club and the 40-letter tag remain. The club
    // counts three people, not four, because s02 held both tags and is counted once.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, club.id);
    EXPECT_EQ(all[0].name, "Book Club");
    EXPECT_EQ(all[0].people, 3);
    EXPECT_EQ(f.store->peopleTaggedWith(club.id), (std::vector<std::string>{"s01", "s02", "s03"}));
    // The new name has the same key as the tag's own name, so this changes the spelling and merges
    // nothing.
    f.store->renameTag(club.id, "book Club");
    EXPECT_EQ(f.store->tags(std::string("s01")).at(0).name, "book Club");
    f.store->mergeTag(club.id, club.id);
    EXPECT_EQ(refusalOf([&] { f.store->mergeTag(club.id, "nope"); }).second, "tag: unknown nope");

    f.store->untag("s03", club.id);
    // Unlike tag, untag accepts an unknown person and an unknown tag and does nothing.
    f.store->untag("zz", "nope");
    // Deleting a tag also takes it off the people who held it. The tag still counted below is the
    // 40-letter one, which nobody holds.
    f.store->deleteTag(club.id);
    EXPECT_TRUE(f.store->tags(std::string("s01")).empty());
    EXPECT_EQ(f.store->tagsCounts(std::nullopt).peopleTagged, 0);
    EXPECT_EQ(f.store->tagsCounts(std::nullopt).tags, 1);
}

TEST(StoreLabels, CitiesAndKnownThrough) {
    LabelFixture f;
    f.store->setCity("Boston", "s01", CitySource::manual);
    f.store->setCity("boston", "s02", CitySource::manual);
    f.store->setCity("Missoula", "s03", CitySource::manual);
    f.store->setCity("Missoula", "s04", CitySource::manual);
    // A long name, then a blank one that clears it: s05 adds no row to the counts and is not among
    // the six people counted further down.
    f.store->setCity(std::string(45, 'c'), "s05", CitySource::manual);
    f.store->setCity(" ", "s05", CitySource::manual);
    // One spelling with a combining accent, one with the accented letter: the same city.
    f.store->setCity("Montre\u0301al", "s06", CitySource::manual);
    f.store->setCity("Montr\u00e9al", "s07", CitySource::manual);
    const auto counts = f.store->cities();
    ASSERT_EQ(counts.size(), 4u);
    // Rows come with the larger count first and equal counts in order of name: Missoula before
    // Montréal, and Boston before boston, as capitals sort first.
    EXPECT_EQ(counts[0], (CityCount{"Missoula", 2}));
    EXPECT_EQ(counts[1], (CityCount{"Montr\u00e9al", 2}));
    EXPECT_EQ(counts[2], (CityCount{"Boston", 1}));
    EXPECT_EQ(counts[3], (CityCount{"boston", 1}));
    // Counting keeps the spellings Boston and boston apart, but asking for a city ignores case, so
    // one question finds both people.
    EXPECT_EQ(f.store->peopleInCity("BOSTON"), (std::vector<std::string>{"s01", "s02"}));
    EXPECT_TRUE(f.store->peopleInCity("  ").empty());
    EXPECT_EQ(f.store->tagsCounts(std::nullopt).peopleWithCity, 6);

    EXPECT_EQ(refusalOf([&] { f.store->setKnownThrough("s01", "s01"); }).second,
              "tag: a person is not known through themselves");
    f.store->setKnownThrough("s01", "s02");
    EXPECT_EQ(refusalOf([&] { f.store->setKnownThrough("s01", "zz"); }).second, "zz");
    EXPECT_EQ(f.store->knownThrough("s01"), "s02");
    // Marking a person as known directly replaces the link through someone else. Setting the link
    // to nullopt then removes the direct mark too, so the person ends with neither.
    f.store->setKnownThroughDirect("s01");
    EXPECT_FALSE(f.store->knownThrough("s01"));
    EXPECT_TRUE(f.store->knownThroughIsDirect("s01"));
    f.store->setKnownThrough("s01", std::nullopt);
    EXPECT_FALSE(f.store->knownThroughIsDirect("s01"));

    // City candidates: the phone rows, with the number the store would text.
    const auto candidates = f.store->cityCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates[0].personID, "s01");
    EXPECT_EQ(candidates[0].city->city, "Boston");
    EXPECT_EQ(candidates[0].preferred, "(406) 555-0101");
    EXPECT_EQ(candidates[0].addresses, (std::set<std::string>{"phone:+14065550101"}));
    const auto mailOnly = std::find_if(candidates.begin(), candidates.end(),
                                       [](const CityCandidate& c) { return c.personID == "s20"; });
    ASSERT_NE(mailOnly, candidates.end());
    EXPECT_FALSE(mailOnly->preferred);
}

TEST(StoreLabels, RoundLog) {
    LabelFixture f;
    EXPECT_TRUE(f.store->newSinceLastTime().empty());
    // Answers are added to a log, not overwritten: s01 gets two entries in this round, and the
    // latest one is the outcome.
    f.store->logRound("tag:club", "s01", RoundOutcome::skip);
    f.store->logRound("tag:club", "s01", RoundOutcome::yes);
    f.store->logRound("tag:club", "s02", RoundOutcome::no);
    f.store->logRound("tag:hikes", "s01", RoundOutcome::later);
    auto history = f.store->roundHistory({"tag:club", "tag:none"});
    EXPECT_FALSE(history.contains("tag:none"));
    ASSERT_EQ(history["tag:club"]["s01"].size(), 2u);
    EXPECT_EQ(history["tag:club"]["s01"][0].addresses, (std::set<std::string>{"phone:+14065550101"}));
    EXPECT_FALSE(history["tag:club"]["s01"][1].addresses);
    EXPECT_EQ(f.store->roundOutcomes("tag:club").at("s01"), RoundOutcome::yes);

    // Takes back the latest entry, so the earlier skip becomes the outcome again. The second call
    // removes that skip too, and the third finds nothing left and must do nothing.
    f.store->unlogRound("tag:club", "s01");
    EXPECT_EQ(f.store->roundOutcomes("tag:club").at("s01"), RoundOutcome::skip);
    f.store->unlogRound("tag:club", "s01");
    f.store->unlogRound("tag:club", "s01");
    EXPECT_FALSE(f.store->roundOutcomes("tag:club").contains("s01"));
    f.store->forgetRound("tag:club", {"s02"});
    EXPECT_TRUE(f.store->roundOutcomes("tag:club").empty());
    EXPECT_EQ(f.store->roundOutcomes("tag:hikes").size(), 1u);
    const auto later = f.time->adding(1);
    EXPECT_EQ(f.store->tagsCounts(later), (TagsCounts{0, 0, 0, 1, 0}));

    // After a session that showed a card, a person new to the book is new until answered.
    f.store->beginSession();
    f.store->endSession(1, 0);
    f.store->adoptSavedContact(ContactRecord{});
    EXPECT_EQ(f.store->newSinceLastTime(), std::vector<std::string>{"new1"});
    f.store->logRound(std::string(TagRoundID::newSince), "new1", RoundOutcome::no);
    EXPECT_TRUE(f.store->newSinceLastTime().empty());

    f.store->seedTagThreads({{"Walks", {"s01", "zz"}, std::nullopt, 0}, {"Quiz", {}, *f.time, 3}});
    std::map<std::string, GroupThread> threads;
    // Keyed by id so that the checks do not depend on the order in which the store returns
    // threads. The ids come from the position in the seeded list.
    for (GroupThread& thread : f.store->groupThreads()) threads[thread.id] = std::move(thread);
    ASSERT_EQ(threads.size(), 2u);
    const GroupThread& walks = threads.at("tags-demo-0");
    EXPECT_EQ(walks.name, "Walks");
    EXPECT_EQ(walks.memberIDs(), (std::vector<std::string>{"s01"}))
        << "zz has no card: not one of the people";
    EXPECT_EQ(walks.lastAt, std::nullopt);
    EXPECT_EQ(walks.msgs90d, 0);
    const GroupThread& quiz = threads.at("tags-demo-1");
    EXPECT_EQ(quiz.name, "Quiz");
    EXPECT_TRUE(quiz.members.empty());
    EXPECT_EQ(quiz.lastAt, *f.time);
    EXPECT_EQ(quiz.msgs90d, 3);
    f.store->seedTagThreads({});
    EXPECT_TRUE(f.store->groupThreads().empty()) << "earlier rows are dropped";
}

TEST(StoreLabels, TagRoundWalksThroughTheStore) {
    // The tag-people round as the phone runs it: the store's candidates less the user, dealt
    // over the store's history of the round, one card tagged and answered, one skipped, dealt
    // again.
    LabelFixture f;
    const std::string round(TagRoundID::tagPeople);
    const MemberTag club = f.store->addTag("club");
    auto dealNow = [&] {
        std::vector<TagPeoplePerson> people;
        for (const CityCandidate& candidate : TagPeopleRound::notMe(f.store->cityCandidates(), {}))
            people.push_back(
                TagPeoplePerson::fromCandidate(candidate, !f.store->tags(candidate.personID).empty()));
        std::vector<Date> tagsMade;
        for (const MemberTag& tag : f.store->tags()) tagsMade.push_back(tag.createdAt);
        RoundHistory history = f.store->roundHistory({round});
        return TagPeopleRound::deal(TagPeopleRound::order(people), history[round], tagsMade, 10);
    };
    const TagPeopleRound::Deal first = dealNow();
    ASSERT_GE(first.cards.size(), 3u);
    const std::string tagged = first.cards[0].personID;
    const std::string skipped = first.cards[1].personID;
    const TagPeopleRound::TagChanges changes = TagPeopleRound::diff({}, {club.id});
    EXPECT_EQ(changes.add, (std::vector<std::string>{club.id}));
    for (const std::string& tagID : changes.add) f.store->tag({tagged}, tagID, TagSource::round);
    f.store->logRound(round, tagged, RoundOutcome::yes);
    f.advance(60);
    f.store->logRound(round, skipped, RoundOutcome::skip);

    const TagPeopleRound::Deal next = dealNow();
    std::vector<std::string> ids;
    for (const TagPeoplePerson& card : next.cards) ids.push_back(card.personID);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), tagged), 0) << "answered";
    EXPECT_EQ(next.skippedOnce, (std::unordered_set<std::string>{skipped})) << "a second chance";
    // The answered card leaves the deal and the skipped one returns, so the count drops by one and
    // not by two.
    EXPECT_EQ(ids.size(), first.cards.size() - 1);
    EXPECT_EQ(f.store->peopleTaggedWith(club.id), (std::vector<std::string>{tagged}));
}

TEST(StoreLabels, ALegacySkipIsParkedAtOnceAndOnlyLaterContactIsNews) {
    LabelFixture f;
    const Date at = *f.time;
    const Date newsAfter = at.adding(10 * 86400);
    f.store->seedLegacySkip("tags:club", "s01", at, newsAfter);
    RoundHistory history = f.store->roundHistory({"tags:club"});
    const std::vector<RoundEntry>& entries = history["tags:club"]["s01"];
    ASSERT_EQ(entries.size(), 1u);
    // The same addresses are passed back in each case, so they are never the news and the day of
    // last contact decides alone.
    const std::set<std::string> addresses = *entries[0].addresses;
    EXPECT_FALSE(addresses.empty()) << "the person's address keys are recorded";
    struct Case {
        const char* what;
        std::optional<DayNumber> lastInTouch;
        RoundSkip standing;
    };
    // Contact counts as news from the day after newsAfter. With the skip on day 0 and newsAfter on
    // day 10, contact on day 5 or day 10 leaves the person in the bucket, and contact on day 11
    // makes them fresh. One legacy entry is enough for the bucket, unlike the ordinary skip in the
    // test above.
    const std::vector<Case> cases{
        {"no contact since", std::nullopt, RoundSkip::bucket},
        {"contact after the skip, before newsAfter", DayNumber(at.adding(5 * 86400)), RoundSkip::bucket},
        {"contact on newsAfter's day", DayNumber(newsAfter), RoundSkip::bucket},
        {"contact the day after newsAfter", DayNumber(newsAfter.adding(86400)), RoundSkip::fresh},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundSkipRule::state(&entries, RoundNews{c.lastInTouch, addresses}), c.standing) << c.what;
}

TEST(StoreLabels, QueueOffersAreaCodeMates) {
    // The user's own card (x04) has a 406 number. Now that the store answers the city
    // questions, the queue's area-code step finds people who share that code, and without a
    // head start, a place-first list, namesakes or LinkedIn leads they open the queue.
    LabelFixture f;
    f.store->adoptSavedContact(ContactRecord{.phones = {"406-555-0300"}});  // new1, last in the book
    const auto mates = PlaceOrder::areaCodeStep(*f.store, *f.store);
    ASSERT_FALSE(mates.empty());
    EXPECT_NE(std::find(mates.begin(), mates.end(), "new1"), mates.end());
    std::vector<std::string> batch;
    // Asks for exactly as many cards as there are mates, so no later step can add to the batch and
    // the comparison covers the order as well as the people.
    for (const auto& card : f.store->nextBatch(static_cast<std::int64_t>(mates.size())))
        batch.push_back(card.id);
    EXPECT_EQ(batch, mates);
}

}  // namespace store_labels_test
}  // namespace plimsy
