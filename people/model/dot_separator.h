#pragma once

#include <string_view>

namespace plimsy {

// Joins the parts of a one-line summary: "Family · Inner".
inline constexpr std::string_view kDot = " \u00B7 ";

}  // namespace plimsy
