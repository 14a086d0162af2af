// Rules that pick the people of a round built by the user (an area code, a Type, a tag not yet
// carried, ...), the summary of a person they are judged against, and a saved round: a tag to
// hand out with the rules that pick its people. Plain values; any thread may use them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"
#include "people/model/signal_totals.h"
#include "people/places/area_places.h"

namespace plimsy {

// The kind of round being built: "place", "city", "tag".
enum class NewRoundKind { place, city, tag };
inline constexpr std::array<NewRoundKind, 3> allNewRoundKinds{NewRoundKind::place, NewRoundKind::city,
                                                              NewRoundKind::tag};
std::string_view rawValue(NewRoundKind kind);

// How recently the user messaged a person: "last30", "notInAYear", "never".
enum class MessagedWhen { last30, notInAYear, never };
inline constexpr std::array<MessagedWhen, 3> allMessagedWhens{MessagedWhen::last30, MessagedWhen::notInAYear,
                                                              MessagedWhen::never};
std::string_view rawValue(MessagedWhen when);
inline constexpr std::int64_t messagedRecentDays = 30;
inline constexpr std::int64_t messagedYearDays = 365;

// One rule: one of sixteen cases, each with its payload. Equal when the case and the payload
// are equal (texts exactly, lists element by element).
struct RoundRule {
    struct AreaCode {
        std::string code;
        bool operator==(const AreaCode&) const = default;
    };
    struct Town {
        std::string town;
        bool operator==(const Town&) const = default;
    };
    struct Company {
        std::string company;
        bool operator==(const Company&) const = default;
    };
    struct OnLayer {
        Layer layer = Layer::family;
        bool operator==(const OnLayer&) const = default;
    };
    struct InRing {
        Ring ring = Ring::inner;
        bool operator==(const InRing&) const = default;
    };
    struct HasTag {
        std::string tag;
        bool operator==(const HasTag&) const = default;
    };
    struct HasntTag {
        std::string tag;
        bool operator==(const HasntTag&) const = default;
    };
    struct NotPlaced {
        bool operator==(const NotPlaced&) const = default;
    };
    struct NoTown {
        bool operator==(const NoTown&) const = default;
    };
    struct TypeRing {
        std::vector<Layer> layers;  // empty: any Type
        std::vector<Ring> rings;    // empty: any Ring
        bool operator==(const TypeRing&) const = default;
    };
    struct EmailDomain {
        std::string domain;
        bool operator==(const EmailDomain&) const = default;
    };
    struct Messaged {
        MessagedWhen when = MessagedWhen::last30;
        bool operator==(const Messaged&) const = default;
    };
    struct GroupChats {
        std::int64_t atLeast = 1;
        bool operator==(const GroupChats&) const = default;
    };
    struct TopThird {
        bool operator==(const TopThird&) const = default;
    };
    struct LastMessagedBetween {
        DayNumber from;
        DayNumber to;
        bool operator==(const LastMessagedBetween&) const = default;
    };
    struct AreaCodeIn {
        std::vector<AreaPlace> places;
        std::vector<std::string> codes;
        bool operator==(const AreaCodeIn&) const = default;
    };

    // In declaration order; the JSON case names are those of the constructors below.
    using Case =
        std::variant<AreaCode, Town, Company, OnLayer, InRing, HasTag, HasntTag, NotPlaced, NoTown, TypeRing,
                     EmailDomain, Messaged, GroupChats, TopThird, LastMessagedBetween, AreaCodeIn>;
    Case value;

    static RoundRule areaCode(std::string code) { return {AreaCode{std::move(code)}}; }
    static RoundRule town(std::string town) { return {Town{std::move(town)}}; }
    static RoundRule company(std::string company) { return {Company{std::move(company)}}; }
    static RoundRule layer(Layer layer) { return {OnLayer{layer}}; }
    static RoundRule ring(Ring ring) { return {InRing{ring}}; }
    static RoundRule hasTag(std::string tag) { return {HasTag{std::move(tag)}}; }
    static RoundRule hasntTag(std::string tag) { return {HasntTag{std::move(tag)}}; }
    static RoundRule notPlaced() { return {NotPlaced{}}; }
    static RoundRule noTown() { return {NoTown{}}; }
    static RoundRule typeRing(std::vector<Layer> layers, std::vector<Ring> rings) {
        return {TypeRing{std::move(layers), std::move(rings)}};
    }
    static RoundRule emailDomain(std::string domain) { return {EmailDomain{std::move(domain)}}; }
    static RoundRule messaged(MessagedWhen when) { return {Messaged{when}}; }
    static RoundRule groupChats(std::int64_t atLeast) { return {GroupChats{atLeast}}; }
    static RoundRule topThird() { return {TopThird{}}; }
    static RoundRule lastMessagedBetween(DayNumber from, DayNumber to) {
        return {LastMessagedBetween{from, to}};
    }
    static RoundRule areaCodeIn(std::vector<AreaPlace> places, std::vector<std::string> codes) {
        return {AreaCodeIn{std::move(places), std::move(codes)}};
    }

    // The case name: "areaCode", "typeRing", ...
    std::string_view caseName() const;

    bool operator==(const RoundRule&) const = default;
};

// What the rules know of one person; the caller fills it from its own data.
struct RoundRulePerson {
    std::string personID;
    std::string displayName;
    std::vector<std::string> areaCodes;
    std::optional<std::string> town;
    std::optional<std::string> company;
    std::vector<Placement> placements;  // one per placed Type
    std::vector<std::string> tags;      // tag names
    std::optional<std::string> emailDomain{};
    std::optional<DayNumber> lastMessaged{};
    std::optional<std::int64_t> messagedDaysAgo{};
    std::int64_t groupChats = 0;
    bool topThird = false;
    std::optional<std::string> number{};

    const std::string& id() const { return personID; }
    bool placed() const { return !placements.empty(); }
    bool operator==(const RoundRulePerson&) const = default;
};

// One selected person with the labels that explain the selection.
struct RoundMatch {
    RoundRulePerson person;
    std::vector<std::string> reasons;

    const std::string& id() const { return person.personID; }
    bool operator==(const RoundMatch&) const = default;
};

// A rule-built round the user keeps: the tag it hands out and the rules that pick its people.
// `seen` is kept and coded with it; no rule reads it.
struct SavedRound {
    std::string id;
    std::string tag;
    std::vector<RoundRule> rules;
    std::vector<std::string> seen;

    // "rule:" and the id.
    std::string tileID() const { return "rule:" + id; }
    bool operator==(const SavedRound&) const = default;
};

// A rule is an object with exactly one case key, holding its payload: under "_0" when the
// payload has no label ({"areaCode":{"_0":"303"}}), under its labels otherwise
// ({"typeRing":{"layers":[...],"rings":[...]}}), an empty object for a case without one. Keys
// that name no case are ignored; none or several case keys fail with "Invalid number of keys
// found, expected one."; every payload key is required. Failures are json::JsonError.
void to_json(nlohmann::json& json, const RoundRule& rule);
void from_json(const nlohmann::json& json, RoundRule& rule);
// {"id", "tag", "rules", "seen"}: all four written; "seen" missing or null reads as empty; a
// rule that fails fails the round.
void to_json(nlohmann::json& json, const SavedRound& round);
void from_json(const nlohmann::json& json, SavedRound& round);
void to_json(nlohmann::json& json, NewRoundKind kind);
void from_json(const nlohmann::json& json, NewRoundKind& kind);
void to_json(nlohmann::json& json, MessagedWhen when);
void from_json(const nlohmann::json& json, MessagedWhen& when);

}  // namespace plimsy
