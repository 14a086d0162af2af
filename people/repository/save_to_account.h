// One address-book account a new contact can be saved to, with what the user's people in it
// have in common.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "people/model/contact_record.h"
#include "people/model/placement.h"

namespace plimsy {

struct SaveToAccount {
    std::string id;
    std::string name;
    SourceAccountType type = SourceAccountType::unknown;
    std::int64_t people = 0;                // how many of the user's people are in it
    std::map<Layer, std::int64_t> placed;   // placements of its people per Type
    std::optional<std::string> mainDomain;  // the e-mail domain most of its people share
    std::optional<double> mainDomainShare;  // that domain's share, 0 to 1

    bool operator==(const SaveToAccount&) const = default;
};

}  // namespace plimsy
