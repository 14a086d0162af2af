#include "signals/reading/signal_rows.h"

#include <algorithm>

namespace plimsy {

namespace {

std::optional<std::string> dayOf(const std::optional<AppleTime>& time) {
    if (!time) return std::nullopt;
    return time->isoDay();
}

}  // namespace

std::vector<SignalRow> SignalRows::build(const MacRead& read, const HandleKeyFunction& salt) {
    std::vector<SignalRow> rows;
    rows.reserve(read.changed ? read.changed->size() : read.totals.size());
    for (const auto& [handle, totals] : read.totals) {
        if (totals.calls + totals.msgs + totals.groupChats == 0 && !totals.createdAt) continue;
        if (read.changed && !read.changed->contains(handle)) continue;
        rows.push_back(SignalRow{salt(handle), totals.calls, totals.callsOut, totals.msgs, totals.msgsMe,
                                 totals.msgs90d, totals.groupChats, dayOf(totals.lastAt),
                                 dayOf(totals.createdAt), dayOf(totals.lastMsgAt)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SignalRow& a, const SignalRow& b) { return a.h < b.h; });
    return rows;
}

std::unordered_map<std::string, Date> SignalRows::lastInstants(const MacRead& read,
                                                               const HandleKeyFunction& salt) {
    std::unordered_map<std::string, Date> instants;
    instants.reserve(read.totals.size());
    for (const auto& [handle, totals] : read.totals) {
        if (totals.lastAt) instants[salt(handle)] = totals.lastAt->date();
    }
    return instants;
}

}  // namespace plimsy
