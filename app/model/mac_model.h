// The application's central model: the state folder and its small stores, the AirDrop pairing
// and the pairing-code entry, permissions and first-run flags, the navigation of the main
// window, and the sync controller with its host, created in a fixed order at start-up.
//
// Lives on the window's thread. Everything that may block (the secret service, the sweep of the
// work root, the pairing's key derivation, the host's files) runs on the model's worker, which
// it shares with the sync controller so that both run in one order; results come back through
// the model's relay and are applied here.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/core/background_queue.h"
#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "app/linkedin-page/linkedin_matches_written.h"
#include "app/model/pairing_rematch.h"
#include "app/model/signal_sources.h"
#include "app/orbit/orbit_page_model.h"
#include "app/send/file_sender.h"
#include "app/sync/mac_sync.h"
#include "people/base/date.h"
#include "people/model/build_stamp.h"
#include "people/navigation/guide.h"
#include "people/sync/book_block.h"
#include "people/sync/book_counts.h"
#include "people/sync/sync_secrets.h"
#include "signals/cards/mac_join_report.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/compose/compose_index.h"
#include "signals/firstrun/mac_first.h"
#include "signals/headstart/book_counts.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/headstart/last_send.h"
#include "signals/headstart/thread_list.h"
#include "signals/navigation/mac_nav.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/high_water.h"
#include "signals/reading/mac_sources.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/pairing_record.h"

class QTimer;

namespace plimsy {

class AppSettings;
class DesktopApps;
class HandoffOpener;
class WebPageOpener;
class LinkedInMacModel;
class LinkedInOutbound;
class MacReconnectModel;
class OpenAtLogin;
class SecretStore;
class SyncSecretsStore;
class MacPlacementSink;
class MacLabelSink;
struct MacSourceLine;

enum class MacBuildKind { developer, release };

// The build identity shown on first open, Me and Debug.
struct MacBuildInfo {
    BuildStamp stamp;
    MacBuildKind kind = MacBuildKind::release;
};

// Settings keys of the application.
namespace MacSettingsKeys {
inline constexpr const char* stateDir = "PlimsyMacStateDir";
inline constexpr const char* source = "PlimsyMacSource";
inline constexpr const char* pretendNoAccess = "PlimsyMacPretendNoAccess";
inline constexpr const char* ephemeralPairing = "PlimsyMacEphemeralPairing";
inline constexpr const char* pairCode = "PlimsyMacPairCode";
inline constexpr const char* openLink = "PlimsyMacOpenLink";
inline constexpr const char* view = "PlimsyMacView";
inline constexpr const char* showDebug = "PlimsyMacShowDebug";
inline constexpr const char* autoRead = "PlimsyMacAutoRead";
inline constexpr const char* whatMoved = "PlimsyMacWhatMoved";
inline constexpr const char* noReveal = "PlimsyMacNoReveal";
// Treats a prepared head start as sent without offering it (tests and demonstrations).
inline constexpr const char* pretendSent = "PlimsyMacPretendSent";
// Where the sync controller writes its status file, for inspection; unset in normal use.
inline constexpr const char* statusFile = "PlimsyMacStatusFile";
}  // namespace MacSettingsKeys

// What the model reaches the machine through. `standard` is the desktop's; tests hand in
// their own.
struct MacModelEnvironment {
    std::shared_ptr<AppSettings> settings;
    std::filesystem::path home;      // the user's home folder: "Library" below it is the read root
    std::filesystem::path dataHome;  // the XDG data folder: the state folder's default parent
    // The secret-service stores, made only when the pairing is not kept in memory.
    std::function<std::shared_ptr<PairingStore>()> keychainPairingStore;
    std::function<std::shared_ptr<SyncSecretsStore>()> keychainSecretsStore;
    // The one keyring behind both, whose waits for the user's unlock the Sync page says and a
    // quit ends; empty: none to wait for.
    std::shared_ptr<SecretStore> keyring;
    std::function<FullDiskAccess::State()> liveAccessCheck;
    std::function<MacContactsAccess()> contactsAccess;
    // The desktop's address books as cards; may run on the loader's thread. Empty: none.
    std::function<std::vector<MacCard>()> cardReader;
    std::function<Date()> clock;
    std::function<void(const std::filesystem::path&)> sweep;
    std::function<std::filesystem::path()> defaultWorkRoot;
    MacSync::ServerFactory serverFactory;  // empty: the controller's own, advertised on the network
    std::shared_ptr<OpenAtLogin> openAtLogin;
    std::uint32_t pairingRounds = 0;  // 0: the pairing's full key derivation
    // Hands the head-start file over until the window installs its own; empty: none.
    std::shared_ptr<FileSender> fileSender;
    // Shows a file in the desktop's file manager.
    std::function<void(const std::filesystem::path&)> revealFile;
    // Reads the orbit from the loader's inputs; empty: the people load.
    std::function<MacOrbitLoad(const MacOrbitLoaderInputs&)> orbitLoad;
    // The LinkedIn page's door to the clipboard, browsers and contacts; empty: the desktop's.
    std::shared_ptr<LinkedInOutbound> linkedInDoor;
    // The desktop's applications, for hand-offs and the browser; none: nothing opens.
    std::shared_ptr<DesktopApps> desktop;

