// The order in which group threads are shown and sent (pinned first, newest first), the Mac's
// shown list that keeps its order between reads, the user's pins in "thread-pins.json", and the
// bundle form of one thread under salted keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "people/headstart/head_start_bundle.h"
#include "signals/reading/group_threads.h"

namespace plimsy {

class SaltedKeyMemo;

using ThreadPins = std::set<std::int64_t>;

// The bundle record of a thread: id and members as salted keys, the name cut to 256 scalars,
// the newest time as an instant in `timeZone` (empty: the current zone). With a memo the keys
// come from it (same values).
HeadStartBundle::Thread bundleThread(const MacGroupThread& thread, const std::string& salt, bool pinned,
                                     const std::string& timeZone = {}, SaltedKeyMemo* keys = nullptr);

namespace GroupThreadReader {
std::vector<MacGroupThread> sorted(std::vector<MacGroupThread> threads, const ThreadPins& pinned);
}  // namespace GroupThreadReader

struct MacThreadList {
    std::vector<MacGroupThread> shown;
    ThreadPins pins;

    MacThreadList() = default;
    explicit MacThreadList(ThreadPins pins) : pins(std::move(pins)) {}

    // Whether a comes before b: pinned first (only when some pin exists), then threads with a
    // time, newest first, then the smaller chat row id.
    static bool threadOrder(const MacGroupThread& a, const MacGroupThread& b, const ThreadPins& pins);

    // Takes a fresh read: threads already shown keep their place (with the new data), new
    // ones follow in thread order, missing ones go. A repeated chat row id keeps its first.
    void receive(const std::vector<MacGroupThread>& threads);
    // Re-sorts `shown` by the thread order.
    void enter();
    // Replaces the pins; `shown` stays as it is.
    void setPins(ThreadPins newPins) { pins = std::move(newPins); }
};

// The pins file "thread-pins.json": a JSON array of chat row ids, ascending. The app model and
// the sync host both write it; every load-change-save runs under one process-wide lock so
// that neither loses the other's pins.
class ThreadPinStore {
public:
    explicit ThreadPinStore(std::filesystem::path url) : url_(std::move(url)) {}
    // "thread-pins.json" in the folder that holds `url`.
    static ThreadPinStore beside(const std::filesystem::path& url);

    const std::filesystem::path& url() const { return url_; }

    // Empty when missing, unreadable or not an array of integers.
    ThreadPins load() const;
    // Creates the folder, then writes atomically. Throws the file system's error.
    void save(const ThreadPins& pins) const;
    // Flips one pin and saves; returns the new set. Throws what save throws.
    ThreadPins toggle(std::int64_t chatRowID) const;
    // Removes the file; every error ignored.
    void clear() const;

private:
    std::filesystem::path url_;
};

}  // namespace plimsy
