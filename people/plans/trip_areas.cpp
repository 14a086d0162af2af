/*
 * Reads the shipped trip areas and turns typed text into a place with a state and area codes. Area
 * files go through read(), which bundled() calls once; typed text goes through TripPlace::city(),
 * which parses it and asks a TripCityCodes table for the rest. Town names are matched by cityKey
 * and states by upper-cased text, so both sides of a comparison must be converted the same way.
 * Where several entries match, the first in list order wins, so the order of the file or catalogue
 * decides the result.
 */
#include "people/plans/trip_areas.h"

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/base/unicode.h"
#include "people/places/area_code_index.h"
#include "people/places/area_places.h"
#include "people/places/town_areas.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace tripareas_detail {

using namespace recordform;

// Ties each JSON key to its member; fileForm nests this form, so an area inside a file follows the
// same definition.
const Form<TripArea> tripAreaForm{
    {"id", &TripArea::id, text},
    {"name", &TripArea::name, text},
    {"inName", &TripArea::inName, text},
    {"planName", &TripArea::planName, text},
    {"state", &TripArea::state, text},
    {"cities", &TripArea::cities, list<text>},
    {"codes", &TripArea::codes, list<text>},
};

struct TripAreaFile {
    std::string schema;
    std::vector<TripArea> areas;
};

const Form<TripAreaFile> fileForm{
    {"schema", &TripAreaFile::schema, text},
    {"areas", &TripAreaFile::areas, list<nested<tripAreaForm>>},
};

bool sameState(std::string_view a, std::string_view b) {
    return unicode::uppercased(a) == unicode::uppercased(b);
}

}  // namespace tripareas_detail

PLIMSY_RECORD_JSON(TripArea, tripareas_detail::tripAreaForm)

namespace TripAreas {

std::vector<TripArea> read(std::string_view bytes) {
    try {
        tripareas_detail::TripAreaFile file = tripareas_detail::fileForm.read(json::decode(bytes));
        // Checked only after the whole file has been read, so a different schema ends in the same
        // empty list as bytes that fail to decode.
        if (file.schema != schema) return {};
        // A member of a local would be copied on return without the explicit move.
        return std::move(file.areas);
    } catch (const std::exception&) {
        return {};
    }
}

const std::vector<TripArea>& bundled() {
    static const std::vector<TripArea> areas = [] {
        std::optional<std::string> bytes = places_detail::readResource("trip_areas.json");
        return bytes ? read(*bytes) : std::vector<TripArea>{};
    }();
    return areas;
}

std::optional<TripArea> areaForTown(std::string_view town, const std::optional<std::string>& state,
                                    const std::vector<TripArea>& areas) {
    std::string key = cityKey(town);
    for (const TripArea& area : areas) {
        // Without a state no area is skipped, so a town listed in two areas goes to the earlier
        // one.
        if (state && !tripareas_detail::sameState(area.state, *state)) continue;
        for (const std::string& city : area.cities)
            if (cityKey(city) == key) return area;
    }
    return std::nullopt;
}

}  // namespace TripAreas

TripCityCodes::TripCityCodes(const AreaCodePlaces& places) {
    // Appending keeps catalogue order, which lookup() relies on when it takes the front entry.
    for (const AreaCodePlaces::Entry& entry : places.cities())
        byName_[cityKey(entry.place.name)].push_back({entry.place.state, entry.codes});
}

std::optional<TripCityCodes::Entry> TripCityCodes::lookup(std::string_view city,
                                                          const std::optional<std::string>& state) const {
    auto found = byName_.find(cityKey(city));
    if (found == byName_.end() || found->second.empty()) return std::nullopt;
    if (!state) return found->second.front();
    for (const Entry& entry : found->second)
        if (entry.state && tripareas_detail::sameState(*entry.state, *state)) return entry;
    return std::nullopt;
}

std::optional<TripPlace> TripPlace::city(std::string_view text, const TripCityCodes& table) {
    TownAreas::ParsedTown town = TownAreas::parse(text);
    if (town.name.empty()) return std::nullopt;
    std::optional<TripCityCodes::Entry> found = table.lookup(town.name, town.state);
    City city{town.name, std::nullopt, {}};
    // A typed state wins over the table: for Springfield with state IL and only an MO entry,
    // lookup() finds nothing, the state stays IL and the codes stay empty.
    if (town.state) {
        city.state = town.state;
        if (found) city.codes = found->codes;
    } else if (found) {
        city.state = found->state;
        city.codes = found->codes;
    }
    return TripPlace(std::move(city));
}

std::string TripPlace::id() const {
    if (const TripArea* a = area()) return "area:" + a->id;
    // place_ holds either an area or a city, so typedCity() is set whenever area() is null.
    const City& c = *typedCity();
    return "city:" + cityKey(c.name) + "|" + c.state.value_or("");
}

const std::string& TripPlace::name() const {
    // Both branches name a stored string, so the returned reference points into this place and
    // must not outlive it.
    return area() ? area()->name : typedCity()->name;
}

const std::string& TripPlace::inName() const {
    return area() ? area()->inName : typedCity()->name;
}

const std::string& TripPlace::planName() const {
    return area() ? area()->planName : typedCity()->name;
}

std::optional<std::string> TripPlace::state() const {
    if (const TripArea* a = area()) return a->state;
    return typedCity()->state;
}

std::vector<std::string> TripPlace::cities() const {
    if (const TripArea* a = area()) return a->cities;
    return {typedCity()->name};
}

const std::vector<std::string>& TripPlace::codes() const {
    return area() ? area()->codes : typedCity()->codes;
}

}  // namespace plimsy
