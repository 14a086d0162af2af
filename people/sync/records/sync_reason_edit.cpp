#include "people/sync/records/sync_reason_edit.h"

#include "people/model/member_tag.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_text.h"
#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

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

void to_json(Json& json, const SyncReasonEdit& value) {
    json = Json::object();
    json["i"] = value.id;
    json["k"] = value.keys;
    putOptional(json, "b", value.before);
    putOptional(json, "a", value.after);
    json["at"] = json::wireDate(value.actedAt);
    json["d"] = value.device;
}

void from_json(const Json& json, SyncReasonEdit& value) {
    value.id = requiredField(json, "i", asText);
    value.keys = requiredField(json, "k", asTexts);
    value.before = optionalField(json, "b", asText);
    value.after = optionalField(json, "a", asText);
    value.actedAt = requiredField(json, "at", asWireDate);
    value.device = requiredField(json, "d", as<SyncDevice>);
}

void to_json(Json& json, const SyncMacReasonEdit& value) {
    json = Json::object();
    json["seq"] = value.seq;
    json["edit"] = value.edit;
}

void from_json(const Json& json, SyncMacReasonEdit& value) {
    value.seq = requiredField(json, "seq", asInt64);
    value.edit = requiredField(json, "edit", as<SyncReasonEdit>);
}

}  // namespace plimsy
