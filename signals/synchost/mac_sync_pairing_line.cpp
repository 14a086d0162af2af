/*
 * Turns a status snapshot and the onboarding step into the line shown about the pairing, and
 * decides whether the phone's build calls for the update notice. The onboarding kind decides
 * whether a line appears at all; after that an existing pairing wins over the waiting row, and the
 * waiting row over the hint. The controller's problem text travels beside that choice and can also
 * alter it.
 */
#include "signals/synchost/mac_sync_pairing_line.h"

#include <unicode/locid.h>

namespace plimsy {

namespace {

std::string pairedLine(const MacSyncStatus& status, const std::string& timeZone, const std::string& locale) {
    if (!status.lastSyncAt) return "Paired with your iPhone on this Wi-Fi \u00b7 not synced yet";
    const std::string where = locale.empty() ? icu::Locale::getDefault().getName() : locale;
    return "Paired with your iPhone on this Wi-Fi \u00b7 last synced " +
           formatShortTime(*status.lastSyncAt, where, timeZone);
}

}  // namespace

MacSyncPairingLine MacSyncPairingLine::make(const MacSyncStatus& status, const MacSyncOnboarding& onboarding,
                                            bool airDropPaired, std::optional<std::string> problem,
                                            const std::string& timeZone, const std::string& locale) {
    using Case = MacSyncOnboarding::Case;
    MacSyncPairingLine line;
    line.problem = std::move(problem);
    // An empty problem counts as none, so callers testing the optional don't draw a blank line.
    if (line.problem && line.problem->empty()) line.problem.reset();

    // A locked notReached is not under way. Like synced and syncing it leaves `first` at none with
    // empty text, though the problem is still handed on.
    const bool underWay =
        onboarding.kind == Case::waiting ||
        (onboarding.kind == Case::notReached && onboarding.reason != MacSyncFallbackReason::locked);
    if (underWay || onboarding.kind == Case::off) {
        if (status.paired) {
            line.first = First::paired;
            line.text = pairedLine(status, timeZone, locale);
        } else if (underWay && !(line.problem && line.problem->rfind(MacSyncCopy::pairingNotDone, 0) == 0)) {
            line.first = First::waiting;
            line.text = MacSyncCopy::waitingForIPhone;
        } else {
            line.first = First::hint;
            line.text = MacSyncCopy::pairingHint(airDropPaired);
        }
    }
    return line;
}

bool MacPhoneOutOfDate::shows(const std::optional<SyncPeerHeard>& heard, std::optional<std::int64_t> mine) {
    return heard && SyncBuild::isOlder(heard->build, mine);
}

}  // namespace plimsy
