// The records in which the phone's state travels to the Mac and is held there: placements,
// thread stars, flags, names, crews, person labels and removals, one list of each in a push
// (SyncItems), and the six record counts both sides report (SyncCounts).
//
// Every record carries its action stamp (`actedAt`, `device`). The constructors apply the
// rules (person id, cleaning, limits); decoding takes every field as it stands and recomputes
// nothing. JSON keys equal the field names, absent optionals are left out, dates use the sync
// form (milliseconds since 1970) and bytes Base64.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_device.h"

namespace plimsy {

// One person's place in one Type.
struct SyncPlacement {
    std::string id;  // person id, "|", the layer's raw text
    std::vector<std::string> keys;
    Layer layer = Layer::family;
    Ring ring = Ring::inner;
    std::optional<Pull> pull;  // never for providers when built
    Date actedAt;
    SyncDevice device = SyncDevice::phone;
    // Business only: a business kind's raw text, or "" for a business placement without one.
    std::optional<std::string> kind;

    SyncPlacement() = default;
    // Drops the pull for providers; keeps a kind only in business (the empty text when none is
    // given but saysKind is set).
    SyncPlacement(std::vector<std::string> keys, Layer layer, Ring ring, std::optional<Pull> pull,
                  Date actedAt, SyncDevice device, std::optional<BusinessKind> businessKind = std::nullopt,
                  bool saysKind = false);

    // The business kind `kind` names, whatever the layer; nothing for no or an unknown text.
    std::optional<BusinessKind> businessKind() const;
    // True when `kind` is present, the empty text included.
    bool saysKind() const { return kind.has_value(); }
    SyncStamp stamp() const { return {actedAt, device}; }
    // Over keys, layer, ring, pull and a non-empty kind; not the stamp.
    std::string digest() const;

    bool operator==(const SyncPlacement&) const = default;
};

// The star of one group thread, which `thread` (a salted thread key) identifies.
struct SyncStar {
    std::string thread;
    bool starred = false;
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncStar() = default;
    SyncStar(std::string thread, bool starred, Date actedAt, SyncDevice device);

    SyncStamp stamp() const { return {actedAt, device}; }
    // The only digest that covers the time: thread, "1"/"0", and actedAt in seconds.
    std::string digest() const;

    bool operator==(const SyncStar&) const = default;
};

// A flag on a person.
struct SyncFlag {
    enum class Kind { deferred, excluded, thatsMe };

    std::string id;  // person id, "|", the kind's raw text
    std::vector<std::string> keys;
    Kind kind = Kind::deferred;
    std::optional<std::string> reason;  // only for excluded when built
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncFlag() = default;
    SyncFlag(std::vector<std::string> keys, Kind kind, std::optional<std::string> reason, Date actedAt,
             SyncDevice device);

    SyncStamp stamp() const { return {actedAt, device}; }
    std::string digest() const;

    bool operator==(const SyncFlag&) const = default;
};

inline constexpr std::array<SyncFlag::Kind, 3> allSyncFlagKinds{
    SyncFlag::Kind::deferred, SyncFlag::Kind::excluded, SyncFlag::Kind::thatsMe};

std::string_view rawValue(SyncFlag::Kind kind);
std::optional<SyncFlag::Kind> syncFlagKindFromRaw(std::string_view raw);

// A person's first name, photo and full name.
struct SyncName {
    static constexpr std::size_t maxNameLength = 64;  // Unicode scalars
    static constexpr std::size_t maxPhotoBytes = 24'000;
    static constexpr int photoPixels = 96;                 // the size photos are made at
    static constexpr std::size_t maxFullNameLength = 128;  // Unicode scalars

    std::string id;  // the person id
    std::vector<std::string> keys;
    std::string firstName;
    std::optional<Bytes> photo;
    Date actedAt;
    SyncDevice device = SyncDevice::phone;
    std::optional<std::string> version;  // stands for the photo in the digest
    std::optional<std::string> fullName;

