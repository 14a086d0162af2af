// The people list shown before a phone is paired: every row A to Z under letter bands, or by
// last talked, messages or calls; searched by the rows' folded search texts; rebuilt only when
// the rows' token, the search or the sort changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/firstrun/mac_alone_sort.h"

namespace plimsy {

// A letter band, or a person: the row's position in the rows the list was built from (the
// caller's rows stay as they are while their token does) and its id, so a list of thousands
// never copies a row with its photo.
struct MacAloneItem {
    std::optional<std::string> band;  // the letter of a band
    std::size_t index = 0;            // a person's position in the rows
    std::string rowID;                // a person's row id

    static MacAloneItem bandOf(std::string letter) { return {std::move(letter), 0, {}}; }
    static MacAloneItem person(std::size_t index, std::string id) {
        return {std::nullopt, index, std::move(id)};
    }

    bool isBand() const { return band.has_value(); }
    // "band." and the letter, or the row's id.
    std::string id() const { return band ? "band." + *band : rowID; }

    bool operator==(const MacAloneItem&) const = default;
};

struct MacAloneList {
    static constexpr const char* other = "#";  // names that do not start with a letter

    std::vector<MacAloneItem> items;
    std::int64_t shown = 0;  // people that matched the search

    bool operator==(const MacAloneList&) const = default;

    // "#" for "No name" and for a folded name not starting with an ASCII letter; else that
    // letter in upper case.
    static std::string letter(const MacPersonRow& row);
    static MacAloneList build(const std::vector<MacPersonRow>& rows, const std::string& search,
                              MacAloneSort sort);
};

struct MacAloneListCache {
    std::optional<std::string> token;
    std::string search;
    MacAloneSort sort;
    MacAloneList cached;
    std::int64_t builds = 0;

    // The cached list while the token, the exact search and the sort are the same.
    const MacAloneList& list(const std::vector<MacPersonRow>& rows, const std::string& rowsToken,
                             const std::string& searchText, MacAloneSort sortNow);
};

}  // namespace plimsy
