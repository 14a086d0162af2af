// The in-memory people store: construction, the placing queue, lookups, placing, sessions and
// start over, access and the contacts import.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "people/base/atomic_file.h"
#include "people/base/json.h"
#include "people/handles/handle_key.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace store_state_test {

// A clock the test moves by hand.
struct StoreTestClock {
    // Held through a shared pointer so that a copy of the clock and a store built from it all read
    // the same instant. A plain Date member would freeze each store at the time it was built.
    std::shared_ptr<Date> time = std::make_shared<Date>(Date::since1970(1'780'000'000));
    InMemoryOrbitRepository::Clock clock() const {
        // The pointer is captured by value, so the returned function keeps the time alive and sees
        // later moves even after this struct has gone.
        return [time = time] { return *time; };
    }
    // Can be const because it changes the shared Date and not the pointer. The argument is in
    // seconds, so tests that think in minutes multiply by 60.
    void advance(double seconds) const { *time = time->adding(seconds); }
};

// The sample book holds 24 people: s01 to s20, who can be placed, and x01 to x04, who start out
// excluded. Counts throughout these tests rest on that split. Leaving head out lets the store work
// out its own head size, which comes to 20 here.
std::unique_ptr<InMemoryOrbitRepository> smallStore(const StoreTestClock& clock,
                                                    std::optional<std::int64_t> head = std::nullopt) {
    return std::make_unique<InMemoryOrbitRepository>(SyntheticBook::small(), head, clock.clock());
}

// A store seeded with an address book and a calendar, so its ranks are worked out and not listed
// by hand. Tests that use it take ids from nextBatch and never name one outright.
std::unique_ptr<InMemoryOrbitRepository> addressStore() {
    return std::make_unique<InMemoryOrbitRepository>(SyntheticAddressBook::standard(), nullptr,
                                                     SyntheticAddressBook::calendar());
}

// Keeps the order of the cards, so comparing the result checks the queue order as well as who is
// in it.
std::vector<std::string> idsOf(const std::vector<QueueCard>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card.id);
    return ids;
}

// Runs the call and gives back the kind of OrbitError it threw, so a refusal can be checked in one
// EXPECT_EQ. An exception of another type is not caught here and fails the test by itself.
template <typename Call>
OrbitError::Kind storeErrorOf(Call&& call) {
    try {
        call();
    } catch (const OrbitError& error) {
        return error.kind();
    }
    // ADD_FAILURE records the failure without leaving the function, so a value must still be
    // returned below. A test that expects any kind but storage then fails its comparison too.
    ADD_FAILURE() << "no error thrown";
    return OrbitError::Kind::storage;
}

// --- Construction ---

TEST(StoreConstruction, SampleBookCardsOrderAndHead) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    const auto excluded = store->excluded();
    // ASSERT and not EXPECT, because the lines below index into the list and must not run if it is
    // short.
    ASSERT_EQ(excluded.size(), 4u);
    EXPECT_EQ(excluded[0].personID, "x01");
    EXPECT_EQ(excluded[0].ruleID, "NAP-04");
    EXPECT_EQ(store->headSize(), 20);
    const auto first = store->card("s01");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rank, 1);
    EXPECT_EQ(first->contactIdentifier, "synthetic-s01");
    EXPECT_EQ(first->areaCode, "406");
    const auto voicemail = store->card("x01");
    ASSERT_TRUE(voicemail);
    // Excluded people keep a card and a rank. They come after the 20 who can be placed, so the
    // first of them is 21.
    EXPECT_EQ(voicemail->rank, 21);
    const auto reach = store->reach("s01");
    ASSERT_EQ(reach.phones.size(), 1u);
    EXPECT_EQ(reach.phones[0].value, "(406) 555-0101");
    EXPECT_EQ(reach.sources, std::vector<SourceAccountType>{SourceAccountType::icloud});
}

