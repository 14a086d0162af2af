/*
 * Shortens the names of a member list in two passes. The first trims the given names and counts
 * how often each occurs; the second writes the names, adding an initial where the count is two or
 * more, which is known only once the whole list has been seen.
 */
#include "people/headstart/crew_naming.h"

#include <map>
#include <optional>

#include "people/base/unicode.h"

namespace plimsy {

namespace CrewNaming {

namespace {

std::string sameNameKey(const std::string& given) {
    return unicode::fold(given, {true, true, false});
}

// The first letter of the display name's last word, upper-cased; nothing for a one-word name.
std::optional<std::string> initial(const std::string& displayName) {
    auto words = unicode::splitOnWhitespace(displayName);
    if (words.size() < 2) return std::nullopt;
    auto letters = unicode::graphemes(words.back());
    if (letters.empty()) return std::nullopt;
    return unicode::uppercased(letters.front());
}

}  // namespace

std::vector<std::string> joinedNames(const std::vector<CrewMember>& members, bool full) {
    std::vector<std::string> given;
    std::map<std::string, int> shared;
    for (const auto& member : members) {
        given.push_back(unicode::trimWhitespace(member.givenName));
        // An empty name has its entry in given too, which keeps the indexes in step with members;
        // only the count skips it.
        if (!given.back().empty()) ++shared[sameNameKey(given.back())];
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (given[i].empty()) {
            names.push_back(full ? unicode::trimWhitespace(members[i].displayName) : std::string());
            continue;
        }
        std::string name = given[i];
        if (shared[sameNameKey(given[i])] >= 2) {
            // "Ana" of "Ana Ruiz" and "ana" of "ana Sol" become "Ana R." and "ana S."; a display
            // name of one word adds nothing.
            if (auto letter = initial(members[i].displayName)) name += " " + *letter + ".";
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace CrewNaming

}  // namespace plimsy
