// The LinkedIn engine over the tiny sample export: the switch, the snapshot, confirm-all and
// apply-all, rescoring that keeps answers given meanwhile, an export added over another one
// matched as the next start matches it, and the link sheet's searches.
#include "signals/linkedin/linkedin_mac_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_build.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/linkedin_matcher.h"
#include "signals/linkedin/linkedin_names.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_engine_test {

namespace fs = std::filesystem;
using testing::ScratchDir;
using Kind = SyncLinkedInAnswer::Kind;

// A state folder, the tiny export written beside it and the sample's phone people.
struct EngineWorld {
    // The order of these members matters: the store's folder lies under dir, and the engine is
    // built from the store and asks its switch through on. All three therefore come before the
    // engine and are destroyed after it.
    ScratchDir dir;
    SampleLinkedInExport sample;
    std::vector<LinkedInPhonePerson> people;
    LinkedInMacStore store{dir / "state"};
    // The engine asks the switch again when it is called, possibly from another thread as in the
    // rescoring test, so the flag is atomic.
    std::atomic<bool> on{true};
    LinkedInMacEngine engine{store, [this] { return on.load(); }};
    Date now;

    EngineWorld() {
        sample = writeLinkedInExport(dir / "export.zip", SampleSourceOptions::tiny(),
                                     SampleLinkedInOptions::tiny());
        // The time comes from the sample and not from the clock, so scores that depend on age come
        // out the same on whatever day the tests run.
        now = Date::since1970(sample.nowSeconds);
        for (const SampleLinkedInPhonePerson& p : sample.phonePeople) {
            LinkedInPhonePerson person;
            person.id = p.id;
            person.keys = p.keys;
            person.name = p.name;
            person.company = p.company;
            for (const std::string& email : p.emails) person.emails.insert(email);
            // A number without a recognisable area code adds nothing; from the others the person
            // keeps just the code.
            for (const std::string& phone : p.phones)
                if (auto code = LinkedInNames::areaCode(phone)) person.areaCodes.insert(*code);
            people.push_back(person);
        }
    }
    LinkedInSnapshot import() {
        // The archive is opened anew for every import, and its work folder lies under dir. The
        // empty last argument of the import means nobody listens to its steps.
        const LinkedInZip zip(dir / "export.zip", dir / "work");
        return engine.importArchive(zip, "export.zip", people, now, {});
    }
};

// A source that must never be read.
class EngineUntouchedSource final : public LinkedInArchiveSource {
public:
    std::vector<std::string> list() const override {
        // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
        // returned.
        ADD_FAILURE() << "read";
        return {};
    }
    void read(const std::string&, const std::function<void(std::string_view)>&) const override {
        ADD_FAILURE() << "read";
    }
};

TEST(LinkedInEngine, SwitchedOffTouchesNothingAndNoFileMeansAnEmptyOnSnapshot) {
    EngineWorld w;
    w.on = false;
    int steps = 0;
    EXPECT_EQ(w.engine.importArchive(EngineUntouchedSource(), "x.zip", w.people, w.now,
                                     [&steps](LinkedInImportStep) { ++steps; }),
              LinkedInSnapshot::off());
    // The import ends before its first step is reported, and the source, which fails the test when
    // read, is not touched.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(w.engine.confirmAll({}, w.now), 0);
    EXPECT_EQ(w.engine.snapshot(), LinkedInSnapshot::off());
    w.on = true;
    // On but without a file is a state of its own, different from off(), so a reader of the
    // snapshot must look at isOn and hasFile() separately.
    const LinkedInSnapshot empty = w.engine.snapshot();
    EXPECT_TRUE(empty.isOn);
    EXPECT_FALSE(empty.hasFile());
    w.engine.refresh(w.people, w.now);
    w.engine.rescore(w.now);
    // This covers the whole test: neither the calls made while off nor a refresh and a rescore
    // with nothing imported create the store.
    EXPECT_FALSE(w.store.exists());
}

