/*
 * Builds the texts that stand for a crew: a name from its members or from a filter, and the line
 * for its row. Names from members and row lines both rest on listNames, which returns one entry
 * per member, in order, and leaves an entry empty where there is no first name. Its callers here
 * drop those empty entries before joining the rest. A separate test tells whether a text contains
 * a given first name as a whole word.
 */
#include "people/crews/crew_naming.h"

#include <algorithm>
#include <optional>

#include "people/base/unicode.h"
#include "people/crews/picker_ordering.h"

namespace plimsy::CrewNaming {

namespace {

std::string trimSpacesAndTabs(const std::string& text) {
    std::size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(start, end - start);
}

// The first letter of the display name's last word once the first name is taken off it.
std::optional<std::string> lastInitial(const CrewMember& member) {
    auto display = unicode::splitOnWhitespace(member.displayName);
    const auto given = unicode::splitOnWhitespace(member.givenName);
    // Strictly fewer words, so at least one is left for back() once the given name is erased.
    // "Anna Maria Berg" with the given name "Anna Maria" leaves "Berg" and yields "B".
    bool startsWithGiven = given.size() < display.size();
    for (std::size_t i = 0; startsWithGiven && i < given.size(); ++i) {
        startsWithGiven = PickerOrdering::fold(display[i]) == PickerOrdering::fold(given[i]);
    }
    if (startsWithGiven) {
        display.erase(display.begin(), display.begin() + static_cast<std::ptrdiff_t>(given.size()));
    } else if (display.size() >= 2) {
        // The display name does not open with the given name, so its first word is dropped
        // instead; two words or more guarantee a remainder.
        display.erase(display.begin());
    } else {
        return std::nullopt;
    }
    // Leading signs are skipped, so "(Berg)" also yields "B"; a word without letters yields
    // nothing.
    for (char32_t c : unicode::toScalars(display.back())) {
        if (unicode::isLetter(c)) return unicode::uppercased(unicode::fromScalar(c));
    }
    return std::nullopt;
}

std::string countWords(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " person" : " people");
}

std::string_view ringWord(Ring ring) {
    return filterName(ring);
}

}  // namespace

std::vector<std::string> listNames(const std::vector<CrewMember>& members, bool fullWhenNoFirst) {
    std::vector<std::string> first;
    std::map<std::string, int> sharing;
    for (const auto& member : members) {
        first.push_back(trimSpacesAndTabs(member.givenName));
        // Blank first names are not counted, or members without one would seem to share a name.
        if (!first.back().empty()) ++sharing[PickerOrdering::fold(first.back())];
    }
    std::vector<std::string> names;
    std::vector<bool> shared(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (first[i].empty()) {
            names.push_back(fullWhenNoFirst ? members[i].displayName : std::string());
            continue;
        }
        // The count covers all members passed in, including those whose names a caller later cuts
        // off.
        if (sharing[PickerOrdering::fold(first[i])] < 2) {
            names.push_back(first[i]);
            continue;
        }
        shared[i] = true;
        auto initial = lastInitial(members[i]);
        names.push_back(initial ? first[i] + " " + *initial + "." : members[i].displayName);
    }
    // Two shared first names with the same initial still read alike: those take the full name.
    std::map<std::string, int> made;
    // Counting finishes before any name is replaced, so all members of a clash are caught. Anna
    // Berg, Anna Brandt and Anna Cole first become "Anna B.", "Anna B." and "Anna C."; the first
    // two then take their full names and the third stays.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (shared[i]) ++made[PickerOrdering::fold(names[i])];
    for (std::size_t i = 0; i < members.size(); ++i)
        if (shared[i] && made[PickerOrdering::fold(names[i])] > 1) names[i] = members[i].displayName;
    return names;
}

