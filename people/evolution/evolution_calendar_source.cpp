/*
 * Collects the event occurrences with attendees that the enabled calendars have between two
 * moments. The work starts in events, which gathers the user's own addresses, opens each
 * calendar's client and then has the calendar library expand the occurrences. For each one the
 * library calls addOccurrence, which builds a record and appends it to the vector that
 * OccurrenceContext points to. Own addresses and attendee addresses go through the same
 * normalizer, so they can be compared as plain strings.
 */
#include "people/evolution/evolution_calendar_source.h"

#include <cmath>
#include <set>

#include "people/base/unicode.h"
#include "people/evolution/evolution_registry.h"
#include "people/evolution/glib_handles.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy {

using namespace evolution_detail;

namespace {

// The value after the first ":", percent-decoded (as written when it does not decode).
std::optional<std::string> valueOf(const std::string& address) {
    auto colon = address.find(':');
    if (colon == std::string::npos || colon + 1 == address.size()) return std::nullopt;
    std::string value = address.substr(colon + 1);
    OwnedText decoded(g_uri_unescape_string(value.c_str(), nullptr));
    return decoded ? std::string(decoded.get()) : value;
}

// Lowercased so that "MAILTO:x" and "mailto:x" compare alike; text with no colon, or starting with
// one, has no scheme.
std::optional<std::string> schemeOf(const std::string& address) {
    auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    return unicode::lowercased(address.substr(0, colon));
}

// The library hands over a string of its own making, so it is copied and then freed here.
std::optional<std::string> parameter(ICalProperty* property, const char* name) {
    gchar* value = i_cal_property_get_parameter_as_string(property, name);
    if (!value) return std::nullopt;
    std::string text = value;
    g_free(value);
    return text;
}

// Carries the state of one events call through the C callback's single data pointer. The pointers
// refer to locals of events, so the context must not outlive that call.
struct OccurrenceContext {
    std::string zoneId;
    const std::set<std::string>* ownAddresses;
    std::vector<CalendarEventRecord>* found;
};

// Only a mailto address can be the user's own; one that does not normalize as an email counts as
// someone else's.
bool isOwn(const std::string& address, const std::set<std::string>& own) {
    if (schemeOf(address) != "mailto") return false;
    auto email = HandleNormalizer::email(valueOf(address).value_or(""));
    return email && own.count(*email);
}

// Picks the zone by the kind of time: a plain date is midnight in zoneId, a UTC time is read as
// UTC, a time with a zone uses that zone, and a floating time falls back to zoneId. The date test
// comes first because a plain date has no clock fields to read.
Date dateOf(ICalTime* time, const std::string& zoneId) {
    CivilDateTime civil{
        CivilDate{i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time)}, 0, 0, 0};
    if (i_cal_time_is_date(time)) return dateFromCivil(civil, zoneId);
    civil.hour = i_cal_time_get_hour(time);
    civil.minute = i_cal_time_get_minute(time);
    civil.second = i_cal_time_get_second(time);
    if (i_cal_time_is_utc(time)) return dateFromCivil(civil, "UTC");
    ICalTimezone* zone = i_cal_time_get_timezone(time);  // borrowed
    if (!zone) return dateFromCivil(civil, zoneId);      // floating
    return Date{static_cast<double>(i_cal_time_as_timet_with_zone(time, zone))};
}

bool hasProperty(ICalComponent* component, ICalPropertyKind kind) {
    ICalProperty* property = i_cal_component_get_first_property(component, kind);
    if (!property) return false;
    g_object_unref(property);
    return true;
}

// Returning TRUE asks for the next occurrence; FALSE would end the expansion early, so skipped
// events return TRUE as well.
gboolean addOccurrence(ICalComponent* component, ICalTime* start, ICalTime*, gpointer data, GCancellable*,
                       GError**) {
    auto* context = static_cast<OccurrenceContext*>(data);
    CalendarEventRecord record;
    // The component itself remembers the position of this walk. Another first-property lookup on
    // it inside the loop, such as hasProperty, would reset that position, so those lookups wait
    // until the loop is done.
    for (ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY);
         property;) {
        std::string address = textOr(i_cal_property_get_attendee(property));
        record.attendees.push_back(calendarAttendee(parameter(property, "CN"), address,
                                                    parameter(property, "CUTYPE").value_or(""),
                                                    isOwn(address, *context->ownAddresses)));
        g_object_unref(property);
        property = i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY);
    }
    if (record.attendees.empty()) return TRUE;
    record.identifier = textOr(i_cal_component_get_uid(component));
    record.start = dateOf(start, context->zoneId);
    record.isAllDay = i_cal_time_is_date(start);
    // A changed single occurrence carries a RECURRENCE-ID but no rule of its own, so looking for
    // RRULE alone would miss it.
    record.isRecurring = hasProperty(component, I_CAL_RRULE_PROPERTY) ||
                         hasProperty(component, I_CAL_RDATE_PROPERTY) ||
                         hasProperty(component, I_CAL_RECURRENCEID_PROPERTY);
    if (ICalProperty* organizer = i_cal_component_get_first_property(component, I_CAL_ORGANIZER_PROPERTY)) {
        record.organizerIsCurrentUser =
            isOwn(textOr(i_cal_property_get_organizer(organizer)), *context->ownAddresses);
        g_object_unref(organizer);
    }
    context->found->push_back(std::move(record));
    return TRUE;
}

