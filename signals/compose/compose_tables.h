// The tables every Composer target is built from, made once per set of inputs: the row
// persons, each row's handles, the handle index, the filled names, the crews' rows and the chats
// the cards list. Shared by the stateless sources and the Composer index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/compose/compose_target.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy::composetables {

// A chat known only from the people's cards: the first group entry seen for it and the
// positions of the rows listing it, once per listing.
struct RowChat {
    MacPersonGroup group;
    std::vector<std::size_t> members;
};

struct Tables {
    const std::vector<MacPersonRow>* rows = nullptr;
    const MacLocalNames* localNames = nullptr;
    std::vector<MacComposePerson> people;              // one per row
    std::map<std::string, MacComposePerson> byHandle;  // handles of rows whose person has an address
    MacLocalNames names;                               // the local names filled from the rows
    std::map<std::string, std::vector<std::size_t>> crewMembers;  // crew id: row positions, each once
    std::map<std::int64_t, RowChat> rowChats;
    std::vector<std::int64_t> rowChatOrder;  // newest last message first, then chat id

    Tables(const std::vector<MacPersonRow>& rows, const MacLocalNames& localNames);
};

// The count the Mac cannot text: the larger of the member count and the people, less those with
// an address.
std::int64_t notOnThisMac(const std::vector<MacComposePerson>& people, std::int64_t memberCount);

MacComposeTarget crewTarget(const MacCrewChoice& crew, const Tables& tables);
std::vector<MacComposeTarget> tagTargets(const Tables& tables);
// A thread's members as people: the row person holding the handle, else one of the handle.
std::vector<MacComposePerson> threadPeople(const MacGroupThread& thread, const Tables& tables);
MacComposeTarget threadTarget(const MacGroupThread& thread, const Tables& tables);
MacComposeTarget rowChatTarget(const RowChat& chat, const Tables& tables);
std::vector<MacComposeTarget> personTargets(const Tables& tables);
// The crews sorted by name as a file browser sorts (stable).
std::vector<MacCrewChoice> sortedCrews(const std::vector<MacCrewChoice>& crews);

}  // namespace plimsy::composetables