// The head size caps what placedCount reports. All 20 people are placed in each case, yet a head
// of 3 counts 3 and a head of 0 counts none. A head of 500 is kept as given but can count only the
// 20 who exist, and -4 is raised to 0.
TEST(StoreConstruction, HeadSizes) {
    struct Case {
        std::optional<std::int64_t> given;
        std::int64_t head;
        std::int64_t placedAfterAll;
    };
    for (const auto& c :
         std::vector<Case>{{std::nullopt, 20, 20}, {0, 0, 0}, {3, 3, 3}, {500, 500, 20}, {-4, 0, 0}}) {
        StoreTestClock clock;
        auto store = smallStore(clock, c.given);
        EXPECT_EQ(store->headSize(), c.head);
        for (int n = 1; n <= 20; ++n) {
            // Eight bytes leave room for ids such as "s07" and the closing null. The two-digit
            // padding matters, since "s7" would be an unknown person and place would throw.
            char id[8];
            std::snprintf(id, sizeof id, "s%02d", n);
            store->place(id, Layer::friend_, Ring::outer);
        }
        EXPECT_EQ(store->placedCount(), c.placedAfterAll) << c.head;
    }
    StoreTestClock clock;
    // With no people and no head given, the head size settles at 1, not 0. The explicit 0 in the
    // cases above does stay 0.
    InMemoryOrbitRepository empty(SyntheticBook{}, std::nullopt, clock.clock());
    EXPECT_EQ(empty.headSize(), 1);
    EXPECT_TRUE(empty.nextBatch(10).empty());
    EXPECT_EQ(empty.placedCount(), 0);
}

TEST(StoreConstruction, RepeatedIdTakesTheLaterEntryAndKeepsAnExclusion) {
    SyntheticBook book;
    SyntheticBook::Entry first;
    first.id = "a";
    first.given = "Ann";
    first.phones = {"406-555-0001"};
    first.exclusion = SyntheticBook::Exclusion{ExclusionReason::bot, "NAP-03"};
    // Copied from the first entry, so the two share the id and phone and differ only in the given
    // name and the exclusion.
    SyntheticBook::Entry later = first;
    later.given = "Anna";
    later.exclusion = std::nullopt;
    book.entries = {first, later};
    StoreTestClock clock;
    InMemoryOrbitRepository store(book, std::nullopt, clock.clock());
    // The name comes from the later entry, but its missing exclusion does not lift the one set by
    // the first.
    EXPECT_EQ(store.card("a")->displayName, "Anna");
    EXPECT_EQ(store.excluded().size(), 2u);  // the id stands twice in the order
}

TEST(StoreConstruction, AddressBookRanksThroughThePipeline) {
    auto store = addressStore();
    // Far more than the book holds, so the batch is the whole queue and its size can be set
    // against the ranks of excluded people.
    const auto batch = store->nextBatch(1000);
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch[0].rank, 1);
    EXPECT_GT(store->headSize(), 0);
    for (const auto& entry : store->excluded()) {
        const auto card = store->card(entry.personID);
        ASSERT_TRUE(card) << entry.personID;
        // The size is cast before the subtraction so that the comparison with the signed rank
        // stays signed.
        EXPECT_GT(card->rank, static_cast<std::int64_t>(batch.size()) - 1);
    }
    // Record reach: as written, from the local account; a seeded store gives placeholder photos.
    const auto reach = store->reach(batch[0].id);
    EXPECT_EQ(reach.sources, std::vector<SourceAccountType>{SourceAccountType::local});
    // Checks both directions: a card marked as having a photo yields a thumbnail, and one without
    // the mark yields none.
    EXPECT_EQ(store->thumbnail(batch[0].id).has_value(), batch[0].hasPhoto);
}

// --- Placing queue ---

TEST(StoreQueue, NeverHandsOutExcludedSkippedDeferredPlacedOrNoLongerLiving) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->skip("s02");
    store->deferPerson("s03");
    store->place("s04", Layer::family, Ring::inner);
    // Takes the contact identifier, not the person id used by the calls above it. For s05 that is
    // "synthetic-s05".
    store->markNoLongerLiving("synthetic-s05");
    const auto ids = idsOf(store->nextBatch(100));
    for (const auto* gone : {"s02", "s03", "s04", "s05", "x01", "x02", "x03", "x04"}) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), gone), 0) << gone;
    }
    // 24 people less the 4 excluded and the 4 taken out above leaves 16. The count also catches
    // someone dropped from the queue by mistake, which the loop over missing ids cannot.
    EXPECT_EQ(ids.size(), 16u);
}

TEST(StoreQueue, PlaceFirstLeadsAndHeadStartPeopleFollow) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    SignalTotals called;
    called.calls = 2;
    store->setMacSignals("s12", called);
    store->setMacSignals("x01", called);  // excluded: never a head-start person
    store->placeFirst("s09");
    // An excluded person is passed over without an error here, while an id the store doesn't know
    // makes placeFirst throw.
    store->placeFirst("x02");  // not in the pool: ignored
    const auto ids = idsOf(store->nextBatch(3));
    // Three sources in turn: s09 was put first by hand, s12 has calls in its signals, and s01 is
    // simply the best rank left.
    EXPECT_EQ(ids, (std::vector<std::string>{"s09", "s12", "s01"}));
    store->skip("s12");
    // Skipping takes s12 out of the queue but not out of the head-start list, which follows the
    // signals alone.
    EXPECT_EQ(store->headStartPeople(), std::vector<std::string>{"s12"});
}

