/*
 * Gives the plan enums their text forms, answers the questions a plan can be asked about its
 * people and dates, and ties the plan records to JSON through tables of key, field and coder. The
 * tables for people and sends are nested in the one for plans, so they have to be defined before
 * it.
 */
#include "people/plans/plan.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(PlanSource source) {
    switch (source) {
        case PlanSource::tripRound:
            return "trip_round";
        case PlanSource::p0Calendar:
            return "p0_calendar";
        case PlanSource::p1Made:
            return "p1_made";
    }
    // Reached only by a value that is none of the enumerators; it falls back to the same source a
    // new Plan starts with.
    return "p1_made";
}

std::string_view rawValue(PlanSendMode mode) {
    switch (mode) {
        case PlanSendMode::oneGroup:
            return "one_group";
        case PlanSendMode::several:
            return "several";
        case PlanSendMode::individual:
            return "individual";
    }
    return "individual";
}

std::string_view rawValue(PlanDraftStep step) {
    switch (step) {
        case PlanDraftStep::whereTo:
            // The text is shorter than the enumerator's name, so neither can be derived from the
            // other.
            return "where";
        case PlanDraftStep::who:
            return "who";
        case PlanDraftStep::how:
            return "how";
    }
    return "where";
}

std::string_view rawValue(PlanStatus status) {
    return status == PlanStatus::past ? "past" : "upcoming";
}

std::string_view rawValue(PlanSendLog::Kind kind) {
    return kind == PlanSendLog::Kind::group ? "group" : "individual";
}

std::vector<std::string> Plan::includedIDs() const {
    std::vector<std::string> ids;
    for (const PlanPerson& person : people)
        if (person.included) ids.push_back(person.personID);
    return ids;
}

// Whole days are compared, not times: a plan that ended at 09:00 is still upcoming at 23:00 the
// same day and past once the next day starts. One that began yesterday and ends tomorrow is
// upcoming, since endsAt goes before startsAt. Day limits come from the given calendar.
PlanStatus Plan::status(Date now, const Calendar& calendar) const {
    std::optional<Date> last = endsAt ? endsAt : startsAt;
    if (!last) return PlanStatus::upcoming;
    return calendar.startOfDay(*last) < calendar.startOfDay(now) ? PlanStatus::past : PlanStatus::upcoming;
}

namespace {

using namespace recordform;

// byNumber and movedTo are optional but use the same text coder as personID; whether a key may be
// absent follows from the field's type.
const Form<PlanPerson> planPersonForm{
    {"personID", &PlanPerson::personID, text},
    {"included", &PlanPerson::included, flag},
    {"byNumber", &PlanPerson::byNumber, text},
    {"movedTo", &PlanPerson::movedTo, text},
};

const Form<PlanSendLog> planSendLogForm{
    {"sentAt", &PlanSendLog::sentAt, wireDate},
    {"kind", &PlanSendLog::kind, enumeration<allPlanSendLogKinds>},
    {"recipientCount", &PlanSendLog::recipientCount, integer},
};

// The keys and raw values are the stored format, so renaming one makes plans written earlier fail
// to read. Status has no key because it depends on the day it is asked for.
const Form<Plan> planForm{
    {"id", &Plan::id, text},
    {"title", &Plan::title, text},
    {"titleIsAuto", &Plan::titleIsAuto, flag},
    {"placeText", &Plan::placeText, text},
    {"startsAt", &Plan::startsAt, wireDate},
    {"endsAt", &Plan::endsAt, wireDate},
    {"source", &Plan::source, enumeration<allPlanSources>},
    {"sendMode", &Plan::sendMode, enumeration<allPlanSendModes>},
    {"people", &Plan::people, list<nested<planPersonForm>>},
    {"missingCount", &Plan::missingCount, integer},
    {"sends", &Plan::sends, list<nested<planSendLogForm>>},
    {"createdAt", &Plan::createdAt, wireDate},
    {"draftStep", &Plan::draftStep, enumeration<allPlanDraftSteps>},
};

}  // namespace

PLIMSY_RECORD_JSON(Plan, planForm)
PLIMSY_RECORD_JSON(PlanPerson, planPersonForm)
PLIMSY_RECORD_JSON(PlanSendLog, planSendLogForm)

}  // namespace plimsy
