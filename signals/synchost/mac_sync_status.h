// The Wi-Fi sync as the pages see it: one status snapshot of the Mac sync host, the record of
// what the last sync changed, the summary lines built from it and the status words.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/mirror/sync_mac_change.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_errors.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

// Whether edits made on the Mac can reach the phone.
// keyringLocked: paired, but the keyring keeps the pairing's secrets locked and this run has not
// read them yet; live again once it is unlocked and they are read.
enum class MacPlacingAvailability { live, notPaired, waitingForPhone, phoneNeedsUpdate, keyringLocked };

std::string rawValue(MacPlacingAvailability value);

// What the last sync changed: placements the phone changed and the phone's answer to the
// Mac's edits. Stored in "sync-last-changes.json".
struct MacSyncLastChanges {
    Date at;
    std::int64_t fromIPhone = 0;
    std::optional<SyncMacChangesAck> fromMac;

    bool operator==(const MacSyncLastChanges&) const = default;

    // Placement ids whose record changed between before and after and that no waiting Mac
    // change explains.
    static std::int64_t fromIPhoneCount(const std::map<std::string, SyncPlacement>& before,
                                        const std::map<std::string, SyncPlacement>& after,
                                        const std::vector<SyncMacChange>& macWaiting);

    // {"at": ISO-8601, "fromIPhone": n, "fromMac": {...}} with sorted keys; "fromMac" left out
    // when absent. decode gives nothing without "at" or "fromIPhone".
    std::string encode() const;
    static std::optional<MacSyncLastChanges> decode(const std::string& text);
};

// What the keyring answered when last asked for the pairing's secrets: the secrets or none,
// locked, no answer, a refusal (with the service's words) or an item that is not the secrets'.
enum class MacKeyringAnswer { answered, locked, notAnswering, refused, damaged };

// What the keyring said, as the window is told it: the answer and, for a refusal, the service's words.
struct MacKeyringSaid {
    MacKeyringAnswer answer = MacKeyringAnswer::locked;
    std::optional<std::string> refusal;
};

struct MacSyncStatus {
    // Paired: secrets are stored, or the keyring gave no answer over a pairing it keeps (a locked
    // item, or the state folder's mirror of a pairing never unpaired).
    bool paired = false;
    // The keyring would not give the pairing's secrets when last asked (locked, no answer or a
    // refusal): the phone's pulls are turned away as busy until it does.
    bool keyringLocked = false;
    // Which of those, or a damaged item (which turns the phone away as an unknown pairing); with
    // `refused`, the service's own words.
    MacKeyringAnswer keyring = MacKeyringAnswer::answered;
    std::optional<std::string> keyringRefusal;
    // The mirror of the phone's state was open for this status (`mirror` holds its counts).
    bool mirrorOpen = false;
    std::optional<std::string> fingerprint;
    std::optional<Date> pairedAt;
    bool waitingForPhone = false;
    bool locked = false;
    std::int64_t triesLeft = 5;
    std::optional<Date> lastSyncAt;
    std::optional<Date> lastPairedAt;  // no operation sets it
    std::optional<SyncReadProblem> cantRead;
    SyncCounts mirror;
    std::optional<SyncCounts> phone;
    std::optional<std::int64_t> onlyOnPhone;
    std::optional<Date> waitingSince;
    std::optional<std::int64_t> people;
    bool everReached = false;
    MacPlacingAvailability macPlacing = MacPlacingAvailability::notPaired;
    std::int64_t macChangesWaiting = 0;
    std::optional<SyncMacChangesAck> macLastAnswer;
    MacPlacingAvailability macEditing = MacPlacingAvailability::notPaired;
    std::optional<MacSyncLastChanges> lastChanges;
    std::int64_t syncRevision = 0;
    // The name, in the state folder, under which a mirror file that did not open was kept when a
    // new mirror took its place; nothing when none was set aside since the host started.
    std::optional<std::string> mirrorSetAside;
    // The state folder, while the last write of the mirror there failed: the changes made since
    // are kept in memory and written as soon as the folder takes them.
    std::optional<std::string> mirrorNotSavedIn;
    // With `mirrorNotSavedIn`: the folder and cause of the refused write, when known, and whether
    // a change is still kept in memory only (the edits made while the folder refuses are refused).
    std::optional<SaveFailure> mirrorRefusal;
    bool mirrorHoldsChange = false;
    // Grows with each change whose write of the mirror was refused: a change refused after an
    // earlier one was written since is told although `mirrorNotSavedIn` reads the same.
    std::uint64_t mirrorRefusedChange = 0;
    // With `cantRead`, the words for a cause the user can act on (a full work folder, a damaged
    // database); nothing when the generic words are all there is to say.
    std::optional<std::string> cantReadWords;
    // With `cantRead`, the file name of a database that is damaged or not a database ("chat.db").
    std::optional<std::string> unreadableDatabase;

