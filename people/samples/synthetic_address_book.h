// Built-in, wholly fictional address books and calendars from which a people store can be
// filled without a real address book: a household, a group thread's cards and a varied
// standard book. Names are invented, e-mail addresses lie under reserved domains that never
// resolve, and phone numbers are in the 555-01xx range reserved for fiction.
//
// The order of the records (a store numbers them "p0001", ...), the order of the events and
// `today` are part of each book's contract.
#pragma once

#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/calendar/calendar_event_record.h"
#include "people/model/contact_record.h"

namespace plimsy {

struct SyntheticAddressBook {
    std::vector<ContactRecord> records;
    std::vector<CalendarEventRecord> events;
    Date today;

    // A Gregorian calendar in "UTC": every day of the books is a UTC day.
    static const Calendar& calendar();
    // Friday 2026-10-09 12:00:00 UTC, the `today` of all three books on every machine.
    static Date fixedToday();

    // Built once on first use (thread-safe) and shared.
    static const SyntheticAddressBook& household();   // 5 records, 4 events
    static const SyntheticAddressBook& threadJoin();  // 13 records, 3 events
    static const SyntheticAddressBook& standard();    // 27 records, 66 events

    // The handles of the household and group-thread books, phones in normal form.
    static constexpr const char* householdHome = "+14065550140";
    static constexpr const char* householdMemberMobile = "+14065550141";
    static constexpr const char* householdSameSurnameMobile = "+14065550142";
    static constexpr const char* householdOtherSurnameMobile = "+14065550144";
    static constexpr const char* joinHome = "+14065550150";
    static constexpr const char* joinMemberMobile = "+14065550151";
    static constexpr const char* joinTwoCardMobile = "+14065550152";
    static constexpr const char* joinTwoNameMobile = "+14065550154";
    static constexpr const char* joinOrgSharedMobile = "+14065550156";
    static constexpr const char* joinSharedSurname = "+14065550158";
    static constexpr const char* joinMemberEmail = "robin.quill@homemail.example";
    static constexpr const char* joinTwoCardEmail = "tessa.quill@mail.test";
    static constexpr const char* joinPartnerMobile = "+14065550160";
    // A conference number, two dialling pauses, the partner's mobile as access code, "#".
    static constexpr const char* joinZoomDialIn = "+1 646 555 0170,,4065550160#";
    static constexpr const char* joinExtensionMobile = "+14065550161";
};

}  // namespace plimsy
