// The member's ask to bring a matched phone card up to date from LinkedIn: for each card
// field word the choice word, and the time that names the ask.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

struct LinkedInUpdateAsk {
    // The card fields an ask may name, and the choice words the phone applies; matched exactly.
    static constexpr std::array<std::string_view, 3> fields{"company", "title", "profile"};
    static constexpr std::array<std::string_view, 5> choiceWords{"replace", "addToNotes", "leave", "add",
                                                                 "moveToContext"};

    std::map<std::string, std::string> choices;  // field word -> choice word
    Date askedAt;

    // The member chose to change nothing.
    bool isSkip() const { return choices.empty(); }
    // Only the entries whose field and choice words are both known, each judged by itself.
    LinkedInUpdateAsk lawful() const;

    bool operator==(const LinkedInUpdateAsk&) const = default;
};

// {"c": {field: choice}, "at": date}; both required; the map is read as it stands.
void to_json(nlohmann::json& json, const LinkedInUpdateAsk& ask);
void from_json(const nlohmann::json& json, LinkedInUpdateAsk& ask);

}  // namespace plimsy
