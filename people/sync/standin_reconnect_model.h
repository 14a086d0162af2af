// STAND-IN. The outreach and unified-list types that the sync's reconnect payloads carry, kept
// here only until the outreach book and the unified reconnect list arrive; that work replaces
// this file and its .cpp with the real types and includes them instead. Only what the payloads
// and the Mac's candidates need is here: subjects, prompts, sides, candidates, the outreach
// book with its JSON form, its hold lookup and its topic candidates. Cycles and outcomes are
// the reconnect model's own (people/reconnect).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/reconnect/reconnect_cycle.h"
#include "people/reconnect/reconnect_records.h"

namespace plimsy {

// Whom a reconnect entry is about: a phone person (by id) or a LinkedIn connection (by URL).
class ReconnectSubject {
public:
    enum class Kind { person, linkedIn };

    static inline constexpr std::string_view personPrefix = "p:";
    static inline constexpr std::string_view linkedInPrefix = "li:";

    // A person with an empty id, so that decoders can fill a value in place.
    ReconnectSubject() : ReconnectSubject(Kind::person, {}) {}

    static ReconnectSubject person(std::string id) { return {Kind::person, std::move(id)}; }
    static ReconnectSubject linkedIn(std::string url) { return {Kind::linkedIn, std::move(url)}; }
    // "p:" or "li:" followed by a non-empty rest; nothing otherwise.
    static std::optional<ReconnectSubject> fromKey(std::string_view key);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    std::string key() const;
    std::optional<std::string> personID() const;
    std::optional<std::string> profileURL() const;

    bool operator==(const ReconnectSubject&) const = default;
    // By key; stand-in: byte order of the keys.
    bool operator<(const ReconnectSubject& other) const { return key() < other.key(); }

private:
    ReconnectSubject(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

// Why somebody stands in the reconnect list: a cycle (its id), a reason (its text) or an
// outreach topic (its key). JSON {"k": "c" | "r" | "t", "v": text}.
struct ReconnectPrompt {
    enum class Kind { cycle, reason, topic };

    Kind kind = Kind::cycle;
    std::string value;

    static ReconnectPrompt cycle(std::string value) { return {Kind::cycle, std::move(value)}; }
    static ReconnectPrompt reason(std::string value) { return {Kind::reason, std::move(value)}; }
    static ReconnectPrompt topic(std::string value) { return {Kind::topic, std::move(value)}; }

    bool operator==(const ReconnectPrompt&) const = default;
};

// "c", "r", "t".
std::string_view rawValue(ReconnectPrompt::Kind kind);

enum class ReconnectSide { all, personal, business };
std::string_view rawValue(ReconnectSide side);
std::optional<ReconnectSide> reconnectSideFromRawValue(std::string_view raw);

struct ReconnectCandidate {
    ReconnectSubject subject;
    ReconnectPrompt prompt;
    Date at;
    std::optional<ReconnectSide> side;
    bool isOut = false;

    bool operator==(const ReconnectCandidate&) const = default;
};

// The outreach book's records, with their short JSON keys.
struct OutreachTopic {
    std::string key;
    std::string name;
    std::int64_t gapDays = 7;
    Date createdAt;
    Date at;
    bool operator==(const OutreachTopic&) const = default;
};

struct OutreachMember {
    std::string subject;  // subject key
    std::string topic;    // topic key
    Date addedAt;
    bool on = true;
    bool done = false;
    Date at;
    bool operator==(const OutreachMember&) const = default;
};

struct OutreachTry {
    std::string id;
    std::string subject;
    std::string topic;
    std::string day;     // "yyyy-MM-dd"
    std::string source;  // stand-in: the source's raw value, unchecked
    Date at;
    bool deleted = false;
    bool operator==(const OutreachTry&) const = default;
};

struct OutreachHold {
    std::optional<Date> until;
    Date at;
    bool operator==(const OutreachHold&) const = default;
};

// JSON {"tp": topics, "mb": members, "tr": tries, "no": said-no times, "hd": holds}.
struct OutreachBook {
    std::map<std::string, OutreachTopic> topics;
    std::map<std::string, OutreachMember> members;  // keyed by subject key, "|", topic key
    std::map<std::string, OutreachTry> tries;
    std::map<std::string, Date> sawNo;
    std::map<std::string, OutreachHold> holds;  // keyed by subject key

    bool isEmpty() const {
        return topics.empty() && members.empty() && tries.empty() && sawNo.empty() && holds.empty();
    }
    // The hold's end when the subject has a hold that ends strictly after `now`.
    std::optional<Date> heldUntil(std::string_view subjectKey, Date now) const;

    bool operator==(const OutreachBook&) const = default;
};

namespace ReconnectEverywhere {

// One candidate per membership that is on and not done, with a valid subject key, that
// `include` admits (asked once per such membership, in subject-key then topic-key order):
// the topic prompt, side business, not out, and as `at` the start of the due day (the latest
// kept try's day plus the topic's gap, 7 without the topic) or else the membership's addedAt,
// moved to the held-until time when that is later.
std::vector<ReconnectCandidate> topicCandidates(
    const OutreachBook& book, Date now, const Calendar& calendar,
    const std::function<bool(const ReconnectSubject&)>& include,
    const std::function<std::optional<Date>(const ReconnectSubject&)>& heldUntil);

}  // namespace ReconnectEverywhere

void to_json(nlohmann::json& json, const ReconnectSubject& subject);
// A text that is no subject key fails with "not a Reconnect subject".
void from_json(const nlohmann::json& json, ReconnectSubject& subject);
void to_json(nlohmann::json& json, const ReconnectPrompt& prompt);
void from_json(const nlohmann::json& json, ReconnectPrompt& prompt);
void to_json(nlohmann::json& json, ReconnectSide side);
void from_json(const nlohmann::json& json, ReconnectSide& side);
void to_json(nlohmann::json& json, const OutreachBook& book);
void from_json(const nlohmann::json& json, OutreachBook& book);

}  // namespace plimsy
