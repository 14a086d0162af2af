// The LinkedIn page model's match-and-update round: its queue, built on the pool from the
// snapshot, and handed to the round (app/linkedin-page/linkedin_round.h).
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

namespace plimsy {

void LinkedInMacModel::rebuildMatchUpdate() {
    // Only the newest build is shown: an older one, landing later, would show cards answered since.
    const std::int64_t build = ++matchUpdateBuild_;
    onPool<std::vector<LinkedInMatchUpdateCard>>(
        [snapshot = loads_.shared(), companies = phonePeople_.companiesByKey()] {
            return LinkedInMatchUpdateQueue::build(snapshot->toConfirm, snapshot->rows, companies(),
                                                   snapshot->updateAsked);
        },
        [build, readBy = loads_.shownLoad()](LinkedInMacModel& self,
                                             std::vector<LinkedInMatchUpdateCard> cards) {
            if (build != self.matchUpdateBuild_) return;
            self.setMatchUpdate(std::move(cards));
            self.answers_.forgetStored(readBy);
        });
}

std::vector<LinkedInMatchUpdateCard> LinkedInMacModel::roundCards() const {
    return round_.queue(answers_.rows());
}

void LinkedInMacModel::roundDismissed() {
    round_.dismissed();
}

void LinkedInMacModel::openMatchUpdateRound() {
    round_.openFromTop();
}

void LinkedInMacModel::openRound(const std::string& first, bool linking) {
    round_.open(first, linking);
}

}  // namespace plimsy
