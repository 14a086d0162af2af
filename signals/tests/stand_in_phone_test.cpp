// The stand-in phone (plimsy-phone's store) paired with the Mac sync host over loopback TCP: one
// pull leaves the host holding the sample's phone side, its Reconnect snapshot included; the
// desktop's label edits stay after the phone's next push; and the phone follows the application
// through a restart to a new port on the same pairing.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include "local-sync/sync_client.h"
#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/patient_budget.h"
#include "people/sync/sync_wire.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/plimsy-phone/followed_mac.h"
#include "tools/plimsy-phone/stand_in_phone.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;

namespace stand_in_phone_test {

// The server's port once it listens, and how many sessions have ended.
class ServerEvents {
public:
    void take(const SyncServer::Event& event) {
        std::lock_guard guard(lock_);
        if (event.kind() == SyncServer::Event::Kind::listening) port_ = event.port();
        if (event.kind() == SyncServer::Event::Kind::session ||
            event.kind() == SyncServer::Event::Kind::sessionError)
            ++ended_;
        changed_.notify_all();
    }
    std::uint16_t port() {
        std::unique_lock lock(lock_);
        changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return port_ != 0; });
        return port_;
    }
    bool ended(int n) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return ended_ >= n; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint16_t port_ = 0;
    int ended_ = 0;
};

TEST(StandInPhone, APullLeavesTheHostWithThePhoneSideAndItsReconnectSnapshot) {
    plimsy::testing::ScratchDir dir;
    const SampleSourceSummary summary = generateSampleSource(dir / "src", SampleSourceOptions::tiny(3));
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    auto host = std::make_shared<MacSyncHost>(
        dir / "state", std::make_shared<MemorySyncSecretsStore>(),
        [&] { return MacSources::locate(summary.root); }, dir / "work",
        ThreadPinStore(dir / "state" / "thread-pins.json"), [&] { return now; },
        [] { return FullDiskAccess::State::granted; });
    ServerEvents events;
    SyncServer server("Test Mac", host, std::uint16_t{0});
    server.setOnEvent([&](const SyncServer::Event& event) { events.take(event); });
    server.start();
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(events.port()));
    ASSERT_TRUE(route);

    ASSERT_TRUE(host->setCode("ABCD-2345"));
    const SyncSecrets secrets =
        SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    ASSERT_TRUE(events.ended(1));
    const SamplePhoneSide side = makeSamplePhoneSide(summary, secrets.handleSalt);
    ASSERT_TRUE(side.push.reconnect);
    StandInPhone phone(side);
    SyncClient::pull(secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                     SyncWire::version, std::nullopt, true);
    ASSERT_TRUE(events.ended(2));

    const auto mirror = host->mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->placements.size(), side.push.items.placements.size());
    EXPECT_TRUE(host->macReconnectLive());
    const auto reconnect = host->macReconnectState().phone;
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(*reconnect, *side.push.reconnect);
    server.stop();
}

// The application's sync side as it runs once: a host over the state folder and the keyring,
// and its server listening on a port of the system's choice.
struct RunningApp {
    std::shared_ptr<MacSyncHost> host;
    ServerEvents events;
    std::unique_ptr<SyncServer> server;
    std::uint16_t port = 0;
    int sessions = 0;  // the phone's calls so far; each ends a session

    RunningApp(const plimsy::testing::ScratchDir& dir, const SampleSourceSummary& summary,
               const std::shared_ptr<SyncSecretsStore>& keyring, const std::function<Date()>& clock) {
        host = std::make_shared<MacSyncHost>(
            dir / "state", keyring, [root = summary.root] { return MacSources::locate(root); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), clock,
            [] { return FullDiskAccess::State::granted; });
        server = std::make_unique<SyncServer>("Test Mac", host, std::uint16_t{0});
        server->setOnEvent([this](const SyncServer::Event& event) { events.take(event); });
        server->start();
        port = events.port();
    }
    // Waits for the session of the phone's last call to end: its thread reports to `events`.
    void sessionEnded() { ASSERT_TRUE(events.ended(++sessions)); }
    ~RunningApp() { server->stop(); }
};