TEST(StoreQueue, CardsCarryTheirTypesAndTheTallyCountsFirstPlacements) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->place("s01", Layer::friend_, Ring::inner);
    // A second layer for the same person. It shows up on the card but adds nothing to the tally,
    // which counts people and not placements.
    store->place("s01", Layer::business, Ring::outer);
    EXPECT_EQ(store->card("s01")->moreContext.alsoPlacedOn,
              (std::vector<Layer>{Layer::friend_, Layer::business}));
    const auto before = *clock.time;
    clock.advance(10);
    store->place("s02", Layer::family, Ring::inner);
    // s01 was first placed at second 0 and s02 at second 10. Counting from second 1 gives two
    // people in total and one since then; counting from second 100 gives none since.
    EXPECT_EQ(store->placedTally(before.adding(1)), (PlacedTally{2, 1}));
    EXPECT_EQ(store->placedTally(before.adding(100)), (PlacedTally{2, 0}));
}

TEST(StoreQueue, PhoneRowsAndOverrides) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    // An empty reach is still an override: s01 keeps its row but loses the phone from the book.
    store->setReach("s01", PersonReach{});
    const auto rows = store->phoneRows();
    EXPECT_EQ(rows.size(), 20u);  // excluded people left out
    EXPECT_TRUE(rows[0].phones.empty());
    ASSERT_EQ(rows[1].phones.size(), 1u);
    // The number stands as the book writes it. The normalized form with the country code appears
    // only in address keys and handles.
    EXPECT_EQ(rows[1].phones[0].number, "406-555-0102");
    EXPECT_TRUE(store->linkedInPlaceLeads().empty());
    EXPECT_EQ(store->bookCounts(Date{}), PhoneBookCounts{});
}

// --- Lookups ---

TEST(StoreLookups, AddressKeysComeFromOneSource) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    EXPECT_EQ(store->addressKeys("s01"), std::set<std::string>{"phone:+14065550101"});
    // The override replaces what the book says and is not merged with it, so the phone key
    // disappears and only the email key is left, in lower case.
    store->setReach("s01",
                    PersonReach{{}, {{ReachHandle::Kind::email, std::nullopt, "Ann@Example.com"}}, {}});
    EXPECT_EQ(store->addressKeys("s01"), std::set<std::string>{"email:ann@example.com"});
    EXPECT_EQ(store->reach("s01").emails.size(), 1u);
    // An unknown person simply has no address keys, whereas reach throws for the same id. Callers
    // of reach must be ready for that.
    EXPECT_TRUE(store->addressKeys("nobody").empty());
    EXPECT_EQ(storeErrorOf([&] { store->reach("nobody"); }), OrbitError::Kind::unknownPerson);
}

// A providers placement has no pull, so s06 shows only when the filter holds every pull. Hold and
// lean in together match s01 alone, and an empty set of layers or of pulls matches nobody.
TEST(StoreLookups, OrbitFilterPulls) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->place("s01", Layer::friend_, Ring::inner);
    store->place("s06", Layer::providers, Ring::second);
    struct Case {
        OrbitFilter filter;
        std::size_t entries;
    };
    const std::set<Layer> everyLayer(allLayers.begin(), allLayers.end());
    for (const auto& c : std::vector<Case>{{OrbitFilter::all, 2},
                                           {{everyLayer, {Pull::hold, Pull::leanIn}}, 1},
                                           {{{}, {Pull::hold}}, 0},
                                           {{everyLayer, {}}, 0},
                                           {{{Layer::providers}, {allPulls.begin(), allPulls.end()}}, 1}}) {
        EXPECT_EQ(store->orbit(c.filter).size(), c.entries);
    }
}

TEST(StoreLookups, PersonMatchingPrefersTheOrder) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    // No handles means no match, not the first person in the order.
    EXPECT_FALSE(store->person({}));
    EXPECT_EQ(store->person({{HandleKind::phone, "+14065550102"}}), "s02");
    EXPECT_EQ(store->person({{HandleKind::phone, "+14065550199"}}), "x04");  // excluded people are found
    EXPECT_FALSE(store->person({{HandleKind::phone, "+19995550000"}}));
}

TEST(StoreLookups, CodeAndThumbnail) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    const auto code = store->headStartCode();
    EXPECT_EQ(code.size(), 20u);
    // Asking again must give the same code, because keys already made with it would stop matching
    // if it changed.
    EXPECT_EQ(store->headStartCode(), code);
    EXPECT_FALSE(store->thumbnail("s01"));  // a sample-book store has no photos
    EXPECT_TRUE(store->placements("nobody").empty());
}

