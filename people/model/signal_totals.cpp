/*
 * Converts moments and ISO text to whole UTC days and back, derives message days from a person's
 * contact counts, and codes these records to JSON. Two tables pair each key with a pointer to its
 * field, one for counts and one for days, and both writing and reading of signal totals walk them,
 * so the two directions use the same keys. The hash reuses the count table but lists the optional
 * fields by hand.
 */
#include "people/model/signal_totals.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// A decimal integer with an optional leading sign, nothing else.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    std::string_view digits = text.substr(start);
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops without an error at the first character that is not a digit, so the end
    // check is what refuses "07T". A number too large for 64 bits sets the error instead.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

// Floor, not truncation, keeps moments before 1970 on the right day: one second before the epoch
// is about -0.00001 days and must give -1, where a plain cast would give 0.
DayNumber::DayNumber(Date date)
    : value(static_cast<std::int64_t>(std::floor(date.secondsSince1970 / kSecondsPerDay))) {}

Date DayNumber::date() const {
    return Date::since1970(static_cast<double>(value) * kSecondsPerDay);
}

// Splits the head at each dash and keeps the pieces that are integers; empty or unreadable pieces
// are skipped, and the count of three decides. "2024-05-07T10:00" is cut to "2024-05-07" and gives
// 2024, 5 and 7. As the dash is the separator, no year comes out negative.
std::optional<DayNumber> DayNumber::fromIso(std::string_view text) {
    // The first ten characters (user-perceived characters, as the text is read elsewhere). In
    // ASCII without a carriage return each byte is one, and the eleventh byte cannot join the
    // tenth: the usual "yyyy-mm-dd" needs no break iterator.
    std::string head;
    const std::string_view eleven = text.substr(0, 11);
    if (unicode::isAscii(eleven) && eleven.find('\r') == std::string_view::npos) {
        head = text.substr(0, 10);
    } else {
        auto characters = unicode::graphemes(text);
        for (std::size_t i = 0; i < characters.size() && i < 10; ++i) head += characters[i];
    }

    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    // The test includes head.size() so that a trailing dash or an empty head still gives one last,
    // empty piece. The loop ends because a missing dash is set to the size, which puts start one
    // past it.
    while (start <= head.size()) {
        std::size_t dash = head.find('-', start);
        if (dash == std::string::npos) dash = head.size();
        std::string_view piece(head.data() + start, dash - start);
        if (!piece.empty())
            if (auto number = parseInteger(piece)) numbers.push_back(*number);
        start = dash + 1;
    }
    if (numbers.size() != 3) return std::nullopt;

    // Only real calendar days: an out-of-range month or day gives nothing rather than
    // rolling over into the next unit.
    std::int64_t year = numbers[0], month = numbers[1], day = numbers[2];
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (year < -1'000'000'000 || year > 1'000'000'000) return std::nullopt;
    CivilDate civil{year, static_cast<int>(month), static_cast<int>(day)};
    std::int64_t days = daysFromCivil(civil);
    // The range test lets 31 April through, but no day number converts back to that date, so the
    // comparison refuses it. The same check handles 29 February in common years.
    if (civilFromDays(days) != civil) return std::nullopt;
    return DayNumber(days);
}

bool SignalTotals::isEmpty() const {
    return calls == 0 && msgs == 0 && calendarEvents == 0 && screenshotHits == 0 && groupChats == 0 &&
           plimsySignals == 0;
}

SignalTotals SignalTotals::withoutCalendar() const {
    SignalTotals copy = *this;
    copy.calendarEvents = 0;
    copy.calendarWeekdayDay = 0;
    copy.calendarEveningWeekend = 0;
    copy.calendarDyadic = 0;
    copy.calendarRecurringGroup = 0;
    return copy;
}

std::optional<DayNumber> SignalTotals::macLastTexted(std::int64_t msgs, std::optional<DayNumber> lastAt,
                                                     std::optional<DayNumber> lastMsgAt) {
    if (msgs <= 0) return std::nullopt;
    return lastMsgAt ? lastMsgAt : lastAt;
}

// Stricter than macLastTexted when both kinds of contact exist: with 2 calls, 3 messages, a last
// contact on day 100 and no message day, that method gives day 100 and this one gives nothing.
std::optional<DayNumber> SignalTotals::macLastMessageDay(std::int64_t calls, std::int64_t msgs,
                                                         std::optional<DayNumber> lastAt,
                                                         std::optional<DayNumber> lastMsgAt) {
    if (msgs <= 0) return std::nullopt;
    if (lastMsgAt) return lastMsgAt;
    if (calls == 0) return lastAt;
    return std::nullopt;
}

