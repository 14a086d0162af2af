// One person of the placing queue: the card's name and facts, what it lacks, why the person is
// in the queue, the facts shown on request and the proposed placements.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/contact_record.h"
#include "people/model/placement.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

enum class EmailDomainKind { work, personal };
inline constexpr std::array<EmailDomainKind, 2> allEmailDomainKinds{EmailDomainKind::work,
                                                                    EmailDomainKind::personal};
std::string_view rawValue(EmailDomainKind kind);
std::optional<EmailDomainKind> emailDomainKindFromRaw(std::string_view raw);

// The second layer of a card's facts.
struct MoreContext {
    std::optional<std::string> givenName;
    std::optional<std::string> familyName;
    std::optional<std::string> organization;
    std::optional<std::string> jobTitle;
    std::optional<std::string> emailDomain;
    std::optional<EmailDomainKind> emailDomainKind;
    std::optional<std::string> areaCode;
    std::optional<std::string> region;
    std::optional<Date> inContactsSince;
    std::optional<std::string> relatedName;
    bool hasPhoto = false;
    std::vector<Layer> alsoPlacedOn;  // in Type order; set afresh on each copy handed out

    bool operator==(const MoreContext&) const = default;
};

struct QueueCard {
    std::string id;  // the person id
    std::string displayName;
    std::optional<std::string> organization;
    std::optional<std::string> jobTitle;
    std::optional<std::string> areaCode;
    bool hasPhoto = false;
    ThinFlags thinFlags;
    std::vector<std::string> evidence;
    MoreContext moreContext;
    std::vector<Suggestion> suggestions;
    std::int64_t rank = 0;  // from 1
    std::optional<std::string> contactIdentifier;

    // Any bit of the flags set, named or not.
    bool isThin() const { return thinFlags.rawValue != 0; }

    bool operator==(const QueueCard&) const = default;
};

// Keys are the field names; absent optionals are left out and may be missing; every other key
// is required. The flags as their raw integer; the date as a wire date.
void to_json(nlohmann::json& json, EmailDomainKind kind);
void from_json(const nlohmann::json& json, EmailDomainKind& kind);
void to_json(nlohmann::json& json, const MoreContext& context);
void from_json(const nlohmann::json& json, MoreContext& context);
void to_json(nlohmann::json& json, const QueueCard& card);
void from_json(const nlohmann::json& json, QueueCard& card);

}  // namespace plimsy
