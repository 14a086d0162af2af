// The Mac's side of the Wi-Fi sync: pairing code and wrong-code guard, the pairing's secrets,
// the sealed copy of the phone's state, the delivery marks and the small state files, all
// behind one lock.
//
// Locking: `lock()` is not recursive, and it is held while the sync files are read and written.
// Public operations take it once (EXCLUDES: never call one with it held) and run the lock-held
// helpers inside (REQUIRES: call them only with it held); the state below is read and written
// only with it held (GUARDED_BY). The compiler checks these rules (thread_safety.h). Callbacks
// fire only after it is released, on the calling thread. The secrets store may block on the
// desktop's secret service, so it is never called with the host lock held: operations load the
// secrets first and hand them to the lock-held helpers. The window's thread must never wait on
// the lock: a wait there is reported (io_mutex.h). Its questions about the mirror read the copy
// the host publishes under the lock whenever the mirror in memory changes (publishedMirror).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/base/errors.h"
#include "people/base/io_mutex.h"
#include "people/base/published.h"
#include "people/base/thread_safety.h"
#include "people/linkedin/linkedin_host_store.h"
#include "people/mirror/sync_mirror.h"
#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_pairing_guard.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cache/salted_key_memo.h"
#include "signals/headstart/book_counts.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/headstart/thread_list.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/mac_sources.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_crew_choice.h"
#include "signals/synchost/mac_mirror_writer.h"
#include "signals/synchost/mac_plimsy_crews.h"
#include "signals/synchost/mac_sync_marks.h"
#include "signals/synchost/mac_sync_status.h"
#include "signals/synchost/sync_secrets_store.h"

namespace plimsy {

class BookFactsGathering;

// Why a placing edit from the Mac did not happen.
class MacPlacingError : public Error {
public:
    enum class Kind { unavailable, noKeys, notPlaced };
    static MacPlacingError unavailable(MacPlacingAvailability availability) {
        return MacPlacingError(Kind::unavailable, availability);
    }
    static MacPlacingError noKeys() { return MacPlacingError(Kind::noKeys, MacPlacingAvailability::live); }
    static MacPlacingError notPlaced() {
        return MacPlacingError(Kind::notPlaced, MacPlacingAvailability::live);
    }

    Kind kind() const { return kind_; }
    // The availability of an `unavailable` refusal.
    MacPlacingAvailability availability() const { return availability_; }

private:
    MacPlacingError(Kind kind, MacPlacingAvailability availability);
    Kind kind_;
    MacPlacingAvailability availability_;
};

// The sealed mirror file could not be written: the change was not kept.
class MacMirrorSaveError : public Error {
public:
    // `failure`: the folder that refused the write and why, when the write was refused.
    explicit MacMirrorSaveError(std::optional<SaveFailure> failure = std::nullopt)
        : Error("could not save the change"), failure_(std::move(failure)) {}
    const std::optional<SaveFailure>& failure() const { return failure_; }

private:
    std::optional<SaveFailure> failure_;
};

class MacSyncHost : public SyncHostStore {
public:
    using Clock = std::function<Date()>;
    using Sources = std::function<MacSources()>;
    using AccessProbe = std::function<FullDiskAccess::State()>;

    // Seconds (30 days) the server keeps listening after an unpair.
    static constexpr double unpairedAnswerDays = 2'592'000.0;
    // Seconds a 6-character head-start code stays live; an 8-symbol sync code never expires.
    static constexpr double shortCodeWindow = 1'800.0;

    static constexpr const char* mirrorFile = "sync-mirror.sealed";
    // The mirror sealed under the keys of a pairing being completed, until they are stored.
    static constexpr const char* pairingMirrorFile = "sync-mirror-pairing.sealed";
    static constexpr const char* marksFile = "sync-marks.json";
    static constexpr const char* lastChangesFile = "sync-last-changes.json";
    static constexpr const char* reachedFile = "sync-reached.json";
    static constexpr const char* unpairedFile = "sync-unpaired.json";

