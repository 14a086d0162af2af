#include "signals/synchost/mac_sync_host.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <system_error>

#include "people/base/atomic_file.h"
#include "people/base/crypto.h"
#include "people/base/crypto_labels.h"
#include "people/base/json_coding.h"
#include "people/base/secret_store.h"
#include "people/handles/handle_key.h"
#include "people/sync/sync_code.h"
#include "people/sync/sync_pake.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"

namespace plimsy {

MacPlacingError::MacPlacingError(Kind kind, MacPlacingAvailability availability)
    : Error(kind == Kind::unavailable ? "unavailable"
            : kind == Kind::noKeys    ? "noKeys"
                                      : "notPlaced"),
      kind_(kind),
      availability_(availability) {}

MacSyncHost::MacSyncHost(std::filesystem::path stateDir, std::shared_ptr<SyncSecretsStore> secrets,
                         Sources sources, std::filesystem::path workRoot, ThreadPinStore pinStore,
                         Clock clock, AccessProbe access)
    : stateDir_(std::move(stateDir)),
      secretsStore_(std::move(secrets)),
      sources_(std::move(sources)),
      workRoot_(std::move(workRoot)),
      pinStore_(std::move(pinStore)),
      clock_(clock ? std::move(clock) : Clock([] { return Date::now(); })),
      access_(std::move(access)),
      mirrorWriter_(
          [this] {
              IoMutexLock guard(lock_);
              return std::shared_ptr<const SyncMirror>(mirrorCache_);
          },
          [this](const SyncMirror& mirror, const SyncSecrets& secrets) {
              return writeSealedMirror(mirrorFile, mirror, secrets);
          },
          [this] { notifyStatus(); }) {
    book_.refreshEvery = 3600;
}

void MacSyncHost::notifyStatus() const {
    if (onStatusChanged) onStatusChanged();
}

void MacSyncHost::removeFile(const char* name) const {
    std::error_code ignored;
    std::filesystem::remove(file(name), ignored);
}

void MacSyncHost::writeFile(const char* name, const std::string& contents) const {
    std::error_code ignored;
    std::filesystem::create_directories(stateDir_, ignored);
    try {
        writeFileAtomically(file(name), contents);
    } catch (const std::exception&) {
        // State files are best effort: a missing one reads as absent.
    }
}

void MacSyncHost::changeThenNotify(const std::function<void()>& change) {
    {
        IoMutexLock guard(lock_);
        change();
    }
    notifyStatus();
}

// --- Pairing code --------------------------------------------------------------------------

bool MacSyncHost::setCode(const std::string& text) {
    auto canonical = SyncCode::pairable(text);
    if (!canonical) return false;
    Date now = clock_();
    changeThenNotify([&]() REQUIRES(lock_) {
        code = *canonical;
        codeSetAt = now;
        guardState = SyncPairingGuard{};
        lockedForCode = false;
    });
    return true;
}

void MacSyncHost::cancelCode() {
    changeThenNotify([&]() REQUIRES(lock_) {
        code.reset();
        codeSetAt.reset();
        lockedForCode = false;
    });
}

std::optional<std::string> MacSyncHost::liveCode() const {
    if (!code) return std::nullopt;
    if (code->size() == SyncCode::length && SyncCode::canonical(*code) == code) return code;
    if (codeSetAt && clock_().secondsSince1970 - codeSetAt->secondsSince1970 > shortCodeWindow)
        return std::nullopt;
    return code;
}

std::optional<std::string> MacSyncHost::pendingCode() {
    IoMutexLock guard(lock_);
    if (lockedForCode) return std::nullopt;
    return liveCode();
}

bool MacSyncHost::isLocked() {
    IoMutexLock guard(lock_);
    return lockedForCode;
}

std::int64_t MacSyncHost::recordWrongCode() {
    std::int64_t left = 0;
    changeThenNotify([&]() REQUIRES(lock_) {
        left = guardState.recordWrong();
        if (guardState.isLocked()) {
            lockedForCode = true;
            code.reset();
            codeSetAt.reset();
        }
    });
    return left;
}

bool MacSyncHost::isPaired() {
    return currentSecrets().has_value() || unreadPairing();
}

bool MacSyncHost::unreadPairing() const {
    // Unless this host saw the item empty (it unpaired, or found none) since it last could read it,
    // the server keeps answering, as busy.
    std::lock_guard guard(knownLock_);
    if (known_) return false;
    switch (keyringAnswer_) {
        case KeyringAnswer::locked:
            return true;  // the locked item is there
        case KeyringAnswer::notAnswering:
        case KeyringAnswer::refused:
            return pairingOnDisk_;
        case KeyringAnswer::answered:
        case KeyringAnswer::damaged:
            return false;
    }
    return false;
}

void MacSyncHost::rememberSecrets(const std::optional<SyncSecrets>& secrets) {
    std::lock_guard guard(knownLock_);
    known_ = secrets;
}

MacSyncHost::KeyringAnswer MacSyncHost::keyringAnswer() const {
    std::lock_guard guard(knownLock_);
    return keyringAnswer_;
}

std::optional<std::string> MacSyncHost::keyringRefusal() const {
    std::lock_guard guard(knownLock_);
    return keyringRefusal_;
}

MacSyncHost::SecretsLookup MacSyncHost::lookUpSecrets() {
    SecretsLookup lookup;
    try {
        lookup.secrets = secretsStore_->load();
    } catch (const SecretStoreLockedError& error) {
        lookup.answer = KeyringAnswer::locked;
        lookup.words = error.what();
    } catch (const SecretStoreNoAnswerError& error) {
        lookup.answer = KeyringAnswer::notAnswering;
        lookup.words = error.what();
    } catch (const SecretStoreError& error) {
        lookup.answer = KeyringAnswer::refused;
        lookup.words = error.what();
    } catch (const SyncSecretsDamagedError& error) {
        lookup.answer = KeyringAnswer::damaged;
        lookup.words = error.what();
    }
    lookup.refused = lookup.answer != KeyringAnswer::answered;
    // Without an answer, whether a pairing is there is the state folder's to say: its mirror
    // file is written as a pairing completes and removed as it is unpaired.
    bool onDisk = false;
    if (lookup.answer == KeyringAnswer::notAnswering || lookup.answer == KeyringAnswer::refused) {
        std::error_code ignored;
        onDisk = std::filesystem::exists(file(mirrorFile), ignored) ||
                 std::filesystem::exists(file(pairingMirrorFile), ignored);
    }
    std::optional<std::string> refusal;
    if (lookup.answer == KeyringAnswer::refused) {
        // "secret store: lookup failed: <the service's words>": the service's words.
        refusal = lookup.words;
        for (const char* lead : {"secret store: ", "lookup failed: "})
            if (refusal->rfind(lead, 0) == 0) refusal = refusal->substr(std::string(lead).size());
    }
    bool changed = false;
    {
        std::lock_guard guard(knownLock_);
        changed = keyringAnswer_ != lookup.answer || keyringRefusal_ != refusal || pairingOnDisk_ != onDisk;
        keyringAnswer_ = lookup.answer;
        keyringRefusal_ = refusal;
        pairingOnDisk_ = onDisk;
        if (!lookup.refused) known_ = lookup.secrets;
        // A damaged item holds no secrets, now or later.
        if (lookup.answer == KeyringAnswer::damaged) known_ = std::optional<SyncSecrets>();
    }
    if (changed) notifyStatus();
    return lookup;
}

std::optional<SyncSecrets> MacSyncHost::currentSecrets() {
    SecretsLookup lookup = lookUpSecrets();
    if (!lookup.refused) return lookup.secrets;
    std::lock_guard guard(knownLock_);
    return known_ ? *known_ : std::nullopt;
}

SyncSecrets MacSyncHost::sessionSecrets() {
    {
        // The session's open read them (secrets()): its later steps go on with them.
        std::lock_guard guard(knownLock_);
        if (known_ && *known_) return **known_;
    }
    SecretsLookup lookup = lookUpSecrets();
    if (lookup.answer == KeyringAnswer::damaged)
        throw SyncProtocolError::refused(SyncRefusal::unknownPairing());
    if (lookup.refused) throw SyncProtocolError::refused(SyncRefusal::busy());
    if (!lookup.secrets) throw SyncProtocolError::refused(SyncRefusal::unknownPairing());
    return *lookup.secrets;
}

std::optional<SyncSecrets> MacSyncHost::knownSecrets() {
    {
        std::lock_guard guard(knownLock_);
        if (known_) return *known_;
        // The keyring refused the last read: the window's calls do not ask it again; the next
        // status read or phone session does, and its answer is known here.
        if (keyringAnswer_ != KeyringAnswer::answered) return std::nullopt;
    }
    return currentSecrets();
}

std::optional<SyncSecrets> MacSyncHost::secrets() {
    SecretsLookup lookup = lookUpSecrets();
    if (lookup.answer == KeyringAnswer::damaged) return std::nullopt;  // as none: the phone pairs again
    if (lookup.refused) throw SyncProtocolError::refused(SyncRefusal::busy());
    return lookup.secrets;
}

bool MacSyncHost::shouldListen() {
    if (isPaired()) return true;
    {
        IoMutexLock guard(lock_);
        if (liveCode()) return true;
    }
    // The mirror of a pairing never unpaired, whose keys the keyring no longer holds: the phone
    // is told it is an unknown pairing, and offered to pair again.
    std::error_code ignored;
    if (std::filesystem::exists(file(mirrorFile), ignored)) return true;
    auto text = readFileIfPresent(file(unpairedFile));
    if (!text) return false;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    auto it = json.find("unpaired_at");
    if (it == json.end() || !it->is_number()) return false;
    return clock_().secondsSince1970 - it->get<double>() < unpairedAnswerDays;
}

SyncSecrets MacSyncHost::completePairing(Date now) {
    return completePairing(now, std::nullopt);
}

SyncSecrets MacSyncHost::completePairing(Date now, std::optional<std::int64_t> phoneVersion) {
    // The secret service is only called with the host lock released. A locked keyring is
    // unlocked first (the user is asked): the old secrets decide whether the salt stays.
    SecretsLookup lookup = lookUpSecrets();
    if (lookup.answer == KeyringAnswer::locked) {
        secretsStore_->unlock();
        lookup = lookUpSecrets();
    }
    // A damaged item is replaced; a keyring that does not answer or refuses fails the pairing
    // with its own words, and a locked one (not unlocked) as locked.
    if (lookup.answer == KeyringAnswer::locked) throw SecretStoreLockedError();
    if (lookup.answer == KeyringAnswer::notAnswering) throw SecretStoreNoAnswerError(lookup.words);
    if (lookup.answer == KeyringAnswer::refused) throw SecretStoreError(-1, lookup.words);
    std::optional<SyncSecrets> old = lookup.secrets;
    SyncSecrets fresh = SyncSecrets::fresh(old, now);
    // The new secrets bring a new seal key, under which the mirror file written so far no longer
    // opens. So the mirror is sealed under the new key, beside the old file, before the new
    // secrets are stored: a mirror that cannot be written fails the pairing with nothing lost.
    std::optional<SyncMirror> mirror;
    bool kept = false;
    {
        IoMutexLock guard(lock_);
        // A background write of the old mirror must not land beside or over the new one.
        mirrorWriter_.drop();
        std::optional<SyncMirror> oldMirror = loadMirror(old);
        kept = oldMirror && old && old->handleSalt == fresh.handleSalt;
        if (kept) {
            mirror = std::move(oldMirror);
            if (phoneVersion) mirror->phoneVersion = phoneVersion;
        } else {
            mirror.emplace(SyncPAKE::randomHex(16));
            mirror->phoneVersion = phoneVersion;
        }
        if (!writeSealedMirror(pairingMirrorFile, *mirror, fresh))
            throw MacMirrorSaveError(lastMirrorFailure());
        pairingMirrorPending_ = true;
    }
    try {
        secretsStore_->save(fresh);
        rememberSecrets(fresh);
    } catch (...) {
        IoMutexLock guard(lock_);
        removeFile(pairingMirrorFile);  // sealed under a key nobody keeps
        pairingMirrorPending_ = false;
        throw;
    }
    {
        IoMutexLock guard(lock_);
        code.reset();
        codeSetAt.reset();
        guardState = SyncPairingGuard{};
        // Should the rename fail, the new file stays beside the old one: loadMirror takes it
        // when the old one no longer opens, and the next save replaces both.
        mirrorWriter_.drop();
        std::error_code ignored;
        std::filesystem::rename(file(pairingMirrorFile), file(mirrorFile), ignored);
        pairingMirrorPending_ = false;
        mirrorCache_ = std::make_shared<SyncMirror>(std::move(*mirror));
        publishMirror();
        if (!kept) {
            removeFile(marksFile);
            clearLastChanges();
        }
        ++syncRevision;
        removeFile(unpairedFile);
        nlohmann::json reached = nlohmann::json::object();
        reached["reached_at"] = now.secondsSince1970;
        writeFile(reachedFile, reached.dump());
    }
    // The next read is a full one.
    readCache_->reset();
    notifyStatus();
    return fresh;
}

void MacSyncHost::unpair() {
    Date now = clock_();
    // The note that keeps this Mac answering the phone's last calls is written first: a folder
    // that refuses it fails the unpairing with the keys and every file as they were, rather than
    // leaving a Mac that forgot the phone without telling it.
    {
        IoMutexLock guard(lock_);
        nlohmann::json unpaired = nlohmann::json::object();
        unpaired["unpaired_at"] = now.secondsSince1970;
        std::error_code ignored;
        std::filesystem::create_directories(stateDir_, ignored);
        writeFileAtomically(file(unpairedFile), unpaired.dump());
    }
    try {
        secretsStore_->clear();  // throws, changing nothing here, when the secrets stay loadable
    } catch (...) {
        IoMutexLock guard(lock_);
        removeFile(unpairedFile);  // still paired: nothing to answer as unpaired
        throw;
    }
    rememberSecrets(std::nullopt);
    {
        IoMutexLock guard(lock_);
        mirrorWriter_.drop();
        removeFile(marksFile);
        removeFile(mirrorFile);
        removeFile(pairingMirrorFile);
        mirrorCache_.reset();
        publishMirror();
        clearLastChanges();
        book_.forget();
        threadRows.clear();
        pendingPinStars.clear();
        cardKeys.reset();
        code.reset();
        codeSetAt.reset();
        lastSyncAt.reset();
        mirrorSetAside.reset();
    }
    readCache_->reset();  // the next read is a full one
    notifyStatus();
}

void MacSyncHost::readEverythingAgain() {
    {
        IoMutexLock guard(lock_);
        removeFile(marksFile);
    }
    readCache_->reset();  // the next read is a full one
    notifyStatus();
}

void MacSyncHost::macStar(const MacGroupThread& thread, bool starred) {
    Date now = clock_();
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    if (!secrets) return;
    auto mirror = loadMirror(secrets);
    if (!mirror) return;
    std::string key = HandleKey::threadKey(secrets->handleSalt, thread.guid);
    threadRows[key] = thread.chatRowID;
    mirror->macStar(key, starred, now);
    if (!saveMirror(*mirror, secrets)) throw MacMirrorSaveError(lastMirrorFailure());
}

std::optional<SyncMirror> MacSyncHost::mirrorSnapshot() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    return loadMirror(secrets);
}

