// What merging a phone push did to the mirror, why an edit made on the Mac was refused, and
// whether a push changed what the phone says about people.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "people/base/errors.h"
#include "people/sync/records/sync_phone_records.h"

namespace plimsy {

// The outcome of merging one push (the mirror's Applied).
struct SyncMirrorApplied {
    std::int64_t accepted = 0;           // records and removals taken in
    std::int64_t ignored = 0;            // records that lost to a later action held
    std::vector<SyncStar> starsChanged;  // stars taken in that were new or changed state, in push order

    bool operator==(const SyncMirrorApplied&) const = default;
};

// Why a placing edit on the Mac was refused. what() is the case name; the words the user
// sees belong to the Mac side.
class SyncMacPlacingError : public Error {
public:
    enum class Kind { noKeys, notPlaced };

    explicit SyncMacPlacingError(Kind kind);

    Kind kind() const { return kind_; }
    bool operator==(const SyncMacPlacingError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

inline constexpr std::array<SyncMacPlacingError::Kind, 2> allSyncMacPlacingErrorKinds{
    SyncMacPlacingError::Kind::noKeys, SyncMacPlacingError::Kind::notPlaced};

std::string_view caseName(SyncMacPlacingError::Kind kind);

// Why a label edit on the Mac (tags, city, crews, new crew, reason, context) was refused.
class SyncMacEditError : public Error {
public:
    enum class Kind {
        noKeys,
        notPlaced,
        notOnPhone,
        phoneNeedsUpdate,
        unknownCrew,
        smartCrew,
        lastInCrew,
        blank
    };

    explicit SyncMacEditError(Kind kind);

    Kind kind() const { return kind_; }
    bool operator==(const SyncMacEditError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

inline constexpr std::array<SyncMacEditError::Kind, 8> allSyncMacEditErrorKinds{
    SyncMacEditError::Kind::noKeys,      SyncMacEditError::Kind::notPlaced,
    SyncMacEditError::Kind::notOnPhone,  SyncMacEditError::Kind::phoneNeedsUpdate,
    SyncMacEditError::Kind::unknownCrew, SyncMacEditError::Kind::smartCrew,
    SyncMacEditError::Kind::lastInCrew,  SyncMacEditError::Kind::blank};

std::string_view caseName(SyncMacEditError::Kind kind);

namespace SyncMirrorRules {

// Whether `later` (the mirror after a push) says something else about people than `earlier`:
// true without an earlier mirror; else when the placements, flags, names or crews maps differ,
// or the labels differ (an absent map and a present empty one differ). Stars, tombstones,
// counts, capability flags and the Mac's queues play no part. `Mirror` is the mirror type
// with those five fields.
template <class Mirror>
bool phoneWordDiffers(const Mirror& later, const std::type_identity_t<Mirror>* earlier) {
    if (earlier == nullptr) return true;
    if (later.placements != earlier->placements) return true;
    if (later.flags != earlier->flags) return true;
    if (later.names != earlier->names) return true;
    if (later.crews != earlier->crews) return true;
    return later.labels != earlier->labels;
}

}  // namespace SyncMirrorRules

}  // namespace plimsy

template <>
struct std::hash<plimsy::SyncMacPlacingError> {
    std::size_t operator()(const plimsy::SyncMacPlacingError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};

template <>
struct std::hash<plimsy::SyncMacEditError> {
    std::size_t operator()(const plimsy::SyncMacEditError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};
