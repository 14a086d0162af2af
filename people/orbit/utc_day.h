// Internal to the orbit rules: the UTC day of a moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "people/base/date.h"

namespace plimsy::orbit_detail {

// Whole days since 1970-01-01 UTC, rounded down. A moment no calendar holds (not a number,
// or beyond the 64-bit day range) is pinned inside the range instead of overflowing.
inline std::int64_t utcDay(Date date) {
    double days = std::floor(date.secondsSince1970 / 86400.0);
    if (std::isnan(days)) return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double high = 9.2e18;  // below 2^63, so the conversion stays defined
    return static_cast<std::int64_t>(std::clamp(days, low, high));
}

}  // namespace plimsy::orbit_detail