// --- Sealed mirror file ---------------------------------------------------------------------

Bytes MacSyncHost::mirrorKey(const SyncSecrets& secrets) {
    return hkdfSha256(secrets.sealKey, {}, bytesOf(CryptoLabels::macMirrorAtRest), 32);
}

std::optional<SyncMirror> MacSyncHost::loadMirror(const std::optional<SyncSecrets>& secrets) {
    if (const SyncMirror* mirror = mirrorUnlocked(secrets)) return *mirror;
    return std::nullopt;
}

const SyncMirror* MacSyncHost::mirrorUnlocked(const std::optional<SyncSecrets>& secrets) {
    if (mirrorCache_) return mirrorCache_.get();
    if (!secrets) return nullptr;
    auto opened = openSealedMirror(mirrorFile, *secrets);
    if (!opened) {
        // A pairing whose new file could not take the old one's place left it beside it.
        opened = openSealedMirror(pairingMirrorFile, *secrets);
        if (opened) {
            std::error_code ignored;
            std::filesystem::rename(file(pairingMirrorFile), file(mirrorFile), ignored);
        }
    }
    if (opened) {
        mirrorCache_ = std::make_shared<SyncMirror>(std::move(*opened));
        publishMirror();
    }
    return mirrorCache_.get();
}

std::optional<SyncMirror> MacSyncHost::openSealedMirror(const char* name, const SyncSecrets& secrets) const {
    // The mirror holds the phone's photos too: it may be far larger than the small stores.
    constexpr std::size_t mirrorMaxBytes = 1024 * 1024 * 1024;
    auto data = readFileIfPresent(file(name), mirrorMaxBytes);
    if (!data) return std::nullopt;
    auto box = SealedBox::fromCombined(bytesOf(*data));
    if (!box) return std::nullopt;
    auto plain = aeadOpen(Aead::chaChaPoly, mirrorKey(secrets), *box);
    if (!plain) return std::nullopt;
    try {
        return decodeSyncMirror(textOf(*plain));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool MacSyncHost::writeSealedMirror(const char* name, const SyncMirror& mirror,
                                    const SyncSecrets& secrets) const {
    std::string plain;
    try {
        plain = encodeSyncMirror(mirror);
    } catch (const std::exception&) {
        return false;
    }
    Bytes sealed = aeadSeal(Aead::chaChaPoly, mirrorKey(secrets), bytesOf(plain)).combined();
    std::error_code ignored;
    std::filesystem::create_directories(stateDir_, ignored);
    std::optional<SaveFailure> failure;
    try {
        writeFileAtomically(file(name), textOf(sealed));
    } catch (const std::exception&) {
        failure = saveFailureOf(std::current_exception());
        if (!failure) failure = SaveFailure{stateDir_.string(), SaveFailure::Cause::unknown};
    }
    std::lock_guard guard(mirrorFailureLock_);
    mirrorFailure_ = failure;
    return !failure;
}

std::optional<SaveFailure> MacSyncHost::lastMirrorFailure() const {
    std::lock_guard guard(mirrorFailureLock_);
    return mirrorFailure_;
}

bool MacSyncHost::setAsideUnreadableMirror() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path unreadable = file(mirrorFile);
    if (!fs::exists(fs::symlink_status(unreadable, error))) return true;
    // "sync-mirror.sealed.unreadable-2024-03-05T07-08-09Z", with "-2" and on within one second.
    std::string stamp = iso8601(clock_());
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string name = std::string(mirrorFile) + ".unreadable-" + stamp;
        if (attempt > 1) name += "-" + std::to_string(attempt);
        if (fs::exists(fs::symlink_status(file(name.c_str()), error))) continue;
        fs::rename(unreadable, file(name.c_str()), error);
        if (error) return false;
        mirrorSetAside = name;
        return true;
    }
    return false;
}

