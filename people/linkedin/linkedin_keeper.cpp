/*
 * Keeps lines per contact and people per plan in two maps guarded by one mutex. Each method takes
 * the lock for its whole body and returns copies, so callers never hold references into the maps.
 * The mutex is not recursive, so a method here must not call another one while holding it.
 */
#include "people/linkedin/linkedin_keeper.h"

#include <algorithm>

#include "people/sync/record_form.h"

namespace plimsy {

namespace {

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

std::vector<std::string> InMemoryLinkedInKeeper::linkedInKeptLines(const std::string& contactKey) {
    std::lock_guard lock(mutex_);
    auto found = lines_.find(contactKey);
    // An unknown contact reads as an empty list, and the lookup adds no entry.
    return found == lines_.end() ? std::vector<std::string>{} : found->second;
}

void InMemoryLinkedInKeeper::keepLinkedInLines(const std::vector<std::string>& lines,
                                               const std::string& contactKey) {
    std::lock_guard lock(mutex_);
    // Creates the contact's entry if there is none, even when no lines are given.
    std::vector<std::string>& kept = lines_[contactKey];
    // The check runs against the growing list, so repeats within the input are dropped too:
    // keeping [b, a, b] on top of [a] gives [a, b].
    for (const std::string& line : lines)
        if (!holds(kept, line)) kept.push_back(line);
}

void InMemoryLinkedInKeeper::removeLinkedInLines(const std::vector<std::string>& lines,
                                                 const std::string& contactKey) {
    std::lock_guard lock(mutex_);
    std::vector<std::string>& kept = lines_[contactKey];
    // Removes each exact match and keeps the order of the rest.
    std::erase_if(kept, [&lines](const std::string& line) { return holds(lines, line); });
}

std::vector<LinkedInPlanPerson> InMemoryLinkedInKeeper::linkedInPlanPeople(const std::string& planID) {
    std::lock_guard lock(mutex_);
    auto found = plans_.find(planID);
    return found == plans_.end() ? std::vector<LinkedInPlanPerson>{} : found->second;
}

void InMemoryLinkedInKeeper::setLinkedInPlanPeople(const std::vector<LinkedInPlanPerson>& people,
                                                   const std::string& planID) {
    std::lock_guard lock(mutex_);
    plans_[planID] = people;
}

namespace {

using namespace recordform;

const Form<LinkedInPlanPerson> planPersonForm{
    {"profileURL", &LinkedInPlanPerson::profileURL, text},
    {"included", &LinkedInPlanPerson::included, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(LinkedInPlanPerson, planPersonForm)

}  // namespace plimsy
