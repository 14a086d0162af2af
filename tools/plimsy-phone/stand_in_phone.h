// The stand-in phone's store: the sample's phone side (its placements, tags, crews and running
// Reconnect snapshot) and the ledger. It keeps what the desktop sends as a phone does: the
// placements and removals, and the labels (tags, city, crews and new crews, reasons, context
// lines) of every edit that still starts from what it holds, each stamped as the desktop made
// it, so its next push carries the desktop's edit back instead of undoing it. An edit made over
// a value it no longer holds is answered as the phone's change winning. Reconnect acts are
// printed, not kept.
//
// Every line it prints goes to `say` whole, one call a line (printLine when none is given).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "people/sync/records/sync_stores.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy {

// Writes the line and a line end to standard output and flushes it, so a pipe or a log reader
// sees each line as it is printed.
void printLine(const std::string& line);

class StandInPhone : public SyncPhoneStore {
public:
    using Say = std::function<void(const std::string& line)>;

    explicit StandInPhone(SamplePhoneSide side, Say say = printLine)
        : side_(std::move(side)), say_(std::move(say)) {}

    // What it pushes: the sample's records with the desktop's edits taken in.
    const SyncItems& items() const { return side_.push.items; }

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
    // Each takes one edit when it still starts from the value held; false when the phone's own
    // value won.
    bool takeLabel(const SyncLabelEdit& edit, const std::map<std::string, std::string>& newCrewNames);
    bool takeReason(const SyncReasonEdit& edit);
    bool takeContext(const SyncContextEdit& edit);
    // The person's labels record (by any shared key); an empty one of these keys when none.
    SyncPersonLabels labelsOf(const std::vector<std::string>& keys) const;
    // Replaces the record of the same person id, or adds it.
    void keepLabels(SyncPersonLabels record);
    std::vector<std::string> crewsOf(const std::vector<std::string>& keys) const;
    void setCrews(const SyncLabelEdit& edit, const std::map<std::string, std::string>& newCrewNames);

    SamplePhoneSide side_;
    Say say_;
    SyncPhoneLedger ledger_;
};

}  // namespace plimsy
