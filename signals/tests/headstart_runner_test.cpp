// The head-start runner over a generated sample source: the sealed file opens back with the
// pairing code to the rows, threads and unsaved numbers of the same read; run folders come
// and go as they should; the stores write the expected files.
#include <gtest/gtest.h>

#include <filesystem>

#include "people/handles/handle_key.h"
#include "people/headstart/pairing.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/headstart/last_send.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/signal_rows.h"
#include "signals/reading/unsaved_reader.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace fs = std::filesystem;
using namespace plimsy;

namespace headstart_runner_test {

// Both ends of the test must use the same count: TestPairing derives the salt with it, and
// HeadStartBundle::read gets it again with the code. With two different numbers the salts would
// differ and the file would not open.
constexpr std::uint32_t kIterations = 1000;

// Counts the entries directly under root whose name begins with "run-"; rfind with position 0
// matches nowhere else. The error_code overload turns a missing root into an empty walk, so the
// count is 0 where the plain overload would throw.
int runFolders(const fs::path& root) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
        if (entry.path().filename().string().rfind("run-", 0) == 0) ++count;
    }
    return count;
}

// The members are initialised in the order they stand, and salt is derived from code and nonce, so
// it has to stay last. Each instance generates its own code and nonce.
struct TestPairing {
    std::string code = plimsy::Pairing::generateCode();
    std::string nonce = plimsy::Pairing::generateNonce();
    std::string salt = plimsy::Pairing::deriveSaltUncached(code, nonce, kIterations);
};

TEST(HeadStartRunner, PreparesASealedFileThatOpensBackToTheRead) {
    plimsy::testing::ScratchDir scratch;
    auto summary = generateSampleSource(scratch.path() / "source", SampleSourceOptions::tiny(7));
    auto sources = MacSources::locate(summary.root);
    TestPairing pairing;
    const fs::path workRoot = scratch.path() / "work";
    // The runner is given the salt and the nonce but not the code. The code comes in again only
    // when the test opens the file.
    HeadStartRunner runner(sources, workRoot, HighWaterStore(scratch.path() / "state/high-water.json"),
                           {pairing.salt, pairing.nonce});
    runner.timeZone = "UTC";
    // The sample's own newest time serves as now, and the direct read below gets the same value,
    // so both reads cover the same span of time.
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));

    // No mark has been saved yet, so this read is full. The same first argument gives a delta
    // further down, once didSend has stored a mark.
    auto prepared = runner.prepare(false, now, {});
    EXPECT_FALSE(prepared.isDelta);
    EXPECT_TRUE(fs::exists(prepared.bundleURL));
    EXPECT_EQ(prepared.bundleURL.parent_path(), prepared.workDir);
    // The copies are gone as soon as prepare returns, while the run folder itself stays with the
    // sealed file until didSend or discard removes it.
    EXPECT_FALSE(fs::exists(prepared.workDir / "copies"));
    EXPECT_EQ(runFolders(workRoot), 1);

    // The same read done directly gives the expected rows, threads and unsaved numbers.
    plimsy::testing::ScratchDir other;
    // This read has a scratch folder of its own, so it leaves the count of run folders under
    // workRoot alone.
    auto read =
        MacReader::read(sources, other.path(), [](std::string_view raw) { return HandleKey::normalize(raw); },
                        {now, std::nullopt, false});
    auto rows =
        SignalRows::build(read, [&](const std::string& h) { return HandleKey::key(pairing.salt, h); });
    auto pile = UnsavedReader::pile(read, 50);
    ASSERT_TRUE(pile);

    // Only the text, the code and the iteration count go in, yet the salt comes out. The file must
    // therefore carry whatever else is needed to get from the code to the salt.
    auto [opened, salt] =
        HeadStartBundle::read(plimsy::testing::readText(prepared.bundleURL), pairing.code, kIterations);
    EXPECT_EQ(salt, pairing.salt);
    EXPECT_EQ(opened, prepared.body);
    EXPECT_EQ(opened.format, 2);
    EXPECT_FALSE(opened.since);
    // The sizes must match before the loop, which indexes both lists with one counter. The check
    // for more than zero rows keeps the loop from passing with nothing compared.
    ASSERT_EQ(opened.rows.size(), rows.size());
    EXPECT_GT(rows.size(), 0u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(opened.rows[i].h, rows[i].h);
        EXPECT_EQ(opened.rows[i].msgs, rows[i].msgs);
        EXPECT_EQ(opened.rows[i].calls, rows[i].calls);
        EXPECT_EQ(opened.rows[i].last_at, rows[i].lastAt);
    }
    ASSERT_TRUE(opened.threads);
    EXPECT_EQ(opened.threads->size(), read.threads.size());
    ASSERT_TRUE(opened.unsaved);
    EXPECT_LE(opened.unsaved->size(), 50u);
    EXPECT_EQ(*opened.unsaved, UnsavedReader::bundle(*pile, pairing.salt));
    for (const auto& unsaved : *opened.unsaved) EXPECT_LE(unsaved.msgs_90d, unsaved.msgs);
    // The mark holds a fingerprint of the salt, which ties it to one pairing: the last check of
    // this test finds no mark under another salt.
    EXPECT_EQ(prepared.nextMark.saltFingerprint, HandleKey::fingerprint(pairing.salt));
    EXPECT_EQ(prepared.nextMark.messageRowID, read.nextMarks.messageRowID);

    // A new pin moves that thread to the front, marked, and the file opens under the same salt.
    if (prepared.threads.size() >= 2) {
        // With a single thread the last one would already be at the front and the pin would move
        // nothing, hence the guard for two or more.
        auto last = prepared.threads.back();
        auto repinned = runner.repin(prepared, {last.chatRowID});
        EXPECT_EQ(repinned.threads.front().chatRowID, last.chatRowID);
        EXPECT_TRUE(repinned.body.threads->front().pinned);
        // A new pin touches the threads only; the rows are carried over from the first read.
        EXPECT_EQ(repinned.body.rows, prepared.body.rows);
        auto [again, againSalt] =
            HeadStartBundle::read(plimsy::testing::readText(repinned.bundleURL), pairing.code, kIterations);
        EXPECT_EQ(again.threads, repinned.body.threads);
        EXPECT_EQ(againSalt, pairing.salt);
    }

    // A confirmed send saves the mark and removes the folder; the next read is a delta.
    runner.didSend(prepared);
    EXPECT_FALSE(fs::exists(prepared.workDir));
    // Passing false gives the saved mark, and passing true gives none even though one is stored,
    // which is how a full read can be asked for after a send.
    ASSERT_TRUE(runner.mark(false));
    EXPECT_FALSE(runner.mark(true));
    auto delta = runner.prepare(false, now.adding(60), {});
    EXPECT_TRUE(delta.isDelta);
    EXPECT_TRUE(delta.body.since);
    runner.discard(delta);
    runner.discard(delta);  // already gone: nothing happens
    EXPECT_EQ(runFolders(workRoot), 0);

    // A mark of another salt reads in full.
    HeadStartRunner otherPairing(sources, workRoot, runner.store, {TestPairing().salt, pairing.nonce});
    // The store and the nonce are those of the first runner and only the salt differs, so the
    // refusal rests on the salt alone.
    EXPECT_FALSE(otherPairing.mark(false));
}

