/*
 * Keeps plans by id and hands out copies, so changes reach the book only through its own calls.
 * Saving and logging are split: a save replaces everything but the send log, and only logging adds
 * to that log.
 */
#include "people/plans/plans_repository.h"

#include <algorithm>

#include "people/base/unicode.h"

namespace plimsy {

std::vector<Plan> PlanBook::plans() const {
    std::vector<Plan> out;
    out.reserve(plansByID_.size());
    for (const auto& [id, plan] : plansByID_) out.push_back(plan);
    std::stable_sort(out.begin(), out.end(), [](const Plan& a, const Plan& b) {
        if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
        return unicode::compareNfc(a.id, b.id) < 0;
    });
    return out;
}

std::optional<Plan> PlanBook::plan(const std::string& planID) const {
    auto found = plansByID_.find(planID);
    if (found == plansByID_.end()) return std::nullopt;
    return found->second;
}

void PlanBook::savePlan(Plan plan) {
    auto stored = plansByID_.find(plan.id);
    if (stored == plansByID_.end()) {
        plan.sends.clear();
        // The id is copied first because the plan it belongs to is moved in the same call.
        std::string id = plan.id;
        plansByID_.emplace(std::move(id), std::move(plan));
        return;
    }
    // The stored log must be moved into the new plan before the plan replaces the old one, or the
    // log would be lost.
    plan.sends = std::move(stored->second.sends);
    stored->second = std::move(plan);
}

void PlanBook::logPlanSends(const std::string& planID, const std::vector<PlanSendLog>& sends) {
    auto stored = plansByID_.find(planID);
    if (stored == plansByID_.end()) return;
    stored->second.sends.insert(stored->second.sends.end(), sends.begin(), sends.end());
}

}  // namespace plimsy
