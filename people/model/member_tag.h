// The label rule: the one stored form of every short label (tags, reasons, crew names,
// topics, cities and town names), and the key under which two labels count as the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

// One tag of the phone's tag list with the number of people who carry it; the static
// members are the rule every short label follows.
struct MemberTag {
    std::string id;
    std::string name;
    Date createdAt;
    std::int64_t people = 0;

    bool operator==(const MemberTag&) const = default;

    // The most user-perceived characters a label keeps.
    static constexpr std::size_t maxLength = 40;

    // The words of the text joined by single spaces, cut to its first maxLength characters
    // (extended grapheme clusters); nothing when no word is left. Case, accents and
    // punctuation stay as typed.
    static std::optional<std::string> clean(std::string_view text);

    // The text folded for case, diacritics and width (no locale), its words joined by single
    // spaces; no length limit, the empty text for a blank one.
    static std::string key(std::string_view text);

    // The words of a text: split at every character whose first scalar is White_Space (a
    // CR LF pair is one character, and a mark that follows a space belongs to that space),
    // empty pieces dropped, joined by single U+0020 spaces.
    static std::string joinedWords(std::string_view text);

    // The one order of tags: more people first, then the name by the user's locale ignoring
    // case (an ICU collator at secondary strength); tags equal on both keep their order.
    static std::vector<MemberTag> ordered(std::vector<MemberTag> tags);
};

// Keys "id", "name", "createdAt" (milliseconds since 1970) and "people", all required when read;
// other keys are ignored. json::JsonError on a missing key or a value of the wrong type.
void to_json(nlohmann::json& json, const MemberTag& tag);
void from_json(const nlohmann::json& json, MemberTag& tag);

}  // namespace plimsy
