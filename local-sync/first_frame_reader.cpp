/*
 * Reads one frame from a fresh connection through a chain of callbacks, blocking no thread. The
 * ready state starts the header read, the header's length starts the body read, and the body is
 * decoded; success and failure both end in finish, which calls the completion once. A single
 * watchdog spans the whole chain, connecting included, and ends it by cancelling the connection.
 */
#include "local-sync/first_frame_reader.h"

#include <cerrno>

#include "local-sync/connection_pipe.h"
#include "people/sync/sync_errors.h"

namespace plimsy {

namespace {

// The state of one read, shared by the callbacks. It must be owned by a shared_ptr, since each
// step captures shared_from_this to stay alive until its answer comes.
struct Reading : std::enable_shared_from_this<Reading> {
    std::weak_ptr<SyncConnection> connection;
    FirstFrameCompletion completion;
    std::shared_ptr<Flag> flag = std::make_shared<Flag>();
    std::optional<WatchdogTask> limit;
    // Touched only on the queue: every path to the end runs there (the watchdog only cancels).
    bool done = false;

    // The first call wins, and later ones are ignored, such as the cancelled state that follows a
    // failed receive. Setting done before the completion runs also covers a completion that itself
    // cancels the connection.
    void finish(std::optional<FirstFrame> first, std::exception_ptr error) {
        if (done) return;
        done = true;
        if (limit) limit->cancel();
        // Only an error is renamed to timedOut; a frame that was fully read as the time ran out is
        // still delivered.
        if (error && flag->value()) error = std::make_exception_ptr(SyncProtocolError::timedOut());
        // Moved to a local, so that what the completion captured needn't live as long as the state
        // handler, which keeps this object.
        FirstFrameCompletion call = std::move(completion);
        call(std::move(first), error);
    }

    void fail(std::exception_ptr error) { finish(std::nullopt, std::move(error)); }

    // Reads exactly `count` bytes, then hands them on.
    void read(std::size_t count, std::function<void(Bytes)> then) {
        // Nothing here keeps the connection alive, so its owner may drop it between two steps;
        // that counts as closed.
        auto live = connection.lock();
        if (!live) return fail(std::make_exception_ptr(SyncProtocolError::closed()));
        live->receive(
            count, count,
            [self = shared_from_this(), count, then = std::move(then)](
                std::optional<Bytes> data, bool isComplete, const std::optional<SyncNetworkError>& error) {
                Bytes bytes;
                try {
                    bytes = ConnectionPipe::checkRead(count, std::move(data), isComplete, error);
                } catch (...) {
                    // The exception is caught here and passed on as a value, because this runs
                    // inside the connection's callback with no caller waiting for a throw.
                    return self->fail(std::current_exception());
                }
                then(std::move(bytes));
            });
    }

    void readHeader() {
        read(4, [self = shared_from_this()](Bytes header) {
            std::optional<std::uint32_t> length = SyncWire::lengthOf(header, SyncWire::maxClearFrameBytes);
            if (!length)
                return self->fail(std::make_exception_ptr(SyncProtocolError::malformed("frame length")));
            // An empty body needs no read; decode decides what zero bytes mean.
            if (*length == 0) return self->decode({});
            self->read(*length, [self](Bytes body) { self->decode(body); });
        });
    }

    void decode(const Bytes& body) {
        try {
            FirstFrame first{SyncFrame::decode(body), 4 + static_cast<std::int64_t>(body.size())};
            finish(std::move(first), nullptr);
        } catch (...) {
            // This also catches what the completion throws from within finish. By then done is
            // set, so fail returns without calling it again.
            fail(std::current_exception());
        }
    }
};

}  // namespace

void readFirstFrame(const std::shared_ptr<SyncConnection>& connection, const SyncQueue& queue,
                    SyncDuration within, FirstFrameCompletion completion) {
    auto reading = std::make_shared<Reading>();
    reading->connection = connection;
    reading->completion = std::move(completion);
    std::weak_ptr<SyncConnection> weak = connection;
    reading->limit = watchdog(within, reading->flag, [weak] {
        if (auto live = weak.lock()) live->cancel();
    });
    // The handler holds the reading, the reading only a weak hold on the connection.
    connection->setStateHandler(
        [reading](SyncConnection::State state, const std::optional<SyncNetworkError>& error) {
            switch (state) {
                case SyncConnection::State::ready:
                    reading->readHeader();
                    break;
                case SyncConnection::State::failed:
                    reading->fail(
                        std::make_exception_ptr(error ? *error : SyncNetworkError::fromErrno(ECONNABORTED)));
                    break;
                case SyncConnection::State::cancelled:
                    reading->fail(std::make_exception_ptr(SyncProtocolError::closed()));
                    break;
                default:
                    break;
            }
        });
    // Started last, when the completion, the limit and the handler are all in place, since states
    // may arrive on the queue from here on.
    connection->start(queue);
}

}  // namespace plimsy
