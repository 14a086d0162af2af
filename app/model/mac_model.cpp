// The app model's state, its start-up and its change-checking setters.
#include "app/model/mac_model.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include "app/handoff/handoff_opener.h"
#include "app/handoff/web_page_opener.h"
#include "app/linkedin-page/linkedin_live_door.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/what_moved.h"
#include "app/navigation/mac_debug_gate.h"
#include "app/orbit/orbit_page_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/send/folder_file_sender.h"
#include "app/send/reveal_file.h"
#include "app/settings/app_settings.h"
#include "app/settings/linkedin_switch_settings.h"
#include "app/sync/open_at_login.h"
#include "people/base/atomic_file.h"
#include "people/base/secret_store.h"
#include "people/desktop/gio_desktop_apps.h"
#include "people/evolution/evolution_contacts_source.h"
#include "people/handles/handle_key.h"
#include "signals/cards/mac_contacts_cards.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"

namespace plimsy {

namespace fs = std::filesystem;

MacModelEnvironment MacModelEnvironment::standard(std::shared_ptr<AppSettings> settings) {
    MacModelEnvironment env;
    env.settings = std::move(settings);
    env.home = QDir::homePath().toStdString();
    env.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    // One keyring for both pairings: its waits for the user's unlock are said and ended in one place.
    auto keyring = std::make_shared<SecretServiceStore>();
    env.keyring = keyring;
    env.keychainPairingStore = [keyring] { return std::make_shared<PairingKeychain>(keyring); };
    env.keychainSecretsStore = [keyring] { return std::make_shared<SyncKeychain>(keyring); };
    env.liveAccessCheck = [home = env.home] {
        return FullDiskAccess::check(FullDiskAccess::guardedFiles(home), FullDiskAccess::liveProbe);
    };
    // The desktop asks no permission for its address books.
    env.contactsAccess = [] { return MacContactsAccess::allowed; };
    env.cardReader = [] {
        EvolutionContactsSource source;
        return MacContactsCards::readLive(source,
                                          [](const std::string& text) { return HandleKey::normalize(text); });
    };
    env.clock = [] { return Date::now(); };
    env.sweep = HeadStartRunner::sweep;
    env.defaultWorkRoot = HeadStartRunner::defaultWorkRoot;
    env.openAtLogin = std::make_shared<OpenAtLogin>(OpenAtLogin::standard());
    env.fileSender = std::make_shared<FolderFileSender>(FolderFileSender::defaultFolder());
    env.revealFile = [](const fs::path& file) { plimsy::revealFile(file); };
    env.desktop = std::make_shared<GioDesktopApps>();
    return env;
}

fs::path MacModelEnvironment::stateFolder() const {
    if (auto folder = settings->path(MacSettingsKeys::stateDir)) return *folder;
    return dataHome / "app.plimsy.mac";
}

namespace {

bool holdsEntries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    return !error && it != fs::directory_iterator();
}

}  // namespace

