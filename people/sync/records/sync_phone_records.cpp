#include "people/sync/records/sync_phone_records.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_set>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/model/context_line.h"
#include "people/model/member_tag.h"
#include "people/sync/records/sync_text.h"
#include "people/sync/sync_coding.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

using namespace synccoding;

namespace {

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

std::string keysPart(const std::vector<std::string>& keys) {
    return joined(keys, ",");
}

template <class Enum, std::size_t N>
void decodeRaw(const Json& json, Enum& value, const std::array<Enum, N>& all, const char* what) {
    const std::string& text = asString(json);
    for (Enum candidate : all) {
        if (rawValue(candidate) == text) {
            value = candidate;
            return;
        }
    }
    throw JsonError(std::string("json: unknown ") + what + " " + text);
}

}  // namespace

std::string syncPersonIDOrEmpty(const std::vector<std::string>& keys) {
    return SyncPersonKey::id(keys).value_or(std::string());
}

std::string syncSecondsText(Date date) {
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, date.secondsSince1970, std::chars_format::fixed);
    std::string text =
        error == std::errc() ? std::string(buffer, end) : std::to_string(date.secondsSince1970);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// MARK: Placement

SyncPlacement::SyncPlacement(std::vector<std::string> keys, Layer layer, Ring ring, std::optional<Pull> pull,
                             Date actedAt, SyncDevice device, std::optional<BusinessKind> businessKind,
                             bool saysKind)
    : keys(std::move(keys)), layer(layer), ring(ring), actedAt(actedAt), device(device) {
    if (layer != Layer::providers) this->pull = pull;
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(rawValue(layer));
    if (layer == Layer::business) {
        if (businessKind)
            kind = std::string(rawValue(*businessKind));
        else if (saysKind)
            kind = std::string();
    }
}

std::optional<BusinessKind> SyncPlacement::businessKind() const {
    if (!kind) return std::nullopt;
    return businessKindFromRaw(*kind);
}

std::string SyncPlacement::digest() const {
    std::vector<std::string> parts{keysPart(keys), std::string(rawValue(layer)), std::string(rawValue(ring)),
                                   pull ? std::string(rawValue(*pull)) : std::string("-")};
    if (kind && !kind->empty()) parts.push_back(*kind);
    return SyncDigest::of(parts);
}

// MARK: Star

SyncStar::SyncStar(std::string thread, bool starred, Date actedAt, SyncDevice device)
    : thread(std::move(thread)), starred(starred), actedAt(actedAt), device(device) {}

std::string SyncStar::digest() const {
    return SyncDigest::of({thread, starred ? "1" : "0", syncSecondsText(actedAt)});
}

// MARK: Flag

std::string_view rawValue(SyncFlag::Kind kind) {
    switch (kind) {
        case SyncFlag::Kind::deferred:
            return "deferred";
        case SyncFlag::Kind::excluded:
            return "excluded";
        case SyncFlag::Kind::thatsMe:
            return "thatsMe";
    }
    return "deferred";
}

