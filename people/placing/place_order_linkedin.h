// LinkedIn connections who are also phone people, as leads of the placing queue: one lead per
// person, strongest link first, then by a small signal score, the last LinkedIn message and the
// person's orbit rank. Also links nobody made yet, implied by a unique e-mail or full name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_row.h"

namespace plimsy {

namespace PlaceOrderLinkedIn {

namespace Weights {
inline constexpr std::int64_t messages = 2;
inline constexpr std::int64_t endorsedYou = 1;
inline constexpr std::int64_t youEndorsed = 1;
inline constexpr std::int64_t sharedEmployerOverlap = 1;
}  // namespace Weights

// How sure the link is; a lower tier sorts first.
enum class Tier : int { confirmedWithSignal = 1, confirmed = 2, likelyWithSignal = 3, likely = 4 };
std::optional<Tier> tierFromRaw(int raw);

struct Lead {
    std::string id;  // the phone person
    Tier tier = Tier::likely;
    std::int64_t score = 0;
    std::optional<Date> lastMessageAt;
    bool implied = false;  // from the implication rule, not from a match
    bool operator==(const Lead&) const = default;
};

struct PhonePerson {
    std::string id;
    std::string given;
    std::string family;
    std::set<std::string> emails;  // compared exactly
    // nameKey of given, a space and family.
    std::string fullName() const;
    bool operator==(const PhonePerson&) const = default;
};

using ImpliedLinks = std::map<std::string, std::string>;  // profile URL -> person id
using RankMap = std::map<std::string, std::int64_t>;      // person id -> orbit rank, lower better

// 2 for messages, 1 each for an endorsement either way, 1 for an overlap at a known employer.
std::int64_t score(const LinkedInRow& row);
// Folded for case and diacritics when not ASCII (lower-cased when ASCII), single-spaced words.
std::string nameKey(std::string_view text);
// Links of unmatched, unarchived rows: by an e-mail held by exactly one person, else by a
// name of two words or more that exactly one row and exactly one person have.
ImpliedLinks implied(const std::vector<LinkedInRow>& rows, const std::vector<PhonePerson>& people);
// One lead per person in lead order: tier, higher score, later message, lower rank (when any
// rank is given), then id.
std::vector<Lead> leads(const std::vector<LinkedInRow>& rows, const ImpliedLinks& implied, const RankMap& rank);
std::vector<std::string> order(const std::vector<LinkedInRow>& rows, const ImpliedLinks& implied,
                               const RankMap& rank);

}  // namespace PlaceOrderLinkedIn

// What the people store offers of the LinkedIn leads.
class PlaceOrderLinkedInReading {
public:
    virtual ~PlaceOrderLinkedInReading() = default;
    // The ordered lead ids. May throw the store's error.
    virtual std::vector<std::string> linkedInPlaceLeads() = 0;
};

}  // namespace plimsy
