// The counts and days in which the people model measures a person's contact, and the
// ranker's input and output records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

// A calendar day as whole days since 1970-01-01 UTC (negative before). JSON: {"value": n}.
struct DayNumber {
    std::int64_t value = 0;

    constexpr DayNumber() = default;
    constexpr explicit DayNumber(std::int64_t days) : value(days) {}
    // The UTC day holding the moment (floor). The moment must be a finite time.
    explicit DayNumber(Date date);

    // A day from "2024-05-07" or a longer ISO-8601 stamp: only the first ten characters
    // count; nothing unless they hold exactly three integers forming a real date.
    static std::optional<DayNumber> fromIso(std::string_view text);

    // Midnight UTC at the start of the day.
    Date date() const;

    auto operator<=>(const DayNumber&) const = default;
};

// One person's contact counts and days.
struct SignalTotals {
    std::int64_t calls = 0;
    std::int64_t callsOut = 0;
    std::int64_t msgs = 0;
    std::int64_t msgsFromMe = 0;
    std::int64_t calendarEvents = 0;
    std::int64_t calendarWeekdayDay = 0;
    std::int64_t calendarEveningWeekend = 0;
    std::int64_t calendarDyadic = 0;
    std::int64_t calendarRecurringGroup = 0;
    std::int64_t screenshotHits = 0;
    std::int64_t groupChats = 0;
    std::int64_t plimsySignals = 0;
    std::optional<DayNumber> lastAt{};
    std::optional<DayNumber> macCreatedAt{};
    std::optional<std::int64_t> msgs90d{};
    std::optional<DayNumber> lastMessageAt{};
    std::optional<DayNumber> calendarFirstSeen{};
    std::optional<DayNumber> macLastMsgAt{};

    // No calls, messages, calendar events, screenshot hits, group chats or product signals;
    // the other fields are not looked at. The ranker scores such a person 0.
    bool isEmpty() const;
    // A copy with the five calendar counts set to 0 (calendarFirstSeen is kept).
    SignalTotals withoutCalendar() const;

    // Nothing without messages; else the last message day, else the last contact day.
    static std::optional<DayNumber> macLastTexted(std::int64_t msgs, std::optional<DayNumber> lastAt,
                                                  std::optional<DayNumber> lastMsgAt);
    // Nothing without messages; else the last message day; else the last contact day only
    // when there were no calls (so it cannot be a call).
    static std::optional<DayNumber> macLastMessageDay(std::int64_t calls, std::int64_t msgs,
                                                      std::optional<DayNumber> lastAt,
                                                      std::optional<DayNumber> lastMsgAt);

    bool operator==(const SignalTotals&) const = default;
};

// The ranker's input for one person; `tieKey` breaks ties. Not coded to JSON.
struct RankInput {
    std::string id{};
    SignalTotals signals{};
    std::string tieKey{};
    bool operator==(const RankInput&) const = default;
};

// The ranker's output for one person.
struct RankedPerson {
    std::string id{};
    double score = 0;
    double linearWeight = 0;
    bool operator==(const RankedPerson&) const = default;
};

void to_json(nlohmann::json& json, const DayNumber& value);
void from_json(const nlohmann::json& json, DayNumber& value);
// The twelve counts always; the six optional fields only when present.
void to_json(nlohmann::json& json, const SignalTotals& value);
void from_json(const nlohmann::json& json, SignalTotals& value);
void to_json(nlohmann::json& json, const RankedPerson& value);
void from_json(const nlohmann::json& json, RankedPerson& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::DayNumber> {
    std::size_t operator()(const plimsy::DayNumber& day) const noexcept {
        return std::hash<std::int64_t>{}(day.value);
    }
};
template <>
struct std::hash<plimsy::SignalTotals> {
    std::size_t operator()(const plimsy::SignalTotals& totals) const noexcept;
};
