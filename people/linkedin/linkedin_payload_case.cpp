/*
 * Writes and reads an enumeration case as a JSON object whose single known key names the case.
 * read reports the case by its position in the caller's name list, so that list and the carries
 * callback must agree on order.
 */
#include "people/linkedin/linkedin_payload_case.h"

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy::linkedincase {

void write(nlohmann::json& out, std::string_view name, const std::optional<std::string>& payload) {
    nlohmann::json body = nlohmann::json::object();
    if (payload) body["_0"] = *payload;
    out = nlohmann::json::object();
    out[std::string(name)] = std::move(body);
}

Found read(const nlohmann::json& json, std::initializer_list<std::string_view> names,
           bool (*carries)(std::size_t index)) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    Found found;
    const nlohmann::json* body = nullptr;
    int count = 0;
    std::size_t index = 0;
    for (std::string_view name : names) {
        auto it = json.find(std::string(name));
        if (it != json.end()) {
            // With names {a, b}, the object {"b": {"_0": "x"}} gives index 1 and payload "x". Keys
            // outside the list are not looked at.
            found.index = index;
            body = &*it;
            ++count;
        }
        ++index;
    }
    // This check must come before body is used: body is still null when no name matched.
    if (count != 1) throw json::JsonError("Invalid number of keys found, expected one.");
    if (!body->is_object()) throw json::JsonError("json: expected an object");
    if (carries(found.index)) {
        auto payload = body->find("_0");
        if (payload == body->end()) throw json::JsonError("json: missing _0");
        if (!payload->is_string()) throw json::JsonError("json: expected text");
        found.payload = payload->get<std::string>();
    }
    return found;
}

}  // namespace plimsy::linkedincase
