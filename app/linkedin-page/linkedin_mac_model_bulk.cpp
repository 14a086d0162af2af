// The LinkedIn page model's answers to many at once: confirm the ticked, apply all, confirm all.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <QPointer>
#include <QTimer>
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"

namespace plimsy {

// Answers many match and update cards in one engine action. One path starts from the ticks: the
// unanswered cards and the selection become a plan that is set for showing, which is then applied
// whole or dropped so that the round opens just its cards. The other path confirms the snapshot's
// whole confirm list without a plan. Both writing paths mark their rows as answered before the
// action is queued, so engineAction can take the marks back if the store refuses the write.
std::vector<LinkedInMatchUpdateCard> LinkedInMacModel::matchUpdateCards() const {
    return round_.unanswered(answers_.rows());
}

void LinkedInMacModel::planConfirmTicked() {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    setConfirmTicked(LinkedInConfirmTicked::of(matchUpdateCards(), selection_.ids, now()));
}

void LinkedInMacModel::applyAll(const LinkedInApplyAll& plan, std::optional<std::string> toast) {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    std::vector<std::string> answered;
    for (const auto& row : plan.confirm) answered.push_back(row.id());
    for (const auto& entry : plan.updates) answered.push_back(entry.url);
    std::string subject;
    // The joined urls name the act: rows a and b give "a|b". Asking again for the same rows while
    // the first ask holds its ticket gets none and returns before anything is marked.
    for (const std::string& url : answered) subject += (subject.empty() ? "" : "|") + url;
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.applyAll", subject);
    if (!ticket) return;
    if (!answered.empty()) answers_.insertAll(answered);
    // A strip left open belongs to a single row's earlier confirm, so it closes before the bulk
    // answer goes out.
    store(strip_, std::optional<std::string>{}, &LinkedInMacModel::stripChanged);
    engineAction(
        std::move(*ticket), [plan](LinkedInMacEngine& engine, Date at) { engine.applyAll(plan, at); },
        toast ? *toast : LinkedInMacCopy::appliedAllToast(static_cast<std::int64_t>(plan.cards())),
        std::move(answered));
}

void LinkedInMacModel::applyAllPlan(const LinkedInConfirmTicked& ticked) {
    std::set<std::string> urls;
    for (const auto& row : ticked.plan.confirm) urls.insert(row.id());
    for (const auto& entry : ticked.plan.updates) urls.insert(entry.url);
    // Rows skipped for having two cards are opened too, though applyAll does not count them as
    // answered: they still need a choice by hand.
    for (const auto& row : ticked.plan.skippedTwoCards) urls.insert(row.id());
    setConfirmTicked(std::nullopt);
    if (urls.empty()) return;
    QPointer<LinkedInMacModel> self(this);
    // The plan is cleared first and the round opens 300 ms later. The urls are copied into the
    // callback because the plan passed in may be gone by then.
    QTimer::singleShot(300, this, [self, urls] {
        if (!self) return;
        self->round_.openOnly(urls);
    });
}

void LinkedInMacModel::confirmAll() {
    if (!isPaired()) {
        setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    // One held list feeds the subject, the answered marks and the engine call, so a reload in
    // between cannot make them differ.
    const auto rows = snapshot().toConfirm;
    std::string subject;
    for (const auto& row : rows) subject += (subject.empty() ? "" : "|") + row.id();
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.confirmAll", subject);
    if (!ticket) return;
    std::vector<std::string> answered;
    for (const auto& row : rows) answered.push_back(row.id());
    answers_.insertAll(answered);
    // With no words passed, success is silent; a refused write is still said by engineAction.
    engineAction(
        std::move(*ticket), [rows](LinkedInMacEngine& engine, Date at) { engine.confirmAll(rows, at); },
        std::nullopt, std::move(answered));
}

}  // namespace plimsy