bool MacSyncHost::saveMirror(const SyncMirror& mirror, const std::optional<SyncSecrets>& secrets) {
    if (!secrets) return false;
    // Nothing in memory means the file, if there is one, did not open: it is kept, not replaced.
    if (!mirrorCache_ && !setAsideUnreadableMirror()) return false;
    // Keep memory and disk alike: an edit that is not on disk would vanish at restart.
    if (!mirrorWriter_.writeNow(mirror, *secrets)) return false;
    if (!pairingMirrorPending_) removeFile(pairingMirrorFile);
    mirrorCache_ = std::make_shared<SyncMirror>(mirror);
    publishMirror();
    return true;
}

void MacSyncHost::publishMirror() {
    published_.publish(mirrorCache_);
}

std::shared_ptr<const SyncMirror> MacSyncHost::publishedMirror() const {
    return published_.read();
}

bool MacSyncHost::editMirrorSoon(const SyncSecrets& secrets, const std::function<bool(SyncMirror&)>& edit,
                                 bool writeUnchanged) {
    if (mirrorWriter_.failed()) {
        SyncMirror copy = *mirrorCache_;
        const bool changed = edit(copy);
        if (!changed && !writeUnchanged) return false;
        if (!saveMirror(copy, secrets)) throw MacMirrorSaveError(lastMirrorFailure());
        return changed;
    }
    // The edit never changes the mirror in memory in place: the published mirror (read without
    // the lock) and a background write that seals it may hold it. The mirror is published after
    // every edit, so in practice each edit copies the whole mirror, and the copy is published.
    if (mirrorCache_.use_count() > 1) mirrorCache_ = std::make_shared<SyncMirror>(*mirrorCache_);
    const bool changed = edit(*mirrorCache_);
    publishMirror();
    if (!changed && !writeUnchanged) return false;
    MacMirrorWriter::AfterWrite after;
    if (!pairingMirrorPending_) after = [this] { removeFile(pairingMirrorFile); };
    mirrorWriter_.markChanged(secrets, std::move(after));
    return changed;
}