    // Reads no file.
    MacSyncHost(std::filesystem::path stateDir, std::shared_ptr<SyncSecretsStore> secrets, Sources sources,
                std::filesystem::path workRoot, ThreadPinStore pinStore, Clock clock, AccessProbe access);
    MacSyncHost(const MacSyncHost&) = delete;
    MacSyncHost& operator=(const MacSyncHost&) = delete;

    const std::filesystem::path& stateDirectory() const { return stateDir_; }
    SyncSecretsStore& secretsStore() const { return *secretsStore_; }
    const ThreadPinStore& pinStore() const { return pinStore_; }
    MacReadCache& readCache() { return *readCache_; }
    // The same cache, for the other reads of this computer's databases (the People and Orbit
    // loads): one state of each database for both, not one each.
    std::shared_ptr<MacReadCache> sharedReadCache() const { return readCache_; }
    SaltedKeyMemo& keyMemo() { return keyMemo_; }
    MacBookCountsCache& book() { return book_; }
    const std::filesystem::path& workRoot() const { return workRoot_; }
    MacSources sources() const { return sources_ ? sources_() : MacSources{}; }
    FullDiskAccess::State access() const { return access_ ? access_() : FullDiskAccess::State::granted; }

    // Set once after construction, before the server starts.
    std::function<void()> onStatusChanged;
    std::function<void(const std::set<std::int64_t>&)> onPinsChanged;
    std::function<void()> onLinkedInSwitchChanged;
    std::function<bool()> answersWithoutSignals = [] { return false; };
    // The LinkedIn database, when the application has one; its calls run without the host lock.
    std::function<std::shared_ptr<LinkedInHostStore>()> linkedInStore;
    std::function<bool()> linkedInIsOn = [] { return true; };
    LinkedInSwitchSync linkedInSwitch = LinkedInSwitchSync::standard();

    // --- Pairing code -------------------------------------------------------------------
    // Accepts an 8-symbol sync code or a 6-character head-start code; false for other text.
    bool setCode(const std::string& text) EXCLUDES(lock_);
    void cancelCode() EXCLUDES(lock_);
    bool shouldListen() EXCLUDES(lock_);
    bool isPaired() EXCLUDES(lock_);
    // Forgets the pairing. Throws, changing nothing, SyncSecretsClearError when the secrets
    // could not be forgotten, and the write's own error (a FileError) when the state folder
    // refuses the note that keeps this Mac answering the phone after it.
    void unpair() EXCLUDES(lock_);
    void readEverythingAgain() EXCLUDES(lock_);
    // Pins or unpins a group thread; the star travels with the next delta. Throws
    // MacMirrorSaveError when the mirror could not be written.
    void macStar(const MacGroupThread& thread, bool starred) EXCLUDES(lock_);
    std::optional<SyncMirror> mirrorSnapshot() EXCLUDES(lock_);
    // The phone's crews as the Crews page lists them; empty without a pairing or a mirror.
    std::vector<MacPlimsyCrew> plimsyCrews(const MacLocalNames& localNames) EXCLUDES(lock_);

    // --- SyncHostStore ------------------------------------------------------------------
    std::optional<std::string> pendingCode() EXCLUDES(lock_) override;
    bool isLocked() EXCLUDES(lock_) override;
    std::int64_t recordWrongCode() EXCLUDES(lock_) override;
    // Stores fresh secrets and keeps (or starts) the mirror under them. Throws MacMirrorSaveError,
    // changing nothing, when the mirror cannot be sealed under the new keys, and the secrets
    // store's error, changing nothing, when the secrets cannot be stored.
    SyncSecrets completePairing(Date now) EXCLUDES(lock_) override;
    SyncSecrets completePairing(Date now, std::optional<std::int64_t> phoneVersion) EXCLUDES(lock_) override;
    // Throws SyncProtocolError refused(busy) while the keyring refuses the secrets.
    std::optional<SyncSecrets> secrets() EXCLUDES(lock_) override;
    // Throws SyncProtocolError refused(busy) while the keyring refuses the secrets,
    // refused(unknownPairing) without a pairing and SyncHostCantRead
    // when the local databases cannot be read; optional parts that fail are left out.
    SyncDelta delta(const SyncHello& hello, Date now) EXCLUDES(lock_) override;
    SyncAck applyPush(const SyncPush& push, Date now) EXCLUDES(lock_) override;
    void acknowledged(const std::string& macMark) EXCLUDES(lock_) override;
    // Throws MacMirrorSaveError, recording nothing, when the mirror could not be saved.
    void macChangesAnswered(const SyncMacChangesAck& answer) EXCLUDES(lock_) override;

