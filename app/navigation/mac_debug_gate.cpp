/*
 * Reads and sets one boolean under a shared key, holding no state of its own outside the settings.
 */
#include "app/navigation/mac_debug_gate.h"

#include "app/settings/app_settings.h"

namespace plimsy::MacDebugGate {

bool isUnlocked(const AppSettings& settings) {
    return settings.boolean(QString::fromLatin1(unlockKey));
}

void unlock(AppSettings& settings) {
    settings.set(QString::fromLatin1(unlockKey), true);
}

}  // namespace plimsy::MacDebugGate