bool MacSyncHost::flushMirror() {
    return mirrorWriter_.flush();
}

std::optional<std::string> MacSyncHost::unsavedEditFolderAfterRetry() {
    mirrorWriter_.flush();
    if (!mirrorWriter_.holdsUnwritten()) return std::nullopt;
    return stateDir_.string();
}

// --- Last changes and marks -----------------------------------------------------------------

std::optional<MacSyncLastChanges> MacSyncHost::loadLastChanges() {
    if (lastChangesCache_) return *lastChangesCache_;
    std::optional<MacSyncLastChanges> value;
    if (auto text = readFileIfPresent(file(lastChangesFile))) value = MacSyncLastChanges::decode(*text);
    lastChangesCache_ = value;
    return value;
}

void MacSyncHost::saveLastChanges(const MacSyncLastChanges& changes) {
    writeFile(lastChangesFile, changes.encode());
    lastChangesCache_ = std::optional<MacSyncLastChanges>(changes);
}

void MacSyncHost::clearLastChanges() {
    removeFile(lastChangesFile);
    lastChangesCache_ = std::optional<MacSyncLastChanges>();
    pushLandedAt.reset();
}

MacSyncMarks MacSyncHost::loadMarks(const SyncSecrets& secrets) const {
    std::string fingerprint = HandleKey::fingerprint(secrets.handleSalt);
    std::optional<std::string> text;
    try {
        text = readFileIfPresent(file(marksFile));
    } catch (const std::exception&) {
        // An unreadable marks file reads as no marks, as a missing one does.
    }
    if (text) {
        auto marks = MacSyncMarks::decode(*text);
        if (marks && marks->fingerprint == fingerprint) return *marks;
    }
    return MacSyncMarks(fingerprint);
}

