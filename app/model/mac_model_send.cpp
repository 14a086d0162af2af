// The read-and-send road of the app model: a read of this computer into a sealed head-start
// file on a reader thread, its hand-over to the phone through the file sender, the record of a
// send, and the dropping of a file that was never sent. Every change of state happens here, on
// the window's thread; the read and the sender answer through the relay.
#include <exception>
#include <system_error>

#include "app/core/act_door.h"
#include "app/model/mac_model.h"
#include "app/settings/app_settings.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/read_failure_words.h"
#include "signals/synchost/read_send_copy.h"
#include "signals/synchost/read_then_send.h"

namespace plimsy {

namespace {

using PreparedRead = std::shared_ptr<HeadStartRunner::Prepared>;

}  // namespace

bool MacModel::canSend() const {
    using Kind = Phase::Kind;
    return fda_ == FullDiskAccess::State::granted && pairing_ && phase_.kind != Kind::pairing &&
           phase_.kind != Kind::reading && phase_.kind != Kind::sending;
}

void MacModel::readThenSend(bool forceFull) {
    if (!pairing_) return;
    // The read and its send are one act, held until its outcome is shown.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("send.readThenSend", "pairing");
    if (!ticket) return;
    discardPrepared();
    setPhase(Phase::of(Phase::Kind::reading));
    setProgressLine(MacCopy::reading);
    const HeadStartRunner reader = runner(*pairing_);
    const MacReadThenSend::Intent intent = MacReadThenSend::intent(readsOnlyChanges());
    // The read goes on from the mark held here: the last send's mark may still be on its way to
    // the file, on the worker.
    std::optional<HighWater> since;
    if (!forceFull && readsOnlyChanges()) since = mark_;

    auto read = [this, reader, since, now = env_.clock(), pins = threadList_.pins, salt = pairing_->salt,
                 ticket = *ticket](MacReadThenSend::ReadDone<PreparedRead> done) {
        using Outcome = std::pair<PreparedRead, std::exception_ptr>;
        BackgroundQueue::runOnPool<Outcome>(
            sendReads_, relay_,
            [reader, since, now, pins]() -> Outcome {
                try {
                    return {
                        std::make_shared<HeadStartRunner::Prepared>(reader.prepareSince(since, now, pins)),
                        nullptr};
                } catch (...) {
                    return {nullptr, std::current_exception()};
                }
            },
            [this, reader, salt, done, ticket](Outcome outcome) {
                if (!pairing_ || pairing_->salt != salt) {
                    // The pairing changed while reading: the file is sealed for no phone, and the
                    // act ends with the change shown.
                    if (outcome.first) reader.discard(*outcome.first);
                    ticket.end();
                    return;
                }
                if (!outcome.first) {
                    done(std::nullopt, outcome.second);
                    return;
                }
                takePrepared(outcome.first);
                done(outcome.first, nullptr);
            });
    };
    MacReadThenSend::run<PreparedRead>(
        intent, read, [](const PreparedRead& prepared) { return prepared->bundleURL; },
        [this](const std::filesystem::path&) {
            if (env_.settings->boolean(MacSettingsKeys::pretendSent)) {
                markSent();
                return true;
            }
            return sendByAirDrop();
        },
        [this, ticket = std::move(*ticket)](MacReadThenSend::Result<PreparedRead> result) {
            // The act ends here, once its outcome is shown, not when this closure is freed.
            const ActDoor::EndsHere ends(ticket);
            switch (result.outcome) {
                case MacReadThenSend::Outcome::prepared:
                    if (env_.settings->boolean(MacSettingsKeys::pretendSent)) markSent();
                    break;
                case MacReadThenSend::Outcome::airDropStarted:
                    break;
                case MacReadThenSend::Outcome::airDropUnavailable:
                    setPhase(Phase::failed(MacCopy::airDropUnavailable));
                    break;
                case MacReadThenSend::Outcome::readFailed:
                    setProgressLine(std::nullopt);
                    setPhase(Phase::failed(readFailureText(result.error)));
                    break;
            }
        });
}

std::string MacModel::readFailureText(std::exception_ptr error) const {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const MacSignalsError& failure) {
        if (failure.kind() == MacSignalsError::Kind::noSources) return MacCopy::noSourcesFailure;
    } catch (...) {
        // Any other failure is told below: access missing, or the read failed.
    }
    if (!sourceRootOverride() && liveAccessCheck() == FullDiskAccess::State::missing)
        return MacCopy::accessFailure;
    // What the read could not do, in the words the People page gives its own reads (a work
    // folder without room or that can't be written, a database busy or damaged), or the
    // bundle's file refused with its folder and cause.
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        if (const std::optional<std::string> words = MacReadFailureWords::of(failure, workRoot_))
            return MacReadFailureWords::withoutKeptRead(*words);
    } catch (...) {
    }
    if (const std::optional<SaveFailure> refused = saveFailureOf(error))
        return SaveFailureCopy::notSaved(MacCopy::readFailure, refused);
    return MacCopy::readFailure;
}

