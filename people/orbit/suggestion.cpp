/*
 * Gives the suggestion types their raw strings, JSON and hash. Each enum has one table that is
 * read in both directions, and the JSON functions go through the same lookups, so the text written
 * and the text accepted stay in step. Records are described by forms that pair a JSON key with a
 * member and its coding. Text that matches no enum value makes decoding throw.
 */
#include "people/orbit/suggestion.h"
#include "people/base/hash_combine.h"

#include <array>
#include <utility>

#include "people/base/json_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// A new enum value needs a row here and a larger array size. Without the row, rawOf returns an
// empty text, which to_json would write and from_json would then refuse.
constexpr std::array<std::pair<SuggestionConfidence, std::string_view>, 2> kConfidences{{
    {SuggestionConfidence::rule, "rule"},
    {SuggestionConfidence::guess, "guess"},
}};

// These texts are the stored form and need not match the enumerators: selfHandle travels as
// "self". Renaming an enumerator is harmless to saved data, but changing a text makes saved values
// unreadable.
constexpr std::array<std::pair<ExclusionReason, std::string_view>, 5> kReasons{{
    {ExclusionReason::notAPerson, "not_a_person"},
    {ExclusionReason::carrier, "carrier"},
    {ExclusionReason::shortcode, "shortcode"},
    {ExclusionReason::selfHandle, "self"},
    {ExclusionReason::bot, "bot"},
}};

// The returned view points at a string literal in the table, so it stays valid for the whole
// program.
template <class E, std::size_t N>
std::string_view rawOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [candidate, raw] : table)
        if (candidate == value) return raw;
    return {};
}

// The match is exact, case included: "rule" is found, "Rule" is not.
template <class E, std::size_t N>
std::optional<E> caseOf(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view raw) {
    for (const auto& [candidate, text] : table)
        if (text == raw) return candidate;
    return std::nullopt;
}

}  // namespace

std::string_view rawValue(SuggestionConfidence confidence) {
    return rawOf(kConfidences, confidence);
}

std::optional<SuggestionConfidence> suggestionConfidenceFromRawValue(std::string_view raw) {
    return caseOf(kConfidences, raw);
}

std::string_view rawValue(ExclusionReason reason) {
    return rawOf(kReasons, reason);
}

std::optional<ExclusionReason> exclusionReasonFromRawValue(std::string_view raw) {
    return caseOf(kReasons, raw);
}

void to_json(nlohmann::json& json, SuggestionConfidence value) {
    json = std::string(rawValue(value));
}

// The string check must come first, or get_ref would throw the JSON library's own type error
// instead of JsonError. value is assigned only at the end, so a failed decode leaves it as it was.
void from_json(const nlohmann::json& json, SuggestionConfidence& value) {
    if (!json.is_string()) throw json::JsonError("json: confidence is not a string");
    auto found = suggestionConfidenceFromRawValue(json.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: unknown confidence " + json.get<std::string>());
    value = *found;
}

void to_json(nlohmann::json& json, ExclusionReason value) {
    json = std::string(rawValue(value));
}

// Accepts the raw text only: "self" gives selfHandle, while "selfHandle" throws. value is
// untouched on failure.
void from_json(const nlohmann::json& json, ExclusionReason& value) {
    if (!json.is_string()) throw json::JsonError("json: exclusion reason is not a string");
    auto found = exclusionReasonFromRawValue(json.get_ref<const std::string&>());
    if (!found) throw json::JsonError("json: unknown exclusion reason " + json.get<std::string>());
    value = *found;
}

namespace {

const recordform::Form<Suggestion> suggestionForm{
    {"layer", &Suggestion::layer, recordform::enumeration<allLayers>},
    {"ring", &Suggestion::ring, recordform::enumeration<allRings>},
    {"pull", &Suggestion::pull, recordform::enumeration<allPulls>},
    {"reason", &Suggestion::reason, recordform::text},
    {"confidence", &Suggestion::confidence, recordform::coded<SuggestionConfidence>},
};

}  // namespace

PLIMSY_RECORD_JSON(Suggestion, suggestionForm)

namespace {

const recordform::Form<MemberName> memberNameForm{
    {"given", &MemberName::given, recordform::text},
    {"family", &MemberName::family, recordform::text},
};

}  // namespace

void to_json(nlohmann::json& json, const MemberName& value) {
    memberNameForm.write(json, value);
}

// The assignment happens after the whole record has been read, so a throw from read leaves value
// unchanged.
void from_json(const nlohmann::json& json, MemberName& value) {
    value = memberNameForm.read(json);
}

}  // namespace plimsy

// Combines the same five fields that equality compares, so equal suggestions hash alike. A field
// added to the struct can be left out here at the cost of more collisions, but nothing may be
// hashed that equality ignores.
std::size_t std::hash<plimsy::Suggestion>::operator()(const plimsy::Suggestion& value) const noexcept {
    std::size_t seed = std::hash<int>{}(static_cast<int>(value.layer));
    plimsy::hashCombine(seed, std::hash<int>{}(static_cast<int>(value.ring)));
    // The added 1 keeps the first pull, whose number is 0, apart from no pull at all where
    // std::hash<int> returns its argument.
    plimsy::hashCombine(seed, value.pull ? std::hash<int>{}(static_cast<int>(*value.pull)) + 1 : 0);
    plimsy::hashCombine(seed, std::hash<std::string>{}(value.reason));
    plimsy::hashCombine(seed, std::hash<int>{}(static_cast<int>(value.confidence)));
    return seed;
}
