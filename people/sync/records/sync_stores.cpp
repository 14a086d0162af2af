/*
 * Supplies the default behaviour of the store operations that an implementation may leave out.
 * Some defaults drop an extra argument and call the shorter overload, which dispatches virtually
 * to the implementation. The others ignore their input and report nothing, so a driver sees an
 * absent value, not an error.
 */
#include "people/sync/records/sync_stores.h"

namespace plimsy {

SyncSecrets SyncHostStore::completePairing(Date now, std::optional<std::int64_t>) {
    // One argument selects the pure virtual overload, so this reaches the implementation's pairing
    // and does not recurse.
    return completePairing(now);
}

void SyncHostStore::macChangesAnswered(const SyncMacChangesAck&) {}

std::optional<SyncPhoneItems> SyncPhoneStore::currentItems(const std::string& salt, Date now, std::int64_t) {
    return currentItems(salt, now);
}

std::optional<SyncMacChangesAck> SyncPhoneStore::applyMacChanges(const SyncMacChanges&,
                                                                 const std::map<std::string, std::string>&,
                                                                 const std::string&, Date) {
    return std::nullopt;
}

std::optional<SyncLinkedInHelloPart> SyncPhoneStore::linkedInHello(const std::optional<SyncLinkedInLedger>&,
                                                                   const std::string&, Date) {
    return std::nullopt;
}

std::optional<SyncLinkedInLedger> SyncPhoneStore::applyLinkedIn(const SyncLinkedInDelta&,
                                                                const std::optional<SyncLinkedInLedger>&,
                                                                const std::string&, Date) {
    return std::nullopt;
}

std::optional<std::vector<std::string>> SyncPhoneStore::heldKeys(
    const std::optional<std::vector<std::string>>&, const std::string&) {
    // An absent list, which is distinct from a present but empty one.
    return std::nullopt;
}

std::optional<SyncSends> SyncPhoneStore::sendsThisMonth(Date) {
    return std::nullopt;
}

bool SyncPhoneStore::keepsReconnect() {
    return false;
}

void SyncPhoneStore::applyReconnect(const SyncReconnectFromMac&, Date) {}

std::optional<SyncReconnectFromPhone> SyncPhoneStore::reconnectPush(Date) {
    return std::nullopt;
}

std::optional<SyncReconnectFromPhone> SyncPhoneStore::reconnectPush(Date now, const std::string&) {
    // Forwarding runs one way: a store that overrides only this overload still answers nothing
    // from reconnectPush(now).
    return reconnectPush(now);
}

}  // namespace plimsy
