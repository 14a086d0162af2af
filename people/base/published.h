// A value that one thread replaces and others read: each reader takes its own reference and
// keeps it as long as it likes, and never waits for more than the taking.
#pragma once

#include <memory>
#include <mutex>

namespace plimsy {

template <class T>
class Published {
public:
    std::shared_ptr<const T> read() const {
        std::lock_guard guard(lock_);
        return value_;
    }

    // The value replaced may have no other owner: it is taken apart after the lock is let go, so
    // a reader never waits while a large value is freed (a whole mirror is thousands of small
    // blocks, and the allocator may be busy).
    void publish(std::shared_ptr<const T> value) {
        {
            std::lock_guard guard(lock_);
            value_.swap(value);
        }
        value.reset();  // the value replaced, now the lock is free
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<const T> value_;
};

}  // namespace plimsy
