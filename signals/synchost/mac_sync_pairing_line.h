// Two small lines about the Wi-Fi pairing: where the pairing under way stands (paired, waiting
// for the phone with a way to cancel, or a hint about what the pairing code also does) with the
// controller's problem under it, and whether the phone last heard runs an older build.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/base/date.h"
#include "people/sync/sync_build.h"
#include "signals/synchost/mac_sync_onboarding.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

struct MacSyncPairingLine {
    // What the first part shows: nothing, the paired line, the waiting row (with Cancel), or
    // the hint.
    enum class First { none, paired, waiting, hint };

    First first = First::none;
    std::string text;  // empty for `none`
    std::optional<std::string> problem;

    bool operator==(const MacSyncPairingLine&) const = default;

    // `timeZone` an ICU zone id and `locale` a locale name (both empty: the machine's); the
    // paired line's time is written in the locale's short time style.
    static MacSyncPairingLine make(const MacSyncStatus& status, const MacSyncOnboarding& onboarding,
                                   bool airDropPaired, std::optional<std::string> problem,
                                   const std::string& timeZone = {}, const std::string& locale = {});
};

namespace MacPhoneOutOfDate {

inline constexpr const char* text = "Update Plimsy on your iPhone.";
// How often the line looks again at what the server heard.
inline constexpr int redrawMs = 5'000;

// Whether the phone last heard runs a real build older than this one's.
bool shows(const std::optional<SyncPeerHeard>& heard, std::optional<std::int64_t> mine);

}  // namespace MacPhoneOutOfDate

}  // namespace plimsy
