#include "local-sync/sync_server.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "local-sync/sync_error_text.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/tests/transport_test_support.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sessions/sync_sealed.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"

namespace plimsy {
namespace sync_server_test {

using namespace std::chrono_literals;
using testing::EventLog;
using testing::FakeHostStore;
using testing::PhoneLink;
using testing::RawPeer;
using Kind = SyncServer::Event::Kind;
using SyncHostSession::Outcome;

// Twice the shared wait deadline: a limit that never cuts a connection within a test's wait.
const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());

// A loopback server on a free port, its store and its events. Its limits are long enough for a
// busy machine unless a test makes them short.
struct Running {
    std::shared_ptr<FakeHostStore> store = std::make_shared<FakeHostStore>();
    EventLog log;
    SyncServer server{"Test Mac", store, std::uint16_t{0}};
    std::uint16_t port = 0;

    explicit Running(SyncDuration receiveTimeout = never, SyncDuration sessionLimit = never) {
        server.setOnEvent(log.handler());
        server.setReceiveTimeout(receiveTimeout);
        server.setSessionLimit(sessionLimit);
        server.setBuild(412);
        server.start();
        auto listening = log.waitFor(Kind::listening);
        if (listening) port = listening->port();
    }

    // Waits until the running session, if any, has let go.
    bool idle() const {
        return testing::settlesTo([&] { return server.inSession() ? 1 : 0; }, 0) == 0;
    }

    // Runs an honest phone's session and waits until its end has been told as well: the slot is
    // free a moment before the server tells of the end, so a test that counts events from here
    // would otherwise meet that event among its own.
    template <typename Session>
    auto toldSession(Session session) const {
        const std::size_t told = log.count(Kind::session);
        auto result = session();
        if (testing::settlesTo(
                [&] { return static_cast<int>(told + 1) - static_cast<int>(log.count(Kind::session)); }, 0) !=
            0)
            throw std::runtime_error("the session's end was never told");
        return result;
    }

    SyncSecrets pairs() const {
        return toldSession([&] {
            PhoneLink phone(port);
            return SyncPhoneSession::pair(FakeHostStore::code, phone.pipe());
        });
    }
};

SyncFrame pairStart() {
    SyncPAKE::Party party(FakeHostStore::code, SyncPAKE::Role::phone, SyncPAKE::randomBytes(16));
    SyncFrame frame;
    frame.t = SyncFrame::Kind::pairStart;
    frame.v = SyncWire::version;
    frame.sid = party.sid();
    frame.share = party.share();
    return frame;
}

// An open frame of the given pairing, its nonce kept for the channel.
SyncFrame openFrame(const SyncSecrets& secrets, const Bytes& nonce) {
    SyncFrame open;
    open.t = SyncFrame::Kind::open;
    open.v = SyncWire::version;
    open.pairingID = secrets.pairingID;
    open.nonce = nonce;
    return open;
}

SyncHello hello() {
    return SyncHello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(),
                     Date::now());
}

// A paired phone's sync up to the Mac's delta: open, accept, hello. Its channel and the delta;
// throws what the phone's session would (a refusal as SyncProtocolError refused).
struct Opened {
    SyncChannel channel;
    SyncDelta delta;
};
Opened openUpToTheDelta(SyncPipe& pipe, const SyncSecrets& secrets) {
    Bytes nonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    pipe.send(openFrame(secrets, nonce));
    SyncFrame accept = pipe.receive();
    if (accept.t != SyncFrame::Kind::accept || !accept.nonce) throw SyncProtocolError::unexpected("accept");
    SyncChannel channel(secrets.sealKey, nonce, *accept.nonce, SyncPAKE::Role::phone);
    sendSealed(hello(), channel, pipe);
    SyncMessage delta = receiveSealed(channel, pipe);
    if (!delta.delta()) throw SyncProtocolError::unexpected("delta");
    return Opened{std::move(channel), *delta.delta()};
}

// A whole sync of an honest phone: open, hello, delta, ack. Throws as openUpToTheDelta.
void honestPhoneSyncs(const Running& mac, const SyncSecrets& secrets) {
    mac.toldSession([&] {
        PhoneLink phone(mac.port);
        Opened opened = openUpToTheDelta(phone.pipe(), secrets);
        SyncAck ack;
        ack.macMark = opened.delta.macMark;
        sendSealed(ack, opened.channel, phone.pipe());
        return true;
    });
}