    SyncName() = default;
    // Cuts the first name (never trims it), drops an over-large photo, trims and cuts the full
    // name and drops it when blank or equal to the first name.
    SyncName(std::vector<std::string> keys, std::string_view firstName, std::optional<Bytes> photo,
             Date actedAt, SyncDevice device, std::optional<std::string> version = std::nullopt,
             const std::optional<std::string>& fullName = std::nullopt);

    const std::string& shownName() const { return fullName ? *fullName : firstName; }
    SyncName withoutFullName() const;
    SyncStamp stamp() const { return {actedAt, device}; }
    std::string digest() const;

    bool operator==(const SyncName&) const = default;
};

// A crew: a named group of people. Names are cleaned by whoever makes the crew.
struct SyncCrew {
    std::string id;
    std::string name;
    std::vector<std::string> members;  // person keys
    Date actedAt;
    SyncDevice device = SyncDevice::phone;
    std::optional<std::int64_t> others;  // further members beyond `members`; above 0 when built
    std::optional<bool> smart;           // true or absent when built

    SyncCrew() = default;
    SyncCrew(std::string id, std::string name, std::vector<std::string> members, Date actedAt,
             SyncDevice device, std::optional<std::int64_t> others = std::nullopt,
             std::optional<bool> smart = std::nullopt);

    // Members plus others.
    std::int64_t count() const { return static_cast<std::int64_t>(members.size()) + others.value_or(0); }
    SyncStamp stamp() const { return {actedAt, device}; }
    // Over name, members, others and smart; not the id.
    std::string digest() const;

    bool operator==(const SyncCrew&) const = default;
};

// A person's tags, city, reconnect reason and context line.
struct SyncPersonLabels {
    static constexpr std::size_t maxTags = 40;
    static constexpr std::size_t maxWordLength = 64;  // Unicode scalars, tags and cities

    std::string id;  // the person id
    std::vector<std::string> keys;
    std::vector<std::string> tags;  // distinct by fold, sorted by fold, at most maxTags
    std::optional<std::string> city;
    Date actedAt;
    SyncDevice device = SyncDevice::phone;
    std::optional<std::string> reason;   // a short label (MemberTag::clean)
    std::optional<std::string> context;  // a context line (ContextLine::clean)

    SyncPersonLabels() = default;
    SyncPersonLabels(std::vector<std::string> keys, const std::vector<std::string>& tags,
                     const std::optional<std::string>& city, Date actedAt, SyncDevice device,
                     const std::optional<std::string>& reason = std::nullopt,
                     const std::optional<std::string>& context = std::nullopt);

    // No tags, and no city, reason or context.
    bool isEmpty() const { return tags.empty() && !city && !reason && !context; }
    SyncStamp stamp() const { return {actedAt, device}; }
    std::string digest() const;

    // A city or crew name: words joined by single spaces, the first maxWordLength scalars;
    // nothing when no word is left.
    static std::optional<std::string> cleanText(std::string_view text);
    // The fold under which two labels are the same: case, diacritics and width, no locale.
    static std::string foldKey(std::string_view text);
    // The tag rule: each tag's words joined by single spaces, blank ones dropped, cut to
    // maxWordLength scalars; the first of several with one fold kept; sorted by fold in text
    // order; the first maxTags of that order.
    static std::vector<std::string> normalizedTags(const std::vector<std::string>& tags);

    bool operator==(const SyncPersonLabels&) const = default;
};

// The removal of a record of one kind.
struct SyncTombstone {
    enum class Kind { placement, flag, name, crew };

    Kind kind = Kind::placement;
    std::string id;
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncTombstone() = default;
    SyncTombstone(Kind kind, std::string id, Date actedAt, SyncDevice device)
        : kind(kind), id(std::move(id)), actedAt(actedAt), device(device) {}

    SyncStamp stamp() const { return {actedAt, device}; }

