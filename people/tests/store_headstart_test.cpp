// The people store's pairing and head-start preview, on files sealed under the store's own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "people/base/atomic_file.h"
#include "people/base/json.h"
#include "people/handles/handle_key.h"
#include "people/handles/handle_normalizer.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/pairing.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace store_headstart_test {

// The store and the files derive their salts with this same round count. With two different counts
// the same code would give two salts, and a file made for the store's own pairing would look like
// one from another.
constexpr std::uint32_t kStoreTestRounds = 1000;

// Holds a store over the small book, without a seed. Tests that need a seeded store use
// seededStoreForImport instead.
struct StoreHeadStartFixture {
    // The clock is fixed at 1,780,000,000, which is 1,000,000 seconds after the date the files
    // below carry, so a bundle's date is always in the store's past and no result depends on the
    // real time.
    std::unique_ptr<InMemoryOrbitRepository> store = std::make_unique<InMemoryOrbitRepository>(
        SyntheticBook::small(), std::nullopt, [] { return Date::since1970(1'780'000'000); });

    // Must run before a file is read, since the store has to repeat the derivation that file()
    // does with the same rounds.
    StoreHeadStartFixture() { store->setKdfIterations(kStoreTestRounds); }

    // A bundle for the code, with one row per phone given (a call each, messages for msgs).
    Bytes file(const std::string& code, const std::vector<std::string>& phones, bool delta = false,
               std::optional<std::vector<HeadStartBundle::Thread>> threads = std::nullopt) const {
        const std::string nonce = "00112233445566778899aabbccddeeff";
        // The salt depends on code, nonce and rounds alone. The row keys and the fingerprint both
        // come from it, so a file made with a different code differs in both.
        const auto salt = Pairing::deriveSaltUncached(code, nonce, kStoreTestRounds);
        std::vector<HeadStartBundle::Row> rows;
        for (const auto& phone : phones) {
            HeadStartBundle::Row row;
            // The phone goes into the key as given, without normalizing, so callers must pass the
            // full form such as "+14065550101". StoreTestBundle::key accepts looser spellings.
            row.h = *HandleKey::key(salt, NormalizedHandle{HandleKind::phone, phone});
            row.calls = 1;
            row.msgs = 3;
            row.msgs_90d = 2;
            row.last_at = "2026-05-01";
            rows.push_back(row);
        }
        const auto generated = Date::since1970(1'779'000'000);
        // A delta is marked by its base date, here one day before the file's own: 1,779,000,000 -
        // 86,400 = 1,778,913,600. A full bundle has no base date.
        HeadStartBundle bundle(nonce, HandleKey::fingerprint(salt), generated,
                               delta ? std::optional<Date>(generated.adding(-86400)) : std::nullopt,
                               HeadStartBundle::Sources{true, true, true}, rows, std::nullopt, threads,
                               std::nullopt, "UTC");
        const auto text = bundle.fileBytes(salt);
        return Bytes(text.begin(), text.end());
    }
};

TEST(StorePairing, CodesAndPairAgain) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    // Kept as a copy, so the later checks compare against the state before headStartCode and
    // pairAgain are called.
    const auto first = store.pairing();
    EXPECT_EQ(store.pairing().code, first.code);
    EXPECT_FALSE(first.legacyCode);
    EXPECT_FALSE(first.fullReadExpected);
    // The legacy code shows up in the pairing only once it has been asked for here; the check on
    // first above found none.
    const auto legacy = store.headStartCode();
    EXPECT_EQ(store.pairing().legacyCode, legacy);
    // Pairing again replaces the code, so files made under the old one no longer fit, and the
    // store then expects a full read before deltas.
    const auto again = store.pairAgain();
    EXPECT_NE(again.code, first.code);
    EXPECT_TRUE(again.fullReadExpected);
}

TEST(StorePairing, PreviewVerdicts) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    const auto code = store.pairing().code;
    // The first two numbers belong to people in the small book and the third to nobody, which is
    // why the readable cases below expect 3 rows but 2 people.
    const std::vector<std::string> phones{"+14065550101", "+14065550102", "+19995550000"};
    // An empty optional here means the preview gives no answer, which differs from zero: people is
    // empty when the rows cannot be matched, and threads is empty when the file carries no list.
    struct Case {
        const char* name;
        Bytes data;
        std::optional<HeadStartPreview::Kind> kind;
        HeadStartPreview::Verdict::Case verdict;
        std::int64_t rows;
        std::optional<std::int64_t> people;
        std::optional<std::int64_t> threads;
    };
    // The member keys are made-up letters that match nobody. The preview still expects one thread,
    // as it counts the list's entries and not their matched members.
    const std::vector<HeadStartBundle::Thread> oneThread{{std::string(32, 'a'),
                                                          "Walks",
                                                          {std::string(32, 'b'), std::string(32, 'c')},
                                                          std::nullopt,
                                                          3,
                                                          false}};
    // The rows of a delta or of another pairing's file are still counted, 3 in both cases, but no
    // people are reported for them. An absent thread list gives no count, while a present but
    // empty one gives 0.
    const std::vector<Case> cases{
        {"full", fixture.file(code, phones), HeadStartPreview::Kind::full,
         HeadStartPreview::Verdict::Case::ready, 3, 2, std::nullopt},
        {"with threads", fixture.file(code, phones, false, oneThread), HeadStartPreview::Kind::full,
         HeadStartPreview::Verdict::Case::ready, 3, 2, 1},
        {"empty thread list", fixture.file(code, phones, false, std::vector<HeadStartBundle::Thread>{}),
         HeadStartPreview::Kind::full, HeadStartPreview::Verdict::Case::ready, 3, 2, 0},
        {"delta without a base", fixture.file(code, phones, true), HeadStartPreview::Kind::delta,
         HeadStartPreview::Verdict::Case::needsFullRead, 3, std::nullopt, std::nullopt},
        {"another pairing", fixture.file("ABCDEF", phones), HeadStartPreview::Kind::full,
         HeadStartPreview::Verdict::Case::wrongPairing, 3, std::nullopt, std::nullopt},
        {"unreadable", Bytes{'n', 'o', 'p', 'e'}, std::nullopt, HeadStartPreview::Verdict::Case::unreadable,
         0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The same store takes the cases in turn, which works because a preview stores nothing
        // that could change the next verdict.
        const auto preview = store.previewHeadStart(c.data);
        EXPECT_EQ(preview.kind, c.kind) << c.name;
        EXPECT_EQ(preview.verdict.value, c.verdict) << c.name;
        EXPECT_EQ(preview.rows, c.rows) << c.name;
        EXPECT_EQ(preview.people, c.people) << c.name;
        EXPECT_EQ(preview.threads, c.threads) << c.name;
    }
    EXPECT_EQ(store.pairing().code, code);  // a preview keeps the pairing
    // The ready cases matched two people, yet none of that evidence was kept; only an import does
    // so.
    EXPECT_TRUE(store.headStartPeople().empty());
}

// A bundle made under a pairing code: one row per phone (one call, three messages), optional
// threads, unsaved numbers and a top-150 list, as the Mac's writer lays them out.
struct StoreTestBundle {
    std::string code;
    std::vector<std::string> phones;
    // Code, phones and delta come first because the tests fill them by position in braces; the
    // later members are set by name afterwards.
    bool delta = false;
    // Left unset, the bundle has no thread list at all and the import reports no thread count,
    // which is not the same as an empty list.
    std::optional<std::vector<HeadStartBundle::Thread>> threads{};
    std::optional<std::vector<HeadStartBundle::Unsaved>> unsaved{};
    // Each inner list holds the keys of one ranked entry, so the outer size is the number of
    // entries a rank check counts.
    std::optional<std::vector<std::vector<std::string>>> top150{};
    Date generated = Date::since1970(1'779'000'000);

    // Derived anew on each call but with the same result while the code stays the same. Keys taken
    // with key() before bytes() is called therefore fit the finished file, provided the code is
    // not changed in between.
    std::string salt() const {
        return Pairing::deriveSaltUncached(code, "00112233445566778899aabbccddeeff", kStoreTestRounds);
    }
    std::string key(const std::string& phone) const {
        // Normalizing first makes "406 555 9001" and "+14065559001" give one key. The result is
        // dereferenced unchecked, so the phone must be one the normalizer accepts.
        return *HandleKey::key(salt(), NormalizedHandle{HandleKind::phone, *HandleNormalizer::phone(phone)});
    }
    Bytes bytes() const {
        const auto saltText = salt();
        std::vector<HeadStartBundle::Row> rows;
        for (const auto& phone : phones) {
            HeadStartBundle::Row row;
            row.h = key(phone);
            row.calls = 1;
            row.msgs = 3;
            row.msgs_90d = 2;
            row.last_at = "2026-05-01";
            rows.push_back(row);
        }
        // The salt text held above serves both the fingerprint and the file bytes, so the two
        // agree with the row keys that key() derives for itself.
        HeadStartBundle bundle(
            "00112233445566778899aabbccddeeff", HandleKey::fingerprint(saltText), generated,
            delta ? std::optional<Date>(generated.adding(-86400)) : std::nullopt,
            HeadStartBundle::Sources{true, true, true}, rows, top150, threads, unsaved, "UTC");
        const auto text = bundle.fileBytes(saltText);
        return Bytes(text.begin(), text.end());
    }
};

std::unique_ptr<InMemoryOrbitRepository> seededStoreForImport() {
    auto store = std::make_unique<InMemoryOrbitRepository>(SyntheticAddressBook::standard(), nullptr,
                                                           SyntheticAddressBook::calendar());
    // Set before the store is handed out, so no test can import a StoreTestBundle while the round
    // counts differ.
    store->setKdfIterations(kStoreTestRounds);
    return store;
}

// The first phone of each of the last `count` people of the queue, as written.
std::vector<std::pair<std::string, std::string>> lastQueuedPhones(InMemoryOrbitRepository& store,
                                                                  std::size_t count) {
    std::vector<std::pair<std::string, std::string>> found;
    // Asks for up to 1000 cards so that the batch reaches the end of the queue; with a longer
    // queue its last card would not be the last person.
    auto batch = store.nextBatch(1000);
    // Walking from the back makes the first result the very last person in the queue.
    std::reverse(batch.begin(), batch.end());
    for (const auto& card : batch) {
        const auto reach = store.reach(card.id);
        // Passes over people without a phone and those whose first phone cannot be normalized,
        // since StoreTestBundle::key would dereference an empty result for them.
        if (reach.phones.empty() || !HandleNormalizer::phone(reach.phones[0].value)) continue;
        found.emplace_back(card.id, reach.phones[0].value);
        if (found.size() == count) break;
    }
    // May hold fewer pairs than asked for when the queue runs out, so callers that index into it
    // should check the size.
    return found;
}

TEST(StoreHeadStartImport, FullBundleIntoASeededStoreReranksAndReports) {
    auto store = seededStoreForImport();
    // People from the back of the queue are chosen so that their move to the front can only come
    // from the imported evidence.
    const auto people = lastQueuedPhones(*store, 2);
    ASSERT_EQ(people.size(), 2u);
    StoreTestBundle file{store->pairing().code, {people[0].second, people[1].second, "+19995550000"}};
    const auto result = store->importHeadStart(file.bytes());
    EXPECT_TRUE(result.codeMatched);
    // Of the three rows, two match the queued people and "+19995550000" matches no one: 3 = 2 + 1.
    EXPECT_EQ(result.rows, 3);
    EXPECT_EQ(result.matchedPeople, 2);
    EXPECT_EQ(result.unmatchedRows, 1);
    EXPECT_EQ(result.kind, HeadStartPreview::Kind::full);
    EXPECT_EQ(result.peopleWithNewEvidence, 2);
    EXPECT_FALSE(result.threads);
    // The status carries the date written in the file, not the time of the import.
    EXPECT_EQ(store->headStartStatus(), (HeadStartStatus{true, file.generated, true, false}));
    EXPECT_EQ(store->headStartPeople().size(), 2u);
    // The people seen on the Mac come first now.
    const auto batch = store->nextBatch(2);
    ASSERT_EQ(batch.size(), 2u);
    // Compared as sets because the order between the two people is not part of what is checked.
    const std::set<std::string> firstTwo{batch[0].id, batch[1].id};
    EXPECT_EQ(firstTwo, (std::set<std::string>{people[0].first, people[1].first}));
    const auto reports = store->refreshReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].upCount, 2);
    EXPECT_FALSE(reports[0].movedUp[0].displayName.empty());
}

TEST(StoreHeadStartImport, DeltasWrongPairingAndBadFiles) {
    auto store = seededStoreForImport();
    const auto people = lastQueuedPhones(*store, 3);
    ASSERT_EQ(people.size(), 3u);
    // A new pairing puts the store in the state where a full read is expected, which the early
    // delta below runs into.
    auto code = store->pairAgain().code;
    StoreTestBundle delta{code, {people[0].second}, true};
    // With no full bundle to build on, the delta is turned down by its result, not by an
    // exception, and it leaves the status as not imported.
    const auto early = store->importHeadStart(delta.bytes());
    EXPECT_TRUE(early.needsFullRead);
    EXPECT_EQ(early.matchedPeople, 0);
    EXPECT_FALSE(store->headStartStatus().imported);

    StoreTestBundle full{code, {people[0].second, people[1].second}};
    store->importHeadStart(full.bytes());
    // The full import has met the expectation that pairAgain set, so deltas are accepted from here
    // on.
    EXPECT_FALSE(store->pairing().fullReadExpected);
    StoreTestBundle later{code, {people[2].second}, true};
    const auto merged = store->importHeadStart(later.bytes());
    // The two counts have different scopes: rows covers this file alone, 1, while matchedPeople
    // covers the merged evidence, 2 from the full bundle plus 1 from the delta.
    EXPECT_EQ(merged.rows, 1);
    EXPECT_EQ(merged.matchedPeople, 3);
    EXPECT_TRUE(store->headStartStatus().lastWasDelta);

    StoreTestBundle stranger{"ABCDEF", {people[0].second}};
    // A readable file from another pairing gives a result with its one row unmatched; it does not
    // throw.
    const auto refused = store->importHeadStart(stranger.bytes());
    EXPECT_FALSE(refused.codeMatched);
    EXPECT_EQ(refused.unmatchedRows, 1);
    // Only the full bundle and the later delta left a report. The early delta and the stranger's
    // file left none.
    EXPECT_EQ(store->refreshReports().size(), 2u);

    try {
        // These bytes are valid JSON but no bundle, and such a file is reported by an exception.
        // The failure line after it runs only if the call returns normally.
        store->importHeadStart(Bytes{'{', '}'});
        ADD_FAILURE() << "an unreadable file was taken";
    } catch (const OrbitError& error) {
        EXPECT_EQ(error.kind(), OrbitError::Kind::badHeadStartFile);
    }
    testing::ScratchDir dir;
    EXPECT_THROW(store->importHeadStart(dir.path()), FileError);  // a folder is never read
    // Neither failed import added a report.
    EXPECT_EQ(store->refreshReports().size(), 2u);
}

TEST(StoreHeadStartImport, LegacyFiles) {
    // Builds a file in the older schema with one row whose key matches nobody, so the fingerprint
    // is the only thing that differs between the calls below.
    const auto legacy = [](const std::string& fingerprint) {
        const auto text =
            json::encode({{"schema", "plimsy-signals/0"},
                          {"salt_fingerprint", fingerprint},
                          {"generated_at", "2026-05-01T10:00:00"},
                          {"rows", json::Json::array({{{"h", std::string(32, 'a')}, {"calls", 1}}})}});
        return Bytes(text.begin(), text.end());
    };
    StoreHeadStartFixture fixture;  // no seed: a legacy file is not taken
    const auto unseeded = fixture.store->importHeadStart(legacy("00000000"));
    EXPECT_FALSE(unseeded.codeMatched);
    EXPECT_FALSE(unseeded.kind);
    auto store = seededStoreForImport();
    // With a seed the store recognizes the file as legacy and counts its row, but the fingerprint
    // still belongs to another code.
    const auto stranger = store->importHeadStart(legacy("00000000"));
    EXPECT_FALSE(stranger.codeMatched);
    EXPECT_EQ(stranger.kind, HeadStartPreview::Kind::legacy);
    EXPECT_EQ(stranger.unmatchedRows, 1);
    // A legacy file is tied to headStartCode through HeadStartScheme, not to the pairing code and
    // salt that the newer bundles use.
    const auto own = store->importHeadStart(legacy(HeadStartScheme::fingerprint(store->headStartCode())));
    EXPECT_TRUE(own.codeMatched);
    EXPECT_EQ(own.unmatchedRows, 1);
    // A matching code is enough for the import to count, even though its only row matched no one.
    EXPECT_TRUE(store->headStartStatus().imported);
    EXPECT_EQ(store->refreshReports().size(), 1u);
}

TEST(StoreHeadStartImport, ThreadsPinsUnsavedNumbersAndReportsWithoutSeed) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    const auto code = store.pairing().code;
    StoreTestBundle file{code, {"406-555-0101", "406-555-0102"}};
    // Two members have keys of people in the book and the third is a key nobody has, which gives
    // the 2 members and 1 outside the contacts checked below.
    HeadStartBundle::Thread walks{std::string(32, 'a'),
                                  "Walks",
                                  {file.key("406-555-0101"), file.key("406-555-0102"), std::string(32, 'f')},
                                  std::nullopt,
                                  4,
                                  true};
    // This member has no row in the bundle, so it can be matched only through the thread's own key
    // list.
    HeadStartBundle::Thread quiz{
        std::string(32, 'b'), std::nullopt, {file.key("406-555-0103")}, std::nullopt, 1, false};
    file.threads = std::vector<HeadStartBundle::Thread>{walks, quiz};
    // The first entry's key is the one derived from its number and is kept. The second's does not
    // fit its number, so just one of the two reaches unsavedNumbers.
    file.unsaved = std::vector<HeadStartBundle::Unsaved>{
        {"+14065559001", file.key("+14065559001"), 5, 2, {walks.id}, "2026-05-01"},
        {"+14065559002", std::string(32, 'c'), 1, 1, {}, std::nullopt},  // key of another pairing
    };
    file.top150 = std::vector<std::vector<std::string>>{{file.key("406-555-0101")}};
    const auto result = store.importHeadStart(file.bytes());
    EXPECT_EQ(result.threads, 2);
    EXPECT_FALSE(result.rankCheck);  // no rank check without a seed
    EXPECT_FALSE(store.lastRankCheck());
    const auto numbers = store.unsavedNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].id, "+14065559001");
    EXPECT_EQ(numbers[0].msgs, 5);

    auto threads = store.groupThreads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0].id, walks.id);  // the Mac pinned it
    EXPECT_EQ(threads[0].members.size(), 2u);
    EXPECT_EQ(threads[0].notInContacts, 1);
    ASSERT_TRUE(store.threadJoinReasons());
    // Counts matched members over both threads: two in the first and one in the second.
    EXPECT_EQ(store.threadJoinReasons()->matched, 3);

    store.setThreadPinned(walks.id, true);  // as the Mac: nothing stored
    store.setThreadPinned(quiz.id, true);
    // The phone's choice wins over the Mac's without erasing it: the thread stays pinnedOnMac,
    // gains unpinnedOnPhone and ends up not pinned, so the other thread now sorts first.
    store.setThreadPinned(walks.id, false);
    threads = store.groupThreads();
    EXPECT_EQ(threads[0].id, quiz.id);
    EXPECT_TRUE(threads[0].pinnedOnPhone);
    EXPECT_FALSE(threads[1].pinned);
    EXPECT_TRUE(threads[1].pinnedOnMac);
    EXPECT_TRUE(threads[1].unpinnedOnPhone);

    // A person marked as the user stays named beside the thread, not among its members.
    const std::vector<std::string> membersBefore = store.groupThreads()[1].memberIDs();
    // This must stop the test when "s01" is missing, because the erase below would otherwise be
    // handed the end iterator.
    ASSERT_NE(std::find(membersBefore.begin(), membersBefore.end(), "s01"), membersBefore.end());
    store.markAsMe("s01");
    const GroupThread walksThread = store.groupThreads()[1];
    ASSERT_EQ(walksThread.id, walks.id);
    std::vector<std::string> others = membersBefore;
    others.erase(std::find(others.begin(), others.end(), "s01"));
    // Erasing one element keeps the rest in place, so this also checks that marking the user does
    // not reorder the other members.
    EXPECT_EQ(walksThread.memberIDs(), others);
    std::vector<std::string> named;
    for (const CrewMember& member : walksThread.alsoNamed) named.push_back(member.personID);
    EXPECT_EQ(named, (std::vector<std::string>{"s01"}));

    // With the import above this makes six. Reports are numbered from 1, listed newest first and
    // kept to five, so the ids run from 6 down to 2 and report 1 is gone.
    for (int n = 0; n < 5; ++n) store.importHeadStart(file.bytes());
    const auto reports = store.refreshReports();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].id, 6);
    EXPECT_EQ(reports[4].id, 2);
}

