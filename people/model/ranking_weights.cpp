#include "people/model/ranking_weights.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include "people/base/json_coding.h"
#include "people/base/resources.h"

namespace plimsy {

namespace {

constexpr const char* kResourceName = "ranking_weights.json";

// A weight: any JSON number, but a finite one, so no score can become NaN or infinite.
double requiredWeight(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) throw json::JsonError(std::string("json: missing ") + key);
    if (!it->is_number()) throw json::JsonError(std::string("json: bad value for ") + key);
    double value = it->get<double>();
    if (!std::isfinite(value)) throw json::JsonError(std::string("json: ") + key + " is not a finite number");
    return value;
}

// Reads the resource file; the value or the reason it cannot be used.
std::variant<RankingWeights, std::string> readBundled() {
    try {
        auto path = resourcePath(kResourceName);
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::string("cannot read ") + kResourceName;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (file.bad()) return std::string("cannot read ") + kResourceName;
        return RankingWeights::load(bytes.str());
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

}  // namespace

RankingWeights RankingWeights::load(std::string_view bytes) {
    return json::decode(bytes).get<RankingWeights>();
}

RankingWeights RankingWeights::bundled() {
    // Read once per process (thread-safe static initialisation), then only read.
    static const std::variant<RankingWeights, std::string> loaded = readBundled();
    if (const auto* weights = std::get_if<RankingWeights>(&loaded)) return *weights;
    throw RankingWeightsUnavailable("ranking weights unavailable: " + std::get<std::string>(loaded));
}

void to_json(nlohmann::json& json, const RankingWeights& value) {
    json = nlohmann::json{{"calls", value.calls},
                          {"msgs", value.msgs},
                          {"calendar_events", value.calendarEvents},
                          {"screenshot_hits", value.screenshotHits},
                          {"group_chats", value.groupChats},
                          {"plimsy_signals", value.plimsySignals},
                          {"recency_floor", value.recencyFloor},
                          {"half_life_days", value.halfLifeDays},
                          {"head_share", value.headShare},
                          {"head_min", value.headMin},
                          {"head_max", value.headMax}};
}

void from_json(const nlohmann::json& json, RankingWeights& value) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    RankingWeights decoded;
    decoded.calls = requiredWeight(json, "calls");
    decoded.msgs = requiredWeight(json, "msgs");
    decoded.calendarEvents = requiredWeight(json, "calendar_events");
    decoded.screenshotHits = requiredWeight(json, "screenshot_hits");
    decoded.groupChats = requiredWeight(json, "group_chats");
    decoded.plimsySignals = requiredWeight(json, "plimsy_signals");
    decoded.recencyFloor = requiredWeight(json, "recency_floor");
    decoded.halfLifeDays = requiredWeight(json, "half_life_days");
    // Recency halves every halfLifeDays: zero gives 0/0 on the day itself, and a negative
    // value grows without bound, so neither makes a usable score.
    if (!(decoded.halfLifeDays > 0)) throw json::JsonError("json: half_life_days must be above 0");
    decoded.headShare = requiredWeight(json, "head_share");
    // Head sizes are whole numbers, read as the record forms read them (7.0 is 7, 7.5 fails).
    decoded.headMin = json::getRequired<std::int64_t>(json, "head_min");
    decoded.headMax = json::getRequired<std::int64_t>(json, "head_max");
    value = decoded;
}

}  // namespace plimsy
