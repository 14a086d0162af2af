// Helpers of the transport's tests: a host store with a pairing code, a recorder of server
// events, a phone's connection to a loopback server, a raw TCP peer, and counts of this
// process's threads and sockets.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "local-sync/connection_pipe.h"
#include "local-sync/sync_connection.h"
#include "local-sync/sync_server.h"
#include "people/base/bytes.h"
#include "people/sync/records/sync_stores.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

using namespace std::chrono_literals;

// Pairs with a fixed code and keeps what it made; every other answer is minimal.
class FakeHostStore : public SyncHostStore {
public:
    static constexpr const char* code = "ABCD2345";

    std::optional<std::string> pendingCode() override { return std::string(code); }
    bool isLocked() override { return false; }
    std::int64_t recordWrongCode() override { return 4; }
    SyncSecrets completePairing(Date now) override;
    std::optional<SyncSecrets> secrets() override;
    SyncDelta delta(const SyncHello& hello, Date now) override;
    SyncAck applyPush(const SyncPush& push, Date now) override;
    void acknowledged(const std::string& macMark) override;

    std::optional<SyncSecrets> stored() const;

private:
    mutable std::mutex lock_;
    std::optional<SyncSecrets> stored_;
};

// Keeps every event of a server and lets a test wait for one.
class EventLog {
public:
    SyncServer::EventHandler handler();
    std::vector<SyncServer::Event> events() const;
    // Waits until `match` holds for some event; that event, or nothing after the shared wait
    // deadline.
    std::optional<SyncServer::Event> waitFor(
        const std::function<bool(const SyncServer::Event&)>& match) const;
    std::optional<SyncServer::Event> waitFor(SyncServer::Event::Kind kind) const;
    // Waits until at least `n` events have come; whether they did.
    bool waitForCount(std::size_t n) const;
    // Events of a kind so far.
    std::size_t count(SyncServer::Event::Kind kind) const;

private:
    struct Shared {
        mutable std::mutex lock;
        std::condition_variable changed;
        std::vector<SyncServer::Event> events;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// A phone's connection to a loopback port, ready, with its pipe.
class PhoneLink {
public:
    // Each frame may take up to `receiveTimeout` (by default the shared wait deadline).
    explicit PhoneLink(std::uint16_t port, std::chrono::milliseconds receiveTimeout = waitDeadline());
    ~PhoneLink();

    ConnectionPipe& pipe() { return *pipe_; }
    const std::shared_ptr<SyncConnection>& connection() const { return connection_; }

private:
    SyncQueue queue_{"test.phone"};
    std::shared_ptr<SyncConnection> connection_;
    std::unique_ptr<ConnectionPipe> pipe_;
};

// A plain blocking TCP socket, for peers that misbehave on purpose.
class RawPeer {
public:
    // Connects to 127.0.0.1 at the port, from `from` (another loopback address, 127.0.0.2 and
    // the like, is another peer to the server).
    static RawPeer connect(std::uint16_t port, const char* from = "127.0.0.1");
    explicit RawPeer(int fd) : fd_(fd) {}
    RawPeer(RawPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~RawPeer();

    void write(ByteView bytes) const;
    void writeFrame(ByteView payload) const;  // with its 4-byte length
    // Everything until the peer ends the stream (or the shared wait deadline passes).
    Bytes readAll() const;
    // The next `count` bytes, or fewer when the stream ends or the shared wait deadline passes.
    Bytes read(std::size_t count) const;
    // The next frame with its 4-byte length (see `read`).
    Bytes readFrame() const;
    // Whether the other side ended the stream within the shared wait deadline.
    bool seesEnd() const;
    void close();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// A listening socket on 127.0.0.1 for pipes of outgoing connections.
class RawListener {
public:
    RawListener();
    ~RawListener();
    std::uint16_t port() const { return port_; }
    RawPeer accept() const;

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// The frames of a body as one decoded frame.
SyncFrame decodeFramed(ByteView bytes);

int threadCount();
int socketCount();
// Waits until `probe` gives at most `limit`, within the shared wait deadline; the last value.
int settlesTo(const std::function<int()>& probe, int limit);

}  // namespace plimsy::testing
