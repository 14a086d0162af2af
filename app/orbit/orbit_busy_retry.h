// The Orbit page's retry of a read that found a database busy: tried again by itself after a
// pause that starts at `first` and doubles up to `longest` while the database stays busy, and no
// more once a read finds it free. Handed only what a try does. On the window's thread.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace plimsy {

class OrbitBusyRetry {
public:
    static constexpr std::chrono::milliseconds firstPause{5'000};
    static constexpr std::chrono::milliseconds longestPause{300'000};

    // `retry` runs at the end of each pause.
    explicit OrbitBusyRetry(std::function<void()> retry);

    void setPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest);
    // What the last read found: busy waits for the next pause, free stops the tries and starts
    // the pauses again from the first.
    void note(bool busy);
    bool busy() const { return busy_; }
    // The pause before the next try; none when no try is waiting.
    std::optional<std::chrono::milliseconds> pause() const;

private:
    QTimer timer_;
    bool busy_ = false;
    std::chrono::milliseconds first_ = firstPause;
    std::chrono::milliseconds longest_ = longestPause;
    std::chrono::milliseconds next_ = firstPause;
};

}  // namespace plimsy