// --- Placing ---

TEST(StorePlacing, PlaceKeepsPullAndBusinessKind) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->place("s01", Layer::friend_, Ring::inner);
    store->setPull("s01", Layer::friend_, Pull::leanIn);
    // Placing again on the same layer moves the ring and leaves the chosen pull alone.
    EXPECT_EQ(store->place("s01", Layer::friend_, Ring::outer).pull(), Pull::leanIn);
    // Clearing the pull puts the friend layer back to hold. Only a layer without pulls, such as
    // providers below, reports none at all.
    EXPECT_EQ(store->setPull("s01", Layer::friend_, std::nullopt).pull(), Pull::hold);
    store->place("s01", Layer::business, Ring::third);
    store->setBusinessKind("s01", BusinessKind::investor);
    EXPECT_EQ(store->place("s01", Layer::business, Ring::second).businessKind(), BusinessKind::investor);
    EXPECT_EQ(store->place("s01", Layer::providers, Ring::second).pull(), std::nullopt);
}

// The cases run one after another on a single store, and the checks after the loop confirm that no
// refused call left a placement or a deferral behind.
TEST(StorePlacing, Refusals) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    struct Case {
        const char* name;
        std::function<void()> call;
        OrbitError::Kind kind;
    };
    const std::vector<Case> cases{
        {"place unknown", [&] { store->place("nobody", Layer::family, Ring::inner); },
         OrbitError::Kind::unknownPerson},
        {"place excluded", [&] { store->place("x01", Layer::family, Ring::inner); },
         OrbitError::Kind::excludedPerson},
        {"accept excluded", [&] { store->accept("x01"); }, OrbitError::Kind::excludedPerson},
        {"pull not placed", [&] { store->setPull("s01", Layer::family, Pull::hold); },
         OrbitError::Kind::unknownPerson},
        {"kind not placed", [&] { store->setBusinessKind("s01", BusinessKind::boss); },
         OrbitError::Kind::unknownPerson},
        {"skip unknown", [&] { store->skip("nobody"); }, OrbitError::Kind::unknownPerson},
        {"defer unknown", [&] { store->deferPerson("nobody"); }, OrbitError::Kind::unknownPerson},
        {"first unknown", [&] { store->placeFirst("nobody"); }, OrbitError::Kind::unknownPerson},
        {"me unknown", [&] { store->markAsMe("nobody"); }, OrbitError::Kind::unknownPerson},
    };
    // The case name is printed on failure, since the kinds alone would not tell which call went
    // wrong.
    for (const auto& c : cases) EXPECT_EQ(storeErrorOf(c.call), c.kind) << c.name;
    EXPECT_TRUE(store->orbit(OrbitFilter::all).empty());
    EXPECT_TRUE(store->deferred().empty());
    store->remove("x01", Layer::family);  // excluded people may lose a stale placement
}

// The tally dates a person by the first placement, at second 0, so adding a layer at second 60
// does not count as new since second 1. Once both layers are removed that date is forgotten, and
// the next placement, still at second 60, does count.
TEST(StorePlacing, FirstPlacedAtIsSetAgainAfterEverythingIsRemoved) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    const auto start = *clock.time;
    store->place("s01", Layer::friend_, Ring::inner);
    clock.advance(60);
    store->place("s01", Layer::family, Ring::inner);
    EXPECT_EQ(store->placedTally(start.adding(1)).since, 0);
    store->remove("s01", Layer::friend_);
    store->remove("s01", Layer::family);
    store->place("s01", Layer::family, Ring::inner);
    EXPECT_EQ(store->placedTally(start.adding(1)).since, 1);
}

TEST(StorePlacing, AcceptTakesOnlyNewSuggestions) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->deferPerson("s06");
    const auto placed = store->accept("s06");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].layer(), Layer::providers);
    EXPECT_EQ(placed[0].pull(), std::nullopt);
    // Accepting also settles the deferral, so s06 leaves the deferred list once placed.
    EXPECT_TRUE(store->deferred().empty());
    store->deferPerson("s06");
    // The suggested layer is already taken, so accept adds nothing and returns an empty list. With
    // nothing placed, the new deferral stays where it was.
    EXPECT_TRUE(store->accept("s06").empty());
    EXPECT_EQ(store->deferred().size(), 1u);
}

