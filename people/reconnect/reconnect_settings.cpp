#include "people/reconnect/reconnect_settings.h"

#include <algorithm>

#include "people/base/json_coding.h"
#include "people/reconnect/reconnect_coding.h"

namespace plimsy {

ReconnectSettings ReconnectSettings::make(ReconnectSettings values, std::optional<std::vector<ReconnectCycle>> cycles) {
    values.cycles.clear();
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

using namespace synccoding;
using namespace reconnectcoding;

namespace {

std::set<std::int64_t> asWeekdays(const Json& value) {
    std::vector<std::int64_t> days = asArray(value, asInt64);
    return {days.begin(), days.end()};
}

}  // namespace

void to_json(Json& json, const ReconnectSettings& settings) {
    Json weekdays = Json::array();
    for (std::int64_t day : settings.quietWeekdays) weekdays.push_back(day);
    json = Json{{"setUp", settings.setUp},
                {"on", settings.on},
                {"heroShown", settings.heroShown},
                {"coachSeen", settings.coachSeen},
                {"layers", rawArray(settings.layers)},
                {"rings", rawArray(settings.rings)},
                {"pulls", rawArray(settings.pulls)},
                {"lostTouchWeeks", settings.lostTouchWeeks},
                {"perDay", settings.perDay},
                {"minuteOfDay", settings.minuteOfDay},
                {"quietWeekdays", std::move(weekdays)},
                {"hideWeeklyCount", settings.hideWeeklyCount},
                {"cycles", array(settings.cycles)},
                {"confirmPending", settings.confirmPending}};
}

void from_json(const Json& json, ReconnectSettings& settings) {
    requireObject(json);
    ReconnectSettings out;
    auto read = [&json](const char* key, auto& field, auto reader) {
        if (auto value = optionalField(json, key, reader)) field = std::move(*value);
    };
    read("setUp", out.setUp, asBool);
    read("on", out.on, asBool);
    read("heroShown", out.heroShown, asBool);
    read("coachSeen", out.coachSeen, asBool);
    read("layers", out.layers, [](const Json& j) { return asRawSet(j, layerFromRaw, "layer"); });
    read("rings", out.rings, [](const Json& j) { return asRawSet(j, ringFromRaw, "ring"); });
    read("pulls", out.pulls, [](const Json& j) { return asRawSet(j, pullFromRaw, "pull"); });
    read("lostTouchWeeks", out.lostTouchWeeks, asInt64);
    read("perDay", out.perDay, asInt64);
    read("minuteOfDay", out.minuteOfDay, asInt64);
    read("quietWeekdays", out.quietWeekdays, asWeekdays);
    read("hideWeeklyCount", out.hideWeeklyCount, asBool);
    read("confirmPending", out.confirmPending, asBool);
    settings = ReconnectSettings::make(std::move(out), optionalField(json, "cycles", asList<ReconnectCycle>));
}

}  // namespace plimsy
