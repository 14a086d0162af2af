/*
 * Answers what the Sync page binds to from three sources: the app model, the optional sync
 * controller it holds, and a few flags kept here. Values are worked out on each read, and the
 * signal changed, raised by the model, the controller, the redraw timer and the setters, tells QML
 * to read again. paired() is the gate for the backup, what-changed and unpair content; since it is
 * false without a controller, code behind it may use the controller unchecked. Actions are handed
 * on to the model or the controller, while the unpair question is opened and closed here.
 */
#include "app/syncviews/sync_page_model.h"
#include "app/core/qt_text.h"
#include "app/syncviews/redraw_while_shown.h"

#include <QTimer>

#include "app/model/mac_model.h"
#include "app/sync/mac_sync.h"
#include "people/base/number_format.h"
#include "signals/shell/first_open.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/synchost/mac_sync_copy.h"
#include "signals/synchost/mac_sync_page_copy.h"

namespace plimsy {

namespace {}  // namespace

MacSyncPageModel::MacSyncPageModel(MacModel* model, QObject* parent)
    : QObject(parent),
      model_(model),
      redraw_(new QTimer(this)),
      airDrop_(new MacAirDropLinesModel(model, this)) {
    redraw_->setInterval(redrawMs);
    connect(redraw_, &QTimer::timeout, this, &MacSyncPageModel::changed);
    for (auto signal :
         {&MacModel::fdaChanged, &MacModel::pairingChanged, &MacModel::phaseChanged,
          &MacModel::lastSendChanged, &MacModel::linkNoticeChanged, &MacModel::firstChanged,
          &MacModel::preparedChanged, &MacModel::lastReadChanged, &MacModel::sourceTroubleChanged}) {
        connect(model_, signal, this, &MacSyncPageModel::changed);
    }
    // hasSync is declared CONSTANT and these connections are made once, so the controller must be
    // in place before this object is made and stay for its life.
    if (MacSync* sync = model_->sync()) {
        for (auto signal : {&MacSync::statusChanged, &MacSync::problemChanged, &MacSync::lastSessionChanged,
                            &MacSync::openAtLoginChanged, &MacSync::accessChanged, &MacSync::tickChanged,
                            &MacSync::keyringWaitingChanged}) {
            connect(sync, signal, this, &MacSyncPageModel::changed);
        }
    }
}

void MacSyncPageModel::setClock(Clock clock) {
    clock_ = std::move(clock);
    Q_EMIT changed();
}

void MacSyncPageModel::setTimeZone(std::string zone) {
    // Copied here because the next line moves the string away. The AirDrop lines keep a zone of
    // their own and send their own changed.
    timeZone_ = zone;
    airDrop_->setTimeZone(std::move(zone));
    Q_EMIT changed();
}

QString MacSyncPageModel::title() const {
    return MacSyncPageCopy::title;
}

bool MacSyncPageModel::hasSync() const {
    return model_->sync() != nullptr;
}

bool MacSyncPageModel::paired() const {
    return hasSync() && model_->sync()->status().paired;
}

QString MacSyncPageModel::statusLine() const {
    if (MacSync* sync = model_->sync())
        return QtText::of(MacShellCopy::yourIPhoneLine(sync->status(), clock_(), timeZone_));
    return model_->airDropPaired() ? MacSyncCopy::pairedTitle : MacSyncCopy::notPaired;
}

QString MacSyncPageModel::statusDetail() const {
    if (MacSync* sync = model_->sync()) {
        // Why the last read failed, when the user can mend it: a full folder, a damaged database.
        const MacSyncStatus& status = sync->status();
        // Keyring trouble goes before a failed read, so when both hold only the keyring's words
        // are shown.
        if (const std::string trouble = MacSyncCopy::keyringTrouble(status); !trouble.empty())
            return QtText::of(trouble);
        return status.cantRead && status.cantReadWords ? QtText::of(*status.cantReadWords) : QString();
    }
    return QtText::of(MacCopy::sentLine(model_->lastSent(), std::nullopt, timeZone_));
}

QString MacSyncPageModel::openOnIPhone() const {
    if (!paired() || !MacSyncCopy::keyringTrouble(model_->sync()->status()).empty()) return {};
    return QString::fromUtf8(MacShellCopy::openPlimsyOnYourIPhone);
}

QString MacSyncPageModel::problem() const {
    return hasSync() ? model_->sync()->problem().value_or(QString()) : QString();
}

QString MacSyncPageModel::linkNotice() const {
    return model_->linkNotice().value_or(QString());
}

bool MacSyncPageModel::showsPairNow() const {
    return model_->firstScreen() == MacFirstScreen::alone;
}

void MacSyncPageModel::setShowsMore(bool value) {
    if (value == showsMore_) return;
    showsMore_ = value;
    Q_EMIT changed();
}

bool MacSyncPageModel::openAtLogin() const {
    return hasSync() && model_->sync()->openAtLogin();
}

QString MacSyncPageModel::lastSession() const {
    return hasSync() ? model_->sync()->lastSession().value_or(QString()) : QString();
}

bool MacSyncPageModel::showsWhatChanged() const {
    return paired() && model_->whatChanged().has_value();
}

QString MacSyncPageModel::whatChangedTotal() const {
    auto what = model_->whatChanged();
    // A total of 0 gives an empty text while the card itself may still show, as showsWhatChanged
    // asks only whether there is a value.
    if (!paired() || !what || what->total() <= 0) return {};
    return QtText::of(formatWholeNumber(what->total()));
}

QString MacSyncPageModel::whatChangedLine() const {
    auto what = model_->whatChanged();
    return paired() && what ? QtText::of(what->iPhoneLine()) : QString();
}

QString MacSyncPageModel::whatChangedMacLine() const {
    auto what = model_->whatChanged();
    return paired() && what ? QtText::of(what->macLine()) : QString();
}

bool MacSyncPageModel::showsSystemSettings() const {
    return model_->fda() == FullDiskAccess::State::missing;
}

bool MacSyncPageModel::showsAirDropLines() const {
    if (!model_->airDropPaired()) return false;
    // Without a controller the AirDrop pairing alone is enough; with one, the onboarding state
    // must also call for the AirDrop steps.
    return !hasSync() || model_->onboarding().showsAirDropSteps();
}

QString MacSyncPageModel::sourcesLine() const {
    return QtText::of(model_->sourceLines().words());
}

MacSyncPairingLine MacSyncPageModel::pairing() const {
    MacSync* sync = model_->sync();
    // Without a controller pairingFirst and pairingLine read from a default-built value.
    if (!sync) return {};
    std::optional<std::string> problem;
    if (sync->problem()) problem = sync->problem()->toStdString();
    return MacSyncPairingLine::make(sync->status(), model_->onboarding(), model_->airDropPaired(), problem,
                                    timeZone_);
}

QString MacSyncPageModel::pairingFirst() const {
    // The switch has no default label, which lets a compiler warn when an enumerator is added and
    // not handled here.
    switch (pairing().first) {
        case MacSyncPairingLine::First::none:
            return QStringLiteral("none");
        case MacSyncPairingLine::First::paired:
            return QStringLiteral("paired");
        case MacSyncPairingLine::First::waiting:
            return QStringLiteral("waiting");
        case MacSyncPairingLine::First::hint:
            return QStringLiteral("hint");
    }
    // Reached only by a value that matches no enumerator above.
    return QStringLiteral("none");
}

QString MacSyncPageModel::pairingLine() const {
    return QtText::of(pairing().text);
}

QString MacSyncPageModel::keptLine() const {
    if (!paired()) return {};
    const MacSyncStatus& status = model_->sync()->status();
    // The mirror opens with the pairing's keys: until the keyring gives them its count is unknown.
    if (!status.mirrorOpen && status.keyringLocked) return QString::fromUtf8(MacSyncMirrorLines::keptUnread);
    return QtText::of(MacSyncMirrorLines::kept(status));
}

QString MacSyncPageModel::onlyOnPhoneButton() const {
    if (!paired()) return {};
    auto count = model_->sync()->status().onlyOnPhone;
    // An unknown count and a count of 0 both give an empty text; 1 or more gives the button's
    // words.
    return count && *count > 0 ? QtText::of(MacShellCopy::cardsOnlyOnThisIPhone(*count)) : QString();
}

QString MacSyncPageModel::onlyOnPhoneLine() const {
    // A filled button text proves that the phone is paired and that the count is there and above
    // 0, which the dereferences below rely on.
    if (onlyOnPhoneButton().isEmpty()) return {};
    return QtText::of(MacSyncMirrorLines::onlyOnPhone(*model_->sync()->status().onlyOnPhone));
}

void MacSyncPageModel::setShowsOnlyOnPhone(bool value) {
    if (value == showsOnlyOnPhone_) return;
    showsOnlyOnPhone_ = value;
    Q_EMIT changed();
}

void MacSyncPageModel::setConfirmUnpair(bool value) {
    if (value == confirmUnpair_) return;
    confirmUnpair_ = value;
    Q_EMIT changed();
}

bool MacSyncPageModel::active() const {
    return redraw_->isActive();
}

void MacSyncPageModel::setActive(bool value) {
    if (!redrawWhileShown(*redraw_, value)) return;
    // Times such as those in statusLine may have aged while the timer was stopped, and its first
    // tick is 30 seconds away.
    if (value) Q_EMIT changed();
    Q_EMIT activeChanged();
}

void MacSyncPageModel::setOpenAtLogin(bool on) {
    // No flag is kept here: openAtLogin goes on giving the controller's value, and QML reads it
    // again when the controller signals a change.
    if (MacSync* sync = model_->sync()) sync->setOpenAtLogin(on);
}

void MacSyncPageModel::pairNow() {
    model_->setPairFlowOpen(true);
}

void MacSyncPageModel::pairAgain() {
    model_->pairAgain();
}

void MacSyncPageModel::readEverythingAgain() {
    // Does nothing while unpaired, when there may be no controller to call.
    if (paired()) model_->sync()->readEverythingAgain();
}

QString MacSyncPageModel::unpairMessage() const {
    // Unpaired counts as 0 changes waiting. With 2 waiting, the question says that unpairing drops
    // 2 changes.
    const std::int64_t waiting = paired() ? model_->sync()->status().macChangesWaiting : 0;
    return QtText::of(MacSyncPageCopy::unpairMessageWith(waiting));
}

void MacSyncPageModel::askUnpair() {
    if (paired()) setConfirmUnpair(true);
}

void MacSyncPageModel::unpair() {
    // The question is closed before the model is asked, so it does not stay open while the
    // unpairing is carried out.
    setConfirmUnpair(false);
    model_->unpair();
}

void MacSyncPageModel::openFullDiskAccessSettings() {
    model_->openFullDiskAccessSettings();
}

QString MacSyncPageModel::keyringWaitLine() const {
    return hasSync() ? model_->sync()->keyringWaitLine() : QString();
}

void MacSyncPageModel::cancelKeyringWait() {
    // Without a controller there is no wait to end.
    if (MacSync* sync = model_->sync()) sync->cancelKeyringWait();
}

void MacSyncPageModel::cancelCode() {
    if (MacSync* sync = model_->sync()) sync->cancelCode();
}

}  // namespace plimsy