std::optional<SyncFlag::Kind> syncFlagKindFromRaw(std::string_view raw) {
    for (SyncFlag::Kind kind : allSyncFlagKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

SyncFlag::SyncFlag(std::vector<std::string> keys, Kind kind, std::optional<std::string> reason, Date actedAt,
                   SyncDevice device)
    : keys(std::move(keys)), kind(kind), actedAt(actedAt), device(device) {
    if (kind == Kind::excluded) this->reason = std::move(reason);
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(rawValue(kind));
}

std::string SyncFlag::digest() const {
    return SyncDigest::of({keysPart(keys), std::string(rawValue(kind)), reason ? *reason : std::string("-")});
}

// MARK: Name

SyncName::SyncName(std::vector<std::string> keys, std::string_view firstName, std::optional<Bytes> photo,
                   Date actedAt, SyncDevice device, std::optional<std::string> version,
                   const std::optional<std::string>& fullName)
    : keys(std::move(keys)), actedAt(actedAt), device(device), version(std::move(version)) {
    id = syncPersonIDOrEmpty(this->keys);
    this->firstName = SyncText::prefixScalars(firstName, maxNameLength);
    if (photo && photo->size() <= maxPhotoBytes) this->photo = std::move(photo);
    if (fullName) {
        std::string trimmed = unicode::trimWhitespace(*fullName);
        if (!trimmed.empty()) {
            std::string cut = SyncText::prefixScalars(trimmed, maxFullNameLength);
            if (cut != this->firstName) this->fullName = std::move(cut);
        }
    }
}

SyncName SyncName::withoutFullName() const {
    SyncName copy = *this;
    copy.fullName.reset();
    return copy;
}

std::string SyncName::digest() const {
    std::string picture = "-";
    if (version) {
        picture = *version;
    } else if (photo) {
        picture = base64Encode(sha256(*photo));
    }
    std::vector<std::string> parts{keysPart(keys), firstName, picture};
    if (fullName) parts.push_back("full:" + *fullName);
    return SyncDigest::of(parts);
}

// MARK: Crew

SyncCrew::SyncCrew(std::string id, std::string name, std::vector<std::string> members, Date actedAt,
                   SyncDevice device, std::optional<std::int64_t> others, std::optional<bool> smart)
    : id(std::move(id)),
      name(std::move(name)),
      members(std::move(members)),
      actedAt(actedAt),
      device(device) {
    if (others && *others > 0) this->others = others;
    if (smart == true) this->smart = true;
}

std::string SyncCrew::digest() const {
    std::vector<std::string> parts{name, joined(members, ",")};
    if (others) parts.push_back("+" + std::to_string(*others));
    if (smart == true) parts.push_back("smart");
    return SyncDigest::of(parts);
}

// MARK: Labels

SyncPersonLabels::SyncPersonLabels(std::vector<std::string> keys, const std::vector<std::string>& tags,
                                   const std::optional<std::string>& city, Date actedAt, SyncDevice device,
                                   const std::optional<std::string>& reason,
                                   const std::optional<std::string>& context)
    : keys(std::move(keys)), tags(normalizedTags(tags)), actedAt(actedAt), device(device) {
    id = syncPersonIDOrEmpty(this->keys);
    if (city) this->city = cleanText(*city);
    if (reason) this->reason = MemberTag::clean(*reason);
    this->context = ContextLine::clean(context);
}

std::optional<std::string> SyncPersonLabels::cleanText(std::string_view text) {
    std::string words = MemberTag::joinedWords(text);
    if (words.empty()) return std::nullopt;
    return SyncText::prefixScalars(words, maxWordLength);
}

std::string SyncPersonLabels::foldKey(std::string_view text) {
    return unicode::foldAll(text);
}

std::vector<std::string> SyncPersonLabels::normalizedTags(const std::vector<std::string>& tags) {
    struct Kept {
        std::string tag;
        std::string fold;
    };
    std::vector<Kept> kept;
    std::unordered_set<std::string> folds;
    for (const std::string& given : tags) {
        std::optional<std::string> tag = cleanText(given);
        if (!tag) continue;
        std::string fold = foldKey(*tag);
        if (!folds.insert(fold).second) continue;
        kept.push_back({std::move(*tag), std::move(fold)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return SyncText::less(a.fold, b.fold); });
    if (kept.size() > maxTags) kept.resize(maxTags);
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (Kept& entry : kept) out.push_back(std::move(entry.tag));
    return out;
}

std::string SyncPersonLabels::digest() const {
    std::vector<std::string> parts{keysPart(keys), joined(tags, "\x1E"), city ? *city : std::string("-")};
    if (reason) parts.push_back("r:" + *reason);
    if (context) parts.push_back("x:" + *context);
    return SyncDigest::of(parts);
}

// MARK: Tombstone

std::string_view rawValue(SyncTombstone::Kind kind) {
    switch (kind) {
        case SyncTombstone::Kind::placement:
            return "placement";
        case SyncTombstone::Kind::flag:
            return "flag";
        case SyncTombstone::Kind::name:
            return "name";
        case SyncTombstone::Kind::crew:
            return "crew";
    }
    return "placement";
}

std::optional<SyncTombstone::Kind> syncTombstoneKindFromRaw(std::string_view raw) {
    for (SyncTombstone::Kind kind : allSyncTombstoneKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

// MARK: Items

bool SyncItems::isEmpty() const {
    return placements.empty() && stars.empty() && flags.empty() && names.empty() &&
           (!crews || crews->empty()) && (!labels || labels->empty());
}

std::map<std::string, std::string> SyncItems::digests() const {
    std::map<std::string, std::string> out;
    auto put = [&out](std::string_view prefix, const std::string& id, std::string digest) {
        out[std::string(prefix) + id] = std::move(digest);
    };
    for (const SyncPlacement& record : placements) put(SyncRecordKey::placement, record.id, record.digest());
    for (const SyncStar& record : stars) put(SyncRecordKey::star, record.thread, record.digest());
    for (const SyncFlag& record : flags) put(SyncRecordKey::flag, record.id, record.digest());
    for (const SyncName& record : names) put(SyncRecordKey::name, record.id, record.digest());
    if (crews)
        for (const SyncCrew& record : *crews) put(SyncRecordKey::crew, record.id, record.digest());
    if (labels)
        for (const SyncPersonLabels& record : *labels) put(SyncRecordKey::labels, record.id, record.digest());
    return out;
}

SyncItems SyncItems::withoutFullNames() const {
    bool any = std::any_of(names.begin(), names.end(),
                           [](const SyncName& name) { return name.fullName.has_value(); });
    if (!any) return *this;
    SyncItems copy = *this;
    for (SyncName& name : copy.names) name.fullName.reset();
    return copy;
}

// MARK: JSON

void to_json(Json& json, SyncFlag::Kind kind) {
    json = std::string(rawValue(kind));
}
void from_json(const Json& json, SyncFlag::Kind& kind) {
    decodeRaw(json, kind, allSyncFlagKinds, "flag kind");
}
void to_json(Json& json, SyncTombstone::Kind kind) {
    json = std::string(rawValue(kind));
}
void from_json(const Json& json, SyncTombstone::Kind& kind) {
    decodeRaw(json, kind, allSyncTombstoneKinds, "tombstone kind");
}

void to_json(Json& json, const SyncPlacement& value) {
    json = Json::object();
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["layer"] = value.layer;
    json["ring"] = value.ring;
    putOptional(json, "pull", value.pull);
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
    putOptional(json, "kind", value.kind);
}

void from_json(const Json& json, SyncPlacement& value) {
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.layer = requiredField(json, "layer", as<Layer>);
    value.ring = requiredField(json, "ring", as<Ring>);
    value.pull = optionalField(json, "pull", as<Pull>);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
    value.kind = optionalField(json, "kind", asText);
}

void to_json(Json& json, const SyncStar& value) {
    json = Json::object();
    json["thread"] = value.thread;
    json["starred"] = value.starred;
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
}

void from_json(const Json& json, SyncStar& value) {
    value.thread = requiredField(json, "thread", asText);
    value.starred = requiredField(json, "starred", asBool);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
}

void to_json(Json& json, const SyncFlag& value) {
    json = Json::object();
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["kind"] = value.kind;
    putOptional(json, "reason", value.reason);
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
}

void from_json(const Json& json, SyncFlag& value) {
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.kind = requiredField(json, "kind", as<SyncFlag::Kind>);
    value.reason = optionalField(json, "reason", asText);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
}

void to_json(Json& json, const SyncName& value) {
    json = Json::object();
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["firstName"] = value.firstName;
    if (value.photo) json["photo"] = base64(*value.photo);
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
    putOptional(json, "version", value.version);
    putOptional(json, "fullName", value.fullName);
}

void from_json(const Json& json, SyncName& value) {
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.firstName = requiredField(json, "firstName", asText);
    value.photo = optionalField(json, "photo", asBase64);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
    value.version = optionalField(json, "version", asText);
    value.fullName = optionalField(json, "fullName", asText);
}

void to_json(Json& json, const SyncCrew& value) {
    json = Json::object();
    json["id"] = value.id;
    json["name"] = value.name;
    json["members"] = value.members;
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
    putOptional(json, "others", value.others);
    putOptional(json, "smart", value.smart);
}

void from_json(const Json& json, SyncCrew& value) {
    value.id = requiredField(json, "id", asText);
    value.name = requiredField(json, "name", asText);
    value.members = requiredField(json, "members", asTexts);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
    value.others = optionalField(json, "others", asInt64);
    value.smart = optionalField(json, "smart", asBool);
}

void to_json(Json& json, const SyncPersonLabels& value) {
    json = Json::object();
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["tags"] = value.tags;
    putOptional(json, "city", value.city);
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
    putOptional(json, "reason", value.reason);
    putOptional(json, "context", value.context);
}

void from_json(const Json& json, SyncPersonLabels& value) {
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.tags = requiredField(json, "tags", asTexts);
    value.city = optionalField(json, "city", asText);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
    value.reason = optionalField(json, "reason", asText);
    value.context = optionalField(json, "context", asText);
}

void to_json(Json& json, const SyncTombstone& value) {
    json = Json::object();
    json["kind"] = value.kind;
    json["id"] = value.id;
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
}

void from_json(const Json& json, SyncTombstone& value) {
    value.kind = requiredField(json, "kind", as<SyncTombstone::Kind>);
    value.id = requiredField(json, "id", asText);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
}

void to_json(Json& json, const SyncItems& value) {
    json = Json::object();
    json["placements"] = array(value.placements);
    json["stars"] = array(value.stars);
    json["flags"] = array(value.flags);
    json["names"] = array(value.names);
    if (value.crews) json["crews"] = array(*value.crews);
    if (value.labels) json["labels"] = array(*value.labels);
}

void from_json(const Json& json, SyncItems& value) {
    value.placements = requiredField(json, "placements", asList<SyncPlacement>);
    value.stars = requiredField(json, "stars", asList<SyncStar>);
    value.flags = requiredField(json, "flags", asList<SyncFlag>);
    value.names = requiredField(json, "names", asList<SyncName>);
    value.crews = optionalField(json, "crews", asList<SyncCrew>);
    value.labels = optionalField(json, "labels", asList<SyncPersonLabels>);
}

void to_json(Json& json, const SyncCounts& value) {
    json = Json::object();
    json["placements"] = value.placements;
    json["people"] = value.people;
    json["stars"] = value.stars;
    json["flags"] = value.flags;
    json["names"] = value.names;
    json["photos"] = value.photos;
}

void from_json(const Json& json, SyncCounts& value) {
    value.placements = requiredField(json, "placements", asInt64);
    value.people = requiredField(json, "people", asInt64);
    value.stars = requiredField(json, "stars", asInt64);
    value.flags = requiredField(json, "flags", asInt64);
    value.names = requiredField(json, "names", asInt64);
    value.photos = requiredField(json, "photos", asInt64);
}

}  // namespace plimsy

std::size_t std::hash<plimsy::SyncTombstone>::operator()(
    const plimsy::SyncTombstone& tombstone) const noexcept {
    std::size_t seed = std::hash<int>{}(static_cast<int>(tombstone.kind));
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(tombstone.id));
    mix(std::hash<double>{}(tombstone.actedAt.secondsSince1970));
    mix(std::hash<int>{}(static_cast<int>(tombstone.device)));
    return seed;
}
