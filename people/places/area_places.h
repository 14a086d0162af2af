// Area places: a state, a metro area or a city that a person can pick to stand for a set of
// area codes, and the catalogue of all of them built from the area-code index and the
// area-code towns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

class AreaCodeIndex;
struct AreaCodeTowns;

struct AreaPlace {
    enum class Kind { state, metro, city };

    Kind kind = Kind::state;
    // "state:" + state key; "metro:" + metro id; "city:" + state key + "|" + city key.
    std::string id;
    std::string name;
    std::optional<std::string> state{};  // the upper-cased state key

    // "Portland, OR" for a city with a state; the name alone otherwise.
    std::string title() const;
    bool operator==(const AreaPlace&) const = default;
};

inline constexpr std::array<AreaPlace::Kind, 3> allAreaPlaceKinds{
    AreaPlace::Kind::state, AreaPlace::Kind::metro, AreaPlace::Kind::city};
// "state", "metro", "city".
std::string_view rawValue(AreaPlace::Kind kind);

class AreaCodePlaces {
public:
    struct Entry {
        AreaPlace place;
        std::vector<std::string> codes;            // geographic, distinct, ascending, never empty here
        std::optional<std::int64_t> population{};  // cities only
        bool operator==(const Entry&) const = default;
    };

    AreaCodePlaces() = default;
    AreaCodePlaces(const AreaCodeIndex& index, const AreaCodeTowns& towns);
    // Built from the bundled index and towns, once on first use (thread-safe), then shared.
    static const AreaCodePlaces& bundled();

    // States and metros by name; cities largest first (no population last), then by title.
    const std::vector<Entry>& states() const { return states_; }
    const std::vector<Entry>& metros() const { return metros_; }
    const std::vector<Entry>& cities() const { return cities_; }
    const std::vector<Entry>& entries(AreaPlace::Kind kind) const;
    // nullptr when no entry has the id; the entry lives as long as this catalogue.
    const Entry* entry(std::string_view id) const;
    // The codes of the entries the places' ids name, each once, ascending.
    std::vector<std::string> codes(const std::vector<AreaPlace>& places) const;

private:
    std::vector<Entry> states_;
    std::vector<Entry> metros_;
    std::vector<Entry> cities_;
    // Where each id's entry stands: its list and its position there.
    std::unordered_map<std::string, std::pair<AreaPlace::Kind, std::size_t>> byID_;
};

// {"kind", "id", "name", "state"?}; "state" is left out when absent, and missing or null reads
// as absent. A kind other than the three fails.
void to_json(nlohmann::json& json, AreaPlace::Kind value);
void from_json(const nlohmann::json& json, AreaPlace::Kind& value);
void to_json(nlohmann::json& json, const AreaPlace& value);
void from_json(const nlohmann::json& json, AreaPlace& value);

}  // namespace plimsy
