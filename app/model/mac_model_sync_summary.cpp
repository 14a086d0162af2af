// The app model's short answers for the Sync page: whether the phone has anything from this
// computer yet, and which local sources are read.
#include "app/model/mac_model.h"
#include "signals/shell/first_open.h"

namespace plimsy {

bool MacModel::synced() const {
    return lastSent_.has_value() || onboarding().kind == MacSyncOnboarding::Case::synced;
}

MacSourceTrouble MacModel::sourceTrouble() const {
    MacSourceTrouble trouble = bookTrouble_;
    if (sync_) {
        const std::optional<std::string>& unreadable = sync_->status().unreadableDatabase;
        const std::optional<std::filesystem::path> messages = locatedSources().messages;
        if (unreadable && messages && messages->filename() == *unreadable) {
            trouble.messagesUnreadable = true;
            trouble.messagesFile = *unreadable;
        }
    }
    // What the people load found, as soon as it found it.
    if (const auto failed = orbit_ ? orbit_->failedDatabase() : std::nullopt) {
        const std::optional<std::filesystem::path> messages = locatedSources().messages;
        if (messages && messages->filename() == failed->first) {
            trouble.messagesFile = failed->first;
            if (failed->second)
                trouble.messagesBusy = true;
            else
                trouble.messagesUnreadable = true;
        }
    }
    return trouble;
}

MacSourceLine MacModel::sourceLines() const {
    MacSourceLine line = MacSourceLine::from(lastSources_, locatedSources(), fda_);
    // A read found the Messages database damaged, or no address book readable: not a source
    // that works.
    const MacSourceTrouble trouble = sourceTrouble();
    line.messagesUnreadable = trouble.messagesUnreadable;
    if (trouble.contactsUnreadable) line.contacts = false;
    return line;
}

}  // namespace plimsy
