// The app model's orbit: the page model with its loader's inputs, the first read's progress
// counts, and the developer join report of the loaded rows.
#include "app/model/mac_model.h"
#include "app/orbit/orbit_columns.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

namespace {

bool beforePairing(MacFirstScreen screen) {
    return screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
           screen == MacFirstScreen::alone;
}

}  // namespace

MacModel::PlacingSinks MacModel::placingSinks() const {
    if (sync_ && sync_->host()) {
        auto mirror = std::make_shared<MacMirrorSink>(sync_->host());
        return {mirror, mirror};
    }
    return {std::make_shared<MacReadOnlySink>(),
            std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired)};
}

MacOrbitModel* MacModel::makeOrbitModel() {
    MacOrbitLoaderInputs inputs;
    if (sync_) inputs.host = sync_->host();
    const std::optional<std::filesystem::path> root = sourceRootOverride();
    inputs.sources = [readRoot = root ? *root : env_.home / "Library"] {
        return MacSources::locate(readRoot);
    };
    inputs.workRoot = workRoot_;
    inputs.accessProbe = accessProbe();
    inputs.clock = env_.clock;
    inputs.cardReader = env_.cardReader;
    inputs.contactsAllowed = [access = env_.contactsAccess] {
        return !access || access() == MacContactsAccess::allowed;
    };
    const PlacingSinks sinks = placingSinks();
    inputs.sink = sinks.placement;
    inputs.labelSink = sinks.labels;
    // The sync host reads the same databases for the phone: one cache keeps one state of each.
    inputs.readCache = inputs.host ? inputs.host->sharedReadCache() : std::make_shared<MacReadCache>();
    if (beforePairing(firstScreen())) {
        // The reports come from the loader's thread and are applied here while the model lives.
        inputs.firstRead = [relay = std::weak_ptr<MainThreadRelay>(relay_),
                            this](const MacFirstReadEvent& event) {
            if (auto live = relay.lock()) live->post([this, event] { takeFirstReadEvent(event); });
        };
    }
    std::function<MacOrbitLoad(const MacOrbitLoaderInputs&)> load = env_.orbitLoad;
    if (!load) load = MacOrbitModel::peopleLoad;
    // The page's choices live in the state folder, beside the pane widths.
    OrbitColumns::useStateFolder(env_.stateFolder());
    return new MacOrbitModel([load, inputs] { return load(inputs); },
                             MacOrbitStores::inStateDir(env_.stateFolder()), this);
}

void MacModel::takeFirstReadEvent(const MacFirstReadEvent& event) {
    MacFirstReading next = reading_;
    next.apply(event);
    setReading(next);
    if (event.kind == MacFirstReadEvent::Kind::groupChats && event.threadsRead &&
        beforePairing(firstScreen())) {
        // Before pairing, the group chats are those of the latest read that read Messages: a
        // read that could not leaves the list as it was, and one that follows it lands.
        receiveThreads(event.threads);
        loadContactNames();
    }
}

void MacModel::updateFirstReading() {
    const MacFirstScreen screen = firstScreen();
    if (screen == MacFirstScreen::today || screen == MacFirstScreen::todayFirstOpen || !orbit_) return;
    MacFirstReading next = reading_;
    if (!next.contacts) next.contacts = orbit_->people();
    if (!next.textedThisYear) next.textedThisYear = orbit_->stats().textedThisYear;
    if (!next.groupChats && !threadsScanned_) scanGroupThreads();
    next.done = true;
    setReading(next);
}

bool MacModel::hostHoldsMirror(MacSyncHost& host) {
    return host.mirrorSnapshot().has_value();
}

std::shared_ptr<const MacJoinReport> MacModel::joinReport() const {
    if (!orbit_ || orbit_->phase() != MacOrbitModel::Phase::ready) return nullptr;
    const std::optional<std::int64_t> only = sync_ ? sync_->status().onlyOnPhone : std::nullopt;
    if (joinCache_ && joinCache_->token == orbit_->shownToken() && joinCache_->only == only)
        return joinCache_->report;
    auto report =
        std::make_shared<const MacJoinReport>(MacJoinReport::make(orbit_->rows(), orbit_->stats(), only));
    joinCache_ = JoinCache{orbit_->shownToken(), only, report};
    return report;
}

}  // namespace plimsy
