#include "signals/reading/apple_time.h"

#include <cmath>
#include <cstdio>

namespace plimsy {

namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000;
// Days from 1970-01-01 to 2001-01-01.
constexpr std::int64_t kReferenceDay1970 = 11'323;
// 2^63 as a double; the rounded product must lie strictly inside (-2^63, 2^63).
constexpr double kLimit = 9223372036854775808.0;

}  // namespace

std::optional<AppleTime> AppleTime::fromSeconds(double secondsSinceReference) {
    double product = std::nearbyint(secondsSinceReference * 1'000'000.0);  // ties to even
    if (!std::isfinite(product) || product >= kLimit || product <= -kLimit) return std::nullopt;
    return AppleTime(static_cast<std::int64_t>(product));
}

std::optional<AppleTime> AppleTime::fromDate(Date date) {
    return fromSeconds(date.sinceReference());
}

std::optional<AppleTime> AppleTime::fromMessagesDate(double value) {
    double seconds = value > 1'000'000'000'000.0 ? value / 1'000'000'000.0 : value;
    return fromSeconds(seconds);
}

Date AppleTime::date() const {
    return Date::sinceReferenceDate(static_cast<double>(micros) / 1'000'000.0);
}

std::int64_t AppleTime::dayNumber() const {
    std::int64_t day = micros / kMicrosPerDay;
    if (micros % kMicrosPerDay < 0) --day;
    return day;
}

std::string AppleTime::isoDay() const {
    CivilDate civil = civilFromDays(dayNumber() + kReferenceDay1970);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(civil.year),
                  static_cast<long long>(civil.month), static_cast<long long>(civil.day));
    return text;
}

}  // namespace plimsy
