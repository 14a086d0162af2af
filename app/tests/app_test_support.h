// Helpers of the application's tests: the shared waits (tools/testsupport/quick_wait.h), the phone's
// store as far as a pull reaches it, and settings in memory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/settings/app_settings.h"
#include "people/sync/records/sync_stores.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {

// The phone's store: keeps its ledger and every delta, pushes nothing.
class PhoneStore : public SyncPhoneStore {
public:
    SyncPhoneLedger stored;
    std::vector<SyncDelta> deltas;

    SyncPhoneLedger ledger() override { return stored; }
    void saveLedger(const SyncPhoneLedger& ledger) override { stored = ledger; }
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override {
        deltas.push_back(delta);
        SyncDeltaResult result;
        if (delta.bundle) result.rows = static_cast<std::int64_t>(delta.bundle->rows.size());
        return result;
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return std::nullopt; }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
};

// Settings held in memory, with the given launch arguments ("-Key", "value", ...).
inline std::shared_ptr<AppSettings> memorySettings(const QStringList& arguments = {},
                                                   std::shared_ptr<SettingsBackend> stored = nullptr) {
    return std::make_shared<AppSettings>(stored ? stored : std::make_shared<MemorySettingsBackend>(),
                                         QStringList{QStringLiteral("plimsy")} + arguments);
}

}  // namespace plimsy::testing
