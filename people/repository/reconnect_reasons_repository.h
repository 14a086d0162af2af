// The repository interface for the short reconnect reason kept with a person.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/linkedin/linkedin_person_reason.h"

namespace plimsy {

class ReconnectReasonsRepository {
public:
    virtual ~ReconnectReasonsRepository() = default;

    // Person id to reason; a person without a reason has no entry.
    virtual std::map<std::string, PersonReconnectReason> personReasons() = 0;
    // Sets the cleaned reason on every person, or clears it when it cleans to nothing. An
    // unknown id fails the whole call before anything changes (unknownPerson).
    virtual void setPersonReason(const std::optional<std::string>& reason,
                                 const std::vector<std::string>& personIDs) = 0;
};

}  // namespace plimsy