TEST(StorePlacing, DeferredListOrderAndLeftOuts) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->deferPerson("s03");
    store->deferPerson("s02");
    store->deferPerson("x04");  // the user's own card: never listed
    store->deferPerson("x01");  // left out for another reason: listed
    clock.advance(5);
    store->deferPerson("s09");
    const auto list = store->deferred();
    std::vector<std::string> ids;
    for (const auto& entry : list) ids.push_back(entry.personID);
    // The newest deferral leads, so s09 comes first. The other three share one instant, and they
    // come out as s02, s03, x01 and not in the order they were deferred.
    EXPECT_EQ(ids, (std::vector<std::string>{"s09", "s02", "s03", "x01"}));
    store->undefer("s09");
    EXPECT_EQ(store->deferred().size(), 3u);
}

TEST(StorePlacing, MarkAsMeAndRestoreWithoutSeed) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->place("s05", Layer::friend_, Ring::third);
    store->markAsMe("s05");
    EXPECT_TRUE(store->placements("s05").empty());
    const auto excluded = store->excluded();
    // Searched by id so that the test doesn't depend on where the new exclusion lands in the list.
    const auto me =
        std::find_if(excluded.begin(), excluded.end(), [](const auto& e) { return e.personID == "s05"; });
    ASSERT_NE(me, excluded.end());
    EXPECT_EQ(me->ruleID, "ME-01");
    EXPECT_EQ(me->reason, ExclusionReason::selfHandle);
    store->restore("s05");
    EXPECT_EQ(store->excluded().size(), 4u);
    // No return value is checked: place throws for an excluded person, so getting through this
    // line shows that restore has lifted the exclusion.
    store->place("s05", Layer::friend_, Ring::third);
}

// Covers the same mark and restore as the test before it, but on a store that ranks from a seed.
// The exclusion has to hold after the new ranking, and so does its removal.
TEST(StorePlacing, MarkAsMeWithSeedRerunsThePipeline) {
    auto store = addressStore();
    const auto first = store->nextBatch(1)[0].id;
    store->place(first, Layer::family, Ring::inner);
    store->markAsMe(first);
    EXPECT_TRUE(store->placements(first).empty());
    EXPECT_EQ(storeErrorOf([&] { store->place(first, Layer::family, Ring::inner); }),
              OrbitError::Kind::excludedPerson);
    store->restore(first);
    store->place(first, Layer::family, Ring::inner);
}

TEST(StorePlacing, PlaceFirstMovesWithoutRepeating) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->placeFirst("s10");
    store->placeFirst("s11");
    store->skip("s10");
    // Asking for s10 again brings it back in spite of the skip and puts it ahead of s11, without a
    // second entry in the queue.
    store->placeFirst("s10");
    EXPECT_EQ(idsOf(store->nextBatch(3)), (std::vector<std::string>{"s10", "s11", "s01"}));
}

// --- Sessions and start over ---

TEST(StoreSessions, CountsAndSkips) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    EXPECT_EQ(storeErrorOf([&] { store->endSession(1, 0); }), OrbitError::Kind::noOpenSession);
    store->beginSession();
    store->skip("s01");
    // Ending with nothing shown closes the session without counting it, so sessionsCompleted stays
    // at 0 and a new session has to be begun.
    store->endSession(0, 5);  // nothing shown: begun, not completed
    EXPECT_EQ(store->sessionsCompleted(), 0);
    store->beginSession();
    // Skips move on when sessions do: the one made in the first session reads as last time's once
    // the second has begun.
    EXPECT_EQ(store->skippedLastTime(), std::set<std::string>{"s01"});
    clock.advance(90);
    store->endSession(3, 1);
    EXPECT_EQ(store->sessionsCompleted(), 1);
    EXPECT_EQ(storeErrorOf([&] { store->endSession(3, 1); }), OrbitError::Kind::noOpenSession);
}

// Undo brings back the orbit as it stood at start over, so s01 returns and s03, placed since,
// goes. It works once only. Past the limit the expiry is gone, undo is refused and s03 stays.
TEST(StoreSessions, UndoStartOverOneSecondEitherSideOfThirtyDays) {
    for (const double offset : {-1.0, 1.0}) {
        StoreTestClock clock;
        auto store = smallStore(clock);
        store->place("s01", Layer::friend_, Ring::inner);
        store->skip("s02");
        store->startOver();
        store->place("s03", Layer::family, Ring::inner);
        // The clock has not moved since startOver, so this lands exactly one second before or
        // after the limit.
        clock.advance(InMemoryOrbitRepository::startOverUndoSeconds + offset);
        if (offset < 0) {
            ASSERT_TRUE(store->startOverUndoExpiry());
            store->undoStartOver();
            EXPECT_EQ(store->orbit(OrbitFilter::all).size(), 1u);
            EXPECT_EQ(store->placements("s01").size(), 1u);
            EXPECT_EQ(storeErrorOf([&] { store->undoStartOver(); }), OrbitError::Kind::nothingToUndo);
        } else {
            EXPECT_FALSE(store->startOverUndoExpiry());
            EXPECT_EQ(storeErrorOf([&] { store->undoStartOver(); }), OrbitError::Kind::nothingToUndo);
            EXPECT_EQ(store->placements("s03").size(), 1u);
        }
    }
}

