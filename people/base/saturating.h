// Sums of counts that come from outside (a file, a peer) saturate at the 64-bit limits: a forged
// count must not overflow a signed integer.
#pragma once

#include <cstdint>
#include <limits>

namespace plimsy {

inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace plimsy
