/*
 * Drives SyncClient's pull and pair calls over loopback sockets, against a real SyncServer with a
 * scripted store or a raw socket that sends one chosen frame or stays silent. A test starts its
 * Mac, takes the port from the server's listening event, and gives the endpoint to the client as a
 * fixed Route or through the browse function that finding() puts in place. Failures are compared
 * as text, which outcomeOf makes from the exception caught. The server works while the test thread
 * looks on, so the store records behind a mutex, and tests that read the final mark wait for the
 * session's end event first.
 */
#include "local-sync/sync_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/patient_budget.h"
#include "local-sync/tests/transport_test_support.h"
#include "people/sessions/sync_host_session.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"
#include "people/tests/memory_phone_store.h"

namespace plimsy {
namespace sync_client_test {

using namespace std::chrono_literals;
using testing::EventLog;
using testing::MemoryPhoneStore;
using testing::RawListener;
using testing::RawPeer;
using Budget = SyncClient::Budget;
using Route = SyncClient::Route;
using Clock = std::chrono::steady_clock;

// Everything but the pairing ID is fixed, so two calls with the same letter give equal secrets. A
// phone with 'b' is known to a Mac made with 'b' and refused by one made with 'd'.
SyncSecrets secretsFor(char pairing) {
    SyncSecrets secrets;
    secrets.handleSalt = std::string(64, 'a');
    secrets.sealKey = Bytes(32, 7);
    secrets.pairingID = std::string(32, pairing);
    secrets.bundleNonce = std::string(32, 'c');
    secrets.pairedAt = Date::since1970(1'700'000'000);
    return secrets;
}

// A Mac's store with one pairing and a scripted delta; records its calls and what it was sent.
class ScriptedHostStore : public SyncHostStore {
public:
    explicit ScriptedHostStore(SyncSecrets secrets) : secrets_(std::move(secrets)) {}

    // The pairing tests type this code to succeed; any other, such as WXYZ6789, counts as wrong.
    std::optional<std::string> pendingCode() override { return std::string("ABCD2345"); }
    bool isLocked() override { return false; }
    // A constant, not a countdown, so each wrong code is refused with "triesLeft: 4" however many
    // came before.
    std::int64_t recordWrongCode() override { return 4; }
    // Hands out the secrets given at construction, so a test can compare what the phone received
    // with secretsFor('b').
    SyncSecrets completePairing(Date) override {
        note("completePairing");
        return secrets_;
    }
    std::optional<SyncSecrets> secrets() override {
        note("secrets");
        return secrets_;
    }
    // Answers every hello with the same delta, one placement and one label edit, whatever version
    // the phone speaks. Differences in what the phone then sees come from the layers between this
    // store and the phone.
    SyncDelta delta(const SyncHello& hello, Date) override {
        // note() takes lock_ itself and std::mutex is not recursive, so it has to run before the
        // guard below; the other order would deadlock.
        note("delta");
        std::lock_guard guard(lock_);
        hello_ = hello;
        SyncDelta delta;
        delta.macMark = "m2";
        delta.epoch = "e1";
        // The phone is expected to have stored seq 1 after its one push on top of this 0.
        delta.seq = 0;
        // The pull's macDataAt is compared with this same value, fraction of a second included.
        delta.generatedAt = Date::since1970(1'700'000'000.25);
        delta.mirrorCounts.placements = 3;
        SyncMacChanges changes;
        changes.upTo = 2;
        SyncPlacement placement;
        placement.id = "k2|family";
        placement.keys = {"k2"};
        placement.actedAt = delta.generatedAt;
        placement.device = SyncDevice::mac;
        changes.placements = {placement};
        SyncLabelEdit edit;
        edit.id = "k2|tags";
        edit.keys = {"k2"};
        edit.after = {"chess"};
        changes.labels = std::vector<SyncLabelEdit>{edit};
        delta.macChanges = changes;
        return delta;
    }
    SyncAck applyPush(const SyncPush& push, Date) override {
        note("applyPush");
        std::lock_guard guard(lock_);
        push_ = push;
        SyncAck ack;
        // The ack repeats the push's own number, so the store needs no counter.
        ack.seq = push.seq;
        return ack;
    }
    void acknowledged(const std::string& mark) override {
        note("acknowledged");
        std::lock_guard guard(lock_);
        mark_ = mark;
    }
    void macChangesAnswered(const SyncMacChangesAck&) override { note("macChangesAnswered"); }

    // Returns a copy made under the lock, so the caller can go through it while the server goes on
    // adding calls.
    std::vector<std::string> calls() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    std::optional<SyncHello> hello() const {
        std::lock_guard guard(lock_);
        return hello_;
    }
    std::optional<SyncPush> push() const {
        std::lock_guard guard(lock_);
        return push_;
    }
    std::optional<std::string> mark() const {
        std::lock_guard guard(lock_);
        return mark_;
    }

private:
    // Locks for itself: call it without holding lock_.
    void note(const std::string& name) {
        std::lock_guard guard(lock_);
        calls_.push_back(name);
    }

    // Guards the four recorded members below. secrets_ needs no lock, as it is set in the
    // constructor and only read afterwards. Mutable, because the const readers lock it too.
    mutable std::mutex lock_;
    SyncSecrets secrets_;
    std::vector<std::string> calls_;
    std::optional<SyncHello> hello_;
    std::optional<SyncPush> push_;
    std::optional<std::string> mark_;
};

// A loopback server with a scripted store and its events.
struct Mac {
    // Has to stay above server, whose initialiser uses it.
    std::shared_ptr<ScriptedHostStore> store;
    EventLog log;
    // Declared after log and so destroyed before it: the log is still there for any event the
    // server reports while it goes down.
    SyncServer server;
    // Stays 0 if no listening event arrives in time.
    std::uint16_t port = 0;

    // The server is given port 0, so the system picks a free one and several Macs can run side by
    // side in one test.
    explicit Mac(char pairing = 'b')
        : store(std::make_shared<ScriptedHostStore>(secretsFor(pairing))),
          server("Test Mac", store, std::uint16_t{0}) {
        // Set before start(), or the listening event that carries the port could be missed.
        server.setOnEvent(log.handler());
        server.setBuild(901);
        // Limits a busy machine cannot run out of.
        const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
        server.setReceiveTimeout(never);
        server.setSessionLimit(never);
        server.start();
        auto listening = log.waitFor(SyncServer::Event::Kind::listening);
        if (listening) port = listening->port();
    }

    SyncEndpoint endpoint() const { return SyncEndpoint::hostPort(SyncIPv4Address::loopback(), port); }
    // An error counts as an end too, so a broken session stops the wait early. Callers check
    // outcome() to tell the two apart.
    std::optional<SyncServer::Event> sessionEnd() const {
        return log.waitFor([](const SyncServer::Event& event) {
            return event.kind() == SyncServer::Event::Kind::session ||
                   event.kind() == SyncServer::Event::Kind::sessionError;
        });
    }
};

// One placement and one name make two items, which is the 2 expected in the pull's pushed count
// and in the Mac's synced outcome.
SyncPhoneItems phoneItems() {
    SyncItems items;
    SyncPlacement placement;
    placement.id = "k1|friend";
    placement.keys = {"k1"};
    placement.layer = Layer::friend_;
    items.placements = {placement};
    SyncName name;
    name.id = "k1";
    name.keys = {"k1"};
    name.firstName = "Ann";
    name.fullName = "Ann Lee";
    items.names = {name};
    return {items, SyncCounts{1, 1, 0, 0, 1, 0}};
}

// Collaborators that find the given endpoints and are on Wi-Fi; everything else real.
SyncClient::Collaborators finding(std::vector<SyncEndpoint> endpoints, std::atomic<int>* browses = nullptr) {
    // Begins with the standard set and replaces two functions, so connecting, the readiness wait
    // and the local-peer check stay real unless a test swaps them.
    SyncClient::Collaborators with = SyncClient::Collaborators::standard();
    with.isOnWiFi = [] { return true; };
    // The endpoints are copied into the function, which outlives this call. The counter is held by
    // pointer, so it must live as long as the collaborators are used. The time limit and stop
    // token are ignored: the answer comes at once.
    with.browse = [endpoints, browses](SyncDuration, const SyncQueue&, std::stop_token) {
        if (browses) ++*browses;
        return endpoints;
    };
    return with;
}

// Turns the way a call ended into text, so one EXPECT_EQ checks both the kind of failure and its
// details.
std::string outcomeOf(const std::function<void()>& run) {
    try {
        run();
        return "ok";
    } catch (const SyncClientFailure& failure) {
        return failure.text();
    } catch (const SyncClientCancelled& cancelled) {
        return cancelled.what();
    } catch (const std::exception& other) {
        // The prefix keeps an exception of another type from passing for a client failure: one
        // whose text is "closed" reads "other: closed".
        return std::string("other: ") + other.what();
    }
}

std::string pullOutcome(const SyncSecrets& secrets, const Route& route, const Budget& budget,
                        const SyncClient::Collaborators& with, std::stop_token stop = {}) {
    // Each call gets a fresh phone store, so no mark or seq carries over from an earlier pull. The
    // store is dropped at the end, and just the outcome text remains.
    MemoryPhoneStore phone;
    phone.items = phoneItems();
    return outcomeOf(
        [&] { SyncClient::pull(secrets, phone, SyncWants::app(), route, budget, 7, 55, true, stop, with); });
}

// Reads one whole frame from a raw socket.
SyncFrame readFrame(int fd) {
    auto readExactly = [fd](std::size_t count) {
        Bytes bytes(count);
        std::size_t got = 0;
        // recv may return fewer bytes than asked for, as a frame can arrive in pieces, so it is
        // called until the count is reached.
        while (got < count) {
            ssize_t n = ::recv(fd, bytes.data() + got, count - got, 0);
            // Zero means the peer closed and a negative number is an error; either way the frame
            // can't be completed.
            if (n <= 0) throw std::runtime_error("peer closed");
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    };
    // Four bytes of length come first, then a payload of that many bytes.
    Bytes header = readExactly(4);
    return SyncFrame::decode(readExactly(*SyncWire::lengthOf(header)));
}

// A peer that answers the first frame with `answer`, then waits for the other side to close.
struct AnsweringPeer {
    // Must be declared before thread: the port is open by the time the thread starts, so
    // endpoint() can be used straight after construction.
    RawListener listener;
    std::thread thread;

    explicit AnsweringPeer(SyncFrame answer) {
        // The thread holds this, so the object must stay where it is until the destructor has
        // joined. The answer is copied in.
        thread = std::thread([this, answer] {
            try {
                RawPeer peer = listener.accept();
                readFrame(peer.fd());
                peer.writeFrame(answer.encoded());
                // Keeps the socket open until the client has closed its side, so the client meets
                // the answer and not an early close.
                peer.seesEnd();
            } catch (const std::exception&) {
                // The client under test then hears no answer, which its test checks.
            }
        });
    }
    // The join lets the thread finish with listener before that member is destroyed, and
    // destroying a std::thread that is still joinable would end the program.
    ~AnsweringPeer() { thread.join(); }
    SyncEndpoint endpoint() const {
        return SyncEndpoint::hostPort(SyncIPv4Address::loopback(), listener.port());
    }
};

// A port nobody listens on.
SyncEndpoint closedPort() {
    std::uint16_t port = 0;
    {
        // The listener obtains a free port number from the system; leaving the block closes it,
        // and a connection to that number is then refused.
        RawListener listener;
        port = listener.port();
    }
    return SyncEndpoint::hostPort(SyncIPv4Address::loopback(), port);
}

// Runs the same pull in each protocol version from 3 to 7 and checks all three sides of it: what
// the Mac's store recorded, what pull returned and what the phone saved. Label edits come in with
// version 4 and the phone's build number with version 6.
TEST(SyncClientTest, FullPullOverLoopbackByVersion) {
    for (std::int64_t speaking : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE("speaking " + std::to_string(speaking));
        // The record of phones heard is reached through a static call and so shared between
        // servers. Clearing it makes last() below belong to this round.
        SyncServer::heard().clear();
        Mac mac;
        ASSERT_NE(mac.port, 0);
        MemoryPhoneStore phone;
        phone.items = phoneItems();
        // What the phone store replies to the Mac's changes; the same four numbers must come back
        // in result.macChanges.
        phone.macAnswer = SyncMacChangesAck{2, 1, 0, 0};
        std::optional<Route> route = Route::loopback("127.0.0.1:" + std::to_string(mac.port));
        ASSERT_TRUE(route);

        // A fixed route does not browse: a browse would take the whole of its (too long) time.
        SyncClient::Budget budget = testing::patientBudget();
        budget.find = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
        auto [result, timing] =
            SyncClient::pull(secretsFor('b'), phone, SyncWants::app(), *route, budget, speaking, 55, true);
        // Waits for the server's side to finish, because the store calls checked below are
        // recorded there and not on this thread.
        auto end = mac.sessionEnd();
        ASSERT_TRUE(end && end->outcome());
        EXPECT_EQ(*end->outcome(), SyncHostSession::Outcome::synced(2, 0, false));

        // hello, delta, push, the Mac's ack, then the phone's ack with its answer and the mark.
        EXPECT_EQ(mac.store->calls(), (std::vector<std::string>{"secrets", "delta", "applyPush",
                                                                "macChangesAnswered", "acknowledged"}));
        EXPECT_EQ(mac.store->mark(), "m2");
        // With version 3 the hello leaves the three flags below unset and the phone gets no label
        // edits; from version 4 on the flags are true and the edits arrive.
        const bool edits = speaking >= 4;
        SyncHello hello = *mac.store->hello();
        EXPECT_EQ(hello.v, speaking);
        EXPECT_EQ(hello.unplaced, edits ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.reasons, edits ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.context, edits ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.reconnect, std::nullopt);
        EXPECT_EQ(hello.linkedInSwitch, std::nullopt);
        auto heard = SyncServer::heard().last();
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->version, speaking);
        // Version 5 gives no build; versions 6 and 7 give the 55 passed to pull.
        EXPECT_EQ(heard->build, speaking >= 6 ? std::optional<std::int64_t>(55) : std::nullopt);
        // The Mac's changes reach the phone in every version; what varies is whether they carry
        // labels.
        ASSERT_TRUE(phone.changesSeen);
        EXPECT_EQ(phone.changesSeen->labels.has_value(), edits);
        // A Mac of version 7 takes full names.
        EXPECT_EQ(mac.store->push()->items.names.at(0).fullName, "Ann Lee");

        EXPECT_EQ(result.pushed, 2);
        EXPECT_EQ(result.macBuild, 901);
        EXPECT_EQ(result.macChanges, (SyncMacChangesAck{2, 1, 0, 0}));
        EXPECT_EQ(result.macDataAt, Date::since1970(1'700'000'000.25));
        EXPECT_EQ(result.mirrorCounts.placements, 3);
        EXPECT_GT(result.bytesIn, 0);
        EXPECT_EQ(result.bytesIn, timing.bytesIn);
        EXPECT_GT(timing.bytesOut, 0);
        EXPECT_LT(timing.findMs, testing::waitDeadline().count());
        EXPECT_LE(timing.exchangeMs, timing.totalMs);

        // The whole pull is saved in one go, with the delta's mark and epoch.
        EXPECT_EQ(phone.saves, 1);
        EXPECT_EQ(phone.stored.macMark, "m2");
        EXPECT_EQ(phone.stored.epoch, "e1");
        EXPECT_EQ(phone.stored.seq, 1);
        EXPECT_EQ(phone.stored.fingerprint, secretsFor('b').fingerprint());
    }
}

TEST(SyncClientTest, PairsOverLoopback) {
    Mac mac;
    Route route = *Route::loopback("127.0.0.1:" + std::to_string(mac.port));
    EXPECT_EQ(SyncClient::pair("ABCD2345", route, testing::patientBudget(Budget::pairing)), secretsFor('b'));
    EXPECT_EQ(
        outcomeOf([&] { SyncClient::pair("WXYZ6789", route, testing::patientBudget(Budget::pairing)); }),
        "refused(wrongCode(triesLeft: 4))");
}

TEST(SyncClientTest, APhoneThatComesStraightBackIsNotToldBusy) {
    // The owner is slow to take the session's end; the slot must be free before it hears of it,
    // and a phone that reconnects while the old connection closes is served, not refused.
    Mac mac;
    auto handler = mac.log.handler();
    // This replaces the handler that Mac's constructor set, so the recording one is called from
    // inside it to keep the log going.
    mac.server.setOnEvent([handler](const SyncServer::Event& event) {
        handler(event);
        if (event.kind() == SyncServer::Event::Kind::session)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    Route route = *Route::loopback("127.0.0.1:" + std::to_string(mac.port));
    EXPECT_EQ(
        outcomeOf([&] { SyncClient::pair("WXYZ6789", route, testing::patientBudget(Budget::pairing)); }),
        "refused(wrongCode(triesLeft: 4))");
    EXPECT_EQ(
        outcomeOf([&] { SyncClient::pair("WXYZ6788", route, testing::patientBudget(Budget::pairing)); }),
        "refused(wrongCode(triesLeft: 4))");  // the scripted Mac counts no tries
    // A slot still held by one of the two sessions before it would make this call throw a busy
    // refusal.
    EXPECT_EQ(SyncClient::pair("ABCD2345", route, testing::patientBudget(Budget::pairing)), secretsFor('b'));
}

TEST(SyncClientTest, RoutesAndBudgets) {
    // Milliseconds, in the order find, connect, receive, total.
    const std::pair<Budget, std::array<int, 4>> presets[] = {
        {Budget::app, {3000, 4000, 10000, 20000}},
        {Budget::shareSheet, {900, 600, 900, 2000}},
        {Budget::pairing, {4000, 4000, 15000, 30000}},
    };
    for (const auto& [budget, ms] : presets) {
        EXPECT_EQ(budget.find.count(), ms[0]);
        EXPECT_EQ(budget.connect.count(), ms[1]);
        EXPECT_EQ(budget.receive.count(), ms[2]);
        EXPECT_EQ(budget.total.count(), ms[3]);
    }
    EXPECT_FALSE(Route::bonjour().isLoopback());
    // A fixed endpoint counts as loopback here even when it is a host name such as mac.local.
    EXPECT_TRUE(Route::direct(SyncEndpoint::hostPort(std::string("mac.local"), 1)).isLoopback());
    EXPECT_TRUE(Route::loopback("127.0.0.1:8123"));
    // In turn: an address outside loopback, no port, a name in place of the address, and a port
    // that is not a number.
    for (const char* bad : {"10.0.0.2:8123", "127.0.0.1", "localhost:8123", "127.0.0.1:port"})
        EXPECT_FALSE(Route::loopback(bad)) << bad;
}

TEST(SyncClientTest, FallsBackFromOneFoundMacToTheNext) {
    // The first Mac does not know this pairing; the second does.
    {
        Mac stranger('d');
        Mac paired('b');
        EXPECT_EQ(pullOutcome(secretsFor('b'), Route::bonjour(), testing::patientBudget(),
                              finding({stranger.endpoint(), paired.endpoint()})),
                  "ok");
        // The pull ended "ok", so this refusal is what shows that the first Mac was really asked.
        auto refused = stranger.sessionEnd();
        ASSERT_TRUE(refused && refused->outcome());
        EXPECT_EQ(refused->outcome()->kind(), SyncHostSession::Outcome::Kind::refused);
        ASSERT_TRUE(paired.sessionEnd());
        EXPECT_EQ(paired.store->mark(), "m2");
    }
    // Neither knows it; and with one Mac found the refusal comes at once.
    {
        Mac first('d');
        Mac second('e');
        EXPECT_EQ(pullOutcome(secretsFor('b'), Route::bonjour(), testing::patientBudget(),
                              finding({first.endpoint(), second.endpoint()})),
                  "refused(unknownPairing)");
        EXPECT_EQ(pullOutcome(secretsFor('b'), Route::bonjour(), testing::patientBudget(),
                              finding({first.endpoint()})),
                  "refused(unknownPairing)");
    }
    // A Mac that cannot be reached is passed over.
    {
        Mac paired('b');
        // Failing to connect does not settle the call while another found Mac is left.
        EXPECT_EQ(pullOutcome(secretsFor('b'), Route::bonjour(), testing::patientBudget(),
                              finding({closedPort(), paired.endpoint()})),
                  "ok");
    }
    // Any other refusal ends the call, even with Macs left to try.
    {
        AnsweringPeer busy(SyncFrame::refused(SyncRefusal::busy()));
        Mac paired('b');
        EXPECT_EQ(pullOutcome(secretsFor('b'), Route::bonjour(), testing::patientBudget(),
                              finding({busy.endpoint(), paired.endpoint()})),
                  "refused(busy)");
        // An empty list means that no session here got as far as asking the store for its secrets.
        EXPECT_TRUE(paired.store->calls().empty());
    }
}

TEST(SyncClientTest, MapsFailures) {
    const SyncSecrets secrets = secretsFor('b');
    // Before any connection.
    {
        std::atomic<int> browses = 0;
        SyncClient::Collaborators offline = finding({}, &browses);
        offline.isOnWiFi = [] { return false; };
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(), offline), "notOnWiFi");
        // The Wi-Fi check comes before discovery, so without Wi-Fi nothing is browsed for.
        EXPECT_EQ(browses.load(), 0);
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(), finding({})),
                  "noMacFound");
        SyncClient::Collaborators denied = finding({});
        // The return type is spelled out because the body only throws; it would otherwise be
        // deduced as void and not fit browse.
        denied.browse = [](SyncDuration, const SyncQueue&, std::stop_token) -> std::vector<SyncEndpoint> {
            throw SyncClientFailure::localNetworkDenied();
        };
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(), denied),
                  "localNetworkDenied");
    }
    // While connecting, and at the local-peer check.
    {
        Mac paired('b');
        // A fixed endpoint gets one attempt, without a path check or a browse.
        std::atomic<int> browses = 0;
        // Both traps are set: no Wi-Fi, and a browse that would find a working Mac. Using either
        // would change the outcome or the count.
        SyncClient::Collaborators fixed = finding({paired.endpoint()}, &browses);
        fixed.isOnWiFi = [] { return false; };
        EXPECT_EQ(pullOutcome(secrets, Route::direct(closedPort()), testing::patientBudget(), fixed),
                  "cantReach");
        EXPECT_EQ(browses.load(), 0);
        SyncClient::Collaborators denied = finding({paired.endpoint()});
        // Takes the place of the wait for a ready connection, so the denial appears after
        // discovery has succeeded.
        denied.ready = [](const std::shared_ptr<SyncConnection>&, const SyncQueue&, SyncDuration) {
            throw SyncClientFailure::localNetworkDenied();
        };
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(), denied),
                  "localNetworkDenied");
        SyncClient::Collaborators faraway = finding({paired.endpoint()});
        // The Mac is running and reachable, but the check judges it not local, and that alone
        // gives "cantReach".
        faraway.isLocal = [](const SyncEndpoint&) { return false; };
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(), faraway), "cantReach");
        EXPECT_TRUE(paired.store->calls().empty());
    }
    // In the session: protocol and key-exchange failures end the call with their text.
    {
        SyncFrame shortNonce;
        shortNonce.t = SyncFrame::Kind::accept;
        // The nonce is 16 bytes long, where the accept is expected to be turned down. The Mac that
        // knows the pairing comes second, so falling back to it would give "ok".
        shortNonce.nonce = Bytes(16, 1);
        AnsweringPeer peer(shortNonce);
        Mac paired('b');
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), testing::patientBudget(),
                              finding({peer.endpoint(), paired.endpoint()})),
                  R"x(protocolError("unexpected("accept")"))x");
    }
    {
        SyncFrame badShare;
        badShare.t = SyncFrame::Kind::pairReply;
        badShare.sid = Bytes(16, 1);
        // Five bytes are no usable key share, so the key exchange fails on the phone's side.
        badShare.share = Bytes(5, 1);
        AnsweringPeer peer(badShare);
        EXPECT_EQ(outcomeOf([&] {
                      SyncClient::pair("ABCD2345", Route::direct(peer.endpoint()),
                                       testing::patientBudget(Budget::pairing));
                  }),
                  "protocolError(\"badShare\")");
    }
}