// A rescore a year on stores every record as scoring it whole would, and only the records
// whose score changed reach the phone again.
TEST(LinkedInEngine, RescoreStoresTheNewScoresAndNewRevisionsOfExactlyTheChangedRecords) {
    EngineWorld w;
    w.import();
    const std::vector<LinkedInRecord> before = w.store.records();
    // Taken before the rescore, so that its mark separates the rows already sent from those the
    // rescore gives a new revision.
    const SyncLinkedInDelta full = *w.store.syncDelta(SyncLinkedInHello{});
    const Date later = w.now.adding(400 * 86'400.0);
    const LinkedInMatcher matcher(w.people, {});
    std::vector<LinkedInRecord> expected = before;
    std::set<std::string> changed;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Scoring copies of the records directly gives the result the engine has to reach, however
        // it decides which records need work.
        LinkedInBuild::score(expected[i], matcher, later);
        if (!(expected[i] == before[i])) changed.insert(expected[i].row.profileURL);
    }
    ASSERT_FALSE(changed.empty());
    // Were every record to change, an engine that rewrote them all would pass as well; some must
    // stay the same for the comparison of sent rows to mean anything.
    ASSERT_LT(changed.size(), expected.size());

    w.engine.rescore(later);
    EXPECT_EQ(w.store.records(), expected);
    SyncLinkedInHello hello;
    hello.mark = full.mark;
    // The count must equal the number of stored rows, because a phone that reports too few is sent
    // everything and the changed rows could not be told apart.
    hello.rows = static_cast<std::int64_t>(before.size());
    std::set<std::string> sent;
    const SyncLinkedInDelta next = *w.store.syncDelta(hello);
    for (const SyncLinkedInRow& row : next.rows) sent.insert(row.profileURL);
    EXPECT_EQ(sent, changed);
}

