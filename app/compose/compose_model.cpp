/*
 * Holds the Composer's session and turns its steps into hand-offs, toasts and a countdown. send(),
 * sendSeparately() and openNext() take a record from the session and give it to hand(). The door
 * comes back to doorArrived() and the outcome to finished(), which may start the ticker; tick()
 * then opens the next queued message by the same path. ticket_ and handing_ decide which callbacks
 * still count, and mutate() announces a session change after it is made.
 */
#include "app/compose/compose_model.h"

#include <QPointer>

#include "app/compose/compose_handoff.h"

namespace plimsy {

ComposeModel::ComposeModel(Handoff handoff, Timing timing, QObject* parent)
    : QObject(parent), handoff_(std::move(handoff)) {
    ticker_.setInterval(timing.tickMs);
    connect(&ticker_, &QTimer::timeout, this, &ComposeModel::tick);
    toastClear_.setSingleShot(true);
    toastClear_.setInterval(timing.toastMs);
    connect(&toastClear_, &QTimer::timeout, this, [this] { setToast(std::nullopt); });
}

ComposeModel::Handoff ComposeModel::through(ComposeHandoff& handoff) {
    QPointer<ComposeHandoff> weak(&handoff);
    return [weak](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                  std::function<void(MacComposeOutcome)> finished) {
        if (!weak) return;
        weak->open(record.recipients, record.body, std::move(door), std::move(finished));
    };
}

void ComposeModel::setDraft(MacComposeDraft draft) {
    mutate([&](MacComposeSession& session) { session.draft = std::move(draft); });
}

void ComposeModel::editDraft(const std::function<void(MacComposeDraft&)>& edit) {
    MacComposeDraft copy = session_.draft;
    edit(copy);
    setDraft(std::move(copy));
}

void ComposeModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    Q_EMIT queryChanged();
}

void ComposeModel::setPickOpen(const QSet<QString>& open) {
    if (open == pickOpen_) return;
    pickOpen_ = open;
    Q_EMIT pickOpenChanged();
}

void ComposeModel::togglePick(const QString& targetID) {
    QSet<QString> open = pickOpen_;
    // QSet::remove returns whether the id was there, so an open list is closed by the test itself
    // and a closed one is inserted.
    if (!open.remove(targetID)) open.insert(targetID);
    setPickOpen(open);
}

bool ComposeModel::canOpenNext() const {
    const auto& queue = session_.queue();
    return !handing_ && queue && !queue->isWaitingForMessages() && !queue->isAsking();
}

bool ComposeModel::instantAct(const ActDoor::Key& key, const std::function<void()>& act) {
    // The ticket lives until this function returns, so the act runs while its key is held; without
    // a ticket the act is not run.
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter(key);
    if (!ticket) return false;
    act();
    return true;
}

// Sending is the hand-off's act (hand); the queue's answers and the draft's ends are acts on the
// one draft the Composer holds.
void ComposeModel::send() {
    if (!canSend()) return;
    // The session can still give no record, and then nothing is handed over; sessionChanged has
    // gone out either way.
    if (auto record = mutate([](MacComposeSession& session) { return session.send(); })) hand(*record);
}

void ComposeModel::sendSeparately() {
    if (!canSendSeparately()) return;
    if (auto record = mutate([](MacComposeSession& session) { return session.sendSeparately(); }))
        hand(*record);
}

void ComposeModel::skip() {
    instantAct({"compose.skip", "queue"},
               [this] { mutate([](MacComposeSession& session) { session.skip(); }); });
}
void ComposeModel::stop() {
    instantAct({"compose.stop", "queue"},
               [this] { mutate([](MacComposeSession& session) { session.stop(); }); });
}
void ComposeModel::done() {
    instantAct({"compose.done", "draft"},
               [this] { mutate([](MacComposeSession& session) { session.done(); }); });
}
void ComposeModel::keepDraft() {
    instantAct({"compose.keepDraft", "draft"},
               [this] { mutate([](MacComposeSession& session) { session.keepDraft(); }); });
}

