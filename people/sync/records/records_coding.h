// Reading helpers shared by the sync record coders. Include from .cpp files only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "people/sync/sync_coding.h"

namespace plimsy::recordscoding {

using synccoding::Json;

// An optional key: a missing key and an explicit null both read as absent.
template <class Read>
auto maybeField(const Json& object, const char* key, Read read) -> std::optional<decltype(read(object))> {
    const Json* value = synccoding::member(object, key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    return read(*value);
}

inline std::string stringOf(const Json& value) {
    return synccoding::asString(value);
}

inline std::vector<std::string> stringList(const Json& value) {
    return synccoding::asArray(value, [](const Json& element) { return synccoding::asString(element); });
}

template <class T>
std::vector<T> recordList(const Json& value) {
    return synccoding::asArray(value, synccoding::as<T>);
}

template <class T>
Json jsonList(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& value : values) out.push_back(value);
    return out;
}

}  // namespace plimsy::recordscoding
