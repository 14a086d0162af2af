// A member of a crew or a group chat as lists show it, and the short names those lists use:
// first names, with an initial where two members share one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct CrewMember {
    std::string personID;
    std::optional<std::string> contactIdentifier;
    std::string displayName;
    std::string givenName;
    bool hasPhoto = false;

    bool operator==(const CrewMember&) const = default;
};

// The field names as keys; "contactIdentifier" left out when absent and optional when read,
// the other keys required (JsonError otherwise).
void to_json(nlohmann::json& json, const CrewMember& member);
void from_json(const nlohmann::json& json, CrewMember& member);

namespace CrewNaming {

// One short name per member, in member order: the trimmed given name, followed by a blank, the
// first letter of the last word of the display name and a full stop where two or more of the
// members share that given name (compared ignoring case and accents) and the display name has
// a further word. A member without a given name gives the empty text, or with `full` its
// trimmed display name.
std::vector<std::string> joinedNames(const std::vector<CrewMember>& members, bool full);

}  // namespace CrewNaming

}  // namespace plimsy
