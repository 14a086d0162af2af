/*
 * Turns the tags settings, head counts and two small enums into JSON and back, and keeps the
 * super-tag marks. Writing fills a fresh object key by key; reading starts from default settings
 * and lets each present key replace its default through one of three helpers. Those helpers differ
 * in what a bad value does: two let the error end the read, one swallows it and empties the field.
 * The result is handed to the caller only after the last key has been read.
 */
#include "people/labels/tags_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"

namespace plimsy {

// These spellings are also what askAfterSendFromRaw matches against, so changing one here changes
// which text is accepted.
std::string_view rawValue(AskAfterSend ask) {
    switch (ask) {
        case AskAfterSend::always:
            return "always";
        case AskAfterSend::everyFewSends:
            return "every_few_sends";
        case AskAfterSend::never:
            return "never";
    }
    // Reached only by a value outside the named enumerators, such as one made by a cast. It gives
    // the same choice as the TagsSettings default.
    return "every_few_sends";
}

// Searches by calling rawValue on each listed case, so the two directions cannot disagree. The
// match is exact: "never" is found, "Never" gives nullopt. A new case must also be added to
// allAskAfterSends to be found here.
std::optional<AskAfterSend> askAfterSendFromRaw(std::string_view raw) {
    for (AskAfterSend ask : allAskAfterSends)
        if (rawValue(ask) == raw) return ask;
    return std::nullopt;
}

std::string_view rawValue(TagSource source) {
    switch (source) {
        case TagSource::round:
            return "round";
        case TagSource::afterSend:
            return "after_send";
        case TagSource::suggested:
            return "suggested";
        case TagSource::manual:
            return "manual";
    }
    // As above, only a value outside the enumerators gets here, and it reads as a manual tag.
    return "manual";
}

std::optional<TagSource> tagSourceFromRaw(std::string_view raw) {
    for (TagSource source : allTagSources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

// Uses find and not operator[], so asking about an unknown tag adds no empty list to the map.
bool TagsSettings::isSuperTagged(const std::string& personID, std::string_view tag) const {
    auto found = superTags.find(MemberTag::key(tag));
    return found != superTags.end() &&
           std::find(found->second.begin(), found->second.end(), personID) != found->second.end();
}

// Edits a copy of the tag's list and stores it back, or drops the entry when nobody is left.
void TagsSettings::setSuperTagged(const std::string& personID, std::string_view tag, bool on) {
    std::string key = MemberTag::key(tag);
    std::vector<std::string> marked;
    if (auto found = superTags.find(key); found != superTags.end()) marked = found->second;
    // Removing the person first keeps ids unique and makes clearing an unmarked person harmless.
    // Marking again moves the person to the end: with [a, b], marking a gives [b, a].
    std::erase(marked, personID);
    if (on) marked.push_back(personID);
    // Storing an empty list would make settings with no marks compare unequal to fresh ones, since
    // operator== compares the maps.
    if (marked.empty()) {
        superTags.erase(key);
    } else {
        superTags[key] = std::move(marked);
    }
}

namespace tagssettings_detail {

using namespace recordform;
using Json = nlohmann::json;

constexpr Coding<AskAfterSend> askCoding = enumeration<allAskAfterSends>;
constexpr Coding<SavedRound> savedRoundCoding = coded<SavedRound>;
constexpr Coding<std::vector<std::string>> textList = list<text>;

// Reads the key into `field` when it is present and not null; a bad value throws.
template <class T>
void readIfPresent(const Json& object, const char* key, T& field, Coding<T> coding) {
    // A missing or null key leaves the field as it was, which for from_json means the default. The
    // assignment follows the read, so a throwing read also leaves the field alone.
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    field = coding.read(*found);
}

// Separate from readIfPresent because the coding reads a plain T while the field is an optional of
// T.
template <class T>
void readOptionalIfPresent(const Json& object, const char* key, std::optional<T>& field, Coding<T> coding) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    field = coding.read(*found);
}

// Reads the key, leaving the field empty when its value does not read.
template <class T>
void readLeniently(const Json& object, const char* key, T& field, Coding<T> coding) {
    try {
        readIfPresent(object, key, field, coding);
    } catch (const json::JsonError&) {
        // The field is emptied here, not left at its earlier value. Only JSON errors are caught;
        // others, such as running out of memory, still reach the caller.
        field = T{};
    } catch (const nlohmann::json::exception&) {
        field = T{};
    }
}

const Form<TagsCounts> countsForm{
    {"tags", &TagsCounts::tags, integer},
    {"peopleTagged", &TagsCounts::peopleTagged, integer},
    {"peopleWithCity", &TagsCounts::peopleWithCity, integer},
    {"roundCards", &TagsCounts::roundCards, integer},
    {"roundCardsSince", &TagsCounts::roundCardsSince, integer},
};

}  // namespace tagssettings_detail

void to_json(nlohmann::json& json, const TagsSettings& settings) {
    using namespace tagssettings_detail;
    // Discards whatever the caller's value held, so no stale keys survive.
    json = Json::object();
    json["enabled"] = settings.enabled;
    json["heroAnswered"] = settings.heroAnswered;
    askCoding.write(json["askAfterSend"], settings.askAfterSend);
    json["tagsMoreWhenPlacing"] = settings.tagsMoreWhenPlacing;
    json["citiesFromAreaCodes"] = settings.citiesFromAreaCodes;
    if (settings.lastAskedAt) wireDate.write(json["lastAskedAt"], *settings.lastAskedAt);
    json["sendsSinceAsk"] = settings.sendsSinceAsk;
    if (settings.myCity) json["myCity"] = *settings.myCity;
    json["skippedSuggestions"] = settings.skippedSuggestions;
    // Created before the loop so that an empty map is still written as {} and the key is present.
    json["suggestionWords"] = Json::object();
    for (const auto& [key, word] : settings.suggestionWords) json["suggestionWords"][key] = word;
    json["tagPeopleFocus"] = settings.tagPeopleFocus;
    list<savedRoundCoding>.write(json["savedRounds"], settings.savedRounds);
    json["superTags"] = Json::object();
    for (const auto& [key, people] : settings.superTags) json["superTags"][key] = people;
}

void from_json(const nlohmann::json& json, TagsSettings& settings) {
    using namespace tagssettings_detail;
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    // Reading into a local means a throw halfway leaves the caller's settings untouched, and
    // absent keys take defaults, not the values settings held before.
    TagsSettings out;
    readIfPresent(json, "enabled", out.enabled, flag);
    readIfPresent(json, "heroAnswered", out.heroAnswered, flag);
    readIfPresent(json, "askAfterSend", out.askAfterSend, askCoding);
    readIfPresent(json, "tagsMoreWhenPlacing", out.tagsMoreWhenPlacing, flag);
    readIfPresent(json, "citiesFromAreaCodes", out.citiesFromAreaCodes, flag);
    readOptionalIfPresent(json, "lastAskedAt", out.lastAskedAt, wireDate);
    readIfPresent(json, "sendsSinceAsk", out.sendsSinceAsk, integer);
    readOptionalIfPresent(json, "myCity", out.myCity, text);
    readIfPresent(json, "skippedSuggestions", out.skippedSuggestions, textList);
    readIfPresent(json, "suggestionWords", out.suggestionWords, textMap<text>);
    readIfPresent(json, "tagPeopleFocus", out.tagPeopleFocus, textList);
    // These last two keys are read leniently: one unreadable saved round empties the whole list of
    // rounds, yet the other settings still load.
    readLeniently(json, "savedRounds", out.savedRounds, list<savedRoundCoding>);
    readLeniently(json, "superTags", out.superTags, textMap<textList>);
    settings = std::move(out);
}

PLIMSY_RECORD_JSON(TagsCounts, tagssettings_detail::countsForm)

void to_json(nlohmann::json& json, AskAfterSend ask) {
    tagssettings_detail::askCoding.write(json, ask);
}

void from_json(const nlohmann::json& json, AskAfterSend& ask) {
    ask = tagssettings_detail::askCoding.read(json);
}

void to_json(nlohmann::json& json, TagSource source) {
    recordform::enumeration<allTagSources>.write(json, source);
}

void from_json(const nlohmann::json& json, TagSource& source) {
    source = recordform::enumeration<allTagSources>.read(json);
}

}  // namespace plimsy
