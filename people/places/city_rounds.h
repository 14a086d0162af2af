// City rounds: people whose city is not yet known, gathered by the area their mobile number
// places them in, with suggested city names; the round of the user's own city; the round of
// people skipped twice; and a round made for chosen people.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/labels/person_city.h"
#include "people/labels/round_skip.h"
#include "people/places/area_code_index.h"

namespace plimsy {

struct CityRoundPerson {
    std::string personID;
    std::string displayName;
    std::string number;    // the placing number, in display form
    std::string areaCode;  // its three digits
    bool placed = false;
    std::optional<DayNumber> lastInTouch{};
    std::set<std::string> addresses{};

    const std::string& id() const { return personID; }
    RoundNews news() const { return RoundNews{lastInTouch, addresses}; }
    bool operator==(const CityRoundPerson&) const = default;
};

struct CityRound {
    AreaCodeIndex::Area area;
    std::vector<CityRoundPerson> people;
    std::vector<std::string> suggestions;  // at most CityPull::suggestionCount, each once
    std::optional<std::string> ownCity{};  // the user's own city, cleaned, for that round only

    // "own:" + the city key of ownCity, else the area's id.
    std::string id() const;
    // ownCity; else a metro's main city, or a statewide round's first suggestion.
    std::optional<std::string> rightCity() const;
    // The suggestions other than rightCity (canonically equal texts are the same), in order.
    std::vector<std::string> edgeCities() const;
    bool isStatewide() const;
    // ownCity, else the statewide entry's state or the metro's city.
    std::string placeName() const;
    bool operator==(const CityRound&) const = default;
};

namespace CityPull {

inline constexpr std::int64_t threshold = 8;       // the least people of an area round
inline constexpr std::int64_t maxRounds = 3;       // the most area rounds
inline constexpr std::size_t suggestionCount = 6;  // the most suggestions of a round
// The round id under which answers given in the skipped round are logged.
inline constexpr std::string_view skippedRoundID = "skipped:city";

// A city name to the number of people who have it; the rounds count canonically equal spellings
// as one name, under its composed (NFC) form.
using CityCounts = std::map<std::string, std::int64_t>;

// Placed people first; then people in touch before those never in touch, the later day
// first; other ties keep their order.
std::vector<CityRoundPerson> order(std::vector<CityRoundPerson> people);
// The counted names (most people first, then name), then the area's towns; a metro's own city
// and repeats passed over; at most suggestionCount.
std::vector<std::string> suggestions(const AreaCodeIndex::Area& area, const CityCounts& counts);

// The rounds of the areas with the most city-less people (at least `threshold`, at most
// `maxRounds` rounds; none for a negative maximum); ties by area id.
std::vector<CityRound> rounds(const std::vector<CityCandidate>& candidates, const AreaCodeIndex& index,
                              std::int64_t threshold = CityPull::threshold,
                              std::int64_t maxRounds = CityPull::maxRounds);
// The own round's id, then the id of every area holding a city-less placeable candidate.
std::vector<std::string> roundIDs(const std::vector<CityCandidate>& candidates, const CityRound* ownRound,
                                  const AreaCodeIndex& index);
// The round of the user's own city: its area from the city, else from the user's own phones;
// nothing without an area or without city-less people there.
std::optional<CityRound> ownCityRound(std::string_view myCity, const std::vector<CityCandidate>& candidates,
                                      const std::vector<LabeledPhone>& ownPhones, const AreaCodeIndex& index);
// The people skipped into the bucket of their round (their area's, or the own round's) with
// no news since, in one round labelled with the area most of them come from; those skipped
// again in this round last.
std::optional<CityRound> skippedRound(const std::vector<CityCandidate>& candidates,
                                      const RoundHistory& history, const CityRound* ownRound,
                                      const AreaCodeIndex& index);
// A round of the chosen people without a city, labelled with the area most of them are in.
std::optional<CityRound> round(const std::vector<std::string>& chosen,
                               const std::vector<CityCandidate>& candidates, const AreaCodeIndex& index);

}  // namespace CityPull

}  // namespace plimsy
