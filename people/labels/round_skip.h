// Rounds of cards answered one person at a time: the logged answer, what is new about a person,
// and the rule that decides whether a person is dealt into a round again (a first skip gets a
// second chance, a second goes to the round's bucket, news undoes skips), with the deal and
// the first batch built on it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"
#include "people/model/signal_totals.h"

namespace plimsy {

// What was answered for a person in a round.
enum class RoundOutcome { yes, no, skip, later, placeLater, otherCity };

inline constexpr std::array<RoundOutcome, 6> allRoundOutcomes{
    RoundOutcome::yes,   RoundOutcome::no,         RoundOutcome::skip,
    RoundOutcome::later, RoundOutcome::placeLater, RoundOutcome::otherCity};
// "yes", "no", "skip", "later", "place_later", "other_city".
std::string_view rawValue(RoundOutcome outcome);
std::optional<RoundOutcome> roundOutcomeFromRaw(std::string_view raw);

// One answer of a person in a round.
struct RoundEntry {
    RoundOutcome outcome = RoundOutcome::skip;
    Date at{};
    bool bucket = false;  // parks the person in the bucket at once, even as a first skip
    std::optional<std::set<std::string>> addresses{};  // the person's address keys then
    std::optional<Date> newsAfter{};                   // contact after this moment is news; `at` when absent
    bool operator==(const RoundEntry&) const = default;
};

// What is known of a person now, against which old skips are judged.
struct RoundNews {
    std::optional<DayNumber> lastInTouch{};
    std::set<std::string> addresses{};  // "phone:" or "email:" and a normalised handle
    bool operator==(const RoundNews&) const = default;

    static RoundNews none() { return {}; }
    // "email:" or "phone:" followed by the value as it stands (not normalised).
    static std::string key(HandleKind kind, std::string_view value);
};

// Per round id, per person id, that person's entries in the round, oldest first.
using RoundHistory =
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<RoundEntry>>>;

// A person's standing in one round.
enum class RoundSkip { fresh, answered, skippedOnce, bucket };

namespace RoundSkipRule {

// The moment of answers known only by their outcome: 0001-01-01 00:00 UTC.
inline constexpr Date distantPastMoment{-62135596800.0};

// True when the news brings a skip back: contact on a later day than the skip's (its
// `newsAfter`, else `at`), or an address the skip did not record (both sets non-empty).
bool refilled(const RoundEntry& entry, const RoundNews& news);
// Answered when the newest entry is not a skip; else the trailing skips less those the news
// refills: none fresh, one skippedOnce (bucket when flagged), two or more bucket.
RoundSkip state(const std::vector<RoundEntry>* entries, const RoundNews& news);
// Bare outcomes, as entries at the distant past with no news.
RoundSkip state(const std::vector<RoundOutcome>* outcomes);

template <class Card>
struct Dealt {
    std::vector<Card> cards;                      // every dealt card
    std::unordered_set<std::string> skippedOnce;  // the ids dealt as a second chance
};

// Fresh cards, with the second chances closing the first batch of `batch` cards (or after
// every fresh card without a batch size); answered and bucket people are left out.
template <class Card>
Dealt<Card> deal(const std::vector<Card>& people, const std::function<std::string(const Card&)>& id,
                 const std::unordered_map<std::string, std::vector<RoundEntry>>& history,
                 const std::function<RoundNews(const Card&)>& news, std::optional<int> batch) {
    std::vector<Card> fresh;
    std::vector<Card> secondChance;
    Dealt<Card> out;
    for (const Card& card : people) {
        std::string cardID = id(card);
        auto it = history.find(cardID);
        switch (state(it == history.end() ? nullptr : &it->second, news(card))) {
            case RoundSkip::fresh:
                fresh.push_back(card);
                break;
            case RoundSkip::skippedOnce:
                secondChance.push_back(card);
                out.skippedOnce.insert(std::move(cardID));
                break;
            case RoundSkip::answered:
            case RoundSkip::bucket:
                break;
        }
    }
    std::size_t k = fresh.size();
    if (batch && *batch >= 1) {
        long room = static_cast<long>(*batch) - static_cast<long>(secondChance.size());
        k = std::min(fresh.size(), static_cast<std::size_t>(std::max(room, 0L)));
    }
    out.cards.assign(fresh.begin(), fresh.begin() + static_cast<long>(k));
    out.cards.insert(out.cards.end(), secondChance.begin(), secondChance.end());
    out.cards.insert(out.cards.end(), fresh.begin() + static_cast<long>(k), fresh.end());
    return out;
}

// The deal over bare outcomes, with no news and no batch size.
template <class Card>
Dealt<Card> deal(const std::vector<Card>& people, const std::function<std::string(const Card&)>& id,
                 const std::unordered_map<std::string, std::vector<RoundOutcome>>& history) {
    std::unordered_map<std::string, std::vector<RoundEntry>> entries;
    for (const auto& [person, outcomes] : history) {
        std::vector<RoundEntry>& list = entries[person];
        for (RoundOutcome outcome : outcomes) list.push_back(RoundEntry{outcome, distantPastMoment});
    }
    return deal<Card>(
        people, id, entries, [](const Card&) { return RoundNews::none(); }, std::nullopt);
}

// The first batch of dealt cards: fresh cards first, second chances last, at most `size`
// (all cards unchanged without a size of 1 or more).
template <class Card>
std::vector<Card> batch(const std::vector<Card>& cards, const std::function<bool(const Card&)>& skippedOnce,
                        std::optional<int> size) {
    if (!size || *size < 1) return cards;
    std::vector<Card> fresh;
    std::vector<Card> secondChance;
    for (const Card& card : cards) (skippedOnce(card) ? secondChance : fresh).push_back(card);
    long room = static_cast<long>(*size) - static_cast<long>(secondChance.size());
    std::size_t k = std::min(fresh.size(), static_cast<std::size_t>(std::max(room, 0L)));
    std::vector<Card> out(fresh.begin(), fresh.begin() + static_cast<long>(k));
    out.insert(out.end(), secondChance.begin(), secondChance.end());
    if (out.size() > static_cast<std::size_t>(*size)) out.resize(static_cast<std::size_t>(*size));
    return out;
}

}  // namespace RoundSkipRule

}  // namespace plimsy
