// How a pull reaches the phone's LinkedIn switch: `stamp` tells who last set it and when (or
// nothing), `adopt` takes the Mac's stamp (or nothing) and answers whether the switch changed.
#pragma once

#include <functional>
#include <optional>

#include "people/sync/standin_linkedin_sync.h"

namespace plimsy {

struct LinkedInSwitchSync {
    std::function<std::optional<LinkedInSwitchStamp>()> stamp;
    std::function<bool(const std::optional<LinkedInSwitchStamp>&)> adopt;

    // This program keeps no phone-side switch: no stamp, and the Mac's is never adopted.
    static LinkedInSwitchSync standard();
};

}  // namespace plimsy
