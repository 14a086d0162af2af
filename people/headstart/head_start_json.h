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

// Every reader throws json::JsonError on a missing member or a value of the wrong JSON type.
// Integers must be whole and within the signed 64-bit range (2.0 reads as 2, 2.5 does not).
std::optional<std::int64_t> integerValue(const Json& value);
const Json& requiredMember(const Json& object, const char* key);
std::int64_t requiredInt(const Json& object, const char* key);
bool requiredBool(const Json& object, const char* key);
std::string requiredString(const Json& object, const char* key);
// Missing and null both read as nothing.
std::optional<std::int64_t> optionalInt(const Json& object, const char* key);
std::optional<std::string> optionalString(const Json& object, const char* key);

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
