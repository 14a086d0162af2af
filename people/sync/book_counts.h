// The book counts: a short summary of the user's book (people texted and called, group chats,
// contacts, how many are placed, LinkedIn connections) that the Mac computes, shows on its
// Home page and sends to the phone inside the delta. Numbers only: no name, handle or text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"

namespace plimsy {

struct BookBlock;

// The LinkedIn part of the counts, present only when LinkedIn data is there.
struct BookLinkedInCounts {
    std::int64_t connections = 0;
    std::int64_t inPhone = 0;
    std::int64_t withHistory = 0;
    std::int64_t quietTwoYears = 0;

    bool operator==(const BookLinkedInCounts&) const = default;
};

struct BookCounts {
    // Days of the window of the last 12 months.
    static constexpr std::int64_t windowDays = 365;
    // Texts and calls, both ways together, before a person can count as gone quiet.
    static constexpr std::int64_t quietFloor = 10;
    // Days without contact after which a LinkedIn connection with history counts as quiet.
    static constexpr std::int64_t linkedInQuietDays = 730;

    Date asOf;
    std::int64_t talkedTo = 0;
    std::int64_t twoWay = 0;
    std::int64_t quiet = 0;
    std::int64_t groupChats = 0;
    std::int64_t groupChatsActive = 0;
    std::optional<std::int64_t> contacts;
    std::optional<std::int64_t> placed;
    std::optional<std::int64_t> talkedToPlaced;
    std::optional<BookLinkedInCounts> linkedIn;

    bool operator==(const BookCounts&) const = default;
};

// Sends made through the app in one calendar month, reported by the phone.
struct SyncSends {
    std::string month;  // "2026-03"
    std::int64_t count = 0;

    // The month key ("%04d-%02d") of a moment in a calendar.
    static std::string monthOf(Date date, const Calendar& calendar);
    // The first moment of the month that holds a moment.
    static Date monthStart(Date date, const Calendar& calendar);

    bool operator==(const SyncSends&) const = default;
};

// What the phone holds to show the summary; never coded.
struct PhoneBookCounts {
    std::optional<BookCounts> mac;
    bool synced = false;
    std::optional<std::int64_t> sendsThisMonth;

    BookBlock block(Date now) const;

    bool operator==(const PhoneBookCounts&) const = default;
};

// JSON keys equal the field names; absent optionals are left out and read back as absent
// (never as 0); every other key is required. Dates as the wire writes them.
void to_json(nlohmann::json& json, const BookLinkedInCounts& counts);
void from_json(const nlohmann::json& json, BookLinkedInCounts& counts);
void to_json(nlohmann::json& json, const BookCounts& counts);
void from_json(const nlohmann::json& json, BookCounts& counts);
void to_json(nlohmann::json& json, const SyncSends& sends);
void from_json(const nlohmann::json& json, SyncSends& sends);

}  // namespace plimsy
