// The words of the tag, city and crew editors and of the label toasts, and of the context
// line's saved toast.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "signals/synchost/mac_sync_status.h"

namespace plimsy::MacEditCopy {

inline constexpr const char* addTag = "+ Tag";
inline constexpr const char* addCrew = "+ Crew";
inline constexpr const char* other = "Other\u2026";
inline constexpr const char* otherPrompt = "One word \u00b7 \u21b5 adds it";
inline constexpr const char* contactsFooter =
    "Tagging applies in Plimsy and your Contacts cards are not updated.";
inline constexpr const char* cityPrompt = "Type a city \u00b7 \u21b5 picks the top one";
inline constexpr const char* newCity = "New city \u00b7 \u21b5 adds it";
inline constexpr const char* clearCity = "Clear city";
inline constexpr const char* newCrew = "+ New crew";
inline constexpr const char* newCrewPrompt = "Name the crew \u00b7 \u21b5 makes it";
inline constexpr const char* smartCrew = "Follows its filter on your iPhone";
inline constexpr const char* lastInCrew = "A crew needs at least one person. Change it on your iPhone.";
inline constexpr const char* noCrewsYet = "No crews yet. + New crew makes one with them in it.";
inline constexpr const char* notPairedYet = "Pair with your iPhone to edit tags here.";
inline constexpr const char* phoneNeedsUpdate = "Update Plimsy on your iPhone to edit tags here.";
inline constexpr const char* placeFirst = "Place them first. Tags, city and crews are for placed people.";
inline constexpr const char* notOnIPhone =
    "Not in your iPhone's contacts, so Plimsy can't keep tags for them.";
inline constexpr const char* reasonNeedsNewerIPhone =
    "Update Plimsy on your iPhone to keep a reason for someone not on LinkedIn.";
inline constexpr const char* reasonPrompt = "Reconnect about\u2026, e.g. the spring conference";

std::string tagsTitle(std::string_view name);
std::string cityTitle(std::string_view name);
std::string crewsTitle(std::string_view name);
// The city, " (", the count in the locale's grouping (empty: the user's), ")".
std::string railCity(std::string_view city, std::int64_t people, const std::string& locale = {});
std::string tagged(std::string_view name, std::string_view tag);
std::string untagged(std::string_view name, std::string_view tag);
// Only the city's text before its first comma (the whole city when nothing stands before one).
std::string city(std::string_view name, std::string_view city);
std::string cityCleared(std::string_view name);
std::string addedTo(std::string_view name, std::string_view crew);
std::string removedFrom(std::string_view name, std::string_view crew);
// The read-only note of an availability, with what the keyring said when it keeps the pairing's
// keys; nothing for live.
std::optional<std::string> readOnly(MacPlacingAvailability availability, const MacKeyringSaid& keyring);
// "Reconnect about <reason> · <people>." or "Cleared the reason for <people>."; counts in the
// locale's grouping (empty: the user's).
std::string reasonsSet(std::int64_t count, const std::optional<std::string>& reason,
                       const std::string& locale = {});

}  // namespace plimsy::MacEditCopy

namespace plimsy::MacContextCopy {
std::string saved(std::string_view name);
}  // namespace plimsy::MacContextCopy
