// The number form of the rank check's address-book records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::BenchRank {

// The ASCII digits of the text; eleven digits beginning with "1" lose that "1"; of ten or
// more digits the last ten are kept. No ASCII digit gives nothing.
std::optional<std::string> normPhone(std::string_view text);

}  // namespace plimsy::BenchRank
