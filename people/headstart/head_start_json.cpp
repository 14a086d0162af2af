/*
 * Strict readers that answer with nothing or false when the input does not fit; requiredMember is
 * the exception and throws. probeFormat relies on integerValue, so a format written as 2.0 counts
 * as 2. daysInMonth does no checking and leaves the month's range to its caller.
 */
#include "people/headstart/head_start_json.h"

#include <cmath>
#include <limits>

namespace plimsy::headstart {

std::optional<std::int64_t> integerValue(const Json& value) {
    // is_number_integer is also true for unsigned values, so these are excluded here and get their
    // own range check next.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        std::uint64_t number = value.get<std::uint64_t>();
        // 9223372036854775808, one past the signed maximum, would turn negative in the cast.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // -2^63 is exact in a double; 2^63 is the first value out of range.
        if (!std::isfinite(number) || number != std::trunc(number) || number < -9223372036854775808.0 ||
            number >= 9223372036854775808.0)
            return std::nullopt;
        // The range test above has to come first: converting a double that does not fit is
        // undefined behaviour.
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

const Json& requiredMember(const Json& object, const char* key) {
    if (!object.is_object()) throw json::JsonError("json: expected an object");
    auto found = object.find(key);
    // Only absence throws; a member that is present but null is returned as it is.
    if (found == object.end()) throw json::JsonError(std::string("json: missing ") + key);
    return *found;
}

std::optional<Json> parse(std::string_view text) {
    try {
        return json::decode(text);
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> probeFormat(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    auto found = value.find("format");
    if (found == value.end() || found->is_null()) return std::nullopt;
    return integerValue(*found);
}

bool isLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool fixedDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    // Written only on success, so a failed call leaves the caller's value alone. "07" gives 0,
    // then 0 * 10 + 7 = 7. The count must be small enough for an int; nine digits fit in 32 bits.
    out = value;
    return true;
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not: it divides by 100 but not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace plimsy::headstart
