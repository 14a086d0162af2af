/*
 * Sorts the round's cards into people to confirm, field changes to send and matches left to the
 * user. The ticked-rows plan first narrows the cards to the ticked ones, then runs the same
 * sorting with every line of a card taken. The count of ticked cards is worked out apart from the
 * plan, by the same confirmable test, so a new rule for matches belongs in both.
 */
#include "signals/linkedin-page/linkedin_round_plans.h"

#include <algorithm>

namespace plimsy {

namespace {

bool confirmable(const LinkedInMatchUpdateCard& card) {
    return card.row.record.otherKeys.empty() && !card.row.record.matchKeys.empty();
}

}  // namespace

LinkedInApplyAll LinkedInApplyAll::plan(const std::vector<LinkedInMatchUpdateCard>& cards,
                                        const std::map<std::string, std::set<std::string>>& ticked, Date at) {
    LinkedInApplyAll out;
    for (const LinkedInMatchUpdateCard& card : cards) {
        if (card.kind == LinkedInMatchUpdateCard::Kind::match) {
            if (!confirmable(card)) {
                out.skippedTwoCards.push_back(card.row);
                // Also drops the card's field changes: a match that isn't confirmed must not send
                // an update.
                continue;
            }
            out.confirm.push_back(card.row);
        }
        if (card.fields.empty()) continue;
        std::set<std::string> ids;
        // An entry with an empty set differs from no entry: the first passes no ticked lines, the
        // second passes them all.
        if (const auto found = ticked.find(card.id()); found != ticked.end()) {
            ids = found->second;
        } else {
            for (const LinkedInMacUpdateField& field : card.fields) ids.insert(field.id());
        }
        LinkedInUpdateAsk ask = LinkedInMacUpdate::ask(card.fields, ids, at);
        if (!ask.choices.empty()) out.updates.push_back({card.id(), std::move(ask)});
    }
    return out;
}

std::size_t LinkedInApplyAll::cards() const {
    // A match with changes sits in both lists, so ids are merged: 3 confirms and 2 updates with
    // one person in common give 4.
    std::set<std::string> urls;
    for (const LinkedInListRow& row : confirm) urls.insert(row.id());
    for (const Update& update : updates) urls.insert(update.url);
    return urls.size();
}

LinkedInConfirmTicked LinkedInConfirmTicked::of(const std::vector<LinkedInMatchUpdateCard>& cards,
                                                const std::set<std::string>& ticked, Date at) {
    std::vector<LinkedInMatchUpdateCard> picked;
    std::set<std::string> pickedIds;
    for (const LinkedInMatchUpdateCard& card : cards)
        if (ticked.count(card.id())) {
            picked.push_back(card);
            pickedIds.insert(card.id());
        }
    LinkedInConfirmTicked out;
    out.plan = LinkedInApplyAll::plan(picked, {}, at);
    // Counts distinct ids, so a card given twice doesn't hide a ticked row without one: 5 ticked
    // and 3 found give 2. The casts keep the subtraction signed.
    out.nothingToDo = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(ticked.size()) - static_cast<std::int64_t>(pickedIds.size()));
    return out;
}

std::int64_t LinkedInConfirmTicked::count(const std::vector<LinkedInMatchUpdateCard>& cards,
                                          const std::set<std::string>& ticked) {
    std::int64_t count = 0;
    for (const LinkedInMatchUpdateCard& card : cards) {
        if (!ticked.count(card.id())) continue;
        const bool match = card.kind == LinkedInMatchUpdateCard::Kind::match;
        if ((match && confirmable(card)) || (!match && !card.fields.empty())) ++count;
    }
    return count;
}

}  // namespace plimsy
