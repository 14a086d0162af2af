/*
 * Makes the summary that a sample phone side is built from: one person per card, in the cards'
 * order, so two cards of the same person stay two people.
 */
#include "tools/bench/card_summary.h"

#include <cstdint>
#include <string>
#include <utility>

namespace plimsy::bench {

SampleSourceSummary summaryOfCards(const std::vector<MacCard>& cards, Date now) {
    SampleSourceSummary summary;
    summary.nowAppleSeconds = static_cast<std::int64_t>(now.sinceReference());
    for (const MacCard& card : cards) {
        SamplePerson person;
        person.firstName = card.firstName;
        person.lastName = card.lastName;
        // An @ anywhere makes a handle an email; anything else counts as a phone.
        for (const auto& handle : card.handles)
            (handle.find('@') == std::string::npos ? person.phones : person.emails).push_back(handle);
        person.cards = 1;
        summary.people.push_back(std::move(person));
    }
    return summary;
}

}  // namespace plimsy::bench
