// Readers and writers the reconnect records' JSON forms share. Include from .cpp files only.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/sync/sync_coding.h"

namespace plimsy::reconnectcoding {

using json::Json;
using json::JsonError;

// A raw value of a closed enumeration; any other text fails as corrupted data.
template <class E>
E asRaw(const Json& value, std::optional<E> (*fromRaw)(std::string_view), const char* what) {
    std::optional<E> out = fromRaw(synccoding::asString(value));
    if (!out) throw JsonError(std::string("json: unknown ") + what);
    return *out;
}

template <class E>
std::set<E> asRawSet(const Json& value, std::optional<E> (*fromRaw)(std::string_view), const char* what) {
    if (!value.is_array()) throw JsonError("json: expected an array");
    std::set<E> out;
    for (const Json& element : value) out.insert(asRaw(element, fromRaw, what));
    return out;
}

template <class E>
Json rawArray(const std::set<E>& values) {
    Json out = Json::array();
    for (E value : values) out.push_back(std::string(rawValue(value)));
    return out;
}

}  // namespace plimsy::reconnectcoding
