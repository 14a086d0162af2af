// Selecting the people of a rule-built round, the labels that explain each match, and the edits
// of a rule list when the user adds or removes area codes. Pure functions over values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/labels/round_rule.h"

namespace plimsy::RoundRules {

// The rule every round of a kind starts from: notPlaced for place, noTown for city, none for tag.
std::optional<RoundRule> base(NewRoundKind kind);

// Whether the rule holds for the person. Towns, companies, e-mail domains and tags compare by
// MemberTag::key; area codes exactly.
bool matches(const RoundRule& rule, const RoundRulePerson& person);

// The key under which rules are alternatives for one another ("company" for company and
// emailDomain, "areaCode" for areaCode and areaCodeIn, "hasntTag." and the tag's key for each
// hasntTag), and the rule editor's row key (the same but "areaCodeIn").
std::string group(const RoundRule& rule);
std::string row(const RoundRule& rule);

// In every group of the list at least one rule holds; an empty list passes everyone.
bool matchesAll(const std::vector<RoundRule>& rules, const RoundRulePerson& person);

// Why the rule holds, in the person's own terms ("Friend · Inner", the person's spelling of a
// tag, "not placed"); "" for rules without a label.
std::string reason(const RoundRule& rule, const RoundRulePerson& person);

// The people, in order, who pass the kind's base rule and the given rules, each with the
// distinct non-empty reasons of the given rules that hold (of the base rule when none is given).
std::vector<RoundMatch> run(NewRoundKind kind, const std::vector<RoundRule>& rules,
                            const std::vector<RoundRulePerson>& people);

// The saved round's rules run as a tag round, less the people who already carry its tag.
std::vector<RoundMatch> toCheck(const SavedRound& round, const std::vector<RoundRulePerson>& people);

// Adds places (by id) and codes (exactly) missing from the first areaCodeIn rule, or appends a
// new areaCodeIn rule; both empty changes nothing.
std::vector<RoundRule> addingArea(const std::vector<AreaPlace>& places, const std::vector<std::string>& codes,
                                  std::vector<RoundRule> rules);
// Removes the code from every areaCodeIn rule, dropping a rule left without codes.
std::vector<RoundRule> removingCode(std::string_view code, std::vector<RoundRule> rules);
// The text's number characters, when they make an area code, appended to every areaCodeIn rule
// that lacks it; no rule is made.
std::vector<RoundRule> addingCode(std::string_view text, std::vector<RoundRule> rules);
// Three number characters, the first a digit 2 to 9.
bool isAreaCode(std::string_view text);

}  // namespace plimsy::RoundRules
