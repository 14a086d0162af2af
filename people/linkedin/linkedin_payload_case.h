// The one-key case form of the LinkedIn enumerations: {"<case>": {"_0": id}} for a case that
// carries a person id, {"<case>": {}} for one that carries nothing.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plimsy::linkedincase {

void write(nlohmann::json& out, std::string_view name, const std::optional<std::string>& payload);

struct Found {
    std::size_t index = 0;
    std::string payload;  // "_0" of a case that carries one
};

// Counts only the keys in `names`; anything but exactly one fails with "Invalid number of keys
// found, expected one.". The case body must be an object; "_0" is required as text exactly
// for the cases whose index `carries` says.
Found read(const nlohmann::json& json, std::initializer_list<std::string_view> names,
           bool (*carries)(std::size_t index));

}  // namespace plimsy::linkedincase
