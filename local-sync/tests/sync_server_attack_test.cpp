// The real server on loopback under a flood of hostile peers: large clear frames, garbage and
// slow connections, many at once. Memory must stay bounded and an honest phone must still
// pair and pull while the flood goes on.
#include "local-sync/sync_server.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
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

// A churn of connections from a few addresses, taken in turn: each connection sends its first
// frame (or nothing) and is left open. The churn takes every place there is at once, then keeps
// coming at its rate; the oldest are closed once many are open, as a peer that runs out of
// sockets would.
class Churn {
public:
    // Connections made at once before the churn slows to its rate: more than the places of
    // connections waiting for a first frame and of sessions not yet proven.
    static constexpr int kFilling =
        static_cast<int>(SyncServer::maxWaitingConnections + SyncServer::maxUnprovenSessions);

    Churn(std::uint16_t port, std::vector<std::string> from, int perSecond,
          std::function<std::optional<SyncFrame>()> first)
        : thread_([this, port, from = std::move(from), perSecond, first = std::move(first)] {
              run(port, from, perSecond, first);
          }) {}
    ~Churn() {
        stopping_ = true;
        thread_.join();
    }
    int sent() const { return sent_.load(); }

private:
    void run(std::uint16_t port, const std::vector<std::string>& from, int perSecond,
             const std::function<std::optional<SyncFrame>()>& first) {
        std::deque<RawPeer> open;
        auto next = std::chrono::steady_clock::now();
        for (std::size_t turn = 0; !stopping_; ++turn) {
            try {
                RawPeer peer = RawPeer::connect(port, from[turn % from.size()].c_str());
                if (std::optional<SyncFrame> frame = first()) peer.writeFrame(frame->encoded());
                open.push_back(std::move(peer));
                if (open.size() > 2 * static_cast<std::size_t>(kFilling)) open.pop_front();
            } catch (const std::exception&) {
                // Cut off by the Mac: come back.
            }
            if (++sent_ > kFilling) {
                next += std::chrono::microseconds(1'000'000 / perSecond);
                std::this_thread::sleep_until(next);
            } else {
                next = std::chrono::steady_clock::now();
            }
        }
    }

