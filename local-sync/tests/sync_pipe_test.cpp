#include "local-sync/connection_pipe.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_error_text.h"
#include "local-sync/sync_network_policy.h"
#include "local-sync/tests/transport_test_support.h"
#include "people/sync/sync_wire.h"

namespace plimsy {
namespace sync_pipe_test {

using namespace std::chrono_literals;
using testing::RawListener;
using testing::RawPeer;

template <typename Run>
std::string failureOf(Run run) {
    try {
        run();
        return "no failure";
    } catch (...) {
        return syncErrorText(std::current_exception());
    }
}

Bytes header(std::uint32_t length) {
    return {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
            static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
}

// A pipe over an outgoing loopback connection, with the raw socket at the other end.
struct Link {
    RawListener listener;
    SyncQueue queue{"test.pipe"};
    std::shared_ptr<SyncConnection> connection;
    std::optional<RawPeer> peer;
    std::unique_ptr<ConnectionPipe> pipe;

    explicit Link(SyncDuration receiveTimeout = testing::waitDeadline()) {
        connection = SyncConnection::to(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), listener.port()),
                                        SyncNetworkPolicy::parameters(true));
        ready(connection, queue, testing::waitDeadline());
        peer.emplace(listener.accept());
        pipe = std::make_unique<ConnectionPipe>(connection, receiveTimeout);
    }
    ~Link() { connection->cancel(); }
};

SyncFrame acceptFrame() {
    SyncFrame accept;
    accept.t = SyncFrame::Kind::accept;
    accept.v = SyncWire::version;
    accept.nonce = Bytes(32, 9);
    return accept;
}

// Before the channel is sealed only small frames are taken, judged by the header alone. A
// received accept seals it (the phone's side), and so does the first sealed message opened (the
// Mac's side); the Mac's own accept does not, as its peer has proved nothing yet.
TEST(SyncPipeTest, ClearFramesAreSmallUntilTheChannelIsSealed) {
    struct Case {
        std::string name;
        std::function<void(Link&)> before;
        std::uint32_t length;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"clear, 64 KiB", [](Link&) {}, SyncWire::maxClearFrameBytes, "malformed(\"frame\")"},
        {"clear, one byte more", [](Link&) {}, SyncWire::maxClearFrameBytes + 1,
         "malformed(\"frame length\")"},
        {"after sending an accept", [](Link& link) { link.pipe->send(acceptFrame()); },
         SyncWire::maxClearFrameBytes + 1, "malformed(\"frame length\")"},
        {"after a sealed message opened", [](Link& link) { link.pipe->opened(); },
         SyncWire::maxClearFrameBytes + 1, "malformed(\"frame\")"},
        {"after receiving an accept",
         [](Link& link) {
             link.peer->writeFrame(acceptFrame().encoded());
             link.pipe->receive();
         },
         SyncWire::maxClearFrameBytes + 1, "malformed(\"frame\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link;
        c.before(link);
        link.peer->write(header(c.length));
        // Only the header is sent when the frame is refused: a pipe that waited for the body would
        // run out of time instead.
        std::future<void> body;
        if (c.failure == "malformed(\"frame\")")
            body = std::async(std::launch::async, [&] { link.peer->write(Bytes(c.length, 'x')); });
        EXPECT_EQ(failureOf([&] { link.pipe->receive(); }), c.failure);
        if (body.valid()) body.get();
    }
}

TEST(SyncPipeTest, TheLargestFrameIsReadAndOneByteMoreIsRefused) {
    Link link;
    link.pipe->opened();
    // 64 MiB that are not JSON: taken whole, then refused as a frame at its first byte.
    auto writer = std::async(std::launch::async, [&] {
        Bytes chunk(1 << 20, 'x');
        link.peer->write(header(SyncWire::maxFrameBytes));
        for (std::uint32_t sent = 0; sent < SyncWire::maxFrameBytes; sent += chunk.size())
            link.peer->write(chunk);
        link.peer->write(header(SyncWire::maxFrameBytes + 1));
    });
    EXPECT_EQ(failureOf([&] { link.pipe->receive(); }), "malformed(\"frame\")");
    EXPECT_EQ(link.pipe->bytesIn(), 4 + std::int64_t{SyncWire::maxFrameBytes});
    writer.get();

    // Refused from the header alone: nothing more was sent, and the pipe does not wait for it (a
    // wait would end by the read time, as "timedOut").
    EXPECT_EQ(failureOf([&] { link.pipe->receive(); }), "malformed(\"frame length\")");
    EXPECT_EQ(link.pipe->bytesIn(), 4 + std::int64_t{SyncWire::maxFrameBytes});
}

TEST(SyncPipeTest, EdgesOfReceiving) {
    struct Case {
        std::string name;
        std::function<void(RawPeer&)> peer;
        std::string failure;
        std::int64_t bytesIn;
    };
    const std::vector<Case> cases = {
        {"an empty frame", [](RawPeer& p) { p.write(header(0)); }, "malformed(\"frame\")", 4},
        {"a frame that is not JSON", [](RawPeer& p) { p.writeFrame(bytesOf("{nope")); },
         "malformed(\"frame\")", 9},
        {"the peer closes inside the header",
         [](RawPeer& p) {
             p.write(Bytes{0, 0});
             p.close();
         },
         "closed", 0},
        {"the peer closes inside the payload",
         [](RawPeer& p) {
             p.write(header(100));
             p.write(Bytes(50, ' '));
             p.close();
         },
         "closed", 0},
        {"the peer closes before anything", [](RawPeer& p) { p.close(); }, "closed", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link;
        c.peer(*link.peer);
        EXPECT_EQ(failureOf([&] { link.pipe->receive(); }), c.failure);
        EXPECT_EQ(link.pipe->bytesIn(), c.bytesIn);
    }
}

TEST(SyncPipeTest, WhatOneReadMakesOfTheConnectionsAnswer) {
    auto check = [](std::optional<Bytes> data, bool complete, std::optional<SyncNetworkError> error) {
        return failureOf([&] { ConnectionPipe::checkRead(4, std::move(data), complete, error); });
    };
    EXPECT_EQ(check(Bytes(4, 1), false, std::nullopt), "no failure");
    EXPECT_EQ(check(Bytes(2, 1), false, std::nullopt), "malformed(\"short read\")");
    EXPECT_EQ(check(std::nullopt, false, std::nullopt), "malformed(\"short read\")");
    EXPECT_EQ(check(Bytes(2, 1), true, std::nullopt), "closed");
    EXPECT_EQ(check(std::nullopt, true, std::nullopt), "closed");
    EXPECT_EQ(check(Bytes(4, 1), false, SyncNetworkError::fromErrno(ECONNRESET)).rfind("connectionReset(", 0),
              0u);
}

TEST(SyncPipeTest, AReadThatTakesTooLongCancelsTheConnection) {
    Link link(150ms);
    link.peer->write(Bytes{0, 0});  // half a header, then nothing
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf([&] { link.pipe->receive(); }), "timedOut");
    EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);

