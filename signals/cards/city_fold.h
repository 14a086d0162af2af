// A card's city with its state code: "Helena, MT".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::MacCityFold {

// The two-letter code of a US state or territory, written as its code or its name in any
// case; nothing otherwise.
std::optional<std::string> stateCode(std::string_view state);

// The city trimmed; empty stays empty. A city that already carries a state part after its
// last comma gets that part upper-cased; else a state that folds to a code is added as
// ", " and the code; else the city alone.
std::string withState(std::string_view city, const std::optional<std::string>& state);

}  // namespace plimsy::MacCityFold
