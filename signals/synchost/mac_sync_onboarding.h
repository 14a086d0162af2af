// How far the Wi-Fi sync has come while the user sets the Mac up, in one word, and why the
// phone has not got through when it has not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

enum class MacSyncFallbackReason { notOnThisWiFi, cantSeeThisMac, fullDiskAccess, couldNotRead, locked };

std::string rawValue(MacSyncFallbackReason reason);
std::optional<MacSyncFallbackReason> macSyncFallbackReasonFromRaw(const std::string& raw);
const std::vector<MacSyncFallbackReason>& allMacSyncFallbackReasons();

struct MacSyncOnboarding {
    enum class Case { synced, notReached, off, waiting, syncing };
    // Seconds a pending code counts as waiting before the phone is taken as not getting through.
    static constexpr double wait = 20.0;

    Case kind = Case::off;
    std::optional<std::int64_t> people;                                   // synced only
    MacSyncFallbackReason reason = MacSyncFallbackReason::notOnThisWiFi;  // notReached only

    static MacSyncOnboarding synced(std::optional<std::int64_t> people) { return {Case::synced, people, {}}; }
    static MacSyncOnboarding notReached(MacSyncFallbackReason reason) {
        return {Case::notReached, {}, reason};
    }
    static MacSyncOnboarding off() { return {Case::off, {}, {}}; }
    static MacSyncOnboarding waiting() { return {Case::waiting, {}, {}}; }
    static MacSyncOnboarding syncing() { return {Case::syncing, {}, {}}; }

    static MacSyncOnboarding make(const std::optional<MacSyncStatus>& sync, FullDiskAccess::State access,
                                  Date now, bool declined);
    // The inverse of word(); "synced" comes back with a fixed count of 1,284.
    static std::optional<MacSyncOnboarding> fromSeam(const std::string& seam);

    bool reached() const { return kind == Case::synced || kind == Case::syncing; }
    bool showsAirDropSteps() const { return kind == Case::notReached || kind == Case::off; }
    bool isNotReached() const { return kind == Case::notReached; }
    std::string word() const;

    bool operator==(const MacSyncOnboarding& other) const;
};

namespace MacSyncCopy {

// How the problem line of a pairing that ended in an error begins: the wait for the phone is over.
inline constexpr const char* pairingNotDone = "Pairing did not complete";
inline constexpr const char* waitingForIPhone =
    "Waiting for your iPhone on this Wi-Fi\u2026 Open Plimsy on your iPhone.";
inline constexpr const char* syncing = "Paired with your iPhone on this Wi-Fi \u00B7 syncing\u2026";
inline constexpr const char* sendByAirDropInstead = "Send by AirDrop instead";

// "Synced", or "Synced · 1,284 people" with the locale's grouping (empty: the current locale).
std::string synced(std::optional<std::int64_t> people, const std::string& locale = {});
std::string pairingHint(bool airDropPaired);
std::string fallbackReason(MacSyncFallbackReason reason);

}  // namespace MacSyncCopy

}  // namespace plimsy