// Only a phone that has proven itself takes the one slot: one that comes while another proven
// phone's session runs hears "busy" once it has proven the code or the pairing, while peers that
// prove nothing are answered as usual.
TEST(SyncServerTest, ServesOneProvenPhoneAtATimeAndTurnsASecondAwayAsBusy) {
    Running mac;
    ASSERT_NE(mac.port, 0);
    EXPECT_EQ(mac.server.port(), mac.port);
    mac.pairs();
    ASSERT_TRUE(mac.idle());
    const SyncSecrets secrets = *mac.store->stored();

    PhoneLink first(mac.port);
    EXPECT_FALSE(mac.server.inSession());  // connected, but nothing said yet
    Opened opened = openUpToTheDelta(first.pipe(), secrets);
    EXPECT_TRUE(mac.server.inSession());  // until the phone's ack

    RawPeer starter = RawPeer::connect(mac.port);
    starter.writeFrame(pairStart().encoded());
    EXPECT_EQ(testing::decodeFramed(starter.readFrame()).t, SyncFrame::Kind::pairReply);

    const std::vector<std::pair<std::string, std::function<void(SyncPipe&)>>> proofs{
        {"the code", [](SyncPipe& pipe) { SyncPhoneSession::pair(FakeHostStore::code, pipe); }},
        {"the pairing", [&](SyncPipe& pipe) { openUpToTheDelta(pipe, secrets); }},
    };
    for (const auto& [name, prove] : proofs) {
        SCOPED_TRACE(name);
        PhoneLink second(mac.port);
        try {
            prove(second.pipe());
            ADD_FAILURE() << "served during another session";
        } catch (const SyncProtocolError& error) {
            EXPECT_EQ(error, SyncProtocolError::refused(SyncRefusal::busy()));
        }
    }
    EXPECT_EQ(testing::settlesTo([&] { return 2 - static_cast<int>(mac.log.count(Kind::busy)); }, 0), 0);
    EXPECT_EQ(mac.store->stored(), secrets);  // the busy pairing changed nothing
    EXPECT_TRUE(mac.server.inSession());

    SyncAck ack;
    ack.macMark = opened.delta.macMark;
    sendSealed(ack, opened.channel, first.pipe());
    auto session = mac.log.waitFor([](const SyncServer::Event& e) {
        return e.kind() == Kind::session && e.outcome()->kind() == Outcome::Kind::synced;
    });
    ASSERT_TRUE(session);
    EXPECT_EQ(session->outcome(), Outcome::synced(0, 0, false));
    EXPECT_EQ(session->bytesIn(), first.pipe().bytesOut());
    EXPECT_EQ(session->bytesOut(), first.pipe().bytesIn());
    EXPECT_GE(session->seconds(), 0.0);
    EXPECT_TRUE(mac.idle());
    EXPECT_NO_THROW(honestPhoneSyncs(mac, secrets));
}

TEST(SyncServerTest, SyncsOverTheSealedChannelAndKeepsWhatThePhoneSaid) {
    Running mac;
    mac.pairs();
    ASSERT_TRUE(mac.idle());
    SyncSecrets secrets = *mac.store->stored();

    SyncServer::heard().clear();
    PhoneLink phone(mac.port);
    Bytes nonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    SyncFrame open;
    open.t = SyncFrame::Kind::open;
    open.v = 7;
    open.build = 55;
    open.pairingID = secrets.pairingID;
    open.nonce = nonce;
    phone.pipe().send(open);
    SyncFrame accept = phone.pipe().receive();
    ASSERT_EQ(accept.t, SyncFrame::Kind::accept);
    EXPECT_EQ(accept.build, 412);
    EXPECT_FALSE(SyncServer::heard().last());  // nothing sealed has opened yet

    SyncChannel channel(secrets.sealKey, nonce, *accept.nonce, SyncPAKE::Role::phone);
    sendSealed(
        SyncHello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(), Date::now()),
        channel, phone.pipe());
    SyncMessage delta = receiveSealed(channel, phone.pipe());
    ASSERT_TRUE(delta.delta());
    EXPECT_EQ(delta.delta()->macMark, "m1");
    SyncAck ack;
    ack.macMark = "m1";
    sendSealed(ack, channel, phone.pipe());

    auto session = mac.log.waitFor([](const SyncServer::Event& e) {
        return e.kind() == Kind::session && e.outcome()->kind() == Outcome::Kind::synced;
    });
    ASSERT_TRUE(session);
    EXPECT_EQ(session->outcome(), Outcome::synced(0, 0, false));
    EXPECT_EQ(SyncServer::heard().last(), (SyncPeerHeard{7, 55}));
}

