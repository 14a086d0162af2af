// The user's progress with the people store: the placing numbers and their arithmetic, the
// rank check against a bench file of reference people, and the first-run flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"
#include "people/model/placement.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

struct WeekSoFar {
    std::int64_t placed = 0;
    std::int64_t acceptedAsSuggested = 0;
    std::int64_t changed = 0;
    std::int64_t secondPlacements = 0;
    std::int64_t skipped = 0;
    std::int64_t batches = 0;
    std::optional<double> medianMinutesPerBatch;

    bool operator==(const WeekSoFar&) const = default;
};

namespace WeekSoFarMath {

// One row per suggestion, each suggestion matched by a row of its Type and Ring; false
// without suggestions.
bool isAsSuggested(const std::vector<Placement>& rows, const std::vector<Suggestion>& suggestions);
// The middle value, or the mean of the two middle values; nothing for an empty list.
std::optional<double> median(std::vector<double> values);

}  // namespace WeekSoFarMath

struct RankCheck {
    struct Counts {
        std::int64_t overlap = 0;  // phone people matched to a distinct bench person
        std::int64_t of = 0;       // bench people that took part, at most 150

        bool operator==(const Counts&) const = default;
    };

    std::int64_t overlap = 0;
    std::int64_t of = 0;
    Date computedAt;
    bool calendarExcluded = false;

    bool operator==(const RankCheck&) const = default;
};

// A bench file ("plimsy-bench-top150/1"): up to 150 reference people, best first, each as the
// salted keys of their numbers and addresses, made under one code.
struct BenchTop150 {
    static inline constexpr std::string_view schemaID = "plimsy-bench-top150/1";
    static inline constexpr std::size_t maxPeople = 150;

    std::string schema;
    std::string salt_fingerprint;
    std::vector<std::vector<std::string>> people;

    // Throws OrbitError::badBenchFile with "not a bench file", "schema " and the schema found,
    // or "made with a different code", tested in that order. Keeps every person.
    static BenchTop150 decode(std::string_view bytes, std::string_view code);
    // How many of the phone's first 150 people (best first, each as their handles) claim a
    // distinct bench person among the first 150, each claiming the best-ranked one still free.
    static RankCheck::Counts overlap(const std::vector<std::vector<std::string>>& people,
                                     const std::vector<std::vector<NormalizedHandle>>& phoneTop,
                                     std::string_view salt);
    RankCheck::Counts overlap(const std::vector<std::vector<NormalizedHandle>>& phoneTop,
                              std::string_view code) const {
        return overlap(people, phoneTop, code);
    }

    bool operator==(const BenchTop150&) const = default;
};

struct OnboardingFlags {
    std::optional<bool> done;
    std::optional<std::string> step;
    std::int64_t macOfferDismissed = 0;

    bool operator==(const OnboardingFlags&) const = default;
};

// Keys are the field names; absent optionals are left out and read as absent; every other
// key is required. RankCheck's date is a wire date (milliseconds since 1970).
void to_json(nlohmann::json& json, const WeekSoFar& week);
void from_json(const nlohmann::json& json, WeekSoFar& week);
void to_json(nlohmann::json& json, const RankCheck& check);
void from_json(const nlohmann::json& json, RankCheck& check);
void to_json(nlohmann::json& json, const OnboardingFlags& flags);
void from_json(const nlohmann::json& json, OnboardingFlags& flags);

}  // namespace plimsy