    static MacModelEnvironment standard(std::shared_ptr<AppSettings> settings);
    // The state folder: the settings' "PlimsyMacStateDir", else "app.plimsy.mac" in `dataHome`.
    std::filesystem::path stateFolder() const;
};

class MacModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(QString selection READ selectionName NOTIFY selectionChanged)
    Q_PROPERTY(QString setupRow READ setupRowName NOTIFY setupRowChanged)
    Q_PROPERTY(bool showsWhatMoved READ showsWhatMoved NOTIFY showsWhatMovedChanged)
    Q_PROPERTY(bool debugUnlocked READ debugUnlocked NOTIFY debugUnlockedChanged)
    // The Setup page's rows, by raw value; debug only while unlocked.
    Q_PROPERTY(QStringList setupRows READ setupRowNames NOTIFY debugUnlockedChanged)
    Q_PROPERTY(QString fda READ fdaName NOTIFY fdaChanged)
    Q_PROPERTY(QString contactsAccess READ contactsAccessName NOTIFY contactsAccessChanged)
    Q_PROPERTY(bool airDropPaired READ airDropPaired NOTIFY pairingChanged)
    Q_PROPERTY(QString codeText READ codeText WRITE setCodeText NOTIFY codeTextChanged)
    Q_PROPERTY(QString codeError READ codeErrorText NOTIFY codeErrorChanged)
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString progressLine READ progressLineText NOTIFY progressLineChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool readsOnlyChanges READ readsOnlyChanges NOTIFY lastSendChanged)
    Q_PROPERTY(bool hasPrepared READ hasPrepared NOTIFY preparedChanged)
    Q_PROPERTY(QString pendingLinkCode READ pendingLinkCodeText NOTIFY pendingLinkCodeChanged)
    Q_PROPERTY(QString linkNotice READ linkNoticeText NOTIFY linkNoticeChanged)
    Q_PROPERTY(bool pairFlowOpen READ pairFlowOpen WRITE setPairFlowOpen NOTIFY pairFlowOpenChanged)
    Q_PROPERTY(bool canSubmitCode READ canSubmitCode NOTIFY codeTextChanged)
    Q_PROPERTY(int orbitReloads READ orbitReloads NOTIFY orbitReloadsChanged)
    Q_PROPERTY(plimsy::MacSync* sync READ sync CONSTANT)
    Q_PROPERTY(QString metricsFileName READ metricsFileName NOTIFY metricsUrlChanged)
    Q_PROPERTY(QString quitQuestion READ quitQuestionText NOTIFY quitQuestionChanged)

