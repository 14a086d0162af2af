#include "people/sync/book_counts.h"

#include <cstdio>

#include "people/sync/book_block.h"
#include "people/sync/record_form.h"

namespace plimsy {

using recordform::Json;

std::string SyncSends::monthOf(Date date, const Calendar& calendar) {
    CivilDate day = calendar.day(date);
    char text[32];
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

using recordform::Form;
using recordform::integer;

const Form<BookLinkedInCounts> linkedInCountsForm{
    {"connections", &BookLinkedInCounts::connections, integer},
    {"inPhone", &BookLinkedInCounts::inPhone, integer},
    {"withHistory", &BookLinkedInCounts::withHistory, integer},
    {"quietTwoYears", &BookLinkedInCounts::quietTwoYears, integer},
};

const Form<BookCounts> bookCountsForm{
    {"asOf", &BookCounts::asOf, recordform::wireDate},
    {"talkedTo", &BookCounts::talkedTo, integer},
    {"twoWay", &BookCounts::twoWay, integer},
    {"quiet", &BookCounts::quiet, integer},
    {"groupChats", &BookCounts::groupChats, integer},
    {"groupChatsActive", &BookCounts::groupChatsActive, integer},
    {"contacts", &BookCounts::contacts, integer},
    {"placed", &BookCounts::placed, integer},
    {"talkedToPlaced", &BookCounts::talkedToPlaced, integer},
    {"linkedIn", &BookCounts::linkedIn, recordform::coded<BookLinkedInCounts>},
};

const Form<SyncSends> sendsForm{
    {"month", &SyncSends::month, recordform::text},
    {"count", &SyncSends::count, integer},
};

}  // namespace

void to_json(Json& json, const BookLinkedInCounts& counts) {
    linkedInCountsForm.write(json, counts);
}
void from_json(const Json& json, BookLinkedInCounts& counts) {
    counts = linkedInCountsForm.read(json);
}
void to_json(Json& json, const BookCounts& counts) {
    bookCountsForm.write(json, counts);
}
void from_json(const Json& json, BookCounts& counts) {
    counts = bookCountsForm.read(json);
}
void to_json(Json& json, const SyncSends& sends) {
    sendsForm.write(json, sends);
}
void from_json(const Json& json, SyncSends& sends) {
    sends = sendsForm.read(json);
}

}  // namespace plimsy
