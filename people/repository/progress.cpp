/*
 * Holds the arithmetic behind the progress numbers, the comparison of the phone's top people with
 * a bench file, and the JSON forms of these records. A bench file is first decoded and checked
 * against the code; its people are then matched with the phone's handles, which are keyed under
 * the same code so that equal keys mean the same handle. The other records pass straight through
 * their form tables.
 */
#include "people/repository/progress.h"

#include <algorithm>
#include <unordered_map>

#include "people/handles/handle_key.h"
#include "people/repository/orbit_error.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace WeekSoFarMath {

bool isAsSuggested(const std::vector<Placement>& rows, const std::vector<Suggestion>& suggestions) {
    // Equal counts keep an extra row from passing: three rows that include both of two suggestions
    // are not as suggested. The order of the rows plays no part.
    if (suggestions.empty() || rows.size() != suggestions.size()) return false;
    return std::all_of(suggestions.begin(), suggestions.end(), [&rows](const Suggestion& suggestion) {
        return std::any_of(rows.begin(), rows.end(), [&suggestion](const Placement& row) {
            return row.layer() == suggestion.layer && row.ring() == suggestion.ring;
        });
    });
}

// The list is taken by value because sorting reorders it; the caller's list stays as it was.
std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    // For 4, 1, 3, 2 the sorted list is 1, 2, 3, 4 and middle is 2, so the result is the mean of
    // values[1] and values[2], 2.5.
    return (values[middle - 1] + values[middle]) * 0.5;
}

}  // namespace WeekSoFarMath

namespace {

using namespace recordform;

inline constexpr auto keysCoding = list<text>;

const Form<BenchTop150> benchForm{
    {"schema", &BenchTop150::schema, text},
    {"salt_fingerprint", &BenchTop150::salt_fingerprint, text},
    {"people", &BenchTop150::people, list<keysCoding>},
};

const Form<WeekSoFar> weekForm{
    {"placed", &WeekSoFar::placed, integer},
    {"acceptedAsSuggested", &WeekSoFar::acceptedAsSuggested, integer},
    {"changed", &WeekSoFar::changed, integer},
    {"secondPlacements", &WeekSoFar::secondPlacements, integer},
    {"skipped", &WeekSoFar::skipped, integer},
    {"batches", &WeekSoFar::batches, integer},
    {"medianMinutesPerBatch", &WeekSoFar::medianMinutesPerBatch, real},
};

const Form<RankCheck> rankForm{
    {"overlap", &RankCheck::overlap, integer},
    {"of", &RankCheck::of, integer},
    {"computedAt", &RankCheck::computedAt, wireDate},
    {"calendarExcluded", &RankCheck::calendarExcluded, flag},
};

const Form<OnboardingFlags> onboardingForm{
    {"done", &OnboardingFlags::done, flag},
    {"step", &OnboardingFlags::step, text},
    {"macOfferDismissed", &OnboardingFlags::macOfferDismissed, integer},
};

}  // namespace

BenchTop150 BenchTop150::decode(std::string_view bytes, std::string_view code) {
    BenchTop150 file;
    try {
        file = benchForm.decode(bytes);
    } catch (const json::JsonError&) {
        throw OrbitError::badBenchFile("not a bench file");
    }
    if (file.schema != schemaID) throw OrbitError::badBenchFile("schema " + file.schema);
    // Keys made under another code would not match the phone's, and the result would look like a
    // poor overlap instead of an error.
    if (HandleKey::fingerprint(code) != file.salt_fingerprint)
        throw OrbitError::badBenchFile("made with a different code");
    return file;
}

RankCheck::Counts BenchTop150::overlap(const std::vector<std::vector<std::string>>& people,
                                       const std::vector<std::vector<NormalizedHandle>>& phoneTop,
                                       std::string_view salt) {
    std::size_t kept = std::min(people.size(), maxPeople);
    std::unordered_map<std::string, std::vector<std::size_t>> positions;
    for (std::size_t i = 0; i < kept; ++i)
        for (const std::string& key : people[i]) positions[key].push_back(i);

    std::vector<bool> claimed(kept, false);
    std::int64_t overlap = 0;
    std::size_t looked = std::min(phoneTop.size(), maxPeople);
    for (std::size_t p = 0; p < looked; ++p) {
        std::optional<std::size_t> best;
        for (const NormalizedHandle& handle : phoneTop[p]) {
            // A handle that gives no key is passed over; the person's other handles still count.
            std::optional<std::string> keyed = HandleKey::keyForRaw(salt, handle.value);
            if (!keyed) continue;
            auto found = positions.find(*keyed);
            if (found == positions.end()) continue;
            // Say the first phone person's keys lead to bench ranks 2 and 5: they claim 2. A later
            // person who leads only to 2 then counts for nothing, as claims are never moved to
            // make room.
            for (std::size_t position : found->second)
                if (!claimed[position] && (!best || position < *best)) best = position;
        }
        if (!best) continue;
        claimed[*best] = true;
        ++overlap;
    }
    // The second number depends on the bench alone: 200 bench people and 40 phone people give 150,
    // with an overlap of at most 40.
    return {overlap, static_cast<std::int64_t>(kept)};
}

void to_json(Json& json, const WeekSoFar& week) {
    weekForm.write(json, week);
}

void from_json(const Json& json, WeekSoFar& week) {
    week = weekForm.read(json);
}

void to_json(Json& json, const RankCheck& check) {
    rankForm.write(json, check);
}

void from_json(const Json& json, RankCheck& check) {
    check = rankForm.read(json);
}

void to_json(Json& json, const OnboardingFlags& flags) {
    onboardingForm.write(json, flags);
}

void from_json(const Json& json, OnboardingFlags& flags) {
    flags = onboardingForm.read(json);
}

}  // namespace plimsy
