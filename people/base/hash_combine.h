#pragma once

#include <cstddef>

namespace plimsy {

// Mixes one more value into a running hash (the golden-ratio mix of Boost's hash_combine).
inline void hashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace plimsy
