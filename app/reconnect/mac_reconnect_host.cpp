/*
 * Forwards the Reconnect page's calls to a shared MacSyncHost, holding nothing but the pointer
 * that keeps it alive.
 */
#include "app/reconnect/mac_reconnect_host.h"

#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

namespace {

class SyncHostReconnect : public MacReconnectHost {
public:
    explicit SyncHostReconnect(std::shared_ptr<MacSyncHost> host) : host_(std::move(host)) {}

    State state() override {
        // The snapshot is a local, so its parts can be moved out rather than copied.
        MacSyncHost::MacReconnectState read = host_->macReconnectState();
        return State{std::move(read.phone), std::move(read.waiting)};
    }
    bool live() override { return host_->macReconnectLive(); }
    bool queue(const SyncReconnectAct& act) override { return host_->macReconnect(act); }
    bool undo(const std::string& actID) override { return host_->macReconnectUndo(actID); }

private:
    std::shared_ptr<MacSyncHost> host_;
};

}  // namespace

std::shared_ptr<MacReconnectHost> syncHostReconnect(std::shared_ptr<MacSyncHost> host) {
    // The adapter's methods use host_ unchecked, so none is made without a host.
    if (!host) return nullptr;
    return std::make_shared<SyncHostReconnect>(std::move(host));
}

}  // namespace plimsy
