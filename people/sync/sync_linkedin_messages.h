// The LinkedIn part of one phone sync: what the phone's hello carries to the Mac (where it
// stands and what its member changed) and what the Mac's delta carries back (rows, queued
// answers and edits, merged saved lines, the ids it took in and a new mark). Keys are the field
// names; optional fields are left out when absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/linkedin/linkedin_saved_lines.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/linkedin/linkedin_wire_edits.h"
#include "people/sync/sync_linkedin_answer.h"
#include "people/sync/sync_linkedin_row.h"

namespace plimsy {

// "answers" is required; every other key is optional.
struct SyncLinkedInHello {
    std::optional<std::string> mark;  // the mark of the last delta applied, returned unchanged
    std::vector<SyncLinkedInAnswer> answers;
    std::optional<std::int64_t> rows;  // how many rows the phone holds
    std::optional<std::vector<std::string>> notHeld;
    std::optional<std::vector<SyncLinkedInAnswer>> notes;
    std::optional<std::vector<LinkedInSavedLine>> lines;
    std::optional<std::vector<SyncLinkedInPlaces>> places;
    std::optional<std::vector<SyncLinkedInUpdateDone>> applied;
    std::optional<std::vector<SyncLinkedInTags>> tags;

    bool operator==(const SyncLinkedInHello&) const = default;
};

// "mark", "full", "rows", "answers" and "taken" are required; the rest optional.
struct SyncLinkedInDelta {
    std::string mark;
    bool full = false;
    std::vector<SyncLinkedInRow> rows;
    std::vector<SyncLinkedInAnswer> answers;
    std::vector<std::string> taken;  // ids of the hello's items the Mac received
    std::optional<std::vector<SyncLinkedInAnswer>> notes;
    std::optional<std::vector<LinkedInSavedLine>> lines;
    std::optional<std::vector<SyncLinkedInPlaces>> places;
    std::optional<std::vector<SyncLinkedInTags>> tags;

    bool operator==(const SyncLinkedInDelta&) const = default;
};

void to_json(nlohmann::json& json, const SyncLinkedInHello& hello);
void from_json(const nlohmann::json& json, SyncLinkedInHello& hello);
void to_json(nlohmann::json& json, const SyncLinkedInDelta& delta);
void from_json(const nlohmann::json& json, SyncLinkedInDelta& delta);

}  // namespace plimsy
