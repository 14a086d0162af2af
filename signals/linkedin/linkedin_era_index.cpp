/*
 * Prepares two look-ups from the member's positions, both holding indexes into the one stored
 * list. Employers are found by a key made of the company's tokens. Eras are found by a binary
 * search over the sorted moments at which some position starts or finishes, each paired with the
 * position that covers the time from there on. The constructor does all this work; the queries
 * change nothing.
 */
#include "signals/linkedin/linkedin_era_index.h"

#include <algorithm>
#include <queue>
#include <set>

#include "signals/linkedin/linkedin_names.h"

namespace plimsy {

namespace {

// The company's tokens as one text that two companies share exactly when they are the same
// employer (LinkedInNames::sameEmployer); nothing for a company without tokens.
std::optional<std::string> companyKey(std::string_view company) {
    const std::vector<std::string> tokens = LinkedInNames::companyTokens(company);
    if (tokens.empty()) return std::nullopt;
    std::string key;
    // The set sorts the tokens and drops repeats, so neither their order nor their number changes
    // the key.
    for (const std::string& token : std::set<std::string>(tokens.begin(), tokens.end())) {
        key += token;
        // Ending each token keeps "ab", "c" apart from "a", "bc".
        key += '\x1f';
    }
    return key;
}

}  // namespace

LinkedInEraIndex::LinkedInEraIndex(std::vector<LinkedInPosition> positions)
    : positions_(std::move(positions)) {
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const LinkedInPosition& position = positions_[i];
        const std::optional<std::string> key = companyKey(position.company);
        if (!key) continue;
        // An employer already there is left as it is, so the index stays that of its first
        // position, while any later position can still set the current flag.
        Employer& employer = employers_.try_emplace(*key, Employer{i, false}).first->second;
        if (!position.finishedOn && !position.endYear && (position.startedOn || position.startYear))
            employer.current = true;
    }

    // A sweep over the starts and finishes: at each, the positions begun and not yet finished
    // are held by start (latest first, then the first listed); one finished is dropped once it
    // comes to the top, as a finish never comes undone.
    std::vector<std::size_t> started;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        // A position without a start date takes no part in eras, though it still counts as an
        // employer above.
        if (!positions_[i].startedOn) continue;
        started.push_back(i);
        changes_.push_back(*positions_[i].startedOn);
        if (positions_[i].finishedOn) changes_.push_back(*positions_[i].finishedOn);
    }
    std::sort(changes_.begin(), changes_.end());
    changes_.erase(std::unique(changes_.begin(), changes_.end()), changes_.end());
    // Equal starts may come out in any order here, since they are all pushed before the top is
    // looked at.
    std::sort(started.begin(), started.end(), [this](std::size_t a, std::size_t b) {
        return *positions_[a].startedOn < *positions_[b].startedOn;
    });
    // The queue puts its greatest element on top, so "less" means started earlier or, at equal
    // starts, listed later.
    const auto later = [this](std::size_t a, std::size_t b) {
        const Date& first = *positions_[a].startedOn;
        const Date& second = *positions_[b].startedOn;
        return first != second ? first < second : a > b;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> open(later);
    std::size_t next = 0;
    covering_.reserve(changes_.size());
    for (const Date& moment : changes_) {
        while (next < started.size() && *positions_[started[next]].startedOn <= moment)
            open.push(started[next++]);
        // A finished position below the top may stay, as only the top is read. With A from 2015 to
        // 2019 and B from 2017 to 2018, the moments 2015, 2017, 2018 and 2019 get A, B, A and
        // nothing.
        while (!open.empty() && positions_[open.top()].finishedOn &&
               !(*positions_[open.top()].finishedOn > moment))
            open.pop();
        covering_.push_back(open.empty() ? std::nullopt : std::optional<std::size_t>(open.top()));
    }
}

std::optional<LinkedInSharedEra> LinkedInEraIndex::era(std::optional<Date> connectedOn) const {
    if (!connectedOn) return std::nullopt;
    // The entry before the first later moment is the one in force, so a connection made exactly at
    // a start or a finish already counts as after it.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), *connectedOn);
    if (after == changes_.begin()) return std::nullopt;
    const std::optional<std::size_t> covering =
        covering_[static_cast<std::size_t>(after - changes_.begin()) - 1];
    if (!covering) return std::nullopt;
    const LinkedInPosition& chosen = positions_[*covering];
    LinkedInSharedEra era{chosen.company, std::nullopt};
    // The text is made from the year fields, not from the dates the position was chosen by;
    // without a start year only the company is given.
    if (chosen.startYear) {
        const std::string start = std::to_string(*chosen.startYear);
        if (!chosen.endYear) {
            era.era = start + "\u2013now";
        } else if (*chosen.endYear == *chosen.startYear) {
            era.era = start;
        } else {
            era.era = start + "\u2013" + std::to_string(*chosen.endYear);
        }
    }
    return era;
}

std::optional<std::string> LinkedInEraIndex::sharedEmployer(std::string_view company) const {
    const std::optional<std::string> key = companyKey(company);
    if (!key) return std::nullopt;
    const auto found = employers_.find(*key);
    if (found == employers_.end()) return std::nullopt;
    return positions_[found->second.first].company;
}

bool LinkedInEraIndex::sharedEmployerOverlaps(std::string_view company) const {
    const std::optional<std::string> key = companyKey(company);
    if (!key) return false;
    const auto found = employers_.find(*key);
    return found != employers_.end() && found->second.current;
}

}  // namespace plimsy
