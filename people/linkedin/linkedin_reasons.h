// Reconnect reasons of LinkedIn rows: the cleaning of a typed reason, counts over rows (and
// over rows and phone people together), and where a matched person's reason lives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_person_reason.h"
#include "people/model/member_tag.h"

namespace plimsy {

struct LinkedInRow;

// How many rows carry a reason, under its first written form.
struct LinkedInReasonCount {
    std::string reason;
    std::int64_t people = 0;

    std::string id() const { return MemberTag::key(reason); }
    bool operator==(const LinkedInReasonCount&) const = default;
};

namespace LinkedInReconnectReasons {

std::optional<std::string> clean(const std::optional<std::string>& reason);
// Reasons counted over the rows, spelled as met first in profile-address order, most first.
std::vector<LinkedInReasonCount> counts(const std::vector<LinkedInRow>& rows);
// The same with each reason held on the phone side counted once more.
std::vector<LinkedInReasonCount> counts(const std::vector<LinkedInRow>& rows,
                                        const std::vector<std::string>& phone);

}  // namespace LinkedInReconnectReasons

// Where one phone person's reason lives: on the person's confirmed row, or on the person.
struct LinkedInReasonHome {
    enum class Kind { row, person };

    Kind kind = Kind::person;
    std::string value;  // the row's profile address, or the person id

    bool operator==(const LinkedInReasonHome&) const = default;

    // Person id -> profile address of the person's confirmed row (the smallest address wins).
    static std::map<std::string, std::string> confirmedRows(const std::vector<LinkedInRow>& rows);
    static LinkedInReasonHome home(const std::string& personID,
                                   const std::map<std::string, std::string>& confirmed);
    // The reason shown for a person: the confirmed row's, else the person's own, cleaned.
    static std::optional<std::string> reason(const std::string& personID,
                                             const std::map<std::string, LinkedInRow>& rows,
                                             const std::map<std::string, std::string>& confirmed,
                                             const std::map<std::string, PersonReconnectReason>& people);
};

}  // namespace plimsy
