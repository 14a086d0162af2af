// The switch that reveals the Setup page's Debug row: one flag in the settings, off until the
// first Alt-click on the Me page's build line, then on for good.
#pragma once

namespace plimsy {

class AppSettings;

namespace MacDebugGate {

inline constexpr const char* unlockKey = "app.plimsy.mac.debug.unlocked";

// The stored flag; false when nothing is stored.
bool isUnlocked(const AppSettings& settings);
// Stores the flag; nothing locks it again.
void unlock(AppSettings& settings);

}  // namespace MacDebugGate

}  // namespace plimsy
