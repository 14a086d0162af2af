// The hand-off link of one kind for a person: which of their numbers or addresses to use.
#pragma once

#include <optional>

#include "people/handoff/mac_handoff.h"
#include "signals/cards/mac_person_details.h"

namespace plimsy::Handoff {

// E-mail: the first address that gives a link. Call, message and FaceTime: the preferred
// number, then the other numbers; message and FaceTime then the addresses. A call never falls
// back to an address.
std::optional<Url> url(MacHandoff kind, const MacPersonDetails& details);

}  // namespace plimsy::Handoff
