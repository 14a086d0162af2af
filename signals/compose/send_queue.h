// The road of a Composer send: the record handed to the Messages compose panel, what became of
// a hand-off, the queue of messages handed over one at a time, and one message handed at once.
// Plain values changed only by the send session; an event that finds nothing in the state it
// expects changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "signals/compose/compose_draft.h"

namespace plimsy {

struct MacComposeHandoff {
    std::vector<std::string> recipients;
    std::string body;  // trimmed

    // The record when there are recipients and the text is not blank once trimmed.
    static std::optional<MacComposeHandoff> make(const std::vector<std::string>& recipients,
                                                 const std::string& text);
    // None for a WhatsApp row; otherwise make() with the row's addresses.
    static std::optional<MacComposeHandoff> make(const MacComposeRow& row, const std::string& text);

    bool operator==(const MacComposeHandoff&) const = default;
};

// Whether the panel opened filled in, or the text went to the clipboard instead.
enum class MacComposeDoor { opened, copied };
// How a hand-off ended: reported sent, reported failed or cancelled, or no report at all.
enum class MacComposeOutcome { sent, notSent, noAnswer };

struct MacComposeQueue {
    enum class Mode { rows, separately };
    enum class State { waiting, next, inMessages, askIfSent, sent, skipped, iPhone };

    struct Item {
        std::int64_t id = 0;  // its position when the queue was built
        std::string title;
        std::string line;
        std::vector<std::string> recipients;  // empty for the phone's items
        std::optional<std::int64_t> rowID;    // absent for per-person items
        std::optional<std::string> personID;  // present only for per-person items
        State state = State::waiting;

        bool operator==(const Item&) const = default;
    };

    Mode mode = Mode::rows;
    std::vector<Item> items;  // in hand-over order, never reordered
    std::string body;

    // One item per Messages row with an address, then the phone's items (rows without an
    // address, then WhatsApp rows).
    static MacComposeQueue fromRows(const MacComposeDraft& draft, const std::string& locale = {});
    // One item per person with an address, then the WhatsApp rows for the phone.
    static MacComposeQueue fromPeople(const MacComposeDraft& draft);

    // The item in next, inMessages or askIfSent; there is at most one.
    const Item* current() const;
    bool isAsking() const;
    bool isWaitingForMessages() const;
    std::int64_t total() const;  // items not for the phone
    std::int64_t sentCount() const;
    std::int64_t skippedCount() const;
    // The number of the message being worked on, from 1; never above total().
    std::int64_t position() const;
    bool isDone() const { return current() == nullptr; }
    // One flag per item not for the phone: sent or skipped.
    std::vector<bool> bars() const;
    // The current item's record while it is next.
    std::optional<MacComposeHandoff> handoff() const;

    void handedOff(MacComposeDoor door);
    void finished(MacComposeOutcome outcome);
    void confirm(bool sent);
    void skip();
    // Takes what went out from the draft: its rows, or in separately mode its people.
    void applySent(MacComposeDraft& draft) const;

    bool operator==(const MacComposeQueue&) const = default;

private:
    Item* first(State state);
    void advance();
};

// One message handed to the panel at once, without a queue.
struct MacComposeOne {
    struct Target {
        bool isPerson = false;
        std::int64_t rowID = 0;
        std::string personID;

        static Target row(std::int64_t id) { return {false, id, {}}; }
        static Target person(std::string id) { return {true, 0, std::move(id)}; }

        bool operator==(const Target& other) const {
            return isPerson == other.isPerson &&
                   (isPerson ? personID == other.personID : rowID == other.rowID);
        }
    };
    enum class Phase { handing, inMessages, sent, notSent, copied, askIfSent, memberSent };

    Target target;
    Phase phase = Phase::handing;

    MacComposeOne() = default;
    explicit MacComposeOne(Target target) : target(std::move(target)) {}

    bool isWaitingForMessages() const { return phase == Phase::inMessages; }
    bool isAsking() const { return phase == Phase::askIfSent; }
    // "Sent from Messages" once sent; the copied-instead words once copied.
    std::optional<std::string> toast() const;

    void handedOff(MacComposeDoor door);
    void finished(MacComposeOutcome outcome);
    void confirm(bool sent);
    // Once it went, takes its row or person from the draft, and the text when no row is left.
    void applySent(MacComposeDraft& draft) const;

    bool operator==(const MacComposeOne&) const = default;
};

}  // namespace plimsy
