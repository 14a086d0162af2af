#include "people/orbit/contacts_since.h"

#include "people/orbit/creation_dates.h"
#include "people/orbit/orbit_pipeline.h"

namespace plimsy::ContactsSince {

Realness realness(const std::vector<OrbitPipeline::Person>& people) {
    std::vector<Date> phoneDates;
    std::vector<Date> macDates;
    for (const auto& person : people) {
        if (person.record.createdAt) phoneDates.push_back(*person.record.createdAt);
        if (person.signals.macCreatedAt) macDates.push_back(person.signals.macCreatedAt->date());
    }
    const auto total = static_cast<std::int64_t>(people.size());
    return Realness{CreationDates::areReal(phoneDates, total), CreationDates::areReal(macDates, total)};
}

}  // namespace plimsy::ContactsSince