void MacSyncHost::saveMarks(const MacSyncMarks& marks) const {
    writeFile(marksFile, marks.encode());
}

// --- Status ---------------------------------------------------------------------------------

MacSyncStatus MacSyncHost::status() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    return statusUnlocked(secrets);
}

MacSyncStatus MacSyncHost::statusUnlocked(const std::optional<SyncSecrets>& secrets) {
    MacSyncStatus status;
    status.keyring = keyringAnswer();
    status.keyringRefusal = keyringRefusal();
    status.keyringLocked =
        status.keyring != KeyringAnswer::answered && status.keyring != KeyringAnswer::damaged;
    status.paired = secrets.has_value() || unreadPairing();
    if (secrets) {
        status.fingerprint = HandleKey::fingerprint(secrets->handleSalt);
        status.pairedAt = secrets->pairedAt;
    }
    if (liveCode()) {
        status.waitingForPhone = true;
        status.waitingSince = codeSetAt;
    }
    status.people = lastPeople;
    std::error_code ignored;
    status.everReached = std::filesystem::exists(file(reachedFile), ignored);
    status.locked = lockedForCode;
    status.triesLeft = guardState.triesLeft();
    status.lastSyncAt = lastSyncAt;
    if (!status.lastSyncAt && secrets) {
        MacSyncMarks marks = loadMarks(*secrets);
        if (marks.acked) {
            if (auto it = marks.marks.find(*marks.acked); it != marks.marks.end())
                status.lastSyncAt = it->second.sentAt;
        }
    }
    status.cantRead = lastCantRead;
    if (lastCantRead) {
        status.cantReadWords = lastCantReadWords;
        status.unreadableDatabase = lastUnreadableDatabase;
    }
    if (const SyncMirror* mirror = mirrorUnlocked(secrets)) {
        status.mirrorOpen = true;
        status.mirror = mirror->counts();
        status.phone = mirror->phoneCounts;
        status.macChangesWaiting = mirror->macWaiting();
        status.macLastAnswer = mirror->macLastAnswer;
        if (cardKeys) status.onlyOnPhone = mirror->placedOnlyOnPhone({cardKeys->begin(), cardKeys->end()});
    }
    if (status.paired) status.lastChanges = loadLastChanges();
    status.macPlacing = macPlacingAvailabilityUnlocked(secrets);
    status.macEditing = macEditingAvailabilityUnlocked(secrets);
    status.syncRevision = syncRevision;
    status.mirrorSetAside = mirrorSetAside;
    if (status.paired && mirrorWriter_.failed()) {
        status.mirrorNotSavedIn = stateDir_.string();
        status.mirrorRefusal = lastMirrorFailure();
        status.mirrorHoldsChange = mirrorWriter_.holdsUnwritten();
    }
    status.mirrorRefusedChange = mirrorWriter_.newestRefusedMark();
    return status;
}

