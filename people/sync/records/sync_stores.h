// The two stores the session drivers work against: the Mac's host store, through which the
// host session pairs, answers, stores and acknowledges, and the phone's store, through which
// the phone's pull reads and writes the phone's data. The drivers never touch storage
// themselves; they call one operation at a time, on their session's own thread, and each
// call blocks until it is done. Operations that can fail throw the implementation's error.
//
// Operations with a default below need not be supplied. Where a default forwards to another
// overload, overriding either one is enough; callers go through these base classes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/sync/book_counts.h"
#include "people/sync/records/sync_delta_result.h"
#include "people/sync/records/sync_linkedin_ledger.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_ledger.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_linkedin_messages.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_reconnect.h"
#include "people/sync/sync_secrets.h"

namespace plimsy {

// What the Mac's host session asks of the Mac.
class SyncHostStore {
public:
    virtual ~SyncHostStore() = default;

    // The pairing code waiting on the Mac, if any.
    virtual std::optional<std::string> pendingCode() = 0;
    // Pairing is locked after too many wrong codes.
    virtual bool isLocked() = 0;
    // Counts one wrong code; the tries left.
    virtual std::int64_t recordWrongCode() = 0;
    // Makes and keeps a new pairing's secrets.
    virtual SyncSecrets completePairing(Date now) = 0;
    // What the session calls, with the version of the phone's pairing-start frame. By default
    // the version is dropped and completePairing(now) answers.
    virtual SyncSecrets completePairing(Date now, std::optional<std::int64_t> phoneVersion);
    // The stored pairing; nothing when unpaired. A store that cannot give it now (its keyring is
    // locked) throws SyncProtocolError refused(busy), which the session sends the phone.
    virtual std::optional<SyncSecrets> secrets() = 0;
    // The delta that answers a hello. Throws SyncHostCantRead when the local data cannot be read.
    virtual SyncDelta delta(const SyncHello& hello, Date now) = 0;
    // Takes a push; the ack to send back.
    virtual SyncAck applyPush(const SyncPush& push, Date now) = 0;
    // The phone settled this mark.
    virtual void acknowledged(const std::string& macMark) = 0;
    // The phone's answer to the Mac's edits. By default it is dropped.
    virtual void macChangesAnswered(const SyncMacChangesAck& answer);
};

// The records a phone would push, with its counts.
struct SyncPhoneItems {
    SyncItems items;
    SyncCounts counts;
    bool operator==(const SyncPhoneItems&) const = default;
};

// The LinkedIn part of a hello with the LinkedIn ledger to keep after it.
struct SyncLinkedInHelloPart {
    SyncLinkedInHello hello;
    SyncLinkedInLedger ledger;
    bool operator==(const SyncLinkedInHelloPart&) const = default;
};

// The phone's store as the pull reaches it; `salt` is the pairing's handle salt.
class SyncPhoneStore {
public:
    virtual ~SyncPhoneStore() = default;

    virtual SyncPhoneLedger ledger() = 0;
    virtual void saveLedger(const SyncPhoneLedger& ledger) = 0;
    // The phone still holds what the Mac sent under this pairing (salt fingerprint, bundle nonce).
    virtual bool keepsMacSignals(const std::string& fingerprint, const std::string& nonce) = 0;
    virtual SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string& salt, Date now) = 0;
    // What the phone would push; nothing when there is nothing to push.
    virtual std::optional<SyncPhoneItems> currentItems(const std::string& salt, Date now) = 0;
    // What the pull calls, with the Mac's protocol version. By default the version is dropped
    // and currentItems(salt, now) answers; its errors pass through.
    virtual std::optional<SyncPhoneItems> currentItems(const std::string& salt, Date now,
                                                       std::int64_t macVersion);
    // How many records were restored.
    virtual std::int64_t restore(const SyncItems& items, const std::string& salt, Date now) = 0;
    // The answer to the Mac's edits. By default: none.
    virtual std::optional<SyncMacChangesAck> applyMacChanges(const SyncMacChanges& changes,
                                                             const std::map<std::string, std::string>& acked,
                                                             const std::string& salt, Date now);
    // By default: no LinkedIn part.
    virtual std::optional<SyncLinkedInHelloPart> linkedInHello(
        const std::optional<SyncLinkedInLedger>& ledger, const std::string& salt, Date now);
    // The LinkedIn ledger after the delta's LinkedIn part. By default: none.
    virtual std::optional<SyncLinkedInLedger> applyLinkedIn(const SyncLinkedInDelta& delta,
                                                            const std::optional<SyncLinkedInLedger>& ledger,
                                                            const std::string& salt, Date now);
    // The keys of the people the phone holds. By default: none.
    virtual std::optional<std::vector<std::string>> heldKeys(
        const std::optional<std::vector<std::string>>& macCardKeys, const std::string& salt);
    // By default: none.
    virtual std::optional<SyncSends> sendsThisMonth(Date now);
    // Whether the phone takes reconnect acts. By default: false.
    virtual bool keepsReconnect();
    // By default: does nothing.
    virtual void applyReconnect(const SyncReconnectFromMac& fromMac, Date now);
    // By default: none.
    virtual std::optional<SyncReconnectFromPhone> reconnectPush(Date now);
    // What the pull calls. By default the salt is dropped and reconnectPush(now) answers; its
    // errors pass through.
    virtual std::optional<SyncReconnectFromPhone> reconnectPush(Date now, const std::string& salt);
};

}  // namespace plimsy
