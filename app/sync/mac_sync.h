// The sync controller: runs the Wi-Fi server in front of the Mac sync host, takes the pairing
// code typed on the Mac, turns every server event into a status field or a one-line outcome,
// keeps the latest status for every page, notes Full Disk Access, and switches opening at login.
//
// Lives on the window's thread. Every host call that may block (the secrets behind the
// secret service, the state files) runs on the controller's own worker; server events and host
// callbacks arrive on other threads and reach the controller only through its relay.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/core/background_queue.h"
#include "app/core/latest_write.h"
#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "app/settings/app_settings.h"
#include "app/sync/held_change_note.h"
#include "local-sync/sync_server.h"
#include "people/base/date.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/shell/save_failure.h"
#include "signals/synchost/mac_sync_freshness.h"
#include "signals/synchost/mac_sync_onboarding.h"
#include "signals/synchost/mac_sync_status.h"

class QTimer;

namespace plimsy {

class MacSyncHost;
class OpenAtLogin;
class SecretStore;

class MacSync : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(int port READ portNumber NOTIFY portChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    Q_PROPERTY(QString lastSession READ lastSessionText NOTIFY lastSessionChanged)
    Q_PROPERTY(int sessions READ sessions NOTIFY sessionsChanged)
    Q_PROPERTY(QDateTime tick READ tickTime NOTIFY tickChanged)
    Q_PROPERTY(QString access READ accessWord NOTIFY accessChanged)
    Q_PROPERTY(bool paired READ paired NOTIFY statusChanged)
    Q_PROPERTY(bool accessPrompt READ accessPrompt NOTIFY statusChanged)
    Q_PROPERTY(bool openAtLogin READ openAtLogin NOTIFY openAtLoginChanged)
    // A call has waited on the keyring for a second (its lookup, or the user's unlock): "Waiting for the
    // keyring…", with Cancel (cancelKeyringWait).
    Q_PROPERTY(bool keyringWaiting READ keyringWaiting NOTIFY keyringWaitingChanged)
    Q_PROPERTY(QString keyringWaitLine READ keyringWaitLine NOTIFY keyringWaitingChanged)

public:
    using AccessProbe = std::function<FullDiskAccess::State()>;
    using Clock = std::function<Date()>;
    // Makes the server for a service name and the host; the application's advertises itself
    // on the local network, tests may hand out a loopback one.
    using ServerFactory = std::function<std::shared_ptr<SyncServer>(const std::string& name,
                                                                    std::shared_ptr<MacSyncHost> host)>;

    static constexpr const char* fallbackServiceName = "Plimsy for Mac";
    static constexpr double codeRefreshDelaySeconds = 20.3;

    inline static const QString couldNotStart = QStringLiteral("Sync could not start on this Mac.");
    inline static const QString stoppedText =
        QStringLiteral("Sync stopped on this Mac. Quit and reopen Plimsy for Mac.");
    inline static const QString loginRefused = QStringLiteral(
        "macOS did not allow Plimsy for Mac to open at login. Allow it in System Settings \u203A General "
        "\u203A "
        "Login Items.");
    // The problem line once the host has set an unreadable mirror file aside under `name`.
    static QString mirrorSetAsideLine(const std::string& name);
    // The problem line at a start where the settings file could not be read and was kept as `name`.
    static QString settingsSetAsideLine(const std::string& name);
    // The problem line at a start where the settings file could not be read nor set aside, and
    // was left as it was at `file`.
    static QString settingsLeftInPlaceLine(const std::filesystem::path& file);
    // The problem line while the mirror cannot be written into the state folder (the status's
    // `mirrorNotSavedIn`): the folder and the cause of the refusal, as a refused edit says them,
    // and that the change not yet written is kept only while one is.
    static QString mirrorNotSavedLine(const MacSyncStatus& status);
    // The problem line at a start after a run that ended with a change held only in memory.
    static QString changeLostAtLastQuitLine(const std::string& folder);
    // The setting in which earlier versions noted the state folder while a change was held only
    // in memory: read once, at the start after such a version, as the note's lost change.
    static constexpr const char* heldChangeKey = "PlimsyMacChangeHeldIn";
    // The file of the state folder that notes a held change (HeldChangeNote).
    static constexpr const char* heldChangeFile = "held-change.note";
    inline static const QString unpairFailed =
        QStringLiteral("Unpairing did not work: this Mac still holds the iPhone's sync keys. Try again.");
    inline static const QString unpairRecordFailed =
        QStringLiteral("Unpairing did not work: this Mac still holds its pairing. Try again.");
    // The problem line when a session of an unpaired Mac (a phone pairing) ended in an error: it
    // opens with these words, then says why.
    inline static const QString pairingNotDone = QString::fromLatin1(MacSyncCopy::pairingNotDone);
    static QString pairingNotDoneLine(const std::string& text);
    inline static const QString pairAgainFailed =
        QStringLiteral("Pair again did not work: this Mac still holds its pairing. Try again.");
    // A pairing change that went through: Pair again, or an unpairing.
    enum class PairingChange { pairAgain, unpair };
    // The problem line when a pairing change went through but the LinkedIn matches worked out
    // again after it could not be saved: it opens with these words, then says the folder and why.
    inline static const QString pairAgainMatchesNotSaved = QStringLiteral(
        "This Mac's pairing is cleared, but the LinkedIn matches could not be brought up to date, so "
        "the LinkedIn page shows them as they were until Plimsy for Mac reads your people again.");
    inline static const QString unpairMatchesNotSaved = QStringLiteral(
        "This Mac is unpaired, but the LinkedIn matches could not be brought up to date without the "
        "pairing, so the LinkedIn page shows them as they were until Plimsy for Mac reads your people "
        "again.");

    // `worker` runs the host calls; shared with the owner so that its jobs and the controller's
    // run in one order. Without one the controller makes its own.
    MacSync(std::shared_ptr<MacSyncHost> host, AccessProbe accessProbe,
            std::shared_ptr<BackgroundQueue> worker = nullptr, QObject* parent = nullptr);
    ~MacSync() override;

    // The desktop's keyring behind the pairings' stores: each wait of it for the user's unlock is
    // said here until it ends, and a quit (the application's aboutToQuit, or this controller
    // going) ends every wait and refuses later ones. Set once, before the keyring is used.
    void watchKeyring(std::shared_ptr<SecretStore> keyring);
    bool keyringWaiting() const { return keyringWaits_ > 0; }
    QString keyringWaitLine() const;
    // Ends the waits for the keyring's unlock that run now: each act waiting says it was not done.
    Q_INVOKABLE void cancelKeyringWait();
    // The same, and no call waits for it any more: for the quit.
    void refuseKeyringWaits();

    // Collaborators, set before start().
    void setServerFactory(ServerFactory factory) { serverFactory_ = std::move(factory); }
    void setOpenAtLoginEntry(std::shared_ptr<OpenAtLogin> entry);
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Where the status is written for inspection, off the window's thread and the latest only.
    void setStatusFile(std::optional<std::filesystem::path> file);
    // Where the held change is noted, in room taken while the folder could be written, so that
    // a run that ends without the quit question (SIGTERM, a logout) leaves it for the next start
    // even on a full disk. A change the last run lost is said at once as the problem line and as
    // lostChangeLine(), until dismissed. `settings`: where earlier versions noted it; a settings
    // file that could not be read at this start is said as the problem line, below a lost change.
    void setHeldChangeNote(std::shared_ptr<HeldChangeNote> note,
                           const std::shared_ptr<AppSettings>& settings);
    // The line for a change the last run lost, until dismissed; empty: none.
    QString lostChangeLine() const { return lostChangeLine_.value_or(QString()); }
    void dismissLostChange();
    // No change held in memory is to be noted any more (the user chose to quit without it); on
    // the worker, before its later jobs.
    void forgetHeldChange();

    // Callbacks of the owner, called on the window's thread.
    std::function<void(const SyncSecrets&)> onPaired;
    std::function<void(const std::set<std::int64_t>&)> onPins;
    std::function<void()> onSynced;
    std::function<void()> onPulled;
    // Once, when the host's writes of the mirror into the state folder `folder` begin to fail.
    std::function<void(const std::string& folder)> onMirrorNotSaved;
    // Once, when those writes succeed again: the changes they refused are on disk.
    std::function<void()> onMirrorSaved;
    std::function<void(FullDiskAccess::State)> onAccessChanged;
    std::function<bool()> accessDeclined = [] { return false; };

    // Points the host's status and pins callbacks at this controller.
    void attachHostCallbacks();

    // Starts the server when the host should listen, and the warm-up when paired.
    void start();
    // Hands the code to the host on the worker; when taken, makes sure the server runs and
    // refreshes again 20.3 s later. Always refreshes. Whether the host takes it, known here
    // at once (the host takes every code it can pair with).
    bool setCode(const QString& text);
    // Re-reads the status and access on the worker, then applies them here.
    void refresh();
    void startServer();
    void handle(const SyncServer::Event& event);
    // Stops and drops the server.
    void stop();
    void noteAccess(FullDiskAccess::State state);
    // Writes or removes the login entry on the worker, then sets the problem line and refreshes.
    void setOpenAtLogin(bool on);
    // Has the next sync read the local databases in full; the host's files change on the worker.
    void readEverythingAgain();
    // Drops the pairing code that waits for the phone; the server stops unless the host still
    // has a reason to listen (a pairing, or a recent unpairing to answer). The host reports the
    // change, so the status refreshes.
    void cancelCode();
    // After an unpair: when the sync keys or the pairing record stayed, the problem line says
    // so; once both are gone, that line goes.
    // `why` and `answer`: the keyring's error, said after the line (keyringRefusedLine);
    // `folderRefused`: the state folder's refusal of the unpairing (the keys stayed), said with the
    // folder and cause.
    void noteUnpair(bool keysForgotten, bool recordCleared = true, const std::string& why = {},
                    MacKeyringAnswer answer = MacKeyringAnswer::refused,
                    const std::optional<SaveFailure>& folderRefused = std::nullopt);
    // After "Pair again": when the pairing record stayed, the problem line says so; once it is
    // gone, that line goes.
    void notePairAgain(bool recordForgotten, const std::string& why, MacKeyringAnswer answer);
    // After a pairing change went through, the LinkedIn matches worked out again after it were
    // refused by the state folder: the problem line says what stays, the folder and why.
    void noteMatchesNotSaved(PairingChange change, const SaveFailure& refused);
    // The LinkedIn matches were saved since: a line saying they were not goes.
    void noteMatchesSaved();
    // `line`, then what the keyring answered: a refusal `why` (a SecretStoreError's text) in its
    // own words, "… The keyring (Secret Service) refused the change (Cannot create an item in a
    // locked collection)."; a keyring left locked or not answering in the words said of those
    // everywhere; `line` alone without an error.
    static QString keyringRefusedLine(const QString& line, const std::string& why, MacKeyringAnswer answer);
    void writeStatusFile();

    // Any thread: refresh here / hand the pins to onPins here.
    void hostStatusChanged();
    void hostPinsChanged(const std::set<std::int64_t>& pins);

    // The outcome line of a session; the plain text of a refusal.
    // `keyringWords`: what the keyring answered (MacSyncCopy::keyringLine), said after a "busy"
    // refusal; the locked keyring's words when empty.
    static QString outcomeLine(const SyncHostSession::Outcome& outcome, double seconds, std::int64_t bytesIn,
                               std::int64_t bytesOut, const std::string& keyringWords = {});
    static QString sessionErrorLine(const std::string& text);
    // A refusal the Mac sent, in the user's words.
    static QString refusalLine(const SyncRefusal& refusal, const std::string& keyringWords = {});

    const std::shared_ptr<MacSyncHost>& host() const { return host_; }
    const MacSyncStatus& status() const { return status_; }
    bool listening() const { return listening_; }
    std::optional<std::uint16_t> port() const { return port_; }
    const std::optional<QString>& problem() const { return problem_; }
    const std::optional<QString>& lastSession() const { return lastSession_; }
    // The last session ended in an error (its line is `lastSession`), not in a sync or a pairing.
    bool lastPullFailed() const { return lastPullFailed_; }
    int sessions() const { return sessions_; }
    Date tick() const { return tick_; }
    FullDiskAccess::State access() const { return access_; }
    const AccessProbe& accessProbe() const { return accessProbe_; }
    bool paired() const { return status_.paired; }
    bool accessPrompt() const;
    bool openAtLogin() const { return openAtLogin_; }
    bool hasServer() const { return server_ != nullptr; }
    bool hasWaitTask() const { return waitTimer_ != nullptr; }
    const std::shared_ptr<SyncServer>& server() const { return server_; }
    MacSyncOnboarding onboarding(FullDiskAccess::State access, bool declined) const;

    // Waits until the worker has run what was queued so far (tests, and quitting).
    void waitForWorker() { worker_->waitForDone(); }
    // Waits, at most `seconds`, for a running phone session to end.
    void waitForSession(double seconds) const;

Q_SIGNALS:
    void keyringWaitingChanged();
    void statusChanged();
    void listeningChanged();
    void portChanged();
    void problemChanged();
    void lastSessionChanged();
    void sessionsChanged();
    void tickChanged();
    void accessChanged();
    void openAtLoginChanged();
    // A refresh has been applied (after the worker answered).
    void refreshed();
    void lostChangeChanged();

private:
    std::shared_ptr<HeldChangeNote> heldChangeNote_;
    std::optional<QString> lostChangeLine_;  // said at this start for a change the last run lost
    int portNumber() const { return port_ ? *port_ : -1; }
    QString problemText() const { return problem_.value_or(QString()); }
    QString lastSessionText() const { return lastSession_.value_or(QString()); }
    QDateTime tickTime() const;
    QString accessWord() const;

    void setListening(bool value);
    void setPort(std::optional<std::uint16_t> value);
    void setProblem(std::optional<QString> value);
    void setLastSession(std::optional<QString> value);
    void setSessions(int value);
    void setAccessValue(FullDiskAccess::State value);
    // `openAtLogin`: whether the login entry is there; nothing without an entry to look at.
    void applyRefresh(const MacSyncStatus& status, FullDiskAccess::State access,
                      std::optional<bool> openAtLogin);
    void startWarmUp();
    std::string serviceName() const;

    std::shared_ptr<MacSyncHost> host_;
    AccessProbe accessProbe_;
    Clock clock_;
    ServerFactory serverFactory_;
    std::shared_ptr<OpenAtLogin> loginEntry_;
    std::unique_ptr<LatestWrite> statusFile_;
    // A status read is queued on the worker and has not started.
    std::shared_ptr<std::atomic<bool>> refreshQueued_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<MainThreadRelay> relay_;

    MacSyncStatus status_;
    bool listening_ = false;
    std::optional<std::uint16_t> port_;
    // Whether the problem line says an unpair or a Pair again left the pairing as it was.
    bool saysPairingLeftAsItWas() const;
    std::optional<QString> problem_;
    std::optional<QString> lastSession_;
    bool lastPullFailed_ = false;
    int sessions_ = 0;
    Date tick_;
    FullDiskAccess::State access_ = FullDiskAccess::State::granted;
    bool openAtLogin_ = false;
    QTimer* waitTimer_ = nullptr;
    bool warmStarted_ = false;
    std::shared_ptr<SyncServer> server_;
    // The paired flag, revision and availabilities the last refresh saw.
    MacSyncFreshnessWatch freshness_;

    std::shared_ptr<SecretStore> keyring_;
    int keyringWaits_ = 0;  // calls waiting for the keyring's unlock now

    std::shared_ptr<BackgroundQueue> worker_;
    // The warm-up's thread; joined when the controller goes.
    WorkerPool warmUp_;
};

}  // namespace plimsy
