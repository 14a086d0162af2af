// A plan the user arranges with a set of people: a trip round, a calendar event or a plan made
// by hand, with its people, how it is to be sent, the log of its sends and, while it is drafted,
// the step of the drafting flow it stands at. Plain values; any thread may use them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"

namespace plimsy {

// Where a plan came from.
enum class PlanSource { tripRound, p0Calendar, p1Made };
inline constexpr std::array<PlanSource, 3> allPlanSources{PlanSource::tripRound, PlanSource::p0Calendar,
                                                          PlanSource::p1Made};
// "trip_round", "p0_calendar", "p1_made".
std::string_view rawValue(PlanSource source);

// How a plan is sent: one send to everybody, one per existing group chat or crew with the rest
// one by one, or one per person.
enum class PlanSendMode { oneGroup, several, individual };
inline constexpr std::array<PlanSendMode, 3> allPlanSendModes{PlanSendMode::oneGroup, PlanSendMode::several,
                                                              PlanSendMode::individual};
// "one_group", "several", "individual".
std::string_view rawValue(PlanSendMode mode);

// The steps of drafting a plan, in order.
enum class PlanDraftStep { whereTo, who, how };
inline constexpr std::array<PlanDraftStep, 3> allPlanDraftSteps{PlanDraftStep::whereTo, PlanDraftStep::who,
                                                                PlanDraftStep::how};
// "where", "who", "how".
std::string_view rawValue(PlanDraftStep step);

// Not coded to JSON.
enum class PlanStatus { upcoming, past };
// "upcoming", "past".
std::string_view rawValue(PlanStatus status);

// One person of a plan. byNumber and movedTo are carried as they are; no rule here reads them.
struct PlanPerson {
    std::string personID;
    bool included = false;
    std::optional<std::string> byNumber;
    std::optional<std::string> movedTo;

    bool operator==(const PlanPerson&) const = default;
};

// One send made for a plan.
struct PlanSendLog {
    enum class Kind { group, individual };

    Date sentAt;
    Kind kind = Kind::group;
    std::int64_t recipientCount = 0;

    bool operator==(const PlanSendLog&) const = default;
};
inline constexpr std::array<PlanSendLog::Kind, 2> allPlanSendLogKinds{PlanSendLog::Kind::group,
                                                                      PlanSendLog::Kind::individual};
// "group", "individual".
std::string_view rawValue(PlanSendLog::Kind kind);

struct Plan {
    std::string id;
    std::string title;
    bool titleIsAuto = false;
    std::string placeText;
    std::optional<Date> startsAt;
    std::optional<Date> endsAt;
    PlanSource source = PlanSource::p1Made;
    std::optional<PlanSendMode> sendMode;  // absent until chosen
    std::vector<PlanPerson> people;        // in the plan's order
    std::int64_t missingCount = 0;         // carried as it is
    std::vector<PlanSendLog> sends;        // in the order logged
    Date createdAt;
    std::optional<PlanDraftStep> draftStep;  // absent once the plan is no longer a draft

    bool isDraft() const { return draftStep.has_value(); }
    // The ids of the included people, in list order, repeats kept.
    std::vector<std::string> includedIDs() const;
    // Past when the start of the day of endsAt (else startsAt) is before the start of today in
    // the calendar; a plan without dates, or ending today, is upcoming.
    PlanStatus status(Date now, const Calendar& calendar) const;

    bool operator==(const Plan&) const = default;
};

// Keys are the field names, dates milliseconds since 1970. Reading is strict: "id", "title",
// "titleIsAuto", "placeText", "source", "people", "missingCount", "sends" and "createdAt" must be
// there; "startsAt", "endsAt", "sendMode" and "draftStep" read as absent when missing or null
// and are left out when absent. A wrong type or an unknown raw value fails the whole plan with
// json::JsonError; nothing is defaulted or repaired.
void to_json(nlohmann::json& json, const Plan& plan);
void from_json(const nlohmann::json& json, Plan& plan);
void to_json(nlohmann::json& json, const PlanPerson& person);
void from_json(const nlohmann::json& json, PlanPerson& person);
void to_json(nlohmann::json& json, const PlanSendLog& log);
void from_json(const nlohmann::json& json, PlanSendLog& log);

}  // namespace plimsy
