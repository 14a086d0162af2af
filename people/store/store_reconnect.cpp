// Reconnect as the in-memory store answers it, the two place-exception lists, and the counts and
// evidence hooks of test runs.
#include <algorithm>
#include <limits>

#include "people/base/unicode.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// --- Reconnect ---

ReconnectSettings InMemoryOrbitRepository::reconnectSettings() {
    std::lock_guard lock(mutex_);
    return reconnect_.settings;
}

void InMemoryOrbitRepository::setReconnectSettings(const ReconnectSettings& settings) {
    std::lock_guard lock(mutex_);
    reconnect_.settings = settings;
}

std::map<std::string, ReconnectPersonState> InMemoryOrbitRepository::reconnectStates() {
    std::lock_guard lock(mutex_);
    std::map<std::string, ReconnectPersonState> states;
    for (const auto& [id, state] : reconnect_.states) {
        // The state of a person without a card is held back from the result but stays stored, so
        // it shows again if the card returns.
        if (cards_.contains(id)) states.emplace(id, state);
    }
    return states;
}

void InMemoryOrbitRepository::setReconnectState(const ReconnectPersonState& state) {
    std::lock_guard lock(mutex_);
    // The check comes before the map is touched, so if it throws, the stored states are unchanged.
    checkKnown(state.personID);
    // An empty state is stored as no entry at all, so clearing a person's last setting also
    // removes them from reconnectStates.
    if (state.isEmpty()) {
        reconnect_.states.erase(state.personID);
    } else {
        reconnect_.states[state.personID] = state;
    }
}

std::vector<ReconnectPick> InMemoryOrbitRepository::reconnectPicks(const std::string& fromDay) {
    std::lock_guard lock(mutex_);
    std::vector<ReconnectPick> picks;
    for (const auto& [key, pick] : reconnect_.picks) {
        // Days are compared as text, fromDay itself included. This follows the calendar only for a
        // day format of fixed width with the largest unit first.
        if (pick.day >= fromDay) picks.push_back(pick);
    }
    // The map's own order is not enough, because its keys are text: within one day "|10" comes
    // before "|2". Comparing position as a number puts 2 before 10.
    std::sort(picks.begin(), picks.end(), [](const ReconnectPick& a, const ReconnectPick& b) {
        if (a.day != b.day) return a.day < b.day;
        return a.position < b.position;
    });
    return picks;
}

void InMemoryOrbitRepository::saveReconnectPick(const ReconnectPick& pick) {
    std::lock_guard lock(mutex_);
    // Day and position together form the key, so saving a second pick for the same day and place
    // replaces the first.
    reconnect_.picks[pick.day + "|" + std::to_string(pick.position)] = pick;
}

std::optional<ReconnectPerson> InMemoryOrbitRepository::reconnectPerson(
    const std::string& personID, const std::map<std::string, std::int64_t>& ranks) const {
    auto placements = placementsInTypeOrder(personID);
    // A person qualifies only with at least one placement, a card and being listable; otherwise
    // the result is empty and reconnectPeople passes them over.
    if (placements.empty()) return std::nullopt;
    const auto card = cards_.find(personID);
    if (card == cards_.end() || !isListable(personID)) return std::nullopt;
    ReconnectPerson person;
    person.personID = personID;
    person.displayName = card->second.displayName;
    person.givenName = crewMember(personID).givenName;
    person.placements = std::move(placements);
    const auto rank = ranks.find(personID);
    // A person missing from ranks gets the largest possible value, which puts them behind everyone
    // ranked when sorted upward.
    person.rank = rank == ranks.end() ? std::numeric_limits<std::int64_t>::max() : rank->second;

    // Send rows name their recipients by contact key, not by person ID, so the ID is converted
    // once before the scan.
    const auto key = contactIdentifierBody(personID);
    std::optional<Date> storeSend;
    for (const auto& send : sendRows_) {
        if (std::find(send.recipients.begin(), send.recipients.end(), key) == send.recipients.end()) continue;
        // Keeps the latest matching send by comparing times, so it does not depend on the order of
        // sendRows_.
        if (!storeSend || *storeSend < send.at) storeSend = send.at;
    }
    // A date set through simulateReconnectEvidence wins outright, even over a later one in the
    // seed.
    if (auto texted = reconnect_.macLastTexted.find(personID); texted != reconnect_.macLastTexted.end()) {
        person.macLastTexted = texted->second;
    } else if (seed_) {
        // At least one message is required, so a person with calls only gets no last-texted date.
        // The message time is preferred, and lastAt stands in when it is absent.
        if (auto mac = seed_->mac.find(personID); mac != seed_->mac.end() && mac->second.msgs >= 1) {
            if (mac->second.macLastMsgAt) {
                person.macLastTexted = mac->second.macLastMsgAt->date();
            } else if (mac->second.lastAt) {
                person.macLastTexted = mac->second.lastAt->date();
            }
        }
    }
    person.lastPlimsySend = storeSend;
    if (auto stored = reconnect_.lastSend.find(personID); stored != reconnect_.lastSend.end()) {
        // The later of the two sends wins: with a store send on day 10, a stored day 8 leaves 10
        // and a stored day 12 gives 12. With neither, the field stays empty.
        if (!storeSend || *storeSend < stored->second) person.lastPlimsySend = stored->second;
    }
    return person;
}

