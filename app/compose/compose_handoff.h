// The one object that hands a Composer message to the desktop's text-message application: the
// "sms:" link of the recipients with the text as its body, started through the desktop's
// default handler with the link as its one argument (never a shell). When no handler takes it,
// or starting fails, the text goes on the clipboard instead.
//
// While a message is open elsewhere it watches for how it ended. Other applications' windows
// cannot be seen here, so it reads this application's own activity: going inactive means the
// message is showing, becoming active again means it is gone; never inactive and active for
// 8 s also counts as gone. Gone for 2.0 s without a report is "no answer", and the user is
// asked whether it went. A new hand-off ends the earlier one with "not sent".
//
// GUI thread only. The desktop is asked, and the application started, on a worker of its own.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/background_queue.h"
#include "app/core/main_thread_relay.h"
#include "signals/compose/panel_watch.h"
#include "signals/compose/send_queue.h"

namespace plimsy {

class DesktopApps;

// What the hand-off reaches the desktop through; tests hand in fakes.
struct ComposeHandoffPorts {
    using Clock = MacComposePanelWatch::Clock;

    // Asked on the hand-off's worker only, one call at a time; must outlive the hand-off.
    DesktopApps* desktop = nullptr;
    // Puts a text on the clipboard.
    std::function<void(const QString&)> copy;
    // Whether this application is the active one.
    std::function<bool()> isActive;
    std::function<Clock::time_point()> now;
    int lookIntervalMs = 500;

    // The desktop's clipboard, the application's state and the steady clock; the application's
    // state changes are followed too.
    static ComposeHandoffPorts standard(DesktopApps& desktop);
};

class ComposeHandoff : public QObject {
    Q_OBJECT
    // The developer section's line of counters.
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY countsChanged)

public:
    using Door = std::function<void(MacComposeDoor)>;
    using Finished = std::function<void(MacComposeOutcome)>;

    // A message never seen going away is taken as gone after this long while active.
    static constexpr std::chrono::seconds neverSeen{8};

    // Follows the application's activity when `followsApplication` (the standard ports do).
    ComposeHandoff(ComposeHandoffPorts ports, bool followsApplication, QObject* parent = nullptr);
    ~ComposeHandoff() override;

    // The application's one hand-off, over the desktop's applications; made on first use and
    // owned by the application object.
    static ComposeHandoff& shared();

    // Opens the message. `door` is told, on this thread, how it reached the user: `opened`, or
    // `copied` (the text is on the clipboard, and `finished` is never called). After `opened`,
    // `finished` is called at most once with sent, notSent or noAnswer. An earlier message still
    // watched is first ended with notSent.
    void open(const std::vector<std::string>& recipients, const std::string& body, Door door,
              Finished finished);

    // The link opened for the recipients and text: "sms:" and the addresses joined by ",", with
    // the text as a percent-encoded "body" ("sms:+15551234567,ann@example.com?body=Hi").
    // Empty when no link can be written.
    static std::string link(const std::vector<std::string>& recipients, const std::string& body);

    // One look at the application's activity (the timer's, and the activity change's).
    void look();
    // The application's activity changed.
    void activityChanged() { look(); }

    const MacComposeCallbackCounts& counts() const { return counts_; }
    QString countsLine() const;
    bool watching() const { return watch_.waiting; }
    // Waits for the worker (tests).
    void waitForWorker() { worker_.waitForDone(); }

Q_SIGNALS:
    void countsChanged();

private:
    void startWatching(Finished finished);
    void stopWatching();
    void finish(MacComposeOutcome outcome);

    ComposeHandoffPorts ports_;
    MacComposeCallbackCounts counts_;
    Finished finished_;
    MacComposePanelWatch watch_;
    bool panelSeen_ = false;
    ComposeHandoffPorts::Clock::time_point openedAt_{};
    std::uint64_t ticket_ = 0;  // the latest open
    QTimer lookTimer_;
    std::shared_ptr<MainThreadRelay> relay_ = std::make_shared<MainThreadRelay>(this);
    BackgroundQueue worker_;
};

}  // namespace plimsy
