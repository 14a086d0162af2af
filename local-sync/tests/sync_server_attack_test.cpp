// The real server on loopback under a flood of hostile peers: large clear frames, garbage and
// slow connections, many at once. Memory must stay bounded and an honest phone must still
// pair and pull while the flood goes on.
#include "local-sync/sync_server.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <poll.h>

#include <atomic>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "local-sync/tests/transport_test_support.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"
#include "people/tests/memory_phone_store.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the heap in use (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace plimsy {
namespace sync_server_attack_test {

using namespace std::chrono_literals;
using testing::EventLog;
using testing::FakeHostStore;
using testing::MemoryPhoneStore;
using testing::PhoneLink;
using testing::RawPeer;
using Kind = SyncServer::Event::Kind;

// Bytes of heap in use. Under AddressSanitizer its own count, which leaves out the freed memory
// it holds back to catch late uses; otherwise the C library's.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The most heap in use while it lives, sampled every few milliseconds.
class HeapPeak {
public:
    HeapPeak() : peak_(heapInUse()) {
        thread_ = std::thread([this] {
            while (!stopping_) {
                std::size_t now = heapInUse();
                if (now > peak_) peak_ = now;
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    ~HeapPeak() { stop(); }
    std::size_t stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        return peak_;
    }

private:
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> peak_;
    std::thread thread_;
};

Bytes header(std::uint32_t length) {
    return {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
            static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
}

class Flood {
public:
    explicit Flood(std::uint16_t port) : port_(port) {
        for (int i = 0; i < 4; ++i) threads_.emplace_back([this] { largeFrames(); });
        for (int i = 0; i < 3; ++i) threads_.emplace_back([this, i] { garbage(static_cast<unsigned>(i)); });
        for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { slow(); });
    }
    ~Flood() { stop(); }

    void stop() {
        stopping_ = true;
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
    }
    int connections() const { return connections_.load(); }

private:
    std::unique_ptr<RawPeer> connect() {
        try {
            ++connections_;
            return std::make_unique<RawPeer>(RawPeer::connect(port_));
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    // A 64 MiB frame of empty objects, as much of it as the Mac takes.
    void largeFrames() {
        Bytes chunk;
        for (int i = 0; i < (1 << 18); ++i) chunk.insert(chunk.end(), {'{', '}', ','});
        while (!stopping_) {
            std::unique_ptr<RawPeer> peer = connect();
            if (!peer) continue;
            try {
                peer->write(header(SyncWire::maxFrameBytes));
                peer->write(Bytes{'['});
                for (std::size_t sent = 1; sent < SyncWire::maxFrameBytes && !stopping_; sent += chunk.size())
                    peer->write(chunk);
            } catch (const std::exception&) {
                // Cut off by the Mac: start again.
            }
        }
    }

    // Random bytes, then hang up.
    void garbage(unsigned seed) {
        std::mt19937 random(seed);
        while (!stopping_) {
            std::unique_ptr<RawPeer> peer = connect();
            if (!peer) continue;
            Bytes noise(1 + random() % 512);
            for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
            try {
                peer->write(noise);
            } catch (const std::exception&) {
                // Cut off by the Mac, as noise should be.
            }
        }
    }

    // Sixteen connections at a time that announce a frame and send one byte of it every 50 ms.
    void slow() {
        std::vector<std::unique_ptr<RawPeer>> peers(16);
        while (!stopping_) {
            for (std::unique_ptr<RawPeer>& peer : peers) {
                try {
                    if (!peer) {
                        peer = connect();
                        if (peer) peer->write(header(1000));
                    } else {
                        peer->write(Bytes{' '});
                    }
                } catch (const std::exception&) {
                    peer.reset();
                }
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    const std::uint16_t port_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::vector<std::thread> threads_;
};

TEST(SyncServerAttackTest, AnHonestPhonePairsAndPullsWhileHostilePeersFlood) {
    auto store = std::make_shared<FakeHostStore>();
    EventLog log;
    SyncServer server("Test Mac", store, std::uint16_t{0});
    server.setOnEvent(log.handler());
    // Limits a busy machine cannot run out of: the hostile peers are cut by the first frame's
    // time, which does not change.
    const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
    server.setReceiveTimeout(never);
    server.setSessionLimit(never);
    server.start();
    auto listening = log.waitFor(Kind::listening);
    ASSERT_TRUE(listening);
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(listening->port()));
    ASSERT_TRUE(route);

    const std::size_t heapBefore = heapInUse();
    HeapPeak heap;
    Flood flood(listening->port());
    EXPECT_TRUE(testing::pollUntil([&] { return flood.connections() > 16; })) << "the flood has begun";

    // A phone that meets trouble tries again, as people do.
    auto attempt = [](const std::function<void()>& run) {
        for (int tries = 0; tries < 3; ++tries) {
            try {
                run();
                return true;
            } catch (const std::exception&) {
                // A failed try: the next one starts afresh.
            }
        }
        return false;
    };
    std::optional<SyncSecrets> secrets;
    EXPECT_TRUE(attempt([&] {
        secrets = SyncClient::pair(FakeHostStore::code, *route,
                                   plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    }));
    int pulls = 0;
    if (secrets) {
        for (int i = 0; i < 5; ++i) {
            MemoryPhoneStore phone;
            pulls += attempt([&] {
                SyncClient::pull(*secrets, phone, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                                 SyncWire::version, 55, true);
            });
        }
    }
    EXPECT_EQ(pulls, 5);
    EXPECT_TRUE(testing::pollUntil([&] { return flood.connections() > 200; }));
    const int hostile = flood.connections();
    flood.stop();
    const double peakGrowthMiB = static_cast<double>(heap.stop() - heapBefore) / (1 << 20);

    EXPECT_GT(hostile, 200);
    // One large frame read whole would have been 64 MiB; only small buffers are ever taken.
    EXPECT_LT(peakGrowthMiB, 32.0) << "of " << hostile << " hostile connections";
    EXPECT_TRUE(log.waitFor(Kind::session));
    EXPECT_EQ(testing::settlesTo([&] { return server.inSession() ? 1 : 0; }, 0), 0);
    std::printf("hostile connections %d, peak heap growth %.1f MiB\n", hostile, peakGrowthMiB);
}

// Peers that prove nothing, each in a loop: it sends its first frame, takes the Mac's answer,
// falls silent until the Mac cuts it, and comes straight back.
class UnprovenLoop {
public:
    UnprovenLoop(std::uint16_t port, std::function<SyncFrame()> first, int peers) : port_(port) {
        for (int i = 0; i < peers; ++i) threads_.emplace_back([this, first] { run(first); });
    }
    ~UnprovenLoop() {
        stopping_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    int answered() const { return answered_.load(); }

private:
    void run(const std::function<SyncFrame()>& first) {
        while (!stopping_) {
            try {
                RawPeer peer = RawPeer::connect(port_);
                peer.writeFrame(first().encoded());
                if (peer.readFrame().empty()) continue;
                ++answered_;
                pollfd cut{peer.fd(), POLLIN, 0};
                while (!stopping_ && poll(&cut, 1, 20) == 0) {
                }
            } catch (const std::exception&) {
                // Refused at the door: come back.
            }
        }
    }

    const std::uint16_t port_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::vector<std::thread> threads_;
};

// Pairing starts with a code waiting, and opens of the pairing whose id a peer saw in the air,
// each held for as long as the Mac lets an unproven session live: the honest phone, which proves
// the code and then the pairing, gets through every time, at the first try.
TEST(SyncServerAttackTest, PeersThatProveNothingNeverKeepAnHonestPhoneOut) {
    auto store = std::make_shared<FakeHostStore>();
    EventLog log;
    SyncServer server("Test Mac", store, std::uint16_t{0});
    server.setOnEvent(log.handler());
    // The unproven peers are cut by the first frame's time, which does not change.
    const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
    server.setReceiveTimeout(never);
    server.setSessionLimit(never);
    server.start();
    auto listening = log.waitFor(Kind::listening);
    ASSERT_TRUE(listening);
    const std::uint16_t port = listening->port();
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(route);

    const int peers = 3;
    UnprovenLoop starters(
        port,
        [] {
            SyncPAKE::Party party(FakeHostStore::code, SyncPAKE::Role::phone, SyncPAKE::randomBytes(16));
            SyncFrame start;
            start.t = SyncFrame::Kind::pairStart;
            start.v = SyncWire::version;
            start.sid = party.sid();
            start.share = party.share();
            return start;
        },
        peers);
    ASSERT_TRUE(testing::pollUntil([&] { return starters.answered() >= peers; }));
    std::optional<SyncSecrets> secrets;
    EXPECT_NO_THROW(secrets = SyncClient::pair(FakeHostStore::code, *route, testing::patientBudget()));
    ASSERT_TRUE(secrets);

    UnprovenLoop openers(
        port,
        [&] {
            SyncFrame open;
            open.t = SyncFrame::Kind::open;
            open.v = SyncWire::version;
            open.pairingID = secrets->pairingID;
            open.nonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
            return open;
        },
        peers);
    ASSERT_TRUE(testing::pollUntil([&] { return openers.answered() >= peers; }));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MemoryPhoneStore phone;
        EXPECT_NO_THROW(SyncClient::pull(*secrets, phone, SyncWants::app(), *route, testing::patientBudget(),
                                         SyncWire::version, 55, true));
    }
    EXPECT_NO_THROW(SyncClient::pair(FakeHostStore::code, *route, testing::patientBudget()));
    EXPECT_EQ(log.count(Kind::busy), 0u);
}

// A churn of connections from one address: each sends a first frame and is left open, the next
// one following a moment later; the oldest are closed once many are open, as a peer that runs out
// of sockets would.
class Churn {
public:
    Churn(std::uint16_t port, const char* from, std::function<SyncFrame()> first)
        : thread_([this, port, from, first = std::move(first)] { run(port, from, first); }) {}
    ~Churn() {
        stopping_ = true;
        thread_.join();
    }
    int sent() const { return sent_.load(); }

private:
    void run(std::uint16_t port, const char* from, const std::function<SyncFrame()>& first) {
        std::deque<RawPeer> open;
        while (!stopping_) {
            try {
                RawPeer peer = RawPeer::connect(port, from);
                peer.writeFrame(first().encoded());
                ++sent_;
                open.push_back(std::move(peer));
                if (open.size() > 64) open.pop_front();
                // About 500 a second, as fast as a real one was seen to come.
                std::this_thread::sleep_for(2ms);
            } catch (const std::exception&) {
                // Cut off by the Mac: come back.
            }
        }
    }

    std::atomic<bool> stopping_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

// A phone on a slow link: it waits before each frame it sends.
class SlowLinkPipe : public SyncPipe {
public:
    explicit SlowLinkPipe(SyncPipe& inner) : inner_(inner) {}
    void send(const SyncFrame& frame) override {
        std::this_thread::sleep_for(20ms);
        inner_.send(frame);
    }
    SyncFrame receive() override { return inner_.receive(); }

private:
    SyncPipe& inner_;
};

SyncSecrets pairOverASlowLink(std::uint16_t port) {
    PhoneLink link(port);
    SlowLinkPipe pipe(link.pipe());
    return SyncPhoneSession::pair(FakeHostStore::code, pipe);
}

void pullOverASlowLink(std::uint16_t port, const SyncSecrets& secrets) {
    PhoneLink link(port);
    SlowLinkPipe pipe(link.pipe());
    MemoryPhoneStore phone;
    SyncPhoneSession::pull(
        pipe, secrets, phone, SyncWants::app(), [] { return Date::now(); }, SyncWire::version, 55, true, true,
        true, LinkedInSwitchSync::silent(), true);
}

SyncFrame freshPairStart() {
    SyncPAKE::Party party(FakeHostStore::code, SyncPAKE::Role::phone,
                          SyncPAKE::randomBytes(SyncPAKE::sidBytes));
    SyncFrame start;
    start.t = SyncFrame::Kind::pairStart;
    start.v = SyncWire::version;
    start.sid = party.sid();
    start.share = party.share();
    return start;
}

SyncFrame freshOpen(const std::string& pairingID) {
    SyncFrame open;
    open.t = SyncFrame::Kind::open;
    open.v = SyncWire::version;
    open.pairingID = pairingID;
    open.nonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    return open;
}

// A churn of pairing starts, or of opens of the pairing whose id went over the network, replayed
// as seen or made afresh each time, from another address or from the phone's own: a phone that
// waits before each frame pairs, and pulls, at its first try each time. Each newcomer used to push
// out the oldest of the sessions that had proven nothing yet, the phone's among them long before
// its answer came.
TEST(SyncServerAttackTest, AChurnOfConnectionsNeverKeepsAPhoneOnASlowLinkOut) {
    enum class Frames { pairStarts, opens };
    struct Case {
        const char* name;
        Frames frames;
        bool replayed;
        const char* from;
    };
    const std::vector<Case> cases{
        {"a seen pairing start, from another address", Frames::pairStarts, true, "127.0.0.2"},
        {"a seen pairing start, from the phone's address", Frames::pairStarts, true, "127.0.0.1"},
        {"fresh pairing starts, from another address", Frames::pairStarts, false, "127.0.0.2"},
        {"a seen open, from another address", Frames::opens, true, "127.0.0.2"},
        {"a seen open, from the phone's address", Frames::opens, true, "127.0.0.1"},
        {"fresh opens of the seen pairing id, from another address", Frames::opens, false, "127.0.0.2"},
    };
    constexpr int kTries = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<FakeHostStore>();
        EventLog log;
        SyncServer server("Test Mac", store, std::uint16_t{0});
        server.setOnEvent(log.handler());
        // The churn is cut by the first frame's time, which does not change.
        const SyncDuration never = 2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
        server.setReceiveTimeout(never);
        server.setSessionLimit(never);
        server.start();
        auto listening = log.waitFor(Kind::listening);
        ASSERT_TRUE(listening);
        const std::uint16_t port = listening->port();

        std::optional<SyncSecrets> secrets;
        if (c.frames == Frames::opens) secrets = pairOverASlowLink(port);
        const SyncFrame seen =
            c.frames == Frames::pairStarts ? freshPairStart() : freshOpen(secrets->pairingID);
        Churn churn(port, c.from, [&] {
            if (c.replayed) return seen;
            return c.frames == Frames::pairStarts ? freshPairStart() : freshOpen(secrets->pairingID);
        });
        // Well past the places there are, every one of them taken by the churn.
        ASSERT_TRUE(testing::pollUntil([&] { return churn.sent() > 100; }));
        int firstTries = 0;
        for (int i = 0; i < kTries; ++i) {
            try {
                if (c.frames == Frames::pairStarts) {
                    secrets = pairOverASlowLink(port);
                } else {
                    pullOverASlowLink(port, *secrets);
                }
                ++firstTries;
            } catch (const std::exception& error) {
                ADD_FAILURE() << "try " << i << ": " << error.what();
            }
        }
        std::printf("%s: %d of %d at the first try, among %d churned connections\n", c.name, firstTries,
                    kTries, churn.sent());
        EXPECT_EQ(firstTries, kTries);
    }
}

}  // namespace sync_server_attack_test
}  // namespace plimsy
