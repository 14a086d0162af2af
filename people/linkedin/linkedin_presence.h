// The people grid's filter on whether a person is marked as having LinkedIn, and its words.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace plimsy {

enum class LinkedInPresence { has, without };

inline constexpr std::array<LinkedInPresence, 2> allLinkedInPresences{LinkedInPresence::has,
                                                                      LinkedInPresence::without};

// "has" and "none".
std::string_view rawValue(LinkedInPresence presence);
std::optional<LinkedInPresence> linkedInPresenceFromRaw(std::string_view raw);
// "has LinkedIn", "no LinkedIn".
std::string_view words(LinkedInPresence presence);

namespace LinkedInPresenceFilter {

bool admits(LinkedInPresence presence, bool marked);
// No choice, or both, admits every row.
bool admits(const std::set<LinkedInPresence>& chosen, bool marked);

}  // namespace LinkedInPresenceFilter

namespace LinkedInFilterWords {
inline constexpr std::string_view title = "LinkedIn";
inline constexpr std::string_view any = "any";
inline constexpr std::string_view has = "has LinkedIn";
inline constexpr std::string_view none = "no LinkedIn";
inline constexpr std::string_view anyRow = "Any";
}  // namespace LinkedInFilterWords

}  // namespace plimsy
