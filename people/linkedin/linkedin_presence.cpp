/*
 * Converts the presence choice to and from its stored word and its display text, and tests a
 * person's mark against it. The stored word of without is "none", so parsing "without" gives
 * nothing.
 */
#include "people/linkedin/linkedin_presence.h"

namespace plimsy {

std::string_view rawValue(LinkedInPresence presence) {
    return presence == LinkedInPresence::has ? "has" : "none";
}

std::optional<LinkedInPresence> linkedInPresenceFromRaw(std::string_view raw) {
    for (LinkedInPresence presence : allLinkedInPresences)
        if (rawValue(presence) == raw) return presence;
    return std::nullopt;
}

std::string_view words(LinkedInPresence presence) {
    return presence == LinkedInPresence::has ? LinkedInFilterWords::has : LinkedInFilterWords::none;
}

namespace LinkedInPresenceFilter {

bool admits(LinkedInPresence presence, bool marked) {
    return presence == LinkedInPresence::has ? marked : !marked;
}

bool admits(const std::set<LinkedInPresence>& chosen, bool marked) {
    // The set can hold at most the two enumerators, so any size other than one means no choice or
    // both, and neither narrows the list.
    if (chosen.size() != 1) return true;
    return admits(*chosen.begin(), marked);
}

}  // namespace LinkedInPresenceFilter

}  // namespace plimsy
