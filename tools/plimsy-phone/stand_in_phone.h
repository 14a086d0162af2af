// The stand-in phone's store: the sample's phone side (its placements, tags, crews and running
// Reconnect snapshot), the desktop's placements taken into what it pushes next, and the ledger.
// Every other edit of the desktop is printed and acknowledged, not kept.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "people/sync/records/sync_stores.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy {

class StandInPhone : public SyncPhoneStore {
public:
    explicit StandInPhone(SamplePhoneSide side) : side_(std::move(side)) {}

    SyncPhoneLedger ledger() override { return ledger_; }
    void saveLedger(const SyncPhoneLedger& ledger) override { ledger_ = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override;
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override {
        return SyncPhoneItems{side_.push.items, side_.push.counts};
    }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
    std::optional<SyncMacChangesAck> applyMacChanges(const SyncMacChanges& changes,
                                                     const std::map<std::string, std::string>&,
                                                     const std::string&, Date) override;
    // Reconnect runs on the phone: its snapshot goes with every push.
    bool keepsReconnect() override { return true; }
    void applyReconnect(const SyncReconnectFromMac& fromMac, Date) override;
    std::optional<SyncReconnectFromPhone> reconnectPush(Date) override { return side_.push.reconnect; }

private:
    SamplePhoneSide side_;
    SyncPhoneLedger ledger_;
};

}  // namespace plimsy
