// The read-only index of United States area codes by place: metros (a named metropolitan area
// with its own codes and towns) and statewide entries (a state's other codes and towns), loaded
// from the resource file "area_codes.json". Also the city key by which names are compared.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

// The city key of a town or city name: folded for case, diacritics and width with no locale,
// its words joined by single spaces. Punctuation stays ("St. Louis" is not "St Louis"); a
// blank name has the empty key. The same text as MemberTag::key.
std::string cityKey(std::string_view name);

class AreaCodeIndex {
public:
    struct Metro {
        std::string id;     // unique within a file; "city:" + id is its area id
        std::string name;   // display name
        std::string city;   // the main city
        std::string state;  // as the file writes it (a two-letter code)
        std::vector<std::string> codes;
        std::vector<std::string> towns;  // besides the main city
        bool operator==(const Metro&) const = default;
    };

    struct Statewide {
        std::string id;     // the state's code; "state:" + id is its area id
        std::string state;  // as the file writes it (the state's name)
        std::vector<std::string> codes;
        std::vector<std::string> towns;
        bool operator==(const Statewide&) const = default;
    };

    // A metro or a statewide entry, carried whole.
    struct Area {
        std::variant<Metro, Statewide> entry;

        bool isMetro() const { return std::holds_alternative<Metro>(entry); }
        bool isStatewide() const { return std::holds_alternative<Statewide>(entry); }
        // nullptr when the area is of the other kind.
        const Metro* metro() const { return std::get_if<Metro>(&entry); }
        const Statewide* statewide() const { return std::get_if<Statewide>(&entry); }
        // "city:" + the metro's id, or "state:" + the statewide entry's id.
        std::string id() const;
        const std::vector<std::string>& codes() const;
        const std::vector<std::string>& towns() const;
        bool operator==(const Area&) const = default;
    };

    AreaCodeIndex() = default;
    AreaCodeIndex(std::string schema, std::vector<std::string> nonGeographic, std::vector<Metro> metros,
                  std::vector<Statewide> statewide);

    // Decodes a file's bytes. Throws json::JsonError when the text is not JSON or a required
    // member is missing or of the wrong type. The schema tag is kept, never checked.
    static AreaCodeIndex decode(std::string_view bytes);
    // The application's index, read once on first use (thread-safe) and shared for the life of
    // the process; empty lists when the file is missing, unreadable or does not decode.
    static const AreaCodeIndex& bundled();

    const std::string& schema() const { return schema_; }
    const std::vector<std::string>& nonGeographic() const { return nonGeographic_; }
    const std::vector<Metro>& metros() const { return metros_; }
    const std::vector<Statewide>& statewide() const { return statewide_; }

    // Exact text: " 800" is not "800".
    bool isNonGeographic(std::string_view code) const;
    // Each lookup gives the first match in file order, metros before statewide entries (for a
    // name: a metro's main city, then metro towns, then statewide towns), or nullptr. The area
    // lives as long as this index. None of them consults the non-geographic list.
    const Area* area(std::string_view code) const;
    const Area* areaForCity(std::string_view city) const;
    // "city:" + a metro id or "state:" + a statewide id, exactly ("metro:..." gives none).
    const Area* areaWithID(std::string_view id) const;

    bool operator==(const AreaCodeIndex& other) const;

private:
    void buildLookups();

    std::string schema_;
    std::vector<std::string> nonGeographic_;
    std::vector<Metro> metros_;
    std::vector<Statewide> statewide_;

    // Derived at construction, each giving exactly what the walk in file order gives.
    std::vector<Area> areas_;  // metros, then statewide entries, in file order
    std::unordered_set<std::string> nonGeographicSet_;
    std::unordered_map<std::string, std::size_t> byCode_;
    std::unordered_map<std::string, std::size_t> byCityKey_;
    std::unordered_map<std::string, std::size_t> byID_;
};

void to_json(nlohmann::json& json, const AreaCodeIndex::Metro& value);
void from_json(const nlohmann::json& json, AreaCodeIndex::Metro& value);
void to_json(nlohmann::json& json, const AreaCodeIndex::Statewide& value);
void from_json(const nlohmann::json& json, AreaCodeIndex::Statewide& value);
// Members "schema", "nonGeographic", "metros", "statewide", all required.
void to_json(nlohmann::json& json, const AreaCodeIndex& value);
void from_json(const nlohmann::json& json, AreaCodeIndex& value);

namespace places_detail {
// The whole bytes of a resource file, or nothing when it is missing or unreadable.
std::optional<std::string> readResource(std::string_view fileName);
// Text compared as canonically equivalent Unicode: its NFC form (ASCII as it stands).
std::string canonical(std::string_view text);
}  // namespace places_detail

}  // namespace plimsy
