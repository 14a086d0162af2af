// The in-memory people store's people services: save-to accounts and adopted contacts, the
// search by text, the contact hooks, reconnect, place exceptions, share settings and the test
// counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "people/base/atomic_file.h"
#include "people/repository/orbit_error.h"
#include "people/repository/unsupported_operation.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {
namespace store_people_test {

// Checks the in-memory store's people services by changing a store and reading the result back
// from it. A PeopleFixture gives a small synthetic book and a clock that the test moves;
// seededStore gives a store built from a seed address book, whose accounts and new ids differ.
// Tests that need particular names or ids edit the book before building a store from it. The last
// test walks through the interfaces on one store, so its calls are ordered: things are made before
// they are used, and the calls that clear the store come at the end.
struct PeopleFixture {
    std::shared_ptr<Date> time = std::make_shared<Date>(Date::since1970(1'780'000'000));
    std::unique_ptr<InMemoryOrbitRepository> store = std::make_unique<InMemoryOrbitRepository>(
        SyntheticBook::small(), std::nullopt, [time = time] { return *time; });
    void advance(double seconds) const { *time = time->adding(seconds); }
};

// Builds the store from a seed address book and calendar instead of a sample book. Such a store
// reports a single local account and numbers adopted people n0001, n0002, where the fixture's
// store has three demonstration accounts and hands out new1, new2.
std::unique_ptr<InMemoryOrbitRepository> seededStore() {
    return std::make_unique<InMemoryOrbitRepository>(SyntheticAddressBook::standard(), nullptr,
                                                     SyntheticAddressBook::calendar());
}

// With excludeFromNudges false and the rest left at its defaults, the state holds nothing to
// remember, and the store drops it instead of keeping it.
ReconnectPersonState stateOf(const std::string& personID, bool excludeFromNudges) {
    ReconnectPersonState state;
    state.personID = personID;
    state.excludeFromNudges = excludeFromNudges;
    return state;
}

ReconnectPick pickOf(const std::string& day, std::int64_t position, const std::string& personID) {
    ReconnectPick pick;
    pick.day = day;
    pick.position = position;
    pick.personID = personID;
    return pick;
}

// --- Save-to accounts and adopted contacts ---

TEST(StoreSaveTo, DemonstrationAccountsWithoutASeed) {
    PeopleFixture f;
    auto accounts = f.store->saveToAccounts();
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[0].id, InMemoryOrbitRepository::demoICloud);
    EXPECT_EQ(accounts[1].id, InMemoryOrbitRepository::demoWork);
    EXPECT_EQ(accounts[1].mainDomainShare, 0.25);
    EXPECT_EQ(accounts[2].name, "On My iPhone");
    for (const auto& account : accounts) EXPECT_TRUE(account.placed.empty());
    const auto everyone = accounts[0].people;
    EXPECT_EQ(accounts[1].people + accounts[2].people, 0);

    // Business before community gives the work account; family wins over business.
    f.store->place("s01", Layer::community, Ring::inner);
    f.store->place("s01", Layer::business, Ring::inner);
    f.store->place("s02", Layer::family, Ring::inner);
    f.store->place("s02", Layer::business, Ring::inner);
    accounts = f.store->saveToAccounts();
    // s01 holds community and business and goes to the work account; s02 holds family and business
    // and stays in the first. The people figure counts persons while placed counts layers, so s01
    // alone gives one person but two placed entries, and the first account loses just one.
    EXPECT_EQ(accounts[1].people, 1);
    EXPECT_EQ(accounts[1].placed,
              (std::map<Layer, std::int64_t>{{Layer::business, 1}, {Layer::community, 1}}));
    EXPECT_EQ(accounts[0].people, everyone - 1);
    EXPECT_EQ(accounts[0].placed, (std::map<Layer, std::int64_t>{{Layer::family, 1}, {Layer::business, 1}}));

    // Adoption: a known number gives the known person; others get new ids in turn, and an id
    // once used is never handed out again.
    EXPECT_EQ(f.store->adoptSavedContact(ContactRecord{.phones = {"+1 406 555 0102"}}), "s02");
    EXPECT_EQ(f.store->adoptSavedContact(ContactRecord{.givenName = "Ann"},
                                         std::string(InMemoryOrbitRepository::demoWork)),
              "new1");
    // The chosen account decides the source type of the new person: the work account gives
    // carddav, and an account id the store does not know falls back to icloud.
    EXPECT_EQ(f.store->reach("new1").sources, std::vector<SourceAccountType>{SourceAccountType::carddav});
    EXPECT_EQ(f.store->saveToAccounts()[1].people, 2);
    EXPECT_EQ(f.store->adoptSavedContact(ContactRecord{.givenName = "Bo"}, std::string("elsewhere")), "new2");
    EXPECT_EQ(f.store->reach("new2").sources, std::vector<SourceAccountType>{SourceAccountType::icloud});
    // Being on the place-first list must not keep a forgotten person's card alive.
    f.store->placeFirst("new2");
    f.store->forgetSavedContact("new2", "card-2");
    EXPECT_FALSE(f.store->card("new2"));
    // The number 2 stays used after new2 is forgotten, but its rank does not stay reserved: 24
    // sample people, new1 and new3 give rank 26, not 27.
    EXPECT_EQ(f.store->adoptSavedContact(ContactRecord{.givenName = "Cy"}), "new3");
    const auto card = f.store->card("new3");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->rank, 26);  // after the 24 sample people and new1
}

TEST(StoreSaveTo, AdoptionNeverTakesAnExistingID) {
    // A sample book whose people already hold "new1": the next number is used instead.
    SyntheticBook book = SyntheticBook::small();
    // The clash sits on the first number adoption would try. The card read at the end shows that
    // the sample person still owns new1 and was not overwritten.
    book.entries[0].id = "new1";
    InMemoryOrbitRepository store(book, std::nullopt, [] { return Date::since1970(1'780'000'000); });
    EXPECT_EQ(store.adoptSavedContact(ContactRecord{.givenName = "Ann"}), "new2");
    EXPECT_EQ(store.card("new1")->contactIdentifier, "synthetic-new1");
}

TEST(StoreSaveTo, OneLocalAccountWithASeed) {
    auto store = seededStore();
    const auto accounts = store->saveToAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].id, "local");
    EXPECT_EQ(accounts[0].name, "Card");
    EXPECT_GT(accounts[0].people, 0);
    const auto people = accounts[0].people;
    const auto id = store->adoptSavedContact(
        ContactRecord{.givenName = "Zed", .familyName = "Adopted", .phones = {"+1 212 555 0999"}});
    EXPECT_EQ(id, "n0001");
    EXPECT_TRUE(store->card("n0001"));
    EXPECT_EQ(store->saveToAccounts()[0].people, people + 1);
    store->forgetSavedContact("n0001", "");
    EXPECT_FALSE(store->card("n0001"));
    EXPECT_EQ(store->adoptSavedContact(ContactRecord{.givenName = "Yan", .phones = {"+1 212 555 0998"}}),
              "n0002");
}

// --- Find people ---

TEST(StoreFind, NamesDomainsCompanyAndContext) {
    PeopleFixture f;
    f.store->setReach("s05",
                      PersonReach{{}, {{ReachHandle::Kind::email, std::nullopt, "mateo@ruiz.example"}}, {}});
    struct Case {
        const char* query;
        std::vector<std::string> found;
    };
    // Each word of the query has to begin some word of the person's text, in either order and
    // without regard to case. So QUILL jun finds the same person as juniper quill, and larch
    // partners drops s07, whose match is in an address's domain. A blank query finds nobody rather
    // than everybody.
    const std::vector<Case> cases{
        {" \n ", {}},
        {"juniper quill", {"s01"}},
        {"QUILL jun", {"s01"}},
        {"ruiz.ex", {"s05"}},       // the domain after the at sign
        {"larch", {"s03", "s07"}},  // a company, and an address's domain
        {"larch partners", {"s03"}},
        {"arch", {"s11"}},  // Ava Archer; never inside a word
        {"bitterroot", {"s06"}},
    };
    for (const auto& c : cases) EXPECT_EQ(f.store->findPeople(c.query), c.found) << c.query;

    // A line hidden on the card is hidden from the search as well. The company is named by its
    // kind alone, an address by its kind and value.
    f.store->setCardLines("s03", CardLinePrefs{{"company"}, {}, std::nullopt});
    EXPECT_TRUE(f.store->findPeople("larch partners").empty());
    f.store->setCardLines("s05", CardLinePrefs{{"email:mateo@ruiz.example"}, {}, std::nullopt});
    EXPECT_TRUE(f.store->findPeople("ruiz.ex").empty());
    // Context lines are searched by the start of words too: climb reaches climbing, imbing does
    // not.
    f.store->setContext("climbing partner from the gym", "s09");
    EXPECT_EQ(f.store->findPeople("climb"), std::vector<std::string>{"s09"});
    EXPECT_TRUE(f.store->findPeople("imbing").empty());
    f.store->setContext("Met at the caf\u00e9 Zo\u00eb runs", "s10");
    EXPECT_EQ(f.store->findPeople("CAFE zoe"), std::vector<std::string>{"s10"});  // folded, any order

    // Unlistable people are never found.
    f.store->setFlags("s01", PersonFlags::remembered);
    f.store->setNoLongerLiving("s04", true);
    EXPECT_TRUE(f.store->findPeople("quill").empty());
    // Setting flags replaces the earlier ones, so remembered is gone and s01 can be found again; a
    // household member may be listed.
    f.store->setFlags("s01", PersonFlags::household);
    EXPECT_EQ(f.store->findPeople("quill"), std::vector<std::string>{"s01"});
}

// A false from the filter is final, while a true just means the full match has to run. The filter
// may let too much through, but it must not stop a real match.
TEST(StoreFind, QuickFilterOnlyRulesOut) {
    struct Case {
        const char* query;
        std::vector<std::string_view> texts;
        bool may;
    };
    // Words are looked for across the texts together: ma is in Mateo and ruiz.ex in the address,
    // so the pair passes. The word zed is in neither of its texts and is ruled out. A query of
    // nothing but punctuation has no word that could rule anyone out, so it passes.
    const std::vector<Case> cases{
        {"MA", {"Thomas", ""}, true},  // inside a word passes; the full match decides
        {"ma ruiz.ex", {"Mateo", "mateo@ruiz.example"}, true},
        {"zed", {"Mateo", "Ruiz"}, false},
        {"zoe", {"Zo\u00eb"}, true},   // a text beyond ASCII always passes
        {"z\u00f6", {"Mateo"}, true},  // so does a query beyond ASCII
        {" .- ", {"Mateo"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store_text::QuickFilter(c.query).mayMatch(c.texts), c.may) << c.query;
}

// --- Reconnect and place exceptions ---

TEST(StoreReconnect, PeopleSendsAndEvidence) {
    PeopleFixture f;
    EXPECT_TRUE(f.store->reconnectPeople().empty());
    // The default rings are the second and third, yet the people listed below have inner-ring
    // placements: reconnectPeople does not narrow its list by these settings.
    EXPECT_EQ(f.store->reconnectSettings().rings, (std::set<Ring>{Ring::second, Ring::third}));
    f.store->place("s02", Layer::business, Ring::second);
    f.store->place("s02", Layer::friend_, Ring::inner);
    f.store->place("s01", Layer::family, Ring::inner);
    f.store->place("s05", Layer::family, Ring::inner);
    f.store->setFlags("s05", PersonFlags::doNotContact);
    auto people = f.store->reconnectPeople();
    // s05 is placed but marked doNotContact, so it is left out. s02 appears once with its two
    // placements, friend ahead of business although business was placed first.
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].personID, "s01");
    EXPECT_EQ(people[0].rank, 1);
    EXPECT_EQ(people[1].placements.at(0).layer(), Layer::friend_);
    EXPECT_EQ(people[1].placements.at(1).layer(), Layer::business);
    EXPECT_FALSE(people[0].macLastTexted);

    const auto sentAt = *f.time;
    // s01 gets a send row at sentAt and a stored time 50 seconds before it, and the later of the
    // two is reported. s02 has no send row, so its stored time is reported as it stands. The Mac
    // time is a separate fact and keeps its own value.
    f.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    f.store->simulateReconnectEvidence("s01", sentAt.adding(-100), sentAt.adding(-50));
    f.store->simulateReconnectEvidence("s02", std::nullopt, sentAt.adding(50));
    people = f.store->reconnectPeople();
    EXPECT_EQ(people[0].macLastTexted, sentAt.adding(-100));
    EXPECT_EQ(people[0].lastPlimsySend, sentAt);  // the send row is later than the stored time
    EXPECT_EQ(people[1].lastPlimsySend, sentAt.adding(50));
    f.store->simulateReconnectEvidence("s01", std::nullopt, std::nullopt);
    EXPECT_FALSE(f.store->reconnectPeople()[0].macLastTexted);

    // States and picks.
    EXPECT_THROW(f.store->setReconnectState(stateOf("zz", true)), OrbitError);
    f.store->setReconnectState(stateOf("s01", true));
    EXPECT_EQ(f.store->reconnectStates().size(), 1u);
    f.store->setReconnectState(stateOf("s01", false));
    EXPECT_TRUE(f.store->reconnectStates().empty());
    // Four picks are saved and two come back for the day: s05 replaces s02 at position 0, because
    // day and position together are the key, and the last pick belongs to another day. They are
    // returned by position, not in the order saved.
    f.store->saveReconnectPick(pickOf("2026-05-02", 1, "s01"));
    f.store->saveReconnectPick(pickOf("2026-05-02", 0, "s02"));
    f.store->saveReconnectPick(pickOf("2026-05-02", 0, "s05"));
    f.store->saveReconnectPick(pickOf("2026-05-01", 3, "s01"));
    const auto picks = f.store->reconnectPicks("2026-05-02");
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].personID, "s05");
    EXPECT_TRUE(f.store->reconnectPicks("2026-05-03").empty());
}

