// The app model's quit: asked before an edit held only in memory would be lost.
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/settings/app_settings.h"
#include "app/sync/mac_sync.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

void MacModel::requestQuit() {
    if (quitChecking_ || !quitQuestion_.isEmpty()) return;
    if (orbit_ && orbit_->placing().writesWaiting() > 0) {
        // The People and Orbit edits still being written land first (behind a phone's pull, say),
        // so that one the disk then refuses is asked about as any other.
        quitChecking_ = true;
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting = connect(orbit_, &MacOrbitModel::placingChanged, this, [this, waiting] {
            if (orbit_->placing().writesWaiting() > 0) return;
            disconnect(*waiting);
            quitChecking_ = false;
            requestQuit();
        });
        return;
    }
    std::shared_ptr<MacSyncHost> host = sync_ ? sync_->host() : nullptr;
    // Nothing held only in memory: nothing to wait for (what is still being written is written
    // before the host goes).
    if (!host || !host->holdsUnsavedEdit()) {
        Q_EMIT quitApproved();
        return;
    }
    quitChecking_ = true;
    worker_->run<std::optional<std::string>>(
        relay_, [host] { return host->unsavedEditFolderAfterRetry(); },
        [this](std::optional<std::string> folder) {
            quitChecking_ = false;
            if (!folder) {
                if (sync_) sync_->forgetHeldChange();
                Q_EMIT quitApproved();
                return;
            }
            quitQuestion_ = QString::fromStdString(MacSyncCopy::quitLosesChangeDetail(*folder));
            Q_EMIT quitQuestionChanged();
        });
}

void MacModel::confirmQuit() {
    if (quitQuestion_.isEmpty()) return;
    quitQuestion_.clear();
    Q_EMIT quitQuestionChanged();
    // A quit the user approved says nothing at the next start: the change held was asked about.
    // Noted on the worker, which the model waits for before it goes.
    if (sync_) sync_->forgetHeldChange();
    Q_EMIT quitApproved();
}

void MacModel::cancelQuit() {
    if (quitQuestion_.isEmpty()) return;
    quitQuestion_.clear();
    Q_EMIT quitQuestionChanged();
}

}  // namespace plimsy