    bool operator==(const MacSyncStatus&) const = default;
};

// The summary of the last sync, for the Sync page.
struct MacSyncWhatChanged {
    std::optional<std::int64_t> fromIPhone;
    std::int64_t sent = 0;
    std::int64_t used = 0;
    std::int64_t phoneWon = 0;
    std::int64_t unmatched = 0;
    std::int64_t waiting = 0;

    MacSyncWhatChanged() = default;
    MacSyncWhatChanged(std::optional<std::int64_t> fromIPhone, std::int64_t sent, std::int64_t used,
                       std::int64_t phoneWon, std::int64_t unmatched, std::int64_t waiting)
        : fromIPhone(fromIPhone),
          sent(sent),
          used(used),
          phoneWon(phoneWon),
          unmatched(unmatched),
          waiting(waiting) {}
    explicit MacSyncWhatChanged(const MacSyncStatus& status);

    std::int64_t total() const { return fromIPhone.value_or(0) + sent; }
    // The placements from the phone in the shared wording (MacSyncCopy::countText).
    std::string iPhoneLine(const std::string& locale = {}) const;
    // Counts use the given locale's grouping; an empty locale means the user's current one.
    std::string macLine(const std::string& locale = {}) const;

    bool operator==(const MacSyncWhatChanged&) const = default;
};

namespace MacSyncCopy {

inline constexpr const char* notPaired = "Not paired with an iPhone";
inline constexpr const char* keyringLocked = "The keyring is locked: unlock it to sync";
inline constexpr const char* keyringNotAnswering = "The keyring is not answering: sync waits for it";
inline constexpr const char* keyringRefused = "The keyring refused the pairing's keys";
inline constexpr const char* keyringDamaged =
    "The pairing's keys in the keyring are damaged: pair again to sync";
// The line for what the keyring answered (the four above, a refusal with the service's words
// after a colon); empty when it gave the secrets or said there are none.
std::string keyringLine(const MacSyncStatus& status);
std::string keyringLine(const MacKeyringSaid& said);
// What every line that shows the pairing says of the keyring: its line while it keeps a pairing's
// keys (locked, not answering, refusing) or holds a damaged item; empty otherwise.
std::string keyringTrouble(const MacSyncStatus& status);
// The same for a pairing the keyring keeps from this Mac: "locked" when the answer came since.
std::string keyringWaitLine(const MacKeyringSaid& said);
inline constexpr const char* waitingForKeyring = "Waiting for the keyring\u2026";
inline constexpr const char* pairedTitle = "Paired with your iPhone";
inline constexpr const char* notSyncedYet = "Not synced yet";
inline constexpr const char* turnOnFullDiskAccess = "Turn on Full Disk Access";
inline constexpr const char* fullDiskAccessWhy =
    "Plimsy for Mac can't read Messages, so your iPhone can't sync.";
inline constexpr const char* quitAndReopen = "Already on? Quit and reopen Plimsy for Mac.";
inline constexpr const char* cantReadOther = "Plimsy for Mac couldn't read Messages or calls on this Mac.";
// The toast that takes the place of an edit's own once the edit could not be written.
inline constexpr const char* notSavedYet = "That change isn't saved yet.";
// "<folder> can't be written. The change is kept and saved as soon as it can be, but it is
// lost if Plimsy for Mac quits before then."
std::string notSavedYetDetail(const std::string& folder);
// The same with the cause of the refused write: "The folder … can't be written (its disk is
// full). The change is kept …".
std::string notSavedYetDetail(const SaveFailure& failure);
// The question before a quit while an edit is held only in memory, and its two answers.
inline constexpr const char* quitLosesChangeTitle = "Quit and lose your change?";
std::string quitLosesChangeDetail(const std::string& folder);
inline constexpr const char* quitAnyway = "Quit";
inline constexpr const char* keepRunning = "Cancel";

// "Last synced " and the time ("h:mm a" today, "EEE h:mm a" within six days, else
// "MMM d, h:mm a"), days counted in the given zone (an ICU zone id; empty: the machine's).
std::string lastSyncedLine(Date date, Date now, const std::string& timeZone);
std::string lastSynced(Date date, Date now, const std::string& timeZone);
// "Not synced yet" without a last sync, else the "Last synced" wording.
std::string syncLine(const MacSyncStatus& status, Date now, const std::string& timeZone);
bool showsAccessPrompt(const MacSyncStatus& status, FullDiskAccess::State access, bool declined);

}  // namespace MacSyncCopy

namespace MacSyncMenuLines {
std::string first(const MacSyncStatus& status, Date now, const std::string& timeZone);
}

}  // namespace plimsy
