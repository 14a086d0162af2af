/*
 * Works in two passes: realness judges the phone and Mac dates over the whole book, then day
 * applies that verdict to one person at a time, so the verdict has to be computed first and passed
 * in.
 */
#include "people/orbit/contacts_since.h"

#include "people/orbit/creation_dates.h"
#include "people/orbit/orbit_pipeline.h"
#include "people/sync/record_form.h"

namespace plimsy::ContactsSince {

Realness realness(const std::vector<OrbitPipeline::Person>& people) {
    std::vector<Date> phoneDates;
    std::vector<Date> macDates;
    for (const auto& person : people) {
        if (person.record.createdAt) phoneDates.push_back(*person.record.createdAt);
        if (person.signals.macCreatedAt) macDates.push_back(person.signals.macCreatedAt->date());
    }
    // People without a date still count here: in a book of 100, a source needs at least 20 dates
    // to pass.
    const auto total = static_cast<std::int64_t>(people.size());
    return Realness{CreationDates::areReal(phoneDates, total), CreationDates::areReal(macDates, total)};
}

std::optional<Date> day(const std::optional<Date>& createdAt, const std::optional<DayNumber>& macCreatedAt,
                        const std::optional<DayNumber>& calendarFirstSeen, Realness realness) {
    // The trip through DayNumber drops the time of day, so this branch yields a day start like the
    // other two.
    if (realness.phone && createdAt) return DayNumber(*createdAt).date();
    if (realness.mac && macCreatedAt) return macCreatedAt->date();
    if (calendarFirstSeen) return calendarFirstSeen->date();
    return std::nullopt;
}

std::optional<Date> day(const OrbitPipeline::Person& person, Realness realness) {
    return day(person.record.createdAt, person.signals.macCreatedAt, person.signals.calendarFirstSeen,
               realness);
}

std::string sinceLine(Date date) {
    return "since " + std::to_string(civilFromDays(DayNumber(date).value).year);
}

namespace {
using namespace recordform;
const Form<Realness> realnessForm{
    {"phone", &Realness::phone, flag},
    {"mac", &Realness::mac, flag},
};
}  // namespace

PLIMSY_RECORD_JSON(Realness, realnessForm)

}  // namespace plimsy::ContactsSince
