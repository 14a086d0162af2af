/*
 * Keeps the stored reconnect records in order and translates them to and from JSON. A person's
 * state is tidied when it is made or a cycle is switched, outcomes and origins have fixed raw
 * strings, and two form tables tie each JSON key to its field. The to_json and from_json overloads
 * hand over to those tables, so a change to a stored field belongs in the table.
 */
#include "people/reconnect/reconnect_records.h"

#include <algorithm>

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// Sorting comes first because std::unique drops only neighbouring repeats: b, a, b becomes a, b, b
// and then a, b.
void normalise(std::vector<std::string>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

ReconnectPersonState ReconnectPersonState::make(ReconnectPersonState values) {
    normalise(values.cyclesOff);
    return values;
}

// A field added to the state must be tested here too, or a record holding only that field would
// count as empty. `excludeFromNudges` matters only when true.
bool ReconnectPersonState::isEmpty() const {
    return !nextTouchAt && !lastReachedOutAt && !snoozedUntil && !excludeFromNudges && !cadenceOverrideDays &&
           !driftedAt && !whatsAppSentAt && cyclesOff.empty();
}

// A linear search, because a list read from JSON may be unsorted and a binary search could miss an
// id.
bool ReconnectPersonState::isOff(std::string_view cycleID) const {
    return std::find(cyclesOff.begin(), cyclesOff.end(), cycleID) != cyclesOff.end();
}

void ReconnectPersonState::setCycle(const std::string& cycleID, bool off) {
    if (off) {
        cyclesOff.push_back(cycleID);
    } else {
        // Removes every copy, as a list taken as stored may hold the id more than once.
        std::erase(cyclesOff, cycleID);
    }
    normalise(cyclesOff);
}

std::string_view rawValue(ReconnectOutcome outcome) {
    switch (outcome) {
        case ReconnectOutcome::write:
            return "write";
        case ReconnectOutcome::callYes:
            return "call_yes";
        case ReconnectOutcome::callNo:
            return "call_no";
        case ReconnectOutcome::skip:
            return "skip";
        case ReconnectOutcome::snooze:
            return "snooze";
        case ReconnectOutcome::drift:
            return "drift";
    }
    return "write";
}

// Compares whole strings, so "call_yes" is found and "callYes" gives nullopt. An outcome absent
// from allReconnectOutcomes could not be read back.
std::optional<ReconnectOutcome> reconnectOutcomeFromRaw(std::string_view raw) {
    for (ReconnectOutcome outcome : allReconnectOutcomes)
        if (rawValue(outcome) == raw) return outcome;
    return std::nullopt;
}

std::string_view rawValue(ReconnectPick::Origin origin) {
    return origin == ReconnectPick::Origin::daily ? "daily" : "another";
}

// Leading spaces are skipped, so "  Ann Lee" gives start 2, end 5 and "Ann". A display name that
// is empty or only spaces gives "".
std::string ReconnectPerson::firstName() const {
    if (!givenName.empty()) return givenName;
    std::size_t start = displayName.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    std::size_t end = displayName.find(' ', start);
    return displayName.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace plimsy

// --- JSON -----------------------------------------------------------------------------------

namespace plimsy {

namespace {

using namespace recordform;

inline constexpr std::array<ReconnectPick::Origin, 2> allPickOrigins{ReconnectPick::Origin::daily,
                                                                     ReconnectPick::Origin::another};

// "cyclesOff" is taken as stored: only making a state and switching a cycle normalise it.
const Form<ReconnectPersonState> stateForm{
    {"personID", &ReconnectPersonState::personID, text},
    {"nextTouchAt", &ReconnectPersonState::nextTouchAt, wireDate},
    {"lastReachedOutAt", &ReconnectPersonState::lastReachedOutAt, wireDate},
    {"snoozedUntil", &ReconnectPersonState::snoozedUntil, wireDate},
    {"excludeFromNudges", &ReconnectPersonState::excludeFromNudges, flag, WhenMissing::readsAsDefault},
    {"cadenceOverrideDays", &ReconnectPersonState::cadenceOverrideDays, integer},
    {"driftedAt", &ReconnectPersonState::driftedAt, wireDate},
    {"whatsAppSentAt", &ReconnectPersonState::whatsAppSentAt, wireDate},
    {"cyclesOff", &ReconnectPersonState::cyclesOff, list<text>, WhenMissing::readsAsDefault},
};

// The last three fields are optional in the struct: an open card has no outcome, and a card of the
// single schedule no cycle.
const Form<ReconnectPick> pickForm{
    {"day", &ReconnectPick::day, text},
    {"position", &ReconnectPick::position, integer},
    {"personID", &ReconnectPick::personID, text},
    {"origin", &ReconnectPick::origin, enumeration<allPickOrigins>},
    {"shownAt", &ReconnectPick::shownAt, wireDate},
    {"outcome", &ReconnectPick::outcome, enumeration<allReconnectOutcomes>},
    {"outcomeAt", &ReconnectPick::outcomeAt, wireDate},
    {"cycleID", &ReconnectPick::cycleID, text},
};

}  // namespace

void to_json(Json& json, ReconnectOutcome outcome) {
    enumeration<allReconnectOutcomes>.write(json, outcome);
}

void from_json(const Json& json, ReconnectOutcome& outcome) {
    outcome = enumeration<allReconnectOutcomes>.read(json);
}

void to_json(Json& json, const ReconnectPersonState& state) {
    stateForm.write(json, state);
}

// The whole state is replaced, so values it held before do not survive where the JSON lacks a key.
void from_json(const Json& json, ReconnectPersonState& state) {
    state = stateForm.read(json);
}

void to_json(Json& json, const ReconnectPick& pick) {
    pickForm.write(json, pick);
}

void from_json(const Json& json, ReconnectPick& pick) {
    pick = pickForm.read(json);
}

}  // namespace plimsy
