// The Composer page's model, one per main window: the sending state as one value (the draft,
// the queue or single hand-off, the countdown and the sheet's note), the search text, the open
// member lists and the toast. It is the only place a message is handed to the desktop: every
// hand-off goes through hand(), which records the door first and applies an outcome that
// arrived meanwhile after it. While a hand-off's door is still on its way nothing else is sent
// or opened, and the door and outcomes of an earlier hand-off are dropped. It runs the countdown that opens
// the next queued message (a tick every half second) and clears the toast after four seconds.
//
// GUI thread only. Callbacks and timers find the model gone and do nothing after it goes.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/core/act_door.h"
#include "signals/compose/compose_session.h"

namespace plimsy {

class ComposeHandoff;

class ComposeModel : public QObject {
    Q_OBJECT

public:
    // Hands one record to the desktop: tells `door` how it reached the user (now or later, on
    // this thread), then `finished` at most once with how it ended.
    using Handoff = std::function<void(const MacComposeHandoff&, std::function<void(MacComposeDoor)> door,
                                       std::function<void(MacComposeOutcome)> finished)>;
    struct Timing {
        int tickMs = 500;    // between countdown steps
        int toastMs = 4000;  // how long a toast stays
    };

    ComposeModel(Handoff handoff, Timing timing, QObject* parent = nullptr);
    // The hand-off function that opens through `handoff`, which must outlive the model.
    static Handoff through(ComposeHandoff& handoff);

    const MacComposeSession& session() const { return session_; }
    const MacComposeDraft& draft() const { return session_.draft; }
    // Replaces the draft; observers of the session are told once, changed or not.
    void setDraft(MacComposeDraft draft);
    // Applies one change to a copy of the draft and writes it back.
    void editDraft(const std::function<void(MacComposeDraft&)>& edit);

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    const QSet<QString>& pickOpen() const { return pickOpen_; }
    void setPickOpen(const QSet<QString>& open);
    // Opens a target's member list, or closes it when open.
    void togglePick(const QString& targetID);
    const std::optional<QString>& toast() const { return toast_; }
    // The toast's saying: it rises with each toast said, the same words said again too; 0: none.
    int toastSerial() const { return toast_ ? toastSerial_ : 0; }

    // What the session allows, and no hand-off's door still on its way.
    bool canSend() const { return !handing_ && session_.canSend(); }
    bool canSendSeparately() const { return !handing_ && session_.canSendSeparately(); }
    // A queue that is neither waiting on Messages nor asking.
    bool canOpenNext() const;

    // Each does nothing while its can... above is false.
    void send();
    void sendSeparately();
    void skip();
    void stop();
    void done();
    void keepDraft();
    // The hand-off is an act at the door (app/core/act_door.h), "handoff.compose" on its
    // recipients, held until its door is told: the same message asked for again while it is
    // being handed over does nothing. Every other act of the Composer enters as it is made.
    void hand(const MacComposeHandoff& handoff);
    void confirm(bool sent);
    void pauseAutoNext();
    void resumeAutoNext();
    void addPeople(const std::vector<MacComposePerson>& people);
    // Adds the target unless the draft has it; never removes.
    void add(const MacComposeTarget& target);
    // The queue's next message, when it is up and nothing is open or asking.
    void openNext();
    void showToast(const QString& line);

    // Makes an act that is over once it returns, at the door: counted there, and nothing while
    // the same act is outstanding (it never is, unless asked from inside another act).
    static bool instantAct(const ActDoor::Key& key, const std::function<void()>& act);

    bool tickerRunning() const { return ticker_.isActive(); }
    bool handing() const { return handing_; }

Q_SIGNALS:
    void sessionChanged();
    void queryChanged();
    void pickOpenChanged();
    void toastChanged();

private:
    template <typename Change>
    auto mutate(Change change) {
        if constexpr (std::is_void_v<decltype(change(session_))>) {
            change(session_);
            Q_EMIT sessionChanged();
        } else {
            auto result = change(session_);
            Q_EMIT sessionChanged();
            return result;
        }
    }
    void doorArrived(std::uint64_t ticket, MacComposeDoor door);
    void finished(std::uint64_t ticket, MacComposeOutcome outcome);
    void startTicker();
    void tick();
    void setToast(std::optional<QString> line);
    void showToast(const std::optional<std::string>& line);

    MacComposeSession session_;
    QString query_;
    QSet<QString> pickOpen_;
    std::optional<QString> toast_;
    int toastSerial_ = 0;
    Handoff handoff_;
    // The latest hand-off; callbacks of an earlier one find another ticket and do nothing.
    std::uint64_t ticket_ = 0;
    bool handing_ = false;                    // the latest hand-off's door is on its way
    std::optional<MacComposeOutcome> early_;  // its outcome that came before the door
    std::optional<ActDoor::Ticket> handed_;   // the latest hand-off's act, until its door comes
    QTimer ticker_;
    QTimer toastClear_;
};

}  // namespace plimsy
