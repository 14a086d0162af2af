// The read-and-send road on a generated sample: read, seal, hand-over through the file sender,
// the record of a send and the incremental read after it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/core/act_door.h"
#include "app/core/window_courier.h"
#include "app/send/folder_file_sender.h"
#include "app/tests/model_fixture.h"
#include "signals/headstart/last_send.h"
#include "signals/synchost/read_send_copy.h"
#include "tools/testsupport/faults/write_faults.h"

namespace plimsy::testing {
namespace mac_model_send_test {

namespace fs = std::filesystem;
using Kind = MacModel::Phase::Kind;

// A sender that keeps every offer until the test answers it.
class HeldSender : public FileSender {
public:
    // A test clears this to have the sender refuse a file that does exist.
    bool usable = true;
    bool canSend(const fs::path& file) const override { return usable && fs::exists(file); }
    // Parks the callback without calling it, so the model stays in its sending phase until the
    // test calls answer(). There is room for one callback: a second send before an answer would
    // replace the first.
    void send(const fs::path& file, Done done) override {
        std::lock_guard guard(lock_);
        offered.push_back(file);
        pending_ = std::move(done);
    }
    // Moves the callback out under the lock but runs it after the lock is released. A callback
    // that led back into send() on the same thread would otherwise block on the mutex, which is
    // not recursive. An answer with no offer pending fails the test and returns from here, not
    // from the test that called it.
    void answer(Outcome outcome) {
        Done done;
        {
            std::lock_guard guard(lock_);
            done = std::move(pending_);
        }
        ASSERT_TRUE(done);
        done(outcome, "detail");
    }
    std::vector<fs::path> offered;

private:
    std::mutex lock_;
    Done pending_;
};

// Starts a model and waits until it holds a pairing and is idle. Whatever a test puts in
// fixture.env or fixture.arguments has to be there before this call, since the model starts in
// here. A time-out is recorded as a failure, yet the model is still returned.
std::unique_ptr<MacModel> paired(ModelFixture& fixture, const QStringList& options = {}) {
    fixture.arguments += QStringList{"-PlimsyMacPairCode", "ABCDEF"} + options;
    auto model = fixture.start();
    model->applyLaunchOptions();
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value() && model->phase().kind == Kind::idle; }));
    return model;
}

