/*
 * Moves frames over one SyncConnection for a caller that blocks, while the connection itself
 * answers on its queue. Each send or read hands the connection a handler that fulfils a promise,
 * and the calling thread waits on its future, so the wait must never take place on that queue. One
 * flag, sealed_, picks both the length limit and the time limit, and turns on when an accept frame
 * passes or opened is called. The mutex covers the flag, the two counters and the held frame, but
 * is never kept during network waits. The free function ready uses the same pattern to wait for a
 * usable connection.
 */
#include "local-sync/connection_pipe.h"

#include <cerrno>
#include <future>

#include "local-sync/sync_client_failure.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

namespace {

// Waits for a completion that always comes: the connection holds its queue until every
// handler has run. Should the queue ever drop one unrun, the connection is as good as closed.
template <typename T>
T await(std::future<T>& future) {
    try {
        return future.get();
    } catch (const std::future_error&) {
        throw SyncProtocolError::closed();
    }
}

}  // namespace

ConnectionPipe::ConnectionPipe(std::shared_ptr<SyncConnection> connection, SyncDuration receiveTimeout,
                               std::optional<SyncDuration> clearTimeout)
    : connection_(std::move(connection)), receiveTimeout_(receiveTimeout), clearTimeout_(clearTimeout) {}

std::int64_t ConnectionPipe::bytesIn() const {
    std::lock_guard guard(lock_);
    return bytesIn_;
}

std::int64_t ConnectionPipe::bytesOut() const {
    std::lock_guard guard(lock_);
    return bytesOut_;
}

// Every received frame comes through here, held ones included, yet only an accept changes
// anything. The flag is never reset, so the limits only ever go from clear to sealed.
void ConnectionPipe::passed(const SyncFrame& frame) {
    if (frame.t != SyncFrame::Kind::accept) return;
    std::lock_guard guard(lock_);
    sealed_ = true;
}

void ConnectionPipe::opened() {
    std::lock_guard guard(lock_);
    sealed_ = true;
}

std::uint32_t ConnectionPipe::frameLimit() const {
    std::lock_guard guard(lock_);
    return sealed_ ? SyncWire::maxFrameBytes : SyncWire::maxClearFrameBytes;
}

// The clear limit needs both an unsealed channel and a clearTimeout; in the other cases the
// receive timeout applies. The result is a copy, so a read under way keeps the limit it began
// with.
SyncDuration ConnectionPipe::readTimeout() const {
    std::lock_guard guard(lock_);
    return !sealed_ && clearTimeout_ ? *clearTimeout_ : receiveTimeout_;
}

void ConnectionPipe::hold(SyncFrame frame, std::int64_t bytes) {
    // This must stay ahead of the guard below: passed takes the same mutex, which is not
    // recursive, so calling it with the lock held would deadlock.
    passed(frame);
    std::lock_guard guard(lock_);
    held_ = std::move(frame);
    bytesIn_ += bytes;
}

void ConnectionPipe::send(const SyncFrame& frame) {
    // Encoding comes before the counting, so a frame that can't be encoded throws without touching
    // bytesOut_.
    Bytes framed = SyncWire::framed(frame.encoded());
    {
        std::lock_guard guard(lock_);
        bytesOut_ += static_cast<std::int64_t>(framed.size());
    }
    auto done = std::make_shared<std::promise<std::optional<SyncNetworkError>>>();
    std::future<std::optional<SyncNetworkError>> result = done->get_future();
    connection_->send(std::move(framed),
                      [done](const std::optional<SyncNetworkError>& error) { done->set_value(error); });
    if (std::optional<SyncNetworkError> error = await(result)) throw *error;
}

Bytes ConnectionPipe::checkRead(std::size_t count, std::optional<Bytes> data, bool isComplete,
                                const std::optional<SyncNetworkError>& error) {
    // The order of the checks decides the outcome. For a count of 4, four bytes are good even when
    // the stream ends with them, since a peer may close right after its last frame. Two bytes with
    // the end of the stream mean closed, and two bytes without it are a short read.
    if (error) throw *error;
    if (data && data->size() == count) return std::move(*data);
    if (isComplete) throw SyncProtocolError::closed();
    throw SyncProtocolError::malformed("short read");
}