TEST(SyncClientTest, TimeLimits) {
    const SyncSecrets secrets = secretsFor('b');
    RawListener silent;  // the handshake completes, nothing is ever said
    const Route route = Route::direct(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), silent.port()));
    // The limits not under test are twice the shared wait deadline: the call ending within that
    // deadline shows that the limit under test ended it, however slowly the machine runs.
    const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
    // Budget's fields are in the order find, connect, receive, total. A null slow means the fixed
    // route is used; otherwise the call goes through discovery, which slow has delayed.
    struct Case {
        const char* name;
        Budget budget;
        std::function<void(SyncClient::Collaborators&)> slow;
        std::chrono::milliseconds atLeast;
    };
    const Case cases[] = {
        {"frame read limit", Budget{1s, never, 100ms, never}, nullptr, 100ms},
        {"total limit", Budget{1s, never, never, 150ms}, nullptr, 150ms},
        // Discovery used the whole total: the session still gets 50 ms.
        {"least session", Budget{1s, never, never, 10ms},
         [](SyncClient::Collaborators& with) {
             // Copies the present function first: with.browse is about to be replaced, and calling
             // it through with would make the new function call itself.
             auto browse = with.browse;
             with.browse = [browse](SyncDuration within, const SyncQueue& queue, std::stop_token stop) {
                 // These 30 ms overrun the 10 ms total. Adding the 50 ms that the session still
                 // gets makes the 80 ms expected below.
                 std::this_thread::sleep_for(30ms);  // discovery that takes its time
                 return browse(within, queue, stop);
             };
         },
         80ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Discovery returns the fixed route's own endpoint, so both kinds of route end at the
        // silent listener.
        SyncClient::Collaborators with = finding({*route.endpoint()});
        Route used = route;
        if (c.slow) {
            c.slow(with);
            used = Route::bonjour();
        }
        auto start = Clock::now();
        EXPECT_EQ(pullOutcome(secrets, used, c.budget, with), "cantReach");
        auto took = Clock::now() - start;
        // A few milliseconds of slack: the client's timers and this clock do not tick together.
        EXPECT_GE(took, c.atLeast - 5ms);
        EXPECT_LT(took, testing::waitDeadline());
    }
}

