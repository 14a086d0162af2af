// The ranker's tunable constants. They ship as the resource file "ranking_weights.json"
// (snake_case keys, every key required); there are no built-in defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/errors.h"

namespace plimsy {

// The weights file is missing, unreadable or invalid: a broken build, nothing can be ranked.
class RankingWeightsUnavailable : public Error {
public:
    using Error::Error;
};

struct RankingWeights {
    double calls = 0;
    double msgs = 0;
    double calendarEvents = 0;
    double screenshotHits = 0;
    double groupChats = 0;
    double plimsySignals = 0;
    double recencyFloor = 0;
    double halfLifeDays = 0;
    double headShare = 0;
    std::int64_t headMin = 0;
    std::int64_t headMax = 0;

    // Decodes JSON bytes. Throws json::JsonError when the text is not JSON, a key is
    // missing or of the wrong type, a weight is not a finite number, or half_life_days is
    // not above 0 (either would make scores not a number).
    static RankingWeights load(std::string_view bytes);

    // The weights from the resource file, read once per process and then shared.
    // Throws RankingWeightsUnavailable (on every call) when that file cannot be used.
    static RankingWeights bundled();

    bool operator==(const RankingWeights&) const = default;
};

// Keys: calls, msgs, calendar_events, screenshot_hits, group_chats, plimsy_signals,
// recency_floor, half_life_days, head_share, head_min, head_max.
void to_json(nlohmann::json& json, const RankingWeights& value);
void from_json(const nlohmann::json& json, RankingWeights& value);

}  // namespace plimsy