std::vector<ReconnectPerson> InMemoryOrbitRepository::reconnectPeople() {
    std::lock_guard lock(mutex_);
    // The ranks are worked out once and passed to each reconnectPerson call instead of being
    // rebuilt per person.
    const auto ranks = currentRanks();
    std::vector<ReconnectPerson> people;
    for (const auto& id : order_) {
        if (!isListable(id)) continue;
        if (auto person = reconnectPerson(id, ranks)) people.push_back(std::move(*person));
    }
    return people;
}

// --- Place exceptions ---

void InMemoryOrbitRepository::setNoLongerLiving(const std::string& personID, bool on) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    const auto key = contactIdentifierBody(personID);
    // Switching the mark off only removes it. A deferral, a skip or a by-hand entry that was
    // dropped when it was set does not come back.
    if (!on) {
        placeExceptions_.noLongerLiving.erase(key);
        return;
    }
    // Setting the mark also clears the person's other pending states. The exception lists use the
    // contact key while deferredAt_ and skipped_ use the person ID, so both forms are needed.
    placeExceptions_.noLongerLiving.insert(key);
    deferredAt_.erase(personID);
    skipped_.erase(personID);
    std::erase(placeExceptions_.byHand, key);
}

std::vector<NotPlacedEntry> InMemoryOrbitRepository::notPlaced() {
    std::lock_guard lock(mutex_);
    struct Entry {
        std::string lowered;
        NotPlacedEntry entry;
    };
    std::vector<Entry> entries;
    // Starting from order_ turns the stored keys back into people; a marked key with no listed
    // person or no card is left out but remains stored.
    for (const auto& id : order_) {
        if (!placeExceptions_.noLongerLiving.contains(contactIdentifierBody(id))) continue;
        const auto card = cards_.find(id);
        if (card == cards_.end()) continue;
        // The sort text is lowercased and then brought to NFC, so a composed and a decomposed
        // accent sort alike. The entry itself keeps the name as the card shows it.
        entries.push_back(
            {unicode::nfc(unicode::lowercased(card->second.displayName)), {id, card->second.displayName}});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.lowered != b.lowered) return a.lowered < b.lowered;
        // The ID settles equal names, which makes the order the same on each call.
        return a.entry.personID < b.entry.personID;
    });
    std::vector<NotPlacedEntry> result;
    for (auto& entry : entries) result.push_back(std::move(entry.entry));
    return result;
}

void InMemoryOrbitRepository::addToReconnectByHand(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    const auto key = contactIdentifierBody(personID);
    auto& byHand = placeExceptions_.byHand;
    // The search keeps one entry per key, and adding someone again leaves them at their first
    // position, which is the order reconnectByHand returns.
    if (std::find(byHand.begin(), byHand.end(), key) == byHand.end()) byHand.push_back(key);
}

void InMemoryOrbitRepository::removeFromReconnectByHand(const std::string& personID) {
    std::lock_guard lock(mutex_);
    // Removal needs no known person: erasing a key that is not in the list does nothing.
    std::erase(placeExceptions_.byHand, contactIdentifierBody(personID));
}

std::vector<std::string> InMemoryOrbitRepository::reconnectByHand() {
    std::lock_guard lock(mutex_);
    const auto byKey = personIDsByContactKey();
    std::vector<std::string> people;
    for (const auto& key : placeExceptions_.byHand) {
        const auto found = byKey.find(key);
        // Keys that match nobody now, or somebody not listable, are skipped in the answer but not
        // deleted from the list.
        if (found != byKey.end() && isListable(found->second)) people.push_back(found->second);
    }
    return people;
}

// --- Test counts and evidence hooks ---

TestCountsFacts InMemoryOrbitRepository::testCountsFacts() {
    std::lock_guard lock(mutex_);
    TestCountsFacts facts;
    for (const auto& send : sendRows_) facts.sendTimes.push_back(send.at);
    std::sort(facts.sendTimes.begin(), facts.sendTimes.end());
    for (const auto& [id, row] : crewRows_) {
        // Crews of the automatic kind are left out, so the times cover the other kinds only.
        if (row.kind != CrewKind::automatic) facts.savedCrewTimes.push_back(row.created);
    }
    std::sort(facts.savedCrewTimes.begin(), facts.savedCrewTimes.end());
    facts.firstFinishAt = firstFinishedAt_;
    for (const auto& [id, at] : firstPlacedAt_) {
        // Finds the earliest first placement of anyone; with nobody placed the field stays empty.
        if (!facts.firstPlacementAt || at < *facts.firstPlacementAt) facts.firstPlacementAt = at;
    }
    facts.sessionsStarted = startedSessions_;
    facts.sessionsFinished = completedSessions_;
    return facts;
}

void InMemoryOrbitRepository::simulateReconnectEvidence(const std::string& personID,
                                                        const std::optional<Date>& macLastTexted,
                                                        const std::optional<Date>& lastPlimsySend) {
    std::lock_guard lock(mutex_);
    // A missing argument erases the stored value instead of leaving it, so each call sets both
    // dates and a caller changing one must pass the other again.
    if (macLastTexted) {
        reconnect_.macLastTexted[personID] = *macLastTexted;
    } else {
        reconnect_.macLastTexted.erase(personID);
    }
    if (lastPlimsySend) {
        reconnect_.lastSend[personID] = *lastPlimsySend;
    } else {
        reconnect_.lastSend.erase(personID);
    }
}

void InMemoryOrbitRepository::simulateHeadStartImported(bool imported) {
    std::lock_guard lock(mutex_);
    // Starting from a fresh status means an earlier asOf does not survive a call with imported
    // false.
    HeadStartStatus status;
    status.imported = imported;
    if (imported) status.asOf = now_();
    headStartState_ = status;
}

}  // namespace plimsy
