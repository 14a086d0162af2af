#include "people/base/give_back_once_quiet.h"

#include <atomic>
#include <utility>

#include "people/base/freed_memory.h"

namespace plimsy {

GiveBackOnceQuiet::GiveBackOnceQuiet(std::chrono::milliseconds quiet, std::function<void()> giveBack)
    : quiet_(quiet), giveBack_(std::move(giveBack)), thread_([this](std::stop_token stop) { run(stop); }) {}

GiveBackOnceQuiet::~GiveBackOnceQuiet() {
    thread_.request_stop();
    thread_.join();
}

void GiveBackOnceQuiet::ask() {
    {
        std::lock_guard guard(lock_);
        due_ = std::chrono::steady_clock::now() + quiet_;
    }
    asked_.notify_one();
}

void GiveBackOnceQuiet::run(std::stop_token stop) {
    std::unique_lock guard(lock_);
    while (!stop.stop_requested()) {
        if (!asked_.wait(guard, stop, [this] { return due_.has_value(); })) return;
        // A later ask moves the time on: wait again until it has passed with none.
        while (due_ && std::chrono::steady_clock::now() < *due_) {
            const auto until = *due_;
            asked_.wait_until(guard, stop, until, [] { return false; });
            if (stop.stop_requested()) return;
        }
        due_.reset();
        guard.unlock();
        giveBack_();
        guard.lock();
    }
}

namespace {

// Long enough for a phone that syncs every second to count as busy.
constexpr std::chrono::milliseconds programQuiet{1500};

std::atomic<GiveBackOnceQuiet*> programs{nullptr};

}  // namespace

void startGivingBackOnceQuiet() {
    // Never taken apart: a worker still ending as the process exits may ask.
    if (!programs.load()) programs = new GiveBackOnceQuiet(programQuiet, &giveBackFreedMemory);
}

void giveBackFreedMemoryOnceQuiet() {
    if (GiveBackOnceQuiet* keeper = programs.load())
        keeper->ask();
    else
        giveBackFreedMemory();
}

}  // namespace plimsy
