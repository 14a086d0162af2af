// The Composer's targets built from the Mac's people rows, the crews, the Messages group chats
// and the address books' names: every target in section order (crews, tags, chats, people),
// the target of one group source, and the targets a search keeps. Pure functions; the chat
// lines read the current time and zone, the counts the current locale.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/compose/compose_target.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy::MacComposeSources {

std::vector<MacComposeTarget> targets(const std::vector<MacPersonRow>& rows,
                                      const std::vector<MacCrewChoice>& crews,
                                      const std::vector<MacGroupThread>& threads,
                                      const MacLocalNames& localNames);

// The entry targets() would hold for the source; none when there is no such crew, tag or chat.
std::optional<MacComposeTarget> target(const MacComposeSource& source, const std::vector<MacPersonRow>& rows,
                                       const std::vector<MacCrewChoice>& crews,
                                       const std::vector<MacGroupThread>& threads,
                                       const MacLocalNames& localNames);

// The targets, in order, whose search key holds every word of the query (case and accents
// folded, no locale); all of them for a query of no words.
std::vector<MacComposeTarget> filter(const std::vector<MacComposeTarget>& targets, const std::string& query);
// Whether the query has no words: filter keeps every target.
bool keepsEvery(const std::string& query);

}  // namespace plimsy::MacComposeSources
