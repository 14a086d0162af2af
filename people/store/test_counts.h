// What a people store reports, in one call, of when things happened and how often: every
// send, every saved crew, the first finish and placement, and the placing sessions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

struct TestCountsFacts {
    std::vector<Date> sendTimes;           // every recorded send, earliest first
    std::vector<Date> savedCrewTimes;      // hand-picked and smart crews' creation, earliest first
    std::optional<Date> firstFinishAt;     // the first placing session counted as completed
    std::optional<Date> firstPlacementAt;  // the earliest first placement of anyone
    std::int64_t sessionsStarted = 0;
    std::int64_t sessionsFinished = 0;

    // Lists compare in order.
    bool operator==(const TestCountsFacts&) const = default;
};

// A store that can report its counts. The report copies the store's own rows, times and
// counters in one isolated step, changes nothing and never fails.
class TestCountsSource {
public:
    virtual ~TestCountsSource() = default;
    virtual TestCountsFacts testCountsFacts() = 0;
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::TestCountsFacts> {
    std::size_t operator()(const plimsy::TestCountsFacts& value) const noexcept {
        std::size_t seed = static_cast<std::size_t>(value.sessionsStarted) * 31 +
                           static_cast<std::size_t>(value.sessionsFinished);
        auto mix = [&seed](double seconds) {
            seed ^= std::hash<double>{}(seconds) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        for (const auto& time : value.sendTimes) mix(time.secondsSince1970);
        mix(-1);
        for (const auto& time : value.savedCrewTimes) mix(time.secondsSince1970);
        mix(value.firstFinishAt ? value.firstFinishAt->secondsSince1970 : -2);
        mix(value.firstPlacementAt ? value.firstPlacementAt->secondsSince1970 : -3);
        return seed;
    }
};
