/*
 * Builds the settings value and moves it to and from JSON. Reading goes through StoredSettings,
 * whose optionals record which keys were present; from_json lays the present ones over the
 * defaults and hands the result to make, which settles the cycles. Writing fills every optional,
 * so stored output carries its cycles even when there are none. The queries at the top work on the
 * finished value and return copies.
 */
#include "people/reconnect/reconnect_settings.h"

#include <algorithm>

#include "people/base/json_coding.h"
#include "people/repository/set_coding.h"
#include "people/sync/placement_codings.h"

namespace plimsy {

ReconnectSettings ReconnectSettings::make(ReconnectSettings values,
                                          std::optional<std::vector<ReconnectCycle>> cycles) {
    // Cycles carried inside `values` do not count: only the argument or the migration may supply
    // them.
    values.cycles.clear();
    // An empty list still counts as given, so settings whose cycles were all removed do not get a
    // migrated one back.
    if (cycles) {
        values.cycles = std::move(*cycles);
    } else if (values.setUp) {
        values.cycles = {ReconnectCycle::migrated(values)};
    }
    return values;
}

bool ReconnectSettings::isPreCycles(std::string_view bytes) {
    json::Json value;
    try {
        value = json::decode(bytes);
    } catch (const json::JsonError&) {
        return false;
    }
    if (!value.is_object()) return false;
    return value.empty() || !value.contains("cycles");
}

std::int64_t ReconnectSettings::dailyCount() const {
    // The field keeps whatever was stored and only the reading is bounded: 0 gives 1, 25 gives 10.
    return std::clamp<std::int64_t>(perDay, 1, maxPerDay);
}

std::vector<ReconnectCycle> ReconnectSettings::activeCycles() const {
    std::vector<ReconnectCycle> active;
    for (const ReconnectCycle& cycle : cycles)
        if (cycle.enabled) active.push_back(cycle);
    return active;
}

std::optional<ReconnectCycle> ReconnectSettings::cycle(const std::optional<std::string>& id) const {
    if (!id) return std::nullopt;
    for (const ReconnectCycle& cycle : cycles)
        if (cycle.id == *id) return cycle;
    return std::nullopt;
}

}  // namespace plimsy

// --- JSON -----------------------------------------------------------------------------------

namespace plimsy {

namespace {

using namespace recordform;
using setcoding::setOf;

inline constexpr auto weekdayCoding = integer;
inline constexpr auto cycleCoding = coded<ReconnectCycle>;

// The stored form: every key may be missing or null and then takes the settings' own default
// (not an empty value), and a missing "cycles" decides whether the single schedule migrates.
struct StoredSettings {
    // An optional tells a missing key from a stored false, zero or empty set.
    std::optional<bool> setUp, on, heroShown, coachSeen;
    std::optional<std::set<Layer>> layers;
    std::optional<std::set<Ring>> rings;
    std::optional<std::set<Pull>> pulls;
    std::optional<std::int64_t> lostTouchWeeks, perDay, minuteOfDay;
    std::optional<std::set<std::int64_t>> quietWeekdays;
    std::optional<bool> hideWeeklyCount;
    std::optional<std::vector<ReconnectCycle>> cycles;
    std::optional<bool> confirmPending;
};

const Form<StoredSettings> settingsForm{
    {"setUp", &StoredSettings::setUp, flag},
    {"on", &StoredSettings::on, flag},
    {"heroShown", &StoredSettings::heroShown, flag},
    {"coachSeen", &StoredSettings::coachSeen, flag},
    {"layers", &StoredSettings::layers, setOf<layerCoding>},
    {"rings", &StoredSettings::rings, setOf<ringCoding>},
    {"pulls", &StoredSettings::pulls, setOf<pullCoding>},
    {"lostTouchWeeks", &StoredSettings::lostTouchWeeks, integer},
    {"perDay", &StoredSettings::perDay, integer},
    {"minuteOfDay", &StoredSettings::minuteOfDay, integer},
    {"quietWeekdays", &StoredSettings::quietWeekdays, setOf<weekdayCoding>},
    {"hideWeeklyCount", &StoredSettings::hideWeeklyCount, flag},
    {"cycles", &StoredSettings::cycles, list<cycleCoding>},
    {"confirmPending", &StoredSettings::confirmPending, flag},
};

}  // namespace

void to_json(Json& json, const ReconnectSettings& s) {
    // The initializer is positional and must follow the member order of StoredSettings; swapping
    // two flags would still compile and store them under each other's keys.
    settingsForm.write(json, StoredSettings{s.setUp, s.on, s.heroShown, s.coachSeen, s.layers, s.rings,
                                            s.pulls, s.lostTouchWeeks, s.perDay, s.minuteOfDay,
                                            s.quietWeekdays, s.hideWeeklyCount, s.cycles, s.confirmPending});
}

void from_json(const Json& json, ReconnectSettings& settings) {
    StoredSettings stored = settingsForm.read(json);
    // Starts from the member defaults, so missing "rings" leaves second and third, while a stored
    // empty set stays empty.
    ReconnectSettings out;
    auto take = [](auto& field, auto& value) {
        if (value) field = std::move(*value);
    };
    take(out.setUp, stored.setUp);
    take(out.on, stored.on);
    take(out.heroShown, stored.heroShown);
    take(out.coachSeen, stored.coachSeen);
    take(out.layers, stored.layers);
    take(out.rings, stored.rings);
    take(out.pulls, stored.pulls);
    take(out.lostTouchWeeks, stored.lostTouchWeeks);
    take(out.perDay, stored.perDay);
    take(out.minuteOfDay, stored.minuteOfDay);
    take(out.quietWeekdays, stored.quietWeekdays);
    take(out.hideWeeklyCount, stored.hideWeeklyCount);
    take(out.confirmPending, stored.confirmPending);
    // The cycles skip `take` because their absence has a meaning of its own. This comes last, as a
    // migration works from the fields filled above, and the caller's object stays untouched if
    // anything earlier throws.
    settings = ReconnectSettings::make(std::move(out), std::move(stored.cycles));
}

}  // namespace plimsy
