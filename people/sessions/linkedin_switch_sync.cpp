#include "people/sessions/linkedin_switch_sync.h"

namespace plimsy {

LinkedInSwitchSync LinkedInSwitchSync::standard() {
    return {[]() -> std::optional<LinkedInSwitchStamp> { return std::nullopt; },
            [](const std::optional<LinkedInSwitchStamp>&) { return false; }};
}

}  // namespace plimsy
