// Locale-aware whole numbers for interface lines ("1,234" in en_US, "1.234" in de_DE).
#pragma once

#include <cstdint>
#include <string>

namespace plimsy {

// The number with the locale's digit grouping; an empty locale means the user's current one.
std::string formatWholeNumber(std::int64_t value, const std::string& locale = {});
// The number rounded to exactly `fractionDigits` decimals in the locale's style ("2.3", "2,3").
std::string formatDecimal(double value, int fractionDigits, const std::string& locale = {});

}  // namespace plimsy
