// Internal to the head start: strict readers of JSON members and small text tests shared by
// the bundle, the sealed wrapper and the legacy file. Include from .cpp files only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/json_coding.h"

namespace plimsy::headstart {

using json::Json;

// A whole number within the signed 64-bit range (2.0 reads as 2, 2.5 does not); nothing for
// any other value.
std::optional<std::int64_t> integerValue(const Json& value);
// The member `key` of an object; throws json::JsonError when it is missing or `object` is not
// an object.
const Json& requiredMember(const Json& object, const char* key);

// Parses text as JSON; nothing when it is not JSON.
std::optional<Json> parse(std::string_view text);
// The integer "format" member of a JSON object; nothing when it is missing, null or not an integer.
std::optional<std::int64_t> probeFormat(const Json& value);

// Exactly `length` bytes, each 0-9 or a-f.
bool isLowerHex(std::string_view text, std::size_t length);
// The `count` ASCII digits at `at` as a number; false when the text is shorter or holds
// anything else there.
bool fixedDigits(std::string_view text, std::size_t at, std::size_t count, int& out);
// Days in a month (1-12) of the proleptic Gregorian calendar.
int daysInMonth(std::int64_t year, int month);

}  // namespace plimsy::headstart
