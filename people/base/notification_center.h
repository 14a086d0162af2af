// Named notices posted within the process, for parts that must not know each other: whoever
// cares observes a name, whoever has news posts it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace plimsy {

// Safe to use from any thread. Observers are called on the posting thread, outside the lock,
// so an observer may observe, remove or post itself.
class NotificationCenter {
public:
    using Token = std::uint64_t;

    // The process's one center.
    static NotificationCenter& defaultCenter();

    // Calls `observer` for every later post of `name`, until removed.
    Token observe(std::string name, std::function<void()> observer);
    void remove(Token token);
    void post(std::string_view name);

private:
    struct Entry {
        std::string name;
        std::function<void()> observer;
    };
    std::mutex mutex_;
    Token next_ = 1;                  // guarded by mutex_
    std::map<Token, Entry> entries_;  // guarded by mutex_
};

}  // namespace plimsy
