// Counts kept by a 64-bit key, such as a pair of 32-bit numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plimsy {

// A count for each 64-bit key: open addressing over a table of a power of two places, the
// counts in a list in the order the keys first came. A few large allocations, however many
// keys; a count's place in the list never changes.
template <class Count>
class PairCounts {
public:
    struct Entry {
        std::uint64_t key = 0;
        Count count;
    };

    // The place in `entries` of the key's count, a new one at zero when the key is new.
    std::size_t placeOf(std::uint64_t key) {
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = mix(key) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots_[slot];
            if (held == empty) {
                slots_[slot] = static_cast<std::uint32_t>(entries_.size());
                entries_.push_back({key, {}});
                return entries_.size() - 1;
            }
            if (entries_[held].key == key) return held;
        }
    }
    Count& count(std::size_t place) { return entries_[place].count; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::uint32_t empty = UINT32_MAX;

    // Spreads both halves of the key over the low bits the table's place is taken from.
    static std::size_t mix(std::uint64_t key) {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        key ^= key >> 32;
        return static_cast<std::size_t>(key);
    }
    void grow() {
        std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, empty);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t slot = mix(entries_[i].key) & mask;
            while (slots[slot] != empty) slot = (slot + 1) & mask;
            slots[slot] = static_cast<std::uint32_t>(i);
        }
        slots_ = std::move(slots);
    }

    std::vector<std::uint32_t> slots_;  // an index into entries_, or empty
    std::vector<Entry> entries_;
};

}  // namespace plimsy
