/*
 * Writes a generated sample world to disk, runs benchmark cases over it in forked children, and
 * builds the whole application in-process for a case to measure. The parent generates the world
 * once; each child works on its own copy of the paired state and hands back only an exit code.
 * open() wires settings, model and window together, then turns the event loop until the first
 * read, the Reconnect page and the LinkedIn import are there. Frame timing rests on swapped_ and
 * swappedAt_, which the window's swap signal sets and the case clears before each act.
 */
#include "tools/bench/paired_application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/settings/app_settings.h"
#include "app/sync/mac_sync.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/bench/linkedin_bench_support.h"
#include "tools/sample-source/linkedin_export.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy::bench {

namespace fs = std::filesystem;

// `adjust` runs before anything is generated, so the source, the phone side and the export all
// come from the same changed options. The source has to be written first: the phone side is made
// from its summary, keyed with the salt of the fresh secrets.
PairedWorld writePairedWorld(const fs::path& root, std::uint64_t seed,
                             const std::function<void(SampleSourceOptions&)>& adjust) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
    std::fprintf(stderr, "generating the large sample with its phone side and LinkedIn export in %s ...\n",
                 root.c_str());
    SampleSourceOptions world = SampleSourceOptions::large(seed);
    if (adjust) adjust(world);
    const SampleSourceSummary summary = generateSampleSource(root / "source", world);
    // Paired at the instant the sample was taken.
    const SyncSecrets secrets = SyncSecrets::fresh(
        std::nullopt, Date::sinceReferenceDate(static_cast<double>(world.nowAppleSeconds)));
    SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
    // Copied out while `phone` still holds its items; the next line moves it into the paired
    // state.
    SyncPhoneItems phoneItems{phone.push.items, phone.push.counts};
    writeSamplePairedState(root / "state", std::move(phone), secrets);
    writeLinkedInExport(root / "linkedin.zip", world, SampleLinkedInOptions::large(seed));
    return PairedWorld{root / "source", root / "state", secrets, root / "linkedin.zip",
                       std::move(phoneItems)};
}

int runPairedCase(const fs::path& root, std::uint64_t seed, int (*run)(const PairedWorld&, int), int rounds,
                  const std::function<void(SampleSourceOptions&)>& adjust) {
    return runPairedCases(root, seed, {run}, rounds, adjust);
}

// The child receives its world through fork's copy of the memory, so nothing has to be passed on a
// command line. The first nonzero code ends the loop, and an empty list of runs gives 0. An exit
// status carries eight bits only: a run that returned 256 would count as 0.
int runPairedCases(const fs::path& root, std::uint64_t seed,
                   const std::vector<int (*)(const PairedWorld&, int)>& runs, int rounds,
                   const std::function<void(SampleSourceOptions&)>& adjust) {
    const PairedWorld world = writePairedWorld(root, seed, adjust);
    int result = 0;
    for (const auto run : runs) {
        // Each on a copy of the state the world was paired in: what one run stored is not the next's.
        const fs::path state = root / "state-of-this-run";
        std::error_code ignored;
        // The copy left by the run before has to go first, since fs::copy without an overwrite
        // option fails on files that already exist.
        fs::remove_all(state, ignored);
        fs::copy(world.stateDir, state, fs::copy_options::recursive);
        // Only the state folder is a run's own. The source and the LinkedIn export are shared, so
        // a run must leave them unchanged for the next.
        PairedWorld ownWorld = world;
        ownWorld.stateDir = state;
        // Empties the stdio buffers before the fork; text still pending would sit in both
        // processes and could be printed twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            result = 1;
            break;
        }
        // _Exit passes over the exit handlers and static destructors inherited from the parent. It
        // does not flush stdio either, so a run must flush what it printed before it returns.
        if (child == 0) std::_Exit(run(ownWorld, rounds));
        int status = 0;
        const bool exited = ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        result = exited ? WEXITSTATUS(status) : 1;
        if (result != 0) break;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return result;
}

// `done` is asked once before the loop, so a condition that already holds takes no events. It is
// asked again after the pass in which the limit fires, so one met in that last pass still counts
// as held.
bool turnUntil(const std::function<bool()>& done, int milliseconds) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(milliseconds);
    // Each pass sleeps until an event, the limit's own among them, comes.
    bool held = done();
    while (!held && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        held = done();
    }
    return held;
}

void turn(int milliseconds) {
    turnUntil([] { return false; }, milliseconds);
}

// Goes by the clock in turns of 5 ms, so it can overrun by one turn and by whatever the last
// event's handler takes.
void settle(int milliseconds) {
    const auto until = PageClock::now() + std::chrono::milliseconds(milliseconds);
    while (PageClock::now() < until) turn(5);
}

// Takes the nearest rank, without interpolating: for 20 values and a share of 0.95, 0.95 * 19 +
// 0.5 = 18.55 gives index 18, the 19th smallest. `values` comes by value because it is sorted
// here.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// No step running is not enough: that is also so before an import begins and while its rows are
// still being reloaded. Rows already held from an earlier import do satisfy the second half.
bool importEnded(const LinkedInMacModel& linkedIn) {
    return !linkedIn.step().has_value() &&
           (!linkedIn.snapshot().rows.empty() || linkedIn.problem().has_value());
}

