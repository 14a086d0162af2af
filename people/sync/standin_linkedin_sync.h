// STAND-IN. The LinkedIn parts that the sync's hello and delta carry, kept here only until the
// LinkedIn model and its phone sync arrive; that work replaces this file and its .cpp with the
// real records. The switch stamp is complete; the hello's and the delta's parts keep their
// required and optional keys, but carry each element record (answers, rows, saved lines,
// place, tag and update records) as its JSON, unread and unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

// Who set the LinkedIn switch, and when: {"on", "at", "by": "member" | "debug"}.
struct LinkedInSwitchStamp {
    enum class By { member, debug };

    bool on = false;
    Date at;
    By by = By::member;

    bool operator==(const LinkedInSwitchStamp&) const = default;
};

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
    std::optional<std::vector<StandInJsonRecord>> lines;
    std::optional<std::vector<StandInJsonRecord>> places;
    std::optional<std::vector<StandInJsonRecord>> applied;
    std::optional<std::vector<StandInJsonRecord>> tags;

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
    std::optional<std::vector<StandInJsonRecord>> lines;
    std::optional<std::vector<StandInJsonRecord>> places;
    std::optional<std::vector<StandInJsonRecord>> tags;

    bool operator==(const SyncLinkedInDelta&) const = default;
};

void to_json(nlohmann::json& json, const LinkedInSwitchStamp& stamp);
void from_json(const nlohmann::json& json, LinkedInSwitchStamp& stamp);
void to_json(nlohmann::json& json, const StandInJsonRecord& record);
void from_json(const nlohmann::json& json, StandInJsonRecord& record);
void to_json(nlohmann::json& json, const SyncLinkedInHello& hello);
void from_json(const nlohmann::json& json, SyncLinkedInHello& hello);
void to_json(nlohmann::json& json, const SyncLinkedInDelta& delta);
void from_json(const nlohmann::json& json, SyncLinkedInDelta& delta);

}  // namespace plimsy
