// The whole sending state of the Composer page as one value: the draft, the queue of messages
// handed to Messages one by one, the auto-next countdown, a single message handed at once and
// the queue sheet's note. It decides what may be sent and applies every door, outcome and
// answer; it does no input or output and owns no timer: the page model hands the records it
// returns to the panel, feeds back what the panel reports and ticks the countdown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "signals/compose/send_queue.h"

namespace plimsy {

// The countdown before the next queued message opens: 3, 2, 1, one tick each step.
struct MacAutoNext {
    static constexpr std::int64_t from = 3;
    static constexpr double step = 0.5;  // seconds between ticks

    std::optional<std::int64_t> count;
    bool paused = false;

    bool isCounting() const { return count.has_value(); }
    void sent(bool nextIsUp);
    // True when it is time to open the next message.
    bool tick();
    void cancel() { count.reset(); }
    void pause();
    void resume(bool nextIsUp);

    bool operator==(const MacAutoNext&) const = default;
};

class MacComposeSession {
public:
    MacComposeDraft draft;

    const std::optional<MacComposeQueue>& queue() const { return queue_; }
    const MacAutoNext& autoNext() const { return autoNext_; }
    const std::optional<MacComposeOne>& one() const { return one_; }
    const std::optional<std::string>& sheetNote() const { return sheetNote_; }

    bool canSend() const;
    bool canSendSeparately() const;
    bool isWaitingForMessages() const;
    // Only a single hand-off's question; a queue item's is the queue's own isAsking().
    bool isAsking() const;

    // A record to hand over at once, or none when a queue was built (or nothing may be sent).
    std::optional<MacComposeHandoff> send();
    std::optional<MacComposeHandoff> sendSeparately();
    // The queue's current record while it is next and nothing is in Messages or asking.
    std::optional<MacComposeHandoff> openNext() const;
    // The door of the hand-off just made; returns a toast text.
    std::optional<std::string> handedOff(MacComposeDoor door);
    // How the hand-off in Messages ended; returns a toast text. An outcome that arrives before
    // its door finds nothing in Messages and changes nothing.
    std::optional<std::string> answer(MacComposeOutcome outcome);
    void confirm(bool sent);
    void skip();
    // Ends the queue, taking what went out from the draft.
    void stop();
    // Ends the queue and empties the draft.
    void done();
    // Ends the queue and leaves the draft as it was.
    void keepDraft();
    // True when the next message should open now.
    bool autoNextTick();
    void pauseAutoNext();
    void resumeAutoNext();
    void compose(const std::vector<MacComposePerson>& people);
    void compose(const MacComposeTarget& target);

    bool operator==(const MacComposeSession&) const = default;

private:
    std::optional<MacComposeQueue> queue_;
    MacAutoNext autoNext_;
    std::optional<MacComposeOne> one_;
    std::optional<std::string> sheetNote_;
    std::optional<MacComposeOne> handing_;  // between send() and its door

    void setQueue(std::optional<MacComposeQueue> queue);
    std::optional<std::string> settle(MacComposeOne one);
    bool nextIsUp() const;
};

}  // namespace plimsy
