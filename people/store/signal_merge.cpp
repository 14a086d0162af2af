/*
 * Copies the phone totals and folds the Mac's into the copy, so both inputs stay as they were;
 * without Mac totals the copy goes back unchanged.
 */
#include "people/store/signal_merge.h"

#include <algorithm>

namespace plimsy::SignalMerge {

SignalTotals mergeSignalTotals(const std::optional<SignalTotals>& phone,
                               const std::optional<SignalTotals>& mac) {
    SignalTotals merged = phone.value_or(SignalTotals{});
    if (!mac) return merged;
    merged.calls += mac->calls;
    merged.callsOut += mac->callsOut;
    merged.msgs += mac->msgs;
    merged.msgsFromMe += mac->msgsFromMe;
    merged.groupChats = std::max(merged.groupChats, mac->groupChats);
    if (mac->lastAt && (!merged.lastAt || *merged.lastAt < *mac->lastAt)) merged.lastAt = mac->lastAt;
    merged.macCreatedAt = mac->macCreatedAt;
    merged.msgs90d = mac->msgs90d;
    merged.macLastMsgAt = mac->macLastMsgAt;
    // The phone's lastMessageAt never survives a merge with Mac totals. With 5 messages, no
    // macLastMsgAt and 0 calls, lastAt stands in; with 2 calls it might be a call's time, so the
    // field is cleared.
    if (mac->msgs < 1) {
        merged.lastMessageAt = std::nullopt;
    } else if (mac->macLastMsgAt) {
        merged.lastMessageAt = mac->macLastMsgAt;
    } else if (mac->calls == 0) {
        merged.lastMessageAt = mac->lastAt;
    } else {
        merged.lastMessageAt = std::nullopt;
    }
    return merged;
}

}  // namespace plimsy::SignalMerge
