// A WhatsApp group chat the user saved by its invite link.
#pragma once

#include <string>

#include "people/base/date.h"

namespace plimsy {

struct WhatsAppChat {
    std::string id;
    // The invite link as text, unchecked: whoever opens it passes it through the contact
    // cards' accept rule first.
    std::string link;
    std::string name;
    bool starred = false;
    Date createdAt;

    bool operator==(const WhatsAppChat&) const = default;
};

}  // namespace plimsy