std::string handPicked(const std::vector<std::string>& givenNames) {
    std::vector<std::string> kept;
    for (const auto& name : givenNames) {
        auto trimmed = trimSpacesAndTabs(name);
        if (!trimmed.empty()) kept.push_back(std::move(trimmed));
    }
    if (kept.empty()) return "New crew";
    std::string out;
    // Three names at most are spelled out and the rest counted: five give "Anna, Ben, Cleo +2".
    // Blank names were dropped earlier and are not in that number.
    for (std::size_t i = 0; i < kept.size() && i < 3; ++i) {
        if (i > 0) out += ", ";
        out += kept[i];
    }
    if (kept.size() > 3) out += " +" + std::to_string(kept.size() - 3);
    return out;
}

std::string automatic(const std::vector<CrewMember>& members,
                      const std::map<std::string, std::int64_t>& rank) {
    std::vector<CrewMember> sorted = members;
    // Ranked members come first, lowest rank leading. Unranked ones compare as equal, so the
    // stable sort keeps them in their given order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CrewMember& a, const CrewMember& b) {
        auto rankA = rank.find(a.personID), rankB = rank.find(b.personID);
        bool hasA = rankA != rank.end(), hasB = rankB != rank.end();
        if (hasA != hasB) return hasA;
        // Both have a rank or neither has; testing hasA keeps the end iterators from being
        // dereferenced.
        return hasA && rankA->second < rankB->second;
    });
    return handPicked(listNames(sorted, false));
}

std::string smart(const PeopleFilter& filter) {
    std::vector<std::string> parts;
    auto joined = [](const std::vector<std::string_view>& words) {
        std::string out;
        for (auto word : words) {
            if (!out.empty()) out += " + ";
            out += word;
        }
        return out;
    };
    std::vector<std::string_view> words;
    // Walking the fixed list rather than the filter's own set gives the words the same order for
    // the same choice. Words of one sort are joined by " + ", the sorts by " · ".
    for (Layer layer : allLayers)
        if (filter.layers.count(layer)) words.push_back(name(layer));
    if (!words.empty()) parts.push_back(joined(words));
    // Without this the layer words would appear again among the rings.
    words.clear();
    for (Ring ring : allRings)
        if (filter.rings.count(ring)) words.push_back(ringWord(ring));
    if (!words.empty()) parts.push_back(joined(words));
    words.clear();
    for (Pull pull : pullPickerOrder)
        if (filter.pulls.count(pull)) words.push_back(name(pull));
    if (!words.empty()) parts.push_back(joined(words));
    if (parts.empty()) return "Everyone";
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += " · ";
        out += part;
    }
    return out;
}

std::string rowLine(const Crew& crew) {
    std::string line = countWords(crew.members.size());
    auto names = listNames(crew.members, false);
    // The cut comes before empty names are dropped, so a member without a first name uses up a
    // place and fewer names may show.
    if (names.size() > namesShown) names.resize(namesShown);
    std::vector<std::string> shown;
    for (auto& name : names)
        if (!name.empty()) shown.push_back(std::move(name));
    if (shown.empty()) return line;
    line += " · ";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) line += ", ";
        line += shown[i];
    }
    // Everyone not named is counted, with or without a first name: six members with two shown end
    // in " +4 more".
    if (shown.size() < crew.members.size())
        line += " +" + std::to_string(crew.members.size() - shown.size()) + " more";
    return line;
}

bool names(const std::string& name, const std::string& firstName) {
    const std::string wanted = PickerOrdering::fold(firstName);
    // An empty first name matches nothing.
    if (wanted.empty()) return false;
    std::string word;
    auto matchesWord = [&] { return !word.empty() && word == wanted; };
    for (char32_t c : unicode::toScalars(PickerOrdering::fold(name))) {
        if (unicode::isLetter(c) || unicode::hasNumericType(c)) {
            word += unicode::fromScalar(c);
        } else {
            if (matchesWord()) return true;
            word.clear();
        }
    }
    // The last word has no separator after it to trigger the check in the loop. In "Anna, Ben"
    // this is where "Ben" is found, while "Ann" is not found at all, as only whole words count.
    return matchesWord();
}

}  // namespace plimsy::CrewNaming
