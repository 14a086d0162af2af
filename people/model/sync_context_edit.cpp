#include "people/model/sync_context_edit.h"

#include <algorithm>

#include "people/base/json_coding.h"
#include "people/model/context_line.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

SyncContextEdit::SyncContextEdit(std::vector<std::string> keys, const std::optional<std::string>& before,
                                 const std::optional<std::string>& after, Date actedAt, SyncDevice device)
    : keys(std::move(keys)),
      before(ContextLine::clean(before)),
      after(ContextLine::clean(after)),
      actedAt(actedAt),
      device(device) {
    std::sort(this->keys.begin(), this->keys.end());
    id = SyncPersonKey::id(this->keys).value_or("") + "|" + std::string(idSuffix);
}

bool SyncContextEdit::applies(const std::optional<std::string>& current) const {
    return ContextLine::same(before, current);
}

void to_json(nlohmann::json& json, const SyncContextEdit& value) {
    json = nlohmann::json::object();
    json["i"] = value.id;
    json["k"] = value.keys;
    json::putOptional(json, "b", value.before);
    json::putOptional(json, "a", value.after);
    json["at"] = json::wireDate(value.actedAt);
    json["d"] = value.device;
}

void from_json(const nlohmann::json& json, SyncContextEdit& value) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    auto at = json.find("at");
    if (at == json.end() || at->is_null()) throw json::JsonError("json: missing at");
    SyncContextEdit decoded;
    decoded.id = json::getRequired<std::string>(json, "i");
    decoded.keys = json::getRequired<std::vector<std::string>>(json, "k");
    decoded.before = json::getOptional<std::string>(json, "b");
    decoded.after = json::getOptional<std::string>(json, "a");
    decoded.actedAt = json::wireDateFrom(*at);
    decoded.device = json::getRequired<SyncDevice>(json, "d");
    value = std::move(decoded);
}

void to_json(nlohmann::json& json, const SyncMacContextEdit& value) {
    json = nlohmann::json{{"seq", value.seq}, {"edit", value.edit}};
}

void from_json(const nlohmann::json& json, SyncMacContextEdit& value) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    auto seq = json.find("seq");
    if (seq == json.end() || seq->is_null()) throw json::JsonError("json: missing seq");
    if (!seq->is_number_integer()) throw json::JsonError("json: bad value for seq");
    value.seq = seq->get<std::int64_t>();
    value.edit = json::getRequired<SyncContextEdit>(json, "edit");
}

}  // namespace plimsy
