// The small words of the orbit's proposals: a Type suggestion with its confidence, why a
// card was left out, and the name the user gives for themselves.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"

namespace plimsy {

// A rule said so, or the signals only suggest it.
enum class SuggestionConfidence { rule, guess };

std::string_view rawValue(SuggestionConfidence confidence);
std::optional<SuggestionConfidence> suggestionConfidenceFromRawValue(std::string_view raw);

// One Type suggestion for a person, with the reason shown to the user.
struct Suggestion {
    Layer layer = Layer::family;
    Ring ring = Ring::inner;
    std::optional<Pull> pull;
    std::string reason;
    SuggestionConfidence confidence = SuggestionConfidence::rule;

    // A new suggestion; one for providers never carries a pull. (Decoding keeps what it reads.)
    static Suggestion make(Layer layer, Ring ring, std::optional<Pull> pull, std::string reason,
                           SuggestionConfidence confidence) {
        if (layer == Layer::providers) pull = std::nullopt;
        return {layer, ring, pull, std::move(reason), confidence};
    }

    bool operator==(const Suggestion&) const = default;
};

// Why a card is not placed in the orbit. Raw values: "not_a_person", "carrier",
// "shortcode", "self", "bot".
enum class ExclusionReason { notAPerson, carrier, shortcode, selfHandle, bot };

std::string_view rawValue(ExclusionReason reason);
std::optional<ExclusionReason> exclusionReasonFromRawValue(std::string_view raw);

// The name the user gives for themselves.
struct MemberName {
    std::string given;
    std::string family;
    bool operator==(const MemberName&) const = default;
};

// Closed enums travel as their raw strings; an unknown one fails to decode.
void to_json(nlohmann::json& json, SuggestionConfidence value);
void from_json(const nlohmann::json& json, SuggestionConfidence& value);
void to_json(nlohmann::json& json, ExclusionReason value);
void from_json(const nlohmann::json& json, ExclusionReason& value);
// {"layer", "ring", "pull"?, "reason", "confidence"}.
void to_json(nlohmann::json& json, const Suggestion& value);
void from_json(const nlohmann::json& json, Suggestion& value);
// {"given", "family"}, both required.
void to_json(nlohmann::json& json, const MemberName& value);
void from_json(const nlohmann::json& json, MemberName& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::Suggestion> {
    std::size_t operator()(const plimsy::Suggestion& value) const noexcept;
};
