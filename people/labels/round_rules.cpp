#include "people/labels/round_rules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"

namespace plimsy::RoundRules {

namespace roundrules_detail {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

bool sameByKey(const std::optional<std::string>& have, const std::string& want) {
    return have && MemberTag::key(*have) == MemberTag::key(want);
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
bool inOrAny(const std::vector<T>& allowed, T value) {
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

const Placement* firstPlacement(const RoundRulePerson& person,
                                const std::function<bool(const Placement&)>& test) {
    for (const Placement& placement : person.placements)
        if (test(placement)) return &placement;
    return nullptr;
}

std::string placementLabel(const Placement& placement) {
    return std::string(name(placement.layer())) + " \u00b7 " + std::string(name(placement.ring()));
}

bool holdsTypeRing(const RoundRule::TypeRing& rule, const Placement& placement) {
    return inOrAny(rule.layers, placement.layer()) && inOrAny(rule.rings, placement.ring());
}

}  // namespace roundrules_detail

std::optional<RoundRule> base(NewRoundKind kind) {
    switch (kind) {
        case NewRoundKind::place:
            return RoundRule::notPlaced();
        case NewRoundKind::city:
            return RoundRule::noTown();
        case NewRoundKind::tag:
            return std::nullopt;
    }
    return std::nullopt;
}

bool matches(const RoundRule& rule, const RoundRulePerson& person) {
    using namespace roundrules_detail;
    return std::visit(
        Overloaded{
            [&](const RoundRule::AreaCode& r) { return contains(person.areaCodes, r.code); },
            [&](const RoundRule::Town& r) { return sameByKey(person.town, r.town); },
            [&](const RoundRule::Company& r) { return sameByKey(person.company, r.company); },
            [&](const RoundRule::EmailDomain& r) { return sameByKey(person.emailDomain, r.domain); },
            [&](const RoundRule::OnLayer& r) {
                return firstPlacement(person, [&](const Placement& p) { return p.layer() == r.layer; }) !=
                       nullptr;
            },
            [&](const RoundRule::InRing& r) {
                return firstPlacement(person, [&](const Placement& p) { return p.ring() == r.ring; }) !=
                       nullptr;
            },
            [&](const RoundRule::HasTag& r) {
                std::string key = MemberTag::key(r.tag);
                return std::any_of(person.tags.begin(), person.tags.end(),
                                   [&](const std::string& tag) { return MemberTag::key(tag) == key; });
            },
            [&](const RoundRule::HasntTag& r) {
                std::string key = MemberTag::key(r.tag);
                return std::none_of(person.tags.begin(), person.tags.end(),
                                    [&](const std::string& tag) { return MemberTag::key(tag) == key; });
            },
            [&](const RoundRule::NotPlaced&) { return person.placements.empty(); },
            [&](const RoundRule::NoTown&) { return !person.town.has_value(); },
            [&](const RoundRule::TypeRing& r) {
                return firstPlacement(person, [&](const Placement& p) { return holdsTypeRing(r, p); }) !=
                       nullptr;
            },
            [&](const RoundRule::Messaged& r) {
                switch (r.when) {
                    case MessagedWhen::last30:
                        return person.messagedDaysAgo && *person.messagedDaysAgo <= messagedRecentDays;
                    case MessagedWhen::notInAYear:
                        return person.messagedDaysAgo && *person.messagedDaysAgo > messagedYearDays;
                    case MessagedWhen::never:
                        return !person.lastMessaged.has_value();
                }
                return false;
            },
            [&](const RoundRule::GroupChats& r) {
                return person.groupChats >= std::max<std::int64_t>(r.atLeast, 1);
            },
            [&](const RoundRule::TopThird&) { return person.topThird; },
            [&](const RoundRule::LastMessagedBetween& r) {
                if (!person.lastMessaged) return false;
                auto [low, high] = std::minmax(r.from.value, r.to.value);
                return low <= person.lastMessaged->value && person.lastMessaged->value <= high;
            },
            [&](const RoundRule::AreaCodeIn& r) {
                return std::any_of(person.areaCodes.begin(), person.areaCodes.end(),
                                   [&](const std::string& code) { return contains(r.codes, code); });
            },
        },
        rule.value);
}

std::string group(const RoundRule& rule) {
    if (const auto* hasnt = std::get_if<RoundRule::HasntTag>(&rule.value))
        return "hasntTag." + MemberTag::key(hasnt->tag);
    if (std::holds_alternative<RoundRule::AreaCodeIn>(rule.value)) return "areaCode";
    if (std::holds_alternative<RoundRule::EmailDomain>(rule.value)) return "company";
    if (std::holds_alternative<RoundRule::LastMessagedBetween>(rule.value)) return "between";
    return std::string(rule.caseName());
}

std::string row(const RoundRule& rule) {
    if (std::holds_alternative<RoundRule::AreaCodeIn>(rule.value)) return "areaCodeIn";
    return group(rule);
}

bool matchesAll(const std::vector<RoundRule>& rules, const RoundRulePerson& person) {
    std::map<std::string, bool> anyHolds;
    for (const RoundRule& rule : rules) {
        bool& holds = anyHolds[group(rule)];
        if (!holds) holds = matches(rule, person);
    }
    return std::all_of(anyHolds.begin(), anyHolds.end(), [](const auto& entry) { return entry.second; });
}

std::string reason(const RoundRule& rule, const RoundRulePerson& person) {
    using namespace roundrules_detail;
    return std::visit(
        Overloaded{
            [&](const RoundRule::AreaCode& r) { return r.code; },
            [&](const RoundRule::Town&) { return person.town.value_or(""); },
            [&](const RoundRule::Company&) { return person.company.value_or(""); },
            [&](const RoundRule::EmailDomain&) { return person.emailDomain.value_or(""); },
            [&](const RoundRule::OnLayer& r) {
                const Placement* p =
                    firstPlacement(person, [&](const Placement& q) { return q.layer() == r.layer; });
                return p ? placementLabel(*p) : std::string(name(r.layer));
            },
            [&](const RoundRule::InRing& r) {
                const Placement* p =
                    firstPlacement(person, [&](const Placement& q) { return q.ring() == r.ring; });
                return p ? placementLabel(*p) : std::string(name(r.ring));
            },
            [&](const RoundRule::TypeRing& r) {
                const Placement* p =
                    firstPlacement(person, [&](const Placement& q) { return holdsTypeRing(r, q); });
                return p ? placementLabel(*p) : std::string();
            },
            [&](const RoundRule::HasTag& r) {
                std::string key = MemberTag::key(r.tag);
                for (const std::string& tag : person.tags)
                    if (MemberTag::key(tag) == key) return tag;
                return r.tag;
            },
            [&](const RoundRule::HasntTag& r) { return "no " + r.tag; },
            [&](const RoundRule::NotPlaced&) { return std::string("not placed"); },
            [&](const RoundRule::NoTown&) { return std::string("no town yet"); },
            [&](const RoundRule::AreaCodeIn& r) {
                for (const std::string& code : person.areaCodes)
                    if (contains(r.codes, code)) return code;
                return std::string();
            },
            [&](const auto&) { return std::string(); },
        },
        rule.value);
}

std::vector<RoundMatch> run(NewRoundKind kind, const std::vector<RoundRule>& rules,
                            const std::vector<RoundRulePerson>& people) {
    std::vector<RoundRule> effective;
    if (std::optional<RoundRule> first = base(kind)) effective.push_back(*first);
    effective.insert(effective.end(), rules.begin(), rules.end());
    const std::vector<RoundRule>& explaining = rules.empty() ? effective : rules;

    std::vector<RoundMatch> out;
    for (const RoundRulePerson& person : people) {
        if (!matchesAll(effective, person)) continue;
        RoundMatch match{person, {}};
        for (const RoundRule& rule : explaining) {
            if (!matches(rule, person)) continue;
            std::string label = reason(rule, person);
            if (label.empty() || roundrules_detail::contains(match.reasons, label)) continue;
            match.reasons.push_back(std::move(label));
        }
        out.push_back(std::move(match));
    }
    return out;
}

std::vector<RoundMatch> toCheck(const SavedRound& round, const std::vector<RoundRulePerson>& people) {
    std::vector<RoundMatch> out = run(NewRoundKind::tag, round.rules, people);
    std::string key = MemberTag::key(round.tag);
    std::erase_if(out, [&key](const RoundMatch& match) {
        return std::any_of(match.person.tags.begin(), match.person.tags.end(),
                           [&key](const std::string& tag) { return MemberTag::key(tag) == key; });
    });
    return out;
}

std::vector<RoundRule> addingArea(const std::vector<AreaPlace>& places, const std::vector<std::string>& codes,
                                  std::vector<RoundRule> rules) {
    if (places.empty() && codes.empty()) return rules;
    for (RoundRule& rule : rules) {
        auto* in = std::get_if<RoundRule::AreaCodeIn>(&rule.value);
        if (!in) continue;
        for (const AreaPlace& place : places) {
            bool known = std::any_of(in->places.begin(), in->places.end(),
                                     [&place](const AreaPlace& have) { return have.id == place.id; });
            if (!known) in->places.push_back(place);
        }
        for (const std::string& code : codes)
            if (!roundrules_detail::contains(in->codes, code)) in->codes.push_back(code);
        return rules;
    }
    rules.push_back(RoundRule::areaCodeIn(places, codes));
    return rules;
}

std::vector<RoundRule> removingCode(std::string_view code, std::vector<RoundRule> rules) {
    std::vector<RoundRule> out;
    for (RoundRule& rule : rules) {
        if (auto* in = std::get_if<RoundRule::AreaCodeIn>(&rule.value)) {
            std::erase(in->codes, std::string(code));
            if (in->codes.empty()) continue;
        }
        out.push_back(std::move(rule));
    }
    return out;
}

std::vector<RoundRule> addingCode(std::string_view text, std::vector<RoundRule> rules) {
    std::u32string numbers;
    for (char32_t c : unicode::toScalars(text))
        if (unicode::hasNumericType(c)) numbers.push_back(c);
    std::string code = unicode::fromScalars(numbers);
    if (!isAreaCode(code)) return rules;
    for (RoundRule& rule : rules)
        if (auto* in = std::get_if<RoundRule::AreaCodeIn>(&rule.value))
            if (!roundrules_detail::contains(in->codes, code)) in->codes.push_back(code);
    return rules;
}

bool isAreaCode(std::string_view text) {
    std::u32string scalars = unicode::toScalars(text);
    if (scalars.size() != 3) return false;
    if (!std::all_of(scalars.begin(), scalars.end(), [](char32_t c) { return unicode::hasNumericType(c); }))
        return false;
    return scalars[0] >= U'2' && scalars[0] <= U'9';
}

}  // namespace plimsy::RoundRules
