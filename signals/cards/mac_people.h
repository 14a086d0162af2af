// The people join: this computer's cards, the phone's mirror, the per-handle signals and the
// group chats become one row per person, with the counters of how the join went.
//
// Cards are one person when they share a salted handle key and their first names agree (or
// one is empty: a nameless card bridges two names). Each phone person goes to the card group
// with which it shares the most keys, then to one with a matching first name, then to the
// earlier group; a phone person that meets no card gets a row of its own when it is placed.
// Pure: any thread may call it; nothing is written anywhere.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "people/cards/mac_card.h"
#include "people/mirror/sync_mirror.h"
#include "signals/cards/mac_people_stats.h"
#include "signals/cards/mac_person_row.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/signal_rows.h"

namespace plimsy::MacPeople {

struct Joined {
    std::vector<MacPersonRow> rows;  // Mac rows in the order of their first cards, then phone-only rows by id
    MacPeopleStats stats;            // booksFound stays absent: the load sets it
    // Set by a load whose read of the local databases failed for a cause the user can mend (a full
    // work folder, a damaged database): the words to show. The rows then lack what was not read.
    std::optional<std::string> readFailure;
    // The read failed only because a database was busy (another program was writing it): it
    // is worth trying again by itself, without the user doing anything.
    bool readBusy = false;
    // The file name of the database the read found busy or damaged ("chat.db"); none otherwise.
    std::optional<std::string> failedDatabase;
};

// The join. `instants` maps a salted key to its last contact; `now` only sets the "texted
// this year" cut-off (365 days back, by UTC day). Never fails.
Joined rows(const std::vector<MacCard>& cards, const std::string& salt,
            const std::optional<SyncMirror>& mirror, const std::vector<SignalRow>& signals,
            const std::vector<MacGroupThread>& threads, const std::unordered_map<std::string, Date>& instants,
            Date now);

// The most complete card of a non-empty list: the most non-empty names among first and last,
// then the longer shown name; the earlier card on a tie.
const MacCard& fullest(const std::vector<MacCard>& cards);

}  // namespace plimsy::MacPeople