TEST(SyncServerTest, SilentPhonesAreCutAtTheLimits) {
    struct Case {
        std::string name;
        SyncDuration receiveTimeout;
        SyncDuration sessionLimit;
        bool starts;  // sends a pairing start, then falls silent
    };
    // The limits not under test never cut: the connection ending within the shared wait deadline
    // shows that the limit under test cut it.
    for (const Case& c : {Case{"before the first frame, by the read time", 200ms, never, false},
                          Case{"before the first frame, by the first frame's time", never, never, false},
                          Case{"in the session, by the read time", 200ms, never, true},
                          Case{"in the session, by the session time", never, 300ms, true}}) {
        SCOPED_TRACE(c.name);
        Running mac(c.receiveTimeout, c.sessionLimit);
        RawPeer silent = RawPeer::connect(mac.port);
        if (c.starts) silent.writeFrame(pairStart().encoded());
        EXPECT_TRUE(silent.seesEnd());
        auto error = mac.log.waitFor(Kind::sessionError);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->text(), "timedOut");
        EXPECT_TRUE(mac.idle());
    }
}

TEST(SyncServerTest, BadFramesEndTheSession) {
    Running mac;
    struct Case {
        std::string name;
        std::function<void(RawPeer&)> send;
        std::string error;
    };
    std::mt19937 random(7);
    Bytes noise(300);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    SyncFrame accept;
    accept.t = SyncFrame::Kind::accept;
    SyncFrame stranger;
    stranger.t = SyncFrame::Kind::open;
    stranger.v = 7;
    stranger.pairingID = std::string(32, 'f');
    stranger.nonce = Bytes(32, 1);
    const std::vector<Case> cases = {
        {"a length above 64 MiB",
         [](RawPeer& p) {
             p.write(Bytes{0x04, 0x00, 0x00, 0x01});
         },
         R"(malformed("frame length"))"},
        {"a clear frame above 64 KiB",
         [](RawPeer& p) {
             p.write(Bytes{0x00, 0x01, 0x00, 0x01});
         },
         R"(malformed("frame length"))"},
        {"a header of noise",
         [](RawPeer& p) {
             p.write(Bytes{0xff, 0xfe, 0x01, 0x02});
         },
         R"(malformed("frame length"))"},
        {"a payload cut short",
         [](RawPeer& p) {
             p.write(Bytes{0, 0, 1, 0});
             p.write(Bytes(10, '{'));
             p.close();
         },
         "closed"},
        {"a payload of noise", [&](RawPeer& p) { p.writeFrame(noise); }, R"(malformed("frame"))"},
        {"an empty payload",
         [](RawPeer& p) {
             p.write(Bytes{0, 0, 0, 0});
         },
         R"(malformed("frame"))"},
        {"a frame that neither pairs nor opens", [&](RawPeer& p) { p.writeFrame(accept.encoded()); },
         R"(unexpected("first frame"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = mac.log.events().size();
        RawPeer peer = RawPeer::connect(mac.port);
        c.send(peer);
        ASSERT_TRUE(mac.log.waitForCount(before + 1));
        SyncServer::Event event = mac.log.events().at(before);
        EXPECT_EQ(event.kind(), Kind::sessionError);
        EXPECT_EQ(event.text(), c.error);
        EXPECT_TRUE(peer.fd() < 0 || peer.seesEnd());
        ASSERT_TRUE(mac.idle());
    }

    // A stranger's open is answered with a refusal, which is an outcome, not an error.
    RawPeer peer = RawPeer::connect(mac.port);
    peer.writeFrame(stranger.encoded());
    EXPECT_EQ(testing::decodeFramed(peer.readFrame()), SyncFrame::refused(SyncRefusal::unknownPairing()));
    auto refused = mac.log.waitFor([](const SyncServer::Event& e) { return e.kind() == Kind::session; });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome(), Outcome::refused(SyncRefusal::unknownPairing()));
}

