/*
 * Holds the small text and sum helpers behind the grouping of towns; the parser splits off a state
 * only when the last word passes every test, and otherwise keeps the whole text as the name.
 */
#include "people/places/town_areas.h"

#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/places/us_states.h"

namespace plimsy::TownAreas {

std::int64_t Group::people() const {
    std::int64_t sum = 0;
    for (const Town& town : towns) sum += town.people;
    return sum;
}

std::string_view rawValue(Group::Kind kind) {
    switch (kind) {
        case Group::Kind::own:
            return "own";
        case Group::Kind::restOfState:
            return "restOfState";
        case Group::Kind::metro:
            return "metro";
        case Group::Kind::elsewhere:
            return "elsewhere";
    }
    return "elsewhere";
}

ParsedTown parse(std::string_view text) {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    if (!cleaned) return {};
    // The cleaned text's words are separated by single spaces.
    std::size_t lastSpace = cleaned->rfind(' ');
    if (lastSpace == std::string::npos) return {*cleaned};
    std::string last = cleaned->substr(lastSpace + 1);
    // "Gary IN" gives (Gary, IN), but "Gary In" stays whole because its last word is not in upper
    // case.
    if (unicode::graphemeCount(last) != 2 || unicode::uppercased(last) != last || !USStates::name(last))
        return {*cleaned};
    std::string name = cleaned->substr(0, lastSpace);
    if (!name.empty() && name.back() == ',') name.pop_back();
    name = unicode::trimWhitespace(name);
    // If only a comma stood before the state, no name is left, so the whole text is kept.
    if (name.empty()) return {*cleaned};
    return {std::move(name), std::move(last)};
}

std::string areaName(const AreaCodeIndex::Metro& metro) {
    // "Bay Area" stays as it is, while "Chicago" becomes "Chicago area".
    if (unicode::lowercased(metro.name).find("area") != std::string::npos) return metro.name;
    return metro.name + " area";
}

}  // namespace plimsy::TownAreas
