#include "people/orbit/ranker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "people/base/unicode.h"

// Scores are compared across devices to the last bit: keep the written order of additions
// and never let the compiler fuse or reorder them.
#ifdef __FAST_MATH__
#error "the ranker's scores must not be built with -ffast-math"
#endif
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace plimsy {

namespace {

double count(std::int64_t n) {
    return static_cast<double>(n);
}

// A total order on scores, so that even a broken weights file (a score that is not a
// number) cannot upset the sort: such scores go last and count as equal to each other.
bool scoreBefore(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a > b;
}

bool scoreEqual(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

struct Scored {
    RankedPerson person;
    std::string tieKey;  // NFC, so canonically equivalent keys compare equal
    std::string id;      // NFC
};

}  // namespace

double Ranker::score(const SignalTotals& s, DayNumber asOf) const {
    const RankingWeights& w = weights_;
    if (s.isEmpty()) return 0;
    DayNumber last = s.lastAt.value_or(asOf);
    std::int64_t days = asOf.value - last.value;
    if (days < 0) days = 0;
    // A contact today decays by nothing: 2^0 exactly, whatever the half-life (a zero
    // half-life would otherwise give 0/0 here).
    double recency = (days == 0 ? 1.0 : std::pow(2.0, -count(days) / w.halfLifeDays)) + w.recencyFloor;
    double activity = ((w.calls * std::log1p(count(s.calls)) + w.msgs * std::log1p(count(s.msgs))) +
                       w.calendarEvents * std::log1p(count(s.calendarEvents))) +
                      w.screenshotHits * std::log1p(count(s.screenshotHits));
    double raw = (activity * recency + w.groupChats * std::log1p(count(s.groupChats))) +
                 w.plimsySignals * count(s.plimsySignals);
    return std::round(raw * 1000000.0) / 1000000.0;
}

double Ranker::linearWeight(const SignalTotals& s) const {
    const RankingWeights& w = weights_;
    return ((count(s.calls) * w.calls + count(s.msgs) * w.msgs) +
            count(s.calendarEvents) * w.calendarEvents) +
           count(s.screenshotHits) * w.screenshotHits;
}

std::vector<RankedPerson> Ranker::rank(const std::vector<RankInput>& inputs, DayNumber asOf) const {
    std::vector<Scored> scored;
    scored.reserve(inputs.size());
    for (const auto& input : inputs) {
        scored.push_back(
            Scored{RankedPerson{input.id, score(input.signals, asOf), linearWeight(input.signals)},
                   unicode::nfc(input.tieKey), unicode::nfc(input.id)});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (!scoreEqual(a.person.score, b.person.score)) return scoreBefore(a.person.score, b.person.score);
        if (a.tieKey != b.tieKey) return a.tieKey < b.tieKey;
        return a.id < b.id;
    });
    std::vector<RankedPerson> out;
    out.reserve(scored.size());
    for (auto& entry : scored) out.push_back(std::move(entry.person));
    return out;
}

std::int64_t Ranker::headSize(const std::vector<RankedPerson>& ranked) const {
    const auto n = static_cast<std::int64_t>(ranked.size());
    double total = 0;
    for (const auto& person : ranked) total += person.linearWeight;
    std::int64_t k = n;
    if (n == 0) {
        k = 0;
    } else if (total > 0) {
        double running = 0;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            running += ranked[i].linearWeight;
            if (running / total >= weights_.headShare) {
                k = static_cast<std::int64_t>(i) + 1;
                break;
            }
        }
    }
    return std::max(weights_.headMin, std::min(k, weights_.headMax));
}

Ring Ranker::positionalRing(std::int64_t r) {
    if (r <= 5) return Ring::inner;
    if (r <= 20) return Ring::second;
    if (r <= 70) return Ring::third;
    if (r <= 220) return Ring::fourth;
    return Ring::outer;
}

}  // namespace plimsy