// The pairing id travels in the clear: a peer that has seen one open frame can open a session
// but holds no keys. Until its first sealed message opens, its frames keep the clear limits of
// size and time, and the session slot is free again for the next phone.
TEST(SyncServerTest, APeerWithOnlyThePairingIdKeepsTheClearLimits) {
    Running mac;  // read and session limits that never cut: only the clear limits can
    mac.pairs();
    ASSERT_TRUE(mac.idle());
    const SyncSecrets secrets = *mac.store->stored();

    std::string wide = R"({"box":"AAAA","t":"sealed","x":[)";
    while (wide.size() < 60'000) wide += "{},";
    wide += "{}]}";
    struct Case {
        std::string name;
        std::function<void(RawPeer&)> after;  // what the peer does once accepted
        std::string error;
    };
    const std::vector<Case> cases{
        {"a sealed frame above the clear size",
         [](RawPeer& p) {
             p.write(Bytes{0x00, 0x10, 0x00, 0x00});
         },
         R"(malformed("frame length"))"},
        {"a frame of many values", [&](RawPeer& p) { p.writeFrame(bytesOf(wide)); }, R"(malformed("frame"))"},
        {"nothing more, by the first frame's time", [](RawPeer&) {}, "timedOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = mac.log.events().size();
        RawPeer peer = RawPeer::connect(mac.port);
        peer.writeFrame(openFrame(secrets, SyncPAKE::randomBytes(SyncChannel::nonceBytes)).encoded());
        ASSERT_EQ(testing::decodeFramed(peer.readFrame()).t, SyncFrame::Kind::accept);
        c.after(peer);
        ASSERT_TRUE(mac.log.waitForCount(before + 1));
        SyncServer::Event event = mac.log.events().at(before);
        EXPECT_EQ(event.kind(), Kind::sessionError);
        EXPECT_EQ(event.text(), c.error);
        EXPECT_TRUE(peer.seesEnd());
        ASSERT_TRUE(mac.idle());
        EXPECT_NO_THROW(honestPhoneSyncs(mac, secrets));
        ASSERT_TRUE(mac.idle());
    }

    // With a code waiting (the store always has one), a pairing start that falls silent holds the
    // slot no longer either.
    const std::size_t before = mac.log.events().size();
    RawPeer starter = RawPeer::connect(mac.port);
    starter.writeFrame(pairStart().encoded());
    ASSERT_TRUE(mac.log.waitForCount(before + 1));
    EXPECT_EQ(mac.log.events().at(before).text(), "timedOut");
    ASSERT_TRUE(mac.idle());
    EXPECT_NO_THROW(honestPhoneSyncs(mac, secrets));
    EXPECT_EQ(mac.log.count(Kind::busy), 0u);
}

TEST(SyncServerTest, TwoHundredConnectionsInARowThenAnHonestPhone) {
    Running mac(300ms, 2s);  // the peers that stop inside a frame are cut by the read time
    // Warm up: the first connection brings up the timer thread, which lives on.
    {
        RawPeer warm = RawPeer::connect(mac.port);
        warm.write(Bytes{0, 0, 0, 0});
        ASSERT_TRUE(mac.log.waitFor(Kind::sessionError));
        ASSERT_TRUE(mac.idle());
    }
    const std::size_t warmEvents = mac.log.events().size();
    const int threads = testing::threadCount();
    const int sockets = testing::socketCount();

    std::mt19937 random(42);
    for (int i = 0; i < 200; ++i) {
        RawPeer peer = RawPeer::connect(mac.port);
        Bytes noise(1 + random() % 64);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        switch (i % 5) {
            case 0:
                break;  // hangs up at once
            case 1:
                peer.write(Bytes{0x7f, 0xff, 0xff, 0xff});
                break;
            case 2:
                peer.write(Bytes{0, 0, 0, 40});
                peer.write(Bytes(20, ' '));
                break;
            case 3:
                peer.writeFrame(noise);
                break;
            case 4:
                peer.write(noise);
                break;
        }
    }
    // Every connection ends, as an error or a busy refusal.
    ASSERT_TRUE(mac.log.waitForCount(warmEvents + 200));
    EXPECT_EQ(mac.log.count(Kind::session), 0u);
    ASSERT_TRUE(mac.idle());

    // The honest phone gets limits a busy machine cannot run out of.
    mac.server.setReceiveTimeout(never);
    mac.server.setSessionLimit(never);
    {
        PhoneLink phone(mac.port);
        SyncSecrets secrets = SyncPhoneSession::pair(FakeHostStore::code, phone.pipe());
        EXPECT_EQ(secrets, mac.store->stored());
    }
    ASSERT_TRUE(mac.log.waitFor(Kind::session));
    ASSERT_TRUE(mac.idle());

    EXPECT_LE(testing::settlesTo(testing::threadCount, threads), threads);
    EXPECT_LE(testing::settlesTo(testing::socketCount, sockets), sockets);
}

TEST(SyncServerTest, StalledPeersGiveWayToAPhoneThatSpeaks) {
    Running mac;
    // More peers than may wait: silent ones, ones that stop inside the header, and ones that
    // announce a frame and stop inside it.
    std::vector<RawPeer> stalled;
    for (std::size_t i = 0; i < SyncServer::maxWaitingConnections + 4; ++i) {
        stalled.push_back(RawPeer::connect(mac.port));
        if (i % 3 == 1) stalled.back().write(Bytes{0, 0});
        if (i % 3 == 2) {
            stalled.back().write(Bytes{0, 0, 4, 0});
            stalled.back().write(Bytes(10, '{'));
        }
    }
    ASSERT_EQ(testing::settlesTo([&] { return mac.log.events().size() >= 4 ? 0 : 1; }, 0), 0);
    EXPECT_FALSE(mac.server.inSession());

    // None of them holds the session: a phone that speaks pairs, and is not told the Mac is busy
    // (which a held session would tell it once the busy grace, shorter than the first frame's
    // time, had passed).
    {
        PhoneLink phone(mac.port);
        SyncSecrets secrets = SyncPhoneSession::pair(FakeHostStore::code, phone.pipe());
        EXPECT_EQ(secrets, mac.store->stored());
    }
    ASSERT_TRUE(mac.log.waitFor(Kind::session));

    // The oldest gave way to the newer ones (the phone included); the rest run out of time for
    // their first frame, long before the read time.
    for (std::size_t i = 0; i < stalled.size(); ++i) EXPECT_TRUE(stalled[i].seesEnd()) << i;
    const int peers = static_cast<int>(stalled.size());
    EXPECT_EQ(
        testing::settlesTo([&] { return peers - static_cast<int>(mac.log.count(Kind::sessionError)); }, 0),
        0);
    std::size_t gaveWay = 0;
    for (const SyncServer::Event& event : mac.log.events())
        if (event.kind() == Kind::sessionError && event.text() != "timedOut") ++gaveWay;
    EXPECT_EQ(gaveWay, 5u);
    EXPECT_EQ(mac.log.count(Kind::busy), 0u);
    EXPECT_TRUE(mac.idle());
}

// While it lives, every new thread of the process asks for a stack no system can give.
class NoNewThreads {
public:
    NoNewThreads() {
        pthread_getattr_default_np(&saved_);
        pthread_attr_t impossible;
        pthread_attr_init(&impossible);
        pthread_attr_setstacksize(&impossible, std::size_t{1} << 46);
        pthread_setattr_default_np(&impossible);
        pthread_attr_destroy(&impossible);
    }
    ~NoNewThreads() {
        pthread_setattr_default_np(&saved_);
        pthread_attr_destroy(&saved_);
    }

private:
    pthread_attr_t saved_;
};

TEST(SyncServerTest, ASessionThreadThatCannotStartIsReportedAndTheNextPhoneServed) {
    Running mac;
    PhoneLink first(mac.port);  // its queue's thread is up before threads run out
    {
        NoNewThreads none;
        first.pipe().send(pairStart());
        auto error = mac.log.waitFor(Kind::sessionError);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->text(), std::make_error_code(std::errc::resource_unavailable_try_again).message());
    }
    EXPECT_TRUE(mac.idle());
    PhoneLink second(mac.port);
    EXPECT_NO_THROW(SyncPhoneSession::pair(FakeHostStore::code, second.pipe()));
}

TEST(SyncServerTest, TheListenerGoesOnWhenItsHandlerFails) {
    SyncQueue queue("test.listener");
    SyncNetworkParameters parameters = SyncNetworkPolicy::parameters(true);
    parameters.requiredLocalEndpoint = SyncEndpoint::hostPort(SyncIPv4Address::loopback(), 0);
    SyncListener listener(parameters);
    std::atomic<int> handled{0};
    listener.setNewConnectionHandler([&](std::shared_ptr<SyncConnection>) {
        // As when no thread can be started for the connection.
        if (++handled == 1)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "thread");
    });
    listener.start(queue);
    ASSERT_EQ(testing::settlesTo([&] { return listener.port() ? 0 : 1; }, 0), 0);

    RawPeer first = RawPeer::connect(*listener.port());
    ASSERT_EQ(testing::settlesTo([&] { return 1 - handled.load(); }, 0), 0);
    RawPeer second = RawPeer::connect(*listener.port());
    EXPECT_EQ(testing::settlesTo([&] { return 2 - handled.load(); }, 0), 0);
    listener.cancel();
}

