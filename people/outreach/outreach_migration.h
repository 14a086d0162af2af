// Moving the older per-person reconnect reasons into outreach topics. Business reasons always
// become topics; a personal one only when it names an ordinal outreach ("Alumni second
// outreach"), whose ordinal also becomes logged tries. Running it again changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_book.h"

namespace plimsy::OutreachMigration {

struct Reason {
    std::string subject;  // subject key
    std::string reason;   // as the user wrote it
    std::optional<Date> setAt;
    bool business = false;

    bool operator==(const Reason&) const = default;
};

struct Ordinal {
    std::string base;        // the topic name the reason stands for
    std::int64_t tries = 0;  // the earlier tries it stands for

    bool operator==(const Ordinal&) const = default;
};

struct Result {
    OutreachBook book;
    std::int64_t moved = 0;  // reasons that put a subject on a topic
};

// "<base> <ordinal> outreach" with an ordinal of second, third, fourth or digits (above 1)
// and any of st, nd, rd, th; words compare without case. Nothing otherwise.
std::optional<Ordinal> parse(std::string_view reason);
// The parsed base, else the cleaned reason, else the reason unchanged.
std::string topicName(std::string_view reason);
// Whether the subject is, or was, on the topic the reason becomes.
bool reasonIsTopic(std::string_view reason, std::string_view subject, const OutreachBook& book);
// "mg|<subject>|<topic>|<index>".
std::string tryID(std::string_view subject, std::string_view topicKey, std::int64_t index);
// The book after moving the reasons (by subject key, stable); the given book is not changed.
Result run(const std::vector<Reason>& reasons, const OutreachBook& into, Date now, const Calendar& calendar);

}  // namespace plimsy::OutreachMigration
