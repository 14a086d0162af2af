// The host's crew lists. The mirror is read under the host lock; mapping, naming and sorting
// run after it is released.
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

std::vector<MacPlimsyCrew> MacSyncHost::plimsyCrews(const MacLocalNames& localNames) {
    auto secrets = currentSecrets();
    std::optional<SyncMirror> mirror;
    {
        IoMutexLock guard(lock_);
        mirror = loadMirror(secrets);
    }
    std::optional<std::string> salt;
    if (secrets) salt = secrets->handleSalt;
    return MacPlimsyCrews::list(mirror, salt, localNames);
}

std::vector<MacCrewChoice> MacSyncHost::macCrewChoices() {
    auto secrets = currentSecrets();
    std::optional<SyncMirror> mirror;
    {
        IoMutexLock guard(lock_);
        mirror = loadMirror(secrets);
    }
    if (!mirror) return {};
    return MacCrewChoice::list(mirror->macCrewsView());
}

}  // namespace plimsy
