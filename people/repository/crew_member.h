// One person of a crew or a group chat, with what a list of members shows of them.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct CrewMember {
    std::string personID;
    std::optional<std::string> contactIdentifier;  // the contact key
    std::string displayName;
    std::string givenName;
    bool hasPhoto = false;

    bool operator==(const CrewMember&) const = default;
};

// Keys are the field names; "contactIdentifier" is left out when absent and read as absent when
// missing or null; every other key is required (JsonError otherwise).
void to_json(nlohmann::json& json, const CrewMember& member);
void from_json(const nlohmann::json& json, CrewMember& member);

}  // namespace plimsy
