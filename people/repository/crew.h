// Crews and sends as the people store hands them out: a crew with its members and kind, one
// recorded send, how a crew's people moved since its last send, one entry of the crew change
// feed and the starred-first order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/repository/crew_member.h"
#include "people/repository/people_filter.h"
#include "people/repository/shared_item.h"

namespace plimsy {

// "hand_picked", "smart", "auto".
enum class CrewKind { handPicked, smart, automatic };

inline constexpr std::array<CrewKind, 3> allCrewKinds{CrewKind::handPicked, CrewKind::smart,
                                                      CrewKind::automatic};
std::string_view rawValue(CrewKind kind);
std::optional<CrewKind> crewKindFromRaw(std::string_view raw);
// The user's own crews: hand-picked and smart; an automatic crew is not.
inline bool isSaved(CrewKind kind) {
    return kind != CrewKind::automatic;
}

struct Crew {
    std::string id;
    std::string name;
    CrewKind kind = CrewKind::handPicked;
    std::vector<CrewMember> members;
    std::optional<PeopleFilter> filter;  // a smart crew's
    std::int64_t missingCount = 0;
    bool showInShareSheet = false;
    // A WhatsApp link as the user attached it, unchecked: whoever opens it must first pass it
    // through the contact cards' rule for links they accept.
    std::optional<std::string> whatsAppLink;
    Date createdAt;
    std::optional<Date> lastSentAt;
    bool nameIsAuto = false;
    std::string autoName;
    bool starred = false;

    std::vector<std::string> memberIDs() const;
    // Offered to the system share sheet: never an automatic crew.
    bool isDonated() const { return kind != CrewKind::automatic && showInShareSheet; }

    bool operator==(const Crew&) const = default;
};

struct Send {
    std::string id;
    std::optional<std::string> crewID;
    Date sentAt;
    PayloadKind payloadKind = PayloadKind::photo;
    std::int64_t recipientCount = 0;
    bool createdAutoSet = false;

    bool operator==(const Send&) const = default;
};

struct CrewDrift {
    std::vector<CrewMember> added;
    std::vector<CrewMember> removed;
    std::vector<std::string> lastSentIDs;
    Date lastSentAt;

    bool isDrifted() const { return !added.empty() || !removed.empty(); }
    bool operator==(const CrewDrift&) const = default;
};

struct CrewChange {
    // "saved", "updated", "deleted".
    enum class Kind { saved, updated, deleted };

    Kind kind = Kind::saved;
    std::string crewID;

    bool operator==(const CrewChange&) const = default;
};

std::string_view rawValue(CrewChange::Kind kind);
std::optional<CrewChange::Kind> crewChangeKindFromRaw(std::string_view raw);

namespace CrewOrdering {
// The starred crews, then the others, each group in its input order.
std::vector<Crew> starredFirst(const std::vector<Crew>& crews);
}  // namespace CrewOrdering

// Keys are the field names; "filter", "whatsAppLink", "lastSentAt" and "crewID" are left out
// when absent and read as absent when missing or null; every other key is required. Times as
// wire dates (milliseconds since 1970), links as text.
void to_json(nlohmann::json& json, CrewKind kind);
void from_json(const nlohmann::json& json, CrewKind& kind);
void to_json(nlohmann::json& json, const Crew& crew);
void from_json(const nlohmann::json& json, Crew& crew);
void to_json(nlohmann::json& json, const Send& send);
void from_json(const nlohmann::json& json, Send& send);
void to_json(nlohmann::json& json, const CrewDrift& drift);
void from_json(const nlohmann::json& json, CrewDrift& drift);

}  // namespace plimsy