    // --- Warm-up, book counts and the Mac's reconnect acts ------------------------------
    // A build that fills the cache, memo, thread rows and card keys, and the book facts when
    // they are due, before the first hello; nothing without a pairing. Throws the read's
    // error, leaving the host as it was.
    void warm() EXCLUDES(lock_);
    // Nothing while Full Disk Access is not granted; the facts read's error is thrown.
    std::optional<BookCounts> bookCounts(Date now, bool force) EXCLUDES(lock_);
    std::optional<SyncSends> phoneSends() EXCLUDES(lock_);
    bool macReconnectLive() EXCLUDES(lock_);
    struct MacReconnectState {
        std::optional<SyncReconnectFromPhone> phone;
        std::vector<SyncReconnectAct> waiting;
    };
    MacReconnectState macReconnectState() EXCLUDES(lock_);
    // False, saving nothing, unless the phone takes reconnect acts. Throws MacMirrorSaveError
    // when the mirror could not be written.
    bool macReconnect(const SyncReconnectAct& act) EXCLUDES(lock_);
    // Whether the act was still waiting and was taken out; false once the phone took it.
    bool macReconnectUndo(const std::string& actID) EXCLUDES(lock_);

    // --- Status -------------------------------------------------------------------------
    MacSyncStatus status() EXCLUDES(lock_);

    // --- Edits through the host ---------------------------------------------------------
    MacPlacingAvailability macPlacingAvailability() EXCLUDES(lock_);
    MacPlacingAvailability macEditingAvailability() EXCLUDES(lock_);
    bool macEditsUnplaced() EXCLUDES(lock_);
    bool macTakesReasons() EXCLUDES(lock_);
    bool macTakesContext() EXCLUDES(lock_);
    std::optional<std::string> macReason(const std::vector<std::string>& keys) EXCLUDES(lock_);
    std::optional<std::string> macContext(const std::vector<std::string>& keys) EXCLUDES(lock_);
    std::vector<SyncPlacement> macPlacements() EXCLUDES(lock_);
    // The crews the crew editor offers, with the Mac's waiting crew edits; empty without a mirror.
    std::vector<MacCrewChoice> macCrewChoices() EXCLUDES(lock_);

    // The phone versions that take the Mac's placing edits and its label edits.
    static constexpr std::int64_t placingPhoneVersion = 3;
    static constexpr std::int64_t editingPhoneVersion = 4;
    // Whether the Mac's edits that need the phone version are live, for a pairing or none and
    // its mirror or none.
    static MacPlacingAvailability availabilityOf(bool paired, const SyncMirror* mirror, std::int64_t needs);
    // The mirror in memory as it was last opened, edited, saved, replaced or dropped, for the
    // window's questions, which never wait on the lock; nothing before it is opened (a status,
    // the Orbit load or an edit opens it) and without one. Never changed once published.
    std::shared_ptr<const SyncMirror> publishedMirror() const;

    // Classifies why a read of the local databases failed.
    static SyncReadProblem readProblem(const std::exception& error);

