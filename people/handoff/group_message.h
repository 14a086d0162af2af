// A message to several people at once: the addresses cleaned, one Messages link for all of
// them, and whether to open it or hand the addresses over another way (on this desktop, the
// clipboard with a notice).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/handoff/url.h"

namespace plimsy::MacGroupMessage {

struct Route {
    enum class Kind { open, panel, nothing };

    Kind kind = Kind::nothing;
    std::optional<Url> url;              // open
    std::vector<std::string> addresses;  // panel: as the caller passed them

    bool operator==(const Route&) const = default;
};

// Trimmed; e-mail addresses as they are, numbers as dial strings with at least one digit;
// repeats (ignoring case) dropped, the first kept; order kept.
std::vector<std::string> cleaned(const std::vector<std::string>& addresses);

// One address: its plain message link. Several: "sms:" and the addresses, each percent-encoded
// except unreserved characters, "@" and "+", joined by "," (the standard form of a link to
// several recipients, which the desktop's "sms:" handlers read). Nothing when no address is left
// or one cannot be written.
std::optional<Url> url(const std::vector<std::string>& addresses);

// Nothing for no addresses; the link when `canOpen` takes it; otherwise the addresses as
// passed, for the caller to hand over another way.
Route route(const std::vector<std::string>& addresses, const std::function<bool(const Url&)>& canOpen);

}  // namespace plimsy::MacGroupMessage