    std::atomic<bool> stopping_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

// A phone's link, which waits before each frame it sends: 0 for a phone beside the Mac, 20 ms
// for one on a slow link.
class LatencyPipe : public SyncPipe {
public:
    LatencyPipe(SyncPipe& inner, std::chrono::milliseconds latency) : inner_(inner), latency_(latency) {}
    void send(const SyncFrame& frame) override {
        if (latency_ > 0ms) std::this_thread::sleep_for(latency_);
        inner_.send(frame);
    }
    SyncFrame receive() override { return inner_.receive(); }

private:
    SyncPipe& inner_;
    std::chrono::milliseconds latency_;
};

// A phone's connection from another loopback address (127.0.0.200 and the like): a phone that
// has moved to a new address of its network.
class MovedPhonePipe : public SyncPipe {
public:
    MovedPhonePipe(std::uint16_t port, const std::string& from)
        : peer_(RawPeer::connect(port, from.c_str())) {}
    void send(const SyncFrame& frame) override { peer_.writeFrame(frame.encoded()); }
    SyncFrame receive() override { return testing::decodeFramed(peer_.readFrame()); }

private:
    RawPeer peer_;
};

// From the phone's usual address (127.0.0.1), or from `from`.
template <class Run>
auto overLink(std::uint16_t port, std::chrono::milliseconds latency, const std::optional<std::string>& from,
              const Run& run) {
    if (from) {
        MovedPhonePipe moved(port, *from);
        LatencyPipe pipe(moved, latency);
        return run(pipe);
    }
    PhoneLink link(port);
    LatencyPipe pipe(link.pipe(), latency);
    return run(pipe);
}

SyncSecrets pairOver(std::uint16_t port, std::chrono::milliseconds latency,
                     const std::optional<std::string>& from = std::nullopt) {
    return overLink(port, latency, from,
                    [](SyncPipe& pipe) { return SyncPhoneSession::pair(FakeHostStore::code, pipe); });
}

void pullOver(std::uint16_t port, std::chrono::milliseconds latency, const SyncSecrets& secrets,
              const std::optional<std::string>& from = std::nullopt) {
    overLink(port, latency, from, [&](SyncPipe& pipe) {
        MemoryPhoneStore phone;
        SyncPhoneSession::pull(
            pipe, secrets, phone, SyncWants::app(), [] { return Date::now(); }, SyncWire::version, 55, true,
            true, true, LinkedInSwitchSync::silent(), true);
    });
}

// The try at which `run` first gets through, of at most `most`; 0 when none does.
int triesUntilThrough(int most, const std::function<void()>& run) {
    for (int tries = 1; tries <= most; ++tries) {
        try {
            run();
            return tries;
        } catch (const std::exception&) {
            // A failed try: the next one starts afresh.
        }
    }
    return 0;
}

// A pairing start with a fresh session id each time; its share is one of a few made once, as a
// peer that spares itself the work would send.
SyncFrame freshPairStart() {
    static const std::vector<Bytes> shares = [] {
        std::vector<Bytes> made;
        for (int i = 0; i < 4; ++i)
            made.push_back(SyncPAKE::Party(FakeHostStore::code, SyncPAKE::Role::phone,
                                           SyncPAKE::randomBytes(SyncPAKE::sidBytes))
                               .share());
        return made;
    }();
    static std::atomic<std::size_t> turn{0};
    SyncFrame start;
    start.t = SyncFrame::Kind::pairStart;
    start.v = SyncWire::version;
    start.sid = SyncPAKE::randomBytes(SyncPAKE::sidBytes);
    start.share = shares[turn++ % shares.size()];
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

// Connections that send nothing, first frames seen on the network and sent again, and pairing
// starts or opens of the pairing whose id went over the air made afresh each time, from one or
// many other addresses of the phone's network or from the phone's own, at 10, 40 and 400 a
// second: a phone beside the Mac and one on a slow link each pair, and then pull, at the first
// try; where the churn comes from the phone's own address, which nothing can tell apart from
// the phone's, within three. Every place used to be kept from a newcomer while it was young, so a
// churn from as many addresses as there were places kept every phone out. From 128 addresses,
// more than there are places, at 400 a second, a phone that has moved to an address new to the
// churn pairs and pulls from there even when it needs 100 or 200 ms a frame: the oldest place
// used to give way among equals, so no place lasted longer than 80 ms.
TEST(SyncServerAttackTest, AChurnOfConnectionsNeverKeepsAnHonestPhoneOut) {
    enum class Churned { bareConnects, replayedFrames, freshPairStarts, freshOpens };
    struct Churning {
        const char* name;
        Churned churned;
    };
    const std::vector<Churning> kinds{{"bare connects", Churned::bareConnects},
                                      {"replayed frames", Churned::replayedFrames},
                                      {"fresh pairing starts", Churned::freshPairStarts},
                                      {"fresh opens", Churned::freshOpens}};
    struct From {
        std::string name;
        std::vector<std::string> addresses;
        // The try by which the phone must get through.
        int byTry;
        std::vector<int> rates{10, 40, 400};
        std::vector<std::chrono::milliseconds> latencies{0ms, 20ms};
        // The phone pairs, and then pulls, each time from an address new to the churn.
        bool phoneMoves = false;
    };
    std::vector<From> froms;
    auto otherAddresses = [](int count) {
        std::vector<std::string> addresses;
        for (int i = 0; i < count; ++i) addresses.push_back("127.0.0." + std::to_string(2 + i));
        return addresses;
    };
    for (int count : {1, 9, 16, 32})
        froms.push_back(From{std::to_string(count) + (count == 1 ? " other address" : " other addresses"),
                             otherAddresses(count), 1});
    froms.push_back(From{"the phone's own address", {"127.0.0.1"}, 3});
    froms.push_back(From{"128 other addresses, the phone from new ones",
                         otherAddresses(128),
                         1,
                         {400},
                         {0ms, 20ms, 100ms, 200ms},
                         true});

    for (const Churning& kind : kinds) {
        for (const From& from : froms) {
            for (int perSecond : from.rates) {
                const std::string row =
                    std::string(kind.name) + " from " + from.name + " at " + std::to_string(perSecond) + "/s";
                SCOPED_TRACE(row);
                auto store = std::make_shared<FakeHostStore>();
                EventLog log;
                SyncServer server("Test Mac", store, std::uint16_t{0});
                server.setOnEvent(log.handler());
                // The churn is cut by the first frame's time, which does not change.
                const SyncDuration never =
                    2 * std::chrono::duration_cast<SyncDuration>(testing::waitDeadline());
                server.setReceiveTimeout(never);
                server.setSessionLimit(never);
                server.start();
                auto listening = log.waitFor(Kind::listening);
                ASSERT_TRUE(listening);
                const std::uint16_t port = listening->port();

                // What went over the air before: a pairing's start and an open of it.
                std::optional<SyncFrame> seen;
                if (kind.churned == Churned::replayedFrames || kind.churned == Churned::freshOpens) {
                    SyncSecrets paired = pairOver(port, 0ms);
                    seen = freshOpen(paired.pairingID);
                }
                const SyncFrame seenStart = freshPairStart();
                std::atomic<int> turn{0};
                Churn churn(port, from.addresses, perSecond, [&]() -> std::optional<SyncFrame> {
                    switch (kind.churned) {
                        case Churned::bareConnects:
                            return std::nullopt;
                        case Churned::replayedFrames:
                            return turn++ % 2 ? *seen : seenStart;
                        case Churned::freshPairStarts:
                            return freshPairStart();
                        case Churned::freshOpens:
                            return freshOpen(store->stored()->pairingID);
                    }
                    return std::nullopt;
                });
                // Every place taken, and every address of the churn come.
                const int filled = std::max(Churn::kFilling, static_cast<int>(from.addresses.size()));
                ASSERT_TRUE(testing::pollUntil([&] { return churn.sent() > filled; }));

                std::string tries;
                int moves = 0;
                auto phoneAddress = [&]() -> std::optional<std::string> {
                    if (!from.phoneMoves) return std::nullopt;
                    return "127.0.0." + std::to_string(200 + moves++);
                };
                for (std::chrono::milliseconds latency : from.latencies) {
                    SCOPED_TRACE(std::to_string(latency.count()) + " ms");
                    std::optional<SyncSecrets> secrets;
                    const std::optional<std::string> pairsFrom = phoneAddress();
                    const int pairedAt =
                        triesUntilThrough(3, [&] { secrets = pairOver(port, latency, pairsFrom); });
                    const std::optional<std::string> pullsFrom = phoneAddress();
                    const int pulledAt =
                        secrets ? triesUntilThrough(3, [&] { pullOver(port, latency, *secrets, pullsFrom); })
                                : 0;
                    EXPECT_TRUE(pairedAt >= 1 && pairedAt <= from.byTry) << "paired at try " << pairedAt;
                    EXPECT_TRUE(pulledAt >= 1 && pulledAt <= from.byTry) << "pulled at try " << pulledAt;
                    tries += " " + std::to_string(latency.count()) + " ms: pairs at " +
                             (pairedAt ? std::to_string(pairedAt) : "-") + ", pulls at " +
                             (pulledAt ? std::to_string(pulledAt) : "-") + ";";
                }
                std::printf("%s (%d sent):%s\n", row.c_str(), churn.sent(), tries.c_str());
            }
        }
    }
}

}  // namespace sync_server_attack_test
}  // namespace plimsy