// --- Edits through the host -----------------------------------------------------------------

MacPlacingAvailability MacSyncHost::availabilityUnlocked(const std::optional<SyncSecrets>& secrets,
                                                         std::int64_t needs) {
    if (!secrets)
        return unreadPairing() ? MacPlacingAvailability::keyringLocked : MacPlacingAvailability::notPaired;
    return availabilityOf(true, mirrorUnlocked(secrets), needs);
}

MacPlacingAvailability MacSyncHost::availabilityOf(bool paired, const SyncMirror* mirror,
                                                   std::int64_t needs) {
    if (!paired || !mirror) return MacPlacingAvailability::notPaired;
    if (!mirror->phoneVersion) return MacPlacingAvailability::waitingForPhone;
    if (*mirror->phoneVersion < needs) return MacPlacingAvailability::phoneNeedsUpdate;
    return MacPlacingAvailability::live;
}

MacPlacingAvailability MacSyncHost::macPlacingAvailabilityUnlocked(
    const std::optional<SyncSecrets>& secrets) {
    return availabilityUnlocked(secrets, placingPhoneVersion);
}

MacPlacingAvailability MacSyncHost::macEditingAvailabilityUnlocked(
    const std::optional<SyncSecrets>& secrets) {
    return availabilityUnlocked(secrets, editingPhoneVersion);
}

