// When a hand-off to the Messages compose panel counts as unanswered: the panel went away
// without the sharing service reporting either way and stayed away for the grace. And the
// tally of how hand-offs ended, for the developer section.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace plimsy {

struct MacComposePanelWatch {
    using Clock = std::chrono::steady_clock;
    // How long the panel must stay gone.
    static constexpr std::chrono::milliseconds grace{2000};

    bool waiting = false;                       // a panel was opened and no report ended the wait
    std::optional<Clock::time_point> closedAt;  // when the panel was first seen gone in this wait

    void opened();
    // What `waiting` was; the wait ends either way.
    bool answered();
    // Only the first sighting of the gone panel counts.
    void panelGone(Clock::time_point at);
    // A panel seen again restarts the grace.
    void panelShowing();
    // Waiting, seen gone, and gone for at least the grace by `now`.
    bool isNoAnswer(Clock::time_point now) const;
    void gaveUp();

    bool operator==(const MacComposePanelWatch&) const = default;
};

struct MacComposeCallbackCounts {
    std::int64_t willShare = 0;
    std::int64_t didShare = 0;
    std::int64_t didFail = 0;
    std::int64_t noAnswer = 0;

    MacComposeCallbackCounts() = default;
    MacComposeCallbackCounts(std::int64_t willShare, std::int64_t didShare, std::int64_t didFail,
                             std::int64_t noAnswer)
        : willShare(willShare), didShare(didShare), didFail(didFail), noAnswer(noAnswer) {}

    // "will share 2 · did share 1 · did fail or cancelled 0 · app reactivated with no answer 1".
    std::string line() const;

    bool operator==(const MacComposeCallbackCounts&) const = default;
};

// Seconds and milliseconds between two readings of a monotonic nanosecond clock; 0 unless
// `from` is before `to`.
namespace MacStallClock {
double seconds(std::uint64_t from, std::uint64_t to);
double milliseconds(std::uint64_t from, std::uint64_t to);
}  // namespace MacStallClock

}  // namespace plimsy
