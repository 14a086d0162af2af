// The towns behind each United States area code, loaded from the resource file
// "area_code_towns.json" (schema "plimsy-area-code-towns/1"): per code its state, its overlay
// family and its towns, largest first.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/errors.h"

namespace plimsy {

// The bytes decode but name another schema; the message is "schema " and the schema found.
class AreaTableSchemaError : public Error {
public:
    using Error::Error;
};

struct AreaCodeTowns {
    struct Town {
        std::string name;
        std::optional<std::int64_t> population{};
        bool operator==(const Town&) const = default;
    };

    struct Code {
        std::string state;                // as the file writes it (a two-letter code)
        std::vector<std::string> family;  // the codes serving the same place; read by no rule here
        std::vector<Town> towns;          // in file order
        bool operator==(const Code&) const = default;
    };

    static constexpr std::string_view schema = "plimsy-area-code-towns/1";
    // Published for callers that cut a town list; nothing here cuts by it.
    static constexpr std::size_t maxTowns = 40;

    std::map<std::string, Code> codes;

    // Reads a file's bytes. Throws json::JsonError for bytes that are not JSON or do not match
    // the format, AreaTableSchemaError for another schema.
    static AreaCodeTowns decode(std::string_view bytes);
    // The application's table, read once on first use (thread-safe); the empty table, silently,
    // when the file is missing, unreadable, undecodable or of another schema.
    static const AreaCodeTowns& bundled();
    static const AreaCodeTowns& empty();

    // The code's towns in file order; empty for a code not in the table.
    const std::vector<Town>& towns(std::string_view code) const;
    std::optional<std::string> state(std::string_view code) const;
    // The towns of all the codes, one per state and city key, the largest population kept (the
    // first seen on a tie, at its first position); largest first, no population last, ties in
    // first-seen order. Codes not in the table add nothing.
    std::vector<Town> townsForAny(const std::vector<std::string>& codes) const;

    bool operator==(const AreaCodeTowns&) const = default;
};

// A town is the array [name, population or null]; a one-element array has no population.
void to_json(nlohmann::json& json, const AreaCodeTowns::Town& value);
void from_json(const nlohmann::json& json, AreaCodeTowns::Town& value);
void to_json(nlohmann::json& json, const AreaCodeTowns::Code& value);
void from_json(const nlohmann::json& json, AreaCodeTowns::Code& value);
// The whole file: {"schema": ..., "codes": {...}}; reading does not check the schema.
void to_json(nlohmann::json& json, const AreaCodeTowns& value);
void from_json(const nlohmann::json& json, AreaCodeTowns& value);

}  // namespace plimsy
