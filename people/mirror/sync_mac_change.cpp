#include "people/mirror/sync_mac_change.h"

#include "people/sync/record_form.h"

namespace plimsy {

using recordform::Json;

namespace {

using recordform::coded;
using recordform::Form;
using recordform::integer;

const Form<SyncMacChange> macChangeForm{
    {"seq", &SyncMacChange::seq, integer},
    {"id", &SyncMacChange::id, recordform::text},
    {"keys", &SyncMacChange::keys, recordform::list<recordform::text>},
    {"layer", &SyncMacChange::layer, recordform::enumeration<allLayers>},
    {"placement", &SyncMacChange::placement, coded<SyncPlacement>},
    {"actedAt", &SyncMacChange::actedAt, recordform::wireDate},
};

const Form<SyncMacEdit> macEditForm{
    {"seq", &SyncMacEdit::seq, integer},
    {"edit", &SyncMacEdit::edit, coded<SyncLabelEdit>},
};

}  // namespace

void to_json(Json& json, const SyncMacChange& value) {
    macChangeForm.write(json, value);
}
void from_json(const Json& json, SyncMacChange& value) {
    value = macChangeForm.read(json);
}
void to_json(Json& json, const SyncMacEdit& value) {
    macEditForm.write(json, value);
}
void from_json(const Json& json, SyncMacEdit& value) {
    value = macEditForm.read(json);
}

}  // namespace plimsy
