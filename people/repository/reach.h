// How to reach one person: their numbers and addresses as the address book gives them, with
// their labels, and the kinds of account their cards come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/contacts/reach_handle.h"
#include "people/model/contact_record.h"

namespace plimsy {

struct PersonReach {
    std::vector<ReachHandle> phones;
    std::vector<ReachHandle> emails;
    std::vector<SourceAccountType> sources;

    // The distinct kinds in the fixed order icloud, carddav-google, carddav, exchange, local,
    // unknown, whatever the input's order and repeats.
    static std::vector<SourceAccountType> ordered(const std::vector<SourceAccountType>& kinds);

    bool operator==(const PersonReach&) const = default;
};

// {"phones", "emails", "sources"}, all required.
void to_json(nlohmann::json& json, const PersonReach& reach);
void from_json(const nlohmann::json& json, PersonReach& reach);

}  // namespace plimsy
