#include "people/contacts/reach_handle.h"

#include <nlohmann/json.hpp>

#include "people/base/json_coding.h"

namespace plimsy {

std::string_view rawValue(ReachHandle::Kind kind) {
    return kind == ReachHandle::Kind::phone ? "phone" : "email";
}

void to_json(nlohmann::json& out, const ReachHandle& value) {
    out = nlohmann::json::object();
    out["kind"] = rawValue(value.kind);
    json::putOptional(out, "label", value.label);
    out["value"] = value.value;
}

void from_json(const nlohmann::json& in, ReachHandle& value) {
    auto kind = json::getRequired<std::string>(in, "kind");
    if (kind == "phone") {
        value.kind = ReachHandle::Kind::phone;
    } else if (kind == "email") {
        value.kind = ReachHandle::Kind::email;
    } else {
        throw json::JsonError("json: bad value for kind");
    }
    value.label = json::getOptional<std::string>(in, "label");
    value.value = json::getRequired<std::string>(in, "value");
}

}  // namespace plimsy

std::size_t std::hash<plimsy::ReachHandle>::operator()(const plimsy::ReachHandle& value) const noexcept {
    std::size_t seed = std::hash<std::string>{}(value.value);
    std::size_t label = value.label ? std::hash<std::string>{}(*value.label) : 0x2545f491;
    seed ^= label + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed * 2 + (value.kind == plimsy::ReachHandle::Kind::email);
}
