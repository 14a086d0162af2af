// Where the placing state's writes to its sinks run. The placing state shows an edit at once and
// hands its write here; the runner runs the write and then hands its outcome back on the thread
// that gave it the write, in the order the writes were given. This one runs both at once, on the
// caller's thread: previews, tests, and sinks that never wait. The window's page model gives a
// runner of its own that writes on its acts' worker, so the window's thread never waits on the
// sync host's lock.
#pragma once

#include <exception>
#include <functional>

namespace plimsy {

class MacEditRunner {
public:
    // Writes to the sinks; throws when a sink refused (after writing back what it wrote).
    using Write = std::function<void()>;
    // The write's failure, or none when it landed.
    using Done = std::function<void(std::exception_ptr)>;

    virtual ~MacEditRunner() = default;
    virtual void run(Write write, Done done) {
        std::exception_ptr failure;
        try {
            write();
        } catch (...) {
            failure = std::current_exception();
        }
        done(failure);
    }
};

}  // namespace plimsy
