// The outreach book's records: topics, one subject on one topic, logged tries, holds, and the
// undo record every edit returns; with the day-key helpers, the gap and start choices, and the
// status and strip the book computes. Both devices code them in one short-key JSON form.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"

namespace plimsy {

// Days named "yyyy-MM-dd" in the caller's calendar; such keys sort by date as text.
namespace OutreachDay {
std::string key(Date date, const Calendar& calendar);
inline std::string today(Date now, const Calendar& calendar) {
    return key(now, calendar);
}
// The start of the day a key names: its pieces between hyphens (empty ones and ones that are
// no decimal number dropped) must leave exactly three numbers, year, month and day; a month or
// day beyond its range runs on into the next. Nothing otherwise.
std::optional<Date> date(std::string_view dayKey, const Calendar& calendar);
// The key `days` calendar days later (earlier when negative); nothing for an unreadable key.
std::optional<std::string> adding(std::int64_t days, std::string_view dayKey, const Calendar& calendar);
// The day before the date's day; the date's own day when the calendar cannot go back.
std::string yesterday(Date date, const Calendar& calendar);
}  // namespace OutreachDay

namespace OutreachGap {
inline constexpr std::array<std::int64_t, 4> choices{3, 7, 14, 30};
inline constexpr std::int64_t standard = 7;
// 3, 14 and 30 stay; every other value becomes 7.
std::int64_t clamp(std::int64_t days);
}  // namespace OutreachGap

struct OutreachTopic {
    std::string key;  // the topic key of the name; the book keys its topics by it
    std::string name;
    std::int64_t gapDays = OutreachGap::standard;
    Date createdAt;
    Date at;  // last edit

    // The name cleaned (kept as given when cleaning leaves nothing), its key, the gap clamped,
    // and `at` = `createdAt` unless given.
    static OutreachTopic make(std::string_view name, std::int64_t gapDays, Date createdAt,
                              std::optional<Date> at = std::nullopt);
    const std::string& id() const { return key; }

    bool operator==(const OutreachTopic&) const = default;
};

struct OutreachMember {
    std::string subject;  // subject key
    std::string topic;    // topic key
    Date addedAt;
    bool on = true;  // false once taken off; the entry stays
    bool done = false;
    Date at;  // last edit

    static OutreachMember make(std::string subject, std::string topic, Date addedAt, bool on, bool done,
                               std::optional<Date> at = std::nullopt);
    // subject key, "|", topic key.
    static std::string id(std::string_view subject, std::string_view topic);
    std::string id() const { return id(subject, topic); }

    bool operator==(const OutreachMember&) const = default;
};

struct OutreachTry {
    enum class Source { mark, composer, macSent, linkedInSent, macSaw, start, migration, added };

    std::string id;
    std::string subject;  // subject key
    std::string topic;    // topic key
    std::string day;      // day key
    Source source = Source::mark;
    Date at;               // last edit
    bool deleted = false;  // a tombstone, so that the deletion merges

    bool operator==(const OutreachTry&) const = default;
};

inline constexpr std::array<OutreachTry::Source, 8> allOutreachTrySources{
    OutreachTry::Source::mark,         OutreachTry::Source::composer, OutreachTry::Source::macSent,
    OutreachTry::Source::linkedInSent, OutreachTry::Source::macSaw,   OutreachTry::Source::start,
    OutreachTry::Source::migration,    OutreachTry::Source::added};
// "m", "cs", "ms", "ls", "mw", "st", "mg", "ad".
std::string_view rawValue(OutreachTry::Source source);
std::optional<OutreachTry::Source> outreachTrySourceFromRawValue(std::string_view raw);

struct OutreachHold {
    std::optional<Date> until;  // absent: released, no hold in force
    Date at;                    // last edit