// Compares the kind alone and gives false on a time-out. It suits phases the model rests in; one
// it passes through quickly could be missed between two looks.
bool waitForPhase(MacModel& model, Kind kind) {
    return waitUntil([&] { return model.phase().kind == kind; });
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file whose presence tells these tests that a send was recorded. The store is asked for the
// path, so the name is not repeated here.
fs::path markFile(const ModelFixture& fixture) {
    return HighWaterStore::inFolder(fixture.state()).url();
}

TEST(MacModelSend, PretendSentRecordsTheSendAndTheNextReadReadsOnlyChanges) {
    ModelFixture fixture;
    auto model = paired(fixture, {"-PlimsyMacPretendSent", "YES"});
    ASSERT_TRUE(model->canSend());
    EXPECT_FALSE(model->readsOnlyChanges());
    EXPECT_FALSE(model->synced());

    model->readThenSend(false);
    // Looked at without a wait: the phase is already reading when readThenSend returns, which is
    // what makes canSend refuse a second press.
    EXPECT_EQ(model->phase().kind, Kind::reading);
    EXPECT_EQ(model->progressLine(), "Reading\u2026");
    EXPECT_FALSE(model->canSend());
    ASSERT_TRUE(waitForPhase(*model, Kind::sent)) << model->phase().message;
    // The phase can show sent before the worker has written the mark and cleared its folder, so
    // the files are looked at after the model has settled.
    settle(*model);

    EXPECT_FALSE(model->prepared());
    EXPECT_TRUE(fs::exists(markFile(fixture)));
    auto summary = LastSendSummary::load(model->store());
    ASSERT_TRUE(summary);
    EXPECT_GT(summary->handles, 0);
    EXPECT_EQ(model->lastSent(), fixtureNow);
    EXPECT_TRUE(model->synced());  // a head start went, though no Wi-Fi sync happened
    EXPECT_TRUE(model->readsOnlyChanges());
    EXPECT_TRUE(fs::is_empty(model->workRoot())) << "the run folder goes once the mark is saved";
    ASSERT_TRUE(model->progressLine());
    // The first read under a pairing takes everything, so its line must not claim a partial read.
    EXPECT_EQ(model->progressLine()->find("only what changed"), std::string::npos);

    model->readThenSend(false);
    // The first send also ended at sent, so the kind cannot tell the two apart. The words about
    // changes appear for the second one, and both are waited for together.
    ASSERT_TRUE(waitUntil([&] {
        return model->phase().kind == Kind::sent && model->progressLine() &&
               model->progressLine()->find(MacCopy::onlyWhatChanged) != std::string::npos;
    })) << model->phase().message;
    settle(*model);
    EXPECT_TRUE(fs::is_empty(model->workRoot()));
}

// A read and send with nowhere to put what it reads: the work folder's disk full, or a file where
// the folder should be (which a user running as root is refused too). The send fails in the
// People page's words for its own reads, naming the folder and why, and claims no send.
TEST(MacModelSend, AReadThenSendWithNowhereToCopyNamesTheFolderAndWhy) {
    struct Case {
        const char* name;
        bool diskFull;
        const char* before;  // the words before the folder, and after it
        const char* after;
    };
    for (const Case& each : {Case{"its disk full", true, "can't read Messages or calls: the folder ",
                                  " is out of space. It needs "},
                             Case{"a file in its place", false, "The folder ",
                                  " isn't writable, so Plimsy for Mac has nowhere"}}) {
        SCOPED_TRACE(each.name);
        ModelFixture fixture;
        auto model = paired(fixture, {"-PlimsyMacPretendSent", "YES"});
        // Declared after the model, so start-up and pairing run on a working disk and the fault is
        // lifted before the model and the fixture are destroyed. It stays empty in the other case.
        std::optional<faults::WriteFaults> full;
        if (each.diskFull) {
            full.emplace(fixture.state(), faults::WriteFault::diskFull);
        } else {
            // The folder has to go first, because a stream cannot create a file at a path where a
            // directory stands.
            fs::remove_all(model->workRoot());
            std::ofstream(model->workRoot()) << "not a folder";
        }
        model->readThenSend(false);
        // Waits for the end of reading rather than for failed, so that a wrong outcome is reported
        // by the checks below instead of as a time-out.
        ASSERT_TRUE(waitUntil([&] { return model->phase().kind != Kind::reading; }));
        settle(*model);
        EXPECT_EQ(model->phase().kind, Kind::failed);
        const std::string& said = model->phase().message;
        // With a work folder of /tmp/t/work, the disk-full case looks for "can't read Messages or
        // calls: the folder /tmp/t/work is out of space. It needs ". The amount that follows is
        // left unchecked.
        EXPECT_NE(said.find(each.before + model->workRoot().string() + each.after), std::string::npos)
            << said;
        EXPECT_FALSE(model->synced());
        EXPECT_FALSE(LastSendSummary::load(model->store()));
    }
}

TEST(MacModelSend, TheSendersAnswerSettlesThePhase) {
    struct Case {
        FileSender::Outcome outcome;
        Kind phase;
        std::string message;
    };
    // A cancelled send goes back to ready with no message, while failed and notSent share a phase
    // and differ in their text.
    const std::vector<Case> cases = {
        {FileSender::Outcome::sent, Kind::sent, ""},
        {FileSender::Outcome::cancelled, Kind::ready, ""},
        {FileSender::Outcome::failed, Kind::failed, MacCopy::notSentFailure},
        {FileSender::Outcome::notSent, Kind::failed, MacCopy::airDropUnavailable},
    };
    for (const auto& c : cases) {
        ModelFixture fixture;
        // Shared with the model, so the test can read the offers and answer them from outside. It
        // goes into the environment before paired() starts the model.
        auto sender = std::make_shared<HeldSender>();
        fixture.env.fileSender = sender;
        auto model = paired(fixture);
        // Created after pairing, so its count starts at zero here: one change as sharing begins, a
        // second as the answer ends it.
        QSignalSpy sharingChanges(model.get(), &MacModel::sharingChanged);
        // The last read's facts are told once they are all in.
        int lastReads = 0;
        QObject::connect(model.get(), &MacModel::lastReadChanged, [&] {
            ++lastReads;
            EXPECT_TRUE(model->lastSources() && model->lastCounts() && model->lastRowCount());
        });
        // A first send under a pairing stops at the prepared file.
        model->readThenSend(false);
        ASSERT_TRUE(waitForPhase(*model, Kind::ready)) << model->phase().message;
        EXPECT_EQ(lastReads, 1);
        EXPECT_TRUE(sender->offered.empty());
        ASSERT_TRUE(model->prepared());
        // The path is copied because prepared() is null after a successful send, and the file's
        // fate is checked then.
        const fs::path file = model->prepared()->bundleURL;
        ASSERT_TRUE(model->progressLine());
        EXPECT_NE(model->progressLine()->find(" group thread"), std::string::npos);

        model->sendPrepared();
        EXPECT_EQ(model->phase().kind, Kind::sending);
        EXPECT_FALSE(model->canSend());
        EXPECT_EQ(sharingChanges.count(), 1);
        // An assertion rather than an expectation, since answer() needs the callback that came
        // with this offer.
        ASSERT_EQ(sender->offered, std::vector<fs::path>{file});
        sender->answer(c.outcome);
        const int label = static_cast<int>(c.outcome);
        ASSERT_TRUE(waitForPhase(*model, c.phase)) << label;
        settle(*model);
        EXPECT_EQ(model->phase().message, c.message) << label;
        EXPECT_FALSE(model->sharing()) << label;
        EXPECT_EQ(sharingChanges.count(), 2) << label;
        // For sent the mark exists, the file is gone and nothing is prepared. For the other three
        // outcomes each of these is the other way round, so one flag drives all three checks.
        const bool sent = c.outcome == FileSender::Outcome::sent;
        EXPECT_EQ(fs::exists(markFile(fixture)), sent) << "only a send is recorded: " << label;
        EXPECT_EQ(fs::exists(file), !sent) << "the file stays for another try: " << label;
        EXPECT_EQ(model->prepared() != nullptr, !sent) << label;
        EXPECT_TRUE(model->canSend()) << label;
    }
}

TEST(MacModelSend, APairingChangeDuringAReadDropsItsReadingLine) {
    ModelFixture fixture;
    auto model = paired(fixture);
    model->readThenSend(false);
    ASSERT_EQ(model->progressLine(), MacCopy::reading);

    // A Wi-Fi pairing with another salt takes over while the read runs.
    model->adoptSyncPairing(SyncSecrets::fresh(std::nullopt, fixtureNow));
    // No wait here: the line and the phase are reset by the time adoptSyncPairing returns, while
    // the old read may still be running.
    EXPECT_FALSE(model->progressLine());
    EXPECT_EQ(model->phase().kind, Kind::idle);
    // The read lands and is dropped: its folder goes, and nothing comes back to the lines.
    ASSERT_TRUE(waitUntil([&] {
        // The phase is idle already and cannot show when the dropped read ends, so the emptied
        // work folder is the sign. Settling on each try lets a late result reach the model before
        // the checks below.
        settle(*model);
        return fs::is_empty(model->workRoot());
    }));
    EXPECT_FALSE(model->progressLine());
    EXPECT_FALSE(model->prepared());
    EXPECT_EQ(model->phase().kind, Kind::idle);
}

TEST(MacModelSend, ALaterRefreshGoesStraightToTheSenderOrFailsWhenItCannotTakeTheFile) {
    ModelFixture fixture;
    auto sender = std::make_shared<HeldSender>();
    fixture.env.fileSender = sender;
    auto model = paired(fixture);
    // The courier put off the processor, as on two busy cores: each Send below is pressed as the
    // last one's outcome shows, before the closure that showed it is freed.
    const window_courier::HoldSpent courierBehind;
    // The door is shared beyond this test, so its count is compared with the value at the start
    // and not with zero.
    const int strays = ActDoor::shared().strays();
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::ready));
    model->sendPrepared();
    sender->answer(FileSender::Outcome::sent);
    ASSERT_TRUE(waitForPhase(*model, Kind::sent));
    ASSERT_TRUE(model->readsOnlyChanges());
    // The refresh goes on from the mark the model holds, even where the worker has not written
    // it to its file yet (here: no file at all).
    settle(*model);
    // Removed after the settle above; a mark still waiting to be written could otherwise bring the
    // file back.
    fs::remove(markFile(fixture));

    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::sending)) << model->phase().message;
    // The first file and this refresh. Nobody called sendPrepared the second time: once a send is
    // on record, readThenSend makes the offer itself.
    ASSERT_EQ(sender->offered.size(), 2u);
    ASSERT_TRUE(model->prepared());
    EXPECT_TRUE(model->prepared()->isDelta);
    sender->answer(FileSender::Outcome::cancelled);
    ASSERT_TRUE(waitForPhase(*model, Kind::ready));

    // A sender that cannot take the file: the refresh fails with the unavailable text, the
    // prepared file stays for the send button.
    sender->usable = false;
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::failed));
    EXPECT_EQ(model->phase().message, MacCopy::airDropUnavailable);
    ASSERT_TRUE(model->prepared());
    EXPECT_TRUE(fs::exists(model->prepared()->bundleURL));
    // Still two, because canSend refused the file before it could be offered.
    EXPECT_EQ(sender->offered.size(), 2u);

    // Without any sender the send button says so.
    model->setFileSender(nullptr);
    model->sendPrepared();
    EXPECT_EQ(model->phase().message, MacCopy::airDropUnavailable);
    EXPECT_EQ(ActDoor::shared().strays(), strays) << "each act ended where its outcome showed";
}

