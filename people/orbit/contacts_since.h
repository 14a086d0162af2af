// Whether a book's card creation dates say how long people have been in the user's life.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/signal_totals.h"

namespace plimsy {

namespace OrbitPipeline {
struct Person;
}

namespace ContactsSince {

// Phone: the address-book creation dates; mac: the creation days read on the Mac.
struct Realness {
    bool phone = false;
    bool mac = false;
    bool operator==(const Realness&) const = default;
};

// Each side passes CreationDates::areReal among the number of all people given (excluded
// people included). An empty list gives both false.
Realness realness(const std::vector<OrbitPipeline::Person>& people);

// The start of the UTC day a person is known since: the phone's creation date when the phone's
// dates are real, else the Mac's creation day when those are real, else the first calendar
// sighting whatever the realness; nothing without any.
std::optional<Date> day(const std::optional<Date>& createdAt, const std::optional<DayNumber>& macCreatedAt,
                        const std::optional<DayNumber>& calendarFirstSeen, Realness realness);
std::optional<Date> day(const OrbitPipeline::Person& person, Realness realness);

// "since 2016": the year in UTC.
std::string sinceLine(Date date);

// Keys "phone" and "mac", both required booleans.
void to_json(nlohmann::json& json, const Realness& realness);
void from_json(const nlohmann::json& json, Realness& realness);

}  // namespace ContactsSince

}  // namespace plimsy