MacPlacingAvailability MacSyncHost::macPlacingAvailability() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    return macPlacingAvailabilityUnlocked(secrets);
}

MacPlacingAvailability MacSyncHost::macEditingAvailability() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    return macEditingAvailabilityUnlocked(secrets);
}

bool MacSyncHost::macEditsUnplaced() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    if (macEditingAvailabilityUnlocked(secrets) != MacPlacingAvailability::live) return false;
    return mirrorUnlocked(secrets)->phoneTakesUnplaced.value_or(false);
}

bool MacSyncHost::macTakesReasons() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    if (macEditingAvailabilityUnlocked(secrets) != MacPlacingAvailability::live) return false;
    return mirrorUnlocked(secrets)->phoneTakesReasons.value_or(false);
}

bool MacSyncHost::macTakesContext() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    if (macEditingAvailabilityUnlocked(secrets) != MacPlacingAvailability::live) return false;
    return mirrorUnlocked(secrets)->phoneTakesContext.value_or(false);
}

std::optional<std::string> MacSyncHost::macReason(const std::vector<std::string>& keys) {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    const SyncMirror* mirror = mirrorUnlocked(secrets);
    return mirror ? mirror->macReason(keys) : std::nullopt;
}

std::optional<std::string> MacSyncHost::macContext(const std::vector<std::string>& keys) {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    const SyncMirror* mirror = mirrorUnlocked(secrets);
    return mirror ? mirror->macContext(keys) : std::nullopt;
}