Bytes ConnectionPipe::read(std::size_t count) {
    struct Answer {
        std::optional<Bytes> data;
        bool isComplete = false;
        std::optional<SyncNetworkError> error;
    };
    auto flag = std::make_shared<Flag>();
    std::weak_ptr<SyncConnection> weak = connection_;
    // The watchdog holds the connection weakly, so a pending timer doesn't keep it alive.
    // Cancelling is what makes the blocked receive answer.
    WatchdogTask timer = watchdog(readTimeout(), flag, [weak] {
        if (auto connection = weak.lock()) connection->cancel();
    });

    auto done = std::make_shared<std::promise<Answer>>();
    std::future<Answer> result = done->get_future();
    connection_->receive(
        count, count,
        [done](std::optional<Bytes> data, bool isComplete, const std::optional<SyncNetworkError>& error) {
            done->set_value(Answer{std::move(data), isComplete, error});
        });
    try {
        Answer answer = await(result);
        timer.cancel();
        return checkRead(count, std::move(answer.data), answer.isComplete, answer.error);
    } catch (...) {
        timer.cancel();
        // A cancel by the watchdog shows up as some ordinary connection error, and the flag tells
        // it apart. Only failures are renamed: if all the bytes arrived just as time ran out, they
        // are still returned.
        if (flag->value()) throw SyncProtocolError::timedOut();
        throw;
    }
}

SyncFrame ConnectionPipe::receive() {
    {
        std::lock_guard guard(lock_);
        if (held_) {
            // A held frame skips the counting and the call to passed below, because hold has
            // already done both.
            SyncFrame frame = std::move(*held_);
            held_.reset();
            return frame;
        }
    }
    // Header and payload are separate reads with a full time limit each, so one frame may take up
    // to twice the limit.
    Bytes header = read(4);
    std::optional<std::uint32_t> length = SyncWire::lengthOf(header, frameLimit());
    if (!length) throw SyncProtocolError::malformed("frame length");
    Bytes payload;
    // A length of 0 asks the connection for nothing and leaves it to decode to judge the empty
    // payload.
    if (*length > 0) payload = read(*length);
    {
        std::lock_guard guard(lock_);
        // Counted once the payload is complete but before decoding: a 100-byte payload adds 104
        // even if it then proves malformed.
        bytesIn_ += 4 + static_cast<std::int64_t>(*length);
    }
    SyncFrame frame = SyncFrame::decode(payload);
    // The accept frame itself was still measured against the clear limit; the larger one applies
    // from the next header on.
    passed(frame);
    return frame;
}

void ready(const std::shared_ptr<SyncConnection>& connection, const SyncQueue& queue, SyncDuration within) {
    auto box = std::make_shared<OnceBox>();
    auto flag = std::make_shared<Flag>();
    std::weak_ptr<SyncConnection> weak = connection;
    WatchdogTask timer = watchdog(within, flag, [weak] {
        if (auto live = weak.lock()) live->cancel();
    });

    // Armed before the handler is installed and the connection started, so that a state reported
    // at once finds the box waiting.
    std::future<void> result = box->arm();
    connection->setStateHandler(
        [box](SyncConnection::State state, const std::optional<SyncNetworkError>& error) {
            switch (state) {
                case SyncConnection::State::ready:
                    box->resume();
                    break;
                // Waiting is not final. Only these two errors end it early; with another error, or
                // none, the wait goes on until the connection changes state or the time runs out.
                case SyncConnection::State::waiting:
                    if (error && error->kind() == SyncNetworkError::Kind::accessDenied) {
                        box->resume(std::make_exception_ptr(SyncClientFailure::localNetworkDenied()));
                    } else if (error && error->kind() == SyncNetworkError::Kind::connectionRefused) {
                        box->resume(std::make_exception_ptr(SyncClientFailure::cantReach()));
                    }
                    break;
                case SyncConnection::State::failed:
                    box->resume(
                        std::make_exception_ptr(error ? *error : SyncNetworkError::fromErrno(ECONNABORTED)));
                    break;
                case SyncConnection::State::cancelled:
                    box->resume(std::make_exception_ptr(SyncProtocolError::closed()));
                    break;
                default:
                    break;
            }
        });
    connection->start(queue);

    try {
        await(result);
        timer.cancel();
    } catch (...) {
        timer.cancel();
        // The watchdog's cancel comes back as the cancelled state, which resumes the box with
        // closed; the flag turns that into timedOut.
        if (flag->value()) throw SyncProtocolError::timedOut();
        throw;
    }
}

}  // namespace plimsy
