/*
 * Turns raw values into the records the phone syncs, and gives each a digest and a JSON form.
 * Constructors clean and limit the values and derive the id from the person's keys, so digest()
 * works on values already normalised. SyncItems::digests() gathers the digests under a prefix and
 * the record's id, which is what the phone ledger compares to find changes. Any change to a
 * digest's parts or their order therefore makes records that did not change look changed.
 */
#include "people/sync/records/sync_phone_records.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_set>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/model/context_line.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"
#include "people/sync/records/sync_text.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

using recordform::Json;

namespace {

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

// Keys are joined in the order the record holds them, and the constructors do not sort them. The
// same keys in another order keep the person id but give another digest.
std::string keysPart(const std::vector<std::string>& keys) {
    return joined(keys, ",");
}

}  // namespace

// A person without an id yields the empty text, so a deferred flag with no keys has the id
// "|deferred", while one with keys b and a has "a|deferred".
std::string syncPersonIDOrEmpty(const std::vector<std::string>& keys) {
    return SyncPersonKey::id(keys).value_or(std::string());
}

std::string syncSecondsText(Date date) {
    // Fixed notation of a double can need over 300 characters, which this buffer holds. Without a
    // precision, to_chars writes the shortest text that reads back as the same number.
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, date.secondsSince1970, std::chars_format::fixed);
    std::string text =
        error == std::errc() ? std::string(buffer, end) : std::to_string(date.secondsSince1970);
    // Whole seconds come out without a point, so 1700000000 becomes "1700000000.0" while 0.5 stays
    // "0.5". The text goes into star digests, so its form has to stay stable.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// MARK: Placement

SyncPlacement::SyncPlacement(std::vector<std::string> keys, Layer layer, Ring ring, std::optional<Pull> pull,
                             Date actedAt, SyncDevice device, std::optional<BusinessKind> businessKind,
                             bool saysKind)
    : keys(std::move(keys)), layer(layer), ring(ring), actedAt(actedAt), device(device) {
    // A provider placement drops any pull it was given, so its digest has "-" in that position.
    if (layer != Layer::providers) this->pull = pull;
    // Read from `this->keys`, because the parameter of the same name was already moved from in the
    // initialiser list.
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(rawValue(layer));
    // Three states result: absent when nothing was said, empty when the caller speaks of the kind
    // but names none, and the raw text otherwise. Other layers ignore both arguments.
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

// The time and the device are left out, so making the same choice again later sends nothing.
std::string SyncPlacement::digest() const {
    std::vector<std::string> parts{keysPart(keys), std::string(rawValue(layer)), std::string(rawValue(ring)),
                                   pull ? std::string(rawValue(*pull)) : std::string("-")};
    // An absent and an empty kind give the same digest, so a change between these two alone does
    // not cause a push.
    if (kind && !kind->empty()) parts.push_back(*kind);
    return SyncDigest::of(parts);
}

// MARK: Star

SyncStar::SyncStar(std::string thread, bool starred, Date actedAt, SyncDevice device)
    : thread(std::move(thread)), starred(starred), actedAt(actedAt), device(device) {}

// Unlike the other records, a star counts its time: starring a thread again at another moment
// gives a new digest even though the state is the same.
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
    // Reached only when the value is none of the enumerators, which a cast can produce.
    return "deferred";
}