TEST(SyncClientTest, Cancellation) {
    const SyncSecrets secrets = secretsFor('b');
    // Cancelled before it starts.
    {
        std::stop_source stop;
        // Requested before the call, so the outcome must be "cancelled" though the Mac is up and
        // knows the pairing.
        stop.request_stop();
        Mac paired('b');
        EXPECT_EQ(pullOutcome(secrets, Route::direct(paired.endpoint()), testing::patientBudget(),
                              finding({}), stop.get_token()),
                  "cancelled");
        EXPECT_TRUE(paired.store->calls().empty());
    }
    // Cancelled during a session: the connection is closed at once and no other Mac is tried. The
    // limits are twice the shared wait deadline, so the call ending within it shows the
    // cancellation ended it.
    {
        RawListener silent;
        Mac paired('b');
        std::stop_source stop;
        std::thread canceller([&] {
            // accept() returns once the client has connected, which puts the stop request after
            // the start of the connection and not before it.
            RawPeer session = silent.accept();  // the session has begun
            stop.request_stop();
            // The listener's side must see the connection close, not just the call return.
            EXPECT_TRUE(session.seesEnd());
        });
        const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
        auto start = Clock::now();
        EXPECT_EQ(pullOutcome(secrets, Route::bonjour(), Budget{Budget::app.find, never, never, never},
                              finding({SyncEndpoint::hostPort(SyncIPv4Address::loopback(), silent.port()),
                                       paired.endpoint()}),
                              stop.get_token()),
                  "cancelled");
        EXPECT_LT(Clock::now() - start, testing::waitDeadline());
        // The thread uses silent and stop by reference, so it has to end before they go out of
        // scope.
        canceller.join();
        EXPECT_TRUE(paired.store->calls().empty());
    }
}

TEST(SyncClientTest, LiveConnectionCancelsLateConnections) {
    LiveConnection live;
    live.cancel();  // without a connection: only marks the call
    EXPECT_TRUE(live.isCancelled());
    // Made after the cancel, like a connection that comes up while the call is already being given
    // up.
    auto connection = SyncConnection::to(closedPort(), SyncNetworkPolicy::parameters(true));
    // Tracking a connection on a cancelled call cancels it at once.
    live.track(connection);
    SyncQueue queue("test.client");
    // The text is "closed", from the cancel, and the prefix shows that ready() threw something
    // other than a SyncClientFailure.
    EXPECT_EQ(outcomeOf([&] { ready(connection, queue, 1s); }), "other: closed");
}

}  // namespace sync_client_test
}  // namespace plimsy
