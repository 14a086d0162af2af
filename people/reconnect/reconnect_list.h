// The reconnect list: the queue split into today, the next seven days and later, narrowed by
// a reason and a Type, with the chips that offer those filters and the counts line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_queue.h"
#include "people/reconnect/reconnect_records.h"

namespace plimsy {

struct ReconnectListFilter {
    std::optional<std::string> reason;  // exact text match
    std::optional<Layer> layer;

    bool isOn() const { return reason || layer; }
    // "Birthday · Friend", "Business", "".
    std::string label() const;
    // A person without a reason fails a reason filter; an empty Type list fails a Type filter.
    bool admits(const std::vector<Layer>& layers, const std::optional<std::string>& reason) const;
    // A tap on the active chip clears it, on another chip replaces it.
    ReconnectListFilter tapping(const std::string& reason) const;
    ReconnectListFilter tapping(Layer layer) const;

    bool operator==(const ReconnectListFilter&) const = default;
};

struct ReconnectList {
    struct Section {
        ReconnectQueueGroup group = ReconnectQueueGroup::today;
        std::vector<ReconnectQueued> people;

        bool operator==(const Section&) const = default;
    };
    struct ReasonChip {
        std::string reason;
        std::int64_t count = 0;

        bool operator==(const ReasonChip&) const = default;
    };

    std::vector<Section> sections;                      // shown people, non-empty groups
    std::map<ReconnectQueueGroup, std::int64_t> total;  // before filtering
    std::map<ReconnectQueueGroup, std::int64_t> shown;
    std::int64_t all = 0;
    std::vector<ReasonChip> reasons;
    std::vector<Layer> layers;
    ReconnectListFilter filter;
    std::int64_t waitingBeyond = 0;

    const Section* section(ReconnectQueueGroup group) const;
    // "Today 3 · Next 7 days 12", or "Today 1 of 3 · Next 7 days 4 of 12" under a filter.
    std::string countsLine() const;

    bool operator==(const ReconnectList&) const = default;
};

namespace ReconnectEngine {

ReconnectList list(const ReconnectQueue& queue,
                   const std::unordered_map<std::string, ReconnectPerson>& people,
                   const std::function<std::optional<std::string>(const std::string&)>& reasonOf,
                   const ReconnectListFilter& filter, Date now, const Calendar& calendar);

}  // namespace ReconnectEngine

// {"reason"?, "layer"?}; the empty filter is {}.
void to_json(nlohmann::json& json, const ReconnectListFilter& filter);
void from_json(const nlohmann::json& json, ReconnectListFilter& filter);

}  // namespace plimsy
