// The app model's short answers for the Sync page: whether the phone has anything from this
// computer yet, and which local sources are read.
#include "app/model/mac_model.h"
#include "signals/shell/first_open.h"

namespace plimsy {

bool MacModel::synced() const {
    return lastSent_.has_value() || onboarding().kind == MacSyncOnboarding::Case::synced;
}

MacSourceLine MacModel::sourceLines() const {
    MacSourceLine line = MacSourceLine::from(lastSources_, locatedSources(), fda_);
    // The last read found the Messages database damaged: it is not a source that works.
    if (!sync_) return line;
    const std::optional<std::string>& unreadable = sync_->status().unreadableDatabase;
    const std::optional<std::filesystem::path> messages = locatedSources().messages;
    line.messagesUnreadable = unreadable && messages && messages->filename() == *unreadable;
    return line;
}

}  // namespace plimsy