TEST(HeadStartRunner, FailuresLeaveNoRunFolder) {
    plimsy::testing::ScratchDir scratch;
    const fs::path workRoot = scratch.path() / "work";
    TestPairing pairing;
    // MacSources{} names no source at all, which must fail as noSources and not as an empty read.
    HeadStartRunner empty(MacSources{}, workRoot, HighWaterStore(scratch.path() / "hw.json"),
                          {pairing.salt, pairing.nonce});
    try {
        empty.prepare(false, Date::now(), {});
        FAIL() << "expected noSources";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::noSources);
    }
    // This asks more than a count of zero: prepare must throw before it creates even the work
    // root.
    EXPECT_FALSE(fs::exists(workRoot));

    // A Messages database that is not a database fails the read.
    fs::create_directories(scratch.path() / "bad");
    plimsy::testing::writeText(scratch.path() / "bad/chat.db",
                               "this is not a database, not even close to one");
    MacSources bad;
    bad.messages = scratch.path() / "bad/chat.db";
    HeadStartRunner failing(bad, workRoot, HighWaterStore(scratch.path() / "hw.json"),
                            {pairing.salt, pairing.nonce});
    EXPECT_THROW(failing.prepare(false, Date::now(), {}), std::exception);
    // The count is also 0 if the root was never created, so this holds whether the read failed
    // before or after making its folder.
    EXPECT_EQ(runFolders(workRoot), 0);
    // A failed read must not save a mark, or the next read would be a delta from something that
    // was never sent.
    EXPECT_FALSE(fs::exists(scratch.path() / "hw.json"));
}