    bool operator==(const SyncTombstone&) const = default;
};

inline constexpr std::array<SyncTombstone::Kind, 4> allSyncTombstoneKinds{
    SyncTombstone::Kind::placement, SyncTombstone::Kind::flag, SyncTombstone::Kind::name,
    SyncTombstone::Kind::crew};

std::string_view rawValue(SyncTombstone::Kind kind);

// One push's worth of records. Absent crews and labels are left out of the JSON and count as
// empty; they are never the same as present and empty.
struct SyncItems {
    std::vector<SyncPlacement> placements;
    std::vector<SyncStar> stars;
    std::vector<SyncFlag> flags;
    std::vector<SyncName> names;
    std::optional<std::vector<SyncCrew>> crews;
    std::optional<std::vector<SyncPersonLabels>> labels;

    // All six lists empty (absent ones counting as empty).
    bool isEmpty() const;
    // Record key ("p:", "s:", "f:", "n:", "c:", "l:" and the record's id; a star by its thread)
    // to digest; a later record of the same key replaces an earlier one.
    std::map<std::string, std::string> digests() const;
    // The same items with no name carrying a full name.
    SyncItems withoutFullNames() const;

    bool operator==(const SyncItems&) const = default;
};

// The six record counts a mirror or the phone reports. All six keys are required in JSON.
struct SyncCounts {
    std::int64_t placements = 0;
    std::int64_t people = 0;  // distinct person ids among the placements
    std::int64_t stars = 0;   // starred ones
    std::int64_t flags = 0;
    std::int64_t names = 0;
    std::int64_t photos = 0;  // names with a photo

    bool operator==(const SyncCounts&) const = default;
};

// Record keys: the kind prefix and the record's id.
namespace SyncRecordKey {
inline constexpr std::string_view placement = "p:";
inline constexpr std::string_view star = "s:";
inline constexpr std::string_view flag = "f:";
inline constexpr std::string_view name = "n:";
inline constexpr std::string_view crew = "c:";
inline constexpr std::string_view labels = "l:";
}  // namespace SyncRecordKey

// The person id for a record: the smallest key, or the empty text for no keys.
std::string syncPersonIDOrEmpty(const std::vector<std::string>& keys);

// Seconds since 1970 as the star digest writes them: the shortest decimal text that reads
// back to the same double, always with a point and a digit after it ("1700000000.0").
std::string syncSecondsText(Date date);

void to_json(nlohmann::json& json, SyncFlag::Kind kind);
void from_json(const nlohmann::json& json, SyncFlag::Kind& kind);
void to_json(nlohmann::json& json, SyncTombstone::Kind kind);
void from_json(const nlohmann::json& json, SyncTombstone::Kind& kind);
void to_json(nlohmann::json& json, const SyncPlacement& value);
void from_json(const nlohmann::json& json, SyncPlacement& value);
void to_json(nlohmann::json& json, const SyncStar& value);
void from_json(const nlohmann::json& json, SyncStar& value);
void to_json(nlohmann::json& json, const SyncFlag& value);
void from_json(const nlohmann::json& json, SyncFlag& value);
void to_json(nlohmann::json& json, const SyncName& value);
void from_json(const nlohmann::json& json, SyncName& value);
void to_json(nlohmann::json& json, const SyncCrew& value);
void from_json(const nlohmann::json& json, SyncCrew& value);
void to_json(nlohmann::json& json, const SyncPersonLabels& value);
void from_json(const nlohmann::json& json, SyncPersonLabels& value);
void to_json(nlohmann::json& json, const SyncTombstone& value);
void from_json(const nlohmann::json& json, SyncTombstone& value);
void to_json(nlohmann::json& json, const SyncItems& value);
void from_json(const nlohmann::json& json, SyncItems& value);
void to_json(nlohmann::json& json, const SyncCounts& value);
void from_json(const nlohmann::json& json, SyncCounts& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::SyncTombstone> {
    std::size_t operator()(const plimsy::SyncTombstone& tombstone) const noexcept;
};