struct PairedPhone {
    plimsy::testing::ScratchDir dir;
    SampleSourceSummary summary = generateSampleSource(dir / "src", SampleSourceOptions::tiny(3));
    std::atomic<double> clockSeconds{
        Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds)).secondsSince1970};
    std::function<Date()> clock = [this] { return Date::since1970(clockSeconds.load()); };
    std::shared_ptr<SyncSecretsStore> keyring = std::make_shared<MemorySyncSecretsStore>();
    std::unique_ptr<RunningApp> app = std::make_unique<RunningApp>(dir, summary, keyring, clock);
    SyncSecrets secrets = pairOnce();
    SamplePhoneSide side = makeSamplePhoneSide(summary, secrets.handleSalt);
    StandInPhone phone{side, [](const std::string&) {}};

    SyncSecrets pairOnce() {
        EXPECT_TRUE(app->host->setCode("ABCD-2345"));
        const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(app->port));
        SyncSecrets paired =
            SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
        app->sessionEnded();
        return paired;
    }
    void pull() {
        const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(app->port));
        SyncClient::pull(secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                         SyncWire::version, std::nullopt, true);
        app->sessionEnded();
    }
    // Distinct placed people of the sample, by their keys.
    std::vector<std::vector<std::string>> placedPeople() const {
        std::vector<std::vector<std::string>> people;
        std::set<std::string> seen;
        for (const SyncPlacement& placed : side.push.items.placements)
            if (seen.insert(placed.keys.front()).second) people.push_back(placed.keys);
        return people;
    }
};

// Every kind of label the desktop edits, each on its own person: after the phone took the edits
// and pushed again, the mirror shows them with nothing left waiting, so they come from what the
// phone pushed and not from the desktop's queue.
TEST(StandInPhone, KeepsTheDesktopsLabelEditsThroughItsNextPush) {
    PairedPhone paired;
    paired.pull();
    const auto people = paired.placedPeople();
    ASSERT_GE(people.size(), 6u);
    const auto mirrorNow = [&] { return *paired.app->host->mirrorSnapshot(); };
    std::string joinedCrew;
    for (const SyncCrew& crew : *paired.side.push.items.crews) {
        const auto& members = crew.members;
        if (crew.smart != true &&
            std::find(members.begin(), members.end(), people[2].front()) == members.end())
            joinedCrew = crew.id;
    }
    ASSERT_FALSE(joinedCrew.empty());
    std::vector<std::string> crewsAfter = mirrorNow().macValue(SyncLabelEdit::Field::crews, people[2]);
    crewsAfter.push_back(joinedCrew);
    std::sort(crewsAfter.begin(), crewsAfter.end());

    struct Edit {
        const char* name;
        std::function<void(MacMirrorSink&, Date)> make;
        std::function<bool(const SyncMirror&)> shows;
    };
    std::string newCrewID;
    const std::vector<Edit> edits{
        {"tags",
         [&](MacMirrorSink& sink, Date at) {
             sink.setTags(people[0], {"Climbing", "Sailing"}, at);
         },
         [&](const SyncMirror& mirror) {
             return mirror.macValue(SyncLabelEdit::Field::tags, people[0]) ==
                    std::vector<std::string>{"Climbing", "Sailing"};
         }},
        {"city", [&](MacMirrorSink& sink, Date at) { sink.setCity(people[1], "Lisbon", at); },
         [&](const SyncMirror& mirror) {
             return mirror.macValue(SyncLabelEdit::Field::city, people[1]) ==
                    std::vector<std::string>{"Lisbon"};
         }},
        {"crews", [&](MacMirrorSink& sink, Date at) { sink.setCrews(people[2], crewsAfter, at); },
         [&](const SyncMirror& mirror) {
             return mirror.macValue(SyncLabelEdit::Field::crews, people[2]) == crewsAfter;
         }},
        {"new crew",
         [&](MacMirrorSink& sink, Date at) { newCrewID = sink.newCrew(people[3], "Book club", at); },
         [&](const SyncMirror& mirror) {
             const auto crews = mirror.macValue(SyncLabelEdit::Field::crews, people[3]);
             const auto view = mirror.macCrewsView();
             return std::find(crews.begin(), crews.end(), newCrewID) != crews.end() &&
                    view.contains(newCrewID) && view.at(newCrewID).name == "Book club";
         }},
        {"reason", [&](MacMirrorSink& sink, Date at) { sink.setReason(people[4], "Old friend", at); },
         [&](const SyncMirror& mirror) { return mirror.macReason(people[4]) == "Old friend"; }},
        {"context", [&](MacMirrorSink& sink, Date at) { sink.setContext(people[5], "Met at the gym", at); },
         [&](const SyncMirror& mirror) { return mirror.macContext(people[5]) == "Met at the gym"; }},
    };

    // The edits come a minute after what the phone last pushed.
    paired.clockSeconds = paired.clockSeconds + 60;
    MacMirrorSink sink(paired.app->host);
    for (const Edit& edit : edits) edit.make(sink, paired.clock());
    ASSERT_EQ(mirrorNow().macEdits->size(), 4u);  // tags, city and the two crews edits wait for the phone
    paired.pull();                                // the phone takes the edits
    paired.pull();                                // and pushes again

    const SyncMirror mirror = mirrorNow();
    ASSERT_TRUE(mirror.macLastAnswer);
    EXPECT_EQ(mirror.macLastAnswer->applied, static_cast<std::int64_t>(edits.size()));
    EXPECT_EQ(mirror.macLastAnswer->phoneWon, 0);
    EXPECT_TRUE(!mirror.macEdits || mirror.macEdits->empty());
    EXPECT_FALSE(mirror.macReasons && !mirror.macReasons->empty());
    EXPECT_FALSE(mirror.macContexts);
    for (const Edit& edit : edits) EXPECT_TRUE(edit.shows(mirror)) << edit.name;
}

