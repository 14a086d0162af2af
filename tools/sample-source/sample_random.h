// The sample generator's own random numbers: splitmix64 and a few exact helpers on top of it. Only
// integer arithmetic and correctly rounded floating-point operations are used, so a seed gives the same
// sequence with every compiler and standard library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plimsy::sample_source {

class SampleRandom {
public:
    explicit SampleRandom(uint64_t seed) : state_(seed) {}

    // A separate stream per part of the sample, so a change of one count leaves the others as they were.
    SampleRandom(uint64_t seed, std::string_view stream) : state_(seed) {
        uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a of the stream name
        for (unsigned char c : stream) {
            h ^= c;
            h *= 0x100000001b3ULL;
        }
        state_ ^= h;
        next();
    }

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); 0 when n is 0.
    uint64_t below(uint64_t n) {
        if (n == 0) return 0;
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t x = next();
        while (x >= limit) x = next();
        return x % n;
    }

    // Uniform in [lo, hi], both included.
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint64_t>(hi - lo) + 1)); }

    // Uniform in [0, 1) with 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    bool chance(double p) { return unit() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = below(i);
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    uint64_t state_;
};

// Picks an index with probability proportional to integer weights (cumulative table, binary search).
class WeightedPick {
public:
    void add(uint64_t weight) {
        total_ += weight;
        cumulative_.push_back(total_);
    }
    bool empty() const { return total_ == 0; }
    size_t size() const { return cumulative_.size(); }

    size_t pick(SampleRandom& random) const {
        const uint64_t x = random.below(total_);
        size_t lo = 0, hi = cumulative_.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (cumulative_[mid] > x) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }

private:
    std::vector<uint64_t> cumulative_;
    uint64_t total_ = 0;
};

}  // namespace plimsy::sample_source
