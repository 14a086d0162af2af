// The phone of the keyring tests: it holds nothing of its own, so each pull is only the Mac's
// answer to it, and the pull says what the phone heard.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "local-sync/sync_client.h"
#include "local-sync/sync_client_failure.h"
#include "local-sync/tests/patient_budget.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_wire.h"

namespace plimsy::testing {

// Keeps its ledger, takes every delta and acknowledges every change the Mac sends; pushes nothing.
struct KeyringPhone : SyncPhoneStore {
    SyncPhoneLedger stored;
    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta&, const std::string&, Date) override { return {}; }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return std::nullopt; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
    std::optional<SyncMacChangesAck> applyMacChanges(const SyncMacChanges& changes,
                                                     const std::map<std::string, std::string>&,
                                                     const std::string&, Date) override {
        return SyncMacChangesAck{changes.upTo, 0, 0, 0};
    }
};

// One pull of the phone over `route`: "synced", or the refusal the phone heard (else the failure's
// own text).
inline std::string pullHeard(const SyncSecrets& secrets, KeyringPhone& phone,
                             const SyncClient::Route& route) {
    try {
        SyncClient::pull(secrets, phone, SyncWants::app(), route, patientBudget(), SyncWire::version, 7,
                         true);
    } catch (const SyncClientFailure& failure) {
        return failure.refusal() ? failure.refusal()->text() : failure.text();
    }
    return "synced";
}

}  // namespace plimsy::testing
