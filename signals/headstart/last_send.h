// What the last sent head start held, kept in "last-send.json" beside the high-water mark:
// counts, the shape of each thread, what changed against the send before and the pins at the
// send. It only feeds lines on the Mac's pages; it never travels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "people/headstart/refresh_changes.h"
#include "signals/headstart/thread_list.h"
#include "signals/reading/high_water.h"

namespace plimsy {

struct LastSendSummary {
    std::int64_t contacts = 0;
    std::int64_t handles = 0;
    std::int64_t threads = 0;
    std::optional<std::vector<RefreshChanges::Shape>> threadShapes;
    std::optional<RefreshChanges> changes;
    std::optional<std::vector<std::int64_t>> pinsAtSend;

    bool operator==(const LastSendSummary&) const = default;

    static std::filesystem::path url(const HighWaterStore& beside);
    // Absent when missing or unreadable; "contacts", "handles" and "threads" are required.
    static std::optional<LastSendSummary> load(const HighWaterStore& beside);
    // Creates the folder and writes atomically, absent fields left out. Throws.
    void save(const HighWaterStore& beside) const;

    // One shape per thread: the chat row id as text, no name, the member count, the pin.
    static std::vector<RefreshChanges::Shape> shapes(const std::vector<MacGroupThread>& threads,
                                                     const ThreadPins& pins);
    // Asked of the previous send's summary.
    RefreshChanges changesTo(const std::vector<MacGroupThread>& to, const ThreadPins& pins) const;
    // A copy with the pins as baseline, only when neither shapes nor pins are stored.
    std::optional<LastSendSummary> withPinBaseline(const ThreadPins& pins) const;
};

}  // namespace plimsy
