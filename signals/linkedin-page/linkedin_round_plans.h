// The plans of the two buttons that act on many connections at once: apply-all over the round's
// cards, and confirm over the rows ticked in the table. Plain values; nothing is written here.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "signals/linkedin-page/linkedin_match_round.h"

namespace plimsy {

struct LinkedInApplyAll {
    struct Update {
        std::string url;
        LinkedInUpdateAsk ask;
        bool operator==(const Update&) const = default;
    };

    std::vector<LinkedInListRow> confirm;
    std::vector<Update> updates;
    // Match cards left to the user: the person has other cards in the phone, or no match keys.
    std::vector<LinkedInListRow> skippedTwoCards;

    // `ticked`: card id to the ids of its ticked lines; a card without an entry has all ticked.
    static LinkedInApplyAll plan(const std::vector<LinkedInMatchUpdateCard>& cards,
                                 const std::map<std::string, std::set<std::string>>& ticked, Date at);
    // The distinct people the plan touches.
    std::size_t cards() const;

    bool operator==(const LinkedInApplyAll&) const = default;
};

struct LinkedInConfirmTicked {
    LinkedInApplyAll plan;
    std::int64_t nothingToDo = 0;  // ticked rows without a card

    static LinkedInConfirmTicked of(const std::vector<LinkedInMatchUpdateCard>& cards,
                                    const std::set<std::string>& ticked, Date at);
    // How many ticked cards have something to do (a card given twice counts twice).
    static std::int64_t count(const std::vector<LinkedInMatchUpdateCard>& cards,
                              const std::set<std::string>& ticked);

    bool operator==(const LinkedInConfirmTicked&) const = default;
};

}  // namespace plimsy
