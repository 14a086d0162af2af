// The app model's short answers for the Sync page: whether the phone has anything from this
// computer yet, and which local sources are read.
#include "app/model/mac_model.h"
#include "signals/shell/first_open.h"

namespace plimsy {

bool MacModel::synced() const {
    return lastSent_.has_value() || onboarding().kind == MacSyncOnboarding::Case::synced;
}

MacSourceLine MacModel::sourceLines() const { return MacSourceLine::from(lastSources_, locatedSources(), fda_); }

}  // namespace plimsy
