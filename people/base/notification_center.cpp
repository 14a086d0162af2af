/*
 * Keeps observers in a map keyed by rising tokens, and a post copies those whose name matches,
 * then calls them in the order they were registered.
 */
#include "people/base/notification_center.h"

#include <vector>

namespace plimsy {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::observe(std::string name, std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    Token token = next_++;
    entries_.emplace(token, Entry{std::move(name), std::move(observer)});
    return token;
}

void NotificationCenter::remove(Token token) {
    std::lock_guard lock(mutex_);
    entries_.erase(token);
}

void NotificationCenter::post(std::string_view name) {
    std::vector<std::function<void()>> called;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, entry] : entries_)
            if (entry.name == name) called.push_back(entry.observer);
    }
    // Works from the copies, so an observer removed meanwhile is still called this once, and one
    // added waits for the next post.
    for (const auto& observer : called) observer();
}

}  // namespace plimsy
