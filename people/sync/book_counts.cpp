/*
 * Builds the month key and the phone's summary block, and lists the JSON fields of the count
 * records. The forms in the unnamed namespace pair each key with a member and a coding, and the
 * macro lines at the end tie each form to its record. The clock is not read here: callers pass the
 * moment and the calendar.
 */
#include "people/sync/book_counts.h"

#include <cstdio>

#include "people/sync/book_block.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string SyncSends::monthOf(Date date, const Calendar& calendar) {
    CivilDate day = calendar.day(date);
    char text[32];
    // Zero padding gives March 2026 the key "2026-03", and keys with four-digit years sort as text
    // in date order. The cast makes the year fit %lld whatever its own integer type.
    std::snprintf(text, sizeof text, "%04lld-%02d", static_cast<long long>(day.year), day.month);
    return text;
}

Date SyncSends::monthStart(Date date, const Calendar& calendar) {
    return calendar.startOfMonth(date);
}

BookBlock PhoneBookCounts::block(Date now) const {
    return BookBlock::phone(mac, synced, sendsThisMonth, now);
}

namespace {

using namespace recordform;

const Form<BookLinkedInCounts> linkedInCountsForm{
    {"connections", &BookLinkedInCounts::connections, integer},
    {"inPhone", &BookLinkedInCounts::inPhone, integer},
    {"withHistory", &BookLinkedInCounts::withHistory, integer},
    {"quietTwoYears", &BookLinkedInCounts::quietTwoYears, integer},
};

const Form<BookCounts> bookCountsForm{
    {"asOf", &BookCounts::asOf, wireDate},
    {"talkedTo", &BookCounts::talkedTo, integer},
    {"twoWay", &BookCounts::twoWay, integer},
    {"quiet", &BookCounts::quiet, integer},
    {"groupChats", &BookCounts::groupChats, integer},
    {"groupChatsActive", &BookCounts::groupChatsActive, integer},
    {"contacts", &BookCounts::contacts, integer},
    {"placed", &BookCounts::placed, integer},
    {"talkedToPlaced", &BookCounts::talkedToPlaced, integer},
    {"linkedIn", &BookCounts::linkedIn, coded<BookLinkedInCounts>},
};

const Form<SyncSends> sendsForm{
    {"month", &SyncSends::month, text},
    {"count", &SyncSends::count, integer},
};

}  // namespace

PLIMSY_RECORD_JSON(BookLinkedInCounts, linkedInCountsForm)
PLIMSY_RECORD_JSON(BookCounts, bookCountsForm)
PLIMSY_RECORD_JSON(SyncSends, sendsForm)

}  // namespace plimsy
