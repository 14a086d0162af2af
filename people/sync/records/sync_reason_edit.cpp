#include "people/sync/records/sync_reason_edit.h"

#include "people/model/member_tag.h"
#include "people/sync/record_form.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_text.h"

namespace plimsy {

using recordform::Json;

namespace {

std::optional<std::string> cleaned(const std::optional<std::string>& reason) {
    if (!reason) return std::nullopt;
    return MemberTag::clean(*reason);
}

}  // namespace

SyncReasonEdit::SyncReasonEdit(std::vector<std::string> keys, const std::optional<std::string>& before,
                               const std::optional<std::string>& after, Date actedAt, SyncDevice device)
    : keys(std::move(keys)),
      before(cleaned(before)),
      after(cleaned(after)),
      actedAt(actedAt),
      device(device) {
    SyncText::sort(this->keys);
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(idSuffix);
}

bool SyncReasonEdit::applies(const std::optional<std::string>& current) const {
    std::optional<std::string> was = cleaned(before);
    std::optional<std::string> now = cleaned(current);
    if (!was || !now) return !was && !now;
    return MemberTag::key(*was) == MemberTag::key(*now);
}

namespace {

using recordform::Form;
using recordform::text;

const Form<SyncReasonEdit> reasonEditForm{
    {"i", &SyncReasonEdit::id, text},
    {"k", &SyncReasonEdit::keys, recordform::list<text>},
    {"b", &SyncReasonEdit::before, text},
    {"a", &SyncReasonEdit::after, text},
    {"at", &SyncReasonEdit::actedAt, recordform::wireDate},
    {"d", &SyncReasonEdit::device, recordform::enumeration<allSyncDevices>},
};

const Form<SyncMacReasonEdit> macReasonEditForm{
    {"seq", &SyncMacReasonEdit::seq, recordform::integer},
    {"edit", &SyncMacReasonEdit::edit, recordform::coded<SyncReasonEdit>},
};

}  // namespace

void to_json(Json& json, const SyncReasonEdit& value) {
    reasonEditForm.write(json, value);
}
void from_json(const Json& json, SyncReasonEdit& value) {
    value = reasonEditForm.read(json);
}
void to_json(Json& json, const SyncMacReasonEdit& value) {
    macReasonEditForm.write(json, value);
}
void from_json(const Json& json, SyncMacReasonEdit& value) {
    value = macReasonEditForm.read(json);
}

}  // namespace plimsy