std::optional<SyncFlag::Kind> syncFlagKindFromRaw(std::string_view raw) {
    // Searching through rawValue() keeps both directions in step. The match is exact, so
    // "Excluded" finds nothing, and a kind left out of the array could not be read back.
    for (SyncFlag::Kind kind : allSyncFlagKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

SyncFlag::SyncFlag(std::vector<std::string> keys, Kind kind, std::optional<std::string> reason, Date actedAt,
                   SyncDevice device)
    : keys(std::move(keys)), kind(kind), actedAt(actedAt), device(device) {
    // Deferred and thatsMe flags drop a given reason, so it cannot alter their digest.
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
    // A photo over the limit is dropped whole, not cut, and the name is kept without it.
    if (photo && photo->size() <= maxPhotoBytes) this->photo = std::move(photo);
    if (fullName) {
        // Trimmed before the cut, so that outer spaces do not use up the length limit.
        std::string trimmed = unicode::trimWhitespace(*fullName);
        if (!trimmed.empty()) {
            std::string cut = SyncText::prefixScalars(trimmed, maxFullNameLength);
            // Compared with the first name as already cut, so that field must be set first. For
            // the first name "Ana", the full name " Ana " is trimmed to the same text and stays
            // absent, while "Ana Silva" is kept.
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
    // A version stands in for the picture when there is one, so new photo bytes under the same
    // version leave the digest unchanged. Without a version the photo's own hash is used.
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
    // Zero and negative counts stay absent, so they digest like a crew with no count given.
    if (others && *others > 0) this->others = others;
    // Comparing with true matters: a plain test of the optional would also accept a present false.
    // Here false and absent both leave the field absent.
    if (smart == true) this->smart = true;
}

// The id is not among the parts, as the ledger already files the digest under it. Member order
// counts, and 3 others add the part "+3".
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
    // City, reason and context can all end up absent after cleaning, so a blank text never differs
    // from one not given.
    this->context = ContextLine::clean(context);
}

std::optional<std::string> SyncPersonLabels::cleanText(std::string_view text) {
    std::string words = MemberTag::joinedWords(text);
    // The limit applies to the joined words, so extra spacing in the input does not shorten the
    // result. Text without words gives nothing, and normalizedTags() then skips that tag.
    if (words.empty()) return std::nullopt;
    return SyncText::prefixScalars(words, maxWordLength);
}

std::string SyncPersonLabels::foldKey(std::string_view text) {
    return unicode::foldAll(text);
}

// Cleans each tag, drops those whose folded form was seen before, sorts by folded form and then
// applies the limit. If "Work" and "work" fold alike, Work, chess, work becomes chess, Work: the
// first spelling given wins.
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
        // Folded before the tag is moved into `kept`; the folded form only serves comparison and
        // order, and the output keeps the cleaned spelling.
        std::string fold = foldKey(*tag);
        if (!folds.insert(fold).second) continue;
        kept.push_back({std::move(*tag), std::move(fold)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return SyncText::less(a.fold, b.fold); });
    // Cutting after the sort means the tags that stay are the first in folded order, whatever
    // order they were given in.
    if (kept.size() > maxTags) kept.resize(maxTags);
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (Kept& entry : kept) out.push_back(std::move(entry.tag));
    return out;
}

std::string SyncPersonLabels::digest() const {
    // A control character separates the tags because a tag may hold a comma: with "," the single
    // tag "a,b" and the two tags a and b would join to the same text.
    std::vector<std::string> parts{keysPart(keys), joined(tags, "\x1E"), city ? *city : std::string("-")};
    // Both optional texts would otherwise fall in the same position, so the prefixes tell a reason
    // "x" without context from a context "x" without reason.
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
    // As with flags, only a value outside the enumerators gets here.
    return "placement";
}

// MARK: Items

bool SyncItems::isEmpty() const {
    // Absent and present empty lists count alike here, although the ledger's push() treats them
    // differently when it looks for removals.
    return placements.empty() && stars.empty() && flags.empty() && names.empty() &&
           (!crews || crews->empty()) && (!labels || labels->empty());
}

std::map<std::string, std::string> SyncItems::digests() const {
    std::map<std::string, std::string> out;
    // The prefix keeps kinds apart, since a person's name and labels share the same id. Where two
    // records of one kind have the same id, the later digest replaces the earlier.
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
    // The names' digests change with this, so digests taken before and after must not be mixed.
    for (SyncName& name : copy.names) name.fullName.reset();
    return copy;
}

// MARK: JSON

void to_json(Json& json, SyncFlag::Kind kind) {
    recordform::enumeration<allSyncFlagKinds>.write(json, kind);
}
void from_json(const Json& json, SyncFlag::Kind& kind) {
    kind = recordform::enumeration<allSyncFlagKinds>.read(json);
}
void to_json(Json& json, SyncTombstone::Kind kind) {
    recordform::enumeration<allSyncTombstoneKinds>.write(json, kind);
}
void from_json(const Json& json, SyncTombstone::Kind& kind) {
    kind = recordform::enumeration<allSyncTombstoneKinds>.read(json);
}

namespace {

using namespace recordform;

// The kind travels as plain text and not as an enumeration, since the empty text is a meaningful
// value that no business kind stands for.
const Form<SyncPlacement> placementForm{
    {"id", &SyncPlacement::id, text},
    {"keys", &SyncPlacement::keys, list<text>},
    {"layer", &SyncPlacement::layer, enumeration<allLayers>},
    {"ring", &SyncPlacement::ring, enumeration<allRings>},
    {"pull", &SyncPlacement::pull, enumeration<allPulls>},
    {"actedAt", &SyncPlacement::actedAt, wireDate},
    {"device", &SyncPlacement::device, enumeration<allSyncDevices>},
    {"kind", &SyncPlacement::kind, text},
};

const Form<SyncStar> starForm{
    {"thread", &SyncStar::thread, text},
    {"starred", &SyncStar::starred, flag},
    {"actedAt", &SyncStar::actedAt, wireDate},
    {"device", &SyncStar::device, enumeration<allSyncDevices>},
};

const Form<SyncFlag> flagForm{
    {"id", &SyncFlag::id, text},
    {"keys", &SyncFlag::keys, list<text>},
    {"kind", &SyncFlag::kind, enumeration<allSyncFlagKinds>},
    {"reason", &SyncFlag::reason, text},
    {"actedAt", &SyncFlag::actedAt, wireDate},
    {"device", &SyncFlag::device, enumeration<allSyncDevices>},
};

// The photo is raw bytes, which JSON text cannot hold, hence base64.
const Form<SyncName> nameForm{
    {"id", &SyncName::id, text},
    {"keys", &SyncName::keys, list<text>},
    {"firstName", &SyncName::firstName, text},
    {"photo", &SyncName::photo, base64},
    {"actedAt", &SyncName::actedAt, wireDate},
    {"device", &SyncName::device, enumeration<allSyncDevices>},
    {"version", &SyncName::version, text},
    {"fullName", &SyncName::fullName, text},
};

const Form<SyncCrew> crewForm{
    {"id", &SyncCrew::id, text},
    {"name", &SyncCrew::name, text},
    {"members", &SyncCrew::members, list<text>},
    {"actedAt", &SyncCrew::actedAt, wireDate},
    {"device", &SyncCrew::device, enumeration<allSyncDevices>},
    {"others", &SyncCrew::others, integer},
    {"smart", &SyncCrew::smart, flag},
};

const Form<SyncPersonLabels> labelsForm{
    {"id", &SyncPersonLabels::id, text},
    {"keys", &SyncPersonLabels::keys, list<text>},
    {"tags", &SyncPersonLabels::tags, list<text>},
    {"city", &SyncPersonLabels::city, text},
    {"actedAt", &SyncPersonLabels::actedAt, wireDate},
    {"device", &SyncPersonLabels::device, enumeration<allSyncDevices>},
    {"reason", &SyncPersonLabels::reason, text},
    {"context", &SyncPersonLabels::context, text},
};

const Form<SyncTombstone> tombstoneForm{
    {"kind", &SyncTombstone::kind, enumeration<allSyncTombstoneKinds>},
    {"id", &SyncTombstone::id, text},
    {"actedAt", &SyncTombstone::actedAt, wireDate},
    {"device", &SyncTombstone::device, enumeration<allSyncDevices>},
};

// Crews and labels are optional lists, and whether they are present decides if the ledger may
// report removals for them.
const Form<SyncItems> itemsForm{
    {"placements", &SyncItems::placements, list<coded<SyncPlacement>>},
    {"stars", &SyncItems::stars, list<coded<SyncStar>>},
    {"flags", &SyncItems::flags, list<coded<SyncFlag>>},
    {"names", &SyncItems::names, list<coded<SyncName>>},
    {"crews", &SyncItems::crews, list<coded<SyncCrew>>},
    {"labels", &SyncItems::labels, list<coded<SyncPersonLabels>>},
};

const Form<SyncCounts> countsForm{
    {"placements", &SyncCounts::placements, integer}, {"people", &SyncCounts::people, integer},
    {"stars", &SyncCounts::stars, integer},           {"flags", &SyncCounts::flags, integer},
    {"names", &SyncCounts::names, integer},           {"photos", &SyncCounts::photos, integer},
};

}  // namespace

// Placed in the types' own namespace and outside the unnamed one, where the JSON library finds the
// conversions by argument-dependent lookup.
PLIMSY_RECORD_JSON(SyncPlacement, placementForm)
PLIMSY_RECORD_JSON(SyncStar, starForm)
PLIMSY_RECORD_JSON(SyncFlag, flagForm)
PLIMSY_RECORD_JSON(SyncName, nameForm)
PLIMSY_RECORD_JSON(SyncCrew, crewForm)
PLIMSY_RECORD_JSON(SyncPersonLabels, labelsForm)
PLIMSY_RECORD_JSON(SyncTombstone, tombstoneForm)
PLIMSY_RECORD_JSON(SyncItems, itemsForm)
PLIMSY_RECORD_JSON(SyncCounts, countsForm)

}  // namespace plimsy

// Mixes kind, id, time and device, so removals of one id at different times normally hash apart.
// Standard hashes are only sure to repeat within one run of the program, so this value must not be
// stored or sent; the digests serve for that.
std::size_t std::hash<plimsy::SyncTombstone>::operator()(
    const plimsy::SyncTombstone& tombstone) const noexcept {
    std::size_t seed = std::hash<int>{}(static_cast<int>(tombstone.kind));
    auto mix = [&seed](std::size_t value) {
        // The shifted seed makes the order of the calls count, so the fields must be mixed in one
        // fixed order.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(tombstone.id));
    mix(std::hash<double>{}(tombstone.actedAt.secondsSince1970));
    mix(std::hash<int>{}(static_cast<int>(tombstone.device)));
    return seed;
}