double msBetween(PageClock::time_point from, PageClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Searches depth first in child order and returns the first match. A hidden item cuts off its
// whole subtree, so an item of that name on a page not shown is never found.
QQuickItem* shownItem(QQuickItem* under, const QString& name) {
    if (!under->isVisible()) return nullptr;
    if (under->objectName() == name) return under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        if (QQuickItem* found = shownItem(child, name)) return found;
    return nullptr;
}

PairedApplication::PairedApplication(const PairedWorld& world) : world_(world) {}

// The window goes first because it was given plain pointers to the model, panes, zoom, delegate
// and engine. Sync is stopped while the model that owns it still exists. Both checks allow for an
// open() that was never called or ended early.
PairedApplication::~PairedApplication() {
    window_.reset();
    if (model_)
        if (auto* sync = model_->sync()) sync->stop();
    model_.reset();
    WorkFolderRemoval::waitUntilIdle();
}

QQuickWindow& PairedApplication::window() {
    return *window_->window();
}

bool PairedApplication::until(const std::function<bool()>& done, int ms) {
    return turnUntil(done, ms);
}

// The update() asks for a frame even when the act itself changed nothing on screen. If swapped_ is
// still set from before the act, the wait ends at once with the time of an older swap, which is
// why it must be cleared first.
double PairedApplication::frameAfter(PageClock::time_point since) {
    window().update();
    if (!turnUntil([this] { return swapped_; }, 5000)) return -1;
    return msBetween(since, swappedAt_);
}

bool PairedApplication::open() {
    const QStringList arguments{"plimsy",
                                "-PlimsyMacSource",
                                QString::fromStdString(world_.source.string()),
                                "-PlimsyMacWindowSize",
                                "1280x800",
                                "-PlimsyMacStateDir",
                                QString::fromStdString(world_.stateDir.string())};
    settings_ = std::make_shared<AppSettings>(std::make_shared<MemorySettingsBackend>(), arguments);
    delegate_ = std::make_unique<AppDelegate>();
    MacModelEnvironment environment = MacModelEnvironment::standard(settings_);
    // The pairing's secrets in memory in place of the keyring.
    const SyncSecrets secrets = world_.secrets;
    // The factories hold the secrets by value: they move into the model with the environment and
    // can be called long after open() has returned.
    environment.keychainSecretsStore = [secrets] {
        return std::make_shared<MemorySyncSecretsStore>(secrets);
    };
    environment.keychainPairingStore = [secrets] {
        return std::make_shared<MemoryPairingStore>(PairingRecord{secrets.handleSalt, secrets.bundleNonce});
    };
    // Nothing a case does opens a browser, the clipboard or the address book.
    environment.linkedInDoor = std::make_shared<ClosedDoor>();
    model_ = std::make_unique<MacModel>(std::move(environment));
    zoom_ = std::make_unique<TextZoom>(settings_);
    panes_ = std::make_unique<PaneState>(MacPaneStore::inStateDir(model_->stateDir()));
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The window takes plain pointers, so everything it is given lives in members declared before
    // window_ and is destroyed after it.
    window_ = std::make_unique<MainWindow>(MainWindow::Parts{
        model_.get(), settings_, delegate_.get(), zoom_.get(), panes_.get(), engine_.get(), {}});
    if (!window_->open()) {
        std::fprintf(stderr, "the main window did not open\n");
        return false;
    }
    // The time the window tells of the swap, taken as this listener hears it rather than once the
    // loop's turn ends: what listeners after it do delays the next frame, not this one. (QML's own
    // handlers of the swap run before any C++ listener, so a slow one still counts here.)
    QObject::connect(&window(), &QQuickWindow::frameSwapped, &window(), [this] {
        if (!swapped_) swappedAt_ = PageClock::now();
        swapped_ = true;
    });
    if (!until([&] { return model_->started() && swapped_; }, 60'000)) {
        std::fprintf(stderr, "the application did not start\n");
        return false;
    }
    // The state was paired but never synced: finish the first read as the user does.
    model_->finishReading();
    model_->go({MacPage::home, std::nullopt});
    if (!until([&] { return model_->reconnect()->page().has_value(); }, 120'000)) {
        std::fprintf(stderr, "the Reconnect page model built no page\n");
        return false;
    }
    LinkedInMacModel* linkedIn = model_->linkedIn();
    // The import is asked for only once the snapshot says LinkedIn is on. The pointer is checked
    // first because the model may have no LinkedIn page model.
    if (!linkedIn || !until([&] { return linkedIn->snapshot().isOn; }, 60'000)) {
        std::fprintf(stderr, "LinkedIn did not come on\n");
        return false;
    }
    linkedIn->importArchive(world_.linkedInExport);
    // The import's own snapshot is dropped when a reload was asked meanwhile (the start-up's
    // reads ask for them), and the reload it asks then brings the rows: the import has ended for
    // the user once they show.
    if (!until([&] { return importEnded(*linkedIn); }, 300'000) || linkedIn->snapshot().rows.empty()) {
        // importEnded() also holds when the import stopped with a problem, so the rows are checked
        // apart from it. The reason is added to the message only if there is one; a plain timeout
        // has none.
        std::fprintf(stderr, "the LinkedIn import did not end%s%s\n", linkedIn->problem() ? ": " : "",
                     linkedIn->problem() ? linkedIn->problem()->toUtf8().constData() : "");
        return false;
    }
    connections_ = linkedIn->snapshot().rows.size();
    return true;
}

}  // namespace plimsy::bench