TEST(MacModelSend, APinChangedWhileAFileWaitsRewritesItAndItsReadyLine) {
    ModelFixture fixture;
    auto sender = std::make_shared<HeldSender>();
    fixture.env.fileSender = sender;
    auto model = paired(fixture);
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::ready));
    EXPECT_TRUE(model->threadsScanned()) << "a read brings the group threads";
    // The names load apart from the read and may arrive after the phase is ready, so they get a
    // wait of their own.
    ASSERT_TRUE(waitUntil([&] { return !model->loadingNames(); }));
    EXPECT_FALSE(model->localNames().byHandle.empty()) << "and the names that title them";
    model->sendPrepared();
    sender->answer(FileSender::Outcome::sent);
    ASSERT_TRUE(waitForPhase(*model, Kind::sent));
    // The second read offers its file straight away, and cancelling that offer leaves a refresh
    // waiting as the prepared file for the pin to change.
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::sending));
    sender->answer(FileSender::Outcome::cancelled);
    ASSERT_TRUE(waitForPhase(*model, Kind::ready));
    settle(*model);

    const auto before = model->prepared();
    ASSERT_TRUE(before && !before->threads.empty());
    const std::string lineBefore = model->progressLine().value_or("");
    EXPECT_EQ(lineBefore.find("\u2605"), std::string::npos);
    // The last thread is pinned so that its move to the front can be seen; with the first one, the
    // order check would pass without any reordering.
    const MacGroupThread thread = before->threads.back();
    model->togglePin(thread);
    // Compares pointers, so the wait ends when another prepared object takes the old one's place.
    // The file path stays the same, as checked below.
    ASSERT_TRUE(waitUntil([&] { return model->prepared() != before; }));
    EXPECT_TRUE(model->prepared()->pins.contains(thread.chatRowID));
    EXPECT_EQ(model->prepared()->threads.front().chatRowID, thread.chatRowID) << "pinned threads go first";
    EXPECT_EQ(model->prepared()->bundleURL, before->bundleURL);
    ASSERT_TRUE(model->progressLine());
    EXPECT_EQ(*model->progressLine(), model->readyLine(*model->prepared()));
    // No star stood in the line before, so one pin has to read as a count of 1.
    EXPECT_NE(model->progressLine()->find("1 \u2605"), std::string::npos) << *model->progressLine();
}

