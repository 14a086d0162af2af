// STAND-IN. The LinkedIn parts that the sync's hello and delta carry, kept here only until the
// LinkedIn phone sync arrives; that work replaces this file and its .cpp with the real records.
// Saved lines, place edits, update reports and tag edits are the LinkedIn model's own records;
// the answers and rows, which only the phone sync defines, travel as their JSON, unread and
// unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "people/linkedin/linkedin_switch.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/linkedin/linkedin_wire_edits.h"

namespace plimsy {

// STAND-IN: one element record of the LinkedIn parts, as its compact JSON text.
struct StandInJsonRecord {
    std::string json;
    bool operator==(const StandInJsonRecord&) const = default;
};

// "answers" is required; every other key is optional.
struct SyncLinkedInHello {
    std::optional<std::string> mark;
    std::vector<StandInJsonRecord> answers;
    std::optional<std::int64_t> rows;
    std::optional<std::vector<std::string>> notHeld;
    std::optional<std::vector<StandInJsonRecord>> notes;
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
    std::vector<StandInJsonRecord> rows;
    std::vector<StandInJsonRecord> answers;
    std::vector<std::string> taken;
    std::optional<std::vector<StandInJsonRecord>> notes;
    std::optional<std::vector<LinkedInSavedLine>> lines;
    std::optional<std::vector<SyncLinkedInPlaces>> places;
    std::optional<std::vector<SyncLinkedInTags>> tags;

    bool operator==(const SyncLinkedInDelta&) const = default;
};

void to_json(nlohmann::json& json, const StandInJsonRecord& record);
void from_json(const nlohmann::json& json, StandInJsonRecord& record);
void to_json(nlohmann::json& json, const SyncLinkedInHello& hello);
void from_json(const nlohmann::json& json, SyncLinkedInHello& hello);
void to_json(nlohmann::json& json, const SyncLinkedInDelta& delta);
void from_json(const nlohmann::json& json, SyncLinkedInDelta& delta);

}  // namespace plimsy