public:
    // The state of pairing, read and send.
    struct Phase {
        enum class Kind { failed, idle, pairing, reading, ready, sending, sent };
        Kind kind = Kind::idle;
        std::string message;  // failed only

        static Phase failed(std::string message) { return {Kind::failed, std::move(message)}; }
        static Phase of(Kind kind) { return {kind, {}}; }
        bool operator==(const Phase& other) const {
            return kind == other.kind && (kind != Kind::failed || message == other.message);
        }
    };

    inline static const QString pairCodeWrong = QStringLiteral("Type the six characters your iPhone shows.");
    inline static const QString pairedByLink = QStringLiteral("Paired with your iPhone. No code to type.");
    inline static const QString pairFailed =
        QStringLiteral("Pairing did not work. Check the code and try again.");
    inline static const QString pairNotKept =
        QStringLiteral("Pairing did not work: this Mac couldn't keep the pairing. Try again.");
    inline static const QString pairedOnWiFi = QStringLiteral("Paired with your iPhone on this Wi-Fi.");
    static constexpr int reloadDelayMs = static_cast<int>(MacFreshSync::reloadDelay.count());

    // Runs the start-up: the parts that may block finish on the worker, after which `started`
    // turns true.
    explicit MacModel(MacModelEnvironment environment, QObject* parent = nullptr);
    ~MacModel() override;

    // ---- Launch options, navigation, links and codes -----------------------------------
    void applyLaunchOptions();
    void go(const MacNav::Place& place);
    Q_INVOKABLE void handleUrl(const QString& url);
    Q_INVOKABLE void submitCode();
    bool canSubmitCode() const;
    Q_INVOKABLE void refreshAccess();
    MacFirstScreen firstScreen() const;
    MacSyncOnboarding onboarding() const;
    Q_INVOKABLE void dismissFirstCard();

    // ---- Quitting -----------------------------------------------------------------------
    // The one way a quit the user asks for goes (the tray's Quit, the menu's Quit, closing the
    // window where that quits). With an edit held only in memory because the state folder can't
    // be written, its write is tried once more on the worker; if that fails too, `quitQuestion`
    // asks whether to quit and lose it. quitApproved() tells the application to quit. A request
    // while one is being checked or asked about adds nothing.
    Q_INVOKABLE void requestQuit();
    // The answers to the question: quit anyway, or keep running (and the change in memory).
    Q_INVOKABLE void confirmQuit();
    Q_INVOKABLE void cancelQuit();
    // The question's detail, naming the folder; empty while nothing is asked.
    QString quitQuestionText() const { return quitQuestion_; }
    MacOrbitModel* orbitModel();
    void enterThreads();
    // Where the pages' placing and label edits go: one mirror-backed sink over the sync host
    // when there is a sync controller, else the read-only sinks (labels: not paired).
    struct PlacingSinks {
        std::shared_ptr<MacPlacementSink> placement;
        std::shared_ptr<MacLabelSink> labels;
    };
    PlacingSinks placingSinks() const;

    // ---- Page actions and guide progress -----------------------------------------------
    // Carries out the door of a Home or Guide card button; a door only the phone serves
    // changes nothing here.
    void perform(const NavDoor& door);
    // The Home page's LinkedIn line: the LinkedIn page, whose match-and-update round opens too
    // when LinkedIn is on with imported connections and cards waiting.
    Q_INVOKABLE void openMatchUpdate();
    // People placed in a Type, as a ready orbit counts them; 0 without one.
    int placedCount() const;
    // Where the user stands in the guide, from what this computer knows; computed on each read.
    GuideProgress guideProgress() const;
    void setGuideLevel(std::optional<GuideLevel> level);
    // The Me page's Alt-click on its build line: stores the unlock, shows the Debug row and
    // opens the Setup page at it.
    void unlockDebug();

    // ---- Pairing changes --------------------------------------------------------------
    void adoptSyncPairing(const SyncSecrets& secrets);
    // Derives and stores a pairing on the worker, then applies it here.
    void pair(const std::string& code, std::shared_ptr<PairingStore> store, bool announce);
    Q_INVOKABLE void confirmLinkCode();
    Q_INVOKABLE void declineLinkCode();
    Q_INVOKABLE void unpair();
    // Forgets the AirDrop pairing and what was sent with it; the Wi-Fi pairing stays.
    Q_INVOKABLE void pairAgain();

    // ---- Access, first run, last send, orbit refresh -----------------------------------
    void accessGained();
    FullDiskAccess::State liveAccessCheck() const;
    static FullDiskAccess::State pretendAccess(bool pretendNoAccess);
    // The probe the settings call for: a pretend one when a read-source root is set.
    std::function<FullDiskAccess::State()> accessProbe() const;
    void refreshContactsAccess();
    Q_INVOKABLE void askContacts();
    // No settings pane grants read access here: asks the window to show the help that names
    // the folder read and what to change.
    Q_INVOKABLE void openFullDiskAccessSettings();
    // The folder the local databases are read from: the read-source root, else ~/Library.
    Q_INVOKABLE QString readSourceFolder() const;
    // Opens that folder in the desktop's file manager.
    Q_INVOKABLE void openReadSourceFolder();
    MacSignalSources signalSources() const {
        return {fda_, first_.accessDeclined, contactsAccess_, sourceTrouble()};
    }
    // What the reads found they could not read: the book counts' read and the sync's last read.
    MacSourceTrouble sourceTrouble() const;
    void setBookTrouble(const MacSourceTrouble& trouble);
    std::optional<MacSyncWhatChanged> whatChanged() const;
    void beginFirstReading();
    Q_INVOKABLE void finishReading();
    Q_INVOKABLE void showBetaCard();
    Q_INVOKABLE void dismissBetaCard();
    // Writes the developer's metrics file and reveals its folder unless "PlimsyMacNoReveal" is
    // set; a failure only leaves no file.
    Q_INVOKABLE void exportMetrics();
    void loadLastSend();
    void reloadOrbit();
    void catchUpAfterPull();
    // While the last reads found the work folder unwritable, they are tried again: at each sync's
    // news and whenever the window comes back, so the pages mend once the folder does.
    void retryUnwritableFolder();
    // Every read that failed for a cause the user can mend, tried again: the window came back.
    void retryFailedReads();

    // ---- What the Sync page sums up ---------------------------------------------------------
    // A head start went by AirDrop, or the Wi-Fi sync has reached the phone.
    bool synced() const;
    // Which local sources the last read covered (else those located now) and the access state.
    MacSourceLine sourceLines() const;

    // ---- The read-and-send road ------------------------------------------------------------
    // Access granted, a pairing held, and no pairing, read or send under way.
    bool canSend() const;
    // A head start was sent under this pairing before: the next read sends only what changed.
    bool readsOnlyChanges() const;
    // Reads this computer into a sealed head-start file on a reader thread; by intent it stops
    // at the prepared file or hands it straight to the sender. Callers check canSend().
    Q_INVOKABLE void readThenSend(bool forceFull);
    // Hands the prepared file to the sender; false when there is nothing to send or no sender
    // can take it.
    Q_INVOKABLE bool sendByAirDrop();
    // The "Send to your iPhone" button: a send that cannot start shows the unavailable text.
    Q_INVOKABLE void sendPrepared();
    // Records the prepared file as sent: the next mark, the last-send summary, phase sent.
    void markSent();
    // Drops a prepared head start that was not sent.
    Q_INVOKABLE void discardPrepared();
    // Shows the prepared file in the file manager; nothing without one.
    Q_INVOKABLE void revealPrepared();
    // Applies a finished read to the model.
    void takePrepared(std::shared_ptr<HeadStartRunner::Prepared> prepared);
    std::string readyLine(const HeadStartRunner::Prepared& prepared) const;
    // The window's sender (its save dialog) replaces the fallback.
    void setFileSender(std::shared_ptr<FileSender> sender) { fileSender_ = std::move(sender); }
    // The sender's answer, on this thread.
    void takeSendOutcome(FileSender::Outcome outcome, const std::string& detail);

    // ---- Group threads, contact names, orbit, book counts, Composer index -------------------
    // Reads the Messages group threads again on a reader thread and shows them with the pins;
    // nothing without access, during a head-start read or while a scan runs.
    Q_INVOKABLE void scanGroupThreads();
    // Reads the address-book names that title group chats; nothing without access or while a
    // names read runs.
    void loadContactNames();
    // Pins or unpins a group thread: the pins file, the sync host's star and a prepared head start.
    // A star the phone would not hear of is taken back from the pins file too, and starNotSaved()
    // says so until the next toggle.
    void togglePin(const MacGroupThread& thread);
    // The last star could not be saved for the phone; told with threadListChanged.
    bool starNotSaved() const { return starNotSaved_; }
    // Why that star did not save, when the disk or the folder refused it.
    const std::optional<SaveFailure>& starFailure() const { return starFailure_; }
    // The orbit page model over the loader's inputs; orbitModel() makes it once.
    MacOrbitModel* makeOrbitModel();
    // A progress report of the orbit's first read.
    void takeFirstReadEvent(const MacFirstReadEvent& event);
    // Fills the first-reading counts from the loaded orbit.
    void updateFirstReading();
    // The Home page's book-counts block.
    BookBlock bookBlock() const;
    // Recomputes the book counts on a reader thread; only the latest refresh lands.
    void refreshBookCounts(bool force);
    // What the Composer index is built from, as it stands (a copy of the orbit's shared rows).
    MacComposeInputs composeInputs() const;
    // Rebuilds the Composer index whenever one of its inputs changes; start-up calls it once.
    void followComposeInputs();
    // Builds the Composer index off this thread when the inputs differ from the last wanted.
    void rebuildComposeIndex();
    // Asks for rebuildComposeIndex() once the current change is complete; asks made meanwhile
    // join it.
    void queueComposeCheck();
    // Whether the host holds a mirror now. May block on the secret service, so callers run it
    // off the window's thread.
    static bool hostHoldsMirror(MacSyncHost& host);
    // The developer join report of the loaded orbit, cached per shown rows and only-on-phone
    // count; none before the orbit has loaded.
    std::shared_ptr<const MacJoinReport> joinReport() const;

    // ---- Factories ------------------------------------------------------------------------
    std::optional<std::filesystem::path> sourceRootOverride() const;
    HeadStartRunner runner(const PairingRecord& record) const;

    // ---- State ----------------------------------------------------------------------------
    bool started() const { return started_; }
    const MacBuildInfo& buildInfo() const { return buildInfo_; }
    MacPage selection() const { return selection_; }
    NavSetupRow setupRow() const { return setupRow_; }
    std::optional<GuideLevel> guideLevel() const { return guideLevel_; }
    bool showsWhatMoved() const { return showsWhatMoved_; }
    // Stored, and told, only when it differs (the Home page's close button clears it).
    void setShowsWhatMoved(bool value);
    bool debugUnlocked() const { return debugUnlocked_; }
    FullDiskAccess::State fda() const { return fda_; }
    void setFda(FullDiskAccess::State value);
    MacContactsAccess contactsAccess() const { return contactsAccess_; }
    const std::optional<PairingRecord>& pairing() const { return pairing_; }
    bool airDropPaired() const { return pairing_.has_value(); }
    QString codeText() const { return codeText_; }
    void setCodeText(const QString& text);
    const std::optional<QString>& codeError() const { return codeError_; }
    const Phase& phase() const { return phase_; }
    void setPhase(const Phase& phase);
    const std::optional<Date>& lastSent() const { return lastSent_; }
    const std::optional<LastSendSummary>& lastSummary() const { return lastSummary_; }
    const MacThreadList& threadList() const { return threadList_; }
    const std::optional<std::filesystem::path>& metricsUrl() const { return metricsUrl_; }
    QString metricsFileName() const;
    // Whether the Messages group chats were read at least once (the sidebar's crews count
    // waits for it); a scan or a read that could not read Messages leaves it as it was.
    bool threadsScanned() const { return threadsScanned_; }
    void setThreadsScanned(bool scanned);
    // Takes the threads of a read that read Messages; says so only when the list changed.
    void receiveThreads(const std::vector<MacGroupThread>& threads);
    const std::optional<std::string>& pendingLinkCode() const { return pendingLinkCode_; }
    const std::optional<QString>& linkNotice() const { return linkNotice_; }
    bool pairFlowOpen() const { return pairFlowOpen_; }
    void setPairFlowOpen(bool open);
    const std::shared_ptr<HeadStartRunner::Prepared>& prepared() const { return prepared_; }
    bool hasPrepared() const { return prepared_ != nullptr; }
    const std::optional<std::string>& progressLine() const { return progressLine_; }
    // The sender in flight between the hand-over and its answer.
    const std::shared_ptr<FileSender>& sharing() const { return sharing_; }
    const std::optional<MacRead::Counts>& lastCounts() const { return lastCounts_; }
    std::optional<std::int64_t> lastRowCount() const { return lastRowCount_; }
    std::optional<double> lastSeconds() const { return lastSeconds_; }
    const std::optional<HeadStartBundle::Sources>& lastSources() const { return lastSources_; }
    std::optional<std::int64_t> lastRankCheckCount() const { return lastRankCheckCount_; }
    MacSync* sync() const { return sync_; }
    LinkedInMacModel* linkedIn() const { return linkedIn_; }
    MacReconnectModel* reconnect() const { return reconnect_; }
    // The opener of every hand-off link (calls, messages, mails) over the environment's desktop.
    HandoffOpener* handoffOpener() const { return handoffOpener_; }
    // The opener of web pages (the beta form, LinkedIn's export page) over the same desktop.
    WebPageOpener* webPages() const { return webPages_; }
    MacOrbitModel* orbit() const { return orbit_; }
    const std::shared_ptr<PairingStore>& pairingStore() const { return pairingStore_; }
    const HighWaterStore& store() const { return *store_; }
    const ThreadPinStore& pinStore() const { return *pinStore_; }
    const MacFirstStore& firstStore() const { return *firstStore_; }
    const std::filesystem::path& stateDir() const { return stateDir_; }
    const std::filesystem::path& workRoot() const { return workRoot_; }
    AppSettings& settings() const { return *env_.settings; }
    const MacFirstState& first() const { return first_; }
    const MacFirstReading& reading() const { return reading_; }
    int orbitReloads() const { return orbitReloads_; }
    bool composeFollowing() const { return composeFollowing_; }
    const std::shared_ptr<const MacComposeIndex>& composeIndex() const { return composeIndex_; }
    std::int64_t composeRevision() const { return composeRevision_; }
    // How many times the Composer's inputs took a new copy of every person row.
    std::int64_t composeRowChecks() const { return composeRowChecks_; }
    const MacLocalNames& localNames() const { return localNames_; }
    bool scanningThreads() const { return scanningThreads_; }
    bool loadingNames() const { return loadingNames_; }
    const std::optional<BookCounts>& book() const { return book_; }
    const std::optional<SyncSends>& bookSends() const { return bookSends_; }
    MacBookCountsCache& bookCache() const { return *bookCache_; }

    // Waits until the worker has run what was queued so far (tests, and quitting).
    // Waits for the worker's queued work and the Reconnect directory's join.
    void waitForWorker();

