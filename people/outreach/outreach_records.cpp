/*
 * Supplies the behaviour of the outreach records: day-key arithmetic, gap limits, raw values of
 * the enums, undo bookkeeping and the JSON form. Day keys are read into civil days, and the
 * calendar turns those into dates, so moving by days passes from text to date and back. In the
 * JSON half one table per record ties its fields to short names for both reading and writing. The
 * undo table is built from the other record tables, so a prior entry has the same shape as the
 * record itself.
 */
#include "people/outreach/outreach_records.h"

#include <algorithm>
#include <charconv>

#include "people/base/json.h"
#include "people/model/member_tag.h"
#include "people/reconnect/reconnect_contact.h"
#include "people/sync/record_form.h"

namespace plimsy {

// --- Days -----------------------------------------------------------------------------------

namespace OutreachDay {

namespace {

// Beyond these a number, or the day it names, is out of the calendar's reach.
constexpr long long kLargestPiece = 1'000'000'000;
constexpr std::int64_t kLargestYear = 100'000;

// Splits at the dashes and needs exactly three whole numbers: year, month, day. An empty piece or
// one that is not a number is passed over and does not count towards the three.
std::optional<CivilDate> civilOfKey(std::string_view dayKey) {
    std::vector<long long> numbers;
    std::size_t start = 0;
    while (start <= dayKey.size()) {
        std::size_t end = dayKey.find('-', start);
        if (end == std::string_view::npos) end = dayKey.size();
        std::string_view piece = dayKey.substr(start, end - start);
        long long value = 0;
        if (!piece.empty()) {
            auto [ptr, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (error == std::errc() && ptr == piece.data() + piece.size()) numbers.push_back(value);
        }
        start = end + 1;
    }
    if (numbers.size() != 3) return std::nullopt;
    for (long long number : numbers)
        if (number > kLargestPiece || number < -kLargestPiece) return std::nullopt;
    // Month and day beyond their ranges run on, as a lenient calendar takes them.
    long long monthIndex = numbers[0] * 12 + (numbers[1] - 1);
    // Division rounded down, since C++ rounds towards zero. Year 0 with month 0 gives index -1;
    // this makes it year -1, month 12, where plain division would leave month 0.
    long long year = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    int month = static_cast<int>(monthIndex - year * 12) + 1;
    // Counting on from the first of the month lets the day overrun: "2023-02-30" is 1 February
    // plus 29 days, 2 March 2023. Month 13 of 2024 has already become January 2025 above.
    std::int64_t days = daysFromCivil(CivilDate{year, month, 1}) + (numbers[2] - 1);
    CivilDate day = civilFromDays(days);
    // Checked on the finished day, because large months or days can carry the year far beyond the
    // one written.
    if (day.year <= -kLargestYear || day.year >= kLargestYear) return std::nullopt;
    return day;
}

}  // namespace

// Uses the reconnect engine's day key, so both parts of the program name a day alike.
std::string key(Date date, const Calendar& calendar) {
    return ReconnectEngine::dayKey(date, calendar);
}

std::optional<Date> date(std::string_view dayKey, const Calendar& calendar) {
    auto day = civilOfKey(dayKey);
    if (!day) return std::nullopt;
    return calendar.startOfDay(*day);
}

// Nothing when the key does not read or the calendar cannot make the move; callers must handle
// both.
std::optional<std::string> adding(std::int64_t days, std::string_view dayKey, const Calendar& calendar) {
    auto start = date(dayKey, calendar);
    if (!start) return std::nullopt;
    auto moved = calendar.addingDays(*start, days);
    if (!moved) return std::nullopt;
    return key(*moved, calendar);
}

std::string yesterday(Date date, const Calendar& calendar) {
    std::string today = key(date, calendar);
    // Falls back to today's key when the step back fails, so the caller gets a key in either case.
    return adding(-1, today, calendar).value_or(today);
}

}  // namespace OutreachDay

std::int64_t OutreachGap::clamp(std::int64_t days) {
    // 3, 14 and 30 pass through; the rest, such as 0, a negative number or 10, become the standard
    // gap.
    return days == 3 || days == 14 || days == 30 ? days : standard;
}

// --- Records --------------------------------------------------------------------------------

OutreachTopic OutreachTopic::make(std::string_view name, std::int64_t gapDays, Date createdAt,
                                  std::optional<Date> at) {
    std::string shown = MemberTag::clean(name).value_or(std::string(name));
    // Must come before the return, which moves shown away. Taking the key from the cleaned name
    // keeps key and shown name in step.
    std::string key = MemberTag::key(shown);
    return {std::move(key), std::move(shown), OutreachGap::clamp(gapDays), createdAt, at.value_or(createdAt)};
}

OutreachMember OutreachMember::make(std::string subject, std::string topic, Date addedAt, bool on, bool done,
                                    std::optional<Date> at) {
    // Without a stamp of its own the entry counts as last changed when it was added.
    return {std::move(subject), std::move(topic), addedAt, on, done, at.value_or(addedAt)};
}

// This exact text is the key of the book's members map, so lookups must build it here, with the
// subject first.
std::string OutreachMember::id(std::string_view subject, std::string_view topic) {
    std::string out;
    out.reserve(subject.size() + 1 + topic.size());
    out.append(subject).append("|").append(topic);
    return out;
}

// outreachTrySourceFromRawValue finds a source by comparing these texts, so they must stay
// distinct: with two alike, the first in the list would be returned for both.
std::string_view rawValue(OutreachTry::Source source) {
    using Source = OutreachTry::Source;
    switch (source) {
        case Source::mark:
            return "m";
        case Source::composer:
            return "cs";
        case Source::macSent:
            return "ms";
        case Source::linkedInSent:
            return "ls";
        case Source::macSaw:
            return "mw";
        case Source::start:
            return "st";
        case Source::migration:
            return "mg";
        case Source::added:
            return "ad";
    }
    return "m";
}

std::optional<OutreachTry::Source> outreachTrySourceFromRawValue(std::string_view raw) {
    // Searches the list of sources, so a new enumerator has to be added there as well as in
    // rawValue, or its text will not be found.
    for (OutreachTry::Source source : allOutreachTrySources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

std::optional<OutreachStart> outreachStartFromRawValue(std::int64_t raw) {
    for (OutreachStart start : allOutreachStarts)
        if (rawValue(start) == raw) return start;
    return std::nullopt;
}

std::string_view rawValue(OutreachGroup group) {
    switch (group) {
        case OutreachGroup::dueAgain:
            return "dueAgain";
        case OutreachGroup::notTriedYet:
            return "notTriedYet";
        case OutreachGroup::waiting:
            return "waiting";
        case OutreachGroup::done:
            return "done";
    }
    // Reached when the value is not one of the four groups, as after a bad cast.
    return "dueAgain";
}

std::int64_t OutreachStrip::count(OutreachGroup group) const {
    switch (group) {
        case OutreachGroup::dueAgain:
            return dueAgain;
        case OutreachGroup::notTriedYet:
            return notTriedYet;
        case OutreachGroup::waiting:
            return waiting;
        case OutreachGroup::done:
            return done;
    }
    return 0;
}

std::vector<std::string> OutreachUndo::addedTries() const {
    std::vector<std::string> out;
    // An empty prior marks a try the edit created; one that was moved or deleted has its earlier
    // state here and is left out.
    for (const auto& [id, prior] : tries)
        if (!prior) out.push_back(id);
    return out;  // the map's order is code-point order
}

// Call it with the later edit's record, in the order the edits were made. If one edit took a gap
// from 7 to 14 and the next from 14 to 30, the 7 already held is kept and the 14 ignored, so one
// undo goes back before both.
void OutreachUndo::absorb(const OutreachUndo& later) {
    members.insert(later.members.begin(), later.members.end());  // insert keeps existing keys
    tries.insert(later.tries.begin(), later.tries.end());
    topics.insert(later.topics.begin(), later.topics.end());
    holds.insert(later.holds.begin(), later.holds.end());
}

// --- JSON -----------------------------------------------------------------------------------

namespace {
using namespace recordform;

// The short names are the record's JSON keys. Renaming one here changes reading and writing
// together, so data written under the old name would no longer match.
const Form<OutreachTopic> topicForm{
    {"k", &OutreachTopic::key, text},        {"n", &OutreachTopic::name, text},
    {"g", &OutreachTopic::gapDays, integer}, {"c", &OutreachTopic::createdAt, wireDate},
    {"at", &OutreachTopic::at, wireDate},
};

const Form<OutreachMember> memberForm{
    {"s", &OutreachMember::subject, text},     {"t", &OutreachMember::topic, text},
    {"a", &OutreachMember::addedAt, wireDate}, {"o", &OutreachMember::on, flag},
    {"d", &OutreachMember::done, flag},        {"at", &OutreachMember::at, wireDate},
};

const Form<OutreachTry> tryForm{
    {"id", &OutreachTry::id, text},
    {"s", &OutreachTry::subject, text},
    {"t", &OutreachTry::topic, text},
    {"dy", &OutreachTry::day, text},
    {"src", &OutreachTry::source, enumeration<allOutreachTrySources>},
    {"at", &OutreachTry::at, wireDate},
    {"x", &OutreachTry::deleted, flag},
};

// An entry whose until is empty is a released hold, not a missing one; its stamp is still needed
// for merging.
const Form<OutreachHold> holdForm{
    {"until", &OutreachHold::until, wireDate},
    {"at", &OutreachHold::at, wireDate},
};

// A prior entry: the record, or null when there was none.
template <const auto& RecordForm>
void writePrior(Json& out, const std::optional<detail::RecordOf<RecordForm>>& value) {
    // Null has a meaning of its own here: the edit created this entry. It must not be confused
    // with a key that is absent from the map, which means the edit did not touch it.
    if (value) {
        RecordForm.write(out, *value);
    } else {
        detail::makeNull(out);
    }
}

template <const auto& RecordForm>
std::optional<detail::RecordOf<RecordForm>> readPrior(const Json& value) {
    // Turns null back into an empty prior, so an undo record that has been stored still switches
    // off or deletes what its edit created.
    if (detail::isNull(value)) return std::nullopt;
    return RecordForm.read(value);
}

// Pairs the two functions as a constant, because textMap takes its coding as a template argument.
template <const auto& RecordForm>
inline constexpr Coding<std::optional<detail::RecordOf<RecordForm>>> prior{&writePrior<RecordForm>,
                                                                           &readPrior<RecordForm>};

// Uses the forms above as template arguments, so they have to be declared first.
const Form<OutreachUndo> undoForm{
    {"members", &OutreachUndo::members, textMap<prior<memberForm>>},
    {"tries", &OutreachUndo::tries, textMap<prior<tryForm>>},
    {"topics", &OutreachUndo::topics, textMap<prior<topicForm>>},
    {"holds", &OutreachUndo::holds, textMap<prior<holdForm>>},
};

void writeStart(Json& out, const OutreachStart& start) {
    detail::writeInteger(out, rawValue(start));
}

OutreachStart readStart(const Json& value) {
    std::int64_t raw = detail::readInteger(value);
    auto start = outreachStartFromRawValue(raw);
    // The dereference below relies on this call not returning: for an unknown number start is
    // empty.
    if (!start) detail::unknownRaw(std::to_string(raw));
    return *start;
}

const Coding<OutreachStart> startCoding{&writeStart, &readStart};
const Coding<OutreachGroup> groupCoding = enumeration<allOutreachGroups>;

}  // namespace

PLIMSY_RECORD_JSON(OutreachTopic, topicForm)
PLIMSY_RECORD_JSON(OutreachMember, memberForm)
PLIMSY_RECORD_JSON(OutreachTry, tryForm)
PLIMSY_RECORD_JSON(OutreachHold, holdForm)
PLIMSY_RECORD_JSON(OutreachUndo, undoForm)

void to_json(Json& json, OutreachStart start) {
    // Defined outside the unnamed namespace so nlohmann can find it through the enum's own
    // namespace. Without it the library would store the enumerator's underlying number, not
    // rawValue.
    startCoding.write(json, start);
}

void from_json(const Json& json, OutreachStart& start) {
    // Assigned after the read has finished, so if reading throws, the caller's value is unchanged.
    start = startCoding.read(json);
}

void to_json(Json& json, OutreachGroup group) {
    // Goes through groupCoding for the same reason as the start above: the library's default for
    // an enum is its bare number, which would shift if the groups were reordered.
    groupCoding.write(json, group);
}

void from_json(const Json& json, OutreachGroup& group) {
    group = groupCoding.read(json);
}

}  // namespace plimsy
