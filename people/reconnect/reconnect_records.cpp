#include "people/reconnect/reconnect_records.h"

#include <algorithm>

#include "people/reconnect/reconnect_coding.h"

namespace plimsy {

namespace {

void normalise(std::vector<std::string>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

ReconnectPersonState ReconnectPersonState::make(ReconnectPersonState values) {
    normalise(values.cyclesOff);
    return values;
}

bool ReconnectPersonState::isEmpty() const {
    return !nextTouchAt && !lastReachedOutAt && !snoozedUntil && !excludeFromNudges && !cadenceOverrideDays &&
           !driftedAt && !whatsAppSentAt && cyclesOff.empty();
}

bool ReconnectPersonState::isOff(std::string_view cycleID) const {
    return std::find(cyclesOff.begin(), cyclesOff.end(), cycleID) != cyclesOff.end();
}

void ReconnectPersonState::setCycle(const std::string& cycleID, bool off) {
    if (off) {
        cyclesOff.push_back(cycleID);
    } else {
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

std::optional<ReconnectOutcome> reconnectOutcomeFromRaw(std::string_view raw) {
    for (ReconnectOutcome outcome : allReconnectOutcomes)
        if (rawValue(outcome) == raw) return outcome;
    return std::nullopt;
}

std::string_view rawValue(ReconnectPick::Origin origin) {
    return origin == ReconnectPick::Origin::daily ? "daily" : "another";
}

std::optional<ReconnectPick::Origin> reconnectPickOriginFromRaw(std::string_view raw) {
    if (raw == "daily") return ReconnectPick::Origin::daily;
    if (raw == "another") return ReconnectPick::Origin::another;
    return std::nullopt;
}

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

using namespace synccoding;
using namespace reconnectcoding;

void to_json(Json& json, ReconnectOutcome outcome) {
    json = std::string(rawValue(outcome));
}

void from_json(const Json& json, ReconnectOutcome& outcome) {
    outcome = asRaw(json, reconnectOutcomeFromRaw, "outcome");
}

void to_json(Json& json, const ReconnectPersonState& state) {
    json = Json{{"personID", state.personID},
                {"excludeFromNudges", state.excludeFromNudges},
                {"cyclesOff", array(state.cyclesOff)}};
    putOptionalDate(json, "nextTouchAt", state.nextTouchAt);
    putOptionalDate(json, "lastReachedOutAt", state.lastReachedOutAt);
    putOptionalDate(json, "snoozedUntil", state.snoozedUntil);
    putOptional(json, "cadenceOverrideDays", state.cadenceOverrideDays);
    putOptionalDate(json, "driftedAt", state.driftedAt);
    putOptionalDate(json, "whatsAppSentAt", state.whatsAppSentAt);
}

void from_json(const Json& json, ReconnectPersonState& state) {
    requireObject(json);
    ReconnectPersonState out;
    out.personID = requiredField(json, "personID", asText);
    out.nextTouchAt = optionalField(json, "nextTouchAt", asWireDate);
    out.lastReachedOutAt = optionalField(json, "lastReachedOutAt", asWireDate);
    out.snoozedUntil = optionalField(json, "snoozedUntil", asWireDate);
    out.excludeFromNudges = optionalField(json, "excludeFromNudges", asBool).value_or(false);
    out.cadenceOverrideDays = optionalField(json, "cadenceOverrideDays", asInt64);
    out.driftedAt = optionalField(json, "driftedAt", asWireDate);
    out.whatsAppSentAt = optionalField(json, "whatsAppSentAt", asWireDate);
    // Taken as stored: only making a state and switching a cycle normalise the list.
    out.cyclesOff = optionalField(json, "cyclesOff", asTexts).value_or(std::vector<std::string>{});
    state = std::move(out);
}

void to_json(Json& json, const ReconnectPick& pick) {
    json = Json{{"day", pick.day},
                {"position", pick.position},
                {"personID", pick.personID},
                {"origin", std::string(rawValue(pick.origin))},
                {"shownAt", json::wireDate(pick.shownAt)}};
    putOptional(json, "outcome", pick.outcome);
    putOptionalDate(json, "outcomeAt", pick.outcomeAt);
    putOptional(json, "cycleID", pick.cycleID);
}

void from_json(const Json& json, ReconnectPick& pick) {
    requireObject(json);
    ReconnectPick out;
    out.day = requiredField(json, "day", asText);
    out.position = requiredField(json, "position", asInt64);
    out.personID = requiredField(json, "personID", asText);
    out.origin = asRaw(requiredMember(json, "origin"), reconnectPickOriginFromRaw, "pick origin");
    out.shownAt = requiredField(json, "shownAt", asWireDate);
    out.outcome = optionalField(json, "outcome", as<ReconnectOutcome>);
    out.outcomeAt = optionalField(json, "outcomeAt", asWireDate);
    out.cycleID = optionalField(json, "cycleID", asText);
    pick = std::move(out);
}

}  // namespace plimsy
