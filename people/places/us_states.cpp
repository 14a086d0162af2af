/*
 * Looks a state code up in one fixed table, whatever the letter case of the code. The table is
 * built on the first lookup and shared by all later ones.
 */
#include "people/places/us_states.h"

#include <string>
#include <unordered_map>

#include "people/base/unicode.h"

namespace plimsy::USStates {

namespace {

// C++ makes the set-up of a function-local static thread-safe, and the table is const afterwards,
// so lookups from several threads need no lock. Keys added here must be upper case, because name()
// upper-cases what it looks for: a key "il" would never be found.
const std::unordered_map<std::string, std::string>& stateNames() {
    static const std::unordered_map<std::string, std::string> table{
        {"AL", "Alabama"},        {"AK", "Alaska"},        {"AZ", "Arizona"},
        {"AR", "Arkansas"},       {"CA", "California"},    {"CO", "Colorado"},
        {"CT", "Connecticut"},    {"DE", "Delaware"},      {"FL", "Florida"},
        {"GA", "Georgia"},        {"HI", "Hawaii"},        {"ID", "Idaho"},
        {"IL", "Illinois"},       {"IN", "Indiana"},       {"IA", "Iowa"},
        {"KS", "Kansas"},         {"KY", "Kentucky"},      {"LA", "Louisiana"},
        {"ME", "Maine"},          {"MD", "Maryland"},      {"MA", "Massachusetts"},
        {"MI", "Michigan"},       {"MN", "Minnesota"},     {"MS", "Mississippi"},
        {"MO", "Missouri"},       {"MT", "Montana"},       {"NE", "Nebraska"},
        {"NV", "Nevada"},         {"NH", "New Hampshire"}, {"NJ", "New Jersey"},
        {"NM", "New Mexico"},     {"NY", "New York"},      {"NC", "North Carolina"},
        {"ND", "North Dakota"},   {"OH", "Ohio"},          {"OK", "Oklahoma"},
        {"OR", "Oregon"},         {"PA", "Pennsylvania"},  {"RI", "Rhode Island"},
        {"SC", "South Carolina"}, {"SD", "South Dakota"},  {"TN", "Tennessee"},
        {"TX", "Texas"},          {"UT", "Utah"},          {"VT", "Vermont"},
        {"VA", "Virginia"},       {"WA", "Washington"},    {"WV", "West Virginia"},
        {"WI", "Wisconsin"},      {"WY", "Wyoming"},       {"DC", "Washington DC"},
        {"PR", "Puerto Rico"},    {"AB", "Alberta"},       {"BC", "British Columbia"},
        {"ON", "Ontario"},        {"QC", "Quebec"},
    };
    return table;
}

}  // namespace

std::optional<std::string> name(std::string_view code) {
    const auto& table = stateNames();
    // "ny" becomes "NY" and gives "New York"; a full name such as "Ohio" becomes "OHIO", which is
    // no key, and gives nothing, as does an empty text.
    auto it = table.find(unicode::uppercased(code));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace plimsy::USStates