void MacModel::takePrepared(std::shared_ptr<HeadStartRunner::Prepared> prepared) {
    setPrepared(prepared);
    threadList_.receive(prepared->threads);
    Q_EMIT threadListChanged();
    setThreadsScanned(true);
    loadContactNames();
    lastCounts_ = prepared->counts;
    lastRowCount_ = prepared->rowCount;
    lastSeconds_ = prepared->seconds;
    lastSources_ = prepared->body.sources;
    lastRankCheckCount_ = prepared->rankCheckCount;
    Q_EMIT lastReadChanged();
    setProgressLine(readyLine(*prepared));
    setPhase(Phase::of(Phase::Kind::ready));
}

std::string MacModel::readyLine(const HeadStartRunner::Prepared& prepared) const {
    std::string line = MacCopy::resultLine(prepared.counts.contactsWithEvidence, prepared.rowCount,
                                           static_cast<std::int64_t>(prepared.threads.size()));
    if (prepared.isDelta) line += MacCopy::onlyWhatChanged;
    std::optional<RefreshChanges> changes;
    if (lastSummary_) changes = lastSummary_->changesTo(prepared.threads, threadList_.pins);
    return line + MacCopy::changesSuffix(changes);
}

bool MacModel::sendByAirDrop() {
    if (!prepared_) return false;
    std::shared_ptr<FileSender> sender = fileSender_;
    if (!sender || !sender->canSend(prepared_->bundleURL)) return false;
    setSharing(sender);
    setPhase(Phase::of(Phase::Kind::sending));
    sender->send(prepared_->bundleURL,
                 [relay = relay_, this, sender](FileSender::Outcome outcome, const std::string& detail) {
                     relay->post([this, sender, outcome, detail] {
                         // An answer for a send that is no longer in flight changes nothing.
                         if (sharing_ != sender) return;
                         takeSendOutcome(outcome, detail);
                     });
                 });
    return true;
}

void MacModel::takeSendOutcome(FileSender::Outcome outcome, const std::string&) {
    switch (outcome) {
        case FileSender::Outcome::sent:
            markSent();
            return;
        case FileSender::Outcome::cancelled:
            setSharing(nullptr);
            setPhase(Phase::of(Phase::Kind::ready));
            return;
        case FileSender::Outcome::failed:
            setSharing(nullptr);
            setPhase(Phase::failed(MacCopy::notSentFailure));
            return;
        case FileSender::Outcome::notSent:
            setSharing(nullptr);
            setPhase(Phase::failed(MacCopy::airDropUnavailable));
            return;
    }
}

void MacModel::sendPrepared() {
    // The prepared file handed to AirDrop: an act until the desktop has been asked.
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("send.airDrop", "prepared");
    if (!ticket) return;
    if (!sendByAirDrop()) setPhase(Phase::failed(MacCopy::airDropUnavailable));
}

void MacModel::markSent() {
    if (!prepared_ || !pairing_) return;
    const std::shared_ptr<HeadStartRunner::Prepared> sent = prepared_;
    const ThreadPins& pins = threadList_.pins;
    LastSendSummary summary;
    summary.contacts = sent->counts.contactsWithEvidence;
    summary.handles = sent->rowCount;
    summary.threads = static_cast<std::int64_t>(sent->threads.size());
    summary.threadShapes = LastSendSummary::shapes(sent->threads, pins);
    if (lastSummary_) summary.changes = lastSummary_->changesTo(sent->threads, pins);
    summary.pinsAtSend = std::vector<std::int64_t>(pins.begin(), pins.end());
    mark_ = sent->nextMark;
    keptSummary_ = summary;
    // The files are written on the worker. The mark first: only a saved mark lets the run folder
    // go; otherwise the sweep at the next start takes it. The folder holds copies of whole
    // databases. A mark that could not be saved is not kept here either.
    worker_->run<std::optional<HighWater>>(
        relay_,
        [reader = runner(*pairing_), sent, summary, store = *store_]() -> std::optional<HighWater> {
            std::optional<HighWater> kept;
            try {
                reader.store.save(sent->nextMark);
                kept = sent->nextMark;
                reader.discard(*sent);
            } catch (const std::exception&) {
                kept = store.load();
            }
            try {
                summary.save(store);
            } catch (const std::exception&) {
                // Home's line of this send stays in memory for this run; the mark above, not the
                // summary, decides what the next read takes.
            }
            return kept;
        },
        [this, sentMark = sent->nextMark](std::optional<HighWater> kept) {
            // A later change of the mark (a new send, a new pairing) has taken over already.
            if (!mark_ || !(*mark_ == sentMark) || (kept && *kept == sentMark)) return;
            mark_ = std::move(kept);
            loadLastSend();
        });
    setPrepared(nullptr);
    setSharing(nullptr);
    setPhase(Phase::of(Phase::Kind::sent));
    loadLastSend();
}

void MacModel::discardPrepared() {
    if (prepared_) {
        worker_->post([folder = prepared_->workDir] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }
    setPrepared(nullptr);
}

void MacModel::revealPrepared() {
    if (!prepared_ || !env_.revealFile) return;
    // A hand-off to the file manager, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.folder", prepared_->bundleURL.string());
    if (ticket) env_.revealFile(prepared_->bundleURL);
}

}  // namespace plimsy