// The page hands the engine the people list it holds itself: the engine rescores with that list
// rather than keeping a copy of every phone person beside it.
TEST(LinkedInEngine, ARefreshKeepsThePagesPeopleListForRescoring) {
    EngineWorld w;
    w.import();
    auto people = std::make_shared<const std::vector<LinkedInPhonePerson>>(w.people);
    w.engine.refresh(people, w.now);
    // One owner is this test and the other is the engine; had the engine copied the list, the
    // count would be 1.
    EXPECT_EQ(people.use_count(), 2);
    const Date later = w.now.adding(400 * 86'400.0);
    const LinkedInMatcher matcher(*people, {});
    // Read after the refresh, so that whatever it stored is part of the starting point.
    std::vector<LinkedInRecord> expected = w.store.records();
    for (LinkedInRecord& record : expected) LinkedInBuild::score(record, matcher, later);
    w.engine.rescore(later);
    EXPECT_EQ(w.store.records(), expected);
}

TEST(LinkedInEngine, SnapshotOfTheTinyExport) {
    EngineWorld w;
    std::vector<LinkedInImportStep> steps;
    const LinkedInZip zip(w.dir / "export.zip", w.dir / "work");
    LinkedInSnapshot snap = w.engine.importArchive(zip, "export.zip", w.people, w.now,
                                                   [&](LinkedInImportStep s) { steps.push_back(s); });
    EXPECT_EQ(steps,
              (std::vector<LinkedInImportStep>{LinkedInImportStep::readingArchive,
                                               LinkedInImportStep::matching, LinkedInImportStep::saving}));
    const auto total = static_cast<std::int64_t>(w.sample.connections.size());
    ASSERT_EQ(static_cast<std::int64_t>(snap.rows.size()), total);
    EXPECT_EQ(snap.counts.connections, total);
    EXPECT_TRUE(snap.summary);
    EXPECT_FALSE(snap.toConfirm.empty());

    // A row's id is its profile URL, which is also what answer and reconnect take.
    const std::string url = snap.rows[0].id();
    w.engine.answer(Kind::archive, url, std::nullopt, w.now);
    w.engine.reconnect("  old  team ", {url}, w.now);
    // A snapshot is a value fixed when it was taken, so it has to be fetched again to show the two
    // changes.
    snap = w.engine.snapshot();
    // Archiving moves a connection out of this count and into archived, so the two still add up to
    // the total.
    EXPECT_EQ(snap.counts.connections, total - 1);
    EXPECT_EQ(snap.counts.archived, 1);
    ASSERT_EQ(snap.archived.size(), 1u);
    EXPECT_EQ(snap.archived[0].id(), url);
    ASSERT_EQ(snap.reasons.size(), 1u);
    // The reason counts although its only person has just been archived, and its spaces are tidied
    // to "old team".
    EXPECT_EQ(snap.reasons[0], (LinkedInReasonCount{"old team", 1}));
    // The map leads from a contact key to a position in rows, and only for rows that are matched
    // and not archived. Code that reorders or filters rows would have to rebuild it.
    for (const auto& [key, position] : snap.rowByKey) {
        const LinkedInRecord& record = snap.rows[static_cast<std::size_t>(position)].record;
        EXPECT_FALSE(record.row.archived);
        EXPECT_NE(record.row.match.kind, LinkedInMatch::Kind::none);
        // row() takes several keys and passes over unknown ones, so one key in the map is enough
        // to find the person.
        EXPECT_EQ(snap.row({"no-such-key", key})->id(), record.row.profileURL);
    }
    EXPECT_FALSE(snap.row({"no-such-key"}));
}

TEST(LinkedInEngine, RowByKeyPrefersConfirmedThenTheFirstLikely) {
    ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    LinkedInMacEngine engine(store, [] { return true; });
    const auto record = [](const std::string& slug, LinkedInMatch match, std::vector<std::string> keys) {
        LinkedInRow row;
        row.profileURL = "https://www.linkedin.com/in/" + slug;
        row.name = slug;
        row.match = std::move(match);
        LinkedInRecord out =
            LinkedInRecord::make(std::move(row), std::move(keys), {}, false, 0, 0, std::nullopt);
        return out;
    };
    LinkedInRecord archived = record("a", LinkedInMatch::confirmed("k1"), {"k1"});
    archived.row.archived = true;
    store.replace({archived, record("b", LinkedInMatch::likely("k1"), {"k1", "k2"}),
                   record("c", LinkedInMatch::likely("k2"), {"k2"}),
                   record("d", LinkedInMatch::confirmed("k1"), {"k1"}),
                   record("e", LinkedInMatch::rejected("k3"), {"k3"})});
    const LinkedInSnapshot snap = engine.snapshot();
    // The result is dereferenced unchecked, so this helper is only for keys that must be present;
    // the absent k3 is looked up in the map instead.
    const auto urlOf = [&snap](const std::string& key) { return snap.row({key})->id(); };
    // Three rows claim k1. The first, a, is confirmed but archived and so left out; d is confirmed
    // and beats b, which is only likely, although b comes earlier.
    EXPECT_EQ(urlOf("k1"), "https://www.linkedin.com/in/d");
    // Both claimants of k2 are likely, so the earlier row, b, has it.
    EXPECT_EQ(urlOf("k2"), "https://www.linkedin.com/in/b");
    EXPECT_FALSE(snap.rowByKey.count("k3"));
}

TEST(LinkedInEngine, ConfirmAllApplyAllAndAnAnswerDuringARescore) {
    EngineWorld w;
    LinkedInSnapshot snap = w.import();
    // With nothing to confirm, the counts below would agree at zero and prove nothing.
    ASSERT_FALSE(snap.toConfirm.empty());
    std::vector<LinkedInListRow> mixed = snap.toConfirm;
    for (const LinkedInListRow& row : snap.rows)
        if (row.record.row.match.kind != LinkedInMatch::Kind::likely) mixed.push_back(row);
    // The list also holds rows that are not likely matches; they are passed over and not counted,
    // so the result equals the size of toConfirm.
    EXPECT_EQ(w.engine.confirmAll(mixed, w.now), static_cast<std::int64_t>(snap.toConfirm.size()));
    snap = w.engine.snapshot();
    EXPECT_TRUE(snap.toConfirm.empty());
    // Repeating the call is harmless: no likely row is left, so it confirms none.
    EXPECT_EQ(w.engine.confirmAll(snap.rows, w.now), 0);

    LinkedInApplyAll plan;
    plan.confirm = {snap.rows[0]};
    LinkedInUpdateAsk ask;
    ask.choices = {{"title", "replace"}};
    ask.askedAt = w.now;
    plan.updates = {{snap.rows[0].id(), ask}, {snap.rows[1].id(), ask}};
    // Row 0 stands both under confirm and under updates, yet the count is 2 and not 3; the
    // confirmAll before this already found nothing left to confirm.
    EXPECT_EQ(w.engine.applyAll(plan, w.now), 2);
    EXPECT_EQ(w.engine.snapshot().updateAsked.size(), 2u);

    // Answers given while rescores run are all kept.
    std::atomic<bool> done{false};
    std::thread rescoring([&] {
        while (!done) w.engine.rescore(w.now);
    });
    // The answers go straight to the store while the other thread rescores through the engine. A
    // rescore that wrote back a record read before its answer would undo the archiving, and the
    // final count would fall short.
    for (const LinkedInListRow& row : snap.rows)
        w.store.answerOnMac(Kind::archive, row.id(), std::nullopt, w.now.adding(60));
    // The flag must be set before the join, or the loop in the other thread would never end.
    done = true;
    rescoring.join();
    EXPECT_EQ(w.engine.snapshot().counts.archived, static_cast<std::int64_t>(snap.rows.size()));
}

// An export of nothing but its connections, held in memory.
class EngineConnectionsOnly final : public LinkedInArchiveSource {
public:
    // Rows are given without the header and need its seven fields: "Ann,Lee,(address),,Globex,,"
    // leaves email, position and connection date empty.
    explicit EngineConnectionsOnly(std::string rows)
        : csv_("First Name,Last Name,URL,Email Address,Company,Position,Connected On\n" + std::move(rows)) {}
    std::vector<std::string> list() const override { return {"Connections.csv"}; }
    void read(const std::string& name, const std::function<void(std::string_view)>& body) const override {
        // The whole text is handed over in one piece; for another name the body is not called at
        // all.
        if (name == "Connections.csv") body(csv_);
    }

private:
    std::string csv_;
};

// A second export adds namesakes to the first one's connections and the first one's to its
// own: a name is unique only when no stored connection shares it, so what the import shows is
// what the refresh at the next start finds, and that refresh changes nothing.
TEST(LinkedInEngine, AnExportAddedOverAnotherShowsWhatARestartShows) {
    // Cy Po has no company, so only the name can match that person.
    const std::vector<LinkedInPhonePerson> people{
        {"p1", {"k1"}, "Ann Lee", "Acme", {}, {}, std::nullopt, 0, 0},
        {"p2", {"k2"}, "Bo Ray", "Acme", {}, {}, std::nullopt, 0, 0},
        {"p3", {"k3"}, "Cy Po", "", {}, {}, std::nullopt, 0, 0}};
    const Date now = Date::since1970(1'700'000'000);
    ScratchDir dir;
    std::vector<LinkedInRecord> imported;
    LinkedInCounts counts;
    {
        LinkedInMacStore store(dir / "state");
        LinkedInMacEngine engine(store, [] { return true; });
        // Alone, each export's names are unique: Ann Lee and Cy Po by name alone, Bo Ray at Acme
        // confirmed without asking.
        const LinkedInSnapshot first =
            engine.importArchive(EngineConnectionsOnly("Ann,Lee,https://www.linkedin.com/in/ann1,,Globex,,\n"
                                                       "Bo,Ray,https://www.linkedin.com/in/bo1,,Acme,,\n"),
                                 "first.zip", people, now, {});
        // Ann Lee is at Globex in the export and at Acme in the phone, so she counts as in the
        // phone but is not confirmed; Bo Ray is the one confirmed.
        EXPECT_EQ(first.counts.inPhone, 2);
        EXPECT_EQ(first.counts.confirmed, 1);
        counts = engine
                     .importArchive(EngineConnectionsOnly("Ann,Lee,https://www.linkedin.com/in/ann2,,Acme,,\n"
                                                          "Bo,Ray,https://www.linkedin.com/in/bo2,,,,\n"
                                                          "Cy,Po,https://www.linkedin.com/in/cy,,,,\n"),
                                    "second.zip", people, now, {})
                     .counts;
        // Read while the first store is still open and kept outside the block, to be compared with
        // what the second store holds.
        imported = store.records();
    }
    // Now two connections carry each of Ann Lee and Bo Ray: only the two at Acme stay matched,
    // and neither is confirmed without asking; Cy Po is still unique.
    EXPECT_EQ(counts.connections, 5);
    // The three are ann2 and bo1, both at Acme, and cy; ann1 at Globex and bo2 without a company
    // lose their match.
    EXPECT_EQ(counts.inPhone, 3);
    // The first import had confirmed bo1, so adding a namesake also takes back a confirmation that
    // was made without asking.
    EXPECT_EQ(counts.confirmed, 0);

    // A new store and engine open the same folder after the first pair was destroyed with its
    // block, so only what was written to disk carries over.
    LinkedInMacStore store(dir / "state");
    LinkedInMacEngine engine(store, [] { return true; });
    // Reduces a record to its match kind, person and automatic flag, so that a wrong match shows
    // up by address before the comparison of whole records.
    const auto matches = [](const std::vector<LinkedInRecord>& records) {
        std::map<std::string, std::string> out;
        for (const LinkedInRecord& record : records)
            out[record.row.profileURL] = std::to_string(static_cast<int>(record.row.match.kind)) + " " +
                                         record.row.match.personID + (record.row.matchAuto ? " auto" : "");
        return out;
    };
    EXPECT_EQ(engine.refresh(people, now).counts, counts);
    const std::vector<LinkedInRecord> restarted = store.records();
    EXPECT_EQ(matches(restarted), matches(imported));
    EXPECT_TRUE(restarted == imported);
}

// The phone's people read while an export is still being read (the application imports as it
// starts, before the people are read): its connections end up matched against them, whichever
// step of the import the people came at, as an import given them from the start matches them.
TEST(LinkedInEngine, PeopleReadDuringAnImportAreTheOnesItsConnectionsAreMatchedAgainst) {
    const auto matches = [](const LinkedInSnapshot& snapshot) {
        std::map<std::string, std::string> out;
        for (const LinkedInListRow& row : snapshot.rows)
            out[row.id()] = std::to_string(static_cast<int>(row.row().match.kind)) + " " +
                            row.row().match.personID + (row.row().matchAuto ? " auto" : "");
        return out;
    };
    std::map<std::string, std::string> expected;
    {
        EngineWorld w;
        const LinkedInSnapshot given = w.import();
        // Without this, an import that matched nobody would make the expected map trivial and the
        // loop below could pass on unmatched rows.
        ASSERT_FALSE(given.toConfirm.empty());
        expected = matches(given);
    }
    for (const LinkedInImportStep readAt :
         {LinkedInImportStep::readingArchive, LinkedInImportStep::matching, LinkedInImportStep::saving}) {
        SCOPED_TRACE(static_cast<int>(readAt));
        // Each step gets its own world, so people or matches left over from the step before can't
        // help it.
        EngineWorld w;
        const LinkedInZip zip(w.dir / "export.zip", w.dir / "work");
        // The import itself is given no people, so the matches below can only come from the
        // refresh made in the step callback.
        const LinkedInSnapshot imported =
            w.engine.importArchive(zip, "export.zip", {}, w.now, [&](LinkedInImportStep step) {
                // The refresh runs while importArchive is still in progress, so the engine has to
                // accept being called from its own callback. At the saving step matching has
                // already been announced, and the connections still have to be matched with the
                // new people.
                if (step == readAt) w.engine.refresh(w.people, w.now);
            });
        EXPECT_FALSE(imported.toConfirm.empty());
        // The snapshot returned by the import must already show the matches, not only one fetched
        // afterwards.
        EXPECT_EQ(matches(imported), expected);
        EXPECT_EQ(matches(w.engine.snapshot()), expected);
    }
}

TEST(LinkedInEngine, AlternativesAndSearch) {
    std::vector<LinkedInPhonePerson> people(4);
    people[0] = {"p0", {"k0"}, "Ann Lee", "Acme", {}, {}, std::nullopt, 0, 0};
    people[1] = {"p1", {"k1"}, "Ann Lee", "Beta", {}, {}, std::nullopt, 0, 0};
    people[2] = {"p2", {"k2"}, "Ann Lee", "", {}, {}, std::nullopt, 0, 0};
    people[3] = {"p3", {"k3"}, "Zoë ÅSTRÖM", "Lee Corp", {}, {}, std::nullopt, 0, 0};
    LinkedInRow row;
    row.name = "Ann Lee";
    row.match = LinkedInMatch::likely("p0");
    LinkedInListRow listed(LinkedInRecord::make(row, {}, {"p2"}, false, 0, 0, std::nullopt));
    ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    LinkedInMacEngine engine(store, [] { return true; });
    const auto ids = [](const std::vector<LinkedInPhonePerson>& found) {
        std::vector<std::string> out;
        for (const auto& p : found) out.push_back(p.id);
        return out;
    };
    // Three people are called Ann Lee: p0 is the current match and p2 is listed in the record's
    // third argument, so both are left out and p1 remains.
    EXPECT_EQ(ids(engine.alternatives(listed, people, 5)), std::vector<std::string>{"p1"});
    // A limit of 0 gives no alternatives, whereas for search it means no limit, as the "ann" case
    // with 0 shows by finding all three.
    EXPECT_TRUE(engine.alternatives(listed, people, 0).empty());
    struct Case {
        std::string query;
        int limit;
        std::vector<std::string> found;
    };
    // Query words match the start of words in the name, ignoring case and accents, so "zoe astr"
    // finds Zoë ÅSTRÖM. "corp" finds nobody because companies are not searched, and a limit of 2
    // keeps the first two in list order.
    for (const Case& c : std::vector<Case>{{"   ", 5, {}},
                                           {"zoe astr", 5, {"p3"}},
                                           {" ann\t", 2, {"p0", "p1"}},
                                           {"ann", 0, {"p0", "p1", "p2"}},
                                           {"corp", 5, {}}})
        EXPECT_EQ(ids(LinkedInMacEngine::search(c.query, people, c.limit)), c.found) << c.query;
}

}  // namespace linkedin_engine_test
}  // namespace plimsy
