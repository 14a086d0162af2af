// The developer's metrics file: what the last read of this Mac found and how the phone's orbit
// joined the Mac's cards, one pretty JSON object with sorted keys per export, in the
// "metrics" folder of the state folder. Sources that are absent leave their keys out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/headstart/thread_list.h"
#include "signals/reading/mac_read.h"

namespace plimsy {

struct MacJoinReport;

// How the phone's orbit joined the Mac's cards.
struct MetricsJoin {
    std::int64_t placed = 0;
    std::int64_t joined = 0;
    std::int64_t phoneOnly = 0;
    std::int64_t possibleDuplicates = 0;
    std::int64_t cards = 0;
    std::optional<std::int64_t> onlyOnPhone;

    static MetricsJoin of(const MacJoinReport& report);
};

struct MetricsFacts {
    std::vector<std::string> buildLines;
    bool paired = false;
    FullDiskAccess::State fda = FullDiskAccess::State::missing;
    std::optional<MacRead::Counts> counts;
    std::optional<std::int64_t> rows;
    std::optional<double> readSeconds;
    std::int64_t namedThreads = 0;
    std::int64_t pinnedThreads = 0;
    std::optional<std::int64_t> rankCheckPeople;
    std::optional<MetricsJoin> join;

    // Threads shown with a name, and shown threads that are pinned.
    void countThreads(const MacThreadList& threads);
};

// The object as pretty JSON text with sorted keys.
std::string metricsJsonText(const MetricsFacts& facts);
// Seconds to two decimals, halves away from zero (0.125 gives 0.13).
double roundedSeconds(double seconds);
// "Plimsy for Mac metrics 2026-03-10 150500.json", the time in the given zone.
std::string metricsFileName(Date now, const std::string& timeZone);
// Writes the file into "<stateDir>/metrics", creating folders as needed; nothing on any failure.
std::optional<std::filesystem::path> writeMetricsFile(const std::filesystem::path& stateDir,
                                                      const MetricsFacts& facts, Date now,
                                                      const std::string& timeZone);

}  // namespace plimsy
