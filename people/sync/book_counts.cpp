#include "people/sync/book_counts.h"

#include <cstdio>

#include "people/sync/book_block.h"
#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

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

void to_json(Json& json, const BookLinkedInCounts& counts) {
    json = Json{{"connections", counts.connections},
                {"inPhone", counts.inPhone},
                {"withHistory", counts.withHistory},
                {"quietTwoYears", counts.quietTwoYears}};
}

void from_json(const Json& json, BookLinkedInCounts& counts) {
    counts.connections = requiredField(json, "connections", asInt64);
    counts.inPhone = requiredField(json, "inPhone", asInt64);
    counts.withHistory = requiredField(json, "withHistory", asInt64);
    counts.quietTwoYears = requiredField(json, "quietTwoYears", asInt64);
}

void to_json(Json& json, const BookCounts& counts) {
    json = Json{{"asOf", json::wireDate(counts.asOf)},
                {"talkedTo", counts.talkedTo},
                {"twoWay", counts.twoWay},
                {"quiet", counts.quiet},
                {"groupChats", counts.groupChats},
                {"groupChatsActive", counts.groupChatsActive}};
    putOptional(json, "contacts", counts.contacts);
    putOptional(json, "placed", counts.placed);
    putOptional(json, "talkedToPlaced", counts.talkedToPlaced);
    putOptional(json, "linkedIn", counts.linkedIn);
}

void from_json(const Json& json, BookCounts& counts) {
    BookCounts out;
    out.asOf = requiredField(json, "asOf", asWireDate);
    out.talkedTo = requiredField(json, "talkedTo", asInt64);
    out.twoWay = requiredField(json, "twoWay", asInt64);
    out.quiet = requiredField(json, "quiet", asInt64);
    out.groupChats = requiredField(json, "groupChats", asInt64);
    out.groupChatsActive = requiredField(json, "groupChatsActive", asInt64);
    out.contacts = optionalField(json, "contacts", asInt64);
    out.placed = optionalField(json, "placed", asInt64);
    out.talkedToPlaced = optionalField(json, "talkedToPlaced", asInt64);
    out.linkedIn = optionalField(json, "linkedIn", as<BookLinkedInCounts>);
    counts = out;
}

void to_json(Json& json, const SyncSends& sends) {
    json = Json{{"month", sends.month}, {"count", sends.count}};
}

void from_json(const Json& json, SyncSends& sends) {
    sends.month = requiredField(json, "month", asString);
    sends.count = requiredField(json, "count", asInt64);
}

}  // namespace plimsy
