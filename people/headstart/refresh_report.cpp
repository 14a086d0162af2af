/*
 * Converts a move's direction to and from the text "up" or "down", which is also its JSON form;
 * plain parsing yields nothing for other text, while JSON reading throws.
 */
#include "people/headstart/refresh_report.h"

#include "people/base/json_coding.h"

namespace plimsy {

std::string_view rawValue(RefreshMove::Direction direction) {
    return direction == RefreshMove::Direction::up ? "up" : "down";
}

std::optional<RefreshMove::Direction> refreshMoveDirectionFromRaw(std::string_view raw) {
    if (raw == "up") return RefreshMove::Direction::up;
    if (raw == "down") return RefreshMove::Direction::down;
    return std::nullopt;
}

void to_json(nlohmann::json& json, RefreshMove::Direction direction) {
    json = std::string(rawValue(direction));
}

void from_json(const nlohmann::json& json, RefreshMove::Direction& direction) {
    // Checked first so that a non-string fails as JsonError and not with the JSON library's own
    // type error. The target is assigned only after both checks pass.
    if (!json.is_string()) throw json::JsonError("json: expected a move direction");
    auto parsed = refreshMoveDirectionFromRaw(json.get<std::string>());
    if (!parsed) throw json::JsonError("json: unknown move direction");
    direction = *parsed;
}

}  // namespace plimsy