Q_SIGNALS:
    void startedChanged();
    void selectionChanged();
    void guideLevelChanged();
    void setupRowChanged();
    void showsWhatMovedChanged();
    void debugUnlockedChanged();
    void fdaChanged();
    void metricsUrlChanged();
    void contactsAccessChanged();
    void pairingChanged();
    void codeTextChanged();
    void codeErrorChanged();
    void phaseChanged();
    void lastSendChanged();
    void threadListChanged();
    void pendingLinkCodeChanged();
    void linkNoticeChanged();
    void pairFlowOpenChanged();
    void preparedChanged();
    void orbitChanged();
    void orbitReloadsChanged();
    void firstChanged();
    void readingChanged();
    void progressLineChanged();
    // An access refresh has been applied (refreshAccess() answers through it).
    void accessRefreshed();
    // `sharing` changed: a send started or ended.
    void sharingChanged();
    // The last read's facts changed (lastCounts, lastRowCount, lastSeconds, lastSources,
    // lastRankCheckCount).
    void lastReadChanged();
    void canSendChanged();
    void localNamesChanged();
    void bookChanged();
    void composeIndexChanged();
    void readAccessHelpRequested();
    // sourceTrouble() may have changed.
    void sourceTroubleChanged();
    void quitQuestionChanged();
    // The application may quit now: nothing would be lost, or the user said to quit anyway.
    void quitApproved();