TEST(StoreReconnect, ByHandAndNotPlaced) {
    SyntheticBook book = SyntheticBook::small();
    // Names that test the sorting: bea and Bea are equal when case is ignored, so the id has to
    // decide between s01 and s02. Clearing the family name and organization of s03 leaves its
    // given name to be shown.
    book.entries[0].given = "bea";
    book.entries[0].family = "";
    book.entries[1].given = "Bea";
    book.entries[1].family = "";
    book.entries[2].given = "Ana";
    book.entries[2].family = "";
    book.entries[2].organization = std::nullopt;
    InMemoryOrbitRepository store(book, std::nullopt, [] { return Date::since1970(1'780'000'000); });
    EXPECT_TRUE(store.notPlaced().empty());
    store.addToReconnectByHand("s02");
    store.addToReconnectByHand("s01");
    // Adding a person twice neither repeats the entry nor moves it, so the order stays that of the
    // first adding.
    store.addToReconnectByHand("s02");
    EXPECT_EQ(store.reconnectByHand(), (std::vector<std::string>{"s02", "s01"}));
    EXPECT_THROW(store.addToReconnectByHand("zz"), OrbitError);
    // Removing an unknown person passes quietly, where adding one is refused.
    store.removeFromReconnectByHand("zz");

    // Skipping s01 beforehand shows that a skipped person is still listed once marked, and the
    // repeated mark below shows that nobody is listed twice.
    store.skip("s01");
    store.setNoLongerLiving("s02", true);
    store.setNoLongerLiving("s01", true);
    store.setNoLongerLiving("s01", true);
    store.setNoLongerLiving("s03", true);
    store.setNoLongerLiving("x01", true);  // left out of the queue, but it has a card
    EXPECT_TRUE(store.reconnectByHand().empty());
    std::vector<std::string> order;
    for (const auto& entry : store.notPlaced()) order.push_back(entry.displayName + "/" + entry.personID);
    // Sorted by name without regard to case and then by id, so bea/s01 comes before Bea/s02. Plain
    // byte order would put Bea first.
    EXPECT_EQ(order, (std::vector<std::string>{"Ana/s03", "bea/s01", "Bea/s02",
                                               "Treasure State Wireless Voicemail/x01"}));
    store.setNoLongerLiving("s01", false);
    // s05 was never marked, so this changes nothing, and four listed people less s01 leaves three.
    store.setNoLongerLiving("s05", false);
    EXPECT_TRUE(store.reconnectByHand().empty());  // unmarking does not put the key back
    EXPECT_EQ(store.notPlaced().size(), 3u);
}

// --- Share settings, head-start status and counts ---

TEST(StoreShare, SettingsStatusAndCounts) {
    PeopleFixture f;
    EXPECT_EQ(f.store->defaultShareFilter(), PeopleFilter::all);
    EXPECT_FALSE(f.store->starredTab());
    EXPECT_FALSE(f.store->headStartStatus().imported);
    EXPECT_EQ(f.store->testCountsFacts(), TestCountsFacts{});

    f.store->setDefaultShareFilter(PeopleFilter{{Layer::family}, {}, {}});
    f.store->setStarredTab(PickerTab::frequent);
    f.store->simulateHeadStartImported(true);
    EXPECT_EQ(f.store->headStartStatus().asOf, *f.time);
    // resetAll drops the imported head start but keeps the chosen tab.
    f.store->resetAll();
    EXPECT_EQ(f.store->starredTab(), PickerTab::frequent);
    EXPECT_FALSE(f.store->headStartStatus().imported);
    f.store->setStarredTab(std::nullopt);
    EXPECT_FALSE(f.store->starredTab());
    f.store->simulateHeadStartImported(true);
    f.store->simulateHeadStartImported(false);
    EXPECT_FALSE(f.store->headStartStatus().asOf);
    f.store->purgeAll();
    EXPECT_EQ(f.store->defaultShareFilter(), PeopleFilter::all);

    // Counts: sends, saved crews (never auto ones), the earliest first placement.
    PeopleFixture g;
    // With the start as T, s02 is placed at T and s05 at T - 100, so the earliest placement is the
    // one made second. The clock then goes to T + 100 for the send, the crew and the session. A
    // store that kept the time of the first call would report T and fail.
    g.store->place("s02", Layer::family, Ring::inner);
    g.advance(-100);
    g.store->place("s05", Layer::family, Ring::inner);
    const auto earliest = *g.time;
    g.advance(200);
    g.store->recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt);
    const auto crew = g.store->saveCrew("Team", {"s01", "s02"});
    g.store->beginSession();
    const auto facts = g.store->testCountsFacts();
    EXPECT_EQ(facts.sendTimes, std::vector<Date>{*g.time});
    EXPECT_EQ(facts.savedCrewTimes, std::vector<Date>{crew.createdAt});
    EXPECT_EQ(facts.firstPlacementAt, earliest);
    EXPECT_EQ(facts.sessionsStarted, 1);
}

TEST(StoreInterfaces, NoOperationIsLeftUnsupported) {
    // Every operation of the interfaces answers on a fresh store (the ones that need a known
    // person or crew may refuse with the store's own error, never "not supported").
    PeopleFixture f;
    auto& s = *f.store;
    // Runs one call and records a failure, with the operation's name, when it throws
    // UnsupportedOperation; return values are ignored and the walk goes on. Handlers are tried in
    // order, so UnsupportedOperation has to stay first to be told apart from the refusals below
    // it. An exception of another type is not caught and ends the test.
    const auto answers = [](const char* name, const std::function<void()>& call) {
        try {
            call();
        } catch (const UnsupportedOperation&) {
            ADD_FAILURE() << name << " is not supported";
        } catch (const OrbitError&) {  // an answer: refused for this store's state
        } catch (const FileError&) {   // the file-taking operations, given no file
        }
    };
    answers("tags", [&] { s.tags(); });
    answers("cityCandidates", [&] { s.cityCandidates(); });
    answers("tagsCounts", [&] { s.tagsCounts(std::nullopt); });
    answers("newSinceLastTime", [&] { s.newSinceLastTime(); });
    answers("crews", [&] { s.crews(); });
    answers("searchCrews", [&] { s.searchCrews("a"); });
    answers("recentSends", [&] { s.recentSends(); });
    answers("crewsRevision", [&] { s.crewsRevision(); });
    answers("pickerRows", [&] { s.pickerRows({}); });
    answers("messageAddresses", [&] { s.messageAddresses({"s01"}); });
    answers("saveToAccounts", [&] { s.saveToAccounts(); });
    answers("unsavedPile", [&] { s.unsavedPile(); });
    answers("findPeople", [&] { s.findPeople("a"); });
    answers("reconnectPeople", [&] { s.reconnectPeople(); });
    answers("reconnectStates", [&] { s.reconnectStates(); });
    answers("notPlaced", [&] { s.notPlaced(); });
    answers("testCountsFacts", [&] { s.testCountsFacts(); });
    answers("personReasons", [&] { s.personReasons(); });
    answers("contexts", [&] { s.contexts(); });

    // Tags, cities, known-through links and the round log.
    const std::string tagID = s.addTag("club").id;
    // Two tags are made because the merge uses one up: band goes into club, and club is then
    // deleted. They are made outside answers since the later calls need their ids.
    const std::string otherTagID = s.addTag("band").id;
    answers("tag", [&] { s.tag({"s01"}, tagID, TagSource::manual); });
    answers("tags(of:)", [&] { s.tags(std::string("s01")); });
    answers("peopleTaggedWith", [&] { s.peopleTaggedWith(tagID); });
    answers("untag", [&] { s.untag("s01", tagID); });
    answers("renameTag", [&] { s.renameTag(tagID, "climbing club"); });
    answers("mergeTag", [&] { s.mergeTag(otherTagID, tagID); });
    answers("deleteTag", [&] { s.deleteTag(tagID); });
    answers("setCity", [&] { s.setCity(std::string("Boston"), "s01", CitySource::manual); });
    answers("city", [&] { s.city("s01"); });
    answers("cities", [&] { s.cities(); });
    answers("peopleInCity", [&] { s.peopleInCity("Boston"); });
    answers("setKnownThrough", [&] { s.setKnownThrough("s01", std::string("s02")); });
    answers("knownThrough", [&] { s.knownThrough("s01"); });
    answers("setKnownThroughDirect", [&] { s.setKnownThroughDirect("s01"); });
    answers("knownThroughIsDirect", [&] { s.knownThroughIsDirect("s01"); });
    answers("logRound", [&] { s.logRound("r", "s01", RoundOutcome::skip); });
    answers("roundOutcomes", [&] { s.roundOutcomes("r"); });
    answers("roundHistory", [&] { s.roundHistory({"r"}); });
    answers("unlogRound", [&] { s.unlogRound("r", "s01"); });
    answers("forgetRound", [&] { s.forgetRound("r", {"s01"}); });
    answers("tagsSettings", [&] { s.tagsSettings(); });
    answers("setTagsSettings", [&] { s.setTagsSettings(TagsSettings{}); });

    // The queue, placing and sessions.
    answers("headSize", [&] { s.headSize(); });
    answers("placedCount", [&] { s.placedCount(); });
    answers("nextBatch", [&] { s.nextBatch(1); });
    answers("card", [&] { s.card("s01"); });
    // Placed first, so that the calls down to remove have a placement to act on.
    answers("place", [&] { s.place("s01", Layer::friend_, Ring::inner); });
    answers("setPull", [&] { s.setPull("s01", Layer::friend_, std::nullopt); });
    answers("placements", [&] { s.placements("s01"); });
    answers("orbit", [&] { s.orbit(OrbitFilter::all); });
    answers("accept", [&] { s.accept("s01"); });
    answers("remove", [&] { s.remove("s01", Layer::friend_); });
    answers("skip", [&] { s.skip("s02"); });
    answers("excluded", [&] { s.excluded(); });
    answers("restore", [&] { s.restore("s02"); });
    answers("thumbnail", [&] { s.thumbnail("s01"); });
    answers("headStartCode", [&] { s.headStartCode(); });
    answers("beginSession", [&] { s.beginSession(); });
    answers("endSession", [&] { s.endSession(1, 0); });
    answers("clearLayer", [&] { s.clearLayer(Layer::social); });
    answers("memberName", [&] { s.memberName(); });
    answers("setMemberName", [&] { s.setMemberName("Ann", "Lee"); });
    answers("weekSoFar", [&] { s.weekSoFar(); });
    answers("markAsMe", [&] { s.markAsMe("s03"); });
    answers("reach", [&] { s.reach("s01"); });
    answers("headStartStatus", [&] { s.headStartStatus(); });

    // Files, imports and metrics.
    const std::filesystem::path missing = std::filesystem::path(::testing::TempDir()) / "no-such-file";
    answers("importContacts", [&] { s.importContacts(nullptr); });
    answers("importCalendar", [&] { s.importCalendar(nullptr); });
    // There is no file at this path; a FileError counts as an answer, because it shows that the
    // operation got as far as the file.
    answers("importHeadStart(file)", [&] { s.importHeadStart(missing); });
    answers("rankCheck", [&] { s.rankCheck(missing); });
    answers("lastRankCheck", [&] { s.lastRankCheck(); });
    answers("writeSpikeMetrics", [&] {
        s.writeSpikeMetrics(std::filesystem::path(::testing::TempDir()) / "store-people-metrics.json");
    });

    // Crews, sends and share settings.
    std::string crewID;
    // The lambda stores the id in crewID, which the crew calls below read, so saveCrew has to run
    // before them and deleteCrew after them.
    answers("saveCrew", [&] { crewID = s.saveCrew(std::string("Team"), {"s01", "s02"}).id; });
    answers("saveSmartCrew", [&] { s.saveSmartCrew(std::string("All"), PeopleFilter::all); });
    answers("crew", [&] { s.crew(crewID); });
    answers("renameCrew", [&] { s.renameCrew(crewID, "Crew"); });
    answers("setCrewMembers", [&] { s.setCrewMembers(crewID, {"s01", "s04"}); });
    answers("setCrewFilter", [&] { s.setCrewFilter(crewID, PeopleFilter::all); });
    answers("setShowInShareSheet", [&] { s.setShowInShareSheet(crewID, true); });
    answers("setWhatsAppLink", [&] { s.setWhatsAppLink(crewID, std::nullopt); });
    answers("setCrewStarred", [&] { s.setCrewStarred(crewID, true); });
    answers("keepAsCrew", [&] { s.keepAsCrew(crewID, std::nullopt); });
    answers("recordSend", [&] { s.recordSend({"s01"}, PayloadKind::photo, std::nullopt, std::nullopt); });
    answers("crewDrift", [&] { s.crewDrift(crewID); });
    answers("crewChanges", [&] { s.crewChanges(); });
    answers("deleteCrew", [&] { s.deleteCrew(crewID); });
    answers("defaultShareFilter", [&] { s.defaultShareFilter(); });
    answers("setDefaultShareFilter", [&] { s.setDefaultShareFilter(PeopleFilter::all); });
    answers("starredTab", [&] { s.starredTab(); });
    answers("setStarredTab", [&] { s.setStarredTab(std::nullopt); });

    // Starting over, resetting and purging, last.
    answers("startOver", [&] { s.startOver(); });
    answers("startOverUndoExpiry", [&] { s.startOverUndoExpiry(); });
    answers("undoStartOver", [&] { s.undoStartOver(); });
    answers("resetAll", [&] { s.resetAll(); });
    answers("purgeAll", [&] { s.purgeAll(); });
}

}  // namespace store_people_test
}  // namespace plimsy
