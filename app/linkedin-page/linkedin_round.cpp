// The LinkedIn page's "Match & update" round: its queue, how it opens and ends.
#include "app/linkedin-page/linkedin_round.h"

#include <utility>

#include "app/linkedin-page/linkedin_field.h"

namespace plimsy {

// Keeps the round's cards and decides which are still to be asked. The cards come in through
// setMatchUpdate; queue filters them by what was answered, what was marked not sure and the
// optional scope in roundOnly_. The three ways to open set the opening and the scope first and
// show the round last, so whoever hears roundShownChanged finds both in place.
LinkedInRound::LinkedInRound(Notices notices) : notices_(std::move(notices)) {}

void LinkedInRound::setMatchUpdate(std::vector<LinkedInMatchUpdateCard> value) {
    storeField(matchUpdate_, std::move(value), notices_.matchUpdateChanged);
}

// Wider than queue: cards marked not sure still count, and the scope is ignored.
std::vector<LinkedInMatchUpdateCard> LinkedInRound::unanswered(
    const std::set<std::string>& answeredHere) const {
    std::vector<LinkedInMatchUpdateCard> cards;
    for (const auto& card : matchUpdate_)
        if (!answeredHere.count(card.id())) cards.push_back(card);
    return cards;
}

// With cards a, b and c, b marked not sure and c answered, only a reaches the scope. The stored
// cards aren't changed, so b is back once the marks are cleared.
std::vector<LinkedInMatchUpdateCard> LinkedInRound::queue(const std::set<std::string>& answeredHere) const {
    std::vector<LinkedInMatchUpdateCard> kept;
    for (const auto& card : matchUpdate_)
        if (!notSure_.count(card.id()) && !answeredHere.count(card.id())) kept.push_back(card);
    return LinkedInRoundScope::queue(kept, roundOnly_);
}

void LinkedInRound::markNotSure(const std::string& url) {
    notSure_.insert(url);
    notices_.notSureChanged();
}

void LinkedInRound::setOpening(LinkedInRoundOpening value) {
    storeField(opening_, std::move(value), notices_.openingChanged);
}

void LinkedInRound::setRoundShown(bool value) {
    storeField(roundShown_, value, notices_.roundShownChanged);
}

// Not-sure marks and the scope last for one round, so both are dropped here. roundShown_ is left
// as it is.
void LinkedInRound::dismissed() {
    storeField(notSure_, std::set<std::string>{}, notices_.notSureChanged);
    if (roundOnly_) {
        roundOnly_.reset();
        notices_.roundOnlyChanged();
    }
    opening_.ended();
    notices_.openingChanged();
}

void LinkedInRound::openFromTop() {
    opening_.openFromTop();
    notices_.openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        notices_.roundOnlyChanged();
    }
    setRoundShown(true);
}

void LinkedInRound::open(const std::string& first, bool linking) {
    opening_.open(first, linking);
    notices_.openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        notices_.roundOnlyChanged();
    }
    setRoundShown(true);
}

// Starts from a fresh opening, so nothing of an earlier open(first, linking) carries over. The
// scope stays until dismissed, openFromTop or open resets it; an empty set is still a scope,
// unlike std::nullopt.
void LinkedInRound::openOnly(std::set<std::string> urls) {
    setOpening(LinkedInRoundOpening{});
    storeField(roundOnly_, std::optional<std::set<std::string>>(std::move(urls)), notices_.roundOnlyChanged);
    setRoundShown(true);
}

void LinkedInRound::setConfirmAllShown(bool value) {
    storeField(confirmAllShown_, value, notices_.confirmAllShownChanged);
}

void LinkedInRound::setConfirmTicked(std::optional<LinkedInConfirmTicked> value) {
    storeField(confirmTicked_, std::move(value), notices_.confirmTickedChanged);
}

}  // namespace plimsy
