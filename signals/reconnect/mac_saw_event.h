// One contact the Mac saw in Messages or the call history: whom (a subject key), how and when.
#pragma once

#include <string>

#include "people/base/date.h"
#include "people/outreach/reconnect_everywhere_words.h"

namespace plimsy {

struct MacSawEvent {
    std::string subject;
    MacSawKind kind = MacSawKind::text;
    Date at;
    bool operator==(const MacSawEvent&) const = default;
};

}  // namespace plimsy
