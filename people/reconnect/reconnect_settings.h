// The user's whole Reconnect configuration as the people store keeps it: set up and on, the
// introduction flags, the pool, the single schedule from before cycles, the quiet weekdays
// and the cycles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"
#include "people/reconnect/reconnect_cycle.h"
#include "people/repository/people_filter.h"

namespace plimsy {

struct ReconnectSettings {
    bool setUp = false;
    bool on = false;
    bool heroShown = false;
    bool coachSeen = false;
    std::set<Layer> layers;
    std::set<Ring> rings{Ring::second, Ring::third};
    std::set<Pull> pulls{Pull::leanIn, Pull::hold};
    std::int64_t lostTouchWeeks = 6;
    std::int64_t perDay = 3;               // read through dailyCount
    std::int64_t minuteOfDay = 1080;       // 18:00
    std::set<std::int64_t> quietWeekdays;  // 1 Sunday ... 7 Saturday
    bool hideWeeklyCount = false;
    std::vector<ReconnectCycle> cycles;
    bool confirmPending = false;

    static inline constexpr std::array<std::int64_t, 4> weekChoices{4, 6, 8, 12};
    static inline constexpr std::int64_t maxPerDay = 10;
    static inline constexpr std::int64_t defaultMinute = 1080;

    // The settings as given; without `cycles`, settings that are set up get the one cycle
    // their single schedule migrates to, and others none.
    static ReconnectSettings make(ReconnectSettings values,
                                  std::optional<std::vector<ReconnectCycle>> cycles = std::nullopt);
    // Whether stored settings JSON comes from before cycles: an object without "cycles".
    // Unreadable bytes answer false.
    static bool isPreCycles(std::string_view bytes);

    // perDay within 1...10.
    std::int64_t dailyCount() const;
    bool isRunning() const { return setUp && on; }
    PeopleFilter pool() const { return {layers, rings, pulls}; }
    // The enabled cycles, in stored order.
    std::vector<ReconnectCycle> activeCycles() const;
    // The first cycle with that id, enabled or not; nothing for an absent id.
    std::optional<ReconnectCycle> cycle(const std::optional<std::string>& id) const;

    bool operator==(const ReconnectSettings&) const = default;
};

namespace ReconnectHero {
inline constexpr std::int64_t threshold = 50;
}

// Every key written; every key optional on reading, a missing or null key taking its default,
// and missing "cycles" following the rule of `make`.
void to_json(nlohmann::json& json, const ReconnectSettings& settings);
void from_json(const nlohmann::json& json, ReconnectSettings& settings);

}  // namespace plimsy
