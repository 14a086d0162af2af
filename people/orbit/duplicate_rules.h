// Names pairs of address-book cards that look like one person, each with the first reason
// that links them. Merges nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/contact_record.h"

namespace plimsy {

// Text forms: "same_phone", "same_email", "name+org", "name_split".
enum class DuplicateReason { samePhone, sameEmail, nameOrg, nameSplit };

inline constexpr std::array<DuplicateReason, 4> kAllDuplicateReasons{
    DuplicateReason::samePhone, DuplicateReason::sameEmail, DuplicateReason::nameOrg,
    DuplicateReason::nameSplit};

std::string_view rawValue(DuplicateReason reason);
std::optional<DuplicateReason> duplicateReasonFromRawValue(std::string_view raw);

// One pair of card ids; `a` is the smaller id (by code point, canonically equivalent ids
// being equal) and `b` the larger.
struct DuplicateCandidate {
    std::string a;
    std::string b;
    DuplicateReason reason = DuplicateReason::samePhone;

    DuplicateCandidate() = default;
    DuplicateCandidate(const std::string& x, const std::string& y, DuplicateReason reason);

    bool operator==(const DuplicateCandidate&) const = default;
};

namespace DuplicateRules {

// One card to examine, under the caller's id.
struct Input {
    std::string id;
    ContactRecord record;
};

// The most distinct cards one shared phone, address or name-and-organisation may link;
// a larger group links none of them.
inline constexpr std::size_t maxGroup = 6;

// Pairs linked by the same phone, then the same address, then the same name at the same
// organisation, then one name split over a phones-only and an addresses-only card; the
// first reason wins. Sorted by a, then b; independent of the input order.
std::vector<DuplicateCandidate> candidates(const std::vector<Input>& inputs);

}  // namespace DuplicateRules

void to_json(nlohmann::json& json, DuplicateReason value);
void from_json(const nlohmann::json& json, DuplicateReason& value);
// {"a", "b", "reason"}, all required; decoding keeps a and b as written.
void to_json(nlohmann::json& json, const DuplicateCandidate& value);
void from_json(const nlohmann::json& json, DuplicateCandidate& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::DuplicateCandidate> {
    std::size_t operator()(const plimsy::DuplicateCandidate& value) const noexcept;
};