TEST(MacModelSend, ReadFailuresShowTheirTextAndSaveNothing) {
    // A source folder without Messages or call history.
    ModelFixture fixture(false);
    // The folder itself exists, so the failure comes from finding no sources in it and not from a
    // missing folder.
    fs::create_directories(fixture.source());
    auto model = paired(fixture);
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::failed));
    EXPECT_EQ(model->phase().message, MacCopy::noSourcesFailure);
    EXPECT_FALSE(model->progressLine());
    EXPECT_FALSE(model->prepared());
    EXPECT_FALSE(fs::exists(markFile(fixture)));
}

TEST(MacModelSend, RevealAndDiscardActOnThePreparedFileOnly) {
    ModelFixture fixture;
    std::vector<fs::path> revealed;
    // Records the paths instead of opening anything, and is set before paired() starts the model.
    // The first reveal, with nothing prepared, must leave the list empty.
    fixture.env.revealFile = [&](const fs::path& file) { revealed.push_back(file); };
    auto model = paired(fixture);
    model->revealPrepared();
    EXPECT_TRUE(revealed.empty());
    model->readThenSend(false);
    ASSERT_TRUE(waitForPhase(*model, Kind::ready));
    const fs::path file = model->prepared()->bundleURL;
    model->revealPrepared();
    EXPECT_EQ(revealed, std::vector<fs::path>{file});
    model->discardPrepared();
    settle(*model);
    EXPECT_FALSE(model->prepared());
    EXPECT_TRUE(fs::is_empty(model->workRoot()));
}

