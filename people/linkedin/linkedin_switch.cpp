/*
 * Puts a switch stamp into JSON and back in two forms, which differ only in how the time is
 * written, and keeps this device's stamp in the settings. stamp() goes through storedForm and
 * fromStoredForm, and it writes as well as reads when no usable stamp is there. Text in one form
 * must not be read with the other, as its time would be taken in the wrong unit and from the wrong
 * epoch.
 */
#include "people/linkedin/linkedin_switch.h"

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(LinkedInSwitchStamp::By by) {
    return by == LinkedInSwitchStamp::By::member ? "member" : "debug";
}

namespace {

using namespace recordform;

// The settings keep the time as seconds since 2001, the wire as milliseconds since 1970.
const Coding<Date> referenceSeconds{
    [](Json& out, const Date& date) { detail::writeReal(out, date.sinceReference()); },
    [](const Json& value) { return Date::sinceReferenceDate(detail::readReal(value)); }};

// One field list serves both forms, so their keys stay alike.
Form<LinkedInSwitchStamp> stampForm(Coding<Date> time) {
    return {
        {"on", &LinkedInSwitchStamp::on, flag},
        {"at", &LinkedInSwitchStamp::at, time},
        {"by", &LinkedInSwitchStamp::by, enumeration<allLinkedInSwitchSetters>},
    };
}

const Form<LinkedInSwitchStamp> wireStampForm = stampForm(wireDate);
// Needs referenceSeconds defined above it, because the coding is copied while this constant is
// being built.
const Form<LinkedInSwitchStamp> storedStampForm = stampForm(referenceSeconds);

}  // namespace

PLIMSY_RECORD_JSON(LinkedInSwitchStamp, wireStampForm)

namespace LinkedInSwitch {

std::string storedForm(const LinkedInSwitchStamp& stamp) {
    nlohmann::json json;
    storedStampForm.write(json, stamp);
    return json::encode(json);
}

LinkedInSwitchStamp fromStoredForm(std::string_view text) {
    return storedStampForm.read(json::decode(text));
}

LinkedInSwitchStamp stamp(LinkedInSwitchSettings& settings, Date now) {
    if (std::optional<std::string> stored = settings.value(settingsKey)) {
        try {
            LinkedInSwitchStamp kept = fromStoredForm(*stored);
            // A stamp that reads but is off falls through and is overwritten below, losing its
            // time and setter.
            if (kept.on) return kept;
        } catch (const json::JsonError&) {
            // An unreadable value counts as none.
        }
    }
    LinkedInSwitchStamp fresh{true, now, LinkedInSwitchStamp::By::debug};
    // Storing it keeps the time steady: later calls return this stamp, not one with their own
    // `now`.
    settings.setValue(settingsKey, storedForm(fresh));
    return fresh;
}

bool adopt(const std::optional<LinkedInSwitchStamp>&, LinkedInSwitchSettings&) {
    return false;
}

}  // namespace LinkedInSwitch

}  // namespace plimsy
