// How a refresh of the phone's people (LinkedInMacModel::refreshPeople) left the matches it worked
// out for the connections: saved, or left as stored, with the folder's refusal when that was why.
#pragma once

#include <cstdint>
#include <optional>

#include "signals/shell/save_failure.h"

namespace plimsy {

struct LinkedInMatchesWritten {
    std::int64_t refresh = 0;            // refreshPeople's number
    bool saved = true;                   // false: the matches stay as stored
    std::optional<SaveFailure> refused;  // the folder's refusal, when that was why
};

}  // namespace plimsy
