#include "people/labels/round_skip.h"

namespace plimsy {

std::string_view rawValue(RoundOutcome outcome) {
    switch (outcome) {
        case RoundOutcome::yes:
            return "yes";
        case RoundOutcome::no:
            return "no";
        case RoundOutcome::skip:
            return "skip";
        case RoundOutcome::later:
            return "later";
        case RoundOutcome::placeLater:
            return "place_later";
        case RoundOutcome::otherCity:
            return "other_city";
    }
    return "yes";
}

std::optional<RoundOutcome> roundOutcomeFromRaw(std::string_view raw) {
    for (RoundOutcome outcome : allRoundOutcomes)
        if (rawValue(outcome) == raw) return outcome;
    return std::nullopt;
}

std::string RoundNews::key(HandleKind kind, std::string_view value) {
    return (kind == HandleKind::email ? "email:" : "phone:") + std::string(value);
}

namespace RoundSkipRule {

bool refilled(const RoundEntry& entry, const RoundNews& news) {
    if (entry.outcome != RoundOutcome::skip) return false;
    if (news.lastInTouch) {
        DayNumber skipDay(entry.newsAfter.value_or(entry.at));
        if (skipDay < *news.lastInTouch) return true;
    }
    if (entry.addresses && !entry.addresses->empty() && !news.addresses.empty()) {
        for (const std::string& address : news.addresses)
            if (!entry.addresses->contains(address)) return true;
    }
    return false;
}

RoundSkip state(const std::vector<RoundEntry>* entries, const RoundNews& news) {
    if (entries == nullptr || entries->empty()) return RoundSkip::fresh;
    if (entries->back().outcome != RoundOutcome::skip) return RoundSkip::answered;
    // The trailing run of skips, newest first, less those the news refills.
    std::size_t left = 0;
    const RoundEntry* onlyLeft = nullptr;
    for (auto it = entries->rbegin(); it != entries->rend() && it->outcome == RoundOutcome::skip; ++it) {
        if (refilled(*it, news)) continue;
        ++left;
        onlyLeft = &*it;
    }
    if (left == 0) return RoundSkip::fresh;
    if (left == 1) return onlyLeft->bucket ? RoundSkip::bucket : RoundSkip::skippedOnce;
    return RoundSkip::bucket;
}

RoundSkip state(const std::vector<RoundOutcome>* outcomes) {
    if (outcomes == nullptr)
        return state(static_cast<const std::vector<RoundEntry>*>(nullptr), RoundNews::none());
    std::vector<RoundEntry> entries;
    for (RoundOutcome outcome : *outcomes) entries.push_back(RoundEntry{outcome, distantPastMoment});
    return state(&entries, RoundNews::none());
}

}  // namespace RoundSkipRule

}  // namespace plimsy
