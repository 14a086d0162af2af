/*
 * Builds a context-line edit with sorted keys and cleaned lines, tests whether it still fits, and
 * defines the JSON forms of the edit and its queued Mac wrapper.
 */
#include "people/model/sync_context_edit.h"

#include <algorithm>

#include "people/model/context_line.h"
#include "people/sync/records/sync_edit_forms.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

SyncContextEdit::SyncContextEdit(std::vector<std::string> keys, const std::optional<std::string>& before,
                                 const std::optional<std::string>& after, Date actedAt, SyncDevice device)
    : keys(std::move(keys)),
      before(ContextLine::clean(before)),
      after(ContextLine::clean(after)),
      actedAt(actedAt),
      device(device) {
    // Sorting comes before the id, so key order cannot change it. The this-> is needed: the bare
    // name is the parameter, already moved from.
    std::sort(this->keys.begin(), this->keys.end());
    id = SyncPersonKey::id(this->keys).value_or("") + "|" + std::string(idSuffix);
}

bool SyncContextEdit::applies(const std::optional<std::string>& current) const {
    return ContextLine::same(before, current);
}

namespace {

const recordform::Form<SyncContextEdit> contextEditForm = textEditForm<SyncContextEdit>();
const recordform::Form<SyncMacContextEdit> macContextEditForm = queuedEditForm<SyncMacContextEdit>();

}  // namespace

PLIMSY_RECORD_JSON(SyncContextEdit, contextEditForm)
PLIMSY_RECORD_JSON(SyncMacContextEdit, macContextEditForm)

}  // namespace plimsy
