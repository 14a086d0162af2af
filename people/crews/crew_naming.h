// The short texts made from crew members' names: each member's short name, the default name of
// a hand-picked crew, the automatic and the smart crew names, and the line under a crew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "people/model/placement.h"
#include "people/repository/crew.h"
#include "people/repository/people_filter.h"

namespace plimsy::CrewNaming {

// The most member names a crew's line lists.
inline constexpr std::size_t namesShown = 15;

// One short name per member, in member order: the first name; where members share a first
// name (case and accents aside), the first name and the last initial ("Ann S."), or the full
// display name when that still repeats or there is no initial. A member without a first name
// gives the empty text, or with `fullWhenNoFirst` the display name.
std::vector<std::string> listNames(const std::vector<CrewMember>& members, bool fullWhenNoFirst);

// "Ann, Bob, Cat" for up to three first names, "Ann, Bob, Cat +2" for more; "New crew" for none.
std::string handPicked(const std::vector<std::string>& givenNames);

// handPicked() of the members' short names, the lowest rank first (unranked after, in order).
std::string automatic(const std::vector<CrewMember>& members,
                      const std::map<std::string, std::int64_t>& rank);

// "Family + Friend · Inner + 2nd · Lean Into"; "Everyone" for a filter with no condition.
std::string smart(const PeopleFilter& filter);

// "20 people · Ann, Bob, … +5 more": the count and up to namesShown short names.
std::string rowLine(const Crew& crew);

// The name holds the first name as a whole word, case and accents aside.
bool names(const std::string& name, const std::string& firstName);

}  // namespace plimsy::CrewNaming
