// Strict readers and writers for the sync's JSON records. Include from .cpp files only.
//
// Sync records come from the other device, so a reader takes nothing on trust: a value of the
// wrong JSON type fails (a number is never read as a flag, a flag never as a number, a
// fractional number never as an integer), a missing required key fails, and every failure is
// a json::JsonError that the frame and message decoders turn into their own error.
//
// Records declare their JSON form with people/sync/record_form.h, whose codings read through
// these; the helpers here serve the coders whose form is not a field list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/base/json_coding.h"

namespace plimsy::synccoding {

using json::Json;
using json::JsonError;

// The most nested arrays and objects a sync body may hold. Real bodies stay far below it;
// the limit keeps hostile input from driving recursion in the writers.
inline constexpr int kMaxDepth = 64;
// The longest body text parsed: the largest frame a receiver takes (64 MiB). Whatever comes
// through a frame fits; the limit keeps a decoder from ever building a value from more.
inline constexpr std::size_t kMaxBodyBytes = 67'108'864;

// Parses a body with the depth and size limits, in time linear in its length; throws
// JsonError on bad JSON, bad UTF-8, a key named twice in one object, deep nesting or a text
// above the size limit.
Json parseBody(std::string_view text);

const Json& requireObject(const Json& value);
// The member under `key`, or nullptr when the key is missing. The value must be an object.
const Json* member(const Json& object, const char* key);
const Json& requiredMember(const Json& object, const char* key);

std::int64_t asInt64(const Json& value);
bool asBool(const Json& value);
const std::string& asString(const Json& value);
// The same text as a value, for readers whose result must own it.
std::string asText(const Json& value);
Bytes asBase64(const Json& value);
Date asWireDate(const Json& value);

Json base64(ByteView bytes);

template <class Read>
using ReadResult = std::decay_t<std::invoke_result_t<Read, const Json&>>;

template <class Read>
ReadResult<Read> requiredField(const Json& object, const char* key, Read read) {
    return read(requiredMember(object, key));
}

// Reads a record type through its from_json.
template <class T>
T as(const Json& value) {
    T out{};
    from_json(value, out);
    return out;
}

template <class T>
void putOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

template <class T>
Json array(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& value : values) out.push_back(value);
    return out;
}

}  // namespace plimsy::synccoding