void addOwn(std::set<std::string>& own, const char* address) {
    if (!address) return;
    if (auto email = HandleNormalizer::email(address)) own.insert(*email);
}

}  // namespace

// A scheme other than mailto or tel leaves both email and phone unset. The type is uppercased
// first, so "room" is excluded like "ROOM", while an empty or unfamiliar type still counts as a
// person.
CalendarAttendee calendarAttendee(const std::optional<std::string>& name, const std::string& address,
                                  const std::string& userType, bool isCurrentUser) {
    CalendarAttendee attendee;
    attendee.name = name;
    auto scheme = schemeOf(address);
    if (scheme == "mailto") attendee.email = valueOf(address);
    if (scheme == "tel") attendee.phone = valueOf(address);
    attendee.isCurrentUser = isCurrentUser;
    std::string type = unicode::uppercased(userType);
    attendee.isPerson = type != "ROOM" && type != "RESOURCE" && type != "GROUP";
    return attendee;
}

struct EvolutionCalendarSource::Rep {
    std::string zoneId;
    Registry registry;
};

EvolutionCalendarSource::EvolutionCalendarSource(std::string zoneId) : rep_(std::make_unique<Rep>()) {
    rep_->zoneId = std::move(zoneId);
}
EvolutionCalendarSource::~EvolutionCalendarSource() = default;

// Asks for the registry just to see whether it answers; only an EvolutionError is read as denied,
// and other exceptions pass through.
CalendarAccess EvolutionCalendarSource::access() {
    try {
        rep_->registry.registry();
        return CalendarAccess::full;
    } catch (const EvolutionError&) {
        return CalendarAccess::denied;
    }
}

// No separate permission step exists here, so asking is the same probe again.
CalendarAccess EvolutionCalendarSource::requestAccess() {
    return access();
}

std::vector<CalendarEventRecord> EvolutionCalendarSource::events(Date from, Date to) {
    // An empty zone is looked up on each call, not fixed at construction.
    std::string zoneId = rep_->zoneId.empty() ? currentTimeZoneId() : rep_->zoneId;
    std::set<std::string> own;
    for (auto& identity : rep_->registry.enabled(E_SOURCE_EXTENSION_MAIL_IDENTITY)) {
        auto* extension = static_cast<ESourceMailIdentity*>(
            e_source_get_extension(identity.get(), E_SOURCE_EXTENSION_MAIL_IDENTITY));
        addOwn(own, e_source_mail_identity_get_address(extension));
    }
    std::vector<ObjectPtr<ESource>> calendars = rep_->registry.enabled(E_SOURCE_EXTENSION_CALENDAR);
    // Clients are collected first and expanded in a second loop. An event in the first calendar
    // may name the address of the last one, so the set of own addresses must be complete before
    // isOwn is asked.
    std::vector<ECalClient*> clients;
    for (auto& source : calendars) {
        ECalClient* client = rep_->registry.calendar(source.get());
        gchar* address = nullptr;
        // A calendar without this property is no error: address then stays null, which addOwn and
        // g_free both accept.
        if (e_client_get_backend_property_sync(E_CLIENT(client), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS,
                                               &address, nullptr, nullptr)) {
            addOwn(own, address);
        }
        g_free(address);
        clients.push_back(client);
    }

    std::vector<CalendarEventRecord> found;
    // Null when the library does not know the zone name; the clients then keep the default zone
    // they have.
    ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(zoneId.c_str());  // borrowed
    for (ECalClient* client : clients) {
        if (zone) e_cal_client_set_default_timezone(client, zone);
        OccurrenceContext context{zoneId, &own, &found};
        // Rounds outward to whole seconds so that no edge is cut off: a range from 10.7 to 20.2 is
        // asked for as 10 to 21.
        e_cal_client_generate_instances_sync(client, static_cast<time_t>(std::floor(from.secondsSince1970)),
                                             static_cast<time_t>(std::ceil(to.secondsSince1970)), nullptr,
                                             &addOccurrence, &context);
    }
    return found;
}

}  // namespace plimsy
