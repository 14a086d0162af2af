// The choices for updating a contact card field from LinkedIn, the rules that pick and adjust
// them, and the interface words of the LinkedIn feature shared with the phone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

enum class LinkedInUpdateRuleChoice { replace, addToNotes, leave, add, moveToContext };

inline constexpr std::array<LinkedInUpdateRuleChoice, 5> allLinkedInUpdateRuleChoices{
    LinkedInUpdateRuleChoice::replace, LinkedInUpdateRuleChoice::addToNotes, LinkedInUpdateRuleChoice::leave,
    LinkedInUpdateRuleChoice::add, LinkedInUpdateRuleChoice::moveToContext};

std::string_view rawValue(LinkedInUpdateRuleChoice choice);
std::optional<LinkedInUpdateRuleChoice> linkedInUpdateRuleChoiceFromRaw(std::string_view raw);

namespace LinkedInUpdateRule {

// add for an empty card value; moveToContext when it reads like a note and that is offered;
// replace otherwise. The LinkedIn value does not take part.
LinkedInUpdateRuleChoice defaultChoice(std::string_view linkedIn, std::string_view card,
                                       bool contextLine = true);
// The choice fitted to whether the card field is filled now.
LinkedInUpdateRuleChoice adopted(LinkedInUpdateRuleChoice choice, bool cardFilled);

}  // namespace LinkedInUpdateRule

namespace LinkedInSortWords {
inline constexpr std::string_view goneQuiet = "Gone quiet";
}  // namespace LinkedInSortWords

namespace Walk570LinkedInWords {
inline constexpr std::string_view linkOnly = "\u2192 Link only";
inline constexpr std::string_view noNumber = "No number on this contact";
inline constexpr std::string_view save = "Save";
inline constexpr std::string_view removeFromReconnect = "Remove from Reconnect";
inline constexpr std::string_view reconnect = "Reconnect";
inline constexpr std::string_view reconnectPick = "Pick topics or a reason";
std::string linkOnlyLabel(std::string_view name);
std::string linkedOnly(std::string_view name);
std::string messageLabel(std::string_view name);
std::string removedFromReconnect(std::string_view name);
std::string inReconnectMenu(std::string_view name);
std::string inReconnect(const std::vector<std::string>& topics);
std::string saved(const std::vector<std::string>& topics);
}  // namespace Walk570LinkedInWords

}  // namespace plimsy
