// Attributes head-start rows to people: every person's handles are keyed under the salt, each
// row goes to the one person owning its key, and each person's rows are summed into
// SignalTotals. Rows under the user's own handles are set aside; rows owned by two or more
// people add to nobody. Pure: reads its arguments, never fails, never rejects a row.
//
// Counts from a file are outside input: sums saturate at the 64-bit limits instead of overflowing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "people/handles/normalized_handle.h"
#include "people/headstart/head_start_file.h"
#include "people/model/signal_totals.h"

namespace plimsy::HeadStartJoin {

// A person id and that person's handles.
using Person = std::pair<std::string, std::vector<NormalizedHandle>>;

struct Result {
    std::map<std::string, SignalTotals> perPerson;  // people with at least one matched row
    std::int64_t matchedRows = 0;
    std::int64_t ambiguousRows = 0;
    std::int64_t unmatchedRows = 0;
    std::int64_t selfRows = 0;

    bool operator==(const Result&) const = default;
};

// Writes calls, callsOut, msgs, msgsFromMe, msgs90d, groupChats (the largest, not the sum),
// lastAt (latest), macCreatedAt (earliest) and macLastMsgAt (latest, cleared when any of the
// person's rows has messages without a readable last-message day).
Result join(const std::vector<HeadStartJoinRow>& rows, std::string_view salt,
            const std::vector<Person>& people, const std::vector<NormalizedHandle>& own);
// A legacy file, keyed with the head-start code itself as the salt.
Result join(const HeadStartFile& file, std::string_view code, const std::vector<Person>& people,
            const std::vector<NormalizedHandle>& own);

}  // namespace plimsy::HeadStartJoin
