// Full nlohmann-json plus small helpers for coding records. Include from .cpp files only.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "people/base/json.h"

namespace plimsy::json {

// Writes the field only when it has a value, so absent optionals are left out.
template <class T>
void putOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

namespace detail {

// The value under `key` as a T. Integers are read as the record forms read them (integerFrom,
// then the range of T); the failure names the key.
template <class T>
T valueAt(const Json& value, const char* key) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        try {
            const std::int64_t number = integerFrom(value);
            if (!std::in_range<T>(number)) throw JsonError("json: integer out of range");
            return static_cast<T>(number);
        } catch (const JsonError& error) {
            throw JsonError(std::string("json: ") + key + ": " + (error.what() + 6));  // past "json: "
        }
    } else {
        try {
            return value.template get<T>();
        } catch (const nlohmann::json::exception&) {
            throw JsonError(std::string("json: bad value for ") + key);
        }
    }
}

}  // namespace detail

// Absent and null both read as nothing.
template <class T>
std::optional<T> getOptional(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return detail::valueAt<T>(*it, key);
}

// A field that must be there; throws JsonError naming the key otherwise. Null is not a value
// of the type, as in the record forms.
template <class T>
T getRequired(const Json& object, const char* key) {
    if (!object.is_object()) throw JsonError("json: expected an object");
    auto it = object.find(key);
    if (it == object.end()) throw JsonError(std::string("json: missing ") + key);
    return detail::valueAt<T>(*it, key);
}

}  // namespace plimsy::json
