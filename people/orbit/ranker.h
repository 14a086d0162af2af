// Turns each person's contact signals into one score, orders a whole address book by it,
// decides how many people at the top form the head of the orbit, and maps a position in
// that order to a Ring.
#pragma once

#include <cstdint>
#include <vector>

#include "people/model/placement.h"
#include "people/model/ranking_weights.h"
#include "people/model/signal_totals.h"

namespace plimsy {

class Ranker {
public:
    explicit Ranker(const RankingWeights& weights) : weights_(weights) {}

    const RankingWeights& weights() const { return weights_; }

    // Log-damped activity times a recency factor that halves every halfLifeDays, plus
    // log-damped group chats and the plain count of the product's own signals; rounded to
    // six decimals. 0 for a person without counted signals.
    double score(const SignalTotals& signals, DayNumber asOf) const;
    // The four weighted counts, without damping, recency or rounding.
    double linearWeight(const SignalTotals& signals) const;
    // Best first: score descending, then tie key ascending, then id ascending; input order
    // for the rest. One output per input.
    std::vector<RankedPerson> rank(const std::vector<RankInput>& inputs, DayNumber asOf) const;
    // The first k people whose linear weights reach headShare of the total, capped by
    // headMax and then raised to headMin.
    std::int64_t headSize(const std::vector<RankedPerson>& ranked) const;

    // 1-5 (and below) inner, 6-20 second, 21-70 third, 71-220 fourth, then outer.
    static Ring positionalRing(std::int64_t rank1Based);

private:
    RankingWeights weights_;
};

}  // namespace plimsy
