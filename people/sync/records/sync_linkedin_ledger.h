// The phone's memory of the LinkedIn sync between two exchanges: the Mac's last mark, what both
// sides last agreed on per row, and what the last hello sent and still waits to hear back
// about. It never travels; the phone keeps it in its record of the last exchange.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

// "states" and "inFlight" are required; the rest optional.
struct SyncLinkedInLedger {
    std::optional<std::string> mark;
    std::map<std::string, std::string> states;        // profile URL -> agreed state text
    std::map<std::string, std::string> inFlight;      // item id -> text to keep once the Mac took it
    std::optional<std::vector<std::string>> notHeld;  // sorted
    std::optional<std::map<std::string, std::string>> reasons;
    std::optional<std::map<std::string, std::string>> places;   // profile URL -> place digest
    std::optional<std::map<std::string, std::string>> applied;  // profile URL -> report text
    std::optional<std::map<std::string, std::string>> tags;     // profile URL -> tags joined by U+001E

    SyncLinkedInLedger() = default;
    explicit SyncLinkedInLedger(std::optional<std::string> mark) : mark(std::move(mark)) {}

    bool operator==(const SyncLinkedInLedger&) const = default;
};

void to_json(nlohmann::json& json, const SyncLinkedInLedger& ledger);
void from_json(const nlohmann::json& json, SyncLinkedInLedger& ledger);

}  // namespace plimsy
