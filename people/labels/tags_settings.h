// The tags feature's settings with their stored JSON form and super-tag marks, and the small
// vocabularies the tag and round operations store: where a tag came from, how often to ask for
// tags after a send, and the feature's head counts. Plain values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/labels/round_rule.h"

namespace plimsy {

// How often to ask for tags after a send: "always", "every_few_sends", "never".
enum class AskAfterSend { always, everyFewSends, never };
inline constexpr std::array<AskAfterSend, 3> allAskAfterSends{
    AskAfterSend::always, AskAfterSend::everyFewSends, AskAfterSend::never};
std::string_view rawValue(AskAfterSend ask);
std::optional<AskAfterSend> askAfterSendFromRaw(std::string_view raw);

// Where a person's tag came from: "round", "after_send", "suggested", "manual".
enum class TagSource { round, afterSend, suggested, manual };
inline constexpr std::array<TagSource, 4> allTagSources{TagSource::round, TagSource::afterSend,
                                                        TagSource::suggested, TagSource::manual};
std::string_view rawValue(TagSource source);
std::optional<TagSource> tagSourceFromRaw(std::string_view raw);

struct TagsSettings {
    bool enabled = false;
    bool heroAnswered = false;
    AskAfterSend askAfterSend = AskAfterSend::everyFewSends;
    bool tagsMoreWhenPlacing = true;
    bool citiesFromAreaCodes = true;
    std::optional<Date> lastAskedAt;  // the last ask after a send
    std::int64_t sendsSinceAsk = 0;
    std::optional<std::string> myCity;
    std::vector<std::string> skippedSuggestions;
    std::map<std::string, std::string> suggestionWords;  // idea key to the user's word
    std::vector<std::string> tagPeopleFocus;             // tag keys
    std::vector<SavedRound> savedRounds;
    std::map<std::string, std::vector<std::string>> superTags;  // tag key to person ids

    // Whether the person is marked in the tag (by MemberTag::key of the text).
    bool isSuperTagged(const std::string& personID, std::string_view tag) const;
    // Marks (at the end of the tag's list) or clears the person; a list left empty is removed.
    void setSuperTagged(const std::string& personID, std::string_view tag, bool on);

    bool operator==(const TagsSettings&) const = default;
};

// The feature's head counts.
struct TagsCounts {
    std::int64_t tags = 0;
    std::int64_t peopleTagged = 0;
    std::int64_t peopleWithCity = 0;
    std::int64_t roundCards = 0;
    std::int64_t roundCardsSince = 0;

    bool operator==(const TagsCounts&) const = default;
};

// Keys are the field names, dates milliseconds since 1970; "lastAskedAt" and "myCity" are left
// out when absent. Reading needs an object and takes the default for every key missing or null.
// A present key of the wrong type (or an unknown "askAfterSend") fails the whole read with
// json::JsonError, except "savedRounds" and "superTags": either one that does not read becomes
// empty on its own.
void to_json(nlohmann::json& json, const TagsSettings& settings);
void from_json(const nlohmann::json& json, TagsSettings& settings);
// Keys are the field names, all required.
void to_json(nlohmann::json& json, const TagsCounts& counts);
void from_json(const nlohmann::json& json, TagsCounts& counts);
void to_json(nlohmann::json& json, AskAfterSend ask);
void from_json(const nlohmann::json& json, AskAfterSend& ask);
void to_json(nlohmann::json& json, TagSource source);
void from_json(const nlohmann::json& json, TagSource& source);

}  // namespace plimsy
