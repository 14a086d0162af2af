#include "app/orbit/orbit_busy_retry.h"

#include <algorithm>
#include <utility>

namespace plimsy {

OrbitBusyRetry::OrbitBusyRetry(std::function<void()> retry) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(retry));
}

void OrbitBusyRetry::setPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    first_ = first;
    longest_ = longest;
    next_ = first;
}

void OrbitBusyRetry::note(bool busy) {
    busy_ = busy;
    if (!busy) {
        timer_.stop();
        next_ = first_;
        return;
    }
    // Each try that finds the database still busy waits twice as long before the next.
    timer_.start(next_);
    next_ = std::min(next_ * 2, longest_);
}

std::optional<std::chrono::milliseconds> OrbitBusyRetry::pause() const {
    if (!timer_.isActive()) return std::nullopt;
    return std::chrono::milliseconds(timer_.interval());
}

}  // namespace plimsy
