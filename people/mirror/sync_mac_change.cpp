#include "people/mirror/sync_mac_change.h"

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

void to_json(Json& json, const SyncMacChange& value) {
    json = Json::object();
    json["seq"] = value.seq;
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["layer"] = value.layer;
    if (value.placement) json["placement"] = *value.placement;
    json["actedAt"] = json::wireDate(value.actedAt);
}

void from_json(const Json& json, SyncMacChange& value) {
    value.seq = requiredField(json, "seq", asInt64);
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.layer = requiredField(json, "layer", as<Layer>);
    value.placement = optionalField(json, "placement", as<SyncPlacement>);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
}

void to_json(Json& json, const SyncMacEdit& value) {
    json = Json::object();
    json["seq"] = value.seq;
    json["edit"] = value.edit;
}

void from_json(const Json& json, SyncMacEdit& value) {
    value.seq = requiredField(json, "seq", asInt64);
    value.edit = requiredField(json, "edit", as<SyncLabelEdit>);
}

}  // namespace plimsy
