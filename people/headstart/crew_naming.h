// The short names lists of crew or group-chat members use: first names, with an initial where
// two members share one.
#pragma once

#include <string>
#include <vector>

#include "people/repository/crew_member.h"

namespace plimsy {

namespace CrewNaming {

// One short name per member, in member order: the trimmed given name, followed by a blank, the
// first letter of the last word of the display name and a full stop where two or more of the
// members share that given name (compared ignoring case and accents) and the display name has
// a further word. A member without a given name gives the empty text, or with `full` its
// trimmed display name.
std::vector<std::string> joinedNames(const std::vector<CrewMember>& members, bool full);

}  // namespace CrewNaming

}  // namespace plimsy
