// The phone's report on an update ask, and the two wire edits of a LinkedIn row that are not
// answers: a row's whole new place list and an update report. Each edit's id is the row's
// profile address, "|" and a suffix of its kind, so a later edit of a kind replaces an earlier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/linkedin/linkedin_places.h"
#include "people/sync/sync_device.h"

namespace plimsy {

// {"a": askedAt, "at": doneAt, "x": undone}, all required.
struct LinkedInUpdateDone {
    Date askedAt;  // names the ask this report answers
    Date doneAt;
    bool undone = false;  // the member undid the update on the phone

    bool operator==(const LinkedInUpdateDone&) const = default;
};

// {"u": profile address, "pl": places, "at": actedAt, "d": device}, all required.
struct SyncLinkedInPlaces {
    static constexpr std::string_view idSuffix = "places";

    std::string profileURL;
    std::vector<LinkedInPlace> places;  // the whole new list; empty clears the row's places
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncLinkedInPlaces() = default;
    // Cleans the places; decoding keeps them as they came.
    SyncLinkedInPlaces(std::string profileURL, const std::vector<LinkedInPlace>& places, Date actedAt,
                       SyncDevice device);

    std::string id() const { return profileURL + "|" + std::string(idSuffix); }

    bool operator==(const SyncLinkedInPlaces&) const = default;
};

// {"u": profile address, "d": report}, both required.
struct SyncLinkedInUpdateDone {
    static constexpr std::string_view idSuffix = "applied";

    std::string profileURL;
    LinkedInUpdateDone done;

    std::string id() const { return profileURL + "|" + std::string(idSuffix); }

    bool operator==(const SyncLinkedInUpdateDone&) const = default;
};

void to_json(nlohmann::json& json, const LinkedInUpdateDone& done);
void from_json(const nlohmann::json& json, LinkedInUpdateDone& done);
void to_json(nlohmann::json& json, const SyncLinkedInPlaces& edit);
void from_json(const nlohmann::json& json, SyncLinkedInPlaces& edit);
void to_json(nlohmann::json& json, const SyncLinkedInUpdateDone& edit);
void from_json(const nlohmann::json& json, SyncLinkedInUpdateDone& edit);

}  // namespace plimsy