    bool operator==(const OutreachHold&) const = default;
};

// How many tries to log when a subject is put on a topic.
enum class OutreachStart { notYet = 0, once = 1, twice = 2 };
inline constexpr std::array<OutreachStart, 3> allOutreachStarts{OutreachStart::notYet, OutreachStart::once,
                                                                OutreachStart::twice};
inline std::int64_t rawValue(OutreachStart start) {
    return static_cast<std::int64_t>(start);
}
std::optional<OutreachStart> outreachStartFromRawValue(std::int64_t raw);

enum class OutreachGroup { dueAgain, notTriedYet, waiting, done };
inline constexpr std::array<OutreachGroup, 4> allOutreachGroups{
    OutreachGroup::dueAgain, OutreachGroup::notTriedYet, OutreachGroup::waiting, OutreachGroup::done};
// "dueAgain", "notTriedYet", "waiting", "done".
std::string_view rawValue(OutreachGroup group);

// A subject's standing on one topic; computed by the book, never stored.
struct OutreachStatus {
    std::string subject;
    std::string topic;
    std::int64_t tries = 0;  // not deleted
    std::optional<std::string> lastTry;
    bool done = false;
    std::optional<std::string> dueOn;
    OutreachGroup group = OutreachGroup::notTriedYet;
    Date addedAt;

    std::string id() const { return OutreachMember::id(subject, topic); }
    bool operator==(const OutreachStatus&) const = default;
};

// One topic's counts; computed by the book, never stored.
struct OutreachStrip {
    std::string topic;
    std::int64_t people = 0;
    std::int64_t dueAgain = 0;
    std::int64_t notTriedYet = 0;
    std::int64_t waiting = 0;
    std::int64_t done = 0;

    explicit OutreachStrip(std::string topic = {}) : topic(std::move(topic)) {}
    std::int64_t count(OutreachGroup group) const;

    bool operator==(const OutreachStrip&) const = default;
};

// What one edit replaced: per key, the entry as it was, or nothing when the edit created it.
struct OutreachUndo {
    std::map<std::string, std::optional<OutreachMember>> members;
    std::map<std::string, std::optional<OutreachTry>> tries;
    std::map<std::string, std::optional<OutreachTopic>> topics;
    std::map<std::string, std::optional<OutreachHold>> holds;

    bool isEmpty() const { return members.empty() && tries.empty() && topics.empty() && holds.empty(); }
    // The ids of the tries the edit created, in code-point order.
    std::vector<std::string> addedTries() const;
    // Takes in the record of a later edit: every key this record already holds keeps its entry
    // (the state before the earliest edit wins), so the combined record reverts the whole run.
    void absorb(const OutreachUndo& later);
    void merge(const OutreachUndo& later) { absorb(later); }

    bool operator==(const OutreachUndo&) const = default;
};

// Topic {"k","n","g","c","at"}, member {"s","t","a","o","d","at"}, try {"id","s","t","dy","src",
// "at","x"}, hold {"until" (left out when absent),"at"}, undo {"members","tries","topics","holds"}
// (null for an entry that did not exist). Every key is required except "until".
void to_json(nlohmann::json& json, const OutreachTopic& topic);
void from_json(const nlohmann::json& json, OutreachTopic& topic);
void to_json(nlohmann::json& json, const OutreachMember& member);
void from_json(const nlohmann::json& json, OutreachMember& member);
void to_json(nlohmann::json& json, const OutreachTry& attempt);
void from_json(const nlohmann::json& json, OutreachTry& attempt);
void to_json(nlohmann::json& json, const OutreachHold& hold);
void from_json(const nlohmann::json& json, OutreachHold& hold);
void to_json(nlohmann::json& json, const OutreachUndo& undo);
void from_json(const nlohmann::json& json, OutreachUndo& undo);
// A bare integer 0...2; a bare text of the four group names.
void to_json(nlohmann::json& json, OutreachStart start);
void from_json(const nlohmann::json& json, OutreachStart& start);
void to_json(nlohmann::json& json, OutreachGroup group);
void from_json(const nlohmann::json& json, OutreachGroup& group);

}  // namespace plimsy
