/*
 * Gives city and link sources their text forms and ties the city records to their JSON keys. The
 * text from rawValue is the single source for parsing a city source, which compares against it
 * instead of holding a second list of names.
 */
#include "people/labels/person_city.h"

#include "people/base/json_coding.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(CitySource source) {
    switch (source) {
        case CitySource::card:
            return "card";
        case CitySource::round:
            return "round";
        case CitySource::manual:
            return "manual";
    }
    // Reached only by a value outside the enumeration, since each named case returns above.
    return "manual";
}

std::optional<CitySource> citySourceFromRaw(std::string_view raw) {
    // A new source is recognised only once it is in allCitySources, the same list the JSON form
    // uses.
    for (CitySource source : allCitySources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

// The argument is ignored because the enumeration has a single case.
std::string_view rawValue(LinkSource) {
    return "manual";
}

std::optional<LinkSource> linkSourceFromRaw(std::string_view raw) {
    if (raw == "manual") return LinkSource::manual;
    return std::nullopt;
}

namespace {

using namespace recordform;

const Form<PersonCity> personCityForm{
    {"city", &PersonCity::city, text},
    {"source", &PersonCity::source, enumeration<allCitySources>},
    {"setAt", &PersonCity::setAt, isoDate},
};

const Form<CityCount> cityCountForm{
    {"city", &CityCount::city, text},
    {"people", &CityCount::people, integer},
};

}  // namespace

void to_json(nlohmann::json& json, CitySource value) {
    json = std::string(rawValue(value));
}

void from_json(const nlohmann::json& json, CitySource& value) {
    value = enumeration<allCitySources>.read(json);
}

PLIMSY_RECORD_JSON(PersonCity, personCityForm)
PLIMSY_RECORD_JSON(CityCount, cityCountForm)

}  // namespace plimsy