std::vector<SyncPlacement> MacSyncHost::macPlacements() {
    auto secrets = currentSecrets();
    std::vector<SyncPlacement> result;
    IoMutexLock guard(lock_);
    if (const SyncMirror* mirror = mirrorUnlocked(secrets))
        for (auto& [id, placement] : mirror->macView()) result.push_back(placement);  // map: by id
    return result;
}

bool MacSyncHost::macPlacingEdit(const std::optional<SyncSecrets>& secrets,
                                 const std::function<bool(SyncMirror&)>& edit) {
    auto availability = macPlacingAvailabilityUnlocked(secrets);
    if (availability != MacPlacingAvailability::live) throw MacPlacingError::unavailable(availability);
    // The mirror's placing edits refuse before they change anything.
    return editMirrorSoon(
        *secrets,
        [&](SyncMirror& mirror) {
            try {
                return edit(mirror);
            } catch (const SyncMacPlacingError& error) {
                if (error.kind() == SyncMacPlacingError::Kind::noKeys) throw MacPlacingError::noKeys();
                throw MacPlacingError::notPlaced();
            }
        },
        false);
}

// --- Read failures --------------------------------------------------------------------------

namespace {

std::optional<long> trailingErrno(const std::string& message) {
    if (message.find("errno") == std::string::npos) return std::nullopt;
    std::istringstream words(message);
    std::string word, last;
    while (words >> word) last = word;
    if (last.empty() || !std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (last.size() > 9) return std::nullopt;
    return std::stol(last);
}

bool permissionDenied(const std::exception& error) {
    if (auto system = dynamic_cast<const std::system_error*>(&error)) {
        const auto& code = system->code();
        if (code.category() == std::generic_category() || code.category() == std::system_category())
            if (code.value() == EPERM || code.value() == EACCES) return true;
    }
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return permissionDenied(inner);
    } catch (...) {
        // A nested failure of no standard kind carries no errno to look at.
    }
    return false;
}

}  // namespace

SyncReadProblem MacSyncHost::readProblem(const std::exception& error) {
    // A work folder that cannot be made is this computer's disk, not Full Disk Access.
    if (dynamic_cast<const WorkFolderError*>(&error)) return SyncReadProblem::other;
    if (auto signals = dynamic_cast<const MacSignalsError*>(&error)) {
        if (signals->kind() == MacSignalsError::Kind::forbiddenRead) return SyncReadProblem::other;
        if (signals->kind() == MacSignalsError::Kind::sqlite) {
            if (auto number = trailingErrno(signals->what()); number && (*number == 1 || *number == 13))
                return SyncReadProblem::fullDiskAccess;
        }
    }
    return permissionDenied(error) ? SyncReadProblem::fullDiskAccess : SyncReadProblem::other;
}

}  // namespace plimsy
