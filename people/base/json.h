// The system's JSON rules on top of nlohmann-json:
// keys sorted at every level, "/" never escaped, UTF-8 written as is, whole doubles
// written without a fraction, optional fields left out, closed enums as raw strings,
// payload cases as {"case":{"_0":...}}; small stores date with ISO-8601 text and the
// wire with milliseconds since 1970.
// This header only forward-declares nlohmann::json; include people/base/json_coding.h
// in .cpp files that build or read values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/base/errors.h"

namespace plimsy::json {

using Json = nlohmann::json;

class JsonError : public Error {
public:
    using Error::Error;
};

// Compact text with sorted keys.
std::string encode(const Json& value);
// Two-space indented text with sorted keys, for files people may read.
std::string encodePretty(const Json& value);
// Parses text; throws JsonError on malformed input and on an object that names a key twice
// ("json: duplicate key <key>"), which no writer of this system makes.
Json decode(std::string_view text);

// A whole number in the signed 64-bit range, read as every record form reads one: an integer,
// or a number whose fraction is zero (7.0 is 7). Throws JsonError "json: integer out of range"
// for a whole number past the range (an unsigned one is never wrapped) and "json: expected an
// integer" for anything else (a fraction, text, a flag, null).
std::int64_t integerFrom(const Json& value);

// Wire dates: milliseconds since 1970 (whole numbers written as integers).
Json wireDate(Date date);
// Reads a wire date, fractional milliseconds accepted; throws JsonError otherwise.
Date wireDateFrom(const Json& value);

// Small-store dates: ISO-8601 text.
Json storeDate(Date date);
Date storeDateFrom(const Json& value);

}  // namespace plimsy::json
