// The values with which the people store keeps and hands out cities: a person's stored city and
// where it came from, per-city head counts, and the candidate record that city rounds and
// tag-people rounds are built from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/labels/round_skip.h"
#include "people/model/contact_record.h"
#include "people/model/signal_totals.h"

namespace plimsy {

// Where a person's city came from: "card", "round", "manual".
enum class CitySource { card, round, manual };
inline constexpr std::array<CitySource, 3> allCitySources{CitySource::card, CitySource::round,
                                                          CitySource::manual};
std::string_view rawValue(CitySource source);
std::optional<CitySource> citySourceFromRaw(std::string_view raw);

// How a known-through link was made: "manual" only.
enum class LinkSource { manual };
inline constexpr std::array<LinkSource, 1> allLinkSources{LinkSource::manual};
std::string_view rawValue(LinkSource source);
std::optional<LinkSource> linkSourceFromRaw(std::string_view raw);

// The city stored for one person, in the label rule's form.
struct PersonCity {
    std::string city;
    CitySource source = CitySource::manual;
    Date setAt{};
    bool operator==(const PersonCity&) const = default;
};

// A city text, exactly as stored, with a head count; identified by the text.
struct CityCount {
    std::string city;
    std::int64_t people = 0;
    const std::string& id() const { return city; }
    bool operator==(const CityCount&) const = default;
};

// One person as city rounds and tag-people rounds see them.
struct CityCandidate {
    std::string personID;
    std::string displayName;
    std::vector<LabeledPhone> phones;
    std::optional<PersonCity> city{};
    std::optional<std::string> preferred{};  // the number the store would text, if a number
    bool placed = false;
    std::optional<DayNumber> lastInTouch{};
    std::set<std::string> addresses{};  // address keys: "phone:…", "email:…"
    std::optional<DayNumber> lastMessaged{};

    // lastInTouch and addresses, nothing else.
    RoundNews news() const { return RoundNews{lastInTouch, addresses}; }
    bool operator==(const CityCandidate&) const = default;
};

// {"city", "source" (raw text), "setAt" (ISO-8601 text)}, all required.
void to_json(nlohmann::json& json, CitySource value);
void from_json(const nlohmann::json& json, CitySource& value);
void to_json(nlohmann::json& json, const PersonCity& value);
void from_json(const nlohmann::json& json, PersonCity& value);
// {"city", "people"}, both required.
void to_json(nlohmann::json& json, const CityCount& value);
void from_json(const nlohmann::json& json, CityCount& value);

}  // namespace plimsy
