#include "people/model/person_context.h"

#include "people/base/json_coding.h"

namespace plimsy {

void to_json(nlohmann::json& json, const PersonContext& value) {
    json = nlohmann::json{{"text", value.text}, {"setAt", json::storeDate(value.setAt)}};
}

void from_json(const nlohmann::json& json, PersonContext& value) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    auto setAt = json.find("setAt");
    if (setAt == json.end() || setAt->is_null()) throw json::JsonError("json: missing setAt");
    value.text = json::getRequired<std::string>(json, "text");
    value.setAt = json::storeDateFrom(*setAt);
}

std::optional<std::string> ContextRepository::context(const std::string& personID) {
    auto all = contexts();
    auto found = all.find(personID);
    if (found == all.end()) return std::nullopt;
    return found->second.text;
}

}  // namespace plimsy