TEST(StoreSessions, StartOverTwiceRestoresTheEmptyOrbitAndClearLayerKeepsOthers) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->place("s01", Layer::friend_, Ring::inner);
    store->place("s02", Layer::friend_, Ring::inner);
    store->place("s02", Layer::family, Ring::inner);
    // Of three placements only the family one for s02 is left, because clearing a layer removes
    // placements on that layer and not the people who have others.
    store->clearLayer(Layer::friend_);
    EXPECT_EQ(store->orbit(OrbitFilter::all).size(), 1u);
    store->startOver();
    // The second start over saves an orbit that is already empty and replaces the first saved one,
    // so undo can no longer reach the family placement.
    store->startOver();
    store->undoStartOver();
    EXPECT_TRUE(store->orbit(OrbitFilter::all).empty());
}

// A reset drops the people, placements, sessions, onboarding flags and round log but keeps the
// head-start code and what the user made. A purge drops those too and makes a new code.
TEST(StoreSessions, ResetVersusPurge) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    const auto code = store->headStartCode();
    store->place("s01", Layer::friend_, Ring::inner);
    store->beginSession();
    store->endSession(1, 1);
    store->setOnboardingFlags(OnboardingFlags{true, "done", 2});
    // What the user made around the orbit: a reset keeps it, a purge does not.
    store->saveCrew(std::string("Climbers"), {"s01", "s02"});
    store->saveWhatsAppChat("https://chat.whatsapp.com/abc", "Climbing");
    const MemberTag club = store->addTag("club");
    store->tag({"s01"}, club.id, TagSource::manual);
    store->setCity(std::string("Boston"), "s01", CitySource::manual);
    store->setContext(std::string("met at the wall"), "s01");
    store->logRound("r1", "s01", RoundOutcome::skip);
    // One value holding all six counts, with a defaulted comparison, so that the state before and
    // after a reset can be compared in a single check.
    struct Made {
        std::size_t crews, chats, tags, tagged, cities, contexts;
        bool operator==(const Made&) const = default;
    };
    // Reads the store afresh on each call; only the tag id is fixed, so the same tag is looked up
    // after the reset and after the purge.
    auto made = [&] {
        return Made{store->crews().size(),  store->whatsAppChats().size(),
                    store->tags().size(),   store->peopleTaggedWith(club.id).size(),
                    store->cities().size(), store->contexts().size()};
    };
    const Made before = made();
    EXPECT_EQ(before, (Made{1, 1, 1, 1, 1, 1}));
    store->resetAll();
    EXPECT_TRUE(store->roundOutcomes("r1").empty()) << "the round log goes with the people";
    EXPECT_TRUE(store->excluded().empty());
    EXPECT_TRUE(store->orbit(OrbitFilter::all).empty());
    EXPECT_EQ(store->sessionsCompleted(), 0);
    EXPECT_EQ(store->onboardingFlags(), OnboardingFlags{});
    EXPECT_EQ(store->headStartCode(), code);
    EXPECT_EQ(store->headSize(), 0);
    // The contacts import brings the built book back after a reset, not after a purge.
    EXPECT_EQ(store->importContacts(nullptr).people, 24);
    EXPECT_EQ(store->headSize(), 20);
    EXPECT_EQ(made(), before) << "crews, chats, tags, cities and context lines kept";
    store->purgeAll();
    EXPECT_EQ(made(), (Made{0, 0, 0, 0, 0, 0}));
    EXPECT_NE(store->headStartCode(), code);
    const auto summary = store->importContacts(nullptr);
    EXPECT_EQ(summary.people, 0);
    EXPECT_EQ(summary.containers, 1);
}

// --- Access and imports ---

TEST(StoreAccess, SimulatedContactsAccess) {
    struct Case {
        ContactsAccess now;
        ContactsAccess after;
        ContactsAccess answered;
    };
    for (const auto& c :
         std::vector<Case>{{ContactsAccess::notDetermined, ContactsAccess::denied, ContactsAccess::denied},
                           {ContactsAccess::limited, ContactsAccess::full, ContactsAccess::limited}}) {
        StoreTestClock clock;
        auto store = smallStore(clock);
        EXPECT_EQ(store->requestContactsAccess(), ContactsAccess::full);
        store->simulateContactsAccess(c.now, c.after);
        EXPECT_EQ(store->contactsAccess(), c.now);
        EXPECT_EQ(store->requestContactsAccess(), c.answered);
        EXPECT_EQ(store->requestContactsAccess(), c.answered);
        EXPECT_EQ(store->contactsAccess(), c.answered);
    }
}

