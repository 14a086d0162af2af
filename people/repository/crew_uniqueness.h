// Keeping the user's crews apart: a new crew must not repeat the members or the name of a crew
// the user already keeps.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/repository/crew.h"

namespace plimsy {

namespace CrewUniqueness {

// The crew a new one would repeat, and what it repeats.
struct Clash {
    enum class Kind { sameMembers, sameName };
    Kind kind = Kind::sameMembers;
    Crew crew;  // the existing crew it repeats

    bool operator==(const Clash&) const = default;
};

// The name cleaned as a short label, folded for case, accents and width, its words joined by
// single spaces; nothing when no name is given or nothing is left of it.
std::optional<std::string> key(const std::optional<std::string>& name);

// The first hand-picked crew with no missing members whose members, taken as a set, are the
// given ids taken as a set; nothing when there is none.
// No ids find nothing.
std::optional<Crew> sameMembers(const std::vector<std::string>& memberIDs, const std::vector<Crew>& crews);

// The first crew, automatic ones and the crew `except` names left out, whose whole stored name
// folds to key(name); nothing when the name has no key or no crew matches.
std::optional<Crew> sameName(const std::optional<std::string>& name, const std::vector<Crew>& crews,
                             const std::optional<std::string>& except = std::nullopt);

// sameMembers() first, then sameName(); nothing when neither finds a crew.
std::optional<Clash> clash(const std::optional<std::string>& name, const std::vector<std::string>& memberIDs,
                           const std::vector<Crew>& crews);

}  // namespace CrewUniqueness

// The outcome of a checked crew save: the new crew, or the clash that kept it from being saved.
struct CrewSaveOutcome {
    std::variant<Crew, CrewUniqueness::Clash> value;

    const Crew* saved() const { return std::get_if<Crew>(&value); }
    const CrewUniqueness::Clash* clash() const { return std::get_if<CrewUniqueness::Clash>(&value); }

    bool operator==(const CrewSaveOutcome&) const = default;
};

}  // namespace plimsy