// An owner that set another handler, or let the server go, hears nothing more from it: a session
// still running then ends unheard, so a handler may capture what its owner lets go of after. One
// kept hears the session's end.
TEST(SyncServerTest, ASessionThatOutlivesItsHandlerEndsUnheardByIt) {
    enum class LetGo { nothing, handlerReplaced, serverGone };
    struct Case {
        const char* name;
        LetGo letGo;
    };
    for (const Case& c :
         {Case{"the handler kept", LetGo::nothing}, Case{"another handler set", LetGo::handlerReplaced},
          Case{"the server gone", LetGo::serverGone}}) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<FakeHostStore>();
        EventLog log;
        auto server = std::make_unique<SyncServer>("Test Mac", store, std::uint16_t{0});
        server->setOnEvent(log.handler());
        server->setReceiveTimeout(300ms);
        server->start();
        auto listening = log.waitFor(Kind::listening);
        ASSERT_TRUE(listening);
        // A pairing begun, then silent: the Mac answers it, and its session waits for the phone
        // until the read time ends it.
        RawPeer silent = RawPeer::connect(listening->port());
        silent.writeFrame(pairStart().encoded());
        ASSERT_FALSE(silent.readFrame().empty());
        const std::size_t heardBefore = log.events().size();
        if (c.letGo == LetGo::handlerReplaced) server->setOnEvent({});
        if (c.letGo == LetGo::serverGone) server.reset();
        EXPECT_TRUE(silent.seesEnd());
        if (c.letGo == LetGo::nothing) {
            EXPECT_TRUE(log.waitFor(Kind::sessionError));
            continue;
        }
        // The session's thread tells its end as it cancels the connection: a second is ample.
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(log.events().size(), heardBefore);
    }
}

