// A built-in placing book: finished entries that already carry their evidence lines,
// suggestions and, for cards that are not people, why they are left out.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/model/contact_record.h"
#include "people/orbit/suggestion.h"

namespace plimsy {

struct SyntheticBook {
    struct Exclusion {
        ExclusionReason reason = ExclusionReason::notAPerson;
        std::string ruleID;  // "NAP-04"
        bool operator==(const Exclusion&) const = default;
    };

    struct Entry {
        std::string id;
        std::optional<std::string> given;
        std::optional<std::string> family;
        std::optional<std::string> organization;
        std::optional<std::string> jobTitle;
        std::vector<std::string> phones;  // as written
        std::vector<std::string> emails;  // as written
        bool hasPhoto = false;
        std::vector<std::string> evidence;
        std::vector<Suggestion> suggestions;
        std::optional<Exclusion> exclusion;
        std::optional<Date> inContactsSince;

        // Given and family name joined by a space, the empty ones left out; else the
        // organisation when there is one (even empty); else the first phone, else the first
        // e-mail as written; else "". Nothing is trimmed.
        std::string displayName() const;
        // The three digits after "+1" of the first phone's normal form; nothing otherwise. Later
        // phones are never consulted.
        std::optional<std::string> areaCode() const;
        // No family name (absent or empty), no e-mail, no phone.
        ThinFlags thinFlags() const;

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

    // 24 entries: ten people, eight generated ones, two thin cards and four left out. Built
    // once on first use (thread-safe) and shared.
    static const SyntheticBook& small();
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::SyntheticBook::Exclusion> {
    std::size_t operator()(const plimsy::SyntheticBook::Exclusion& value) const noexcept;
};
template <>
struct std::hash<plimsy::SyntheticBook::Entry> {
    std::size_t operator()(const plimsy::SyntheticBook::Entry& value) const noexcept;
};