// The application restarts on another port, keeping its pairing in the keyring: the phone finds
// the new port in the status file and syncs there without pairing again (the restarted host has
// no code to pair with). While the status file still names the old port, the pull cannot reach
// the application and the phone keeps the port it knew.
TEST(StandInPhone, FollowsTheApplicationThroughARestartOnItsPairing) {
    PairedPhone paired;
    const auto statusFile = paired.dir / "status.json";
    const auto writeStatus = [&](std::uint16_t port) {
        std::ofstream(statusFile) << R"({"listening": true, "paired": true, "port": )" << port << "}";
    };
    writeStatus(paired.app->port);
    const std::uint16_t firstPort = paired.app->port;
    std::vector<std::uint16_t> moves;
    FollowedMac mac(
        firstPort, [&] { return statusFilePort(statusFile); },
        [&](std::uint16_t port) { moves.push_back(port); });
    mac.pull(paired.secrets, paired.phone, plimsy::testing::patientBudget());
    paired.app->sessionEnded();

    // The new run listens before the old one stops, so the port is another.
    auto restarted = std::make_unique<RunningApp>(paired.dir, paired.summary, paired.keyring, paired.clock);
    ASSERT_NE(restarted->port, firstPort);
    paired.app.reset();
    try {
        mac.pull(paired.secrets, paired.phone, plimsy::testing::patientBudget());
        ADD_FAILURE() << "the pull reached a stopped application";
    } catch (const SyncClientFailure& failure) {
        EXPECT_EQ(failure.kind(), SyncClientFailure::Kind::cantReach);
    }
    EXPECT_EQ(mac.port(), firstPort);
    EXPECT_TRUE(moves.empty());

    writeStatus(restarted->port);
    mac.pull(paired.secrets, paired.phone, plimsy::testing::patientBudget());
    EXPECT_EQ(mac.port(), restarted->port);
    EXPECT_EQ(moves, std::vector<std::uint16_t>{restarted->port});
    restarted->sessionEnded();
    EXPECT_FALSE(restarted->host->pendingCode());
    EXPECT_EQ(restarted->host->secrets()->pairingID, paired.secrets.pairingID);
    const auto mirror = restarted->host->mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->placements.size(), paired.side.push.items.placements.size());
    EXPECT_TRUE(mirror->lastPushAt);
}

// The port is read only from a status file that says the application listens.
TEST(StandInPhone, ReadsThePortFromAListeningStatusFile) {
    plimsy::testing::ScratchDir dir;
    const struct {
        const char* text;
        std::optional<std::uint16_t> port;
    } cases[]{
        {R"({"listening": true, "port": 5123})", 5123},
        {R"({"listening": false, "port": 5123})", std::nullopt},
        {R"({"listening": true})", std::nullopt},
        {R"({"listening": true, "port": 70000})", std::nullopt},
        {R"({"listening": true, "port": "5123"})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "status.json") << c.text;
        EXPECT_EQ(statusFilePort(dir / "status.json"), c.port) << c.text;
    }
    EXPECT_EQ(statusFilePort(dir / "missing.json"), std::nullopt);
}

}  // namespace stand_in_phone_test
