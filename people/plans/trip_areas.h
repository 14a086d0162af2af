// The places a trip is planned for: the named trip areas shipped in "trip_areas.json" (a region
// of one state with its cities and area codes), a single city the user types, resolved to a state
// and that city's area codes, and TripPlace, which stands for either. Immutable values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

class AreaCodePlaces;

struct TripArea {
    std::string id;
    std::string name;  // display texts, passed on as the file gives them
    std::string inName;
    std::string planName;
    std::string state;                // compared without regard to case
    std::vector<std::string> cities;  // in file order
    std::vector<std::string> codes;   // in file order

    bool operator==(const TripArea&) const = default;
};

// All seven keys required, other keys ignored; json::JsonError otherwise.
void to_json(nlohmann::json& json, const TripArea& area);
void from_json(const nlohmann::json& json, TripArea& area);

namespace TripAreas {

inline constexpr std::string_view schema = "plimsy-trip-areas/1";

// The areas of a trip-area file's bytes, in file order: none when the text is not JSON, any
// member is missing or of the wrong type (one bad area refuses the whole file) or the schema
// is another.
std::vector<TripArea> read(std::string_view bytes);
// The areas of the application's "trip_areas.json", read once on first use (thread-safe) and
// kept for the life of the process; none when the file is missing or read() refuses it.
const std::vector<TripArea>& bundled();

// The first area, in list order, with a city of the town's city key; with a state, areas of
// other states (compared upper-cased) are skipped. Nothing when none matches.
std::optional<TripArea> areaForTown(std::string_view town, const std::optional<std::string>& state,
                                    const std::vector<TripArea>& areas);

}  // namespace TripAreas

// The city table of typed cities: each city key of the area places' cities with the (state,
// codes) of every city of that key, in the order the catalogue lists them.
class TripCityCodes {
public:
    struct Entry {
        std::optional<std::string> state;
        std::vector<std::string> codes;
        bool operator==(const Entry&) const = default;
    };

    TripCityCodes() = default;
    // From the `cities` list of the catalogue only.
    explicit TripCityCodes(const AreaCodePlaces& places);

    // The first entry under the city's key; with a state, the first entry whose state matches it
    // upper-cased (entries without a state never match). Nothing when none does.
    std::optional<Entry> lookup(std::string_view city, const std::optional<std::string>& state) const;

    const std::map<std::string, std::vector<Entry>>& byName() const { return byName_; }

private:
    std::map<std::string, std::vector<Entry>> byName_;
};

// A trip area, or one typed city.
class TripPlace {
public:
    struct City {
        std::string name;
        std::optional<std::string> state;
        std::vector<std::string> codes;
        bool operator==(const City&) const = default;
    };

    explicit TripPlace(TripArea area) : place_(std::move(area)) {}
    explicit TripPlace(City city) : place_(std::move(city)) {}

    // The city place of a typed text ("Boulder", "Springfield IL"), or nothing when it holds no
    // town. A typed state stands as typed, with the codes the table has for the city in that
    // state (none when it has none); without one, the state and codes of the city's first entry.
    static std::optional<TripPlace> city(std::string_view text, const TripCityCodes& table);

    const TripArea* area() const { return std::get_if<TripArea>(&place_); }
    const City* typedCity() const { return std::get_if<City>(&place_); }

    // "area:" and the area's id, or "city:", the city key of the name, "|" and the state as it
    // stands (nothing when absent).
    std::string id() const;
    const std::string& name() const;
    const std::string& inName() const;
    const std::string& planName() const;
    std::optional<std::string> state() const;
    std::vector<std::string> cities() const;
    const std::vector<std::string>& codes() const;

    bool operator==(const TripPlace&) const = default;

private:
    std::variant<TripArea, City> place_;
};

}  // namespace plimsy
