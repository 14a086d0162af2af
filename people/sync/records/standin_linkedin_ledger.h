// STAND-IN. The phone's LinkedIn sync state kept in its ledger, held here only until the
// LinkedIn phone sync arrives; that work replaces this file with the real record. It keeps
// the ledger's LinkedIn object as its compact JSON, unread and unchanged, so that a ledger
// read and written again loses nothing.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct SyncLinkedInLedger {
    std::string json = "{}";  // a JSON object

    bool operator==(const SyncLinkedInLedger&) const = default;
};

// Must be an object.
void to_json(nlohmann::json& json, const SyncLinkedInLedger& ledger);
void from_json(const nlohmann::json& json, SyncLinkedInLedger& ledger);

}  // namespace plimsy
