// The records of the unified Reconnect list: one source's claim on a subject (a candidate),
// the chips and the filter above the list, one subject's merged row, the groups rows and topic
// standings are shown under, the topic chip, the built list, and the answers to what removing
// a row takes away and which topics a send marks.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/outreach/outreach_records.h"
#include "people/outreach/reconnect_subject.h"
#include "people/reconnect/reconnect_list.h"
#include "people/reconnect/reconnect_queue.h"

namespace plimsy {

struct ReconnectCandidate {
    ReconnectSubject subject;
    ReconnectPrompt prompt;
    Date at;                            // due from this moment for this prompt
    std::optional<ReconnectSide> side;  // personal or business; absent for neither
    bool isOut = false;                 // out today and not answered yet

    bool operator==(const ReconnectCandidate&) const = default;
};

// A chip that narrows the list: the rows with a reason, or the subjects on a topic (by key).
// JSON {"reason": {"_0": text}} or {"topic": {"_0": text}}.
struct ReconnectChip {
    enum class Kind { reason, topic };

    Kind kind = Kind::reason;
    std::string text;

    static ReconnectChip ofReason(std::string text) { return {Kind::reason, std::move(text)}; }
    static ReconnectChip ofTopic(std::string key) { return {Kind::topic, std::move(key)}; }
    std::optional<std::string> reason() const;
    std::optional<std::string> topic() const;

    bool operator==(const ReconnectChip&) const = default;
};

// JSON {"side": raw, "chip": chip (left out when none; null reads as none)}.
struct ReconnectEverywhereFilter {
    ReconnectSide side = ReconnectSide::all;
    std::optional<ReconnectChip> chip;

    // The tapped chip, or none when it was the selected one; the side stays.
    ReconnectEverywhereFilter tapping(const ReconnectChip& tapped) const;
    // The new side; a topic chip goes when the side becomes personal.
    ReconnectEverywhereFilter switching(ReconnectSide to) const;

    bool operator==(const ReconnectEverywhereFilter&) const = default;
};

enum class ReconnectRowGroup { today, nextSevenDays, later, dueAgain, notTriedYet, waiting };

inline constexpr std::array<ReconnectRowGroup, 6> allReconnectRowGroups{
    ReconnectRowGroup::today,    ReconnectRowGroup::nextSevenDays, ReconnectRowGroup::later,
    ReconnectRowGroup::dueAgain, ReconnectRowGroup::notTriedYet,   ReconnectRowGroup::waiting};
inline constexpr std::array<ReconnectRowGroup, 3> reconnectSectionGroups{
    ReconnectRowGroup::today, ReconnectRowGroup::nextSevenDays, ReconnectRowGroup::later};
inline constexpr std::array<ReconnectRowGroup, 3> reconnectTopicGroups{
    ReconnectRowGroup::dueAgain, ReconnectRowGroup::notTriedYet, ReconnectRowGroup::waiting};
// The case names: "today", "nextSevenDays", "later", "dueAgain", "notTriedYet", "waiting".
std::string_view rawValue(ReconnectRowGroup group);
std::optional<ReconnectRowGroup> reconnectRowGroupFromRawValue(std::string_view raw);
ReconnectRowGroup reconnectRowGroup(ReconnectQueueGroup group);
// Nothing for done.
std::optional<ReconnectRowGroup> reconnectRowGroup(OutreachGroup group);

// One distinct prompt of a row, with the date and out flag of its first candidate.
struct ReconnectRowPrompt {
    ReconnectPrompt prompt;
    Date at;
    bool isOut = false;

    bool operator==(const ReconnectRowPrompt&) const = default;
};

struct ReconnectRow {
    ReconnectSubject subject;
    Date at;                                  // of the first prompt; in a topic section, the due date there
    ReconnectPrompt prompt;                   // the first prompt; in a topic section, that topic
    std::vector<ReconnectRowPrompt> prompts;  // distinct, in candidate order
    bool isOut = false;
    std::optional<std::string> reason;
    std::vector<OutreachStatus> topics;
    std::set<ReconnectSide> sides;
    // Where the subject's first candidate stood; the largest integer for a row made only for
    // a topic section.
    std::int64_t order = std::numeric_limits<std::int64_t>::max();

    std::string id() const { return subject.key(); }
    bool operator==(const ReconnectRow&) const = default;
};

struct ReconnectTopicChip {
    std::string key;
    std::string name;
    std::int64_t people = 0;

    const std::string& id() const { return key; }
    bool operator==(const ReconnectTopicChip&) const = default;
};

struct ReconnectEverywhereList {
    struct Section {
        ReconnectRowGroup group = ReconnectRowGroup::today;
        std::vector<ReconnectRow> rows;

        bool operator==(const Section&) const = default;
    };

    ReconnectEverywhereFilter filter;
    std::map<ReconnectSide, std::int64_t> sides;      // rows per side, chip not applied
    std::vector<Section> sections;                    // none empty, in display order
    std::map<ReconnectRowGroup, std::int64_t> total;  // the side's rows per time group
    std::map<ReconnectRowGroup, std::int64_t> shown;  // rows per group in `sections`
    std::vector<ReconnectList::ReasonChip> reasons;
    std::vector<ReconnectTopicChip> topics;  // none on the personal side
    std::optional<OutreachStrip> strip;      // with a topic chip off the personal side

    // Every section's rows, section after section.
    std::vector<ReconnectRow> rows() const;
    const Section* section(ReconnectRowGroup group) const;
    std::int64_t count(ReconnectSide side) const;

    bool operator==(const ReconnectEverywhereList&) const = default;
};

namespace ReconnectEverywhere {

// What removing a row takes away: one prompt at once, or a choice among several.
struct RemoveTarget {
    enum class Kind { one, ask };

    Kind kind = Kind::one;
    std::vector<ReconnectPrompt> prompts;  // one element for `one`

    static RemoveTarget one(ReconnectPrompt prompt) { return {Kind::one, {std::move(prompt)}}; }
    static RemoveTarget ask(std::vector<ReconnectPrompt> prompts) { return {Kind::ask, std::move(prompts)}; }

    bool operator==(const RemoveTarget&) const = default;
};

// Which topics a send marks as tried: these, a choice among these, or none.
struct SendTopics {
    enum class Kind { topics, ask, none };

    Kind kind = Kind::none;
    std::vector<std::string> keys;

    static SendTopics topics(std::vector<std::string> keys) { return {Kind::topics, std::move(keys)}; }
    static SendTopics ask(std::vector<std::string> keys) { return {Kind::ask, std::move(keys)}; }
    static SendTopics none() { return {}; }

    bool operator==(const SendTopics&) const = default;
};

}  // namespace ReconnectEverywhere

void to_json(nlohmann::json& json, const ReconnectChip& chip);
// Neither or both of "reason" and "topic" fail with "Invalid number of keys found, expected one."
void from_json(const nlohmann::json& json, ReconnectChip& chip);
void to_json(nlohmann::json& json, const ReconnectEverywhereFilter& filter);
void from_json(const nlohmann::json& json, ReconnectEverywhereFilter& filter);
void to_json(nlohmann::json& json, ReconnectRowGroup group);
void from_json(const nlohmann::json& json, ReconnectRowGroup& group);

}  // namespace plimsy
