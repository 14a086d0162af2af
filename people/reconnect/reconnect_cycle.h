// Reconnect cycles: one schedule each, with the Types, Rings and Pulls it draws from, how
// many people it surfaces per day, week or month, and the times it releases them; plus the
// builder's constants, defaults and the three starter cycles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"

namespace plimsy {

struct ReconnectSettings;

enum class ReconnectPeriod { day, week, month };

inline constexpr std::array<ReconnectPeriod, 3> allReconnectPeriods{
    ReconnectPeriod::day, ReconnectPeriod::week, ReconnectPeriod::month};
std::string_view rawValue(ReconnectPeriod period);

// One release time of a cycle. Weekdays are numbered as the calendar numbers them
// (1 Sunday ... 7 Saturday); the day fields are stored without a range test.
struct ReconnectWhen {
    // "time", "day_time", "date_time".
    enum class Kind { time, dayTime, dateTime };

    std::string id;
    Kind kind = Kind::time;
    std::int64_t minute = 0;  // after local midnight; 0...1439 when made here, as stored when read
    std::optional<std::int64_t> weekday;       // a dayTime row's weekday
    std::optional<std::int64_t> monthDay;      // a dateTime row's day of the month
    std::optional<std::int64_t> firstWeekday;  // a dateTime row's "first such weekday of the month"
    bool on = true;

    // Every field as given, the minute clamped to 0...1439.
    static ReconnectWhen make(std::string id, Kind kind, std::int64_t minute,
                              std::optional<std::int64_t> weekday, std::optional<std::int64_t> monthDay,
                              std::optional<std::int64_t> firstWeekday, bool on);
    // Rows switched on, the minute clamped.
    static ReconnectWhen time(std::int64_t minute, std::string id);
    static ReconnectWhen day(std::int64_t weekday, std::int64_t minute, std::string id);
    static ReconnectWhen date(std::int64_t monthDay, std::int64_t minute, std::string id);
    static ReconnectWhen firstWeekdayOfMonth(std::int64_t weekday, std::int64_t minute, std::string id);
    // The kind of row each period releases by: day time, week dayTime, month dateTime.
    static Kind kindFor(ReconnectPeriod period);

    bool operator==(const ReconnectWhen&) const = default;
};

std::string_view rawValue(ReconnectWhen::Kind kind);

// One schedule. Empty `layers`, `rings` or `pulls` mean the cycle does not filter on them.
// The plain value holds its fields as stored; `make` applies the rules of a new cycle.
struct ReconnectCycle {
    std::string id;
    std::string name;
    bool nameIsAuto = false;
    std::set<Layer> layers;
    std::set<Ring> rings;
    std::set<Pull> pulls;
    std::int64_t count = 0;
    ReconnectPeriod period = ReconnectPeriod::day;
    std::vector<ReconnectWhen> when;
    std::int64_t lostTouchWeeks = 0;
    bool enabled = true;

    static inline const std::string migratedID = "migrated-476";

    // A new cycle: without a name it is named by its Types (and follows them); the count is
    // clamped to 1...10; without rows it gets one default row for its period.
    static ReconnectCycle make(std::string id, std::optional<std::string> name, std::set<Layer> layers,
                               std::set<Ring> rings, std::set<Pull> pulls, std::int64_t count,
                               ReconnectPeriod period, std::optional<std::vector<ReconnectWhen>> when,
                               std::int64_t lostTouchWeeks, bool enabled);
    // The single schedule of settings from before cycles, as one daily cycle.
    static ReconnectCycle migrated(const ReconnectSettings& settings);

    // The rows that release cards: switched on and of the period's kind, in stored order.
    std::vector<ReconnectWhen> onRows() const;
    bool canSave() const { return !onRows().empty(); }
    // An automatic name follows the Types; a typed name stays.
    void renameIfAuto();
    // Whether a placement falls in this cycle. A placement without a Pull passes a Pull
    // filter only when the cycle also names Types.
    bool admits(const Placement& placement) const;

    bool operator==(const ReconnectCycle&) const = default;
};

namespace ReconnectBuild2 {

inline constexpr std::int64_t minCount = 1;
inline constexpr std::int64_t maxCount = 10;
inline constexpr std::int64_t defaultCount = 3;
inline constexpr std::int64_t defaultLostTouchWeeks = 6;
inline constexpr std::array<std::int64_t, 5> lostTouchChoices{4, 6, 8, 12, 26};
inline constexpr std::int64_t defaultDayMinute = 1080;
inline constexpr std::int64_t defaultWeekday = 2;
inline constexpr std::int64_t defaultWeekMinute = 480;
inline constexpr std::int64_t defaultMonthDay = 1;
inline constexpr std::int64_t defaultMonthMinute = 480;
inline constexpr std::int64_t maxNotices = 60;
inline constexpr std::string_view everyone = "Everyone";

// The rings second and third.
const std::set<Ring>& defaultRings();
// The pulls lean in and hold.
const std::set<Pull>& defaultPulls();
// "m1" (the 1st), "m15" (the 15th), "mfirstmon" (the first Monday), each at 08:00.
const std::vector<ReconnectWhen>& monthChoices();

// "Family", "Friends", "Social", "Community", "Business", "Providers".
std::string_view typeName(Layer layer);
// "Everyone", "Business", "Friends & Social", "Family, Social & Business".
std::string autoName(const std::set<Layer>& layers);
std::int64_t clampCount(std::int64_t count);
// A new row switched on, with a fresh upper-case UUID as its id.
ReconnectWhen defaultWhen(ReconnectPeriod period);
// Friends & Social daily, Business weekly, Family weekly (off).
std::vector<ReconnectCycle> starters();

}  // namespace ReconnectBuild2

void to_json(nlohmann::json& json, ReconnectPeriod period);
void from_json(const nlohmann::json& json, ReconnectPeriod& period);
void to_json(nlohmann::json& json, ReconnectWhen::Kind kind);
void from_json(const nlohmann::json& json, ReconnectWhen::Kind& kind);
// Optional keys left out when absent; values read as stored, without clamping.
void to_json(nlohmann::json& json, const ReconnectWhen& when);
void from_json(const nlohmann::json& json, ReconnectWhen& when);
// All eleven keys written and required; values read as stored.
void to_json(nlohmann::json& json, const ReconnectCycle& cycle);
void from_json(const nlohmann::json& json, ReconnectCycle& cycle);

}  // namespace plimsy
