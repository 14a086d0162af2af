// LinkedIn lines kept for a phone contact and the LinkedIn people of a plan, behind an
// interface of their own, with an in-memory keeper.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

// {"profileURL", "included"}, both required.
struct LinkedInPlanPerson {
    std::string profileURL;
    bool included = false;

    const std::string& id() const { return profileURL; }
    bool operator==(const LinkedInPlanPerson&) const = default;
};

class LinkedInPhoneKeeping {
public:
    virtual ~LinkedInPhoneKeeping() = default;
    virtual std::vector<std::string> linkedInKeptLines(const std::string& contactKey) = 0;
    virtual void keepLinkedInLines(const std::vector<std::string>& lines, const std::string& contactKey) = 0;
    virtual void removeLinkedInLines(const std::vector<std::string>& lines,
                                     const std::string& contactKey) = 0;
    virtual std::vector<LinkedInPlanPerson> linkedInPlanPeople(const std::string& planID) = 0;
    virtual void setLinkedInPlanPeople(const std::vector<LinkedInPlanPerson>& people,
                                       const std::string& planID) = 0;
};

// Kept in memory for its lifetime; entries are never deleted, only emptied.
class InMemoryLinkedInKeeper final : public LinkedInPhoneKeeping {
public:
    std::vector<std::string> linkedInKeptLines(const std::string& contactKey) override;
    // Appends the lines not kept yet, in order.
    void keepLinkedInLines(const std::vector<std::string>& lines, const std::string& contactKey) override;
    void removeLinkedInLines(const std::vector<std::string>& lines, const std::string& contactKey) override;
    std::vector<LinkedInPlanPerson> linkedInPlanPeople(const std::string& planID) override;
    // Stored as given, replacing the plan's earlier list.
    void setLinkedInPlanPeople(const std::vector<LinkedInPlanPerson>& people,
                               const std::string& planID) override;

private:
    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> lines_;
    std::map<std::string, std::vector<LinkedInPlanPerson>> plans_;
};

void to_json(nlohmann::json& json, const LinkedInPlanPerson& person);
void from_json(const nlohmann::json& json, LinkedInPlanPerson& person);

}  // namespace plimsy
