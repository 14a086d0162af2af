/*
 * Fills the card for one of three states: not paired, paired by AirDrop alone, or paired for sync,
 * which goes first when both pairings exist.
 */
#include "signals/synchost/mac_status_card.h"

#include "signals/synchost/mac_sync_copy.h"

namespace plimsy {

MacStatusCard MacStatusCard::make(bool airDropPaired, const std::optional<MacSyncStatus>& sync,
                                  FullDiskAccess::State access, std::optional<Date> sentAt,
                                  std::optional<std::int64_t> contacts, Date now, const std::string& timeZone,
                                  bool declined, const std::string& locale) {
    MacStatusCard card;
    if (!sync || !sync->paired) {
        // Without a Wi-Fi pairing the card speaks of the AirDrop pairing and its last send.
        if (!airDropPaired) {
            card.title = "Not paired yet";
            return card;
        }
        card.title = MacSyncCopy::pairedTitle;
        card.detail = MacCopy::sentLine(sentAt, contacts, timeZone, locale);
        card.dotOn = true;
        card.readButton = true;
        return card;
    }
    card.title = MacSyncCopy::pairedTitle;
    card.detail = MacSyncCopy::syncLine(*sync, now, timeZone);
    card.dotOn = true;
    // Having declined silences the prompt only while access is known to be missing; in any other
    // state, a sync that couldn't read for lack of Full Disk Access raises it regardless.
    if (access == FullDiskAccess::State::missing)
        card.accessPrompt = !declined;
    else
        card.accessPrompt = sync->cantRead == SyncReadProblem::fullDiskAccess;
    // The prompt takes precedence, so the card never shows both.
    card.otherProblem = !card.accessPrompt && sync->cantRead == SyncReadProblem::other;
    return card;
}

}  // namespace plimsy
