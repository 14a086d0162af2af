// The split of a plan's people into sends: which existing crews and group chats to use, where
// the user moved people, the send rows of the chosen mode, how well a group matches its source
// and the default mode. Pure functions over small values; nothing here keeps state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/plans/plan.h"

namespace plimsy {

// An existing crew or group chat a plan can be sent through.
struct PlanGroupSource {
    enum class Kind { crew, chat };

    Kind kind = Kind::crew;
    std::string sourceID;              // the crew's or chat's own id
    std::string name;                  // its display name
    std::vector<std::string> members;  // person ids
    std::int64_t total = 0;            // the size fit() compares with

    PlanGroupSource() = default;
    // Without a total, the number of distinct members.
    PlanGroupSource(Kind kind, std::string sourceID, std::string name, std::vector<std::string> members,
                    std::optional<std::int64_t> total = std::nullopt);

    // The group key: "crew:" or "chat:" and the source's id.
    std::string id() const;

    bool operator==(const PlanGroupSource&) const = default;
};

// A proposed group send: its source and the plan's people sent through it, in plan order.
struct PlanGroup {
    PlanGroupSource source;
    std::vector<std::string> people;

    std::string id() const { return source.id(); }
    bool operator==(const PlanGroup&) const = default;
};

// How a group matches its source: all of it, part of it (count of total), or changed (someone
// who is not a member).
struct PlanGroupFit {
    enum class Kind { whole, part, changed };

    Kind kind = Kind::whole;
    std::int64_t count = 0;
    std::int64_t of = 0;  // the source's total, for part only

    static PlanGroupFit whole(std::int64_t count) { return {Kind::whole, count, 0}; }
    static PlanGroupFit part(std::int64_t count, std::int64_t of) { return {Kind::part, count, of}; }
    static PlanGroupFit changed(std::int64_t count) { return {Kind::changed, count, 0}; }
    bool isWhole() const { return kind == Kind::whole; }
    bool operator==(const PlanGroupFit&) const = default;
};

// One send the user confirms.
struct PlanSendRow {
    struct Together {
        bool operator==(const Together&) const = default;
    };
    struct Own {
        bool operator==(const Own&) const = default;
    };
    using Kind = std::variant<PlanGroupSource, Together, Own>;

    std::string id;  // the group key, "together", or "own:" and the person id
    Kind kind;
    std::vector<std::string> people;

    bool isOwn() const { return std::holds_alternative<Own>(kind); }
    bool operator==(const PlanSendRow&) const = default;
};

namespace PlanSplit {

// The least number of a plan's people that makes a group send.
inline constexpr std::int64_t minPeople = 2;
// The send key of people sent on their own.
inline constexpr const char* ownKey = "own";

// Person id to send key (ownKey or a group key): where the user moved a person.
using Moves = std::map<std::string, std::string>;

// Proposes groups: every crew before any chat; in each pass the candidate with the most
// still-unplaced people (at least minPeople) is picked, ties by name, then group key, then the
// earlier, and the rest are scored again. Each group's people in plan order; no one in two.
std::vector<PlanGroup> groups(const std::vector<std::string>& people,
                              const std::vector<PlanGroupSource>& crews,
                              const std::vector<PlanGroupSource>& chats);

// Person id to send key: each group's people to its key (the last group wins), then the user's
// moves to ownKey or a group's key (moves elsewhere ignored), everyone else to ownKey.
std::map<std::string, std::string> assignment(const std::vector<std::string>& people,
                                              const std::vector<PlanGroup>& groups, const Moves& moves);

// The send rows of a mode, repeated people sent once at their first place. In several mode a
// group left with fewer than minPeople gives no row and its people are sent on their own; group
// rows come first, in group order, then the single sends in people order.
std::vector<PlanSendRow> sends(PlanSendMode mode, const std::vector<std::string>& people,
                               const std::vector<PlanGroup>& groups, const Moves& moves);

// changed when someone given is not a member, whole when the distinct people given are the
// source's total, part otherwise.
PlanGroupFit fit(const PlanGroupSource& source, const std::vector<std::string>& people);

// individual without groups, several with; one group is never the default.
PlanSendMode defaultMode(const std::vector<PlanGroup>& groups);

}  // namespace PlanSplit

}  // namespace plimsy
