// How the outside world steers the app model: launch options, navigation requests, opened
// pairing links and the pairing-code field, and the first-run values derived from its state.
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/settings/app_settings.h"
#include "people/sync/sync_code.h"
#include "signals/synchost/mac_pairing.h"

namespace plimsy {

void MacModel::applyLaunchOptions() {
    using namespace MacSettingsKeys;
    AppSettings& settings = *env_.settings;
    if (auto code = settings.string(pairCode); code && !pairing_) {
        setCodeText(QString::fromStdString(*code));
        submitCode();
    }
    if (auto link = settings.string(openLink)) {
        const QUrl url(QString::fromStdString(*link), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) handleUrl(QString::fromStdString(*link));
    }
    if (auto view = settings.string(MacSettingsKeys::view)) {
        if (auto place = MacNav::viewArgument(*view)) go(*place);
    }
    if (settings.boolean(showDebug)) {
        setDebugUnlocked(true);  // for this run only: the stored unlock stays as it is
        go(MacNav::Place{MacPage::setup, NavSetupRow::debug});
    }
    if (settings.boolean(autoRead)) {
        // Waits while a pairing runs, then reads and sends when a send is possible.
        auto* wait = new QTimer(this);
        wait->setObjectName(QStringLiteral("autoReadWait"));  // tests wait for it to go
        wait->setInterval(100);
        connect(wait, &QTimer::timeout, this, [this, wait] {
            if (phase_.kind == Phase::Kind::pairing) return;
            wait->stop();
            wait->deleteLater();
            if (canSend()) readThenSend(false);
        });
        wait->start();
    }
}

void MacModel::go(const MacNav::Place& place) {
    if (place.setupRow) {
        NavSetupRow row = *place.setupRow;
        if (row == NavSetupRow::debug && !debugUnlocked_) row = MacNav::defaultSetupRow;
        setSetupRow(row);
    }
    setSelection(place.page);
}

void MacModel::handleUrl(const QString& url) {
    go(MacNav::linkLanding);
    if (firstScreen() == MacFirstScreen::alone) setPairFlowOpen(true);
    const auto decision = MacPairing::decide(url.toStdString(), pairing_.has_value());
    switch (decision.kind) {
        case MacPairing::LinkDecision::Kind::pair:
        case MacPairing::LinkDecision::Kind::askToReplace:
            // A link never pairs on its own: a web page can open one. The user confirms first.
            setPendingLinkCode(decision.code);
            break;
        case MacPairing::LinkDecision::Kind::reject:
            setLinkNotice(QString::fromStdString(decision.text));
            break;
    }
}

void MacModel::submitCode() {
    const std::string typed = codeText_.toStdString();
    if (sync_ && SyncCode::canonical(typed)) {
        if (sync_->setCode(codeText_)) {
            setCodeText(QString());
            setCodeError(std::nullopt);
        }
        return;
    }
    auto code = MacPairing::codeFromTyped(typed);
    if (!code) {
        setCodeError(pairCodeWrong);
        return;
    }
    setCodeError(std::nullopt);
    setLinkNotice(std::nullopt);
    setPhase(Phase::of(Phase::Kind::pairing));
    pair(*code, pairingStore_, false);
}

bool MacModel::canSubmitCode() const {
    const std::string typed = codeText_.toStdString();
    return MacPairing::codeFromTyped(typed).has_value() || (sync_ && SyncCode::canonical(typed).has_value());
}

void MacModel::refreshAccess() {
    // The probes open files under the read root: they run on the worker.
    worker_->run<AccessRead>(relay_, accessReader(), [this](AccessRead read) { applyAccess(read); });
}

std::function<MacModel::AccessRead()> MacModel::accessReader() const {
    std::function<FullDiskAccess::State()> syncProbe;
    if (sync_) {
        syncProbe = sync_->accessProbe();
        if (!syncProbe) syncProbe = [] { return FullDiskAccess::State::granted; };
    }
    const std::filesystem::path root = sourceRoot_ ? *sourceRoot_ : env_.home / "Library";
    return [probe = accessProbe(), syncProbe, root] {
        AccessRead read;
        read.fda = probe();
        if (syncProbe) read.sync = syncProbe();
        read.located = MacSources::locate(root);
        return read;
    };
}

void MacModel::applyAccess(const AccessRead& read) {
    setFda(read.fda);
    refreshContactsAccess();
    if (sync_ && read.sync && *read.sync != sync_->access()) {
        sync_->noteAccess(*read.sync);
        sync_->writeStatusFile();
    }
    loadLastSend();
    // The window came back (or the tray's menu opened): a work folder that was unwritable, a
    // database that was busy, damaged, missing or unreadable, may have been mended meanwhile.
    const auto readFrom = orbit_ ? orbit_->readFrom() : std::nullopt;
    if (readFrom && !(*readFrom == read.located) && !orbit_->loading()) {
        // A database that came or went since the people were read: every page reads again.
        orbit_->reload();
        refreshBookCounts(true);
    } else {
        retryFailedReads();
    }
    Q_EMIT accessRefreshed();
}

MacFirstScreen MacModel::firstScreen() const {
    MacFirstFacts facts;
    facts.paired = pairing_.has_value() || pairingUnread_ || syncPaired();
    facts.synced = lastSent_.has_value() || onboarding().kind == MacSyncOnboarding::Case::synced;
    facts.access = fda_;
    facts.readingDone = first_.readingDone;
    facts.declined = first_.accessDeclined;
    return MacFirstGate::screen(facts);
}

MacSyncOnboarding MacModel::onboarding() const {
    if (!sync_) return MacSyncOnboarding::off();
    return MacSyncOnboarding::make(sync_->status(), fda_, sync_->tick(), first_.accessDeclined);
}

void MacModel::dismissFirstCard() {
    first_.accessDeclined = true;
    Q_EMIT firstChanged();
    saveFirst();
    if (sync_) sync_->refresh();
    if (!pairing_ && !syncPaired()) setSelection(MacPage::linkedIn);
    if (orbit_) orbit_->reload();
}

MacOrbitModel* MacModel::orbitModel() {
    if (orbit_) return orbit_;
    orbit_ = makeOrbitModel();
    QPointer<MacModel> weak(this);
    orbit_->onLoaded = [weak] {
        if (!weak) return;
        weak->updateFirstReading();
        weak->pairingRematch_.loaded(weak->linkedIn_->refreshPeople());
        Q_EMIT weak->orbitChanged();
        Q_EMIT weak->sourceTroubleChanged();
    };
    // The grid's LinkedIn marks follow the LinkedIn snapshot; a mark opens the matched profile.
    orbit_->openLinkedIn = [weak](const std::vector<std::string>& keys) {
        if (!weak) return;
        if (const auto row = weak->linkedIn_->snapshot().row(keys)) weak->linkedIn_->openProfile(row->id());
    };
    // The Reconnect page's directory names its people from the orbit's rows. While the page
    // shows it follows every new list the orbit shows; elsewhere a rebuild (a whole directory
    // on the large sample) waits for the rows themselves to load or change, so that a tick, a
    // search keystroke or a filter on People or Orbit costs the window nothing here, and Home
    // still names today's people as soon as they are read.
    connect(orbit_, &MacOrbitModel::shownTokenChanged, reconnect_, [weak] {
        if (weak && weak->selection_ == MacPage::reconnect) weak->reconnect_->rebuild();
    });
    connect(orbit_, &MacOrbitModel::peopleChanged, reconnect_, [weak] {
        if (weak && weak->selection_ != MacPage::reconnect) weak->reconnect_->rebuild();
    });
    orbit_->setLinkedInMarks(linkedIn_->snapshot().marks);
    connect(linkedIn_, &LinkedInMacModel::snapshotChanged, orbit_, [weak] {
        if (weak && weak->orbit_) weak->orbit_->setLinkedInMarks(weak->linkedIn_->snapshot().marks);
    });
    // The toolbar offers the LinkedIn filter while the feature is on.
    orbit_->setLinkedInOn(linkedIn_->isOn());
    connect(linkedIn_, &LinkedInMacModel::isOnChanged, orbit_, [weak] {
        if (weak && weak->orbit_) weak->orbit_->setLinkedInOn(weak->linkedIn_->isOn());
    });
    Q_EMIT orbitChanged();
    return orbit_;
}

void MacModel::setThreadsScanned(bool scanned) {
    if (scanned == threadsScanned_) return;
    threadsScanned_ = scanned;
    Q_EMIT threadListChanged();
}

void MacModel::enterThreads() {
    // Observers hear of the re-sort once it is done, and only when it moved a chat: the Crews
    // page enters on every visit, and its rows need no rebuild for an order that stayed.
    const auto order = [this] {
        std::vector<std::int64_t> ids;
        ids.reserve(threadList_.shown.size());
        for (const MacGroupThread& thread : threadList_.shown) ids.push_back(thread.chatRowID);
        return ids;
    };
    const std::vector<std::int64_t> before = order();
    threadList_.enter();
    if (order() != before) Q_EMIT threadListChanged();
}

}  // namespace plimsy