MacModel::MacModel(MacModelEnvironment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      relay_(std::make_shared<MainThreadRelay>(this)),
      worker_(std::make_shared<BackgroundQueue>()) {
    namespace keys = MacSettingsKeys;
    AppSettings& settings = *env_.settings;
    if (!env_.clock) env_.clock = [] { return Date::now(); };
    if (!env_.sweep) env_.sweep = HeadStartRunner::sweep;
    if (!env_.defaultWorkRoot) env_.defaultWorkRoot = HeadStartRunner::defaultWorkRoot;
    fileSender_ = env_.fileSender;
    for (auto changed : {&MacModel::fdaChanged, &MacModel::pairingChanged, &MacModel::phaseChanged})
        connect(this, changed, this, &MacModel::canSendChanged);

    // Defaults.
    debugUnlocked_ = MacDebugGate::isUnlocked(settings);
    buildInfo_ = MacBuildInfo{BuildStamp::current(), MacBuildKind::release};
    reconnect_ = new MacReconnectModel(this);
    handoffOpener_ = new HandoffOpener(env_.desktop, this);
    webPages_ = new WebPageOpener(env_.desktop, this);
    // The LinkedIn page's browser is the environment's desktop too, unless a door is given.
    if (!env_.linkedInDoor) env_.linkedInDoor = std::make_shared<LinkedInLiveDoor>(env_.desktop);
    composeIndex_ = MacComposeIndex::empty();

    // The state folder and its stores; nothing is written before the folder is listed.
    const std::optional<fs::path> stateOverride = settings.path(keys::stateDir);
    store_.emplace(HighWaterStore::inFolder(env_.stateFolder()));
    stateDir_ = store_->url().parent_path();
    const bool wasInUseBefore = holdsEntries(stateDir_);
    pinStore_.emplace(ThreadPinStore::beside(store_->url()));
    firstStore_.emplace(MacFirstStore::beside(store_->url()));
    first_ = firstStore_->load();
    workRoot_ = stateOverride ? *stateOverride / "work" : env_.defaultWorkRoot();

    // Where the pairings live: memory only when asked, so such a run leaves no trace.
    pairingStore_ = settings.boolean(keys::ephemeralPairing) ? std::make_shared<MemoryPairingStore>()
                                                             : env_.keychainPairingStore();
    sourceRoot_ = settings.path(keys::source);
    std::shared_ptr<SyncSecretsStore> secrets = settings.boolean(keys::ephemeralPairing)
                                                    ? std::make_shared<MemorySyncSecretsStore>()
                                                    : env_.keychainSecretsStore();
    probe_ = accessProbe();

    // The sync controller and its host.
    const fs::path readRoot = sourceRoot_ ? *sourceRoot_ : env_.home / "Library";
    auto host = std::make_shared<MacSyncHost>(
        stateDir_, secrets, [readRoot] { return MacSources::locate(readRoot); }, workRoot_, *pinStore_,
        env_.clock, probe_);
    host->linkedInSwitch =
        LinkedInSwitchSync::kept(std::make_shared<AppLinkedInSwitchSettings>(env_.settings), env_.clock);
    auto* sync = new MacSync(host, probe_, worker_, this);
    if (!settings.boolean(keys::ephemeralPairing)) sync->watchKeyring(env_.keyring);
    sync->setClock(env_.clock);
    if (env_.serverFactory) sync->setServerFactory(env_.serverFactory);
    sync->setOpenAtLoginEntry(env_.openAtLogin);
    sync->setStatusFile(settings.path(keys::statusFile));
    sync->setHeldChangeNote(std::make_shared<HeldChangeNote>(stateDir_ / MacSync::heldChangeFile),
                            env_.settings);
    sync->attachHostCallbacks();
    sync->refresh();
    sync_ = sync;

    // The LinkedIn page and what the host asks of it.
    linkedIn_ = new LinkedInMacModel(
        LinkedInMacModel::Environment{stateDir_, workRoot_, env_.settings, env_.linkedInDoor, env_.clock, {}},
        this);
    host->linkedInStore = [store = linkedIn_->store()] { return store; };
    std::weak_ptr<MainThreadRelay> relay = relay_;
    host->onLinkedInSwitchChanged = [relay, self = this] {
        if (auto live = relay.lock())
            live->post([self] {
                if (!self->linkedIn_->isOn()) self->linkedIn_->setOn(true);
            });
    };

    linkReconnect();
    QPointer<MacModel> weak(this);
    linkedIn_->orbitModel = [weak]() -> MacOrbitModel* { return weak ? weak->orbit_ : nullptr; };
    linkedIn_->loadOrbit = [weak] {
        if (!weak) return;
        MacOrbitModel* orbit = weak->orbitModel();
        if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
    };
    linkedIn_->isPaired = [weak] { return weak && (weak->pairing_ || weak->syncPaired()); };
    linkedIn_->matchesWritten = [weak](const LinkedInMatchesWritten& written) {
        if (weak) weak->matchesWritten(written);
    };
    linkedIn_->showPage = [weak] {
        if (weak) weak->go(MacNav::Place{MacPage::linkedIn, std::nullopt});
    };
    linkedIn_->openHandoff = [weak](const std::string& link, std::function<void(bool)> done) {
        HandoffOpener* opener = weak ? weak->handoffOpener_ : nullptr;
        const QString asked = QString::fromStdString(link);
        if (!opener || !opener->open(asked)) {
            done(false);
            return;
        }
        // The opener answers every view that shares it: the first answer for this link is ours.
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting =
            QObject::connect(opener, &HandoffOpener::finished, opener,
                             [waiting, asked, done = std::move(done)](const QString& answered, bool opened) {
                                 if (answered != asked) return;
                                 const std::function<void(bool)> tell = done;
                                 QObject::disconnect(*waiting);
                                 tell(opened);
                             });
    };

    // The host reads the file afresh at each call, on its own threads; the controller asks on
    // the window's thread and gets the flag in memory.
    const MacFirstStore firstCopy = *firstStore_;
    host->answersWithoutSignals = [firstCopy] { return firstCopy.load().accessDeclined; };
    sync->accessDeclined = [weak] { return weak && weak->first_.accessDeclined; };

    if (!composeFollowing_) {
        composeFollowing_ = true;
        followComposeInputs();
    }

    // The pairing record is the keyring's: read beside the worker, so that neither the sync's
    // start nor anything queued on the worker waits on the keyring's answer.
    readers_.start([relay = std::weak_ptr<MainThreadRelay>(relay_), pairingStore = pairingStore_, weak] {
        std::optional<PairingRecord> record;
        bool unread = false;
        try {
            record = pairingStore->load();
        } catch (const SecretStoreError&) {
            unread = true;  // locked, no answer, or refused: the record may be there
        }
        if (auto live = relay.lock())
            live->post([weak, record, unread] {
                if (weak) weak->pairingRead(record, unread);
            });
    });
    // What may block runs on the worker, after the controller's first refresh: the sweep of
    // the work root and of the state folder's leftovers, the pins, the mark with the last send,
    // and access.
    wasInUseBefore_ = wasInUseBefore;
    stateDirOverridden_ = stateOverride.has_value();
    worker_->run<Loaded>(
        relay_,
        [sweep = env_.sweep, workRoot = workRoot_, stateDir = stateDir_, pins = *pinStore_, store = *store_] {
            sweep(workRoot);
            // Half-written files of writes a crash cut short; nothing writes there yet.
            removeAtomicWriteLeftovers(stateDir);
            return Loaded{pins.load(), store.load(), LastSendSummary::load(store)};
        },
        [this](Loaded loaded) { finishStartUp(std::move(loaded), wasInUseBefore_, stateDirOverridden_); });
}

MacModel::~MacModel() {
    if (sync_) sync_->refuseKeyringWaits();  // a worker waiting on the keyring holds no quit
    relay_->detach();
    worker_->waitForDone();
    readers_.waitForDone();
    sendReads_.waitForDone();
}

void MacModel::finishStartUp(Loaded loaded, bool, bool) {
    threadList_ = MacThreadList(std::move(loaded.pins));
    Q_EMIT threadListChanged();
    mark_ = std::move(loaded.mark);
    keptSummary_ = std::move(loaded.summary);
    // The access probes open files: the worker runs them, and the sync starts once they are in.
    worker_->run<AccessRead>(relay_, accessReader(), [this](AccessRead read) {
        applyAccess(read);
        installSyncCallbacks();
        sync_->start();
        reconnect_->refresh();
        accessIn_ = true;
        startedIfAllIn();
    });
}

void MacModel::pairingRead(std::optional<PairingRecord> record, bool unread) {
    // A record the user made meanwhile (a pairing link opened early) is not undone by the old read.
    if (!pairing_) {
        setPairing(std::move(record));
        // The last send is this pairing's only: a keyring that answers after the state folder's
        // reads have landed (slower than the disk) has it shown now, not at the next return of
        // the window.
        loadLastSend();
    }
    if (unread != pairingUnread_) {
        pairingUnread_ = unread;
        Q_EMIT pairingChanged();
    }
    pairingIn_ = true;
    startedIfAllIn();
}

void MacModel::startedIfAllIn() {
    if (started_ || !accessIn_ || !pairingIn_) return;
    // What moved is decided with the pairing record in: a paired Mac is one in use before.
    decideWhatMoved(wasInUseBefore_, stateDirOverridden_);
    started_ = true;
    Q_EMIT startedChanged();
}

void MacModel::decideWhatMoved(bool wasInUseBefore, bool stateDirOverridden) {
    AppSettings& settings = *env_.settings;
    if (stateDirOverridden) {
        setShowsWhatMoved(settings.boolean(MacSettingsKeys::whatMoved));
        return;
    }
    WhatMoved::recordEra(wasInUseBefore || pairing_.has_value() || pairingUnread_ || syncPaired(), settings);
    setShowsWhatMoved(WhatMoved::takeForThisLaunch(NavDevice::mac, settings));
}

void MacModel::installSyncCallbacks() {
    QPointer<MacModel> weak(this);
    sync_->onPaired = [weak](const SyncSecrets& secrets) {
        if (weak) weak->adoptSyncPairing(secrets);
    };
    sync_->onPins = [weak](const std::set<std::int64_t>& pins) {
        if (!weak) return;
        weak->threadList_.setPins(pins);
        Q_EMIT weak->threadListChanged();
    };
    sync_->onAccessChanged = [weak](FullDiskAccess::State state) {
        if (weak) weak->setFda(state);
    };
    sync_->onSynced = [weak] {
        if (weak) weak->reloadOrbit();
    };
    sync_->onPulled = [weak] {
        if (weak) weak->catchUpAfterPull();
    };
    // While the people load finds the work folder unwritable, each sync's news tries it again.
    connect(sync_, &MacSync::refreshed, this, &MacModel::retryUnwritableFolder);
    sync_->onMirrorNotSaved = [weak](const std::string& folder) {
        // The toast of the edit said it was done: it is not on disk yet, and the page says so.
        if (!weak || !weak->orbit_) return;
        // The cause of the refused write when the host knows it.
        const auto refused = weak->sync_->host()->lastMirrorFailure();
        const std::string detail = refused && refused->folder == folder
                                       ? MacSyncCopy::notSavedYetDetail(*refused)
                                       : MacSyncCopy::notSavedYetDetail(folder);
        weak->orbit_->notice()->tell(
            MacPlacingToast{MacPlacingToast::Kind::failed, MacSyncCopy::notSavedYet, detail, false},
            OrbitNotice::End::written);
    };
    // Written at last, the change is on disk: the toast that said it was not goes.
    sync_->onMirrorSaved = [weak] {
        if (weak && weak->orbit_) weak->orbit_->notice()->lift(OrbitNotice::End::written);
    };
}

std::optional<fs::path> MacModel::sourceRootOverride() const {
    return env_.settings->path(MacSettingsKeys::source);
}

MacSources MacModel::locatedSources() const {
    return MacSources::locate(sourceRoot_ ? *sourceRoot_ : env_.home / "Library");
}

HeadStartRunner MacModel::runner(const PairingRecord& record) const {
    auto root = sourceRootOverride();
    return HeadStartRunner(MacSources::locate(root ? *root : env_.home / "Library"), workRoot_, *store_,
                           HeadStartRunner::Keying{record.salt, record.nonce}, false);
}

void MacModel::saveFirst() {
    worker_->post([store = *firstStore_, first = first_] {
        try {
            store.save(first);
        } catch (const std::exception&) {
            // The flags stay changed for this run.
        }
    });
}

// ---- Change-checking setters ---------------------------------------------------------------

QString MacModel::contactsAccessName() const {
    switch (contactsAccess_) {
        case MacContactsAccess::notAsked:
            return QStringLiteral("notAsked");
        case MacContactsAccess::allowed:
            return QStringLiteral("allowed");
        case MacContactsAccess::denied:
            return QStringLiteral("denied");
    }
    return {};
}

QString MacModel::phaseName() const {
    switch (phase_.kind) {
        case Phase::Kind::failed:
            return QStringLiteral("failed");
        case Phase::Kind::idle:
            return QStringLiteral("idle");
        case Phase::Kind::pairing:
            return QStringLiteral("pairing");
        case Phase::Kind::reading:
            return QStringLiteral("reading");
        case Phase::Kind::ready:
            return QStringLiteral("ready");
        case Phase::Kind::sending:
            return QStringLiteral("sending");
        case Phase::Kind::sent:
            return QStringLiteral("sent");
    }
    return {};
}

void MacModel::setSelection(MacPage page) {
    if (page == selection_) return;
    selection_ = page;
    Q_EMIT selectionChanged();
}

void MacModel::setSetupRow(NavSetupRow row) {
    if (row == setupRow_) return;
    setupRow_ = row;
    Q_EMIT setupRowChanged();
}

void MacModel::setShowsWhatMoved(bool value) {
    if (value == showsWhatMoved_) return;
    showsWhatMoved_ = value;
    Q_EMIT showsWhatMovedChanged();
}

void MacModel::setDebugUnlocked(bool value) {
    if (value == debugUnlocked_) return;
    debugUnlocked_ = value;
    Q_EMIT debugUnlockedChanged();
}

void MacModel::setFda(FullDiskAccess::State value) {
    if (value == fda_) return;
    const bool wasMissing = fda_ == FullDiskAccess::State::missing;
    fda_ = value;
    Q_EMIT fdaChanged();
    if (wasMissing) accessGained();
}

void MacModel::setContactsAccess(MacContactsAccess value) {
    if (value == contactsAccess_) return;
    contactsAccess_ = value;
    Q_EMIT contactsAccessChanged();
}

void MacModel::setPairing(std::optional<PairingRecord> record) {
    if (record == pairing_) return;
    pairing_ = std::move(record);
    Q_EMIT pairingChanged();
}

void MacModel::setCodeText(const QString& text) {
    if (text == codeText_) return;
    codeText_ = text;
    Q_EMIT codeTextChanged();
}

void MacModel::setCodeError(std::optional<QString> value) {
    if (value == codeError_) return;
    codeError_ = std::move(value);
    Q_EMIT codeErrorChanged();
}

void MacModel::setPhase(const Phase& phase) {
    if (phase == phase_) return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

void MacModel::setPendingLinkCode(std::optional<std::string> value) {
    if (value == pendingLinkCode_) return;
    pendingLinkCode_ = std::move(value);
    Q_EMIT pendingLinkCodeChanged();
}

void MacModel::setLinkNotice(std::optional<QString> value) {
    if (value == linkNotice_) return;
    linkNotice_ = std::move(value);
    Q_EMIT linkNoticeChanged();
}

void MacModel::setPairFlowOpen(bool open) {
    if (open == pairFlowOpen_) return;
    pairFlowOpen_ = open;
    Q_EMIT pairFlowOpenChanged();
}

void MacModel::setLastSent(std::optional<Date> value, std::optional<LastSendSummary> summary) {
    if (value == lastSent_ && summary == lastSummary_) return;
    lastSent_ = value;
    lastSummary_ = std::move(summary);
    Q_EMIT lastSendChanged();
}

void MacModel::setPrepared(std::shared_ptr<HeadStartRunner::Prepared> value) {
    // A prepared read has no equality: every write notifies.
    prepared_ = std::move(value);
    Q_EMIT preparedChanged();
}

void MacModel::setProgressLine(std::optional<std::string> value) {
    if (value == progressLine_) return;
    progressLine_ = std::move(value);
    Q_EMIT progressLineChanged();
}

void MacModel::setSharing(std::shared_ptr<FileSender> value) {
    if (value == sharing_) return;
    sharing_ = std::move(value);
    Q_EMIT sharingChanged();
}

void MacModel::setReading(const MacFirstReading& value) {
    if (value == reading_) return;
    reading_ = value;
    Q_EMIT readingChanged();
}

}  // namespace plimsy
