// Person-name folding: case- and diacritic-insensitive in the locale "en_US_POSIX". Names of
// people are compared this way (namesakes, LinkedIn name keys, the people search); town names
// never are (they use the city key).
#pragma once

#include <string>
#include <string_view>

namespace plimsy::PersonNameFold {

// Folded, nothing trimmed.
std::string folded(std::string_view name);
// Folded, then white space and line breaks trimmed at both ends.
std::string key(std::string_view name);

}  // namespace plimsy::PersonNameFold