    // --- Lock-held helpers, for steps that must run atomically -------------------------
    // Callers load the secrets with currentSecrets() BEFORE taking lock(), then pass them.
    IoMutex& lock() RETURN_CAPABILITY(lock_) { return lock_; }
    // The secrets as the keyring gives them; while it refuses (locked), the ones last known to
    // this host, since the pairing is still there: for everything but the phone's session.
    std::optional<SyncSecrets> currentSecrets() EXCLUDES(lock_);
    // What the keyring answered when last asked for the secrets, and with `refused` its words.
    using KeyringAnswer = MacKeyringAnswer;
    KeyringAnswer keyringAnswer() const;
    std::optional<std::string> keyringRefusal() const;
    // The keyring gave no answer (locked, no answer, a refusal) over a pairing this host never
    // saw gone since: a locked item, or the state folder's mirror of a pairing (written as a
    // pairing completes, removed as it is unpaired). The pairing is there, unread.
    bool unreadPairing() const;
    // The secrets last loaded, stored or cleared by this host, for calls on the GUI thread that
    // must not wait on the secret service; loaded once when none are known yet, and not again
    // while the keyring refuses (the next status read or session reads it).
    std::optional<SyncSecrets> knownSecrets() EXCLUDES(lock_);

    std::optional<std::string> liveCode() const REQUIRES(lock_);
    std::optional<SyncMirror> loadMirror(const std::optional<SyncSecrets>& secrets) REQUIRES(lock_);
    // The mirror in memory (opened from the file when it is not there yet); nothing without one.
    // Owned by the host and valid while the lock is held and no save runs.
    const SyncMirror* mirrorUnlocked(const std::optional<SyncSecrets>& secrets) REQUIRES(lock_);
    // Seals and writes the mirror now; false (and the cache unchanged) when nothing was written.
    bool saveMirror(const SyncMirror& mirror, const std::optional<SyncSecrets>& secrets) REQUIRES(lock_);
    // For edits from the window, which must not wait for the disk: runs the edit on the mirror in
    // memory (which must be there) and has it written in the background; the edit's result. The
    // edit must throw, if at all, before it changes the mirror. A change is written when the edit
    // returns true, or always with `writeUnchanged`. While the last write failed, the edit runs on
    // a copy written at once instead, so that the failure reaches this edit: it throws
    // MacMirrorSaveError, the mirror unchanged. A failed background write keeps its edits in
    // memory (they travel in the next delta and the next write), fires onStatusChanged at once
    // (the status then names the folder) and is tried again in the background until it lands.
    bool editMirrorSoon(const SyncSecrets& secrets, const std::function<bool(SyncMirror&)>& edit,
                        bool writeUnchanged) REQUIRES(lock_);
    // Waits for the background writes of the mirror; false when the last one failed, after one
    // more try. Takes the lock: never call it with lock() held.
    bool flushMirror() EXCLUDES(lock_);
    // Why the last write of the mirror file failed; none after one that landed.
    std::optional<SaveFailure> lastMirrorFailure() const;
    // Whether an edit is held only in memory because its write failed; never waits for the disk.
    bool holdsUnsavedEdit() const { return mirrorWriter_.holdsUnwritten(); }
    // Whether a background write of the mirror waits or runs (a failed one waiting to be tried
    // again does not count); never waits for the disk.
    bool mirrorWriteUnderWay() const { return mirrorWriter_.underWay(); }
    // Before a quit: waits for the mirror's writes and tries a failed one once more; the folder
    // that could not be written when an edit is still held only in memory (lost at quit), else
    // nothing. Takes the lock: never call it with lock() held.
    std::optional<std::string> unsavedEditFolderAfterRetry() EXCLUDES(lock_);
    std::optional<MacSyncLastChanges> loadLastChanges() REQUIRES(lock_);
    void saveLastChanges(const MacSyncLastChanges& changes) REQUIRES(lock_);
    void clearLastChanges() REQUIRES(lock_);
    MacSyncMarks loadMarks(const SyncSecrets& secrets) const REQUIRES(lock_);
    void saveMarks(const MacSyncMarks& marks) const REQUIRES(lock_);
    MacSyncStatus statusUnlocked(const std::optional<SyncSecrets>& secrets) REQUIRES(lock_);
    MacPlacingAvailability macPlacingAvailabilityUnlocked(const std::optional<SyncSecrets>& secrets)
        REQUIRES(lock_);
    MacPlacingAvailability macEditingAvailabilityUnlocked(const std::optional<SyncSecrets>& secrets)
        REQUIRES(lock_);
    // Runs the edit on the mirror; true when it changed and was kept (editMirrorSoon). Throws
    // MacPlacingError, the edit's own errors, or MacMirrorSaveError when the write failed.
    bool macPlacingEdit(const std::optional<SyncSecrets>& secrets,
                        const std::function<bool(SyncMirror&)>& edit) REQUIRES(lock_);
    // Runs the change under the lock, then fires onStatusChanged.
    void changeThenNotify(const std::function<void()>& change) EXCLUDES(lock_);
    // Takes in what a build found: people count, thread rows, card keys.
    void recordBuilt(const HeadStartRunner::Built& built, const std::string& salt) REQUIRES(lock_);
    // Applies the stars whose thread a build has made known and saves the pins; the new pins.
    ThreadPins applyPendingPinStars() REQUIRES(lock_);
    // The delta of a hello; the flag says whether the status changed.
    std::pair<SyncDelta, bool> assembleDelta(const SyncSecrets& secrets, const HeadStartRunner::Built* built,
                                             const SyncHello& hello, bool threadsOnly, bool readWanted,
                                             const std::optional<HighWater>& since, Date now) REQUIRES(lock_);

