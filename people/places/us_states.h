// The names of the two-letter state codes: the fifty states, DC, Puerto Rico and four Canadian
// provinces (56 in all).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::USStates {

// The name of a code, upper-cased first ("il" is Illinois); nothing for any other text.
std::optional<std::string> name(std::string_view code);

}  // namespace plimsy::USStates