void ComposeModel::hand(const MacComposeHandoff& handoff) {
    std::string recipients;
    // Joined in the order given, so the same people in another order make another key: "a,b" is
    // not "b,a".
    for (const std::string& each : handoff.recipients) recipients += (recipients.empty() ? "" : ",") + each;
    std::optional<ActDoor::Ticket> act = ActDoor::shared().enter("handoff.compose", recipients);
    if (!act) return;
    // Kept in a member because the act outlasts this call; doorArrived() releases it.
    handed_ = std::move(act);
    // The new ticket, the flag and the emptied early_ must be in place before handoff_ runs: a
    // door told inside that call is dropped unless handing_ is set and the ticket matches.
    const std::uint64_t ticket = ++ticket_;
    handing_ = true;
    early_.reset();
    Q_EMIT sessionChanged();  // busy until the door comes
    QPointer<ComposeModel> weak(this);
    // The door may come back inside this call or later; until it does, outcomes wait in early_.
    handoff_(
        handoff,
        [weak, ticket](MacComposeDoor door) {
            if (weak) weak->doorArrived(ticket, door);
        },
        [weak, ticket](MacComposeOutcome outcome) {
            if (weak) weak->finished(ticket, outcome);
        });
}

void ComposeModel::doorArrived(std::uint64_t ticket, MacComposeDoor door) {
    // handing_ also drops a second door for the same hand-off, since the first one has cleared it.
    if (ticket != ticket_ || !handing_) return;
    // Cleared before the session is told, so observers of sessionChanged read canSend() without
    // the block, and the finished() call below applies the waiting outcome instead of storing it
    // again.
    handing_ = false;
    handed_.reset();  // handed over: the same message may be asked for again
    showToast(mutate([door](MacComposeSession& session) { return session.handedOff(door); }));
    if (early_) {
        const MacComposeOutcome outcome = *early_;
        early_.reset();
        finished(ticket, outcome);
    }
}

void ComposeModel::finished(std::uint64_t ticket, MacComposeOutcome outcome) {
    if (ticket != ticket_) return;
    if (handing_) {
        early_ = outcome;  // the last one wins
        return;
    }
    showToast(mutate([outcome](MacComposeSession& session) { return session.answer(outcome); }));
    startTicker();
}

void ComposeModel::confirm(bool sent) {
    instantAct({"compose.confirm", "queue"}, [this, sent] {
        mutate([sent](MacComposeSession& session) { session.confirm(sent); });
        startTicker();
    });
}

void ComposeModel::pauseAutoNext() {
    mutate([](MacComposeSession& session) { session.pauseAutoNext(); });
    ticker_.stop();
}

void ComposeModel::resumeAutoNext() {
    mutate([](MacComposeSession& session) { session.resumeAutoNext(); });
    startTicker();
}

void ComposeModel::addPeople(const std::vector<MacComposePerson>& people) {
    mutate([&people](MacComposeSession& session) { session.draft.addPeople(people); });
}

void ComposeModel::add(const MacComposeTarget& target) {
    mutate([&target](MacComposeSession& session) {
        // toggle() would take out a target that is already in the draft, hence the check first.
        if (!session.draft.isAdded(target)) session.draft.toggle(target);
    });
}

void ComposeModel::openNext() {
    // Asked before the session moves on: another hand-off now would raise ticket_, and the door of
    // the message still being handed over would be dropped.
    if (handing_) return;
    if (auto record = session_.openNext()) hand(*record);
}

void ComposeModel::startTicker() {
    // Starting a running QTimer begins its interval again, which would push the next countdown
    // step back.
    if (!session_.autoNext().count || ticker_.isActive()) return;
    ticker_.start();
}

void ComposeModel::tick() {
    const bool openNow = mutate([](MacComposeSession& session) { return session.autoNextTick(); });
    if (openNow) {
        // Stopped before the next message opens; finished() or confirm() starts it again if the
        // session then has a count.
        ticker_.stop();
        openNext();
    } else if (!session_.autoNext().count) {
        // skip(), stop() and done() leave the ticker alone, so a countdown that ended with them is
        // noticed here, at the next tick.
        ticker_.stop();
    }
}

void ComposeModel::showToast(const QString& line) {
    setToast(line);
    toastClear_.start();  // a new toast gets its full time
}

void ComposeModel::showToast(const std::optional<std::string>& line) {
    // No line leaves a toast already showing in place, with its time still running.
    if (line) showToast(QString::fromStdString(*line));
}

void ComposeModel::setToast(std::optional<QString> line) {
    // Each line given is a new saying, the same words again too; none only takes it away.
    if (!line && !toast_) return;
    // Clearing keeps the number: after two toasts toastSerial() is 2, reads 0 once the toast is
    // gone, and is 3 for the next one.
    if (line) ++toastSerial_;
    toast_ = std::move(line);
    Q_EMIT toastChanged();
}

}  // namespace plimsy
