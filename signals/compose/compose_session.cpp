/*
 * Takes a draft through sending, either as a single hand-off or as a queue. A draft that comes to
 * one message yields its record at once; otherwise a queue is set up and openNext() gives out its
 * records. For each record the door is reported first, then the outcome, then the user's answer if
 * a question is left open, and at each of these steps a single hand-off is dealt with before the
 * queue. The countdown starts again when a queued message went out and another is up, and is
 * dropped on other turns.
 */
#include "signals/compose/compose_session.h"

#include "signals/compose/compose_copy.h"

namespace plimsy {

// A pause outlasts the message: while paused no new count starts here, and resume() is what lifts
// it.
void MacAutoNext::sent(bool nextIsUp) {
    if (nextIsUp && !paused) {
        count = from;
    } else {
        count.reset();
    }
}

bool MacAutoNext::tick() {
    if (!count || paused) return false;
    // From 3 the first tick leaves 2, the second leaves 1 and the third returns true, 1.5 seconds
    // in all at the given step. Clearing the count makes the tick after that return false, so one
    // countdown opens one message.
    if (*count <= 1) {
        count.reset();
        return true;
    }
    --*count;
    return false;
}

void MacAutoNext::pause() {
    count.reset();
    paused = true;
}

void MacAutoNext::resume(bool nextIsUp) {
    paused = false;
    if (nextIsUp) {
        count = from;
    } else {
        count.reset();
    }
}

void MacComposeSession::setQueue(std::optional<MacComposeQueue> queue) {
    // Only a queue appearing or going away resets the countdown, pause included; putting one queue
    // in place of another would keep it.
    const bool changesPresence = queue.has_value() != queue_.has_value();
    queue_ = std::move(queue);
    if (changesPresence) autoNext_ = MacAutoNext{};
}

bool MacComposeSession::canSend() const {
    // A queue or a single message still in Messages blocks sending. A single message that is
    // merely asking does not, and send() then drops its question.
    return !draft.toOpen().empty() && draft.hasWords() && !queue_ && !(one_ && one_->isWaitingForMessages());
}

bool MacComposeSession::canSendSeparately() const {
    return draft.hasWords() && !draft.separately().empty() && !queue_ &&
           !(one_ && one_->isWaitingForMessages());
}

bool MacComposeSession::isWaitingForMessages() const {
    if (one_ && one_->isWaitingForMessages()) return true;
    return queue_ && queue_->isWaitingForMessages();
}

bool MacComposeSession::isAsking() const {
    return one_ && one_->isAsking();
}

std::optional<MacComposeHandoff> MacComposeSession::send() {
    if (!canSend()) return std::nullopt;
    one_.reset();
    const auto toOpen = draft.toOpen();
    // The short way needs a draft of exactly one row. With two rows of which one can be opened, or
    // when no record can be made, the queue is used.
    if (draft.rows.size() == 1 && toOpen.size() == 1) {
        if (auto record = MacComposeHandoff::make(toOpen.front(), draft.text)) {
            // The hand-off waits in handing_ until its door is known; one_ stays empty, so nothing
            // counts as being in Messages yet.
            handing_ = MacComposeOne(MacComposeOne::Target::row(toOpen.front().id));
            return record;
        }
    }
    sheetNote_.reset();
    setQueue(MacComposeQueue::fromRows(draft));
    return std::nullopt;
}

std::optional<MacComposeHandoff> MacComposeSession::sendSeparately() {
    if (!canSendSeparately()) return std::nullopt;
    one_.reset();
    auto queue = MacComposeQueue::fromPeople(draft);
    // The queue is built locally to see what it holds; if its one item can go at once, it is
    // thrown away and queue_ is never set.
    if (queue.items.size() == 1 && queue.items.front().personID &&
        queue.items.front().state == MacComposeQueue::State::next) {
        const auto& item = queue.items.front();
        if (auto record = MacComposeHandoff::make(item.recipients, queue.body)) {
            handing_ = MacComposeOne(MacComposeOne::Target::person(*item.personID));
            return record;
        }
    }
    sheetNote_.reset();
    setQueue(std::move(queue));
    return std::nullopt;
}

std::optional<MacComposeHandoff> MacComposeSession::openNext() const {
    // This only reads: the queue does not move on until handedOff() reports a door, so asking
    // twice gives the same item.
    if (!queue_ || queue_->isWaitingForMessages() || queue_->isAsking()) return std::nullopt;
    return queue_->handoff();
}

std::optional<std::string> MacComposeSession::settle(MacComposeOne one) {
    // These two phases still expect an answer, so the hand-off is kept. Any other phase ends it:
    // what was sent is applied to the draft and the toast is returned.
    if (one.phase == MacComposeOne::Phase::inMessages || one.phase == MacComposeOne::Phase::askIfSent) {
        one_ = std::move(one);
        return std::nullopt;
    }
    one_.reset();
    one.applySent(draft);
    return one.toast();
}

std::optional<std::string> MacComposeSession::handedOff(MacComposeDoor door) {
    if (!handing_) {
        if (queue_) {
            queue_->handedOff(door);
            if (door == MacComposeDoor::copied) {
                sheetNote_ = MacComposeCopy::copiedInstead;
            } else {
                sheetNote_.reset();
            }
            // The message has already been given to a door, so a running count must not open it
            // again.
            autoNext_.cancel();
        }
        return std::nullopt;
    }
    MacComposeOne one = std::move(*handing_);
    // Emptied before settling, so a further door report goes to the queue and not to this
    // hand-off.
    handing_.reset();
    one.handedOff(door);
    return settle(std::move(one));
}

bool MacComposeSession::nextIsUp() const {
    const auto* current = queue_ ? queue_->current() : nullptr;
    return current && current->state == MacComposeQueue::State::next;
}

std::optional<std::string> MacComposeSession::answer(MacComposeOutcome outcome) {
    if (one_ && one_->phase == MacComposeOne::Phase::inMessages) {
        MacComposeOne one = *one_;
        one.finished(outcome);
        return settle(std::move(one));
    }
    if (queue_ && queue_->isWaitingForMessages()) {
        queue_->finished(outcome);
        if (outcome == MacComposeOutcome::sent) {
            // finished() has to run first, because nextIsUp() looks at the item the queue has
            // moved on to.
            autoNext_.sent(nextIsUp());
        } else {
            autoNext_.cancel();
        }
    }
    return std::nullopt;
}

void MacComposeSession::confirm(bool sent) {
    if (one_ && one_->phase == MacComposeOne::Phase::askIfSent) {
        MacComposeOne one = *one_;
        one.confirm(sent);
        // The toast is dropped, since the user has just given the answer on the page.
        settle(std::move(one));
        return;
    }
    if (queue_ && queue_->isAsking()) {
        queue_->confirm(sent);
        if (sent) {
            autoNext_.sent(nextIsUp());
        } else {
            autoNext_.cancel();
        }
    }
}

bool MacComposeSession::autoNextTick() {
    if (nextIsUp()) {
        // nextIsUp() is true only with a queue present, which is why queue_ is used here without a
        // check.
        if (queue_->isWaitingForMessages() || queue_->isAsking()) {
            autoNext_.cancel();
            return false;
        }
        return autoNext_.tick();
    }
    autoNext_.cancel();
    return false;
}

void MacComposeSession::pauseAutoNext() {
    autoNext_.pause();
}

void MacComposeSession::resumeAutoNext() {
    autoNext_.resume(nextIsUp() && !queue_->isWaitingForMessages());
}

void MacComposeSession::skip() {
    if (!queue_ || queue_->isWaitingForMessages() || queue_->isAsking()) return;
    queue_->skip();
    sheetNote_.reset();
    autoNext_.cancel();
}

void MacComposeSession::stop() {
    if (!queue_) return;
    queue_->applySent(draft);
    // The words are kept while any row remains, so messages that did not go out can still be sent
    // with them.
    if (draft.rows.empty()) draft.text.clear();
    queue_.reset();
    autoNext_ = MacAutoNext{};
    sheetNote_.reset();
}

void MacComposeSession::done() {
    draft.clear();
    queue_.reset();
    autoNext_ = MacAutoNext{};
    one_.reset();
    sheetNote_.reset();
}

void MacComposeSession::keepDraft() {
    queue_.reset();
    autoNext_ = MacAutoNext{};
    sheetNote_.reset();
}

void MacComposeSession::compose(const std::vector<MacComposePerson>& people) {
    draft.addPeople(people);
}

void MacComposeSession::compose(const MacComposeTarget& target) {
    // toggle() would take an added target out again, so this check makes composing to it twice
    // harmless.
    if (!draft.isAdded(target)) draft.toggle(target);
}

}  // namespace plimsy
