// The Mac sync host behind the real Wi-Fi server, and the phone's client pairing and pulling
// over loopback TCP, on a generated sample of the local databases.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>

#include "local-sync/sync_client.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/patient_budget.h"
#include "people/handles/handle_key.h"
#include "people/sync/sync_wire.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace synchost_wifi_test {

// The first number is the Unix time of Apple's reference date, so the second counts seconds from
// that date.
const Date sampleNow = Date::since1970(978'307'200.0 + 770'472'000.0);

// The phone's store as far as a pull reaches it: it keeps its ledger, remembers every delta,
// pushes fixed records and takes in every change of the Mac.
class PhoneStore : public SyncPhoneStore {
public:
    SyncPhoneLedger stored;
    std::vector<SyncDelta> deltas;
    // Empty until the test fills it; currentItems() hands it out unchanged on every pull.
    std::optional<SyncPhoneItems> items;
    std::vector<SyncMacChanges> changesSeen;

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override {
        deltas.push_back(delta);
        SyncDeltaResult result;
        // A delta without a bundle leaves the result's row count at its default.
        if (delta.bundle) result.rows = static_cast<std::int64_t>(delta.bundle->rows.size());
        return result;
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return items; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
    std::optional<SyncMacChangesAck> applyMacChanges(const SyncMacChanges& changes,
                                                     const std::map<std::string, std::string>&,
                                                     const std::string&, Date) override {
        changesSeen.push_back(changes);
        // Echoes upTo and reports every placement as applied. The test later expects exactly this
        // acknowledgement back from the pull and in the host's status.
        return SyncMacChangesAck{changes.upTo, static_cast<std::int64_t>(changes.placements.size()), 0, 0};
    }
};

// Session ends as the server reports them.
class Sessions {
public:
    // Fed by the server's event callback while the test waits in port() or end(), so lock_ guards
    // both fields. Every event wakes the waiters, and each checks its own condition again.
    void take(const SyncServer::Event& event) {
        std::lock_guard guard(lock_);
        if (event.kind() == SyncServer::Event::Kind::listening) port_ = event.port();
        if (event.kind() == SyncServer::Event::Kind::session ||
            event.kind() == SyncServer::Event::Kind::sessionError)
            ends_.push_back(event);
        changed_.notify_all();
    }
    std::uint16_t port() {
        std::unique_lock lock(lock_);
        // Gives up at the deadline and returns 0, which the test takes as a server that never
        // began to listen.
        changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return port_ != 0; });
        return port_;
    }
    // The n-th session end (from 1).
    std::optional<SyncServer::Event> end(std::size_t n) {
        std::unique_lock lock(lock_);
        // Waits for a count, not for the next event, so an end that came before the call is found
        // at once: end(2) needs two ends and returns ends_[1]. Past the deadline it returns
        // nothing.
        changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return ends_.size() >= n; });
        if (ends_.size() < n) return std::nullopt;
        return ends_[n - 1];
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint16_t port_ = 0;
    std::vector<SyncServer::Event> ends_;
};

std::string keyOf(const std::string& salt, const std::string& handle) {
    // The handle must be one that normalize() accepts, because its result is dereferenced here.
    return HandleKey::key(salt, *HandleKey::normalize(handle));
}

