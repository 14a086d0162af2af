// How the group threads changed between two head-start reads: threads added, removed, renamed
// or resized, and stars (pins) that changed. Stored with the last-send summary and shown as one
// short line after the other facts of a send.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct RefreshChanges {
    // One group thread as it was sent.
    struct Shape {
        std::string id;
        std::optional<std::string> name;  // left out of the JSON when absent
        std::int64_t members = 0;
        bool pinned = false;

        bool operator==(const Shape&) const = default;
    };

    std::int64_t threads = 0;
    std::int64_t stars = 0;

    bool operator==(const RefreshChanges&) const = default;

    bool isEmpty() const { return threads == 0 && stars == 0; }

    // Later shapes of a repeated id win. At most one thread change per id; a name added or
    // dropped is not a change by itself.
    static RefreshChanges between(const std::vector<Shape>& before, const std::vector<Shape>& after);

    // "3 group threads changed · 2 ★", "1 group thread changed", "2 ★ changed"; nothing when
    // both counts are 0. Counts use the locale's digit grouping (empty: the user's locale).
    std::optional<std::string> line(const std::string& locale = {}) const;
};

void to_json(nlohmann::json& out, const RefreshChanges& value);
void from_json(const nlohmann::json& in, RefreshChanges& value);
void to_json(nlohmann::json& out, const RefreshChanges::Shape& value);
void from_json(const nlohmann::json& in, RefreshChanges::Shape& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::RefreshChanges> {
    std::size_t operator()(const plimsy::RefreshChanges& value) const noexcept;
};
template <>
struct std::hash<plimsy::RefreshChanges::Shape> {
    std::size_t operator()(const plimsy::RefreshChanges::Shape& value) const noexcept;
};
