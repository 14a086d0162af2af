/*
 * Derives what the first-open walk-through shows from the application model, its sync and its
 * orbit model. Nothing derived is stored: a getter works out its answer when it is read, and the
 * single signal `changed` says that answers may differ now. The constructor joins the sources' own
 * signals to it. Actions are handed on to the model or the sync, and their effect comes back
 * through those signals. Both the sync and the orbit model can be null, so they are checked before
 * use.
 */
#include "app/PlimsyWindow/first_open_model.h"
#include "app/core/qt_text.h"

#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/sync/mac_sync.h"
#include "app/syncviews/airdrop_lines_model.h"
#include "signals/shell/first_open.h"
#include "signals/shell/mac_copy.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/shell/read_access_help.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/mac_sync_pairing_line.h"

namespace plimsy {

namespace {

// `waiting` leaves the switch for the final return, so the switch needs no default and the
// function still returns a word on every path.
QString stepName(MacStepState state) {
    switch (state) {
        case MacStepState::done:
            return QStringLiteral("done");
        case MacStepState::current:
            return QStringLiteral("current");
        case MacStepState::waiting:
            break;
    }
    return QStringLiteral("waiting");
}

// Gives only the kind of the onboarding state; `off` is the word at the end. The number of people
// and the reason that can come with a kind are put into words by syncedLine and reasonLine.
QString onboardingName(MacSyncOnboarding::Case kind) {
    switch (kind) {
        case MacSyncOnboarding::Case::synced:
            return QStringLiteral("synced");
        case MacSyncOnboarding::Case::notReached:
            return QStringLiteral("notReached");
        case MacSyncOnboarding::Case::waiting:
            return QStringLiteral("waiting");
        case MacSyncOnboarding::Case::syncing:
            return QStringLiteral("syncing");
        case MacSyncOnboarding::Case::off:
            break;
    }
    return QStringLiteral("off");
}
}  // namespace

// The model must not be null: it is used at once, and the getters use it unchecked.
MacFirstOpenModel::MacFirstOpenModel(MacModel* model, QObject* parent)
    : QObject(parent), model_(model), airDrop_(new MacAirDropLinesModel(model, this)) {
    // One loop can connect them all because these signals share one member pointer type. A signal
    // with other parameters would not fit the list and needs a connect of its own. A getter that
    // starts to read another part of the model needs that part's signal here, or what is shown
    // goes stale.
    for (auto signal :
         {&MacModel::pairingChanged, &MacModel::codeTextChanged, &MacModel::codeErrorChanged,
          &MacModel::phaseChanged, &MacModel::lastSendChanged, &MacModel::fdaChanged, &MacModel::firstChanged,
          &MacModel::progressLineChanged, &MacModel::canSendChanged, &MacModel::preparedChanged,
          &MacModel::linkNoticeChanged, &MacModel::pairFlowOpenChanged, &MacModel::contactsAccessChanged})
        connect(model_, signal, this, &MacFirstOpenModel::changed);
    // The sync is looked up once, here, so it has to be in place before this object is made for
    // its changes to be heard.
    if (auto* sync = model_->sync()) {
        for (auto signal : {&MacSync::statusChanged, &MacSync::problemChanged, &MacSync::tickChanged,
                            &MacSync::accessChanged, &MacSync::keyringWaitingChanged})
            connect(sync, signal, this, &MacFirstOpenModel::changed);
    }
    // The orbit model may come later or be replaced, so its arrival is watched. The direct call
    // after this covers one that is there already, for which no signal would come.
    connect(model_, &MacModel::orbitChanged, this, &MacFirstOpenModel::watchOrbit);
    watchOrbit();
}

// Can run more than once for the same orbit model: the unique connection keeps one load from
// emitting `changed` twice. `changed` is also emitted at once, since an orbit model may have
// loaded before it was connected.
void MacFirstOpenModel::watchOrbit() {
    if (auto* orbit = model_->orbit()) {
        connect(orbit, &MacOrbitModel::loaded, this, &MacFirstOpenModel::changed, Qt::UniqueConnection);
        Q_EMIT changed();
    }
}

// Reduces the model's phase to what matters for sending. Idle, pairing and reading all count as
// nothing to send; they are listed by name instead of under a default, so a compiler can warn when
// a new phase is not handled.
MacSendState MacFirstOpenModel::sendState(const MacModel& model) {
    switch (model.phase().kind) {
        case MacModel::Phase::Kind::ready:
            return MacSendState::ready;
        case MacModel::Phase::Kind::sending:
            return MacSendState::sending;
        case MacModel::Phase::Kind::sent:
            return MacSendState::sent;
        case MacModel::Phase::Kind::failed:
            return MacSendState::failed;
        case MacModel::Phase::Kind::idle:
        case MacModel::Phase::Kind::pairing:
        case MacModel::Phase::Kind::reading:
            break;
    }
    return MacSendState::nothingToSend;
}

// The one place that gathers what the steps depend on. The pair, head start and sync states and
// the two flags below all come from here, so they follow the same rules. A null sync is passed on
// as a plain false.
MacFirstOpenSteps MacFirstOpenModel::steps(const MacModel& model) {
    return MacFirstOpenSteps(model.fda(), model.airDropPaired(), model.sync() != nullptr, model.onboarding(),
                             sendState(model), model.first().accessDeclined);
}

// Filled by hand, field by field: a new word in FirstOpenWords shows only once it is assigned
// here.
FirstOpenWords MacFirstOpenModel::words() const {
    // The interface words the walk-through draws, from the words namespaces.
    FirstOpenWords words;
    words.title = QString::fromUtf8(MacShellCopy::firstOpenTitle);
    words.lead = QString::fromUtf8(MacShellCopy::firstOpenLead);
    words.close = QStringLiteral("Close");
    words.pairHow = QString::fromUtf8(MacShellCopy::pairStepHow);
    words.pairTitle = QString::fromUtf8(MacCopy::pairTitle);
    words.pairedTitle = QString::fromUtf8(MacCopy::pairedTitle);
    words.pairButton = QString::fromUtf8(MacCopy::pairButton);
    words.pairAgain = QString::fromUtf8(MacCopy::pairAgain);
    words.codePlaceholder = QStringLiteral("Code");
    words.cancel = QStringLiteral("Cancel");
    words.headStartTitle = QString::fromUtf8(MacShellCopy::headStartStepTitle);
    words.headStartBody = QString::fromUtf8(MacShellCopy::headStartStepBody);
    words.headStartSkipped = QString::fromUtf8(MacNoAccessCopy::headStartSkipped);
    words.notNow = QString::fromUtf8(MacNoAccessCopy::notNow);
    words.notNowDetail = QString::fromUtf8(MacNoAccessCopy::notNowDetail);
    words.whySafe = QString::fromUtf8(MacShellCopy::whyThisIsSafe);
    words.privacyBody = QString::fromUtf8(MacCopy::privacyBody);
    words.accessHelpTitle = QString::fromUtf8(MacReadAccessHelp::title);
    words.openFolder = QString::fromUtf8(MacReadAccessHelp::openFolder);
    words.checkAgain = QString::fromUtf8(MacReadAccessHelp::checkAgain);
    words.syncTitle = QString::fromUtf8(MacShellCopy::syncStepTitle);
    words.airDropTitle = QString::fromUtf8(MacShellCopy::airDropStepTitle);
    words.syncBody = QString::fromUtf8(MacShellCopy::syncStepBody);
    words.syncing = QString::fromUtf8(MacSyncCopy::syncing);
    words.sendByAirDropInstead = QString::fromUtf8(MacSyncCopy::sendByAirDropInstead);
    words.readWaiting = QString::fromUtf8(MacCopy::readWaiting);
    words.signalsOffLine = QString::fromUtf8(MacNoAccessCopy::signalsOffLine);
    words.openSetup = QString::fromUtf8(MacNoAccessCopy::openSetup);
    words.emptyTitle = QString::fromUtf8(MacNoAccessCopy::emptyTitle);
    words.emptyBody = QString::fromUtf8(MacNoAccessCopy::emptyBody);
    words.allowContacts = QString::fromUtf8(MacNoAccessCopy::allowContacts);
    words.openLinkedIn = QString::fromUtf8(MacNoAccessCopy::openLinkedIn);
    words.turnOnFullDiskAccess = QString::fromUtf8(MacNoAccessCopy::turnOnFullDiskAccess);
    return words;
}

// The steps are worked out anew on each read, here and in the getters after it, so there is no
// cached state to bring up to date.
QString MacFirstOpenModel::pairState() const {
    return stepName(steps(*model_).pair);
}
QString MacFirstOpenModel::headStartState() const {
    return stepName(steps(*model_).headStart);
}
QString MacFirstOpenModel::syncState() const {
    return stepName(steps(*model_).sync);
}
bool MacFirstOpenModel::syncBuilt() const {
    return model_->sync() != nullptr;
}
bool MacFirstOpenModel::showsAirDrop() const {
    return steps(*model_).showsAirDrop;
}
bool MacFirstOpenModel::headStartSkipped() const {
    return steps(*model_).headStartSkipped;
}

// Either way of pairing is enough: with no AirDrop pairing but a phone reached over the sync, this
// is true and showsCodeEntry is false.
bool MacFirstOpenModel::paired() const {
    return model_->airDropPaired() || model_->onboarding().reached();
}

// The exact opposite of paired(), written out; a change to one condition has to be made in both.
bool MacFirstOpenModel::showsCodeEntry() const {
    return !model_->airDropPaired() && !model_->onboarding().reached();
}

// Empty while there is no pairing record. The model's pairing() is that record, whereas pairing()
// of this class says whether a pairing is running.
QString MacFirstOpenModel::fingerprintLine() const {
    // Only the salt's fingerprint is ever shown, never the salt.
    const auto& record = model_->pairing();
    return record ? QtText::of(MacCopy::pairedDetail(record->fingerprint())) : QString();
}

// True only during the pairing phase; it turns false again when the phase moves on, whether or not
// a phone was paired.
bool MacFirstOpenModel::pairing() const {
    return model_->phase().kind == MacModel::Phase::Kind::pairing;
}

// A running pairing blocks the button even when the code could be submitted, so a second press
// does not start another.
bool MacFirstOpenModel::canPressPair() const {
    return !pairing() && model_->canSubmitCode();
}

namespace {

// The sync's problem line: a pairing that ended in an error is no wait for the phone.
std::optional<std::string> problemOf(const MacSync& sync) {
    // No problem stays nullopt and does not become an empty string, so MacSyncPairingLine::make
    // can tell the two apart.
    if (!sync.problem()) return std::nullopt;
    return sync.problem()->toStdString();
}

}  // namespace

// The kind of the line whose words wifiLine returns. Both call MacSyncPairingLine::make with the
// same four arguments, and these must stay the same, or the kind could belong to other words than
// those shown. Without a sync the kind is "none" and the line is empty.
QString MacFirstOpenModel::wifiLineKind() const {
    auto* sync = model_->sync();
    if (!sync) return QStringLiteral("none");
    switch (MacSyncPairingLine::make(sync->status(), model_->onboarding(), model_->airDropPaired(),
                                     problemOf(*sync))
                .first) {
        case MacSyncPairingLine::First::paired:
            return QStringLiteral("paired");
        case MacSyncPairingLine::First::waiting:
            return QStringLiteral("waiting");
        case MacSyncPairingLine::First::hint:
            return QStringLiteral("hint");
        case MacSyncPairingLine::First::none:
            break;
    }
    return QStringLiteral("none");
}

QString MacFirstOpenModel::wifiLine() const {
    auto* sync = model_->sync();
    if (!sync) return {};
    return QtText::of(MacSyncPairingLine::make(sync->status(), model_->onboarding(), model_->airDropPaired(),
                                               problemOf(*sync))
                          .text);
}

QString MacFirstOpenModel::syncProblem() const {
    auto* sync = model_->sync();
    if (!sync) return {};
    // The sync's own problem comes first; the keyring's words are used only when there is none.
    if (sync->problem()) return *sync->problem();
    // What the keyring said of the pairing, as on the Sync page.
    return QtText::of(MacSyncCopy::keyringTrouble(sync->status()));
}

// Empty without a sync, as no keyring wait can be running then.
QString MacFirstOpenModel::keyringWaitLine() const {
    auto* sync = model_->sync();
    return sync ? sync->keyringWaitLine() : QString();
}

QString MacFirstOpenModel::fda() const {
    return QtText::of(FullDiskAccess::name(model_->fda()));
}

QString MacFirstOpenModel::fdaDetail() const {
    return QtText::of(MacCopy::fullDiskAccessDetail(model_->fda()));
}

// Built on each call, because the steps are worded for the folder the model reads from at that
// moment.
QStringList MacFirstOpenModel::accessHelpSteps() const {
    QStringList lines;
    for (const auto& line : MacReadAccessHelp::steps(model_->readSourceFolder().toStdString()))
        lines.append(QtText::of(line));
    return lines;
}

QString MacFirstOpenModel::onboarding() const {
    return onboardingName(model_->onboarding().kind);
}

// Empty for every kind but `synced`, so a count of people is never shown while a sync is still
// running.
QString MacFirstOpenModel::syncedLine() const {
    const MacSyncOnboarding state = model_->onboarding();
    return state.kind == MacSyncOnboarding::Case::synced ? QtText::of(MacSyncCopy::synced(state.people))
                                                         : QString();
}

QString MacFirstOpenModel::reasonLine() const {
    const MacSyncOnboarding state = model_->onboarding();
    if (!state.isNotReached()) return QString();
    // A cause the user can act on (a full folder, a damaged database) is named.
    if (MacSync* sync = model_->sync(); sync && state.reason == MacSyncFallbackReason::couldNotRead) {
        if (const auto& words = sync->status().cantReadWords) return QtText::of(*words);
    }
    return QtText::of(MacSyncCopy::fallbackReason(state.reason));
}

// Stamp, middle dot, kind: a stamp line of "abc" in a release build gives "abc · Release". Any
// kind other than developer reads as a release.
QString MacFirstOpenModel::buildLine() const {
    const auto& info = model_->buildInfo();
    return QtText::of(info.stamp.line()) + QStringLiteral(" \u00B7 ") +
           (info.kind == MacBuildKind::developer
                ? QStringLiteral("Developer build (includes Rank check data)")
                : QStringLiteral("Release"));
}

// The model's open flag alone is not enough: once something was sent or the sync is done, the flow
// is hidden even though the flag may still be set. With the flag set and a last send present,
// `synced` is true and the result is false.
bool MacFirstOpenModel::showsPairFlow() const {
    const bool synced =
        model_->lastSent().has_value() || model_->onboarding().kind == MacSyncOnboarding::Case::synced;
    return model_->pairFlowOpen() && !synced;
}

// Takes no code: the model submits the one it holds.
void MacFirstOpenModel::submitCode() {
    model_->submitCode();
}

void MacFirstOpenModel::pairAgain() {
    model_->pairAgain();
}

void MacFirstOpenModel::declineAccess() {
    model_->dismissFirstCard();
}

void MacFirstOpenModel::openReadSourceFolder() {
    model_->openReadSourceFolder();
}

// Returns no result; a new answer reaches the getters when the model signals that its access
// changed.
void MacFirstOpenModel::checkAgain() {
    model_->refreshAccess();
}

void MacFirstOpenModel::cancelWiFiCode() {
    // As the Sync page does: the host and the secret service are asked on the controller's worker.
    if (auto* sync = model_->sync()) sync->cancelCode();
}

// Does nothing without a sync, since there is no wait to cancel.
void MacFirstOpenModel::cancelKeyringWait() {
    if (auto* sync = model_->sync()) sync->cancelKeyringWait();
}

// Clears the flag that showsPairFlow reads, so the flow stays closed until the flag is set again.
void MacFirstOpenModel::closePairFlow() {
    model_->setPairFlowOpen(false);
}

// Both conditions must hold: full disk access is missing and contacts were never asked for. Once
// contacts have any other state, the offer goes away.
bool MacFirstOpenModel::showsAllowContacts() const {
    const MacSignalSources sources = model_->signalSources();
    return sources.fda == FullDiskAccess::State::missing && sources.contacts == MacContactsAccess::notAsked;
}

bool MacFirstOpenModel::showsTurnOnAccess() const {
    return model_->signalSources().withoutAccess();
}

// False until an orbit model exists and is ready, so nothing is claimed about a list still being
// read. A ready list of 12 people read without signals gives true; with 0 people it is false, and
// showsNoPeople may apply.
bool MacFirstOpenModel::showsSignalsOff() const {
    const auto* orbit = model_->orbit();
    // Only over a list with people in it: an empty one says what would fill it instead.
    return orbit && orbit->ready() && !orbit->readWithSignals() && orbit->people() > 0;
}

// Needs a ready list that is empty and was read without signals, on one of the three screens named
// here. An empty list that was read with signals does not count, nor does one that is still
// loading.
bool MacFirstOpenModel::showsNoPeople() const {
    // Only the lists shown before a phone is paired have this empty state.
    const MacFirstScreen screen = model_->firstScreen();
    const bool beforePairing = screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
                               screen == MacFirstScreen::alone;
    const auto* orbit = model_->orbit();
    return beforePairing && orbit && orbit->ready() && orbit->people() == 0 && !orbit->readWithSignals();
}

// Only asks; the answer arrives later through contactsAccessChanged, which the constructor passes
// on as `changed`.
void MacFirstOpenModel::askForContacts() {
    model_->askContacts();
}

// The page is opened as a whole, so no row is named, unlike openPermissions, which goes to one row
// of the setup page.
void MacFirstOpenModel::openLinkedIn() {
    model_->go(MacNav::Place{MacPage::linkedIn, std::nullopt});
}

void MacFirstOpenModel::openPermissions() {
    model_->go(MacNav::Place{MacPage::setup, NavSetupRow::permissions});
}

}  // namespace plimsy
