// The two text orders of the place rules: plain order (the scalars of the canonically composed
// texts, no locale, case counts) and the user's localized case-insensitive order.
#pragma once

#include <string_view>

namespace plimsy::placetext {

bool plainBefore(std::string_view a, std::string_view b);
// The user's locale's collation at secondary strength: case ignored, accents weighed.
bool localizedCaseInsensitiveBefore(std::string_view a, std::string_view b);

}  // namespace plimsy::placetext
