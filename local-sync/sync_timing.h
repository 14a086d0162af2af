// The small pieces every time limit of the transport is made of: a flag that a fired limit
// sets, a box that lets a waiting call be resumed once only, and the watchdog, a timer that
// sets its flag and acts (every caller cancels a connection) unless it is cancelled first.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace plimsy {

using SyncDuration = std::chrono::milliseconds;

// Goes from false to true once, under its lock.
class Flag {
public:
    void set();
    bool value() const;

private:
    mutable std::mutex lock_;
    bool value_ = false;
};

// Hands the resumption of one waiting call out once: whoever resumes first decides, later
// callers find the box empty and do nothing.
class OnceBox {
public:
    // Fills the box; the returned future ends when the box is resumed.
    std::future<void> arm();
    // Resumes the waiting call, with an error or without; false when the box was already empty.
    bool resume(std::exception_ptr error = nullptr);

private:
    std::mutex lock_;
    std::optional<std::promise<void>> c_;
};

// A started watchdog. Cancelling it (any thread, any number of times) keeps it from acting;
// one that has already acted stays done.
class WatchdogTask {
public:
    void cancel() const;

    struct State;
    explicit WatchdogTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

// After `after` on the monotonic clock, unless cancelled first: sets `flag`, then calls
// `onTimeout` (on the transport's timer thread). The caller cancels the task when the guarded
// operation ends, whatever its outcome.
WatchdogTask watchdog(SyncDuration after, std::shared_ptr<Flag> flag, std::function<void()> onTimeout);

}  // namespace plimsy
