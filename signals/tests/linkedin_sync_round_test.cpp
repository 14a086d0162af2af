// The LinkedIn part of whole syncs: the Mac's host with the LinkedIn database against the
// phone's pull with its in-memory LinkedIn store, over an in-memory connection.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "people/sessions/sync_host_session.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/sync_errors.h"
#include "people/tests/memory_phone_store.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_sync_round_test {

namespace fs = std::filesystem;

const Date kRoundNow = Date::since1970(978'307'200.0 + 770'472'000.0);

// One end of an in-memory connection.
class LinkedInRoundPipe : public SyncPipe {
public:
    struct Line {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<SyncFrame> frames;
        bool closed = false;
    };
    // Two ends are built over the same two lines with the arguments swapped, as pull() does, so
    // what one end sends the other receives.
    LinkedInRoundPipe(std::shared_ptr<Line> in, std::shared_ptr<Line> out)
        : in_(std::move(in)), out_(std::move(out)) {}
    // The frame is copied onto the outgoing line under that line's lock. Sending on a closed line
    // throws the same closed error that receive() gives, so a session meets one kind of failure
    // when its peer has gone.
    void send(const SyncFrame& frame) override {
        std::lock_guard lock(out_->mutex);
        if (out_->closed) throw SyncProtocolError::closed();
        out_->frames.push_back(frame);
        out_->changed.notify_all();
    }
    SyncFrame receive() override {
        std::unique_lock lock(in_->mutex);
        // The condition is tested again on each wake-up, so a spurious one does not end the wait.
        // Without the closed test, a reader whose peer has finished would wait forever.
        in_->changed.wait(lock, [&] { return !in_->frames.empty() || in_->closed; });
        // Emptiness is tested rather than the closed flag, so frames queued before the close are
        // still delivered in order. The error comes once the line has run dry.
        if (in_->frames.empty()) throw SyncProtocolError::closed();
        SyncFrame frame = std::move(in_->frames.front());
        in_->frames.pop_front();
        return frame;
    }
    // Both directions are closed: the incoming one to wake a reader on this end, the outgoing one
    // to wake the peer. The locks are taken one after the other, not together, so both ends can
    // close at the same time without a deadlock. A second close only sets the flags again.
    void close() {
        for (const auto& line : {in_, out_}) {
            std::lock_guard lock(line->mutex);
            line->closed = true;
            line->changed.notify_all();
        }
    }

private:
    std::shared_ptr<Line> in_;
    std::shared_ptr<Line> out_;
};

std::string roundURL(const std::string& slug) {
    return "https://www.linkedin.com/in/" + slug;
}

// Holds both sides of the sync for one test. The lambdas capture this and the phone store is given
// the address of phoneLinkedIn, so a world has to stay where it was built.
struct LinkedInRoundWorld {
    testing::ScratchDir dir;
    // One clock for everything here: the host, the phone's LinkedIn store and both sessions read
    // it through lambdas. Moving it in a test moves time on both sides at once.
    Date now = kRoundNow;
    std::shared_ptr<SyncSecretsStore> secretsStore = std::make_shared<MemorySyncSecretsStore>();
    std::shared_ptr<LinkedInMacStore> macLinkedIn;
    std::unique_ptr<MacSyncHost> host;
    SyncSecrets secrets;
    testing::MemoryPhoneStore phone;
    InMemoryLinkedInStore phoneLinkedIn{{}, [this] { return now; }};

