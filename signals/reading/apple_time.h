// The one time type of every local read: whole microseconds since 2001-01-01 00:00 UTC.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"

namespace plimsy {

struct AppleTime {
    std::int64_t micros = 0;

    constexpr AppleTime() = default;
    constexpr explicit AppleTime(std::int64_t micros) : micros(micros) {}

    // Seconds since the reference date times 1,000,000, rounded half to even. Nothing when
    // the product is not finite or does not fit a signed 64-bit integer.
    static std::optional<AppleTime> fromSeconds(double secondsSinceReference);
    static std::optional<AppleTime> fromDate(Date date);
    // A Messages "date" value: above 1,000,000,000,000 it is nanoseconds, else seconds.
    // The caller skips the value 0, which means "no time".
    static std::optional<AppleTime> fromMessagesDate(double value);

    Date date() const;
    // Whole days since 2001-01-01 UTC, rounded towards minus infinity.
    std::int64_t dayNumber() const;
    // The UTC calendar day, "%04lld-%02lld-%02lld".
    std::string isoDay() const;

    auto operator<=>(const AppleTime&) const = default;
};

}  // namespace plimsy
