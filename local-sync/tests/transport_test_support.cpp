/*
 * Backs the transport tests with an in-memory host store, an event recorder, and loopback peers
 * that speak either through the real pipe or in raw bytes. Server threads append events through
 * the handler while the test thread waits on the same lock and condition variable. Raw peers write
 * arbitrary bytes and read replies under a shared deadline, so a server that never answers makes a
 * read come back short instead of hanging the test. The process-wide probes count threads and
 * sockets and are polled until they settle, since teardown happens on other threads.
 */
#include "local-sync/tests/transport_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "local-sync/sync_endpoint.h"
#include "local-sync/sync_network_policy.h"
#include "people/sync/sync_wire.h"

namespace plimsy::testing {

SyncSecrets FakeHostStore::completePairing(Date now) {
    std::lock_guard guard(lock_);
    // The previous secrets, if there are any, feed into the new ones, so reading and replacing
    // them must happen under one lock. The return value is copied before the guard lets go.
    stored_ = SyncSecrets::fresh(stored_, now);
    return *stored_;
}

std::optional<SyncSecrets> FakeHostStore::secrets() {
    return stored();
}

std::optional<SyncSecrets> FakeHostStore::stored() const {
    std::lock_guard guard(lock_);
    return stored_;
}

SyncDelta FakeHostStore::delta(const SyncHello&, Date now) {
    SyncDelta delta;
    // Fixed marks let a test compare against a known value: the sealed sync test expects "m1" here
    // and sends it back in its ack.
    delta.macMark = "m1";
    delta.epoch = "e1";
    delta.generatedAt = now;
    return delta;
}

SyncAck FakeHostStore::applyPush(const SyncPush& push, Date) {
    SyncAck ack;
    ack.seq = push.seq;
    return ack;
}

void FakeHostStore::acknowledged(const std::string&) {}

SyncServer::EventHandler EventLog::handler() {
    // The lambda captures shared_ and not this, so a session thread that calls it late does not go
    // through the EventLog object.
    return [shared = shared_](const SyncServer::Event& event) {
        std::lock_guard guard(shared->lock);
        shared->events.push_back(event);
        shared->changed.notify_all();
    };
}

std::vector<SyncServer::Event> EventLog::events() const {
    std::lock_guard guard(shared_->lock);
    return shared_->events;
}

// Events already logged count too: the search starts at the oldest, so an earlier match returns at
// once. A test that wants a later event has to note the count beforehand. The match function runs
// with the lock held and must not call back into this log. Empty means the deadline passed.
std::optional<SyncServer::Event> EventLog::waitFor(
    const std::function<bool(const SyncServer::Event&)>& match) const {
    std::unique_lock guard(shared_->lock);
    std::optional<SyncServer::Event> found;
    shared_->changed.wait_for(guard, waitDeadline(), [&] {
        for (const SyncServer::Event& event : shared_->events) {
            if (match(event)) {
                found = event;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<SyncServer::Event> EventLog::waitFor(SyncServer::Event::Kind kind) const {
    return waitFor([kind](const SyncServer::Event& event) { return event.kind() == kind; });
}

// Here n is the total since the log began, over all kinds, not the number still to come: with 3
// events logged, waiting for one more means passing 4.
bool EventLog::waitForCount(std::size_t n) const {
    std::unique_lock guard(shared_->lock);
    return shared_->changed.wait_for(guard, waitDeadline(), [&] { return shared_->events.size() >= n; });
}

std::size_t EventLog::count(SyncServer::Event::Kind kind) const {
    std::lock_guard guard(shared_->lock);
    std::size_t n = 0;
    for (const SyncServer::Event& event : shared_->events) n += event.kind() == kind ? 1 : 0;
    return n;
}

PhoneLink::PhoneLink(std::uint16_t port, std::chrono::milliseconds receiveTimeout) {
    connection_ = SyncConnection::to(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), port),
                                     SyncNetworkPolicy::parameters(true));
    // The connection has to be up before the pipe is built on it, as the tests send as soon as the
    // constructor returns.
    ready(connection_, queue_, waitDeadline());
    pipe_ = std::make_unique<ConnectionPipe>(connection_, receiveTimeout);
}

PhoneLink::~PhoneLink() {
    connection_->cancel();
}

RawPeer RawPeer::connect(std::uint16_t port, const char* from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // Binding first lets a test choose the source address; the port stays zero, so the kernel
    // picks one. No RawPeer owns the descriptor yet, so each failure path closes it by hand.
    if (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("connect failed");
    }
    return RawPeer(fd);
}

RawPeer::~RawPeer() {
    close();
}

void RawPeer::close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the descriptor as gone, so the destructor's second call does not close a number the
    // process may have reused.
    fd_ = -1;
}

void RawPeer::write(ByteView bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error that throws below, where SIGPIPE would end the
        // whole test process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
}

void RawPeer::writeFrame(ByteView payload) const {
    write(SyncWire::framed(payload));
}

// Returns whatever arrived before the end, an error or the deadline, without telling which. The
// deadline covers the whole call, so a peer that trickles bytes cannot extend it.
Bytes RawPeer::readAll() const {
    Bytes out;
    auto deadline = std::chrono::steady_clock::now() + waitDeadline();
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // Checked before polling because a negative timeout would make poll wait forever.
        if (left.count() <= 0) return out;
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return out;
        std::uint8_t buffer[65536];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return out;
        out.insert(out.end(), buffer, buffer + n);
    }
}

Bytes RawPeer::read(std::size_t count) const {
    Bytes out;
    auto deadline = std::chrono::steady_clock::now() + waitDeadline();
    while (out.size() < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return out;
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return out;
        std::uint8_t buffer[65536];
        // Asking for no more than is still missing leaves later bytes in the socket: readFrame
        // takes 4 header bytes and finds the payload still waiting.
        ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - out.size()), 0);
        if (n <= 0) return out;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

// An early end or the deadline gives back a partial frame, not an exception; decodeFramed then
// throws on it.
Bytes RawPeer::readFrame() const {
    Bytes frame = read(4);
    const std::optional<std::uint32_t> length = SyncWire::lengthOf(frame);
    if (frame.size() < 4 || !length) return frame;
    const Bytes payload = read(*length);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Unread replies are discarded on the way to the end, so read any expected frame first. An orderly
// close and a reset both count as the end; only the deadline gives false.
bool RawPeer::seesEnd() const {
    auto deadline = std::chrono::steady_clock::now() + waitDeadline();
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        std::uint8_t buffer[4096];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
    }
}

RawListener::RawListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0)
        throw std::runtime_error("listen failed");
    // The bind asked for port zero, so the port the kernel chose has to be read back.
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

RawListener::~RawListener() {
    ::close(fd_);
}

// Blocks without a deadline until a peer connects; the returned RawPeer owns the new descriptor.
RawPeer RawListener::accept() const {
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) throw std::runtime_error("accept failed");
    return RawPeer(fd);
}

