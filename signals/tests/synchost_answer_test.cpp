/*
 * Drives a MacSyncHost in process, with no network: the cases call delta, applyPush,
 * macChangesAnswered, acknowledged and warm directly, in the order a session would. They check the
 * answer together with what the host keeps: issued marks, the mirror, read counters, the status
 * and the files in its state folder. AnswerFixture owns one host over a scratch folder and lets a
 * case move the clock, take away disk access and see which callbacks fired. Most cases pair first,
 * because an unpaired host refuses both a hello and a push. Cases about locks run their work
 * through finishesSoon, which turns a deadlock into a failed run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "people/base/atomic_file.h"
#include "people/handles/handle_key.h"
#include "people/sync/records/sync_digest.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/read_failure_words.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace synchost_answer_test {

// The instant the tiny sample was taken.
const Date sampleNow = Date::since1970(978'307'200.0 + 770'472'000.0);

// A LinkedIn store kept in memory. Setting throwsDelta breaks syncDelta alone, so a case can lose
// the LinkedIn part of an answer while outreachBook still supplies the book.
class FakeLinkedIn : public LinkedInHostStore {
public:
    bool throwsDelta = false;
    std::function<void()> during;  // runs inside every call, to prove no host lock is held
    OutreachBook book;
    // Merges are only counted: the incoming book is dropped and `book` stays as the case set it.
    int merges = 0;

    std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello&) override {
        if (during) during();
        if (throwsDelta) throw Error("database is locked");
        SyncLinkedInDelta part;
        part.mark = "li-1";
        return part;
    }
    OutreachBook outreachBook(Date, const Calendar&) override {
        if (during) during();
        return book;
    }
    void mergeOutreachBook(const OutreachBook&, Date, const Calendar&) override { ++merges; }
    // Runs the change on `book` itself, so its effect stays, and passes the change's undo back.
    OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change, Date,
                                    const Calendar&) override {
        return change(book);
    }
};

OutreachBook oneTopic() {
    OutreachBook book;
    book.topics["t1"] = OutreachTopic{"t1", "Old team", 7, sampleNow, sampleNow};
    return book;
}

// One host with everything it reads from. The clock and access lambdas go through `this`, so
// assigning `now` or `accessState` takes effect at the host's next call, and the fixture must stay
// where it was built. `dir` is declared first and so destroyed last: the folder outlives the host.
struct AnswerFixture {
    plimsy::testing::ScratchDir dir;
    Date now = sampleNow;
    std::shared_ptr<SyncSecretsStore> store = std::make_shared<MemorySyncSecretsStore>();
    FullDiskAccess::State accessState = FullDiskAccess::State::granted;
    std::unique_ptr<MacSyncHost> host;
    std::vector<std::string> calls;  // callbacks in the order they fired
    SyncSecrets secrets;

    // With withSource false the "src" folder is never made. That suits cases that must not read at
    // all, and those that want a read to fail.
    explicit AnswerFixture(bool withSource = true) {
        if (withSource) generateSampleSource(dir / "src", SampleSourceOptions::tiny());
        host = std::make_unique<MacSyncHost>(
            dir / "state", store, [this] { return MacSources::locate(dir / "src"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [this] { return accessState; });
        // A case that assigns its own callback replaces these, and `calls` then no longer records
        // that kind.
        host->onStatusChanged = [this] { calls.push_back("status"); };
        host->onPinsChanged = [this](const std::set<std::int64_t>&) { calls.push_back("pins"); };
    }
    // The secrets are kept because marks() and editMirror() need them to load what the host stored
    // for this pairing. Call it before either of those.
    void pair(std::optional<std::int64_t> version = 7) { secrets = host->completePairing(now, version); }
    SyncHello hello(std::int64_t v, SyncWants wants, std::optional<std::string> mark = std::nullopt) const {
        return SyncHello(v, std::move(mark), std::nullopt, std::nullopt, std::nullopt, wants, now);
    }
    MacSyncMarks marks() {
        IoMutexLock guard(host->lock());
        return host->loadMarks(secrets);
    }
    SyncMirror mirror() { return *host->mirrorSnapshot(); }
    // Loads, edits and saves under one hold of the host's lock, so no other change can slip in
    // between and be overwritten. A stored mirror must exist already, since the result is
    // dereferenced unchecked. The ASSERT leaves only this function: the calling case goes on after
    // a failed save.
    void editMirror(const std::function<void(SyncMirror&)>& edit) {
        IoMutexLock guard(host->lock());
        SyncMirror m = *host->loadMirror(secrets);
        edit(m);
        ASSERT_TRUE(host->saveMirror(m, secrets));
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    // Folders are removed in the background, so this waits for that to finish before looking;
    // otherwise a folder on its way out would count as left behind. Only names beginning with
    // "sync-" count, and a work folder that was never made gives false, because the iterator is
    // then empty.
    bool workFoldersLeft() const {
        WorkFolderRemoval::waitUntilIdle();
        std::error_code ignored;
        for (auto& entry : fs::directory_iterator(dir / "work", ignored))
            if (entry.path().filename().string().rfind("sync-", 0) == 0) return true;
        return false;
    }
};

// A friend on hold, placed by the phone under a single key. Cases vary only the key, the ring and
// the time.
SyncPlacement placement(const std::string& key, Ring ring, Date at) {
    return SyncPlacement({key}, Layer::friend_, ring, Pull::hold, at, SyncDevice::phone);
}

// Runs `work` on another thread and fails the test run outright when it does not finish:
// a lock held where it must not be shows up as a hang otherwise.
template <class Work>
void finishesSoon(Work work, const char* what) {
    // The future of std::async waits for its thread when destroyed, so returning after a timeout
    // would hang just the same.
    auto done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(plimsy::testing::waitDeadline()) == std::future_status::timeout) {
        ADD_FAILURE() << what << " did not finish: a lock is held";
        // Leaves at once without running destructors, which would wait for the stuck thread.
        std::_Exit(1);
    }
    // Rethrows here whatever `work` threw, so an exception fails the calling case and is not lost
    // on the other thread.
    done.get();
}

// One row per way a hello can be answered, by what it wants, the mark it carries and the disk
// access. Each row gets a fresh fixture, so marks and reads of one row cannot leak into the next.
TEST(SynchostDelta, BranchesOfAHello) {
    enum class Mark { none, known, unknown };
    struct Case {
        const char* name;
        SyncWants wants;
        Mark mark;
        FullDiskAccess::State access;
        bool withoutSignals;
        bool cantRead;  // SyncHostCantRead(fullDiskAccess) expected
        // Expected of the answer: a bundle is present, its rows are not empty, the full and
        // threadsOnly flags, and whether the host issues a new mark.
        bool bundle, rows, full, threadsOnly, issues;
    };
    const auto granted = FullDiskAccess::State::granted, missing = FullDiskAccess::State::missing;
    // Wants neither rows nor threads, so the host has nothing to read: no bundle comes, the read
    // count stands still and no mark is issued.
    const SyncWants neither{false, false, true, false, false};
    // An unknown mark is answered like no mark at all, in full. With a known mark and nothing new
    // in the databases the bundle comes without rows, yet a new mark is issued. The share sheet
    // gets threads only and issues none.
    const Case cases[] = {
        {"app, no mark", SyncWants::app(), Mark::none, granted, false, false, true, true, true, false, true},
        {"app, unknown mark", SyncWants::app(), Mark::unknown, granted, false, false, true, true, true, false,
         true},
        {"app, known mark", SyncWants::app(), Mark::known, granted, false, false, true, false, false, false,
         true},
        {"share, no mark", SyncWants::shareSheet(), Mark::none, granted, false, false, true, false, false,
         true, false},
        {"share, known mark", SyncWants::shareSheet(), Mark::known, granted, false, false, true, false, false,
         true, false},
        {"neither rows nor threads", neither, Mark::none, granted, false, false, false, false, true, false,
         false},
        {"no access", SyncWants::app(), Mark::none, missing, false, true, false, false, false, false, false},
        {"no access, answers without", SyncWants::app(), Mark::none, missing, true, false, false, false,
         false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerFixture f;
        f.pair();
        std::optional<std::string> mark;
        // A known mark has to come from this host, so a first hello fetches one. That hello itself
        // leaves one mark and one read, which is why the counts to compare with are taken further
        // down.
        if (c.mark == Mark::known) mark = f.host->delta(f.hello(7, SyncWants::app()), f.now).macMark;
        if (c.mark == Mark::unknown) mark = "no-such-mark";
        f.host->answersWithoutSignals = [&] { return c.withoutSignals; };
        {
            IoMutexLock guard(f.host->lock());
            // Plants an earlier read problem, so that the checks below can tell an answer that
            // clears it from one that leaves it standing.
            f.host->lastCantRead = SyncReadProblem::other;
        }
        f.accessState = c.access;
        const auto marksBefore = f.marks().order.size();
        const auto readsBefore = f.host->readCache().stats().reads;

        // Without access, and without leave to answer without signals, the hello fails, and the
        // planted `other` gives way to fullDiskAccess in the status.
        if (c.cantRead) {
            EXPECT_THROW(f.host->delta(f.hello(7, c.wants, mark), f.now), SyncHostCantRead);
            EXPECT_EQ(f.host->status().cantRead, SyncReadProblem::fullDiskAccess);
            continue;
        }
        SyncDelta d = f.host->delta(f.hello(7, c.wants, mark), f.now);
        EXPECT_EQ(d.bundle.has_value(), c.bundle);
        if (d.bundle) {
            EXPECT_EQ(!d.bundle->rows.empty(), c.rows);
            EXPECT_TRUE(d.bundle->threads && !d.bundle->threads->empty());
            // Only a known mark gives the bundle a starting point. The share sheet without a mark
            // has none here because this host has issued no mark yet.
            EXPECT_EQ(d.bundle->since.has_value(), c.mark == Mark::known);
        }
        EXPECT_EQ(d.full, c.full);
        EXPECT_EQ(d.threadsOnly, c.threadsOnly);
        EXPECT_EQ(f.marks().order.size(), marksBefore + (c.issues ? 1 : 0));
        if (!c.issues) {
            // An answer that issues no mark hands back the one the hello carried, or an empty
            // string when it carried none, so the phone's place does not move.
            EXPECT_EQ(d.macMark, mark.value_or(""));
        }
        // A bundle costs exactly one read through the cache; an answer without one costs none.
        EXPECT_EQ(f.host->readCache().stats().reads, readsBefore + (c.bundle ? 1 : 0));
        // Only a read, or an answer without signals, clears an earlier read problem.
        EXPECT_EQ(f.host->status().cantRead.has_value(), !c.bundle && !c.withoutSignals);
        // The book counts go only to a hello that wants both rows and push, and only while access
        // is granted: the row that answers without signals gets none, though it wants the same
        // parts.
        const bool appParts = c.wants.rows && c.wants.push;
        EXPECT_EQ(d.bookCounts.has_value(), appParts && c.access == granted);
        EXPECT_EQ(d.stars.empty(), true);
    }
}

// The second hello carries no mark, yet its bundle has a `since`: the host falls back on the mark
// it issued to the application's hello just before. The mark count stays at 1, so the
// application's next hello still gets the new rows.
TEST(SynchostDelta, ShareSheetWithoutMarkReadsFromTheNewestMarkIssued) {
    AnswerFixture f;
    f.pair();
    f.host->delta(f.hello(7, SyncWants::app()), f.now);
    appendMessages(f.dir / "src", 5, 3);
    // The share sheet sees the new rows' threads; no mark moves and no row travels.
    SyncDelta d = f.host->delta(f.hello(7, SyncWants::shareSheet()), f.now);
    ASSERT_TRUE(d.bundle);
    EXPECT_TRUE(d.bundle->since);
    EXPECT_TRUE(d.bundle->rows.empty());
    EXPECT_EQ(f.marks().order.size(), 1u);
}

// The refusal must come before any read. There is no source folder here, and the read count of 0
// shows that the host did not even try. The hello is caught by hand because the refusal inside the
// error matters, not just its type.
TEST(SynchostDelta, WithoutPairingRefusedAndNothingRead) {
    AnswerFixture f(false);
    try {
        f.host->delta(f.hello(7, SyncWants::app()), f.now);
        FAIL();
    } catch (const SyncProtocolError& error) {
        EXPECT_EQ(error.refusal(), SyncRefusal::unknownPairing());
    }
    EXPECT_THROW(f.host->applyPush(SyncPush("e", 1, {}, {}, {}), f.now), SyncProtocolError);
    EXPECT_EQ(f.host->readCache().stats().reads, 0);
}

TEST(SynchostDelta, ReadFailuresAreRecordedOnceAndLeaveNothingBehind) {
    AnswerFixture f;
    f.pair();
    // Overwrites the database with bytes that are no database. Its write-ahead log is removed
    // next, so no pages of the old database lie beside the spoiled file.
    writeFileAtomically(f.dir / "src" / "Messages" / "chat.db", std::string(4096, 'x'));
    fs::remove(f.dir / "src" / "Messages" / "chat.db-wal");
    f.calls.clear();
    // The second round meets the same problem again: it must throw again but not announce the
    // status again.
    for (int i = 0; i < 2; ++i) {
        try {
            f.host->delta(f.hello(7, SyncWants::app()), f.now);
            FAIL();
        } catch (const SyncHostCantRead& error) {
            EXPECT_EQ(error.problem(), SyncReadProblem::other);
        }
    }
    EXPECT_EQ(f.count("status"), 1);  // the same problem twice tells the status once
    EXPECT_EQ(f.host->status().cantRead, SyncReadProblem::other);
    EXPECT_FALSE(f.workFoldersLeft());
    // A failed read must issue no mark; a later hello from such a mark would skip rows the phone
    // never received.
    EXPECT_TRUE(f.marks().order.empty());
    // Taken from another thread, this shows that the failed reads let go of the cache while their
    // exceptions passed through.
    finishesSoon([&] { f.host->readCache().lock(); }, "taking the read cache");

    // The same with no source at all: the hello fails as one that cannot read, and the work folder
    // is either absent or empty afterwards.
    AnswerFixture empty(false);
    empty.pair();
    EXPECT_THROW(empty.host->delta(empty.hello(7, SyncWants::app()), empty.now), SyncHostCantRead);
    WorkFolderRemoval::waitUntilIdle();
    EXPECT_FALSE(fs::exists(empty.dir / "work") && !fs::is_empty(empty.dir / "work"));
}

// A read that fails for a cause the user can mend says which, while the last good read stays:
// a work folder that cannot take the copies, and a Messages database that is damaged.
TEST(SynchostDelta, AReadThatFailsForACauseTheUserCanMendNamesItAndKeepsTheLastRead) {
    struct Case {
        std::string what;
        std::function<void(const fs::path& messages)> spoil;
        std::vector<std::string> words;  // each in the status's words
    };
    // Halves the file from the end, so its beginning still looks like a database while later pages
    // are gone. The side files go first, so that they cannot fill in for the missing pages.
    const auto truncate = [](const fs::path& messages) {
        for (const char* part : {"-wal", "-shm"}) fs::remove(messages.native() + part);
        fs::resize_file(messages, fs::file_size(messages) / 2);
    };
    // Puts a directory where the database file was, so there is something at the path but nothing
    // to open.
    const auto folder = [](const fs::path& messages) {
        for (const char* part : {"", "-wal", "-shm"}) fs::remove(messages.native() + part);
        fs::create_directory(messages);
    };
    const auto full = [](const fs::path&) {
        // The work folder takes no copy: the disk is full.
        ReadOnlyDatabase::setPartCopier([](const fs::path&, const fs::path&) {
            return std::optional<CopyFailure>(CopyFailure{ENOSPC, false});
        });
    };
    const std::vector<Case> cases = {
        {"truncated", truncate, {"couldn't read chat.db", "damaged"}},
        {"a folder", folder, {"couldn't read chat.db", "damaged"}},
        {"work folder full", full, {"out of space", "It needs ", " free there"}},
    };
    for (const Case& c : cases) {
        AnswerFixture f;
        f.pair();
        // A good read first: it gives the people count that must survive the failure, and the
        // words about what was kept depend on it.
        f.host->delta(f.hello(7, SyncWants::app()), f.now);
        const MacSyncStatus before = f.host->status();
        ASSERT_TRUE(before.people) << c.what;
        const fs::path messages = f.dir / "src" / "Messages" / "chat.db";
        appendMessages(f.dir / "src", 5, 3);  // the next read copies Messages again
        c.spoil(messages);
        EXPECT_THROW(f.host->delta(f.hello(7, SyncWants::app()), f.now), SyncHostCantRead) << c.what;
        // The copier is set for the whole process, so it is put back before the ASSERT below can
        // leave the case; otherwise later cases would find the disk full too.
        ReadOnlyDatabase::setPartCopier(nullptr);

        const MacSyncStatus status = f.host->status();
        EXPECT_EQ(status.cantRead, SyncReadProblem::other) << c.what;
        ASSERT_TRUE(status.cantReadWords) << c.what;
        for (const std::string& word : c.words)
            EXPECT_NE(status.cantReadWords->find(word), std::string::npos)
                << c.what << ": " << *status.cantReadWords;
        // Only the full disk concerns the work folder, so only its words must name that folder's
        // path, where the user has to make room.
        if (c.what == "work folder full")
            EXPECT_NE(status.cantReadWords->find((f.dir / "work").string()), std::string::npos)
                << *status.cantReadWords;
        EXPECT_NE(status.cantReadWords->find("What was read before is kept."), std::string::npos)
            << *status.cantReadWords;
        // The status still shows the count of the last good read; a failed read neither clears nor
        // replaces it.
        EXPECT_EQ(status.people, before.people) << c.what;
        EXPECT_FALSE(f.workFoldersLeft()) << c.what;
    }
}

// The first read to fail for a new phone keeps nothing: its words say why, and no more.
TEST(SynchostDelta, AFirstReadThatFailsClaimsNothingWasKept) {
    AnswerFixture f;
    f.pair();
    const fs::path messages = f.dir / "src" / "Messages" / "chat.db";
    for (const char* part : {"-wal", "-shm"}) fs::remove(messages.native() + part);
    // The same damage as in the case above, but with no good read before it.
    fs::resize_file(messages, fs::file_size(messages) / 2);
    EXPECT_THROW(f.host->delta(f.hello(7, SyncWants::app()), f.now), SyncHostCantRead);
    const MacSyncStatus status = f.host->status();
    ASSERT_TRUE(status.cantReadWords);
    EXPECT_NE(status.cantReadWords->find("damaged"), std::string::npos) << *status.cantReadWords;
    // Looks for a piece of "What was read before is kept.", the sentence that the case above
    // requires and that would be untrue here.
    EXPECT_EQ(status.cantReadWords->find("read before"), std::string::npos) << *status.cantReadWords;
}

// Sizes are rounded up, never down, so that freeing the stated room is enough. Units step by 1000:
// 1'050'001 bytes become 1.1 MB, and 999'999 round up to a full 1 MB. Small figures keep one
// decimal and larger ones are whole, so one byte over 27 GB reads 28 GB.
TEST(SynchostDelta, ARoomAskedForIsEnoughAndReadsEasily) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {1, "1 KB"},           {12'000, "12 KB"},       {999'999, "1 MB"},         {1'000'000, "1 MB"},
        {1'050'001, "1.1 MB"}, {660'000'000, "660 MB"}, {1'400'000'000, "1.4 GB"}, {27'000'000'001, "28 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(MacReadFailureWords::sizeText(bytes), text) << bytes;
}

// What the host keeps and sends depends on the version in the hello. Version 2 loses both waiting
// queues, 3 keeps placements, 4 adds label edits and Reconnect, and 7 adds LinkedIn. The book
// counts come at each version tried.
TEST(SynchostDelta, VersionGates) {
    struct Case {
        std::int64_t v;
        bool placementsKept, labelsKept, macChanges, reconnect, linkedIn;
    };
    const Case cases[] = {
        {2, false, false, false, false, false}, {3, true, false, true, false, false},
        {4, true, true, true, true, false},     {6, true, true, true, true, false},
        {7, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        AnswerFixture f;
        f.pair(4);
        auto store = std::make_shared<FakeLinkedIn>();
        store->book = oneTopic();
        f.host->linkedInStore = [store] { return store; };
        // The phone places k1 a minute before the desktop moves it, so the desktop's change is the
        // newer one and stays waiting.
        SyncPush push(
            "e", 1, SyncItems{{placement("k1", Ring::third, f.now.adding(-60))}, {}, {}, {}, {}, {}}, {}, {});
        f.host->applyPush(push, f.now);
        f.editMirror([&](SyncMirror& m) {
            // One placement and one label edit, so that both queues hold something a low version
            // could drop.
            m.macPlace({"k1"}, Layer::friend_, Ring::inner, Pull::leanIn, f.now);
            m.macSetTags({"k1"}, {"climbing"}, f.now);
        });
        const auto revision = f.host->status().syncRevision;

        // The hello asks for Reconnect and LinkedIn whatever its version, so a part that is
        // missing below was held back by the version alone.
        SyncHello hello = f.hello(c.v, SyncWants::app());
        hello.reconnect = true;
        hello.linkedIn = SyncLinkedInHello{};
        SyncDelta d = f.host->delta(hello, f.now);

        SyncMirror m = f.mirror();
        EXPECT_EQ(m.phoneVersion, c.v);
        EXPECT_GT(f.host->status().syncRevision, revision);  // the mirror heard a new version
        EXPECT_EQ(m.macOutbox && !m.macOutbox->empty(), c.placementsKept);
        EXPECT_EQ(m.macEdits && !m.macEdits->empty(), c.labelsKept);
        EXPECT_EQ(d.macChanges.has_value(), c.macChanges);
        if (d.macChanges) {
            EXPECT_EQ(d.macChanges->placements.size(), 1u);
        }
        EXPECT_EQ(d.reconnect.has_value(), c.reconnect);
        EXPECT_EQ(d.linkedIn.has_value(), c.linkedIn);
        EXPECT_TRUE(d.bookCounts);
    }
}

// Trouble with LinkedIn costs the answer its LinkedIn part and nothing else: the bundle and the
// book counts still come. Only with no store at all is the Reconnect part missing too, since the
// book comes from that store.
TEST(SynchostDelta, LinkedInPartAloneIsLeftOut) {
    struct Case {
        const char* name;
        bool on, store, throws;
        bool linkedIn;
    };
    const Case cases[] = {
        {"on, store answers", true, true, false, true},
        {"switched off", false, true, false, false},
        {"no store", true, false, false, false},
        {"store throws", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerFixture f;
        f.pair(7);
        auto store = std::make_shared<FakeLinkedIn>();
        store->throwsDelta = c.throws;
        store->book = oneTopic();
        f.host->linkedInIsOn = [&] { return c.on; };
        if (c.store) f.host->linkedInStore = [store] { return store; };
        SyncHello hello = f.hello(7, SyncWants::app());
        hello.reconnect = true;
        hello.linkedIn = SyncLinkedInHello{};
        // Gives the host an answer to take in. Where the LinkedIn part works the revision moves by
        // 2, once for the hello and once for the answer; elsewhere it moves by 1.
        hello.linkedIn->answers.push_back(SyncLinkedInAnswer{});
        const auto revision = f.host->status().syncRevision;
        SyncDelta d = f.host->delta(hello, f.now);
        EXPECT_EQ(d.linkedIn.has_value(), c.linkedIn);
        EXPECT_TRUE(d.bundle);
        EXPECT_TRUE(d.bookCounts);
        EXPECT_EQ(d.reconnect.has_value(), c.store);  // the book still comes from a throwing store
        // Answers taken in move the revision once more than the hello itself.
        EXPECT_EQ(f.host->status().syncRevision - revision, c.linkedIn ? 2 : 1);
    }
}

// The digest travels with both answers, but the keys only when the phone's digest differs. The
// first hello carries no digest and gets the keys; the second sends the digest back and gets the
// digest alone.
TEST(SynchostDelta, ContactKeysOnlyWhenThePhonesDigestDiffers) {
    AnswerFixture f;
    f.pair();
    SyncDelta first = f.host->delta(f.hello(7, SyncWants::app()), f.now);
    ASSERT_TRUE(first.contactKeys && first.contactKeysDigest);
    EXPECT_FALSE(first.contactKeys->empty());
    EXPECT_EQ(SyncContactKeys::digest(*first.contactKeys), first.contactKeysDigest);
    SyncHello same = f.hello(7, SyncWants::app(), first.macMark);
    same.contactKeysDigest = first.contactKeysDigest;
    SyncDelta second = f.host->delta(same, f.now);
    EXPECT_FALSE(second.contactKeys);
    EXPECT_EQ(second.contactKeysDigest, first.contactKeysDigest);
}

// Each callback and the fake store call back into the host. If the host held its lock across one
// of those calls, the callback would wait for a lock its own thread holds, and the session would
// never finish.
TEST(SynchostDelta, NoHostLockAcrossTheBuildTheLinkedInPartOrAnyCallback) {
    AnswerFixture f;
    f.pair(7);
    MacSyncHost& host = *f.host;
    auto store = std::make_shared<FakeLinkedIn>();
    store->book = oneTopic();
    // A plain int is enough: the session counts on another thread, and finishesSoon has waited for
    // that thread before the count is read.
    int reentered = 0;
    auto reenter = [&] {
        host.status();
        host.macPlacements();
        ++reentered;
    };
    store->during = reenter;
    host.linkedInStore = [store] { return store; };
    host.linkedInIsOn = [&] {
        // Asks the host something too, but is not counted in `reentered`.
        host.isLocked();
        return true;
    };
    host.onStatusChanged = reenter;
    host.onPinsChanged = [&](const std::set<std::int64_t>&) { reenter(); };
    host.onLinkedInSwitchChanged = reenter;
    host.linkedInSwitch.adopt = [&](const std::optional<LinkedInSwitchStamp>&) {
        reenter();
        return true;
    };
    host.answersWithoutSignals = [&] {
        reenter();
        return false;
    };

    finishesSoon(
        [&] {
            // One session from hello to warm-up, with a LinkedIn answer, a star and a Reconnect
            // part in it, so that the status, pins, switch and store callbacks have a reason to
            // run.
            SyncHello hello = f.hello(7, SyncWants::app());
            hello.reconnect = true;
            hello.linkedIn = SyncLinkedInHello{};
            hello.linkedIn->answers.push_back(SyncLinkedInAnswer{});
            SyncDelta d = host.delta(hello, f.now);
            SyncPush push("e", 1, {}, {}, {});
            push.items.stars.push_back(SyncStar("thread-key", true, f.now, SyncDevice::phone));
            push.reconnect = SyncReconnectFromPhone{};
            host.applyPush(push, f.now);
            host.macChangesAnswered(SyncMacChangesAck{});
            host.acknowledged(d.macMark);
            host.warm();
        },
        "a session whose callbacks call the host");
    // Guards against passing for the wrong reason: if the callbacks hardly ran, finishing without
    // a deadlock would prove nothing.
    EXPECT_GE(reentered, 8);
    EXPECT_EQ(store->merges, 1);

    // While a build waits for the read cache, the host answers the pages.
    std::optional<MacReadCache::Locked> cache(host.readCache().lock());
    host.onStatusChanged = nullptr;
    auto hello =
        std::async(std::launch::async, [&] { return host.delta(f.hello(7, SyncWants::app()), f.now); });
    finishesSoon([&] { host.status(); }, "the status during a build");
    // The hello must still be waiting while this thread holds the cache. Had it finished, the
    // status call above would not have been tested during a build.
    EXPECT_EQ(hello.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the build took no cache";
    // Released before get(), which would otherwise wait for a build that waits for this very lock.
    cache.reset();
    EXPECT_FALSE(hello.get().macMark.empty());
}

// The phone names a thread by key while pins are stored by chat row. A star whose key has no row
// yet cannot be pinned and has to wait.
TEST(SynchostPinStars, StarsWaitForTheirThreadThenPinIt) {
    AnswerFixture f;
    f.pair();
    f.host->delta(f.hello(7, SyncWants::app()), f.now);  // learns the thread rows
    std::string known;
    std::int64_t row = 0;
    {
        IoMutexLock guard(f.host->lock());
        ASSERT_FALSE(f.host->threadRows.empty());
        known = f.host->threadRows.begin()->first;
        row = f.host->threadRows.begin()->second;
    }
    f.calls.clear();
    SyncPush push("e", 1, {}, {}, {});
    push.items.stars = {SyncStar(known, true, f.now, SyncDevice::phone),
                        SyncStar("unknown-thread", true, f.now, SyncDevice::phone)};
    f.host->applyPush(push, f.now);
    // The pins are told before the status.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"pins", "status"}));
    // The known key was turned into its row and pinned; the other star added nothing to the file
    // and waits under its key.
    EXPECT_EQ(f.host->pinStore().load(), (ThreadPins{row}));
    {
        IoMutexLock guard(f.host->lock());
        EXPECT_EQ(f.host->pendingPinStars.size(), 1u);
        EXPECT_TRUE(f.host->pendingPinStars.contains("unknown-thread"));
    }
    // With a star still pending, each build rewrites the pins and tells about them.
    fs::remove(f.dir / "state" / "thread-pins.json");
    f.calls.clear();
    f.host->warm();
    EXPECT_EQ(f.count("pins"), 1);
    EXPECT_TRUE(fs::exists(f.dir / "state" / "thread-pins.json"));
}

// Follows the record of last changes through two sessions: a push opens it, the phone's answer to
// the desktop's changes joins it, and the next hello closes it.
TEST(SynchostPush, PushAckAndTheLastChanges) {
    AnswerFixture f;
    f.pair(4);
    auto store = std::make_shared<FakeLinkedIn>();
    // A push that changes nothing still keeps the mirror, the time and the last changes.
    f.calls.clear();
    const auto revision = f.host->status().syncRevision;
    SyncAck ack = f.host->applyPush(SyncPush("e", 9, {}, {}, {}), f.now);
    EXPECT_EQ(ack.seq, 9);
    EXPECT_EQ(ack.counts, SyncCounts{});
    EXPECT_FALSE(ack.macMark);
    auto status = f.host->status();
    // An empty push leaves the revision alone although the time of the last sync moves, so the two
    // must not be taken for the same signal.
    EXPECT_EQ(status.syncRevision, revision);
    EXPECT_EQ(status.lastSyncAt, f.now);
    ASSERT_TRUE(status.lastChanges);
    EXPECT_EQ(status.lastChanges->fromIPhone, 0);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"status"}));

    // Push then answer in one session: the push's record gains the answer.
    SyncPush placed("e", 10, SyncItems{{placement("k1", Ring::inner, f.now)}, {}, {}, {}, {}, {}}, {}, {});
    placed.reconnect = SyncReconnectFromPhone{};
    f.host->applyPush(placed, f.now);
    EXPECT_EQ(store->merges, 0);  // no store, no merge
    f.host->linkedInStore = [store] { return store; };
    // The push is reused with k2 in place of k1. The record then counts 1 change from the phone,
    // not 2: it covers the latest push only.
    placed.items.placements = {placement("k2", Ring::second, f.now)};
    f.host->applyPush(placed, f.now);
    EXPECT_EQ(store->merges, 1);
    EXPECT_GT(f.host->status().syncRevision, revision);
    const Date pushedAt = f.now;
    // Five seconds pass between push and answer. The record must keep the push's time, which shows
    // that the answer joined it and did not replace it.
    f.now = f.now.adding(5);
    SyncMacChangesAck answer{3, 2, 1, 0};
    f.host->macChangesAnswered(answer);
    auto changes = f.host->status().lastChanges;
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->at, pushedAt);
    EXPECT_EQ(changes->fromIPhone, 1);
    EXPECT_EQ(changes->fromMac, answer);

    // A new hello ends the session: an answer alone starts a record of its own.
    f.host->delta(f.hello(4, SyncWants{false, false, false, false, false}), f.now);
    f.host->macChangesAnswered(answer);
    changes = f.host->status().lastChanges;
    EXPECT_EQ(changes->at, f.now);
    // No push belongs to this new session, so the phone's count starts again at 0 and the time is
    // that of the answer.
    EXPECT_EQ(changes->fromIPhone, 0);
    EXPECT_EQ(changes->fromMac, answer);
}

// When the mirror cannot be saved, nothing is recorded as settled and no status change is claimed.
TEST(SynchostPush, AnUnsavedMirrorIsNeverClaimed) {
    AnswerFixture f(false);
    f.pair(4);
    // Queues one desktop placement while saving still works; it is the change that must not get
    // lost below.
    f.editMirror(
        [&](SyncMirror& m) { m.macPlace({"k1"}, Layer::friend_, Ring::inner, Pull::leanIn, f.now); });
    ASSERT_EQ(f.mirror().macWaiting(), 1);
    fs::remove(f.dir / "state" / MacSyncHost::mirrorFile);
    fs::create_directory(f.dir / "state" / MacSyncHost::mirrorFile);  // no write can replace it
    // Taken after the save has been made impossible, so any later move of the revision would be a
    // claim about something not kept.
    const auto revision = f.host->status().syncRevision;

    EXPECT_THROW(f.host->macChangesAnswered(SyncMacChangesAck{1, 0, 0, 0}), MacMirrorSaveError);
    EXPECT_EQ(f.mirror().macWaiting(), 1);  // still queued, so it goes to the phone again
    EXPECT_FALSE(f.host->status().lastChanges);
    // The changes are recorded only after the mirror is saved, so the failed save leaves neither
    // the record in the status nor its file.
    EXPECT_FALSE(fs::exists(f.dir / "state" / MacSyncHost::lastChangesFile));
    EXPECT_EQ(f.host->status().syncRevision, revision);

    // An old phone's hello would drop the queue: that change is not kept, so it is not claimed.
    f.calls.clear();
    // Version 2 is below the one that keeps placements, and with nothing wanted the hello needs no
    // source. Unlike the answer above, it does not throw when the mirror cannot be saved: the
    // queue just stays.
    f.host->delta(f.hello(2, SyncWants{false, false, false, false, false}), f.now);
    EXPECT_EQ(f.mirror().macWaiting(), 1);
    EXPECT_EQ(f.host->status().syncRevision, revision);
    EXPECT_EQ(f.count("status"), 0);
}

TEST(SynchostPush, AcknowledgementSettlesTheMark) {
    AnswerFixture f;
    f.pair();
    SyncDelta d = f.host->delta(f.hello(7, SyncWants::app()), f.now);
    // Moves the clock so that lastSyncAt can only match the acknowledgement, not the hello before
    // it.
    f.now = f.now.adding(30);
    f.host->acknowledged(d.macMark);
    EXPECT_EQ(f.marks().acked, d.macMark);
    EXPECT_EQ(f.host->status().lastSyncAt, f.now);

    AnswerFixture unpaired(false);
    // Without a pairing the acknowledgement still announces the status, but there is nothing to
    // settle and no marks file may appear.
    unpaired.host->acknowledged("m");
    EXPECT_EQ(unpaired.count("status"), 1);
    EXPECT_FALSE(fs::exists(unpaired.dir / "state" / MacSyncHost::marksFile));
}

TEST(SynchostReconnect, ActsOnlyWhileThePhoneTakesThem) {
    AnswerFixture f;
    f.pair(4);
    SyncReconnectAct act("a1", ReconnectSubject::person("p1"), SyncReconnectAct::Kind::messageDone,
                         std::nullopt, std::nullopt, f.now);
    f.calls.clear();
    // No hello has said yet that the phone takes Reconnect acts, so the act is refused, and a
    // refusal fires no callback.
    EXPECT_FALSE(f.host->macReconnectLive());
    EXPECT_FALSE(f.host->macReconnect(act));
    EXPECT_TRUE(f.calls.empty());

    SyncHello hello = f.hello(4, SyncWants::app());
    hello.reconnect = true;
    f.host->delta(hello, f.now);
    EXPECT_TRUE(f.host->macReconnectLive());
    f.calls.clear();
    EXPECT_TRUE(f.host->macReconnect(act));
    EXPECT_EQ(f.host->macReconnectState().waiting, (std::vector<SyncReconnectAct>{act}));
    // The queued act travels with the next answer, which does not take it off the queue: the undo
    // further down still finds it.
    SyncDelta d = f.host->delta(hello, f.now);
    ASSERT_TRUE(d.reconnect);
    EXPECT_EQ(d.reconnect->acts, (std::vector<SyncReconnectAct>{act}));

    const auto sealed = readFileIfPresent(f.dir / "state" / MacSyncHost::mirrorFile);
    f.calls.clear();
    // Undoing an unknown act returns false and leaves the mirror file byte for byte as it was,
    // though the status is announced once all the same.
    EXPECT_FALSE(f.host->macReconnectUndo("not-queued"));
    EXPECT_EQ(readFileIfPresent(f.dir / "state" / MacSyncHost::mirrorFile), sealed);
    EXPECT_EQ(f.count("status"), 1);
    EXPECT_TRUE(f.host->macReconnectUndo("a1"));
    EXPECT_TRUE(f.host->macReconnectState().waiting.empty());
}

// The reads counter tells cached counts from fresh ones. The first call reads, one a minute later
// does not, and passing true forces a read within the hour, which makes 2.
TEST(SynchostBookCounts, CachedForAnHourForgottenWithoutAccessPlacedAfterAPush) {
    AnswerFixture f;
    f.pair();
    auto first = f.host->bookCounts(f.now, false);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->placed);  // no push yet
    f.host->bookCounts(f.now.adding(60), false);
    EXPECT_EQ(f.host->book().reads(), 1);
    f.host->bookCounts(f.now.adding(60), true);
    EXPECT_EQ(f.host->book().reads(), 2);

    // Losing access does more than withhold the counts: it drops the cached ones. With access back
    // a second later, and still within the hour, the next call reads again, which makes 3.
    f.accessState = FullDiskAccess::State::missing;
    EXPECT_FALSE(f.host->bookCounts(f.now.adding(61), false));
    f.accessState = FullDiskAccess::State::granted;
    f.host->bookCounts(f.now.adding(62), false);
    EXPECT_EQ(f.host->book().reads(), 3);

    f.host->applyPush(SyncPush("e", 1, {}, {}, {}), f.now);
    auto placed = f.host->bookCounts(f.now.adding(63), false);
    ASSERT_TRUE(placed);
    // After a push, even an empty one, the number placed is known to be 0; before the first push
    // it is left unset.
    EXPECT_EQ(placed->placed, 0);
}

// Counts the database copies made in the book facts' own "book-" folders while it lives.
class BookFolderCopies {
public:
    BookFolderCopies() {
        // The hook is set for the whole process and captures `this`, so only one of these may live
        // at a time, and the destructor must clear the hook.
        ReadOnlyDatabase::setPartCopiedHook([this](std::string_view, const fs::path& copy) {
            if (copy.string().find("/book-") != std::string::npos) ++count_;
        });
    }
    ~BookFolderCopies() { ReadOnlyDatabase::setPartCopiedHook(nullptr); }
    int count() const { return count_; }

private:
    // Atomic, so that copies made on other threads are counted properly too.
    std::atomic<int> count_{0};
};

// Traces the reads counter: 1 from the build's own copies, 2 from the forced read, 3 once the hour
// is over, and still 3 a minute later.
TEST(SynchostBookCounts, TakenFromTheBuildsCopiesWhenItReadsEverything) {
    AnswerFixture f;
    f.pair();
    {
        // The first hello's build copies and walks everything: the facts come from it.
        BookFolderCopies copies;
        SyncDelta first = f.host->delta(f.hello(7, SyncWants::app()), f.now);
        ASSERT_TRUE(first.bookCounts);
        EXPECT_EQ(copies.count(), 0);
        EXPECT_EQ(f.host->book().reads(), 1);
        // The same counts as the facts' own read gives.
        EXPECT_EQ(first.bookCounts, f.host->bookCounts(f.now, true));
        // The forced read does copy into a "book-" folder, which also shows that the counter works
        // and that the 0 above means something.
        EXPECT_GT(copies.count(), 0);
        EXPECT_EQ(f.host->book().reads(), 2);
    }
    {
        // An hour on, the build finds nothing changed and copies nothing: the facts are read on
        // their own, once, and kept for the next hour.
        BookFolderCopies copies;
        // One second past the hour for which the counts are kept.
        f.now = f.now.adding(3601);
        SyncDelta later = f.host->delta(f.hello(7, SyncWants::app()), f.now);
        EXPECT_TRUE(later.bookCounts);
        EXPECT_GT(copies.count(), 0);
        EXPECT_EQ(f.host->book().reads(), 3);
        f.host->delta(f.hello(7, SyncWants::app()), f.now.adding(60));
        EXPECT_EQ(f.host->book().reads(), 3);
    }
}

// Reading everything again while another read holds the cache (the People page's load): the
// sync's next read is a full one all the same.
TEST(SynchostReadCache, ReadingEverythingAgainDuringAnotherReadStillReadsInFull) {
    AnswerFixture f;
    f.pair();
    f.host->delta(f.hello(7, SyncWants::app()), f.now);
    const std::int64_t fullReads = f.host->readCache().stats().fullMessageReads;
    {
        // Held by this thread while the request is made on another, so a request that waited for
        // the cache would never return.
        const MacReadCache::Locked reading = f.host->readCache().lock();
        finishesSoon([&] { f.host->readEverythingAgain(); }, "reading everything again during a read");
    }
    f.host->delta(f.hello(7, SyncWants::app()), f.now);
    // Just one more full read: the request was remembered while the cache was busy and honoured by
    // the next hello.
    EXPECT_EQ(f.host->readCache().stats().fullMessageReads, fullReads + 1);
}

// A warm-up reads what a first hello would, but has no phone to answer. It must therefore issue no
// mark, and without a pairing it reads nothing at all.
TEST(SynchostWarm, FillsWhatTheFirstHelloNeedsAndIssuesNoMark) {
    AnswerFixture unpaired;
    unpaired.host->warm();
    EXPECT_EQ(unpaired.host->readCache().stats().reads, 0);

    AnswerFixture f;
    f.pair();
    {
        BookFolderCopies copies;
        f.host->warm();
        EXPECT_EQ(copies.count(), 0);
    }
    EXPECT_EQ(f.host->readCache().stats().reads, 1);
    EXPECT_EQ(f.host->readCache().stats().fullMessageReads, 1);
    EXPECT_EQ(f.host->book().reads(), 1);  // the book facts, from the warm-up's copies
    // A mark issued here would stand for rows that no phone has been sent.
    EXPECT_TRUE(f.marks().order.empty());
    auto status = f.host->status();
    EXPECT_TRUE(status.people);
    {
        IoMutexLock guard(f.host->lock());
        EXPECT_FALSE(f.host->threadRows.empty());
        EXPECT_TRUE(f.host->cardKeys);
    }
    // The hello after a warm-up reads nothing new from the databases.
    f.host->delta(f.hello(7, SyncWants::app()), f.now);
    EXPECT_EQ(f.host->readCache().stats().fullMessageReads, 1);

    writeFileAtomically(f.dir / "src" / "Messages" / "chat.db", std::string(4096, 'x'));
    fs::remove(f.dir / "src" / "Messages" / "chat.db-wal");
    // The warm-up lets the reading error itself through, where a hello turns it into
    // SyncHostCantRead and records the problem.
    EXPECT_THROW(f.host->warm(), MacSignalsError);
    EXPECT_EQ(f.host->status().cantRead, std::nullopt);  // a warm-up failure is not recorded
}

}  // namespace synchost_answer_test

namespace synchost_answer_test {

// Works on the build alone, without a host. Reading through the cache and the key memo must give
// the same rows, counts and next mark as a plain build; only the pin changes the order of the
// threads.
TEST(SynchostBuild, CachedAndPlainBuildsAgreeAndAPinLeads) {
    plimsy::testing::ScratchDir dir;
    generateSampleSource(dir / "src", SampleSourceOptions::tiny());
    HeadStartRunner runner(MacSources::locate(dir / "src"), dir / "work",
                           HighWaterStore(dir / "high-water.json"),
                           HeadStartRunner::Keying{"salt-1", "nonce-1"});
    const auto plain = runner.build(std::nullopt, sampleNow, {}, nullptr, nullptr);
    EXPECT_FALSE(plain.body.since);
    EXPECT_EQ(plain.nextMark.sentAt, sampleNow);
    EXPECT_EQ(plain.nextMark.saltFingerprint, HandleKey::fingerprint("salt-1"));
    // With a single thread the last one would already be first, and the check of the pin would
    // prove nothing.
    ASSERT_GE(plain.threads.size(), 2u);
    ASSERT_TRUE(plain.cardKeys);
    EXPECT_TRUE(std::is_sorted(plain.cardKeys->begin(), plain.cardKeys->end()));

    // Pinning the thread listed last puts it first, marked, whatever its last message.
    const std::int64_t pinned = plain.threads.back().chatRowID;
    MacReadCache cache;
    SaltedKeyMemo memo;
    const auto cached = runner.build(std::nullopt, sampleNow, {pinned}, &cache, &memo);
    EXPECT_EQ(cached.body.rows, plain.body.rows);
    EXPECT_EQ(cached.body.unsaved, plain.body.unsaved);
    EXPECT_EQ(cached.cardKeys, plain.cardKeys);
    EXPECT_EQ(cached.nextMark, plain.nextMark);
    EXPECT_EQ(cached.counts, plain.counts);
    EXPECT_EQ(cached.threads.front().chatRowID, pinned);
    ASSERT_TRUE(cached.body.threads);
    EXPECT_TRUE(cached.body.threads->front().pinned);

    // From its own mark, with nothing new, a build carries no rows.
    const auto again = runner.build(cached.nextMark, sampleNow, {}, &cache, &memo);
    EXPECT_TRUE(again.body.since);
    EXPECT_TRUE(again.body.rows.empty());
    EXPECT_EQ(again.threads.size(), plain.threads.size());
    // Work folders are removed in the background, so the check waits before it looks for any left
    // over.
    WorkFolderRemoval::waitUntilIdle();
    for (const auto& entry : fs::directory_iterator(dir / "work"))
        EXPECT_NE(entry.path().filename().string().rfind("sync-", 0), 0u) << entry.path();
}

}  // namespace synchost_answer_test

namespace synchost_answer_test {

// A read in progress holds the read cache (the People and Orbit loads read through it too):
// forgetting the cached state waits for no such read, and the host keeps answering meanwhile.
TEST(SynchostLocks, ForgettingTheCachedReadWaitsForNoReadInProgress) {
    AnswerFixture f(false);
    f.pair();
    MacSyncHost& host = *f.host;
    // Unpairing comes last, so that the operations before it run on a paired host and the final
    // check finds none.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"read everything again", [&] { host.readEverythingAgain(); }},
        {"pair again", [&] { host.completePairing(f.now); }},
        {"unpair", [&] { host.unpair(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // Taken anew for each operation and held by this thread until the pass ends, so the
        // operation and the status call both run while the cache is busy.
        const MacReadCache::Locked reading = host.readCache().lock();
        finishesSoon(operation, name);
        finishesSoon([&] { host.status(); }, "the status while the cache is busy");
    }
    EXPECT_FALSE(host.isPaired());
}

}  // namespace synchost_answer_test