TEST(StoreAccess, ImportsReportOnce) {
    auto store = addressStore();
    std::vector<ImportProgress> seen;
    const auto calendar = store->importCalendar([&](const ImportProgress& p) { seen.push_back(p); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (ImportProgress{ImportPhase::done, 0, 0}));
    EXPECT_EQ(calendar.events, 0);
    // Emptied so that the next count covers the contacts import alone.
    seen.clear();
    const auto contacts = store->importContacts([&](const ImportProgress& p) { seen.push_back(p); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].total, contacts.people);
    EXPECT_EQ(contacts.people, 27);
}

}  // namespace store_state_test
}  // namespace plimsy

namespace plimsy {
namespace store_state_test {

// --- Introduction features ---

TEST(StoreIntroductions, SavedChatsOrderAndRename) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    const auto first = store->saveWhatsAppChat("https://chat.whatsapp.com/a", "Walks");
    // Saving a known link again updates that chat and creates no second one: the id and creation
    // time stay, and the new name is trimmed.
    const auto again = store->saveWhatsAppChat("https://chat.whatsapp.com/a", "  Long walks \n");
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.createdAt, first.createdAt);
    EXPECT_EQ(again.name, "Long walks");
    const auto ten = store->saveWhatsAppChat("https://chat.whatsapp.com/b", "Team 10");
    const auto two = store->saveWhatsAppChat("https://chat.whatsapp.com/c", "Team 2");
    const auto zed = store->saveWhatsAppChat("https://chat.whatsapp.com/d", "Zed");
    store->setWhatsAppChatStarred(zed.id, true);
    std::vector<std::string> names;
    for (const auto& chat : store->whatsAppChats()) names.push_back(chat.name);
    // Starred chats lead, then names in order with numbers compared by value, so "Team 2" comes
    // before "Team 10".
    EXPECT_EQ(names, (std::vector<std::string>{"Zed", "Long walks", "Team 2", "Team 10"}));
    store->renameWhatsAppChat(ten.id, "   ");
    // Renaming or deleting an unknown id does nothing and raises no error, unlike most calls that
    // take a person id.
    store->renameWhatsAppChat("nobody", "x");
    store->deleteWhatsAppChat("nobody");
    store->deleteWhatsAppChat(two.id);
    EXPECT_EQ(store->whatsAppChats().size(), 3u);
    // The blank rename was stored as an empty name, which sorts ahead of "Long walks" and just
    // behind the starred chat.
    EXPECT_EQ(store->whatsAppChats()[1].name, "");
}

TEST(StoreIntroductions, AppsFieldsAndLines) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->setSendApp("p", SendApp::whatsApp);
    EXPECT_EQ(store->sendApps().size(), 1u);
    // Messages is the default app, so choosing it removes the stored entry instead of adding one.
    store->setSendApp("p", SendApp::messages);
    EXPECT_TRUE(store->sendApps().empty());
    EXPECT_TRUE(store->cardFields({"a", "b"}).empty());
    store->setCardFields(CardFields{}, {"a"});
    // The repeated "a" gives one entry and "b" none, as nothing was saved for it. Empty fields
    // that were saved still count as an entry, which is how the two differ.
    const auto fields = store->cardFields({"a", "a", "b"});
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_TRUE(fields.at("a").isEmpty());
    CardLinePrefs prefs;
    prefs.hidden = {"birthday"};
    store->setCardLines("a", prefs);
    EXPECT_EQ(store->cardLines("a"), prefs);
    store->setCardLines("a", CardLinePrefs{});
    EXPECT_TRUE(store->cardLines("a").isEmpty());
    store->resetAll();
    EXPECT_TRUE(store->cardFields({"a"}).size() == 1u);  // a reset keeps the introduction choices
    store->purgeAll();
    EXPECT_TRUE(store->cardFields({"a"}).empty());
}

}  // namespace store_state_test
}  // namespace plimsy

