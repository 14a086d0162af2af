// Full nlohmann-json plus small helpers for coding records. Include from .cpp files only.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "people/base/json.h"

namespace plimsy::json {

// Writes the field only when it has a value, so absent optionals are left out.
template <class T>
void putOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

// Absent and null both read as nothing.
template <class T>
std::optional<T> getOptional(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw JsonError(std::string("json: bad value for ") + key);
    }
}

// A field that must be there; throws JsonError naming the key otherwise.
template <class T>
T getRequired(const Json& object, const char* key) {
    if (!object.is_object()) throw JsonError("json: expected an object");
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) throw JsonError(std::string("json: missing ") + key);
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw JsonError(std::string("json: bad value for ") + key);
    }
}

}  // namespace plimsy::json