TEST(FolderFileSender, CopiesUnderAFreeNameAndReplacesNothing) {
    ScratchDir dir;
    const fs::path file = dir / "run" / "plimsy-head-start.plimsy";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "sealed";
    const fs::path folder = dir / "Downloads";
    fs::create_directories(folder);
    // Takes the name the sender would use first, with other contents, so that an overwrite would
    // show.
    std::ofstream(folder / "plimsy-head-start.plimsy") << "older";

    FolderFileSender sender(folder);
    EXPECT_FALSE(sender.canSend(dir / "missing"));
    ASSERT_TRUE(sender.canSend(file));
    // The answer may come on another thread, so the callback and the polling below both take this
    // lock around the optional.
    std::mutex lock;
    std::optional<std::pair<FileSender::Outcome, std::string>> answer;
    sender.send(file, [&](FileSender::Outcome outcome, const std::string& detail) {
        std::lock_guard guard(lock);
        answer.emplace(outcome, detail);
    });
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard guard(lock);
        return answer.has_value();
    }));
    EXPECT_EQ(answer->first, FileSender::Outcome::sent);
    // On success the detail carries the path of the copy. With plimsy-head-start.plimsy taken, the
    // number goes before the extension, giving "plimsy-head-start 2.plimsy".
    EXPECT_EQ(fs::path(answer->second), folder / "plimsy-head-start 2.plimsy");
    EXPECT_EQ(readFile(folder / "plimsy-head-start.plimsy"), "older");
    EXPECT_EQ(readFile(folder / "plimsy-head-start 2.plimsy"), "sealed");
}

}  // namespace mac_model_send_test
}  // namespace plimsy::testing
