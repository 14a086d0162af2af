/*
 * Normalizes a change of one person's reconnect reason and tests whether it still fits the reason
 * now held. Construction and the test share one cleaning helper, so both compare texts cleaned by
 * the same rule. The JSON conversions at the end bypass the constructor.
 */
#include "people/sync/records/sync_reason_edit.h"

#include "people/model/member_tag.h"
#include "people/sync/records/sync_edit_forms.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_text.h"

namespace plimsy {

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
    // The parameter `keys` has been moved from, so this-> is needed. Keys {"b", "a"} give the id
    // "a|reason"; no keys give "|reason".
    SyncText::sort(this->keys);
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(idSuffix);
}

bool SyncReasonEdit::applies(const std::optional<std::string>& current) const {
    // Cleaned again because a decoded edit holds `before` as it arrived.
    std::optional<std::string> was = cleaned(before);
    std::optional<std::string> now = cleaned(current);
    // Two absent reasons match; an absent and a present one do not.
    if (!was || !now) return !was && !now;
    return MemberTag::key(*was) == MemberTag::key(*now);
}

namespace {

const recordform::Form<SyncReasonEdit> reasonEditForm = textEditForm<SyncReasonEdit>();
const recordform::Form<SyncMacReasonEdit> macReasonEditForm = queuedEditForm<SyncMacReasonEdit>();

}  // namespace

PLIMSY_RECORD_JSON(SyncReasonEdit, reasonEditForm)
PLIMSY_RECORD_JSON(SyncMacReasonEdit, macReasonEditForm)

}  // namespace plimsy
