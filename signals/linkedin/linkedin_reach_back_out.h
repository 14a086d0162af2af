// How worth a reach-out a LinkedIn connection is: the weight of the history the member has with
// the person times the months of silence since the last contact, and no score while the last
// contact is recent.
#pragma once

#include <cstdint>
#include <optional>

#include "people/base/date.h"

namespace plimsy::LinkedInReachBackOut {

inline constexpr double quietDays = 183.0;
inline constexpr double silenceCapMonths = 60.0;
inline constexpr double unknownSilenceMonths = 18.0;
inline constexpr double endorsedYouWeight = 1.5;
inline constexpr double youEndorsedWeight = 1.0;
inline constexpr double sharedEmployerWeight = 2.0;
inline constexpr double twoWayBase = 1.0;
inline constexpr double secondsPerMonth = 2630016.0;  // 30.44 days

struct Input {
    bool twoWay = false;
    std::int64_t messageCount = 0;
    std::optional<Date> lastLinkedInMessage{};
    bool endorsedYou = false;
    bool youEndorsed = false;
    bool sharedEmployer = false;
    std::int64_t phoneMessages = 0;
    std::int64_t phoneCalls = 0;
    std::optional<Date> phoneLastContact{};
    std::optional<Date> connectedOn{};

    bool operator==(const Input&) const = default;
};

// The sum of the weights of what the member and the person share; 0 for nothing.
double history(const Input& input);
// The later of the last LinkedIn message and the last phone contact.
std::optional<Date> lastContact(const Input& input);
// Nothing while the last contact is under 183 days old (or in the future); 0 without history;
// otherwise the weight times the whole months of silence (1 to 60; 18 when nothing dates the
// silence), to two decimals.
std::optional<double> score(const Input& input, Date now);

}  // namespace plimsy::LinkedInReachBackOut