    // State the later steps of a session read and write with the lock held.
    SyncPairingGuard guardState GUARDED_BY(lock_);
    bool lockedForCode GUARDED_BY(lock_) = false;
    std::optional<std::int64_t> lastPeople GUARDED_BY(lock_);
    std::map<std::string, std::int64_t> threadRows GUARDED_BY(lock_);
    std::map<std::string, SyncStar> pendingPinStars GUARDED_BY(lock_);
    std::optional<std::vector<std::string>> cardKeys GUARDED_BY(lock_);
    std::optional<Date> lastSyncAt GUARDED_BY(lock_);
    std::optional<SyncReadProblem> lastCantRead GUARDED_BY(lock_);
    std::optional<std::string> lastCantReadWords GUARDED_BY(lock_);       // MacSyncStatus::cantReadWords
    std::optional<std::string> lastUnreadableDatabase GUARDED_BY(lock_);  // MacSyncStatus::unreadableDatabase
    std::optional<Date> pushLandedAt GUARDED_BY(lock_);
    std::int64_t syncRevision GUARDED_BY(lock_) = 0;
    std::optional<std::string> code GUARDED_BY(lock_);
    std::optional<Date> codeSetAt GUARDED_BY(lock_);
    // Where an unreadable mirror file went (MacSyncStatus::mirrorSetAside).
    std::optional<std::string> mirrorSetAside GUARDED_BY(lock_);

