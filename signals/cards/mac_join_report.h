// The developer's report of how the cards on this computer and the phone's people joined into
// person rows, as counts and as label and value lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "signals/cards/mac_people_stats.h"
#include "signals/cards/mac_person_card.h"

namespace plimsy {

struct MacJoinReport {
    std::int64_t placed = 0;
    std::int64_t joined = 0;     // placed rows from a card on this computer
    std::int64_t phoneOnly = 0;  // placed rows only the phone knows
    std::int64_t possibleDuplicates = 0;
    std::int64_t phoneOnlyFirstNameMatches = 0;
    std::int64_t cards = 0;
    std::int64_t cardsWithoutHandles = 0;
    std::optional<std::int64_t> onlyOnPhone;
    std::int64_t sharedHandles = 0;
    std::int64_t cardsSharingAHandle = 0;
    std::int64_t peopleInSeveralSources = 0;
    std::int64_t namedFromAShortCopy = 0;
    std::optional<std::int64_t> booksFound;
    std::vector<std::int64_t> cardsPerBook;
    std::int64_t cardsWithNoCity = 0;
    std::int64_t namedFromTheIPhone = 0;

    bool operator==(const MacJoinReport&) const = default;

    // Counts the placed rows and how they joined; the rest comes from the statistics.
    static MacJoinReport make(const std::vector<MacPersonRow>& rows, const MacPeopleStats& stats,
                              std::optional<std::int64_t> onlyOnPhone);

    // Twelve lines, thirteen with the only-on-phone count; numbers grouped for `locale`
    // (empty: the user's current one).
    std::vector<std::pair<std::string, std::string>> lines(const std::string& locale = {}) const;
};

}  // namespace plimsy
