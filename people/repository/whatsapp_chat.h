// A WhatsApp group chat the user saved by its invite link, the rule that accepts a pasted
// invite link, and the order saved chats are listed in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/handoff/url.h"

namespace plimsy {

struct WhatsAppChat {
    std::string id;
    // The invite link as text, unchecked: whoever opens it passes it through inviteLink first.
    std::string link;
    std::string name;
    bool starred = false;
    Date createdAt;

    // The host on which WhatsApp serves group-invite links, lower case.
    static constexpr std::string_view inviteHost = "chat.whatsapp.com";

    // The trimmed text as a link when it is an https link on the invite host (scheme and host in
    // any case) with a path beyond "/"; nothing otherwise. The link is not rebuilt.
    static std::optional<Url> inviteLink(std::string_view pasted);
    // Starred first, then by name in the localized standard order, then by id in plain order.
    static std::vector<WhatsAppChat> ordered(std::vector<WhatsAppChat> chats);

    bool operator==(const WhatsAppChat&) const = default;
};

// Keys "id", "link", "name", "starred", "createdAt" (milliseconds since 1970), all required.
void to_json(nlohmann::json& json, const WhatsAppChat& chat);
void from_json(const nlohmann::json& json, WhatsAppChat& chat);

}  // namespace plimsy
