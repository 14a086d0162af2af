/*
 * Caches the controller's status and access verdict, and signals only when either differs. Both
 * controller signals run follow, which reads both values again. The item list is built on request.
 */
#include "app/tray/sync_menu_model.h"

#include "app/sync/mac_sync.h"

namespace plimsy {

MacSyncMenuModel::MacSyncMenuModel(MacSync* sync, QObject* parent) : QObject(parent), sync_(sync) {
    // follow dereferences sync_, so it is connected and run only past this check.
    if (!sync_) return;
    connect(sync_, &MacSync::statusChanged, this, &MacSyncMenuModel::follow);
    connect(sync_, &MacSync::accessChanged, this, &MacSyncMenuModel::follow);
    follow();
}

void MacSyncMenuModel::follow() {
    setState(sync_->status(), sync_->accessPrompt());
}

void MacSyncMenuModel::setState(const MacSyncStatus& status, bool accessPrompt) {
    if (status == status_ && accessPrompt == accessPrompt_) return;
    status_ = status;
    accessPrompt_ = accessPrompt;
    Q_EMIT changed();
}

std::vector<MacSyncMenuItem> MacSyncMenuModel::items() const {
    return macSyncMenuItems(status_, accessPrompt_, clock_(), timeZone_);
}

}  // namespace plimsy
