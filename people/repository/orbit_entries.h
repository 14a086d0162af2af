// The orbit's lists: the view's filter and its entries, the people set aside from placing, the
// people put off for later and the people no longer living.
#pragma once

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

struct OrbitFilter {
    std::set<Layer> layers;
    std::set<Pull> pulls;

    // Every Type and every pull.
    static const OrbitFilter all;

    // The Type is shown and so is the pull; a placement without a pull only while every pull is.
    bool admits(const Placement& placement) const;

    bool operator==(const OrbitFilter&) const = default;
};

inline const OrbitFilter OrbitFilter::all{{allLayers.begin(), allLayers.end()},
                                          {allPulls.begin(), allPulls.end()}};

struct OrbitEntry {
    Placement placement;
    std::string displayName;
    bool hasPhoto = false;

    // The person id, "|", the Type's raw value: the key the store keeps the placement under.
    std::string id() const;

    bool operator==(const OrbitEntry&) const = default;
};

struct ExcludedEntry {
    std::string personID;
    std::string displayName;
    ExclusionReason reason = ExclusionReason::notAPerson;
    std::string ruleID;  // "NAP-01" ... "NAP-08", "ME-01", or a sample book's
    std::optional<Date> reviewedAt;

    bool operator==(const ExcludedEntry&) const = default;
};

struct DeferredEntry {
    std::string personID;
    std::string displayName;
    Date deferredAt;

    bool operator==(const DeferredEntry&) const = default;
};

struct NotPlacedEntry {
    std::string personID;
    std::string displayName;

    bool operator==(const NotPlacedEntry&) const = default;
};

// Keys are the field names; "reviewedAt" is left out when absent; every other key is required.
// Sets as arrays of raw values, dates as wire dates.
void to_json(nlohmann::json& json, const OrbitFilter& filter);
void from_json(const nlohmann::json& json, OrbitFilter& filter);
void to_json(nlohmann::json& json, const OrbitEntry& entry);
void from_json(const nlohmann::json& json, OrbitEntry& entry);
void to_json(nlohmann::json& json, const ExcludedEntry& entry);
void from_json(const nlohmann::json& json, ExcludedEntry& entry);
void to_json(nlohmann::json& json, const DeferredEntry& entry);
void from_json(const nlohmann::json& json, DeferredEntry& entry);

}  // namespace plimsy
