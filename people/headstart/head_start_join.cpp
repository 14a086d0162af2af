/*
 * Indexes the keys of people's handles under one salt, then walks the rows once and puts each in
 * exactly one of the four counts. A row with a single owner is summed into that person's totals by
 * add, whose return value marks people who must lose their last-message day. The legacy overload
 * converts its rows and runs the same join with the code as the salt.
 */
#include "people/headstart/head_start_join.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "people/base/saturating.h"
#include "people/handles/handle_key.h"

namespace plimsy::HeadStartJoin {

namespace {

// Returns whether the person must lose its last-message day (messages without a day).
bool add(SignalTotals& totals, const HeadStartJoinRow& row) {
    totals.calls = saturatingAdd(totals.calls, row.calls);
    totals.callsOut = saturatingAdd(totals.callsOut, row.callsOut);
    totals.msgs = saturatingAdd(totals.msgs, row.msgs);
    totals.msgsFromMe = saturatingAdd(totals.msgsFromMe, row.msgsFromMe);
    // Stays absent until a row carries a value, so "not known" is kept apart from 0.
    if (row.msgs90d) totals.msgs90d = saturatingAdd(totals.msgs90d.value_or(0), *row.msgs90d);
    totals.groupChats = std::max(totals.groupChats, row.groupChats);
    if (row.lastAt) {
        // A day that cannot be read is skipped and leaves the value from earlier rows in place.
        if (std::optional<DayNumber> day = DayNumber::fromIso(*row.lastAt)) {
            totals.lastAt = totals.lastAt ? std::max(*totals.lastAt, *day) : *day;
        }
    }
    if (row.createdAt) {
        if (std::optional<DayNumber> day = DayNumber::fromIso(*row.createdAt)) {
            totals.macCreatedAt = totals.macCreatedAt ? std::min(*totals.macCreatedAt, *day) : *day;
        }
    }
    // A row with calls but no messages may lack a day without costing the person theirs. The sums
    // above are already made when this returns true, so only the day is affected.
    if (row.msgs >= 1) {
        std::optional<DayNumber> day = row.lastMsgAt ? DayNumber::fromIso(*row.lastMsgAt) : std::nullopt;
        if (!day) return true;
        totals.macLastMsgAt = totals.macLastMsgAt ? std::max(*totals.macLastMsgAt, *day) : *day;
    }
    return false;
}

}  // namespace

Result join(const std::vector<HeadStartJoinRow>& rows, std::string_view salt,
            const std::vector<Person>& people, const std::vector<NormalizedHandle>& own) {
    std::unordered_set<std::string> ownKeys;
    for (const NormalizedHandle& handle : own) {
        if (std::optional<std::string> key = HandleKey::key(salt, handle)) ownKeys.insert(*key);
    }
    std::unordered_map<std::string, std::set<std::string>> owners;
    for (const auto& [id, handles] : people) {
        for (const NormalizedHandle& handle : handles) {
            // A set of ids, so two handles of one person that give the same key count as one owner
            // and do not make the row ambiguous.
            if (std::optional<std::string> key = HandleKey::key(salt, handle)) owners[*key].insert(id);
        }
    }

    Result result;
    std::set<std::string> withoutMessageDay;
    for (const HeadStartJoinRow& row : rows) {
        // Tested before the owners: a key that is both the user's own and a contact's counts as a
        // self row and adds to nobody.
        if (ownKeys.contains(row.h)) {
            ++result.selfRows;
            continue;
        }
        auto found = owners.find(row.h);
        if (found == owners.end()) {
            ++result.unmatchedRows;
        } else if (found->second.size() > 1) {
            ++result.ambiguousRows;
        } else {
            ++result.matchedRows;
            const std::string& id = *found->second.begin();
            if (add(result.perPerson[id], row)) withoutMessageDay.insert(id);
        }
    }
    // Cleared after the loop, because a later row with a readable day would otherwise set it
    // again.
    for (const std::string& id : withoutMessageDay) result.perPerson[id].macLastMsgAt.reset();
    return result;
}

Result join(const HeadStartFile& file, std::string_view code, const std::vector<Person>& people,
            const std::vector<NormalizedHandle>& own) {
    std::vector<HeadStartJoinRow> rows;
    rows.reserve(file.rows.size());
    for (const HeadStartFile::Row& row : file.rows) rows.emplace_back(row);
    return join(rows, code, people, own);
}

}  // namespace plimsy::HeadStartJoin
