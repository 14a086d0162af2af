#include "people/sessions/linkedin_switch_sync.h"

namespace plimsy {

LinkedInSwitchSync LinkedInSwitchSync::standard() {
    return {[]() -> std::optional<LinkedInSwitchStamp> { return std::nullopt; },
            [](const std::optional<LinkedInSwitchStamp>&) { return false; }};
}

LinkedInSwitchSync LinkedInSwitchSync::silent() {
    return standard();
}

LinkedInSwitchSync LinkedInSwitchSync::kept(std::shared_ptr<LinkedInSwitchSettings> settings,
                                            std::function<Date()> clock) {
    return {[settings, clock]() -> std::optional<LinkedInSwitchStamp> {
                return LinkedInSwitch::stamp(*settings, clock());
            },
            [settings](const std::optional<LinkedInSwitchStamp>& stamp) {
                return LinkedInSwitch::adopt(stamp, *settings);
            }};
}

}  // namespace plimsy
