// Who moved when a head start is taken in again: two per-person readings (before and after the
// import) compared into moves up and moves down, ordered biggest change first, for the refresh
// reports of people/headstart/refresh_report.h. Pure values and functions; any thread may call
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/headstart/refresh_report.h"
#include "people/model/signal_totals.h"

namespace plimsy {

namespace RefreshDiff {

// How many reports a store keeps, and how many moves a report keeps in each direction.
inline constexpr std::int64_t reportsKept = 5;
inline constexpr std::int64_t keptPerDirection = 100;

// One person's reading; a smaller rank is a better place, absent when not ranked.
struct Snapshot {
    std::int64_t msgs90d = 0;
    std::int64_t calls = 0;
    std::optional<std::int64_t> rank;

    Snapshot() = default;
    Snapshot(std::int64_t msgs90d, std::int64_t calls, std::optional<std::int64_t> rank)
        : msgs90d(msgs90d), calls(calls), rank(rank) {}
    // The totals' 90-day messages and calls (0 when the totals or the count are absent).
    Snapshot(const std::optional<SignalTotals>& totals, std::optional<std::int64_t> rank);

    bool operator==(const Snapshot&) const = default;
};

// One person's change between the two readings (a missing reading is zeros and no rank).
struct Move {
    std::string contactIdentifier;
    RefreshMove::Direction direction = RefreshMove::Direction::up;
    Snapshot before;
    Snapshot after;

    // The shown form, with the readings spread into the six count fields.
    RefreshMove named(std::string displayName) const;

    bool operator==(const Move&) const = default;
};

struct Moves {
    std::vector<Move> up;
    std::vector<Move> down;

    bool operator==(const Moves&) const = default;
};

// Compares the readings of every person id in either map. A person whose msgs90d and calls
// are both unchanged did not move (a rank change alone is no move); `contact` gives the
// identifier a move carries, nothing to leave the person out. Direction: entering the
// ranking is up, leaving it down, a better rank up, a worse one down; otherwise more activity
// (msgs90d + calls) is up, less down, equal no move. Each list is sorted: larger rank change
// first (entering or leaving counts as larger than any change between two ranks), then larger
// activity change, then the smaller identifier.
Moves moves(const std::map<std::string, Snapshot>& before, const std::map<std::string, Snapshot>& after,
            const std::function<std::optional<std::string>(const std::string&)>& contact);

}  // namespace RefreshDiff

}  // namespace plimsy
