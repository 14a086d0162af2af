/*
 * Picks the card's state from the pairings, then fills its lines and flags. A Wi-Fi pairing wins
 * over an AirDrop one, and the AirDrop send details are used only without the former.
 */
#include "signals/synchost/mac_sync_foot.h"

#include "people/base/number_format.h"
#include "signals/synchost/mac_sync_copy.h"
#include "signals/synchost/mac_sync_page_copy.h"

namespace plimsy {

MacSyncFoot MacSyncFoot::make(const std::optional<MacSyncStatus>& sync, FullDiskAccess::State access,
                              bool airDropPaired, std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                              std::int64_t changesWaiting, Date now, const std::string& timeZone, bool declined,
                              const std::string& locale) {
    MacSyncFoot foot;
    if (!sync || !sync->paired) {
        if (airDropPaired) {
            foot.title = MacSyncCopy::pairedTitle;
            foot.detail = MacCopy::sentLine(sentAt, contacts, timeZone, locale);
            foot.dotOn = true;
            foot.readButton = true;
        } else {
            foot.title = "Not paired yet";
        }
        // Without a Wi-Fi pairing the hint, access prompt and problem line stay off, whatever
        // `access` says.
        return foot;
    }
    if (sync->lastSyncAt) {
        foot.title = "Synced \u00B7 " + MacShellCopy::ago(*sync->lastSyncAt, now, timeZone);
        // With 0 waiting, `detail` stays unset.
        if (changesWaiting == 1) foot.detail = "1 change waiting";
        else if (changesWaiting > 1) foot.detail = formatWholeNumber(changesWaiting, locale) + " changes waiting";
    } else {
        foot.title = MacSyncCopy::pairedTitle;
        foot.detail = MacSyncCopy::notSyncedYet;
    }
    foot.hint = MacShellCopy::openPlimsyOnYourIPhone;
    foot.dotOn = true;
    // While access is missing, `declined` alone decides, even if the last read failed for want of
    // access. Otherwise that failure raises the prompt, declined or not.
    foot.accessPrompt = access == FullDiskAccess::State::missing ? !declined
                                                                 : sync->cantRead == SyncReadProblem::fullDiskAccess;
    // The prompt hides this line; once declined, it can show.
    foot.otherProblem = !foot.accessPrompt && sync->cantRead == SyncReadProblem::other;
    return foot;
}

}  // namespace plimsy
