/*
 * Runs syncing from the window's thread: it starts and stops the server, hands the host's slow
 * work to worker_, and keeps the values the window shows. Results, server events and host
 * callbacks come back through relay_, so those values change on one thread. What happens usually
 * ends in refresh(), which reads the host on the worker; applyRefresh() then compares the reading
 * with status_, announces the differences and writes the status file. problem_ holds a single
 * line, so several methods check whose line is shown before they clear it.
 */
#include "app/sync/mac_sync.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/core/act_door.h"
#include "app/sync/open_at_login.h"
#include "local-sync/sync_service_discovery.h"
#include "people/base/atomic_file.h"
#include "people/base/secret_store.h"
#include "people/sync/sync_code.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/session_failure_words.h"

namespace plimsy {

// A worker passed in is shared with the caller; without one the controller makes its own queue.
// The clock and the server factory are called through their members, so replacing either changes
// what applyRefresh() and startServer() use.
MacSync::MacSync(std::shared_ptr<MacSyncHost> host, AccessProbe accessProbe,
                 std::shared_ptr<BackgroundQueue> worker, QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      accessProbe_(std::move(accessProbe)),
      clock_([] { return Date::now(); }),
      relay_(std::make_shared<MainThreadRelay>(this)),
      tick_(Date::now()),
      worker_(worker ? std::move(worker) : std::make_shared<BackgroundQueue>()) {
    serverFactory_ = [](const std::string& name, std::shared_ptr<MacSyncHost> served) {
        return std::make_shared<SyncServer>(name, std::move(served));
    };
    tick_ = clock_();
}

// The order matters. Keyring waits are refused first, because a worker stuck in one would hold up
// waitForDone() below. The relay is detached and the server's handler emptied before anything is
// waited for, so that late results do not reach an object that is going away.
MacSync::~MacSync() {
    refuseKeyringWaits();
    relay_->detach();
    if (server_) {
        server_->setOnEvent({});
        server_->stop();
    }
    worker_->waitForDone();
    warmUp_.waitForDone();
}

void MacSync::watchKeyring(std::shared_ptr<SecretStore> keyring) {
    keyring_ = std::move(keyring);
    if (!keyring_) return;
    // The store may call this from another thread, so the callback itself touches no member: it
    // only posts, and the count changes in the posted task.
    keyring_->onWaitingForKeyring = [relay = relay_, this](bool waiting) {
        relay->post([this, waiting] {
            const bool was = keyringWaiting();
            // Waits are counted, not flagged: with two waits open, the end of one takes the count
            // from 2 to 1, and the line stays without a signal. The floor at zero keeps an end
            // without its start from hiding the next wait.
            keyringWaits_ = std::max(0, keyringWaits_ + (waiting ? 1 : -1));
            if (keyringWaiting() != was) Q_EMIT keyringWaitingChanged();
        });
    };
    // No keyring holds a quit: the waits end as it begins, whatever asked for it.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &MacSync::refuseKeyringWaits);
}

QString MacSync::keyringWaitLine() const {
    return keyringWaiting() ? QString::fromUtf8(MacSyncCopy::waitingForKeyring) : QString();
}

void MacSync::cancelKeyringWait() {
    if (keyring_) keyring_->cancelWaits();
}

// Reached from aboutToQuit and again from the destructor, so refuseWaits() has to bear being
// called twice.
void MacSync::refuseKeyringWaits() {
    if (keyring_) keyring_->refuseWaits();
}

// The first reading of the entry is made here, on the caller's thread; later ones come from
// refresh() on the worker. No entry counts as off.
void MacSync::setOpenAtLoginEntry(std::shared_ptr<OpenAtLogin> entry) {
    loginEntry_ = std::move(entry);
    const bool on = loginEntry_ && loginEntry_->isOn();
    if (on != openAtLogin_) {
        openAtLogin_ = on;
        Q_EMIT openAtLoginChanged();
    }
}

void MacSync::attachHostCallbacks() {
    // The host is shared and can outlive this controller, so its callbacks hold the relay weakly
    // and do nothing once it is gone. The raw pointer is used only inside posted tasks.
    std::weak_ptr<MainThreadRelay> relay = relay_;
    auto self = this;
    host_->onStatusChanged = [relay, self] {
        if (auto live = relay.lock()) live->post([self] { self->refresh(); });
    };
    host_->onPinsChanged = [relay, self](const std::set<std::int64_t>& pins) {
        if (auto live = relay.lock())
            live->post([self, pins] {
                if (self->onPins) self->onPins(pins);
            });
    };
}

void MacSync::hostStatusChanged() {
    relay_->post([this] { refresh(); });
}

// The set is copied into the task, since the caller's reference may be gone by the time the task
// runs.
void MacSync::hostPinsChanged(const std::set<std::int64_t>& pins) {
    relay_->post([this, pins] {
        if (onPins) onPins(pins);
    });
}

// ---- Start, code, server -------------------------------------------------------------

void MacSync::start() {
    struct Wants {
        bool listen = false;
        bool paired = false;
    };
    // Work for the worker captures its own pointer to the host and never this; only the second
    // function, run back through the relay, may use the controller.
    auto host = host_;
    worker_->run<Wants>(
        relay_,
        [host] {
            return Wants{host->shouldListen(), host->isPaired()};
        },
        [this](Wants wants) {
            if (wants.listen) startServer();
            if (wants.paired) startWarmUp();
        });
}

// Runs at most once for each controller. It has a pool of its own, so a long warm-up does not keep
// status reads or a typed code waiting in worker_.
void MacSync::startWarmUp() {
    if (warmStarted_) return;
    warmStarted_ = true;
    // The warm-up holds the host, never the controller, and runs below the window as every worker.
    auto host = host_;
    warmUp_.start([host] {
        try {
            host->warm();
        } catch (const std::exception&) {
            // The first hello reads again.
        }
    });
}

// A computer without a name of its own, empty or "localhost", is announced under the fallback
// name.
std::string MacSync::serviceName() const {
    const std::string local = localComputerName();
    return local.empty() || local == "localhost" ? fallbackServiceName : local;
}

// Calling this with a server present does nothing, so start() and setCode() can both ask for one.
// server_ is set only after start() returned without throwing; after a failure it stays empty and
// the next call tries again.
void MacSync::startServer() {
    if (server_) return;
    std::shared_ptr<SyncServer> server;
    try {
        server = serverFactory_(serviceName(), host_);
        std::weak_ptr<MainThreadRelay> relay = relay_;
        // The handler is in place before start(), so the first listening event is not missed. Each
        // event is copied into a task for handle().
        server->setOnEvent([relay, self = this](const SyncServer::Event& event) {
            if (auto live = relay.lock()) live->post([self, event] { self->handle(event); });
        });
        server->start();
    } catch (const std::exception&) {
        // Silences the server that failed before it is dropped, so the problem set here is not
        // followed by events of its own.
        if (server) server->setOnEvent({});
        setProblem(couldNotStart);
        return;
    }
    server_ = std::move(server);
}

// Dropping the server, not just stopping it, is what lets a later startServer() make a new one.
void MacSync::stop() {
    if (server_) {
        server_->stop();
        server_->setOnEvent({});
    }
    server_.reset();
    setListening(false);
}

void MacSync::waitForSession(double seconds) const {
    if (!server_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (server_->inSession() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// True means only that the code is well formed and on its way to the host. Whether the host took
// it is known later, in the function that runs back here.
bool MacSync::setCode(const QString& text) {
    const std::string typed = text.toStdString();
    // The host takes exactly the codes it can pair with; it takes them on the worker, as its lock
    // may be held while the mirror is sealed and written.
    if (!SyncCode::pairable(typed)) {
        refresh();
        return false;
    }
    auto host = host_;
    // One code taken at a time; held until the host's answer is shown.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.code", "pairing");
    // Without a ticket another act is still under way, and this code goes no further.
    if (!ticket) return false;
    worker_->run<bool>(
        relay_, [host, typed] { return host->setCode(typed); },
        [this, ticket = std::move(*ticket)](bool taken) {
            // The act ends once the host's answer is shown.
            const ActDoor::EndsHere ends(ticket);
            if (taken) {
                startServer();
                // A second code replaces the timer of the first, so the delayed refresh counts
                // from the latest code and runs once.
                delete waitTimer_;
                waitTimer_ = new QTimer(this);
                waitTimer_->setSingleShot(true);
                connect(waitTimer_, &QTimer::timeout, this, [this] { refresh(); });
                waitTimer_->start(static_cast<int>(codeRefreshDelaySeconds * 1000));
            }
            // Also after a code the host did not take, so the window shows the state the host is
            // really in.
            refresh();
        });
    return true;
}

// ---- Refresh ---------------------------------------------------------------------------

void MacSync::refresh() {
    struct Read {
        MacSyncStatus status;
        FullDiskAccess::State access;
        std::optional<bool> openAtLogin;
    };
    // A read still waiting sees this change too: a flood of server events queues one read.
    if (refreshQueued_->exchange(true)) return;
    auto host = host_;
    auto probe = accessProbe_;
    worker_->run<Read>(
        relay_,
        [host, probe, entry = loginEntry_, queued = refreshQueued_] {
            // Cleared before the host is read, not after. A change that arrives while status()
            // runs then queues another read; cleared afterwards, that change would find the flag
            // still set and might never be shown.
            queued->store(false);
            std::optional<bool> openAtLogin;
            // Stays empty without an entry, and applyRefresh() then leaves the shown value as it
            // is.
            if (entry) openAtLogin = entry->isOn();
            // Without a probe, access counts as granted.
            return Read{host->status(), probe ? probe() : FullDiskAccess::State::granted, openAtLogin};
        },
        [this](Read read) { applyRefresh(read.status, read.access, read.openAtLogin); });
}

QString MacSync::mirrorSetAsideLine(const std::string& name) {
    return QStringLiteral(
               "The copy of your iPhone's placements on this Mac could not be read. It was kept as "
               "%1 and a new copy was started.")
        .arg(QString::fromStdString(name));
}

QString MacSync::settingsSetAsideLine(const std::string& name) {
    return QStringLiteral(
               "The settings of Plimsy for Mac could not all be read. The file was kept as %1 and a "
               "new one was started with what could be read.")
        .arg(QString::fromStdString(name));
}

QString MacSync::settingsLeftInPlaceLine(const std::filesystem::path& file) {
    return QStringLiteral(
               "The settings of Plimsy for Mac could not be read, and the file %1 could not be set "
               "aside, so it was left as it was. Plimsy for Mac started with its defaults: changes "
               "made now last until it quits.")
        .arg(QString::fromStdString(file.string()));
}

// The text must depend on nothing but the status passed in. applyRefresh() builds it again from
// the previous status and compares it with problem_ to learn whether this line is the one on show.
QString MacSync::mirrorNotSavedLine(const MacSyncStatus& status) {
    // Only the change held while the folder refused is kept: every edit made since is refused.
    const SaveFailure refused = status.mirrorRefusal.value_or(
        SaveFailure{status.mirrorNotSavedIn.value_or(""), SaveFailure::Cause::unknown});
    const std::string detail = status.mirrorHoldsChange ? MacSyncCopy::notSavedYetDetail(refused)
                                                        : SaveFailureCopy::cantBeWritten(refused);
    return QStringLiteral("Plimsy for Mac can't save your changes. ") + QString::fromStdString(detail);
}

QString MacSync::changeLostAtLastQuitLine(const std::string& folder) {
    return QStringLiteral(
               "Your last change on this Mac was not saved: Plimsy for Mac quit while the folder %1 "
               "couldn't be written (it may be read-only or its disk full). Make it again once the "
               "folder can be written.")
        .arg(QString::fromStdString(folder));
}

// problem_ keeps only the last line set, so the order below is a ranking: settings set aside, then
// settings left in place, then a lost change, which covers both.
void MacSync::setHeldChangeNote(std::shared_ptr<HeldChangeNote> note,
                                const std::shared_ptr<AppSettings>& settings) {
    heldChangeNote_ = std::move(note);
    std::optional<std::string> lost = heldChangeNote_ ? heldChangeNote_->lostChange() : std::nullopt;
    const QString key = QString::fromLatin1(heldChangeKey);
    if (settings) {
        if (const auto folder = settings->string(key)) {
            // The note's own entry wins over the one in the settings. The key is removed either
            // way, so the same loss is not told again at the next start.
            if (!lost) lost = *folder;
            settings->remove(key);
        }
        if (const auto kept = settings->setAside()) setProblem(settingsSetAsideLine(*kept));
        if (const auto left = settings->leftInPlace()) setProblem(settingsLeftInPlaceLine(*left));
    }
    if (!lost) return;
    lostChangeLine_ = changeLostAtLastQuitLine(*lost);
    setProblem(lostChangeLine_);
    Q_EMIT lostChangeChanged();
}

// The shown problem is cleared only if it is still the lost-change line; another problem may have
// replaced it since. The comparison has to come before lostChangeLine_ is reset.
void MacSync::dismissLostChange() {
    if (!lostChangeLine_) return;
    if (problem_ == lostChangeLine_) setProblem(std::nullopt);
    lostChangeLine_.reset();
    Q_EMIT lostChangeChanged();
    if (auto note = heldChangeNote_) worker_->post([note] { note->dismissLostChange(); });
}

// Empties the held slot, so the next run finds no change to report as lost. The destructor waits
// for the worker, so the write is done before this object is gone.
void MacSync::forgetHeldChange() {
    if (auto note = heldChangeNote_) worker_->post([note] { note->noteHeld(std::nullopt); });
}

void MacSync::applyRefresh(const MacSyncStatus& status, FullDiskAccess::State access,
                           std::optional<bool> openAtLogin) {
    // From here until status_ is assigned, status_ is the previous reading and status the new one.
    // Each comparison between them has to stay above that assignment, or it would find no
    // difference.
    const bool changed = !(status == status_);
    if (status.mirrorSetAside && status.mirrorSetAside != status_.mirrorSetAside)
        setProblem(mirrorSetAsideLine(*status.mirrorSetAside));
    // Runs for both directions: a folder that starts to refuse is written to the note, and an
    // empty value, once the change is saved, clears it.
    if (status.mirrorNotSavedIn != status_.mirrorNotSavedIn) {
        // Noted in the room taken for it, which the refused writes cannot refuse, until the
        // change is written.
        if (auto note = heldChangeNote_)
            worker_->post([note, folder = status.mirrorNotSavedIn] { note->noteHeld(folder); });
    }
    // Said as the folder refuses, said again while shown as its cause or the held change
    // changes, and gone with the refusal.
    const bool saidBefore = status_.mirrorNotSavedIn && problem_ == mirrorNotSavedLine(status_);
    // Say folder A refuses. The first reading sets the line. A second one with another cause sets
    // it again if it is still on show, but leaves a different problem alone. When A takes writes
    // again, the line goes, again only if it is the one on show.
    if (status.mirrorNotSavedIn && (status.mirrorNotSavedIn != status_.mirrorNotSavedIn || saidBefore))
        setProblem(mirrorNotSavedLine(status));
    else if (!status.mirrorNotSavedIn && saidBefore)
        setProblem(std::nullopt);
    // Each change the folder refused is told, also one refused after the change held before it
    // was written and before this read: the folder reads the same, the change is another.
    if (status.mirrorNotSavedIn && onMirrorNotSaved &&
        (status.mirrorNotSavedIn != status_.mirrorNotSavedIn ||
         status.mirrorRefusedChange != status_.mirrorRefusedChange))
        onMirrorNotSaved(*status.mirrorNotSavedIn);
    else if (!status.mirrorNotSavedIn && status_.mirrorNotSavedIn && onMirrorSaved)
        onMirrorSaved();
    // From here on the properties read the new state, so the signals below may be answered by
    // reading them back.
    status_ = status;
    const Date tick = clock_();
    if (!(tick == tick_)) {
        tick_ = tick;
        Q_EMIT tickChanged();
    }
    if (changed) Q_EMIT statusChanged();
    // Comes after status_ is replaced, because accessPrompt() looks at the status and the access
    // together.
    noteAccess(access);
    if (openAtLogin && *openAtLogin != openAtLogin_) {
        openAtLogin_ = *openAtLogin;
        Q_EMIT openAtLoginChanged();
    }
    // Written once status, tick, access and the login switch are all up to date, since the file
    // draws on them.
    writeStatusFile();
    // Asked on each refresh, before anyone is told. onSynced waits until refreshed() has gone out,
    // so its receiver comes after the listeners have seen the new state.
    const bool landed = freshness_.landed(status_);
    Q_EMIT refreshed();
    if (landed && onSynced) onSynced();
}

// Listeners of accessChanged() hear first, then the callback; an unchanged state reaches neither.
void MacSync::noteAccess(FullDiskAccess::State state) {
    if (state == access_) return;
    setAccessValue(state);
    if (onAccessChanged) onAccessChanged(state);
}

bool MacSync::accessPrompt() const {
    return MacSyncCopy::showsAccessPrompt(status_, access_, accessDeclined ? accessDeclined() : false);
}

// Uses tick_, not a fresh time, so the answer changes with tickChanged() and not between two
// signals.
MacSyncOnboarding MacSync::onboarding(FullDiskAccess::State access, bool declined) const {
    return MacSyncOnboarding::make(status_, access, tick_, declined);
}

// ---- Server events ---------------------------------------------------------------------

QString MacSync::outcomeLine(const SyncHostSession::Outcome& outcome, double seconds, std::int64_t bytesIn,
                             std::int64_t bytesOut, const std::string& keyringWords) {
    using Kind = SyncHostSession::Outcome::Kind;
    switch (outcome.kind()) {
        case Kind::paired:
            return QStringLiteral("Paired with your iPhone");
        case Kind::wrongCode:
            // The last wrong code gives the same words as a refusal of kind locked, because the
            // user has to do the same thing in both cases.
            if (outcome.triesLeft() == 0) return QStringLiteral("Five wrong codes \u2014 type a new one");
            return QStringLiteral("Wrong code from the iPhone (%1 tries left)").arg(outcome.triesLeft());
        case Kind::refused: {
            return refusalLine(outcome.refusal().value_or(SyncRefusal::noCode()), keyringWords);
        }
        case Kind::synced: {
            // Fractions are dropped: 1.2345 seconds reads 1234 ms, and below 2,047 bytes count as
            // 1 KB, 1,023 bytes as 0 KB.
            const auto ms = static_cast<std::int64_t>(seconds * 1000);
            return QStringLiteral(
                       "Synced \u00B7 %1 rows%2 \u00B7 %3 changes from the iPhone \u00B7 %4 ms \u00B7 %5 KB "
                       "out, "
                       "%6 KB in")
                .arg(outcome.deltaRows())
                .arg(outcome.full() ? QStringLiteral(" (everything)") : QString())
                .arg(outcome.pushAccepted())
                .arg(ms)
                .arg(bytesOut / 1024)
                .arg(bytesIn / 1024);
        }
    }
    return {};
}

QString MacSync::refusalLine(const SyncRefusal& refusal, const std::string& keyringWords) {
    // Each refusal in the user's words: never the protocol's code.
    using Kind = SyncRefusal::Kind;
    switch (refusal.kind()) {
        case Kind::busy: {
            // "The keyring …" after "but": only its first letter is lowered, not the service's words.
            QString words =
                QString::fromStdString(keyringWords.empty() ? MacSyncCopy::keyringLocked : keyringWords);
            // An unknown answer falls back to the locked-keyring words, so the sentence does not
            // end after "but".
            if (!words.isEmpty()) words[0] = words[0].toLower();
            return QStringLiteral("Your iPhone asked, but ") + words;
        }
        case Kind::unknownPairing:
            return QStringLiteral("Your iPhone asked with a pairing this Mac doesn't keep: pair again");
        case Kind::noCode:
            return QStringLiteral(
                "Your iPhone asked to pair, but no code is waiting here: type the code it shows");
        case Kind::locked:
            return QStringLiteral("Five wrong codes \u2014 type a new one");
        case Kind::wrongCode:
            return QStringLiteral("Wrong code from the iPhone (%1 tries left)").arg(refusal.triesLeft());
        case Kind::version:
            return QStringLiteral("Your iPhone's Plimsy is too old to sync with this Mac: update it");
        case Kind::macCantRead:
            if (refusal.problem() == SyncReadProblem::fullDiskAccess)
                return QStringLiteral("Your iPhone asked, but this Mac has no Full Disk Access");
            return QStringLiteral("Your iPhone asked, but Messages could not be read");
    }
    return {};
}

QString MacSync::sessionErrorLine(const std::string& text) {
    // Said in the user's words, never the server's error text. A keyring's reason keeps its first
    // 60 characters after the words before it, as a reader counts them (a letter with its marks,
    // a flag), so a line never ends inside one.
    constexpr int kLongest = 81;  // "the keyring refused: " and 60 characters
    const QString whole = QString::fromStdString(MacSessionFailureWords::why(text));
    // Counts characters as a reader does, while end is a position in the string's UTF-16 units. A
    // flag is one step here but four units, so cutting at a plain length could split it. A text of
    // fewer than 81 characters reaches the last boundary early and is kept whole.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    qsizetype end = 0;
    for (int taken = 0; taken < kLongest && characters.toNextBoundary() != -1; ++taken)
        end = characters.position();
    return QStringLiteral("A pull did not finish (") + whole.left(end) + u')';
}

QString MacSync::pairingNotDoneLine(const std::string& text) {
    // The cause in whole: it is what the user has to mend, and a pairing is no pull.
    const std::string keyring = "secret store:";
    // Both forms of the line begin with pairingNotDone, and handle() finds it by that beginning
    // when a later pairing succeeds. Words put in front would leave the old failure on show.
    const QString line = pairingNotDone;
    // The pairing's keys live in the desktop's keyring: without one that takes them, no pairing holds.
    if (text.rfind(keyring, 0) == 0) {
        // For "secret store: no service" this gives "no service": the prefix is cut by its length,
        // and trimming takes the space after the colon.
        const QString why = QString::fromStdString(text.substr(keyring.size())).trimmed();
        return line + QStringLiteral(": the keyring did not take the pairing's keys (") + why +
               QStringLiteral(
                   "). This computer needs a running, unlocked keyring (Secret Service) to keep the "
                   "pairing.");
    }
    return line + QStringLiteral(" (") + QString::fromStdString(text) + QStringLiteral(").");
}

// Runs on the window's thread, in a task posted by the handler that startServer() sets.
void MacSync::handle(const SyncServer::Event& event) {
    using Kind = SyncServer::Event::Kind;
    switch (event.kind()) {
        case Kind::listening:
            setListening(true);
            setPort(event.port());
            // A pairing that could not be undone, or a change the last run lost, stays said: the
            // server listening mends nothing of it.
            if (!saysPairingLeftAsItWas() && problem_ != lostChangeLine_) setProblem(std::nullopt);
            refresh();
            break;
        case Kind::failed:
            setListening(false);
            setProblem(stoppedText);
            refresh();
            break;
        case Kind::session: {
            lastPullFailed_ = false;
            setSessions(sessions_ + 1);
            const auto& outcome = *event.outcome();
            // What the keyring answered, as the host knows it now (never waits on the keyring).
            MacSyncStatus keyring;
            // A blank status carries just the two keyring fields. status_ is not used here,
            // because it is only as recent as the last refresh, while the refusal being worded has
            // just happened.
            keyring.keyring = host_->keyringAnswer();
            keyring.keyringRefusal = host_->keyringRefusal();
            QString line = outcomeLine(outcome, event.seconds(), event.bytesIn(), event.bytesOut(),
                                       MacSyncCopy::keyringLine(keyring));
            if (outcome.kind() == SyncHostSession::Outcome::Kind::paired) {
                // The secrets are read back on the worker; the line and the pairing land together.
                auto host = host_;
                // Reading the secrets goes to the worker, so everything that announces the pairing
                // waits for it: onPaired first, then the session line, the refresh and onPulled.
                worker_->run<std::optional<SyncSecrets>>(
                    relay_, [host] { return host->currentSecrets(); },
                    [this, line](std::optional<SyncSecrets> secrets) {
                        // Only an earlier pairing failure is cleared; a problem of another kind
                        // stays on show.
                        if (problem_ && problem_->startsWith(pairingNotDone)) setProblem(std::nullopt);
                        if (secrets && onPaired) onPaired(*secrets);
                        setLastSession(line);
                        refresh();
                        if (onPulled) onPulled();
                    });
                // Leaves here because the steps below have their twins in the function above;
                // going on would announce the session twice.
                break;
            }
            setLastSession(line);
            refresh();
            if (onPulled) onPulled();
            break;
        }
        case Kind::sessionError:
            // A session whose phone never proved itself was no pairing and no pull: a peer on the
            // network that knew no code or keys, or a phone that went before its first answer.
            // Nothing is said of it.
            if (!event.proven()) {
                // The session count, the last line and lastPullFailed_ all stay as they were.
                refresh();
                break;
            }
            // An unpaired Mac's sessions are pairings: one that failed is said where pairing shows.
            if (!status_.paired) setProblem(pairingNotDoneLine(event.text()));
            // Set before the session line changes, so a listener of that signal already finds the
            // pull marked as failed.
            lastPullFailed_ = true;
            setLastSession(sessionErrorLine(event.text()));
            refresh();
            // Called after a failed pull too, so the receiver must not take the call as a success;
            // lastPullFailed_ tells the two apart.
            if (onPulled) onPulled();
            break;
        // A peer turned away at the door leaves the session count and the last line alone; only
        // the host's state is read again.
        case Kind::refusedPeer:
        case Kind::busy:
            refresh();
            break;
    }
}

// ---- Open at login, status file ---------------------------------------------------------

void MacSync::setOpenAtLogin(bool on) {
    // The entry is written (and flushed) on the worker; one write of it at a time.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.openAtLogin", "login");
    if (!ticket) return;
    worker_->run<bool>(
        relay_,
        [entry = loginEntry_, on] {
            try {
                // A missing entry is thrown as the same error a failed write gives, so both end in
                // the one false below.
                if (!entry) throw OpenAtLoginError("no login entry");
                entry->set(on);
                return true;
            } catch (const OpenAtLoginError&) {
                return false;
            }
        },
        [this, on, ticket = std::move(*ticket)](bool written) {
            // The act ends once its result is shown.
            const ActDoor::EndsHere ends(ticket);
            setProblem(!written && on ? std::optional<QString>(loginRefused) : std::nullopt);
            // The switch is not set from the value asked for. The refresh reads the entry back, so
            // the window shows what is really there, also after a failed write.
            refresh();
        });
}

void MacSync::readEverythingAgain() {
    auto host = host_;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("sync.readEverythingAgain", "mirror");
    // While another act holds the door, a repeated click asks for nothing. The ticket travels with
    // the result and ends only when the host has finished.
    if (!ticket) return;
    worker_->run<bool>(
        relay_,
        [host] {
            host->readEverythingAgain();
            return true;
        },
        [ticket = std::move(*ticket)](bool) { ticket.end(); });
}

void MacSync::cancelCode() {
    auto host = host_;
    worker_->run<bool>(
        relay_,
        [host] {
            // Cancelling and asking go in one task, in this order, so the answer already takes the
            // cancelled code into account.
            host->cancelCode();
            return host->shouldListen();
        },
        [this](bool listen) {
            // A host that still wants to listen without the code keeps its server running.
            if (!listen) stop();
        });
}

// The result has to begin with the given line: saysPairingLeftAsItWas(), noteUnpair() and
// notePairAgain() recognise their problems by that beginning. With no reason given, the line
// stands alone.
QString MacSync::keyringRefusedLine(const QString& line, const std::string& why, MacKeyringAnswer answer) {
    if (why.empty()) return line;
    // An unlock the user did not give (or cancelled the wait for) is no refusal of the keyring's.
    if (answer == MacKeyringAnswer::locked || answer == MacKeyringAnswer::notAnswering)
        return line + QStringLiteral(" ") +
               QString::fromStdString(MacSyncCopy::keyringLine(MacKeyringSaid{answer, {}})) +
               QStringLiteral(".");
    // A refusal reads "secret store: <the keyring's own reason>".
    const std::string prefix = "secret store:";
    // "secret store: access denied" becomes "access denied" after trimming; a reason without the
    // prefix is used whole.
    const std::string reason = why.rfind(prefix, 0) == 0 ? why.substr(prefix.size()) : why;
    return line + QStringLiteral(" The keyring (Secret Service) refused the change (") +
           QString::fromStdString(reason).trimmed() + QStringLiteral(").");
}

// Asked when the server starts to listen: these three failures outlast that event, while other
// lines, apart from a lost change, are cleared by it.
bool MacSync::saysPairingLeftAsItWas() const {
    return problem_ && (problem_->startsWith(unpairFailed) || problem_->startsWith(unpairRecordFailed) ||
                        problem_->startsWith(pairAgainFailed));
}

void MacSync::noteUnpair(bool keysForgotten, bool recordCleared, const std::string& why,
                         MacKeyringAnswer answer, const std::optional<SaveFailure>& folderRefused) {
    // The cases go from the earliest failure on: keys kept because the folder refused, keys kept
    // by the keyring, then keys gone but the record left. recordCleared is not looked at while the
    // keys remain. Full success clears only the two unpair lines and leaves any other problem on
    // show.
    if (!keysForgotten && folderRefused)
        setProblem(unpairFailed + QStringLiteral(" ") +
                   QString::fromStdString(SaveFailureCopy::cantBeWritten(*folderRefused)));
    else if (!keysForgotten)
        setProblem(keyringRefusedLine(unpairFailed, why, answer));
    else if (!recordCleared)
        setProblem(keyringRefusedLine(unpairRecordFailed, why, answer));
    else if (problem_ && (problem_->startsWith(unpairFailed) || problem_->startsWith(unpairRecordFailed)))
        setProblem(std::nullopt);
}

// Success takes back only this method's own line, so an unpair failure stays until noteUnpair()
// clears it.
void MacSync::notePairAgain(bool recordForgotten, const std::string& why, MacKeyringAnswer answer) {
    if (!recordForgotten)
        setProblem(keyringRefusedLine(pairAgainFailed, why, answer));
    else if (problem_ && problem_->startsWith(pairAgainFailed))
        setProblem(std::nullopt);
}

void MacSync::noteMatchesNotSaved(PairingChange change, const SaveFailure& refused) {
    const QString& line =
        change == PairingChange::pairAgain ? pairAgainMatchesNotSaved : unpairMatchesNotSaved;
    setProblem(line + QStringLiteral(" ") + QString::fromStdString(SaveFailureCopy::cantBeWritten(refused)));
}

void MacSync::noteMatchesSaved() {
    // Either change's line is cleared, whichever was set, because saving the matches settles both.
    if (problem_ &&
        (problem_->startsWith(pairAgainMatchesNotSaved) || problem_->startsWith(unpairMatchesNotSaved)))
        setProblem(std::nullopt);
}

void MacSync::writeStatusFile() {
    if (!statusFile_) return;
    // Keys whose value may be missing are left out rather than written as null, so a reader has to
    // treat an absent key as not known or not so. All members are read here; the task handed on
    // takes the finished object and the host, never this.
    nlohmann::json json = nlohmann::json::object();
    json["paired"] = status_.paired;
    json["waiting_for_phone"] = status_.waitingForPhone;
    json["locked"] = status_.locked;
    json["listening"] = listening_;
    json["sessions"] = sessions_;
    json["mirror_placements"] = status_.mirror.placements;
    json["mirror_people"] = status_.mirror.people;
    json["mirror_stars"] = status_.mirror.stars;
    json["mirror_flags"] = status_.mirror.flags;
    json["mirror_names"] = status_.mirror.names;
    json["mirror_photos"] = status_.mirror.photos;
    if (port_) json["port"] = *port_;
    if (status_.onlyOnPhone) json["only_on_phone"] = *status_.onlyOnPhone;
    if (lastSession_) json["last_session"] = lastSession_->toStdString();
    if (status_.lastSyncAt) json["last_sync_at"] = status_.lastSyncAt->secondsSince1970;
    json["access"] = FullDiskAccess::name(access_);
    if (status_.cantRead)
        json["cant_read"] = *status_.cantRead == SyncReadProblem::fullDiskAccess ? "fullDiskAccess" : "other";
    const bool declined = accessDeclined ? accessDeclined() : false;
    json["access_prompt"] = MacSyncCopy::showsAccessPrompt(status_, access_, declined);
    // Read anew and not taken from tick_, so the onboarding word here can run ahead of the one the
    // window shows.
    const Date now = clock_();
    json["menu_first"] = MacSyncMenuLines::first(status_, now, {});
    json["onboarding"] = MacSyncOnboarding::make(status_, access_, now, declined).word();
    if (status_.people) json["people"] = *status_.people;
    json["changes_waiting"] = status_.macChangesWaiting;
    json["sync_revision"] = status_.syncRevision;
    if (status_.keyringLocked) json["keyring_locked"] = true;
    if (status_.mirrorSetAside) json["mirror_set_aside"] = *status_.mirrorSetAside;
    if (status_.mirrorNotSavedIn) json["mirror_not_saved_in"] = *status_.mirrorNotSavedIn;
    // The pins are read from the disk where the write runs.
    statusFile_->ask([json = std::move(json), host = host_]() mutable {
        try {
            // Added last, on the writing side; if the pins cannot be read, the key is simply
            // absent and the rest is still written.
            json["pins"] = host->pinStore().load().size();
        } catch (const std::exception&) {
            // Inspection only: the file says what it can.
        }
        return json.dump(2);
    });
}

void MacSync::setStatusFile(std::optional<std::filesystem::path> file) {
    // The old writer goes before a new one is made, so two never write side by side for this
    // controller. Passing no file ends the writing, and writeStatusFile() then returns at once.
    statusFile_.reset();
    if (!file) return;
    // Inspection only: a failed write is not the user's concern.
    statusFile_ = std::make_unique<LatestWrite>([file = *file](const std::string& text) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        writeFileAtomically(file, text);
    });
}

// ---- Change-checking setters ------------------------------------------------------------

QDateTime MacSync::tickTime() const {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(tick_.millisecondsSince1970()), Qt::UTC);
}

QString MacSync::accessWord() const {
    return QString::fromStdString(FullDiskAccess::name(access_));
}

// The setters below share one pattern: an equal value returns without a signal, and a new one is
// stored before the signal, so a slot that reads the property gets the new value. Assigning the
// members directly would leave the window showing the old one.
void MacSync::setListening(bool value) {
    if (value == listening_) return;
    listening_ = value;
    Q_EMIT listeningChanged();
}

void MacSync::setPort(std::optional<std::uint16_t> value) {
    if (value == port_) return;
    port_ = value;
    Q_EMIT portChanged();
}

// The latest line replaces whatever was shown, and no value clears it. A caller that means to
// remove just its own line must compare problem_ first.
void MacSync::setProblem(std::optional<QString> value) {
    if (value == problem_) return;
    problem_ = std::move(value);
    Q_EMIT problemChanged();
}

void MacSync::setLastSession(std::optional<QString> value) {
    if (value == lastSession_) return;
    lastSession_ = std::move(value);
    Q_EMIT lastSessionChanged();
}

void MacSync::setSessions(int value) {
    if (value == sessions_) return;
    sessions_ = value;
    Q_EMIT sessionsChanged();
}

// Only stores and signals; onAccessChanged is called by noteAccess(), so a new state has to go
// through there to reach both.
void MacSync::setAccessValue(FullDiskAccess::State value) {
    if (value == access_) return;
    access_ = value;
    Q_EMIT accessChanged();
}

}  // namespace plimsy