SyncFrame decodeFramed(ByteView bytes) {
    // The min keeps first() within a view shorter than a header. A length of 40 needs 44 bytes in
    // all; bytes beyond those are ignored.
    std::optional<std::uint32_t> length =
        SyncWire::lengthOf(bytes.first(std::min<std::size_t>(4, bytes.size())));
    if (!length || bytes.size() < 4 + *length) throw std::runtime_error("not a whole frame");
    return SyncFrame::decode(bytes.subspan(4, *length));
}

int threadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

int socketCount() {
    int n = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor can close between listing and reading its link, so such an entry is skipped
        // through the error code instead of throwing.
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

// Stops at or below the limit and returns the last value probed, even if it never got there.
// Callers that compare with zero thus catch overshoot: 2 minus 3 events settles at -1 and fails
// the check.
int settlesTo(const std::function<int()>& probe, int limit) {
    int value = probe();
    pollUntil([&] { return (value = probe()) <= limit; });
    return value;
}

}  // namespace plimsy::testing

namespace transport_test_support {

// The transport's queue threads are detached and end once their connections are gone. The
// process lets them wind down before it exits, so that none of them still runs a handler
// while the process tears down the statics those handlers use.
class TransportWindsDown : public ::testing::Environment {
public:
    // The result is dropped, so threads that outlast the polling delay the exit but fail no test.
    void TearDown() override {
        // The main thread and the transport's timer thread, which lives as long as the process.
        plimsy::testing::settlesTo(plimsy::testing::threadCount, 2);
    }
};

// Registered during static initialization, since googletest needs environments added before the
// tests run; it takes ownership and deletes the object itself.
[[maybe_unused]] ::testing::Environment* const transportWindsDown =
    ::testing::AddGlobalTestEnvironment(new TransportWindsDown);

}  // namespace transport_test_support
using namespace transport_test_support;
