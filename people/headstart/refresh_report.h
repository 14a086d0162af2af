// The report of one head-start import: who moved up and who moved down, each move as it is
// shown. Plain values; any thread may use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/headstart/head_start_preview.h"

namespace plimsy {

// A move as it is shown, identified by its contact.
struct RefreshMove {
    enum class Direction { up, down };

    std::string contactIdentifier;
    std::string displayName;
    Direction direction = Direction::up;
    std::int64_t msgs90dBefore = 0;
    std::int64_t msgs90dAfter = 0;
    std::int64_t callsBefore = 0;
    std::int64_t callsAfter = 0;
    std::optional<std::int64_t> rankBefore;
    std::optional<std::int64_t> rankAfter;

    // The ranks differ; an absent rank differs from any present one, two absent ones do not.
    bool rankChanged() const { return rankBefore != rankAfter; }

    bool operator==(const RefreshMove&) const = default;
};

// "up", "down"; nothing for any other text. JSON: that text (JsonError for any other).
std::string_view rawValue(RefreshMove::Direction direction);
std::optional<RefreshMove::Direction> refreshMoveDirectionFromRaw(std::string_view raw);
void to_json(nlohmann::json& json, RefreshMove::Direction direction);
void from_json(const nlohmann::json& json, RefreshMove::Direction& direction);

// One import's report.
struct RefreshReport {
    std::int64_t id = 0;  // the store's running number
    Date at;
    HeadStartPreview::Kind kind = HeadStartPreview::Kind::full;
    std::vector<RefreshMove> movedUp;    // in move order, at most RefreshDiff::keptPerDirection
    std::vector<RefreshMove> movedDown;  // likewise
    std::int64_t upCount = 0;            // everyone who moved up
    std::int64_t downCount = 0;

    bool nothingMoved() const { return upCount == 0 && downCount == 0; }

    bool operator==(const RefreshReport&) const = default;
};

}  // namespace plimsy
