// One person as every page of the Mac shows them: built by the people join from a group of
// cards on this computer and the phone people matched to it, or from one phone person alone.
// Rebuilt on every load and never stored. Plain value; any thread may use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "signals/cards/mac_line.h"
#include "signals/cards/mac_person_details.h"

namespace plimsy {

struct MacPersonRow {
    // Whether the row comes from a card group on this Mac or from a person only the phone knows.
    enum class Source { mac, phoneOnly };

    std::string id;                 // the smallest of `keys`; empty without keys
    std::vector<std::string> keys;  // salted handle keys, ascending
    std::string name;               // never empty once built: "No name" stands in
    std::string firstName;
    std::string company;
    std::string cardCity;
    std::optional<std::string> phoneCity;  // never the empty text
    std::vector<std::string> tags;
    std::vector<std::string> crews;
    std::vector<std::string> crewIDs;  // position by position with `crews`
    Source source = Source::mac;
    std::vector<MacLine> lines;  // one per placed or pending Type, in Type order
    bool deferred = false;
    std::optional<std::string> lastDay;  // "yyyy-mm-dd"
    std::optional<Date> lastAt;
    std::int64_t msgs90d = 0;
    std::int64_t msgsTotal = 0;
    std::int64_t callsTotal = 0;
    std::string searchKey;  // folded name, company, cities, tags and context
    std::string sortName;   // folded name
    MacPersonDetails details;
    bool onIPhone = false;
    std::optional<Date> addedAt;
    std::optional<std::string> context;

    // What the constructor takes; `city` fills `cardCity`.
    struct Made {
        std::string id;
        std::vector<std::string> keys;
        std::string name;
        std::string firstName;
        std::string company;
        std::string city;
        std::optional<std::string> phoneCity;
        std::vector<std::string> tags;
        std::vector<std::string> crews;
        std::vector<std::string> crewIDs;
        Source source = Source::mac;
        std::vector<MacLine> lines;
        bool deferred = false;
        std::optional<std::string> lastDay;
        std::int64_t msgs90d = 0;
        std::int64_t msgsTotal = 0;
    };

    // An empty row, for callers that fill the fields themselves.
    MacPersonRow() = default;
    // Stores no empty phone city, sorts the lines into Type order (stable) and builds the
    // search key and sort name. lastAt, addedAt and context stay absent, callsTotal 0,
    // details empty and onIPhone false.
    explicit MacPersonRow(Made made);

    // Case- and diacritic-insensitive, without a locale: the folding of names and searches.
    static std::string fold(std::string_view text);

    // The first line of the Type.
    std::optional<MacLine> line(Layer layer) const;
    // The phone's city when there is one, else the card's.
    const std::string& city() const { return phoneCity ? *phoneCity : cardCity; }
    // Both cities known and different once trimmed of spaces and tabs and folded.
    bool citiesDiffer() const;
    // The Types without a line, in Type order.
    std::vector<Layer> missingLayers() const;
    // No line has a ring (also when there are no lines).
    bool isUnplaced() const;
    // No lines, or some line without a ring.
    bool needsPlacing() const;

    // The context line cleaned (none when nothing is left) and the search key rebuilt.
    void setContext(const std::optional<std::string>& text);
    // A copy with new tags, phone city and crews ((id, name) pairs, sorted by name as a file
    // browser sorts); the context stays.
    MacPersonRow relabelled(std::vector<std::string> tags, const std::optional<std::string>& phoneCity,
                            std::vector<std::pair<std::string, std::string>> crews) const;

    bool operator==(const MacPersonRow&) const = default;

private:
    void rebuildSearch();
};

}  // namespace plimsy
