// What the reconnect engine reads and writes about people: a person's stored reconnect state,
// the cards shown on a day (picks) and their outcomes, the person as the store hands it over,
// a person found due, the weekly counts and the contact evidence of a card.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/placement.h"

namespace plimsy {

struct ReconnectPersonState {
    std::string personID;
    std::optional<Date> nextTouchAt;
    std::optional<Date> lastReachedOutAt;
    std::optional<Date> snoozedUntil;
    bool excludeFromNudges = false;
    std::optional<std::int64_t> cadenceOverrideDays;
    std::optional<Date> driftedAt;
    std::optional<Date> whatsAppSentAt;
    // Ids of the cycles the person is switched off in; sorted without repeats when made or
    // changed here, as stored when read.
    std::vector<std::string> cyclesOff;

    // A state with `cyclesOff` sorted and without repeats.
    static ReconnectPersonState make(ReconnectPersonState values);

    // Nothing beyond the person id: a store may drop the record.
    bool isEmpty() const;
    bool isOff(std::string_view cycleID) const;
    // Adds or removes the id; the list ends sorted without repeats either way.
    void setCycle(const std::string& cycleID, bool off);

    bool operator==(const ReconnectPersonState&) const = default;
};

enum class ReconnectOutcome { write, callYes, callNo, skip, snooze, drift };

inline constexpr std::array<ReconnectOutcome, 6> allReconnectOutcomes{
    ReconnectOutcome::write, ReconnectOutcome::callYes, ReconnectOutcome::callNo,
    ReconnectOutcome::skip,  ReconnectOutcome::snooze,  ReconnectOutcome::drift};
// "write", "call_yes", "call_no", "skip", "snooze", "drift".
std::string_view rawValue(ReconnectOutcome outcome);
std::optional<ReconnectOutcome> reconnectOutcomeFromRaw(std::string_view raw);

// One card shown on one day. Open while it has no outcome; completed with write or callYes.
struct ReconnectPick {
    // "daily" (the regular release) or "another" (an extra card the user asked for).
    enum class Origin { daily, another };

    std::string day;  // day key
    std::int64_t position = 0;
    std::string personID;
    Origin origin = Origin::daily;
    Date shownAt;
    std::optional<ReconnectOutcome> outcome;
    std::optional<Date> outcomeAt;
    std::optional<std::string> cycleID;  // absent for cards of the single schedule

    bool isOpen() const { return !outcome; }
    bool isCompleted() const {
        return outcome == ReconnectOutcome::write || outcome == ReconnectOutcome::callYes;
    }

    bool operator==(const ReconnectPick&) const = default;
};

std::string_view rawValue(ReconnectPick::Origin origin);

// One person as the people store hands it to the engine. Never stored.
struct ReconnectPerson {
    std::string personID;
    std::string displayName;
    std::string givenName;
    std::vector<Placement> placements;
    std::int64_t rank = 0;
    std::optional<Date> macLastTexted;
    std::optional<Date> lastPlimsySend;

    // The given name, else the first space-separated word of the display name, else "".
    std::string firstName() const;

    bool operator==(const ReconnectPerson&) const = default;
};

// A person found due in a cycle.
struct ReconnectDue {
    ReconnectPerson person;
    std::optional<Placement> shown;  // the placement the card shows
    bool leanInto = false;
    double overdueBy = 0;  // seconds; the largest finite double for people never contacted
    std::optional<std::string> cycleID;

    static inline constexpr double neverContacted = std::numeric_limits<double>::max();

    bool operator==(const ReconnectDue&) const = default;
};

struct ReconnectStats {
    std::int64_t thisWeek = 0;
    std::int64_t weeksWithOne = 0;
    std::int64_t daysShown = 0;
    std::int64_t daysCompleted = 0;

    bool operator==(const ReconnectStats&) const = default;
};

// Whether contact evidence could use the Mac's message record or only this product's sends.
enum class ReconnectEvidenceSource { mac, phoneOnly };

struct ReconnectEvidence {
    std::string line;
    ReconnectEvidenceSource source = ReconnectEvidenceSource::phoneOnly;

    bool operator==(const ReconnectEvidence&) const = default;
};

// Dates as wire dates (milliseconds since 1970). A state needs only "personID"; a pick needs
// "day", "position", "personID", "origin" and "shownAt". Optional keys are left out when absent.
void to_json(nlohmann::json& json, ReconnectOutcome outcome);
void from_json(const nlohmann::json& json, ReconnectOutcome& outcome);
void to_json(nlohmann::json& json, const ReconnectPersonState& state);
void from_json(const nlohmann::json& json, ReconnectPersonState& state);
void to_json(nlohmann::json& json, const ReconnectPick& pick);
void from_json(const nlohmann::json& json, ReconnectPick& pick);

}  // namespace plimsy