void to_json(nlohmann::json& json, const DayNumber& value) {
    json = nlohmann::json{{"value", value.value}};
}

void from_json(const nlohmann::json& json, DayNumber& value) {
    if (!json.is_object()) throw json::JsonError("json: day is not an object");
    value = DayNumber(json::getRequired<std::int64_t>(json, "value"));
}

namespace {

// The counts of a SignalTotals with their keys, in field order.
template <class Totals>
auto countFields(Totals& totals) {
    // The template serves both directions: constant totals give pointers to read through, others
    // give pointers to write through. A new count needs a row here and a larger array size; a size
    // raised without its row leaves a null pointer that the loops would follow.
    return std::array<std::pair<const char*, decltype(&totals.calls)>, 12>{{
        {"calls", &totals.calls},
        {"callsOut", &totals.callsOut},
        {"msgs", &totals.msgs},
        {"msgsFromMe", &totals.msgsFromMe},
        {"calendarEvents", &totals.calendarEvents},
        {"calendarWeekdayDay", &totals.calendarWeekdayDay},
        {"calendarEveningWeekend", &totals.calendarEveningWeekend},
        {"calendarDyadic", &totals.calendarDyadic},
        {"calendarRecurringGroup", &totals.calendarRecurringGroup},
        {"screenshotHits", &totals.screenshotHits},
        {"groupChats", &totals.groupChats},
        {"plimsySignals", &totals.plimsySignals},
    }};
}

// msgs90d is optional too, but it is a plain count and not a day, so it has no row here and the
// coders handle it separately.
template <class Totals>
auto dayFields(Totals& totals) {
    return std::array<std::pair<const char*, decltype(&totals.lastAt)>, 5>{{
        {"lastAt", &totals.lastAt},
        {"macCreatedAt", &totals.macCreatedAt},
        {"lastMessageAt", &totals.lastMessageAt},
        {"calendarFirstSeen", &totals.calendarFirstSeen},
        {"macLastMsgAt", &totals.macLastMsgAt},
    }};
}

}  // namespace

// Signal totals keep their own coder: their counts and days are already one key table
// (countFields, dayFields), and a day is the nested {"value": n} form.
void to_json(nlohmann::json& json, const SignalTotals& value) {
    json = nlohmann::json::object();
    for (const auto& [key, field] : countFields(value)) json[key] = *field;
    for (const auto& [key, field] : dayFields(value)) json::putOptional(json, key, *field);
    json::putOptional(json, "msgs90d", value.msgs90d);
}

void from_json(const nlohmann::json& json, SignalTotals& value) {
    if (!json.is_object()) throw json::JsonError("json: expected an object");
    // Filled apart from the caller's value, so an exception midway leaves that value unchanged.
    SignalTotals decoded;
    for (const auto& [key, field] : countFields(decoded)) *field = json::getRequired<std::int64_t>(json, key);
    for (const auto& [key, field] : dayFields(decoded)) *field = json::getOptional<DayNumber>(json, key);
    decoded.msgs90d = json::getOptional<std::int64_t>(json, "msgs90d");
    value = decoded;
}

void to_json(nlohmann::json& json, const RankedPerson& value) {
    json = nlohmann::json{{"id", value.id}, {"score", value.score}, {"linearWeight", value.linearWeight}};
}

void from_json(const nlohmann::json& json, RankedPerson& value) {
    value.id = json::getRequired<std::string>(json, "id");
    value.score = json::getRequired<double>(json, "score");
    value.linearWeight = json::getRequired<double>(json, "linearWeight");
}

}  // namespace plimsy

std::size_t std::hash<plimsy::SignalTotals>::operator()(const plimsy::SignalTotals& totals) const noexcept {
    std::size_t seed = 0;
    auto mix = [&seed](std::int64_t value) {
        // The shifted seed makes position count, so 1 call with 2 messages normally hashes
        // differently from 2 calls with 1 message.
        seed ^= std::hash<std::int64_t>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    auto mixOptional = [&mix](const std::optional<std::int64_t>& value) {
        // The presence flag goes in first, so an absent value (0) differs from a present zero (1,
        // then 0).
        mix(value ? 1 : 0);
        if (value) mix(*value);
    };
    for (const auto& field : plimsy::countFields(totals)) mix(*field.second);
    auto day = [](const std::optional<plimsy::DayNumber>& d) {
        return d ? std::optional<std::int64_t>(d->value) : std::nullopt;
    };
    mixOptional(day(totals.lastAt));
    mixOptional(day(totals.macCreatedAt));
    mixOptional(totals.msgs90d);
    mixOptional(day(totals.lastMessageAt));
    mixOptional(day(totals.calendarFirstSeen));
    mixOptional(day(totals.macLastMsgAt));
    return seed;
}