// One server serves the whole test, and its session ends are counted: pairing is the first, the
// three pulls are the second to fourth. An extra session in between would shift the numbers passed
// to end().
TEST(SynchostWifi, PairPullPushAcknowledgeThenIncrementalAndAMacEdit) {
    plimsy::testing::ScratchDir dir;
    const fs::path source = dir / "src";
    const SampleSourceSummary sample = generateSampleSource(source, SampleSourceOptions::tiny());
    // More numbers that text the user without a card than a delta may carry.
    for (int i = 0; i < 60; ++i) {
        // Twelve characters and the terminator fit in 16. For i = 0 the number has area 201 and
        // ends in 100, for i = 59 area 260 and 159, so all 60 differ.
        char number[16];
        std::snprintf(number, sizeof number, "+1%03d5550%03d", 201 + i, 100 + i % 100);
        addMessage(source, SampleMessage{number});
    }

    // The host's clock reads this variable by reference, so moving it forward below moves the
    // host's time as well.
    Date now = sampleNow;
    auto host = std::make_shared<MacSyncHost>(
        dir / "state", std::make_shared<MemorySyncSecretsStore>(), [&] { return MacSources::locate(source); },
        dir / "work", ThreadPinStore(dir / "state" / "thread-pins.json"), [&] { return now; },
        [] { return FullDiskAccess::State::granted; });
    Sessions sessions;
    SyncServer server("Test Mac", host, std::uint16_t{0});
    // Set before start(), so the event that carries the port cannot be missed. `sessions` is
    // declared before the server and so outlives it.
    server.setOnEvent([&](const SyncServer::Event& event) { sessions.take(event); });
    server.start();
    // The server was given port 0, which leaves the choice to the system; the real number arrives
    // with the listening event.
    const std::uint16_t port = sessions.port();
    ASSERT_NE(port, 0);
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(route);

    // Pairing by the code typed on the Mac.
    ASSERT_TRUE(host->setCode("ABCD-2345"));
    const SyncSecrets secrets =
        SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    // The client can be done before the server has reported its end, so the host's secrets are
    // compared only after that report.
    ASSERT_TRUE(sessions.end(1));
    EXPECT_EQ(host->secrets(), secrets);
    const std::string& salt = secrets.handleSalt;

    // The first pull: a full delta keyed under the pairing's salt, then a push and an ack.
    PhoneStore phone;
    // The first person's first phone, or the first email when there is no phone. The Mac's later
    // edit uses the same key, so both sides place the same person.
    const std::string placedKey =
        keyOf(salt, sample.people.front().phones.empty() ? sample.people.front().emails.front()
                                                         : sample.people.front().phones.front());
    SyncItems items;
    items.placements = {
        SyncPlacement({placedKey}, Layer::friend_, Ring::second, Pull::hold, now, SyncDevice::phone)};
    items.labels = std::vector<SyncPersonLabels>{
        SyncPersonLabels({placedKey}, {"climbing"}, std::string("Leeds"), now, SyncDevice::phone)};
    phone.items = SyncPhoneItems{items, SyncCounts{1, 1, 0, 0, 0, 0}};
    // `phone` is captured by reference: the ledger saved by one pull is what the next one starts
    // from, and that makes the second pull incremental.
    auto pull = [&] {
        return SyncClient::pull(secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                                SyncWire::version, 7, true);
    };

    auto [first, firstTiming] = pull();
    auto firstEnd = sessions.end(2);
    ASSERT_TRUE(firstEnd && firstEnd->outcome()) << (firstEnd ? firstEnd->description() : "no end");
    ASSERT_EQ(phone.deltas.size(), 1u);
    const SyncDelta& full = phone.deltas[0];
    EXPECT_TRUE(full.full);
    ASSERT_TRUE(full.bundle);
    EXPECT_FALSE(full.bundle->since);
    std::set<std::string> expectedKeys;
    // Handles that do not normalize have no key and are left out. The summary was taken before the
    // 60 numbers were added, so rows for those do not count as known.
    for (const auto& [handle, tally] : sample.handles)
        if (auto normal = HandleKey::normalize(handle)) expectedKeys.insert(HandleKey::key(salt, *normal));
    std::size_t known = 0;
    for (const auto& row : full.bundle->rows) known += expectedKeys.count(row.h);
    EXPECT_GT(known, sample.handles.size() / 2);  // the sample's handles, salted with this pairing
    ASSERT_TRUE(full.bundle->threads);
    EXPECT_EQ(full.bundle->threads->size(), static_cast<std::size_t>(sample.groupChats));
    ASSERT_TRUE(full.bundle->unsaved);
    // Exactly the cap: with 60 candidates the list is cut to size, not dropped or sent whole.
    EXPECT_EQ(full.bundle->unsaved->size(), HeadStartBundle::Unsaved::maxCount);
    EXPECT_EQ(full.bundle->salt_fingerprint, HandleKey::fingerprint(salt));
    EXPECT_TRUE(full.contactKeys);
    EXPECT_TRUE(full.bookCounts);
    EXPECT_EQ(first.pushed, 2);  // the placement and the labels
    auto mirror = host->mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->placements.size(), 1u);
    EXPECT_EQ(mirror->phoneVersion, SyncWire::version);
    ASSERT_TRUE(mirror->labels);
    EXPECT_EQ(mirror->labels->begin()->second.city, "Leeds");
    EXPECT_EQ(phone.stored.macMark, full.macMark);
    auto status = host->status();
    EXPECT_EQ(status.lastSyncAt, now);
    ASSERT_TRUE(status.lastChanges);
    // The same push counts as 2 in first.pushed and as 1 here, so the two numbers do not measure
    // the same thing.
    EXPECT_EQ(status.lastChanges->fromIPhone, 1);

    // New messages: the next pull reads only what changed since the acknowledged mark.
    const SampleAppend appended = appendMessages(source, 20, 5);
    std::set<std::string> appendedKeys;
    for (const auto& [handle, tally] : appended.handles)
        if (auto normal = HandleKey::normalize(handle)) appendedKeys.insert(HandleKey::key(salt, *normal));
    // An hour passes before the second pull, so its time differs from that of the first sync.
    now = now.adding(3600);
    pull();
    ASSERT_TRUE(sessions.end(3));
    ASSERT_EQ(phone.deltas.size(), 2u);
    const SyncDelta& incremental = phone.deltas[1];
    EXPECT_FALSE(incremental.full);
    ASSERT_TRUE(incremental.bundle && incremental.bundle->since);
    EXPECT_FALSE(incremental.bundle->rows.empty());
    // Only handles with appended messages may show up; one row for any other would mean that more
    // than the change was sent.
    for (const auto& row : incremental.bundle->rows) EXPECT_TRUE(appendedKeys.contains(row.h)) << row.h;
    EXPECT_FALSE(incremental.contactKeys);  // the phone's digest matches
    // The delta is from the mark; the changed chat.db itself was read whole.
    EXPECT_EQ(host->readCache().stats().fullMessageReads, 2);

    // A placement made on the Mac reaches the phone with the next delta and is settled by its ack.
    {
        // The secrets are fetched before the host's lock is taken, and the block ends before the
        // next pull, so the lock is not held while the server works on it.
        auto stored = host->secrets();
        IoMutexLock guard(host->lock());
        EXPECT_TRUE(host->macPlacingEdit(stored, [&](SyncMirror& m) {
            // Moves the person the phone had put in Ring::second to Ring::inner, with a time one
            // hour later than the phone's placement.
            return m.macPlace({placedKey}, Layer::friend_, Ring::inner, Pull::leanIn, now);
        }));
    }
    EXPECT_EQ(host->status().macChangesWaiting, 1);
    now = now.adding(60);
    auto [third, thirdTiming] = pull();
    ASSERT_TRUE(sessions.end(4));
    // One entry after three pulls: the first two had nothing from the Mac to hand over.
    ASSERT_EQ(phone.changesSeen.size(), 1u);
    ASSERT_EQ(phone.changesSeen[0].placements.size(), 1u);
    EXPECT_EQ(phone.changesSeen[0].placements[0].ring, Ring::inner);
    EXPECT_EQ(third.macChanges, (SyncMacChangesAck{phone.changesSeen[0].upTo, 1, 0, 0}));
    status = host->status();
    // Was 1 before the pull; the phone's acknowledgement is what brings it to 0.
    EXPECT_EQ(status.macChangesWaiting, 0);
    ASSERT_TRUE(status.lastChanges && status.lastChanges->fromMac);
    EXPECT_EQ(status.lastChanges->fromMac->applied, 1);
    server.stop();
}

}  // namespace synchost_wifi_test
