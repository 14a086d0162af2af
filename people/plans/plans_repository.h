// The plans interface of the people store, and the plain plan book a store keeps under its own
// lock to answer it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/plans/plan.h"

namespace plimsy {

// The six plan operations. A store makes each one safe to call from any thread and runs it in
// one step, so a save, a log and a delete of one plan never interleave. Plans are copied in and
// out; callers never share a stored plan.
class PlansRepository {
public:
    virtual ~PlansRepository() = default;

    // Every stored plan, newest createdAt first; equal times by id in plain text order.
    virtual std::vector<Plan> plans() = 0;
    // The stored plan with the id, or nothing.
    virtual std::optional<Plan> plan(const std::string& planID) = 0;
    virtual std::int64_t planCount() = 0;
    // Stores the plan under its id, replacing any stored one; the stored send log stays (a new
    // plan starts with an empty one), whatever log the given plan carries.
    virtual void savePlan(const Plan& plan) = 0;
    // Appends the entries to the stored plan's send log, in order. An id not stored changes
    // nothing and is not an error.
    virtual void logPlanSends(const std::string& planID, const std::vector<PlanSendLog>& sends) = 0;
    // Removes the plan. An id not stored changes nothing and is not an error.
    virtual void deletePlan(const std::string& planID) = 0;
};

// The store's map of plans by id with the rules of the six operations. Not locked: the store
// holds it under its own lock. Never fails.
class PlanBook {
public:
    std::vector<Plan> plans() const;
    std::optional<Plan> plan(const std::string& planID) const;
    std::int64_t planCount() const { return static_cast<std::int64_t>(plansByID_.size()); }
    void savePlan(Plan plan);
    void logPlanSends(const std::string& planID, const std::vector<PlanSendLog>& sends);
    void deletePlan(const std::string& planID) { plansByID_.erase(planID); }

private:
    std::map<std::string, Plan> plansByID_;
};

}  // namespace plimsy
