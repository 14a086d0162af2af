// The LinkedIn page model's match-and-update round: its queue, built on the pool, and how the
// round opens and ends.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

namespace plimsy {

void LinkedInMacModel::rebuildMatchUpdate() {
    std::map<std::string, std::string> cardCompany;
    for (const MacPersonRow& row : *phoneRows_)
        for (const auto& key : row.keys)
            if (!phoneCards_.isShared(key)) cardCompany[key] = row.company;
    // Only the newest build is shown: an older one, landing later, would show cards answered since.
    const std::int64_t build = ++matchUpdateBuild_;
    onPool<std::vector<LinkedInMatchUpdateCard>>(
        [snapshot = snapshot_, cardCompany = std::move(cardCompany)] {
            return LinkedInMatchUpdateQueue::build(snapshot->toConfirm, snapshot->rows, cardCompany,
                                                   snapshot->updateAsked);
        },
        [build, readBy = shownRevision_](LinkedInMacModel& self, std::vector<LinkedInMatchUpdateCard> cards) {
            if (build != self.matchUpdateBuild_) return;
            self.setMatchUpdate(std::move(cards));
            self.forgetStoredAnswers(readBy);
        });
}

std::vector<LinkedInMatchUpdateCard> LinkedInMacModel::roundCards() const {
    std::vector<LinkedInMatchUpdateCard> kept;
    for (const auto& card : matchUpdate_)
        if (!notSure_.count(card.id()) && !answeredHere_.count(card.id())) kept.push_back(card);
    return LinkedInRoundScope::queue(kept, roundOnly_);
}

void LinkedInMacModel::roundDismissed() {
    store(notSure_, std::set<std::string>{}, &LinkedInMacModel::notSureChanged);
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    opening_.ended();
    Q_EMIT openingChanged();
}

void LinkedInMacModel::openMatchUpdateRound() {
    opening_.openFromTop();
    Q_EMIT openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    setRoundShown(true);
}

void LinkedInMacModel::openRound(const std::string& first, bool linking) {
    opening_.open(first, linking);
    Q_EMIT openingChanged();
    if (roundOnly_) {
        roundOnly_.reset();
        Q_EMIT roundOnlyChanged();
    }
    setRoundShown(true);
}

}  // namespace plimsy