    EXPECT_EQ(link.connection->state(), SyncConnection::State::cancelled);
    EXPECT_TRUE(link.peer->seesEnd());
    EXPECT_EQ(
        failureOf([&] { link.pipe->send(SyncFrame::refused(SyncRefusal::busy())); }).rfind("cancelled(", 0),
        0u);
    EXPECT_EQ(failureOf([&] { link.pipe->receive(); }).rfind("cancelled(", 0), 0u);
}

TEST(SyncPipeTest, CountsWhatWentEachWay) {
    Link link;
    SyncFrame open;
    open.t = SyncFrame::Kind::open;
    open.v = 7;
    open.nonce = Bytes(32, 5);
    open.pairingID = "ab";
    link.pipe->send(open);
    link.pipe->send(SyncFrame::refused(SyncRefusal::wrongCode(2)));
    std::int64_t sent =
        8 + static_cast<std::int64_t>(open.encoded().size() +
                                      SyncFrame::refused(SyncRefusal::wrongCode(2)).encoded().size());
    EXPECT_EQ(link.pipe->bytesOut(), sent);

    Bytes arrived = link.peer->read(static_cast<std::size_t>(sent));
    EXPECT_EQ(static_cast<std::int64_t>(arrived.size()), sent);
    EXPECT_EQ(testing::decodeFramed(arrived), open);

    link.peer->write(arrived);  // the same two frames back, in one piece
    EXPECT_EQ(link.pipe->receive(), open);
    EXPECT_EQ(link.pipe->receive(), SyncFrame::refused(SyncRefusal::wrongCode(2)));
    EXPECT_EQ(link.pipe->bytesIn(), sent);
}

TEST(SyncPipeTest, ReadinessFailures) {
    SyncQueue queue("test.ready");
    // Nothing listens: the peer refuses at once.
    std::uint16_t closedPort;
    {
        RawListener probe;
        closedPort = probe.port();
    }
    auto refused = SyncConnection::to(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), closedPort),
                                      SyncNetworkPolicy::parameters(true));
    // At once: a wait would end by the deadline, as "timedOut".
    EXPECT_EQ(failureOf([&] { ready(refused, queue, testing::waitDeadline()); }), "cantReach");

    // A loopback-only connection to another network never gets ready.
    auto stuck = SyncConnection::to(SyncEndpoint::hostPort(SyncIPv4Address{{192, 0, 2, 1}}, 9),
                                    SyncNetworkPolicy::parameters(true));
    EXPECT_EQ(failureOf([&] { ready(stuck, queue, 150ms); }), "timedOut");
    EXPECT_EQ(
        testing::settlesTo([&] { return stuck->state() == SyncConnection::State::cancelled ? 0 : 1; }, 0), 0);

    // Cancelled by its owner before it could get ready.
    auto dropped = SyncConnection::to(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), closedPort),
                                      SyncNetworkPolicy::parameters(true));
    dropped->cancel();
    EXPECT_EQ(failureOf([&] { ready(dropped, queue, testing::waitDeadline()); }), "closed");
}

}  // namespace sync_pipe_test
}  // namespace plimsy
