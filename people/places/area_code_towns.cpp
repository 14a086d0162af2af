/*
 * Reads and writes the table of towns per area code as JSON, and answers from it the towns and
 * state of one code or the merged towns of several. A town passes through a hand-written pair of
 * functions wrapped as a coding, which nests in the form for a code, which in turn nests in the
 * form for the whole file. Lookups go straight to the ordered map by the exact text of the code.
 */
#include "people/places/area_code_towns.h"

#include <algorithm>
#include <unordered_map>

#include "people/base/json_coding.h"
#include "people/places/area_code_index.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

struct AreaCodeTownsFile {
    std::string schema;
    std::map<std::string, AreaCodeTowns::Code> codes;
};

void writeAreaCodeTown(recordform::Json& out, const AreaCodeTowns::Town& town) {
    // The second element starts as null and is overwritten when a population is known, so a
    // written town has two elements either way.
    out = nlohmann::json::array({town.name, nullptr});
    if (town.population) out[1] = *town.population;
}

// Elements after the second are ignored.
AreaCodeTowns::Town readAreaCodeTown(const recordform::Json& value) {
    if (!value.is_array() || value.empty() || !value[0].is_string()) throw json::JsonError("json: bad town");
    AreaCodeTowns::Town town{value[0].get<std::string>(), std::nullopt};
    if (value.size() > 1 && !value[1].is_null()) {
        // A number with a fraction part fails here, even 1200.0, because it parses as floating
        // point.
        if (!value[1].is_number_integer()) throw json::JsonError("json: bad town population");
        // The parser holds non-negative integers as unsigned. One above INT64_MAX, such as
        // 9223372036854775808, would turn negative in the conversion below, so it is refused.
        if (value[1].is_number_unsigned() &&
            value[1].get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            throw json::JsonError("json: bad town population");
        town.population = value[1].get<std::int64_t>();
    }
    return town;
}

using namespace recordform;

constexpr Coding<AreaCodeTowns::Town> townCoding{&writeAreaCodeTown, &readAreaCodeTown};

const Form<AreaCodeTowns::Code> areaCodeEntryForm{
    {"state", &AreaCodeTowns::Code::state, text},
    {"family", &AreaCodeTowns::Code::family, list<text>},
    {"towns", &AreaCodeTowns::Code::towns, list<townCoding>},
};

const Form<AreaCodeTownsFile> townsFileForm{
    {"schema", &AreaCodeTownsFile::schema, text},
    {"codes", &AreaCodeTownsFile::codes, textMap<nested<areaCodeEntryForm>>},
};

}  // namespace

void to_json(nlohmann::json& json, const AreaCodeTowns::Town& value) {
    writeAreaCodeTown(json, value);
}
void from_json(const nlohmann::json& json, AreaCodeTowns::Town& value) {
    value = readAreaCodeTown(json);
}
PLIMSY_RECORD_JSON(AreaCodeTowns::Code, areaCodeEntryForm)

void to_json(nlohmann::json& json, const AreaCodeTowns& value) {
    townsFileForm.write(json, AreaCodeTownsFile{std::string(AreaCodeTowns::schema), value.codes});
}

void from_json(const nlohmann::json& json, AreaCodeTowns& value) {
    value.codes = townsFileForm.read(json).codes;
}

AreaCodeTowns AreaCodeTowns::decode(std::string_view bytes) {
    // Uses the form directly because from_json drops the schema text that the next line needs.
    AreaCodeTownsFile file = townsFileForm.read(json::decode(bytes));
    if (file.schema != schema) throw AreaTableSchemaError("schema " + file.schema);
    return AreaCodeTowns{std::move(file.codes)};
}

const AreaCodeTowns& AreaCodeTowns::bundled() {
    static const AreaCodeTowns table = [] {
        std::optional<std::string> bytes = places_detail::readResource("area_code_towns.json");
        if (!bytes) return AreaCodeTowns{};
        try {
            return decode(*bytes);
        } catch (const std::exception&) {
            return AreaCodeTowns{};
        }
    }();
    return table;
}

const AreaCodeTowns& AreaCodeTowns::empty() {
    static const AreaCodeTowns table{};
    return table;
}

const std::vector<AreaCodeTowns::Town>& AreaCodeTowns::towns(std::string_view code) const {
    // Static, so the reference returned for an unknown code stays valid after the call.
    static const std::vector<Town> none;
    auto it = codes.find(std::string(code));
    return it == codes.end() ? none : it->second.towns;
}

std::optional<std::string> AreaCodeTowns::state(std::string_view code) const {
    auto it = codes.find(std::string(code));
    if (it == codes.end()) return std::nullopt;
    return it->second.state;
}

std::vector<AreaCodeTowns::Town> AreaCodeTowns::townsForAny(const std::vector<std::string>& wanted) const {
    std::vector<Town> kept;
    // From state and city key to the town's place in `kept`. A code repeated in `wanted` meets its
    // own keys again and changes nothing.
    std::unordered_map<std::string, std::size_t> positionOfKey;
    for (const std::string& code : wanted) {
        auto it = codes.find(code);
        if (it == codes.end()) continue;
        for (const Town& town : it->second.towns) {
            // The state keeps towns of the same name in different states apart.
            std::string key = it->second.state + "|" + cityKey(town.name);
            // kept.size() is the position the town will take if the key is new; for a known key
            // the stored position is left alone.
            auto [slot, isNew] = positionOfKey.try_emplace(std::move(key), kept.size());
            if (isNew) {
                kept.push_back(town);
            } else if (town.population.value_or(-1) > kept[slot->second].population.value_or(-1)) {
                // Overwrites in place, so the town keeps its first-seen position for ties. With -1
                // standing for no population, a town seen with none and then with 500 ends with
                // 500, while a second 500 would not replace the first.
                kept[slot->second] = town;
            }
        }
    }
    // Must be stable, or towns of equal population would lose their first-seen order.
    std::stable_sort(kept.begin(), kept.end(), [](const Town& a, const Town& b) {
        return a.population.value_or(-1) > b.population.value_or(-1);
    });
    return kept;
}

}  // namespace plimsy