TEST(HeadStartRunner, SweepRemovesOnlyOurWorkFolders) {
    plimsy::testing::ScratchDir scratch;
    const fs::path root = scratch.path() / "work";
    const std::string uuid = "0F8B3C2A-1D4E-4F60-9A7B-123456789ABC";
    // Each prefix is joined to a full UUID, and the nested "copies" folder means that the sweep
    // has to remove whole trees, not just empty folders.
    for (std::string name : {"run-", "scan-", "names-", "book-", "orbit-", "sync-", "li-"}) {
        fs::create_directories(root / (name + uuid) / "copies");
    }
    // Three things must survive: a folder without a prefix, a folder with a prefix but no UUID
    // after it, and a plain file.
    fs::create_directories(root / "keep");
    fs::create_directories(root / "run-not-a-uuid");
    plimsy::testing::writeText(root / "notes.txt", "mine");
    HeadStartRunner::sweep(root);
    // A directory is listed in no fixed order, so the names are gathered in a set before they are
    // compared.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(root)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"keep", "notes.txt", "run-not-a-uuid"}));
    HeadStartRunner::sweep(scratch.path() / "missing");  // nothing happens
}

TEST(HeadStartStores, HighWaterAndLastSendMatchGoldenFiles) {
    plimsy::testing::ScratchDir scratch;
    // Neither "state" nor "deeper" exists yet, so saving the mark has to create the parent folders
    // too.
    HighWaterStore store(scratch.path() / "state/deeper/high-water.json");
    // Built by hand with just a work folder and a mark, which is all that didSend needs here; the
    // runner below even has no sources.
    HeadStartRunner::Prepared prepared;
    prepared.workDir = scratch.path() / "run-x";
    fs::create_directories(prepared.workDir);
    // The values are given by position, so they depend on the order of HighWater's fields.
    prepared.nextMark =
        HighWater{"0c1d2e3f", *parseIso8601("2025-06-01T12:00:00Z"), 1234, 41, 7, 770000000000000};
    HeadStartRunner runner(MacSources{}, scratch.path(), store, {"salt", "nonce"});
    runner.didSend(prepared);
    EXPECT_EQ(plimsy::testing::readText(store.url()),
              plimsy::testing::fixture("signals", "headstart_high_water.json"));
    EXPECT_FALSE(fs::exists(prepared.workDir));

    MacGroupThread a{3, "g3", std::nullopt, {"1", "2"}, std::nullopt, 0};
    MacGroupThread b{5, "g5", std::string("Team"), {"1", "2", "3"}, std::nullopt, 0};
    // The shapes are taken from threads a and b with thread 3 pinned, and pinsAtSend holds the
    // same pin. Later comparisons are made against these two.
    LastSendSummary summary{
        4, 10, 2, LastSendSummary::shapes({a, b}, {3}), RefreshChanges{1, 0}, std::vector<std::int64_t>{3}};
    summary.save(store);
    EXPECT_EQ(plimsy::testing::readText(LastSendSummary::url(store)),
              plimsy::testing::fixture("signals", "headstart_last_send.json"));
    EXPECT_EQ(LastSendSummary::load(store), summary);

    // Same threads and pins: no change; one member more: one thread changed.
    EXPECT_EQ(summary.changesTo({a, b}, {3}), (RefreshChanges{0, 0}));
    // Thread b goes from three members to four while a stays as sent, so the first number of the
    // result is 1 and the second, for pins, stays 0.
    b.members.push_back("4");
    EXPECT_EQ(summary.changesTo({a, b}, {3}), (RefreshChanges{1, 0}));
    // A summary that already has pinsAtSend gives nothing back, so a baseline once recorded is not
    // replaced.
    EXPECT_FALSE(summary.withPinBaseline({1}));

    // With neither shapes nor pins recorded there is nothing to compare with, so thread a and pin
    // 1 do not count as changes. The baseline can be added here, and it is stored sorted: {3, 1}
    // becomes {1, 3}.
    LastSendSummary bare{1, 2, 0, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(bare.changesTo({a}, {1}), (RefreshChanges{0, 0}));
    EXPECT_EQ(bare.withPinBaseline({3, 1})->pinsAtSend, (std::vector<std::int64_t>{1, 3}));
    LastSendSummary pinned{1, 2, 0, std::nullopt, std::nullopt, std::vector<std::int64_t>{1, 2}};
    // Pins {1, 2} at the send against {2, 5} now: 1 was removed and 5 was added, which makes two
    // changes. Pin 2 is in both and does not count.
    EXPECT_EQ(pinned.changesTo({}, {2, 5}), (RefreshChanges{0, 2}));

    // A mark with a fraction of a second does not load.
    plimsy::testing::writeText(
        store.url(),
        R"({"callPK":1,"chatRowID":1,"contactCreatedMicros":0,"messageRowID":1,"saltFingerprint":"x","sentAt":"2025-06-01T12:00:00.5Z"})");
    EXPECT_FALSE(store.load());
}

}  // namespace headstart_runner_test
