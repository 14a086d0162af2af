// A person's stored context line and the repository interface that keeps them.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"

namespace plimsy {

struct PersonContext {
    std::string text{};  // cleaned with ContextLine::clean
    Date setAt{};
    bool operator==(const PersonContext&) const = default;
};

// {"setAt", "text"}, both required; the date as ISO-8601 text, as small stores write dates.
void to_json(nlohmann::json& json, const PersonContext& value);
void from_json(const nlohmann::json& json, PersonContext& value);

// The repository interface for context lines; a person without a line has no entry.
class ContextRepository {
public:
    virtual ~ContextRepository() = default;

    // Person identifier to line. May throw.
    virtual std::map<std::string, PersonContext> contexts() = 0;
    // Stores the cleaned text under the person, or removes the entry when the text cleans
    // to nothing. May throw (an unknown person, for one).
    virtual void setContext(const std::optional<std::string>& text, const std::string& personID) = 0;

    // The person's line, or nothing; passes on a failure of contexts().
    std::optional<std::string> context(const std::string& personID);
};

}  // namespace plimsy
