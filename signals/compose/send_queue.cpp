/*
 * Takes a draft through Messages one hand-off at a time. fromRows or fromPeople lists the items
 * and advance marks the first as next; handoff gives its message, handedOff moves it to
 * inMessages, and finished, confirm or skip settles it and lets advance pick another. One item at
 * most is next, inMessages or askIfSent, because advance does nothing while there is such an item.
 * Items in the iPhone state are listed but stay out of these steps. MacComposeOne follows a
 * similar path for a single target, held in its phase.
 */
#include "signals/compose/send_queue.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "signals/compose/compose_copy.h"

namespace plimsy {

std::optional<MacComposeHandoff> MacComposeHandoff::make(const std::vector<std::string>& recipients,
                                                         const std::string& text) {
    std::string body = unicode::trimWhitespace(text);
    // The body is tested after trimming, so text of only white space gives no hand-off.
    if (recipients.empty() || body.empty()) return std::nullopt;
    return MacComposeHandoff{recipients, std::move(body)};
}

std::optional<MacComposeHandoff> MacComposeHandoff::make(const MacComposeRow& row, const std::string& text) {
    if (row.isWhatsApp()) return std::nullopt;
    return make(row.addresses(), text);
}

MacComposeQueue MacComposeQueue::fromRows(const MacComposeDraft& draft, const std::string& locale) {
    MacComposeQueue queue;
    queue.mode = Mode::rows;
    queue.body = unicode::trimWhitespace(draft.text);
    const auto ordered = draft.ordered();
    // The id is the list's size when the item is made, so each item must be pushed before the next
    // is made for ids to run 0, 1, 2.
    auto itemOf = [&](const MacComposeRow& row, std::vector<std::string> recipients, State state) {
        return Item{static_cast<std::int64_t>(queue.items.size()),
                    row.name(),
                    row.line(locale),
                    std::move(recipients),
                    row.id,
                    std::nullopt,
                    state};
    };
    // Two passes put the rows Messages can take ahead of the rest. Rows A (Messages), B (WhatsApp)
    // and C (Messages), with addresses, are listed as A, C, B.
    for (const auto& row : ordered) {
        auto addresses = row.addresses();
        if (row.app == MacComposeApp::messages && !addresses.empty())
            queue.items.push_back(itemOf(row, std::move(addresses), State::waiting));
    }
    for (const auto& row : ordered) {
        if (row.app == MacComposeApp::whatsApp || row.addresses().empty())
            queue.items.push_back(itemOf(row, {}, State::iPhone));
    }
    // With nothing waiting, no item becomes next and current() stays null.
    queue.advance();
    return queue;
}

MacComposeQueue MacComposeQueue::fromPeople(const MacComposeDraft& draft) {
    MacComposeQueue queue;
    queue.mode = Mode::separately;
    queue.body = unicode::trimWhitespace(draft.text);
    for (const auto& person : draft.separately()) {
        // These items carry a person id and no row id, which is what applySent reads in this mode.
        // People without an address get no item.
        if (!person.address) continue;
        queue.items.push_back({static_cast<std::int64_t>(queue.items.size()),
                               person.name,
                               MacComposeCopy::onePersonLine,
                               {*person.address},
                               std::nullopt,
                               person.id,
                               State::waiting});
    }
    for (const auto& row : draft.ordered()) {
        if (row.app != MacComposeApp::whatsApp) continue;
        queue.items.push_back({static_cast<std::int64_t>(queue.items.size()),
                               row.name(),
                               row.line(),
                               {},
                               row.id,
                               std::nullopt,
                               State::iPhone});
    }
    queue.advance();
    return queue;
}

const MacComposeQueue::Item* MacComposeQueue::current() const {
    for (const auto& item : items)
        if (item.state == State::next || item.state == State::inMessages || item.state == State::askIfSent)
            return &item;
    return nullptr;
}

bool MacComposeQueue::isAsking() const {
    return std::any_of(items.begin(), items.end(),
                       [](const Item& item) { return item.state == State::askIfSent; });
}

bool MacComposeQueue::isWaitingForMessages() const {
    return std::any_of(items.begin(), items.end(),
                       [](const Item& item) { return item.state == State::inMessages; });
}

std::int64_t MacComposeQueue::total() const {
    return std::count_if(items.begin(), items.end(),
                         [](const Item& item) { return item.state != State::iPhone; });
}

std::int64_t MacComposeQueue::sentCount() const {
    return std::count_if(items.begin(), items.end(),
                         [](const Item& item) { return item.state == State::sent; });
}

std::int64_t MacComposeQueue::skippedCount() const {
    return std::count_if(items.begin(), items.end(),
                         [](const Item& item) { return item.state == State::skipped; });
}

std::int64_t MacComposeQueue::position() const {
    // With three items, one sent and one skipped, this is 3. Once all are settled the minimum
    // holds it at 3 instead of 4, and an empty total gives 0.
    return std::min(total(), sentCount() + skippedCount() + 1);
}

std::vector<bool> MacComposeQueue::bars() const {
    std::vector<bool> out;
    for (const auto& item : items)
        if (item.state != State::iPhone)
            out.push_back(item.state == State::sent || item.state == State::skipped);
    return out;
}

std::optional<MacComposeHandoff> MacComposeQueue::handoff() const {
    const Item* item = current();
    // An item already in Messages or being asked about gives no hand-off, so the same message is
    // not offered again while its outcome is open.
    if (!item || item->state != State::next) return std::nullopt;
    return MacComposeHandoff::make(item->recipients, body);
}

MacComposeQueue::Item* MacComposeQueue::first(State state) {
    for (auto& item : items)
        if (item.state == state) return &item;
    return nullptr;
}

void MacComposeQueue::advance() {
    if (current()) return;
    if (Item* waiting = first(State::waiting)) waiting->state = State::next;
}

void MacComposeQueue::handedOff(MacComposeDoor door) {
    if (door != MacComposeDoor::opened) return;  // copied: the same message can be opened again
    if (Item* item = first(State::next)) item->state = State::inMessages;
}

void MacComposeQueue::finished(MacComposeOutcome outcome) {
    // A report that comes late or twice finds no item in Messages and changes nothing.
    Item* item = first(State::inMessages);
    if (!item) return;
    switch (outcome) {
        case MacComposeOutcome::sent:
            item->state = State::sent;
            advance();
            break;
        case MacComposeOutcome::notSent:
            // The item stays current without advancing, so it can be opened again or skipped.
            item->state = State::next;
            break;
        case MacComposeOutcome::noAnswer:
            // The queue halts at this item until confirm is called.
            item->state = State::askIfSent;
            break;
    }
}

void MacComposeQueue::confirm(bool sent) {
    Item* item = first(State::askIfSent);
    if (!item) return;
    // A "no" makes the item next again; only a "yes" frees the queue to move on.
    item->state = sent ? State::sent : State::next;
    if (sent) advance();
}

void MacComposeQueue::skip() {
    Item* item = first(State::next);
    if (!item) return;
    // The state must change before advance, which would otherwise still find this item current and
    // stop. Items next, waiting become skipped, next.
    item->state = State::skipped;
    advance();
}

void MacComposeQueue::applySent(MacComposeDraft& draft) const {
    // Only sent items leave the draft; skipped, unsettled and iPhone items keep their place in it.
    if (mode == Mode::rows) {
        std::set<std::int64_t> rowIDs;
        for (const auto& item : items)
            if (item.state == State::sent && item.rowID) rowIDs.insert(*item.rowID);
        draft.removeRows(rowIDs);
    } else {
        std::set<std::string> personIDs;
        for (const auto& item : items)
            if (item.state == State::sent && item.personID) personIDs.insert(*item.personID);
        draft.removePeople(personIDs);
    }
}

std::optional<std::string> MacComposeOne::toast() const {
    // The memberSent phase, reached through confirm, shows no toast.
    if (phase == Phase::sent) return std::string(MacComposeCopy::toastSent);
    if (phase == Phase::copied) return std::string(MacComposeCopy::copiedInstead);
    return std::nullopt;
}

void MacComposeOne::handedOff(MacComposeDoor door) {
    if (phase != Phase::handing) return;
    // A copied message ends here, as finished accepts only inMessages, and applySent then leaves
    // the draft alone.
    phase = door == MacComposeDoor::copied ? Phase::copied : Phase::inMessages;
}

void MacComposeOne::finished(MacComposeOutcome outcome) {
    if (phase != Phase::inMessages) return;
    phase = outcome == MacComposeOutcome::sent      ? Phase::sent
            : outcome == MacComposeOutcome::notSent ? Phase::notSent
                                                    : Phase::askIfSent;
}

void MacComposeOne::confirm(bool sent) {
    if (phase != Phase::askIfSent) return;
    phase = sent ? Phase::memberSent : Phase::notSent;
}

void MacComposeOne::applySent(MacComposeDraft& draft) const {
    // A reported send and one the user confirmed both clear the target from the draft.
    if (phase != Phase::sent && phase != Phase::memberSent) return;
    if (target.isPerson) {
        draft.removePeople({target.personID});
    } else {
        draft.removeRows({target.rowID});
    }
    // The rows share the text, so it is kept while any row remains.
    if (draft.rows.empty()) draft.text.clear();
}

}  // namespace plimsy
