// How a phone label ranks when choosing the number to text: the phone's own rule.
#pragma once

#include <optional>
#include <string>

namespace plimsy::MessageAddress {

// Lower-cased label tested in order, first hit wins: "iphone" 0, "mobile" or "cell" 1, "fax"
// or "pager" 4, "main" 2; anything else, and no or an empty label, 3.
int labelRank(const std::optional<std::string>& label);

// A label ranked above 1 that names a home, work, main, fax, pager or landline number.
bool isLandline(const std::optional<std::string>& label);

}  // namespace plimsy::MessageAddress
