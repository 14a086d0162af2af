// A small file written off the window's thread, with the latest contents only. A flood of changes
// asks for a write each: one asked for while another still waits replaces it, so at most one
// write waits and one runs, and the last to land is the latest asked for.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/core/background_queue.h"

namespace plimsy {

class LatestWrite {
public:
    // Made on the worker when its write runs (it may read the disk); must not throw.
    using Contents = std::function<std::string()>;
    // Writes the contents; may throw, and a failure is dropped (the next write tries again).
    using Writer = std::function<void(const std::string&)>;

    explicit LatestWrite(Writer writer);
    // Waits for the write under way and the one waiting.
    ~LatestWrite();
    LatestWrite(const LatestWrite&) = delete;
    LatestWrite& operator=(const LatestWrite&) = delete;

    // Any thread; never waits on the disk.
    void ask(Contents contents);
    // Blocks until the writes asked for so far have run.
    void waitForDone();

private:
    struct Shared {
        std::mutex lock;
        std::optional<Contents> waiting;
        Writer writer;
    };
    std::shared_ptr<Shared> shared_;
    BackgroundQueue worker_;
};

}  // namespace plimsy
