// The app model's pairing changes: a Wi-Fi pairing adopted, a pairing by code, a link code
// confirmed or declined, and unpairing. Each settles what belonged to the old pairing.
#include "app/core/act_door.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "people/base/secret_store.h"
#include "people/handles/handle_key.h"
#include "people/headstart/pairing.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_pairing.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/read_send_copy.h"
#include "signals/synchost/sync_secrets_store.h"

namespace plimsy {

namespace {

// Whether the pairing record is gone; one that stayed would bring the pairing back at the next
// launch, and `why` holds the keyring's refusal. Blocks on the secret service: on the worker only.
bool recordCleared(PairingStore& store, std::string* why = nullptr, MacKeyringAnswer* answer = nullptr) {
    try {
        store.clear();
        return true;
    } catch (const SecretStoreError& refused) {
        if (why) *why = refused.what();
        if (answer) *answer = keyringAnswerOf(refused);
        return false;
    }
}

}  // namespace

bool MacModel::keepsSalt(const PairingRecord& record) const {
    return pairing_ && HandleKey::fingerprint(pairing_->salt) == HandleKey::fingerprint(record.salt);
}

void MacModel::dropRead() {
    discardPrepared();
    // A read still running is dropped when it ends; its line goes now.
    if (progressLine_ == MacCopy::reading) setProgressLine(std::nullopt);
}

void MacModel::forgetMark() {
    mark_.reset();
    worker_->post([store = *store_] { store.clear(); });
}

void MacModel::adoptSyncPairing(const SyncSecrets& secrets) {
    const PairingRecord record{secrets.handleSalt, secrets.bundleNonce};
    const bool sameSalt = keepsSalt(record);
    worker_->post([store = pairingStore_, record] {
        try {
            store->save(record);
        } catch (const std::exception&) {
            // Used for this run all the same.
        }
    });
    setPairing(record);
    setCodeText(QString());
    if (!sameSalt) forgetMark();
    dropRead();
    setPhase(Phase::of(Phase::Kind::idle));
    loadLastSend();
    setLinkNotice(pairedOnWiFi);
    reloadOrbit();
}

void MacModel::pair(const std::string& code, std::shared_ptr<PairingStore> store, bool announce) {
    const std::uint32_t rounds = env_.pairingRounds ? env_.pairingRounds : Pairing::kdfIterations;
    // One pairing at a time, whichever code: the acts on the pairing are "sync.*" on "pairing".
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.pair", "pairing");
    if (!ticket) return;
    struct Paired {
        std::optional<PairingRecord> record;
        std::string refused;  // the keyring's refusal to keep the record
        MacKeyringAnswer answer = MacKeyringAnswer::refused;
    };
    // The user waits on the key derivation, the slow part: it runs at the window's share. The
    // record is then stored on the worker, in turn with the pairing's other writes.
    auto landed = [this, code, announce, ticket = std::move(*ticket)](Paired paired) {
        const std::optional<PairingRecord>& record = paired.record;
        // The act ends once the pairing's result is shown.
        const ActDoor::EndsHere ends(ticket);
        if (!record) {
            // A code that was right and a keyring that would not keep the pairing: the code
            // is not blamed.
            setPhase(Phase::failed(
                paired.refused.empty()
                    ? pairFailed.toStdString()
                    : MacSync::keyringRefusedLine(pairNotKept, paired.refused, paired.answer).toStdString()));
            return;
        }
        const bool sameSalt = keepsSalt(*record);
        setPairing(record);
        setCodeText(QString());
        setPhase(Phase::of(Phase::Kind::idle));
        if (!sameSalt) forgetMark();
        dropRead();
        loadLastSend();
        if (announce) setLinkNotice(pairedByLink);
        // A link's code never displaces a code the user typed for the Wi-Fi sync: whoever
        // made the link would be the one to pair with it.
        const bool typedCodeWaits = announce && sync_ && sync_->status().waitingForPhone;
        if (sync_ && !sync_->status().paired && !typedCodeWaits) sync_->setCode(QString::fromStdString(code));
    };
    using Made = std::optional<PairingRecord>;
    BackgroundQueue::runOnPool<Made>(
        sendReads_, relay_,
        [code, rounds]() -> Made {
            try {
                return MacPairing::newRecord(code, rounds);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        [this, store = std::move(store), landed](Made made) {
            if (!made) {
                landed(Paired{});
                return;
            }
            worker_->run<Paired>(
                relay_,
                [store, record = *made]() -> Paired {
                    try {
                        store->save(record);
                        return {record, {}};
                    } catch (const SecretStoreError& refused) {
                        return {std::nullopt, refused.what(), keyringAnswerOf(refused)};
                    } catch (const std::exception&) {
                        return {};
                    }
                },
                landed);
        });
}

void MacModel::confirmLinkCode() {
    if (!pendingLinkCode_) return;
    const std::string code = *pendingLinkCode_;
    setPendingLinkCode(std::nullopt);
    setCodeError(std::nullopt);
    setLinkNotice(std::nullopt);
    setPhase(Phase::of(Phase::Kind::pairing));
    pair(code, pairingStore_, true);
}

void MacModel::declineLinkCode() {
    setPendingLinkCode(std::nullopt);
}

void MacModel::unpair() {
    struct Unpaired {
        bool keysForgotten = false;
        bool recordCleared = false;
        std::string why;  // the keyring's error, and what it was
        MacKeyringAnswer answer = MacKeyringAnswer::refused;
        std::optional<SaveFailure> folderRefused;  // the state folder's, when it refused the unpairing
    };
    std::shared_ptr<MacSyncHost> host = sync_ ? sync_->host() : nullptr;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.unpair", "pairing");
    if (!ticket) return;
    worker_->run<Unpaired>(
        relay_,
        [host, store = pairingStore_] {
            if (host) {
                try {
                    host->unpair();
                } catch (const SyncSecretsClearError& refused) {
                    // The phone's keys are still there: nothing else is forgotten either.
                    return Unpaired{false, false, refused.refusal(), refused.answer(), std::nullopt};
                } catch (const std::exception&) {
                    // The state folder refused the unpairing's note: nothing was forgotten.
                    return Unpaired{
                        false, false, {}, MacKeyringAnswer::refused, saveFailureOf(std::current_exception())};
                }
            }
            Unpaired done{true, false, {}, MacKeyringAnswer::refused, std::nullopt};
            done.recordCleared = recordCleared(*store, &done.why, &done.answer);
            return done;
        },
        [this, ticket = std::move(*ticket)](Unpaired done) {
            // The act ends once the unpairing's result is shown.
            const ActDoor::EndsHere ends(ticket);
            if (sync_) {
                sync_->refresh();
                sync_->noteUnpair(done.keysForgotten, done.recordCleared, done.why, done.answer,
                                  done.folderRefused);
            }
            // As with Pair again: a record that stayed keeps the pairing shown, with its problem.
            if (done.keysForgotten && done.recordCleared) forgetPairing(MacSync::PairingChange::unpair);
        });
}

void MacModel::forgetPairing(MacSync::PairingChange change) {
    forgetMark();
    // What the pages said was of the pairing: it goes with it, and nothing of it is shown on
    // the list before pairing or after pairing anew.
    if (orbit_) orbit_->notice()->endAll();
    if (linkedIn_) linkedIn_->setToast(std::nullopt);
    if (reconnect_) reconnect_->setToast(std::nullopt);
    setPairing(std::nullopt);
    dropRead();
    setPhase(Phase::of(Phase::Kind::idle));
    setLinkNotice(std::nullopt);
    loadLastSend();
    // The people are read again and the LinkedIn matches worked out again from them: a refusal
    // of that write is said where the change was made.
    if (orbit_) pairingRematch_.changed(change);
    reloadOrbit();
}

void MacModel::matchesWritten(const LinkedInMatchesWritten& written) {
    const std::optional<MacSync::PairingChange> change = pairingRematch_.written(written.refresh);
    if (!sync_) return;
    if (written.saved)
        sync_->noteMatchesSaved();
    else if (change && written.refused)
        sync_->noteMatchesNotSaved(*change, *written.refused);
}

void MacModel::pairAgain() {
    // The pairing record lives behind the secret service, so it is cleared on the worker.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.pairAgain", "pairing");
    if (!ticket) return;
    struct Cleared {
        bool cleared = false;
        std::string why;  // the keyring's error, and what it was
        MacKeyringAnswer answer = MacKeyringAnswer::refused;
    };
    worker_->run<Cleared>(
        relay_,
        [store = pairingStore_] {
            Cleared done;
            done.cleared = recordCleared(*store, &done.why, &done.answer);
            return done;
        },
        [this, ticket = std::move(*ticket)](Cleared done) {
            const bool cleared = done.cleared;
            // The act ends once its result is shown.
            const ActDoor::EndsHere ends(ticket);
            if (sync_) sync_->notePairAgain(cleared, done.why, done.answer);
            // A record that stayed would come back at the next launch: the pairing stays shown.
            if (cleared) forgetPairing(MacSync::PairingChange::pairAgain);
        });
}

}  // namespace plimsy