namespace plimsy {
namespace store_state_test {

// --- Member name, week so far, rank check, metrics ---

TEST(StoreMember, SetMemberNameTrims) {
    struct Case {
        const char* given;
        const char* family;
        std::optional<MemberName> stored;
    };
    for (const auto& c : std::vector<Case>{{"  ", "\n", std::nullopt},
                                           {" Ann ", "", MemberName{"Ann", ""}},
                                           {"Ann", "\tLee", MemberName{"Ann", "Lee"}}}) {
        StoreTestClock clock;
        auto store = smallStore(clock);
        store->setMemberName(c.given, c.family);
        EXPECT_EQ(store->memberName(), c.stored) << c.given;
    }
    auto seeded = addressStore();
    seeded->setMemberName("Ann", "Lee");  // re-ranks without losing the book
    EXPECT_FALSE(seeded->nextBatch(5).empty());
}

TEST(StoreMember, WeekSoFar) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    store->accept("s01");                               // as suggested
    store->place("s02", Layer::family, Ring::inner);    // changed
    store->place("s02", Layer::friend_, Ring::second);  // second placement
    store->skip("s03");
    store->skip("s04");
    store->place("s04", Layer::family, Ring::inner);  // skipped, then placed: not skipped
    // Lasting 4, 10 and 6 minutes and deliberately out of order: the median is 6, while the middle
    // one as entered would be 10 and the mean about 6.7.
    for (const double minutes : {4.0, 10.0, 6.0}) {
        store->beginSession();
        clock.advance(minutes * 60);
        store->endSession(1, 1);
    }
    const auto week = store->weekSoFar();
    // People, not placements: s01, s02 and s04. One was taken as suggested, which leaves two
    // changed, and the extra layer for s02 is counted apart as a second placement.
    EXPECT_EQ(week.placed, 3);
    EXPECT_EQ(week.acceptedAsSuggested, 1);
    EXPECT_EQ(week.changed, 2);
    EXPECT_EQ(week.secondPlacements, 1);
    EXPECT_EQ(week.skipped, 0);  // the sessions moved the skips on
    EXPECT_EQ(week.batches, 3);
    EXPECT_EQ(week.medianMinutesPerBatch, 6.0);
    // With no finished session there is no median, which is told apart from a median of zero.
    EXPECT_FALSE(smallStore(clock)->weekSoFar().medianMinutesPerBatch);
}

TEST(StoreMember, RankCheckAndMetrics) {
    StoreTestClock clock;
    auto store = smallStore(clock);
    testing::ScratchDir dir;
    store->writeSpikeMetrics(dir / "metrics.json");
    auto metrics = json::decode(testing::readText(dir / "metrics.json"));
    EXPECT_EQ(metrics["schema"], "plimsy-spike2-metrics/fake");
    // Until a rank check has succeeded, the metrics carry -1, so that it can't be mistaken for a
    // check that found no overlap.
    EXPECT_EQ(metrics["counts"]["rank_check_overlap"], -1);
    EXPECT_EQ(metrics["counts"]["people"], 24);
    EXPECT_EQ(metrics["counts"]["head_size"], 20);
    EXPECT_TRUE(metrics["build_sha"].is_string());

    const auto code = store->headStartCode();
    // Builds a bench file the way the store expects it: phones stand as keys made with the given
    // code, and the fingerprint tells which code that was.
    const auto benchOf = [](const std::string& madeWith, const std::vector<std::string>& phones) {
        json::Json people = json::Json::array();
        for (const auto& phone : phones) {
            people.push_back({*HandleKey::key(madeWith, NormalizedHandle{HandleKind::phone, phone})});
        }
        return json::encode({{"schema", "plimsy-bench-top150/1"},
                             {"salt_fingerprint", HandleKey::fingerprint(madeWith)},
                             {"people", people}});
    };
    testing::writeText(dir / "bench.json", benchOf(code, {"+14065550102", "+14065550101", "+19995550000"}));
    const auto check = store->rankCheck(dir / "bench.json");
    // The first two phones belong to s02 and s01 and match; the third is in nobody's card, so the
    // overlap is 2 of 3.
    EXPECT_EQ(check.overlap, 2);
    EXPECT_EQ(check.of, 3);
    EXPECT_TRUE(check.calendarExcluded);
    EXPECT_EQ(check.computedAt, *clock.time);

    // The phone is one the store knows, so the refusal comes from the foreign code and not from a
    // lack of matches.
    testing::writeText(dir / "other.json", benchOf("another code", {"+14065550101"}));
    EXPECT_EQ(storeErrorOf([&] { store->rankCheck(dir / "other.json"); }), OrbitError::Kind::badBenchFile);
    EXPECT_THROW(store->rankCheck(dir.path()), FileError);  // a folder is never read
    // Neither failed check replaces the stored result, so the metrics written next still report
    // the earlier overlap of 2.
    EXPECT_EQ(store->lastRankCheck(), check);
    store->writeSpikeMetrics(dir / "metrics.json");
    metrics = json::decode(testing::readText(dir / "metrics.json"));
    EXPECT_EQ(metrics["counts"]["rank_check_overlap"], 2);
}

}  // namespace store_state_test
}  // namespace plimsy
