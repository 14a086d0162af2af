// What is known of the user of the application: their own handles, the family names of
// their family, their work e-mail domains and the full-name keys of their own names.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/handles/normalized_handle.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

struct MemberFacts {
    std::set<NormalizedHandle> ownHandles;
    std::set<std::string> surnames;      // NameNormalizer::normalize of family names
    std::set<std::string> workDomains;   // lower-case
    std::set<std::string> ownFullNames;  // NameNormalizer::fullNameKey of the user's names

    // All four sets empty.
    static MemberFacts none() { return {}; }

    // Adds the family name's surname key and the full-name key, when they exist; nothing
    // when no name is given. Handles and work domains stay as they are.
    void add(const std::optional<MemberName>& memberName);

    bool operator==(const MemberFacts&) const = default;
};

// {"ownHandles", "surnames", "workDomains", "ownFullNames"}, each an array (sorted when
// written); all four keys are required, repeats collapse.
void to_json(nlohmann::json& json, const MemberFacts& value);
void from_json(const nlohmann::json& json, MemberFacts& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::MemberFacts> {
    std::size_t operator()(const plimsy::MemberFacts& value) const noexcept;
};