    // The mirror at-rest key of a pairing: HKDF-SHA256 of the seal key, empty salt.
    static Bytes mirrorKey(const SyncSecrets& secrets);

private:
    void notifyStatus() const;
    void rememberSecrets(const std::optional<SyncSecrets>& secrets);
    // The runner of a sync build for this pairing.
    HeadStartRunner syncRunner(const SyncSecrets& secrets) const;
    // Reads and records a build; with `problems`, a failure also lands in lastCantRead. Given
    // `bookFacts`, when the book facts are due it receives a gathering that takes them from the
    // build's copies, for bookCounts (or warm) to take.
    HeadStartRunner::Built buildAndRecord(const SyncSecrets& secrets, const std::optional<HighWater>& since,
                                          Date now, bool problems,
                                          std::unique_ptr<BookFactsGathering>* bookFacts = nullptr);
    // bookCounts(now, force), taking the facts from the gathering when they are due and it has them;
    // with `secrets`, the session's, the keyring is not read again.
    std::optional<BookCounts> bookCounts(Date now, bool force, BookFactsGathering* gathered,
                                         const std::optional<SyncSecrets>* secrets = nullptr);
    std::optional<SyncLinkedInDelta> linkedInDelta(const SyncHello& hello);
    std::optional<SyncReconnectFromMac> reconnectPart(const SyncSecrets& secrets, Date now);
    std::shared_ptr<LinkedInHostStore> linkedInStoreNow() const;
    std::filesystem::path file(const char* name) const { return stateDir_ / name; }
    // The mirror in the named file, opened with the pairing's at-rest key; nothing when the file
    // is missing, does not open or does not decode.
    std::optional<SyncMirror> openSealedMirror(const char* name, const SyncSecrets& secrets) const;
    // Seals the mirror and writes it atomically to the named file; false when nothing was written.
    bool writeSealedMirror(const char* name, const SyncMirror& mirror, const SyncSecrets& secrets) const;
    // Moves a mirror file that is there but did not open to a dated name beside it, so a new
    // mirror never writes over it; true when nothing is left in the way.
    bool setAsideUnreadableMirror() REQUIRES(lock_);
    void removeFile(const char* name) const;
    void writeFile(const char* name, const std::string& contents) const;
    MacPlacingAvailability availabilityUnlocked(const std::optional<SyncSecrets>& secrets, std::int64_t needs)
        REQUIRES(lock_);
    // Publishes the mirror in memory (publishedMirror); after every change of mirrorCache_.
    void publishMirror() REQUIRES(lock_);

    const std::filesystem::path stateDir_;
    const std::shared_ptr<SyncSecretsStore> secretsStore_;
    const Sources sources_;
    const std::filesystem::path workRoot_;
    const ThreadPinStore pinStore_;
    const Clock clock_;
    const AccessProbe access_;
    IoMutex lock_{"the sync host's lock"};
    const std::shared_ptr<MacReadCache> readCache_ = std::make_shared<MacReadCache>();
    SaltedKeyMemo keyMemo_;
    MacBookCountsCache book_;
    // Shared with a background write while it seals the mirror, and with its published copy: an
    // edit then changes a copy.
    std::shared_ptr<SyncMirror> mirrorCache_ GUARDED_BY(lock_);
    mutable std::mutex mirrorFailureLock_;  // guards mirrorFailure_ only
    mutable std::optional<SaveFailure> mirrorFailure_;
    // Read by the window's thread: the mirror replaced is freed outside its lock.
    Published<SyncMirror> published_;
    // A pairing has written pairingMirrorFile and not yet stored its secrets: a save meanwhile
    // leaves that file alone.
    bool pairingMirrorPending_ GUARDED_BY(lock_) = false;
    std::optional<std::optional<MacSyncLastChanges>> lastChangesCache_ GUARDED_BY(lock_);
    // Guards known_, keyringAnswer_, keyringRefusal_ and pairingOnDisk_ only; never held while waiting.
    mutable std::mutex knownLock_;
    std::optional<std::optional<SyncSecrets>> known_;
    KeyringAnswer keyringAnswer_ = KeyringAnswer::answered;
    std::optional<std::string> keyringRefusal_;
    // At the last lookup without an answer: the state folder holds a pairing's mirror file.
    bool pairingOnDisk_ = false;
    // The keyring's answer: the secrets or none, or refused (keyringAnswer_ says how, damaged
    // among them), noting a change of the answer.
    struct SecretsLookup {
        std::optional<SyncSecrets> secrets;
        bool refused = false;
        KeyringAnswer answer = KeyringAnswer::answered;
        std::string words;  // the keyring's error, when it gave one
    };
    SecretsLookup lookUpSecrets() EXCLUDES(lock_);
    // The secrets for the phone's session after its open: the ones the open read (or this host
    // stored since), so that a pull reads the keyring once; read when none are known. Throws
    // refused(busy) while the keyring refuses, which tells the phone to come back, and
    // refused(unknownPairing) only when none are stored.
    SyncSecrets sessionSecrets() EXCLUDES(lock_);
    // Last: it finishes its writes before the members its writes use go away.
    MacMirrorWriter mirrorWriter_;
};

}  // namespace plimsy
