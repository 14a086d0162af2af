/*
 * Works out which onboarding state applies from the sync status, the disk access and the time, and
 * supplies the words for it. `make` derives the state afresh from its arguments and keeps nothing
 * between calls. `word` and `fromSeam` translate states to and from short strings, sharing the raw
 * reason names, while MacSyncCopy holds the longer texts.
 */
#include "signals/synchost/mac_sync_onboarding.h"

#include "people/base/number_format.h"

namespace plimsy {

// A new reason has to be added here too: macSyncFallbackReasonFromRaw searches this list and would
// return nothing for one left out.
const std::vector<MacSyncFallbackReason>& allMacSyncFallbackReasons() {
    static const std::vector<MacSyncFallbackReason> all = {
        MacSyncFallbackReason::notOnThisWiFi, MacSyncFallbackReason::cantSeeThisMac,
        MacSyncFallbackReason::fullDiskAccess, MacSyncFallbackReason::couldNotRead,
        MacSyncFallbackReason::locked};
    return all;
}

std::string rawValue(MacSyncFallbackReason reason) {
    switch (reason) {
        case MacSyncFallbackReason::notOnThisWiFi:
            return "notOnThisWiFi";
        case MacSyncFallbackReason::cantSeeThisMac:
            return "cantSeeThisMac";
        case MacSyncFallbackReason::fullDiskAccess:
            return "fullDiskAccess";
        case MacSyncFallbackReason::couldNotRead:
            return "couldNotRead";
        case MacSyncFallbackReason::locked:
            return "locked";
    }
    return "notOnThisWiFi";
}

std::optional<MacSyncFallbackReason> macSyncFallbackReasonFromRaw(const std::string& raw) {
    for (auto reason : allMacSyncFallbackReasons())
        if (rawValue(reason) == raw) return reason;
    return std::nullopt;
}

// The first test that matches wins: pairing comes before the lock, and the lock before the wait
// for a phone.
MacSyncOnboarding MacSyncOnboarding::make(const std::optional<MacSyncStatus>& sync,
                                          FullDiskAccess::State access, Date now, bool declined) {
    if (!sync) return off();
    // Once access is declined, its absence alone is no longer given as the reason. A paired Mac
    // whose read failed for want of it still says so.
    const bool accessMissing = access == FullDiskAccess::State::missing && !declined;
    if (sync->paired) {
        // A pairing the locked keyring keeps has synced before; when, its marks say only once the
        // keyring gives the keys. The window stays as a synced Mac's, saying why the phone waits.
        if (sync->lastSyncAt || sync->keyringLocked) return synced(sync->people);
        if (accessMissing) return notReached(MacSyncFallbackReason::fullDiskAccess);
        // Paired, not yet synced and no failed read: the first sync counts as still under way.
        if (!sync->cantRead) return syncing();
        return notReached(*sync->cantRead == SyncReadProblem::fullDiskAccess
                              ? MacSyncFallbackReason::fullDiskAccess
                              : MacSyncFallbackReason::couldNotRead);
    }
    if (sync->locked) return notReached(MacSyncFallbackReason::locked);
    if (!sync->waitingForPhone) return off();
    // The wait ends exactly at `wait`, not after it. Without a start time there is nothing to
    // measure, and the state goes straight to a reason.
    if (sync->waitingSince && now.secondsSince1970 - sync->waitingSince->secondsSince1970 < wait)
        return waiting();
    if (accessMissing) return notReached(MacSyncFallbackReason::fullDiskAccess);
    return notReached(sync->everReached ? MacSyncFallbackReason::cantSeeThisMac
                                        : MacSyncFallbackReason::notOnThisWiFi);
}

std::optional<MacSyncOnboarding> MacSyncOnboarding::fromSeam(const std::string& seam) {
    if (seam == "off") return off();
    if (seam == "waiting") return waiting();
    if (seam == "syncing") return syncing();
    if (seam == "synced") return synced(1284);
    static const std::string prefix = "notReached.";
    // rfind from position 0 tests only the start of the text. "notReached.locked" leaves "locked",
    // which names a reason; an unknown ending falls through to nothing.
    if (seam.rfind(prefix, 0) == 0) {
        if (auto reason = macSyncFallbackReasonFromRaw(seam.substr(prefix.size())))
            return notReached(*reason);
    }
    return std::nullopt;
}

// The word leaves out the number of people, so a round trip through fromSeam loses it: synced(5)
// gives "synced", which comes back as synced(1284).
std::string MacSyncOnboarding::word() const {
    switch (kind) {
        case Case::synced:
            return "synced";
        case Case::notReached:
            return "notReached." + rawValue(reason);
        case Case::off:
            return "off";
        case Case::waiting:
            return "waiting";
        case Case::syncing:
            return "syncing";
    }
    return "off";
}

// Only the field that belongs to the kind is compared, so a leftover count or reason in another
// kind makes no difference.
bool MacSyncOnboarding::operator==(const MacSyncOnboarding& other) const {
    if (kind != other.kind) return false;
    if (kind == Case::synced) return people == other.people;
    if (kind == Case::notReached) return reason == other.reason;
    return true;
}

namespace MacSyncCopy {

std::string synced(std::optional<std::int64_t> people, const std::string& locale) {
    // An unknown count differs from zero: without one the text is just "Synced", while 0 gives "0
    // people" and 1 gives "1 person".
    if (!people) return "Synced";
    return "Synced \u00B7 " + formatWholeNumber(*people, locale) + (*people == 1 ? " person" : " people");
}

std::string pairingHint(bool airDropPaired) {
    return airDropPaired ? "To keep both up to date on your Wi-Fi, pair again with the code on your iPhone."
                         : "The same code also keeps both up to date on your Wi-Fi.";
}

std::string fallbackReason(MacSyncFallbackReason reason) {
    switch (reason) {
        case MacSyncFallbackReason::notOnThisWiFi:
            return "Your iPhone isn't on this Mac's Wi-Fi";
        case MacSyncFallbackReason::cantSeeThisMac:
            return "Your iPhone can't see this Mac. On your iPhone, turn on Local Network in Settings \u203A "
                   "Plimsy.";
        case MacSyncFallbackReason::fullDiskAccess:
            return "Turn on Full Disk Access first";
        case MacSyncFallbackReason::couldNotRead:
            return "Plimsy for Mac couldn't read Messages or calls on this Mac.";
        case MacSyncFallbackReason::locked:
            return "Five wrong codes. Type the code your iPhone shows now.";
    }
    return {};
}

}  // namespace MacSyncCopy

}  // namespace plimsy
