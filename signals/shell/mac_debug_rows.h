// The developer page's label and value lines, from the facts the app model holds. Only the
// pairing's fingerprint is shown, never its salt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "signals/cards/mac_join_report.h"
#include "signals/compose/panel_watch.h"
#include "signals/reading/mac_read.h"

namespace plimsy {

struct MacDebugFacts {
    std::string buildLine;  // the build's first line; empty when there is none
    bool release = true;
    std::optional<std::string> pairingFingerprint;  // nothing: not paired
    std::optional<std::int64_t> lastRankCheckCount;
    std::optional<MacRead::Counts> lastCounts;
    std::optional<std::int64_t> lastRowCount;
    std::optional<double> lastSeconds;
    MacComposeCallbackCounts composeCounts;
    std::optional<MacJoinReport> joinReport;  // nothing until the people have loaded
};

struct MacDebugRow {
    std::string label;
    std::string value;
    bool operator==(const MacDebugRow&) const = default;
};

namespace MacDebugRows {

inline constexpr int bundleFormat = 2;

// Build, Kind, Bundle format, Pairing fingerprint, Rank check file, Last read (only with counts
// and rows), Messages panel, then the join report's lines or "Orbit's people". Counts are grouped
// for `locale` (empty: the user's current one).
std::vector<MacDebugRow> rows(const MacDebugFacts& facts, const std::string& locale = {});

}  // namespace MacDebugRows

}  // namespace plimsy
