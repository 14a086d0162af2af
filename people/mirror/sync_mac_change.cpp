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

PLIMSY_RECORD_JSON(SyncMacChange, macChangeForm)
PLIMSY_RECORD_JSON(SyncMacEdit, macEditForm)

}  // namespace plimsy