TEST(StoreHeadStartImport, RankCheckFromTheBundle) {
    auto store = seededStoreForImport();
    const auto people = lastQueuedPhones(*store, 2);
    StoreTestBundle file{store->pairing().code, {people[0].second, people[1].second}};
    // Two ranked entries, of which one is a person in the book and the other a key nobody has, so
    // the check finds an overlap of 1 of 2.
    file.top150 = std::vector<std::vector<std::string>>{{file.key(people[0].second)}, {std::string(32, 'e')}};
    const auto result = store->importHeadStart(file.bytes());
    ASSERT_TRUE(result.rankCheck);
    EXPECT_EQ(result.rankCheck->overlap, 1);
    EXPECT_EQ(result.rankCheck->of, 2);
    // The store keeps the check after the import, so it can be read later without the import's
    // result.
    EXPECT_EQ(store->lastRankCheck(), result.rankCheck);
}

TEST(StoreUnsavedPile, ChoicesThreadsAndRetirement) {
    StoreHeadStartFixture fixture;
    auto& store = *fixture.store;
    StoreTestBundle file{store.pairing().code, {"406-555-0103", "406-555-0108"}};
    // The thread has no name of its own, so the pile has to build one from its members. The last
    // key matches nobody, yet it still counts among the thread's 3 people.
    HeadStartBundle::Thread quiz{std::string(32, 'b'),
                                 std::nullopt,
                                 {file.key("406-555-0103"), file.key("406-555-0108"), std::string(32, 'f')},
                                 std::nullopt,
                                 1,
                                 false};
    file.threads = std::vector<HeadStartBundle::Thread>{quiz};
    file.unsaved = std::vector<HeadStartBundle::Unsaved>{
        {"+14065559001", file.key("+14065559001"), 5, 2, {quiz.id}, "2026-05-01"},
        {"+14065559002", file.key("+14065559002"), 3, 1, {}, std::nullopt},
        {"+14065559003", file.key("+14065559003"), 2, 1, {}, std::nullopt},
    };
    store.importHeadStart(file.bytes());
    // Asking only stamps the number and leaves it waiting, while deferring moves it to the other
    // list. Of the three numbers, two stay waiting and one is deferred.
    store.markUnsavedAsked("+14065559001");
    store.deferUnsaved("+14065559002");
    store.undeferUnsaved("nobody");  // makes no entry
    auto pile = store.unsavedPile();
    ASSERT_EQ(pile.waiting.size(), 2u);
    EXPECT_EQ(pile.waiting[0].id, "+14065559001");
    EXPECT_TRUE(pile.waiting[0].askedAt);
    ASSERT_EQ(pile.waiting[0].threads.size(), 1u);
    EXPECT_EQ(pile.waiting[0].threads[0].name, "Priya, Felix");  // given names of the matched
    EXPECT_EQ(pile.waiting[0].threads[0].people, 3);             // every member, matched or not
    ASSERT_EQ(pile.deferred.size(), 1u);
    EXPECT_EQ(pile.deferred[0].id, "+14065559002");
    EXPECT_EQ(store.unsavedPile(), pile);  // nothing saved: the same again

    // Saved to cards: the asked number's owner leads the queue (even when skipped); the other
    // number, written without its country code, is found through its key and just retires.
    const auto asked = *store.adoptSavedContact(ContactRecord{.phones = {"406 555 9001"}});
    store.skip(asked);
    store.adoptSavedContact(ContactRecord{.phones = {"(406) 555-9003"}});
    pile = store.unsavedPile();
    EXPECT_TRUE(pile.waiting.empty());
    // The deferred number was not saved to a card, so it outlives the two that were and is the one
    // left of the three.
    ASSERT_EQ(pile.deferred.size(), 1u);
    EXPECT_EQ(store.nextBatch(1).at(0).id, asked);
    EXPECT_EQ(store.unsavedNumbers().size(), 1u);
    // Taking the deferral back returns the number to the waiting list, which the two saved
    // contacts had emptied.
    store.undeferUnsaved("+14065559002");
    EXPECT_EQ(store.unsavedPile().waiting.size(), 1u);
}

}  // namespace store_headstart_test
}  // namespace plimsy
