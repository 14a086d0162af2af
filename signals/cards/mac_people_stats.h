// The counters of one people join: how many cards came in, how many people came out, and how
// the cards and the phone's people were matched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimsy {

struct MacPeopleStats {
    std::int64_t cards = 0;
    std::int64_t cardsWithoutHandles = 0;
    std::int64_t macPeople = 0;
    std::int64_t phoneOnly = 0;
    std::int64_t hidden = 0;
    std::int64_t placed = 0;
    std::int64_t sharedHandles = 0;
    std::int64_t cardsSharingAHandle = 0;
    std::int64_t peopleInSeveralSources = 0;
    std::int64_t namedFromAShortCopy = 0;
    std::optional<std::int64_t> booksFound;  // set by the load, not the join
    std::vector<std::int64_t> cardsPerBook;  // position n: cards of address book n
    std::int64_t cardsWithNoCity = 0;
    std::int64_t namedFromTheIPhone = 0;
    std::int64_t sameNameDuplicates = 0;
    std::int64_t textedThisYear = 0;
    // Set by the load: why none of the address books found could be read, when none could.
    std::optional<std::string> booksUnread;

    bool operator==(const MacPeopleStats&) const = default;
};

}  // namespace plimsy
