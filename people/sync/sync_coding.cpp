#include "people/sync/sync_coding.h"

#include <algorithm>
#include <cmath>

namespace plimsy::synccoding {

namespace {

// The deepest nesting of arrays and objects in `text`, counted in one pass; stops counting once
// past `limit`. Brackets inside strings do not count. On text that is not JSON the answer may
// be anything: the parser refuses such text anyway.
int nestingOf(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                if (deepest > limit) return deepest;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace

Json parseBody(std::string_view text) {
    if (text.size() > kMaxBodyBytes) throw JsonError("json: body too large");
    // Depth is checked before parsing rather than through the parser's callback, which costs
    // time growing with the square of the values in some versions of the library.
    if (nestingOf(text, kMaxDepth) > kMaxDepth) throw JsonError("json: nested too deeply");
    return json::decode(text);
}

const Json& requireObject(const Json& value) {
    if (!value.is_object()) throw JsonError("json: expected an object");
    return value;
}

const Json* member(const Json& object, const char* key) {
    requireObject(object);
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& requiredMember(const Json& object, const char* key) {
    if (const Json* value = member(object, key)) return *value;
    throw JsonError(std::string("json: missing ") + key);
}

std::int64_t asInt64(const Json& value) {
    return json::integerFrom(value);
}

bool asBool(const Json& value) {
    if (!value.is_boolean()) throw JsonError("json: expected true or false");
    return value.get<bool>();
}

const std::string& asString(const Json& value) {
    if (!value.is_string()) throw JsonError("json: expected text");
    return value.get_ref<const std::string&>();
}

std::string asText(const Json& value) {
    return asString(value);
}

Bytes asBase64(const Json& value) {
    Bytes out;
    if (!base64Decode(asString(value), out)) throw JsonError("json: bad base64");
    return out;
}

Date asWireDate(const Json& value) {
    Date date = json::wireDateFrom(value);
    // A date must also write back: near the largest double, seconds times 1000 overflow.
    if (!std::isfinite(date.secondsSince1970) || !std::isfinite(date.millisecondsSince1970()))
        throw JsonError("json: date out of range");
    return date;
}

Json base64(ByteView bytes) {
    return Json(base64Encode(bytes));
}

}  // namespace plimsy::synccoding
