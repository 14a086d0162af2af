// Turns the people of one address book, each with contact signals and flags, into what
// the placing queue needs in one pass: who is left out and why, the ranking with its head
// size, each kept person's Type suggestion and evidence lines, the household, the user's
// widened member facts and whether the book's creation dates can be trusted.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "people/handles/normalized_handle.h"
#include "people/model/contact_record.h"
#include "people/model/ranking_weights.h"
#include "people/model/signal_totals.h"
#include "people/orbit/contacts_since.h"
#include "people/orbit/evidence.h"
#include "people/orbit/kind_rules.h"
#include "people/orbit/member_facts.h"
#include "people/orbit/not_a_person_rules.h"
#include "people/orbit/suggestion.h"

namespace plimsy::OrbitPipeline {

// One person as fed to the pipeline.
struct Person {
    std::string id;
    ContactRecord record;
    std::set<SourceAccountType> containerTypes;
    SignalTotals signals;
    PersonFlags flags;      // markedAsMe is read; household is rewritten by the run
    bool restored = false;  // exempt from every exclusion

    bool operator==(const Person&) const = default;
};

struct Output {
    std::vector<RankedPerson> ranked;  // the kept people, best first
    std::int64_t headSize = 0;
    std::map<std::string, NotAPersonRules::Hit> exclusions;
    std::map<std::string, std::vector<Suggestion>> suggestions;  // every kept person
    std::map<std::string, std::vector<std::string>> evidence;    // every kept person
    MemberFacts member;
    std::map<std::string, HandleKind> household;
    ContactsSince::Realness contactsSince;
};

// The wording of a shared handle.
namespace Household {

inline constexpr std::string_view sharesPhone = "Shares your home number";
inline constexpr std::string_view sharesEmail = "Shares your email address";

inline std::string_view line(HandleKind kind) {
    return kind == HandleKind::phone ? sharesPhone : sharesEmail;
}

}  // namespace Household

// The rule id of a person the user marked as themselves.
inline constexpr std::string_view markedAsMeRuleID = "ME-01";

Output run(const std::vector<Person>& people, const MemberFacts& member, const RankingWeights& weights,
           DayNumber asOf, const Calendar& calendar);

// The phones and addresses of every person marked as the user and not restored.
std::set<NormalizedHandle> markedSelfHandles(const std::vector<Person>& people);

// Orders people of equal score: no creation day first, then newer days, then fuller cards,
// then the card identifier. "<99999999 - day, 8+ digits>0|<4 - fullness>|<identifier>", or
// "1|<4 - fullness>|<identifier>" without a day.
std::string tieKey(const ContactRecord& record, const SignalTotals& signals, bool phoneDatesAreReal);

}  // namespace plimsy::OrbitPipeline
