// How a pull reaches the phone's LinkedIn switch: `stamp` tells who last set it and when (or
// nothing), `adopt` takes the Mac's stamp (or nothing) and answers whether the switch changed.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "people/base/date.h"
#include "people/linkedin/linkedin_switch.h"

namespace plimsy {

struct LinkedInSwitchSync {
    std::function<std::optional<LinkedInSwitchStamp>()> stamp;
    std::function<bool(const std::optional<LinkedInSwitchStamp>&)> adopt;

    // This program keeps no phone-side switch: no stamp, and the Mac's is never adopted.
    static LinkedInSwitchSync standard();
    // Never a stamp; nothing adopted.
    static LinkedInSwitchSync silent();
    // The stamp kept in the given settings, read with the clock's time at each call (always
    // on); nothing adopted.
    static LinkedInSwitchSync kept(std::shared_ptr<LinkedInSwitchSettings> settings,
                                   std::function<Date()> clock);
};

}  // namespace plimsy
