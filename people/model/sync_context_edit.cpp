#include "people/model/sync_context_edit.h"

#include <algorithm>

#include "people/model/context_line.h"
#include "people/sync/record_form.h"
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

namespace {

using recordform::Form;
using recordform::text;

const Form<SyncContextEdit> contextEditForm{
    {"i", &SyncContextEdit::id, text},
    {"k", &SyncContextEdit::keys, recordform::list<text>},
    {"b", &SyncContextEdit::before, text},
    {"a", &SyncContextEdit::after, text},
    {"at", &SyncContextEdit::actedAt, recordform::wireDate},
    {"d", &SyncContextEdit::device, recordform::enumeration<allSyncDevices>},
};

const Form<SyncMacContextEdit> macContextEditForm{
    {"seq", &SyncMacContextEdit::seq, recordform::integer},
    {"edit", &SyncMacContextEdit::edit, recordform::coded<SyncContextEdit>},
};

}  // namespace

void to_json(nlohmann::json& json, const SyncContextEdit& value) {
    contextEditForm.write(json, value);
}

void from_json(const nlohmann::json& json, SyncContextEdit& value) {
    value = contextEditForm.read(json);
}

void to_json(nlohmann::json& json, const SyncMacContextEdit& value) {
    macContextEditForm.write(json, value);
}

void from_json(const nlohmann::json& json, SyncMacContextEdit& value) {
    value = macContextEditForm.read(json);
}

}  // namespace plimsy