private:
    QString selectionName() const { return QString::fromLatin1(rawValue(selection_).data()); }
    QString setupRowName() const { return QString::fromLatin1(rawValue(setupRow_).data()); }
    QStringList setupRowNames() const {
        QStringList names;
        for (NavSetupRow row : MacNav::setupRows(debugUnlocked_))
            names << QString::fromLatin1(rawValue(row).data());
        return names;
    }
    QString fdaName() const { return QString::fromStdString(FullDiskAccess::name(fda_)); }
    QString contactsAccessName() const;
    QString codeErrorText() const { return codeError_.value_or(QString()); }
    QString phaseName() const;
    QString progressLineText() const { return QString::fromStdString(progressLine_.value_or("")); }
    QString pendingLinkCodeText() const { return QString::fromStdString(pendingLinkCode_.value_or("")); }
    QString linkNoticeText() const { return linkNotice_.value_or(QString()); }

    // The access states, read on the worker: the model's probe and the sync controller's.
    struct AccessRead {
        FullDiskAccess::State fda = FullDiskAccess::State::missing;
        std::optional<FullDiskAccess::State> sync;
        // The source databases found there now: one that came or went since the last look is
        // read at once.
        MacSources located;
    };
    std::function<AccessRead()> accessReader() const;
    // Applies an access read here, then the last-send state from memory.
    void applyAccess(const AccessRead& read);
    // Start-up after the worker loaded what may block.
    struct Loaded {
        ThreadPins pins;
        std::optional<HighWater> mark;
        std::optional<LastSendSummary> summary;
    };
    void finishStartUp(Loaded loaded, bool wasInUseBefore, bool stateDirOverridden);
    // The pairing record as the keyring gave it at start-up; `unread`: the keyring gave no answer
    // (locked, none, a refusal), so the pairing may be there.
    void pairingRead(std::optional<PairingRecord> record, bool unread);
    // Start-up ends once the access is read (the sync then starts) and the pairing record is in.
    void startedIfAllIn();
    bool accessIn_ = false;
    bool pairingIn_ = false;
    bool wasInUseBefore_ = false;
    bool stateDirOverridden_ = false;
    void decideWhatMoved(bool wasInUseBefore, bool stateDirOverridden);
    void installSyncCallbacks();
    // What the Reconnect page model reaches through this model.
    void linkReconnect();
    // Whether the Reconnect page lists someone other than a LinkedIn-only connection: a person
    // only the orbit's rows can name.
    bool reconnectNamesPhonePeople() const;
    bool syncPaired() const { return sync_ && sync_->status().paired; }
    MacSources locatedSources() const;
    void saveFirst();
    // A pairing record took over: the same-salt rule, the mark, the prepared file.
    bool keepsSalt(const PairingRecord& record) const;
    // Drops the high-water mark here and its file on the worker.
    void forgetMark();
    // A pairing change: the prepared file goes, and so does "Reading…" of a read still running
    // (its result is dropped when it lands).
    void dropRead();
    // The pairing's record is gone (unpair, Pair again): the mark, the pairing shown, the read
    // and the link notice go, the phase is idle, and the last send and the orbit are read anew;
    // the LinkedIn matches made again from the people read then are the change's to report.
    void forgetPairing(MacSync::PairingChange change);
    // A LinkedIn refresh's matches were written, or were not: a pairing change waiting for them
    // says a refusal on the sync's problem line; a save takes such a line away.
    void matchesWritten(const LinkedInMatchesWritten& written);

    void setSelection(MacPage page);
    void setSetupRow(NavSetupRow row);
    void setDebugUnlocked(bool value);
    void setContactsAccess(MacContactsAccess value);
    void setPairing(std::optional<PairingRecord> record);
    void setCodeError(std::optional<QString> value);
    void setPendingLinkCode(std::optional<std::string> value);
    void setLinkNotice(std::optional<QString> value);
    void setLastSent(std::optional<Date> value, std::optional<LastSendSummary> summary);
    void setPrepared(std::shared_ptr<HeadStartRunner::Prepared> value);
    void setReading(const MacFirstReading& value);
    void setProgressLine(std::optional<std::string> value);
    void setSharing(std::shared_ptr<FileSender> value);
    void setLocalNames(MacLocalNames value);
    void setBook(std::optional<BookCounts> value, std::optional<SyncSends> sends);
    // The last book read failed: what it could count without its copies.
    struct BookUnread {
        std::optional<BookLinkedInCounts> linkedIn;
        bool operator==(const BookUnread&) const = default;
    };
    void setBookUnread(std::optional<BookUnread> value);
    // Re-sorts a prepared head start under new pins on the worker.
    void repinPrepared(const ThreadPins& pins);
    // The text of a failed read.
    std::string readFailureText(std::exception_ptr error) const;

    MacModelEnvironment env_;
    std::shared_ptr<MainThreadRelay> relay_;
    std::shared_ptr<BackgroundQueue> worker_;
    // Long reads of the local databases; joined when the model goes.
    WorkerPool readers_;
    // The reads the user waits for (the read of this computer for the phone, Home's first counts,
    // a pairing's key derivation): at the window's share, so that another busy program on the
    // machine does not take its cores first.
    WorkerPool sendReads_{WorkerPool::Share::window};

    // Home's part of retryFailedReads: the book read again where it fell short.
    void retryBookRead();

    bool started_ = false;
    MacSourceTrouble bookTrouble_;  // what the last book read could not read
    bool bookReadFailed_ = false;   // the last book read ended in an error
    bool bookReading_ = false;      // a book read is running
    bool bookRetryAsked_ = false;   // retryFailedReads was asked while it ran
    bool quitChecking_ = false;     // a requested quit's retry runs on the worker
    QString quitQuestion_;
    MacBuildInfo buildInfo_;
    MacPage selection_ = MacPage::home;
    NavSetupRow setupRow_ = MacNav::defaultSetupRow;
    std::optional<GuideLevel> guideLevel_;
    bool showsWhatMoved_ = false;
    bool debugUnlocked_ = false;
    FullDiskAccess::State fda_ = FullDiskAccess::State::missing;
    MacContactsAccess contactsAccess_ = MacContactsAccess::notAsked;
    std::optional<PairingRecord> pairing_;
    // The keyring gave no answer for the pairing record at start-up: a pairing may be there.
    bool pairingUnread_ = false;
    QString codeText_;
    std::optional<QString> codeError_;
    Phase phase_;
    std::optional<Date> lastSent_;
    std::optional<LastSendSummary> lastSummary_;
    std::optional<MacRead::Counts> lastCounts_;
    std::optional<std::int64_t> lastRowCount_;
    std::optional<double> lastSeconds_;
    std::optional<HeadStartBundle::Sources> lastSources_;
    std::optional<std::int64_t> lastRankCheckCount_;
    std::optional<std::string> progressLine_;
    std::shared_ptr<FileSender> fileSender_;
    std::shared_ptr<FileSender> sharing_;
    std::optional<std::filesystem::path> metricsUrl_;
    MacThreadList threadList_;
    bool threadsScanned_ = false;
    std::optional<std::string> pendingLinkCode_;
    std::optional<QString> linkNotice_;
    std::shared_ptr<HeadStartRunner::Prepared> prepared_;
    int orbitReloads_ = 0;
    QTimer* orbitReload_ = nullptr;
    PairingRematch pairingRematch_;
    std::shared_ptr<const MacComposeIndex> composeIndex_;
    bool composeFollowing_ = false;
    // The Composer's inputs last handed to its build: the person rows, and the rest (its rows
    // left empty).
    std::shared_ptr<const MacSharedRows> composeRows_ = MacSharedRows::of(nullptr);
    std::shared_ptr<const MacComposeInputs> composeWanted_ = std::make_shared<const MacComposeInputs>();
    std::int64_t composeRevision_ = 0;
    bool composeCheckQueued_ = false;
    // The orbit's people revision when the Composer's inputs were last compared, and whether
    // its placing signal is followed.
    std::optional<std::uint64_t> composePeopleRevision_;
    std::int64_t composeRowChecks_ = 0;
    bool followingPlacing_ = false;
    MacLocalNames localNames_;
    bool scanningThreads_ = false;
    bool loadingNames_ = false;
    std::optional<BookCounts> book_;
    std::optional<BookUnread> bookUnread_;  // the last book read failed; none: it did not
    std::optional<SyncSends> bookSends_;
    std::shared_ptr<MacBookCountsCache> bookCache_ = std::make_shared<MacBookCountsCache>();
    // The latest book-counts refresh; an older one's result is dropped.
    std::uint64_t bookTask_ = 0;
    // The newest book refresh that set the book's LinkedIn figures, from the pool.
    struct BookLinkedInSet {
        std::mutex lock;
        std::uint64_t task = 0;
    };
    std::shared_ptr<BookLinkedInSet> bookLinkedInSet_ = std::make_shared<BookLinkedInSet>();
    // The latest re-pin of a prepared head start.
    std::uint64_t repinTask_ = 0;
    // The latest pin toggle; an older one's answer from the pins file is dropped.
    std::uint64_t pinTask_ = 0;
    bool starNotSaved_ = false;
    std::optional<SaveFailure> starFailure_;
    // "high-water.json" and "last-send.json" as this model last wrote or read them: the model is
    // their only writer, so the window reads them from here and writes them on the worker.
    std::optional<HighWater> mark_;
    std::optional<LastSendSummary> keptSummary_;
    struct JoinCache {
        std::string token;
        std::optional<std::int64_t> only;
        std::shared_ptr<const MacJoinReport> report;
    };
    mutable std::optional<JoinCache> joinCache_;
    MacFirstState first_;
    MacFirstReading reading_;
    bool pairFlowOpen_ = false;

    std::filesystem::path stateDir_;
    std::filesystem::path workRoot_;
    std::optional<HighWaterStore> store_;
    std::optional<ThreadPinStore> pinStore_;
    std::optional<MacFirstStore> firstStore_;
    std::shared_ptr<PairingStore> pairingStore_;
    std::optional<std::filesystem::path> sourceRoot_;
    std::function<FullDiskAccess::State()> probe_;

    MacSync* sync_ = nullptr;
    LinkedInMacModel* linkedIn_ = nullptr;
    MacReconnectModel* reconnect_ = nullptr;
    HandoffOpener* handoffOpener_ = nullptr;
    WebPageOpener* webPages_ = nullptr;
    MacOrbitModel* orbit_ = nullptr;
};

}  // namespace plimsy
