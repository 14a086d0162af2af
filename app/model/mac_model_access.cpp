// The app model keeping step with the machine and the phone: access probes, first-run flags,
// the last send, the debounced orbit reload and the catch-up after a pull.
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "app/core/act_door.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/settings/app_settings.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

void MacModel::accessGained() {
    if (!orbit_) return;
    if (orbit_->readWithSignals() && orbit_->people() > 0) return;
    const MacFirstScreen screen = firstScreen();
    if (screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
        screen == MacFirstScreen::alone)
        setReading(MacFirstReading{});
    orbit_->reload();
}

FullDiskAccess::State MacModel::liveAccessCheck() const {
    return env_.liveAccessCheck ? env_.liveAccessCheck() : FullDiskAccess::State::nothingToRead;
}

FullDiskAccess::State MacModel::pretendAccess(bool pretendNoAccess) {
    return pretendNoAccess ? FullDiskAccess::State::missing : FullDiskAccess::State::granted;
}

std::function<FullDiskAccess::State()> MacModel::accessProbe() const {
    AppSettings& settings = *env_.settings;
    if (settings.string(MacSettingsKeys::source)) {
        const FullDiskAccess::State pretended =
            pretendAccess(settings.boolean(MacSettingsKeys::pretendNoAccess));
        return [pretended] { return pretended; };
    }
    return env_.liveAccessCheck ? env_.liveAccessCheck : [] { return FullDiskAccess::State::nothingToRead; };
}

void MacModel::refreshContactsAccess() {
    if (sourceRootOverride()) {
        setContactsAccess(MacContactsAccess::notAsked);
        return;
    }
    setContactsAccess(env_.contactsAccess ? env_.contactsAccess() : MacContactsAccess::allowed);
}

void MacModel::askContacts() {
    if (sourceRootOverride()) return;
    // The desktop's address books need no request: the answer is the refreshed state.
    refreshContactsAccess();
    if (contactsAccess_ == MacContactsAccess::allowed) orbitModel()->reload();
}

void MacModel::openFullDiskAccessSettings() {
    Q_EMIT readAccessHelpRequested();
}

QString MacModel::readSourceFolder() const {
    const auto root = sourceRootOverride();
    return QString::fromStdString((root ? *root : env_.home / "Library").string());
}

void MacModel::openReadSourceFolder() {
    // A hand-off to the file manager, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.folder", readSourceFolder().toStdString());
    if (ticket) QDesktopServices::openUrl(QUrl::fromLocalFile(readSourceFolder()));
}

std::optional<MacSyncWhatChanged> MacModel::whatChanged() const {
    if (!syncPaired()) return std::nullopt;
    return MacSyncWhatChanged(sync_->status());
}

void MacModel::beginFirstReading() {
    const MacFirstScreen screen = firstScreen();
    if (screen == MacFirstScreen::today || screen == MacFirstScreen::todayFirstOpen) return;
    if (fda_ == FullDiskAccess::State::missing) return;
    MacOrbitModel* orbit = orbitModel();
    // A ready orbit's counts reach the reading screen with the orbit's rows.
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
}

void MacModel::finishReading() {
    first_.readingDone = true;
    Q_EMIT firstChanged();
    saveFirst();
    setSelection(MacPage::people);
}

void MacModel::showBetaCard() {
    first_.cardDismissed = false;
    Q_EMIT firstChanged();
    saveFirst();
    setSelection(MacPage::people);
}

void MacModel::dismissBetaCard() {
    first_.cardDismissed = true;
    Q_EMIT firstChanged();
    saveFirst();
}

bool MacModel::readsOnlyChanges() const {
    return pairing_ && mark_ && mark_->saltFingerprint == pairing_->fingerprint();
}

void MacModel::loadLastSend() {
    std::optional<Date> sent;
    if (readsOnlyChanges()) sent = mark_->sentAt;
    std::optional<LastSendSummary> summary;
    if (sent) summary = keptSummary_;
    if (summary) {
        if (auto baseline = summary->withPinBaseline(threadList_.pins)) {
            worker_->post([store = *store_, baseline = *baseline] {
                try {
                    baseline.save(store);
                } catch (const std::exception&) {
                    // The baseline is in use for this run; the next start takes it again.
                }
            });
            keptSummary_ = baseline;
            summary = baseline;
        }
    }
    setLastSent(sent, std::move(summary));
}

void MacModel::reloadOrbit() {
    if (selection_ == MacPage::home) refreshBookCounts(false);
    if (!orbit_) return;
    // A burst of requests ends in one load, one delay after the last.
    delete orbitReload_;
    orbitReload_ = new QTimer(this);
    orbitReload_->setObjectName(QStringLiteral("orbitReload"));  // tests wait for it to run
    orbitReload_->setSingleShot(true);
    connect(orbitReload_, &QTimer::timeout, this, [this] {
        orbitReload_->deleteLater();
        orbitReload_ = nullptr;
        if (!orbit_) return;
        pairingRematch_.reloadStarted();
        orbit_->reload();
        ++orbitReloads_;
        Q_EMIT orbitReloadsChanged();
    });
    orbitReload_->start(reloadDelayMs);
}

void MacModel::catchUpAfterPull() {
    reconnect_->refresh();
    if (!orbit_ || !sync_) return;
    auto wanted = [this] {
        return orbit_->phase() == MacOrbitModel::Phase::ready && orbit_->catchUp.readWithoutMirror &&
               !orbit_->catchUp.tried;
    };
    if (!wanted()) return;
    // Opening the mirror needs the pairing's secrets: the worker asks, this thread decides.
    worker_->run<bool>(
        relay_, [host = sync_->host()] { return hostHoldsMirror(*host); },
        [this, wanted](bool holdsMirror) {
            if (!wanted()) return;
            if (orbit_->catchUp.pulled([holdsMirror] { return holdsMirror; })) reloadOrbit();
        });
}

}  // namespace plimsy
