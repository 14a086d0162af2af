/*
 * Describes the two queued edit records as tables of JSON key, field and codec, from which the
 * macros at the end make the to_json and from_json that the header declares.
 */
#include "people/mirror/sync_mac_change.h"

#include "people/sync/records/sync_edit_forms.h"

namespace plimsy {

namespace {

using namespace recordform;

const Form<SyncMacChange> macChangeForm{
    {"seq", &SyncMacChange::seq, integer},
    {"id", &SyncMacChange::id, text},
    {"keys", &SyncMacChange::keys, list<text>},
    {"layer", &SyncMacChange::layer, enumeration<allLayers>},
    {"placement", &SyncMacChange::placement, coded<SyncPlacement>},
    {"actedAt", &SyncMacChange::actedAt, wireDate},
};

const Form<SyncMacEdit> macEditForm = queuedEditForm<SyncMacEdit>();

}  // namespace

PLIMSY_RECORD_JSON(SyncMacChange, macChangeForm)
PLIMSY_RECORD_JSON(SyncMacEdit, macEditForm)

}  // namespace plimsy