TEST(SyncServerTest, StopsAndStartsAgain) {
    Running mac;
    std::uint16_t first = mac.port;
    mac.server.stop();
    EXPECT_FALSE(mac.server.port());
    // Once the listener is gone the port refuses (the queue may take a moment).
    EXPECT_TRUE(testing::pollUntil([&] {
        try {
            RawPeer peer = RawPeer::connect(first);
            return false;
        } catch (const std::runtime_error&) {
            return true;
        }
    }));

    std::size_t before = mac.log.count(Kind::listening);
    mac.server.start();
    ASSERT_TRUE(testing::settlesTo(
                    [&] { return static_cast<int>(before + 1 - mac.log.count(Kind::listening)); }, 0) == 0);
    std::uint16_t second = mac.server.port().value_or(0);
    ASSERT_NE(second, 0);
    PhoneLink phone(second);
    EXPECT_NO_THROW(SyncPhoneSession::pair(FakeHostStore::code, phone.pipe()));

    SyncServer idle("Idle", mac.store, std::uint16_t{0});
    idle.stop();  // never started: nothing to do
    EXPECT_FALSE(idle.port());
}

TEST(SyncServerTest, APortInUseFailsTheListener) {
    Running mac;
    EventLog log;
    SyncServer other("Other", mac.store, mac.port);
    other.setOnEvent(log.handler());
    other.start();
    auto failed = log.waitFor(Kind::failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text().rfind("addressInUse(", 0), 0u) << failed->text();
    EXPECT_EQ(log.count(Kind::listening), 0u);
}

}  // namespace sync_server_test
}  // namespace plimsy
