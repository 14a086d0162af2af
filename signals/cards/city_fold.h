// Cities as people write them ("Portland, Oregon", "portland OR", "Portland, OR 97201",
// "Portland") read as a town and an optional US state, folded into a key under which the
// spellings of one place meet, and written back as "Town, ST".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::MacCityFold {

// A city read as its town (as written) and its state code in lower case, if any.
struct CityParts {
    std::string town;
    std::optional<std::string> state;
};

CityParts parse(std::string_view city);
// The folded town without any white space, "|", and the state code or nothing:
// "New York, NY" gives "newyork|ny", "Portland" gives "portland|", "" gives "|".
std::string key(std::string_view city);
// The town part of a key: the text before its first "|" (the whole text without one).
std::string town(std::string_view key);
// Whether a key carries no state (it ends in "|").
bool isStateless(std::string_view key);
// The town, or the town, ", " and the state code in capitals.
std::string label(std::string_view city);
// A card's city joined with its state field: a city that names its own state keeps it; else
// a state field that reads as a state is added; else the trimmed city.
std::string withState(std::string_view city, const std::optional<std::string>& state);
// Whether two cities name the same place: equal keys, or the same non-empty town where at
// least one of the two has no state.
bool same(std::string_view a, std::string_view b);
// Whether a row in the city of `rowKey` passes a filter on `tickedKey`: equal keys, or a
// stateless row key of the same non-empty town. One-sided.
bool matches(std::string_view rowKey, std::string_view tickedKey);

// The state code of one piece of text (a code, a state's name, optionally followed by a ZIP
// code), in lower case; nothing for a ZIP code, a country word or anything else.
std::optional<std::string> readState(std::string_view piece);

}  // namespace plimsy::MacCityFold
