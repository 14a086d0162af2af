/*
 * Tries a person's numbers or addresses in a fixed order and returns the first link that one of
 * them gives, or nothing when none does.
 */
#include "signals/cards/person_handoff.h"

namespace plimsy::Handoff {

std::optional<Url> url(MacHandoff kind, const MacPersonDetails& details) {
    auto firstEmail = [&]() -> std::optional<Url> {
        for (const auto& email : details.emails) {
            if (auto link = urlForEmail(kind, email)) return link;
        }
        return std::nullopt;
    };
    if (kind == MacHandoff::email) return firstEmail();
    // Having no preferred number and having one that gives no link both lead on to the full list.
    if (auto preferred = details.preferredPhone()) {
        if (auto link = url(kind, *preferred)) return link;
    }
    for (const auto& phone : details.phones) {
        if (auto link = url(kind, phone)) return link;
    }
    if (kind == MacHandoff::call) return std::nullopt;
    return firstEmail();
}

}  // namespace plimsy::Handoff
