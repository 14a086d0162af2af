// One way to reach a person: a phone number or an e-mail address as stored, with its label.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct ReachHandle {
    enum class Kind { phone, email };  // raw values "phone", "email"

    Kind kind = Kind::phone;
    std::optional<std::string> label;
    std::string value;  // as stored, not normalised

    bool operator==(const ReachHandle&) const = default;
};

std::string_view rawValue(ReachHandle::Kind kind);

// {"kind", "label"?, "value"}; an unknown kind fails to decode.
void to_json(nlohmann::json& json, const ReachHandle& value);
void from_json(const nlohmann::json& json, ReachHandle& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::ReachHandle> {
    std::size_t operator()(const plimsy::ReachHandle& value) const noexcept;
};
