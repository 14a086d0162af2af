// Where a person probably belongs: which Type, which Ring, which Pull, and a short reason
// the user can read. A fixed decision list; the first rule that applies wins.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/handles/normalized_handle.h"
#include "people/model/contact_record.h"
#include "people/model/placement.h"
#include "people/model/signal_totals.h"
#include "people/orbit/member_facts.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

// A person's flags. JSON: the bare raw integer.
struct PersonFlags {
    std::int64_t rawValue = 0;

    static const PersonFlags remembered;
    static const PersonFlags household;
    static const PersonFlags emergency;
    static const PersonFlags doNotContact;
    static const PersonFlags markedAsMe;

    constexpr PersonFlags() = default;
    constexpr explicit PersonFlags(std::int64_t raw) : rawValue(raw) {}
    constexpr PersonFlags(std::initializer_list<PersonFlags> members) {
        for (PersonFlags member : members) rawValue |= member.rawValue;
    }

    constexpr bool contains(PersonFlags other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr void insert(PersonFlags other) { rawValue |= other.rawValue; }
    constexpr void remove(PersonFlags other) { rawValue &= ~other.rawValue; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr PersonFlags operator|(PersonFlags other) const {
        return PersonFlags(rawValue | other.rawValue);
    }
    constexpr PersonFlags operator&(PersonFlags other) const {
        return PersonFlags(rawValue & other.rawValue);
    }
    bool operator==(const PersonFlags&) const = default;
};
inline constexpr PersonFlags PersonFlags::remembered(std::int64_t{1});
inline constexpr PersonFlags PersonFlags::household(std::int64_t{2});
inline constexpr PersonFlags PersonFlags::emergency(std::int64_t{4});
inline constexpr PersonFlags PersonFlags::doNotContact(std::int64_t{8});
inline constexpr PersonFlags PersonFlags::markedAsMe(std::int64_t{16});

// How the user's own card names a person. `friend` is a C++ keyword, hence `friend_`
// (raw value "friend").
enum class RelationKind { family, business, friend_ };

inline constexpr std::array<RelationKind, 3> kAllRelationKinds{RelationKind::family, RelationKind::business,
                                                               RelationKind::friend_};

std::string_view rawValue(RelationKind kind);
std::optional<RelationKind> relationKindFromRawValue(std::string_view raw);

// The kind of a related-name label ("mother", "_$!<Mother>!$_", "colleague", "best friend"):
// family words win over colleague words, which win over friend words; nothing otherwise.
std::optional<RelationKind> classifyRelation(std::string_view label);

// Everything the kind rules look at for one person.
struct PersonFacts {
    std::string id;
    ContactRecord record;
    std::set<SourceAccountType> containerTypes;
    SignalTotals signals;
    std::optional<std::int64_t> rank;  // 1-based position in the ranking, when ranked
    std::optional<RelationKind> relationToMember;
    PersonFlags flags;
    std::optional<HandleKind> sharedHandle;  // what the person shares with the user

    bool operator==(const PersonFacts&) const = default;
};

namespace KindRules {

// Zero or one suggestion; reads only the member's surnames and work domains.
std::vector<Suggestion> suggest(const PersonFacts& facts, const MemberFacts& member, DayNumber asOf);
// The signal ring, moved outward (never inward) by the rank; inner only for a top-five
// person active on two channels whose signals give second.
Ring ring(const PersonFacts& facts, DayNumber asOf);
// Why the card looks like a business or service provider, or nothing.
std::optional<std::string> providerHit(const ContactRecord& record);

// The ring the signals alone give; never inner.
Ring signalRing(const SignalTotals& signals, DayNumber asOf);
// How many of calls, messages, calendar events, screenshot hits, group chats and the
// product's own signals are above 0.
std::int64_t activeChannels(const SignalTotals& signals);
// The ring of a provider: by contacts in the last year.
Ring providerRing(const SignalTotals& signals, DayNumber asOf);

}  // namespace KindRules

void to_json(nlohmann::json& json, PersonFlags value);
void from_json(const nlohmann::json& json, PersonFlags& value);
void to_json(nlohmann::json& json, RelationKind value);
void from_json(const nlohmann::json& json, RelationKind& value);

}  // namespace plimsy