    LinkedInRoundWorld() {
        generateSampleSource(dir / "src", SampleSourceOptions::tiny());
        macLinkedIn = std::make_shared<LinkedInMacStore>(dir / "state");
        host = std::make_unique<MacSyncHost>(
            dir / "state", secretsStore, [this] { return MacSources::locate(dir / "src"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        // The host gets the very store that the tests write to and read from, so a replace() or
        // answerOnMac() on macLinkedIn is what the next pull serves.
        host->linkedInStore = [this]() -> std::shared_ptr<LinkedInHostStore> { return macLinkedIn; };
        // Pairing comes before any pull, since these secrets are what the phone side presents in
        // pull().
        secrets = host->completePairing(now, SyncWire::version);
        phone.linkedInStore = &phoneLinkedIn;
        // Only ann and bo have keys on the phone; cy has none, in line with the unmatched record
        // that the test gives it.
        phone.linkedInKeys = {{"k-ann", {"k-ann"}}, {"k-bo", {"k-bo"}}};
        phone.items = SyncPhoneItems{};
    }

    // Runs one whole sync, with the host on a second thread and the phone on the caller's. Each
    // call makes fresh lines, so no frame or closed flag carries over, while the stores and the
    // phone's ledger do.
    SyncPhoneSession::PullResult pull() {
        auto a = std::make_shared<LinkedInRoundPipe::Line>();
        auto b = std::make_shared<LinkedInRoundPipe::Line>();
        LinkedInRoundPipe phoneEnd(a, b);
        LinkedInRoundPipe macEnd(b, a);
        std::exception_ptr macError;
        std::thread serving([&] {
            // An exception that left the thread's function would end the whole test program, so it
            // is caught inside the thread.
            try {
                SyncHostSession::serve(macEnd, *host, [this] { return now; }, SyncWire::version, 1, {});
            } catch (...) {
                macError = std::current_exception();
            }
            // Reached whether serve() returned or threw. A phone still waiting for a frame then
            // gets the closed error instead of hanging, after reading whatever was already queued.
            macEnd.close();
        });
        std::optional<SyncPhoneSession::PullResult> result;
        std::exception_ptr phoneError;
        try {
            result = SyncPhoneSession::pull(
                phoneEnd, secrets, phone, SyncWants::app(), [this] { return now; }, SyncWire::version, 1,
                true, true, true, LinkedInSwitchSync::standard(), true);
        } catch (...) {
            // The phone's error is kept for later because the thread must be joined first:
            // unwinding past a joinable std::thread terminates the program.
            phoneError = std::current_exception();
        }
        // This must come before the join. If the phone stopped early, the host may still be
        // waiting in receive(), and the join would never return.
        phoneEnd.close();
        serving.join();
        if (phoneError) std::rethrow_exception(phoneError);
        // The result is set whenever no phone error was caught, so it holds a value here.
        return *result;
    }
    // Adds up the queued answers, tags and places while holding the store's lock throughout.
    std::int64_t macQueue() {
        IoMutexLock held(macLinkedIn->lock());
        macLinkedIn->openIfNeeded();
        return static_cast<std::int64_t>(macLinkedIn->queuedAnswers(0).size() +
                                         macLinkedIn->queuedTags(0).size() +
                                         macLinkedIn->queuedPlaces(0).size());
    }
    // Finds a record by its full profile URL. A missing one marks the test as failed and returns
    // an empty record, so the caller's remaining checks still run.
    LinkedInRecord macRecord(const std::string& slug) {
        for (const LinkedInRecord& record : macLinkedIn->records())
            if (record.row.profileURL == roundURL(slug)) return record;
        ADD_FAILURE() << slug;
        return {};
    }
    LinkedInRow phoneRow(const std::string& slug) {
        for (const LinkedInRow& row : phoneLinkedIn.rows())
            if (row.profileURL == roundURL(slug)) return row;
        ADD_FAILURE() << slug;
        return {};
    }
};

TEST(LinkedInSyncRound, AnswersAndEditsTravelBothWaysAndSettle) {
    LinkedInRoundWorld w;
    const auto record = [](const std::string& slug, LinkedInMatch match, std::vector<std::string> keys) {
        LinkedInRow row;
        row.profileURL = roundURL(slug);
        row.name = slug;
        row.match = std::move(match);
        return LinkedInRecord::make(std::move(row), std::move(keys), {}, false, 0, 0, std::nullopt);
    };
    // One record for each starting state: ann is a likely match still to be answered, bo is
    // already confirmed, and cy has neither match nor key.
    w.macLinkedIn->replace({record("ann", LinkedInMatch::likely("k-ann"), {"k-ann"}),
                            record("bo", LinkedInMatch::confirmed("k-bo"), {"k-bo"}),
                            record("cy", LinkedInMatch::none(), {})});

    // The first pull is full and leaves nothing to send again.
    SyncPhoneSession::PullResult first = w.pull();
    EXPECT_EQ(first.linkedInRows, 3);
    ASSERT_EQ(w.phoneLinkedIn.rows().size(), 3u);
    EXPECT_EQ(w.phoneRow("bo").match, LinkedInMatch::confirmed("k-bo"));
    ASSERT_TRUE(w.phone.stored.linkedIn);
    const SyncLinkedInLedger afterFirst = *w.phone.stored.linkedIn;
    ASSERT_TRUE(afterFirst.mark);
    EXPECT_TRUE(afterFirst.inFlight.empty());

    // The phone confirms ann and tags cy; the Mac archives bo.
    w.now = w.now.adding(60);
    w.phoneLinkedIn.answer(LinkedInAnswer::samePerson("k-ann"), roundURL("ann"));
    w.phoneLinkedIn.setTags({"Climbing"}, roundURL("cy"));
    w.macLinkedIn->answerOnMac(SyncLinkedInAnswer::Kind::archive, roundURL("bo"), std::nullopt, w.now);
    // The one entry is bo's archive. The phone's answer for ann and tag for cy are still on the
    // phone until the next pull.
    EXPECT_EQ(w.macQueue(), 1);
    w.now = w.now.adding(60);
    SyncPhoneSession::PullResult second = w.pull();
    EXPECT_EQ(second.linkedInRows, 0);  // incremental: nothing changed a revision
    EXPECT_EQ(w.macRecord("ann").row.match, LinkedInMatch::confirmed("k-ann"));
    EXPECT_EQ(w.macRecord("cy").row.tags, std::vector<std::string>{"Climbing"});
    // The archive reached the phone although the pull counted no rows, so answers travel apart
    // from the row count.
    EXPECT_TRUE(w.phoneRow("bo").archived);
    const SyncLinkedInLedger afterSecond = *w.phone.stored.linkedIn;
    EXPECT_TRUE(afterSecond.inFlight.empty());  // the Mac listed both in taken
    // A state joins three parts with bars: archived or not, the match and its key. ann is
    // confirmed and not archived, giving "-|c|k-ann"; bo is confirmed and archived, giving
    // "a|c|k-bo".
    EXPECT_EQ(afterSecond.states.at(roundURL("ann")), "-|c|k-ann");
    EXPECT_EQ(afterSecond.states.at(roundURL("bo")), "a|c|k-bo");
    EXPECT_EQ(afterSecond.tags->at(roundURL("cy")), "Climbing");

    // The next pull sends nothing twice, and the Mac's queue empties at the phone's mark.
    w.now = w.now.adding(60);
    SyncPhoneSession::PullResult third = w.pull();
    EXPECT_EQ(third.linkedInRows, 0);
    EXPECT_EQ(w.macQueue(), 0);
    // Equal to a default value, so this last pull landed nothing new on the phone.
    EXPECT_EQ(w.phone.linkedInLanded, LinkedInPhoneSync::Landed{});
    // The mark may move with each pull, so it is copied over from the stored ledger. Everything
    // else must equal the ledger left by the second pull.
    EXPECT_EQ(*w.phone.stored.linkedIn, [&] {
        SyncLinkedInLedger expected = afterSecond;
        expected.mark = w.phone.stored.linkedIn->mark;
        return expected;
    }());
}

}  // namespace linkedin_sync_round_test
}  // namespace plimsy
