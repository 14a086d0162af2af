/*
 * Scores are computed from the input and the caller's clock alone, with no state kept between
 * calls. score asks lastContact first, so a recent contact ends the work before history adds up
 * the weight.
 */
#include "signals/linkedin/linkedin_reach_back_out.h"

#include <cmath>

namespace plimsy::LinkedInReachBackOut {

double history(const Input& input) {
    double weight = 0;
    // The logarithm flattens long threads: 7 messages give 1 + log2(8) = 4, while 0 messages add
    // only the base.
    if (input.twoWay) weight += twoWayBase + std::log2(static_cast<double>(input.messageCount) + 1.0);
    if (input.endorsedYou) weight += endorsedYouWeight;
    if (input.youEndorsed) weight += youEndorsedWeight;
    if (input.sharedEmployer) weight += sharedEmployerWeight;
    const std::int64_t phone = input.phoneMessages + input.phoneCalls;
    if (phone >= 1) weight += std::log2(static_cast<double>(phone) + 1.0);
    return weight;
}

std::optional<Date> lastContact(const Input& input) {
    if (input.lastLinkedInMessage && input.phoneLastContact)
        return std::max(*input.lastLinkedInMessage, *input.phoneLastContact);
    return input.lastLinkedInMessage ? input.lastLinkedInMessage : input.phoneLastContact;
}

std::optional<double> score(const Input& input, Date now) {
    const auto last = lastContact(input);
    if (last && now.secondsSince1970 - last->secondsSince1970 < quietDays * 86400.0) return std::nullopt;
    const double weight = history(input);
    if (weight <= 0) return 0.0;
    // The connection date stands in only after the quiet check, so a person connected last week
    // without any contact is still scored.
    const auto anchor = last ? last : input.connectedOn;
    double months = unknownSilenceMonths;
    if (anchor) {
        // Part months are dropped: 200 days are 6.57 months and count as 6. The floor of 1 below
        // also catches a connection date in the future.
        months = std::floor((now.secondsSince1970 - anchor->secondsSince1970) / secondsPerMonth);
        if (months <= 1) months = 1;
        if (months > silenceCapMonths) months = silenceCapMonths;
    }
    return std::round(weight * months * 100.0) / 100.0;
}

}  // namespace plimsy::LinkedInReachBackOut
