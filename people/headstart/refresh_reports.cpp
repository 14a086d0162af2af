/*
 * Pairs two sets of per-person readings and sorts the people whose activity changed into an upward
 * and a downward list. The moves function drives the work: it fills in absent readings, drops
 * people who don't count, asks direction for the way, and sorts at the end with moveOrder. Sums
 * and differences go through helpers that can't overflow. The lists are not cut to
 * keptPerDirection here.
 */
#include "people/headstart/refresh_reports.h"

#include <algorithm>
#include <limits>
#include <set>

namespace plimsy {

namespace RefreshDiff {

namespace {

using Wide = std::uint64_t;

// Counts come from stored readings: sums saturate instead of overflowing.
std::int64_t activity(const Snapshot& reading) {
    std::int64_t sum = 0;
    // Two addends can overflow only when they share a sign, so the sign of calls alone tells which
    // limit was passed.
    if (__builtin_add_overflow(reading.msgs90d, reading.calls, &sum))
        return reading.calls > 0 ? std::numeric_limits<std::int64_t>::max()
                                 : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// |a - b| without overflow.
Wide distance(std::int64_t a, std::int64_t b) {
    // Subtracting as unsigned gives the exact gap even between the smallest and largest int64
    // values, where a signed difference would overflow.
    return a > b ? static_cast<Wide>(a) - static_cast<Wide>(b) : static_cast<Wide>(b) - static_cast<Wide>(a);
}

Wide rankChange(const Move& move) {
    const auto& before = move.before.rank;
    const auto& after = move.after.rank;
    if (before && after) return distance(*before, *after);
    if (before || after) return static_cast<Wide>(std::numeric_limits<std::int64_t>::max() / 2);
    return 0;
}

bool moveOrder(const Move& a, const Move& b) {
    Wide rankA = rankChange(a), rankB = rankChange(b);
    if (rankA != rankB) return rankA > rankB;
    Wide activityA = distance(activity(a.after), activity(a.before));
    Wide activityB = distance(activity(b.after), activity(b.before));
    if (activityA != activityB) return activityA > activityB;
    return a.contactIdentifier < b.contactIdentifier;
}

std::optional<RefreshMove::Direction> direction(const Snapshot& before, const Snapshot& after) {
    using D = RefreshMove::Direction;
    if (!before.rank && after.rank) return D::up;
    if (before.rank && !after.rank) return D::down;
    // Rank decides before activity: going from 7 to 3 is up even if messages and calls fell. Only
    // equal or absent ranks reach the sums below, where 5 messages and 1 call becoming 4 and 2
    // gives 6 both times and no direction.
    if (before.rank && after.rank && *before.rank != *after.rank)
        return *after.rank < *before.rank ? D::up : D::down;
    std::int64_t was = activity(before), now = activity(after);
    if (now > was) return D::up;
    if (now < was) return D::down;
    return std::nullopt;
}

}  // namespace

Snapshot::Snapshot(const std::optional<SignalTotals>& totals, std::optional<std::int64_t> rank)
    : msgs90d(totals ? totals->msgs90d.value_or(0) : 0), calls(totals ? totals->calls : 0), rank(rank) {}

RefreshMove Move::named(std::string displayName) const {
    RefreshMove shown;
    shown.contactIdentifier = contactIdentifier;
    shown.displayName = std::move(displayName);
    shown.direction = direction;
    shown.msgs90dBefore = before.msgs90d;
    shown.msgs90dAfter = after.msgs90d;
    shown.callsBefore = before.calls;
    shown.callsAfter = after.calls;
    shown.rankBefore = before.rank;
    shown.rankAfter = after.rank;
    return shown;
}

Moves moves(const std::map<std::string, Snapshot>& before, const std::map<std::string, Snapshot>& after,
            const std::function<std::optional<std::string>(const std::string&)>& contact) {
    std::set<std::string> ids;
    for (const auto& [id, reading] : before) ids.insert(id);
    for (const auto& [id, reading] : after) ids.insert(id);

    Moves out;
    for (const auto& id : ids) {
        auto b = before.find(id);
        auto a = after.find(id);
        const Snapshot was = b != before.end() ? b->second : Snapshot();
        const Snapshot now = a != after.end() ? a->second : Snapshot();
        // This runs before the contact lookup, so unchanged people cost no call. It also drops
        // somebody present in one map only whose counts there are both 0, even if that reading has
        // a rank.
        if (was.msgs90d == now.msgs90d && was.calls == now.calls) continue;
        auto identifier = contact(id);
        if (!identifier) continue;
        auto way = direction(was, now);
        if (!way) continue;
        Move move{std::move(*identifier), *way, was, now};
        (*way == RefreshMove::Direction::up ? out.up : out.down).push_back(std::move(move));
    }
    std::sort(out.up.begin(), out.up.end(), moveOrder);
    std::sort(out.down.begin(), out.down.end(), moveOrder);
    return out;
}

}  // namespace RefreshDiff

}  // namespace plimsy
