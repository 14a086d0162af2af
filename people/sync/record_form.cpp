/*
 * Holds the JSON steps that record forms are built from: a writer and a reader for each kind of
 * value, plus helpers for objects, arrays and errors. Readers throw on a wrong type instead of
 * converting, and failedAt adds the key to the error on its way out. Tagged values go through
 * readCase, which finds the single case present and its payload.
 */
#include "people/sync/record_form.h"

#include <set>
#include <stdexcept>

#include "people/sync/sync_coding.h"

namespace plimsy::recordform {

namespace detail {

void writeText(Json& out, const std::string& value) {
    out = value;
}

std::string readText(const Json& value) {
    return synccoding::asText(value);
}

void writeInteger(Json& out, const std::int64_t& value) {
    out = value;
}

std::int64_t readInteger(const Json& value) {
    return synccoding::asInt64(value);
}

void writeFlag(Json& out, const bool& value) {
    out = value;
}

bool readFlag(const Json& value) {
    return synccoding::asBool(value);
}

void writeReal(Json& out, const double& value) {
    out = value;
}

double readReal(const Json& value) {
    // Any JSON number will do, so 3 reads as 3.0, while the text "3" is refused.
    if (!value.is_number()) throw json::JsonError("json: expected a number");
    return value.get<double>();
}

void writeWireDate(Json& out, const Date& value) {
    out = json::wireDate(value);
}

Date readWireDate(const Json& value) {
    return synccoding::asWireDate(value);
}

void writeIsoDate(Json& out, const Date& value) {
    out = json::storeDate(value);
}

Date readIsoDate(const Json& value) {
    return json::storeDateFrom(value);
}

void writeBase64(Json& out, const Bytes& value) {
    out = synccoding::base64(value);
}

Bytes readBase64(const Json& value) {
    return synccoding::asBase64(value);
}

void makeObject(Json& out) {
    out = Json::object();
}

void makeArray(Json& out) {
    out = Json::array();
}

void makeNull(Json& out) {
    out = nullptr;
}

// Creates the member as null if the key is absent, so it is meant for writing; member looks a key
// up in a const object.
Json& slot(Json& object, std::string_view key) {
    return object[std::string(key)];
}

// The reference lasts until the array grows again, so fill the element before appending the next.
Json& appended(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

const Json& requireObject(const Json& value) {
    return synccoding::requireObject(value);
}

const Json* member(const Json& object, const char* key) {
    return synccoding::member(object, key);
}

bool isNull(const Json& value) {
    return value.is_null();
}

void missing(const char* key) {
    throw json::JsonError(std::string("json: missing ") + key);
}

// Call it only inside a catch handler, since a bare throw with no current exception ends the
// program. Cutting the prefix lets keys stack up: "json: expected a number" at "connections" and
// then at "linkedIn" becomes "json: linkedIn: connections: expected a number". Other exception
// types pass through unchanged.
void failedAt(const char* key) {
    try {
        throw;
    } catch (const json::JsonError& error) {
        std::string_view reason = error.what();
        if (reason.starts_with("json: ")) reason.remove_prefix(6);
        throw json::JsonError("json: " + std::string(key) + ": " + std::string(reason));
    }
}

void forEachElement(const Json& array, const std::function<void(const Json&)>& each) {
    if (!array.is_array()) throw json::JsonError("json: expected an array");
    for (const Json& element : array) each(element);
}

void forEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& each) {
    synccoding::requireObject(object);
    for (auto it = object.begin(); it != object.end(); ++it) each(it.key(), it.value());
}

void writeRaw(Json& out, std::string_view raw) {
    out = std::string(raw);
}

const std::string& rawText(const Json& value) {
    return synccoding::asString(value);
}

void unknownRaw(const std::string& raw) {
    throw json::JsonError("json: unknown raw value " + raw);
}

void parsed(std::string_view text, const std::function<void(const Json&)>& read) {
    // The reader must not keep references into the value after it returns.
    read(synccoding::parseBody(text));
}

void checkDistinct(const std::vector<const char*>& keys) {
    std::set<std::string_view> seen;
    // A repeated key is a mistake in the form, not in the input, so it throws logic_error and not
    // JsonError.
    for (const char* key : keys)
        if (!seen.insert(key).second) throw std::logic_error(std::string("record form names twice: ") + key);
}

}  // namespace detail

// The index is the position in names, so reordering that list changes what callers get. The
// payload points into the given object, which must outlive the result.
Case readCase(const Json& object, std::initializer_list<std::string_view> names) {
    synccoding::requireObject(object);
    Case found;
    int count = 0;
    std::size_t index = 0;
    for (std::string_view name : names) {
        auto it = object.find(std::string(name));
        if (it != object.end()) {
            found.index = index;
            found.payload = &*it;
            ++count;
        }
        ++index;
    }
    // Must come before the payload is used, which is null when no name matched. Two matching names
    // are refused too; keys outside the list are not counted.
    if (count != 1) throw json::JsonError("Invalid number of keys found, expected one.");
    // Unwraps the inner object: with the name "phone", {"phone": {"_0": 5}} gives 5 as the
    // payload.
    found.payload = &synccoding::requiredMember(synccoding::requireObject(*found.payload), "_0");
    return found;
}

}  // namespace plimsy::recordform
