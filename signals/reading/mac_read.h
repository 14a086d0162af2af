// What one read of the local databases found: per-handle totals, the handles changed
// since a mark, group chats, summary counts, the next marks and the rank-check lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "signals/reading/apple_time.h"
#include "signals/reading/group_threads.h"

namespace plimsy {

// The counts and times gathered for one handle in keying form.
struct HandleTotals {
    std::int64_t calls = 0;
    std::int64_t callsOut = 0;
    std::int64_t msgs = 0;
    std::int64_t msgsMe = 0;
    std::int64_t msgs90d = 0;
    std::int64_t groupChats = 0;
    std::optional<AppleTime> lastAt;
    std::optional<AppleTime> lastMsgAt;
    // Earliest creation time of a card carrying the handle.
    std::optional<AppleTime> createdAt;

    // A handle known only from a card has no signal.
    bool hasSignal() const { return calls + msgs + groupChats > 0; }
    bool operator==(const HandleTotals&) const = default;
};

// The cards of one address book as the rank check needs them.
struct BenchBook {
    struct Record {
        std::int64_t pk = 0;
        std::vector<std::string> handles;
        bool operator==(const Record&) const = default;
    };
    std::string tag;
    std::vector<Record> records;
    bool operator==(const BenchBook&) const = default;
};

using HandleSet = std::unordered_set<std::string>;

struct MacRead {
    struct Sources {
        bool messages = false;
        bool calls = false;
        bool contacts = false;
        bool operator==(const Sources&) const = default;
    };

    struct Counts {
        std::int64_t messages = 0;
        std::int64_t calls = 0;
        std::int64_t groupMemberships = 0;
        std::int64_t cards = 0;
        std::int64_t handlesWithCreatedDate = 0;
        std::int64_t contactsWithEvidence = 0;
        std::int64_t handlesNotInContacts = 0;
        std::int64_t groupThreads = 0;
        bool operator==(const Counts&) const = default;
    };

    struct Marks {
        std::int64_t messageRowID = 0;
        std::int64_t callPK = 0;
        std::int64_t chatRowID = 0;
        std::int64_t contactCreatedMicros = 0;
        bool operator==(const Marks&) const = default;
    };

    std::unordered_map<std::string, HandleTotals> totals;
    // Absent for a full read; for a read since a mark, the handles whose totals moved.
    std::optional<HandleSet> changed;
    std::vector<BenchBook> books;
    Sources sources;
    Counts counts;
    std::vector<MacGroupThread> threads;
    // Phone handle to its id as Messages stores it, preferring one that begins with "+".
    std::unordered_map<std::string, std::string> phoneIDs;
    // Every handle on a card; absent when no address book was read.
    std::optional<HandleSet> cardHandles;
    // A listed address book, or its card, phone or e-mail table, could not be read to the end:
    // `cardHandles` may then lack saved numbers, so no number may be called unsaved.
    bool cardsPartial = false;
    Marks nextMarks;
    std::optional<AppleTime> newestCall;
    std::optional<AppleTime> newestMessage;
    std::vector<std::pair<std::string, AppleTime>> benchCalls;
    std::vector<std::pair<std::string, AppleTime>> benchMessages;
    std::vector<std::string> benchGroups;
};

}  // namespace plimsy
