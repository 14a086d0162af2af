// A number for each of many texts, the texts kept in blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "signals/linkedin/text_blocks.h"

namespace plimsy {

// A number for each text, by open addressing over a table of a power of two places, the texts
// kept in blocks: one look-up touches a place and the text, and letting go of it frees a few
// large allocations, not one or two for each text.
class TextNumbers {
public:
    static constexpr std::int32_t none = -1;

    // The number held for the text, `none` when there is none yet, to be set through the reference.
    std::int32_t& at(std::string_view text) {
        const std::uint64_t hash = std::hash<std::string_view>{}(text);
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        for (; slots_[slot].text; slot = (slot + 1) & mask)
            if (holds(slots_[slot], hash, text)) return slots_[slot].number;
        Slot& made = slots_[slot];
        made.hash = hash;
        made.text = texts_.keep(text);
        made.size = static_cast<std::uint32_t>(text.size());
        made.number = none;
        ++size_;
        return made.number;
    }
    // The number held for the text, `none` when there is none.
    std::int32_t find(std::string_view text) const {
        if (slots_.empty()) return none;
        const std::uint64_t hash = std::hash<std::string_view>{}(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask; slots_[slot].text;
             slot = (slot + 1) & mask)
            if (holds(slots_[slot], hash, text)) return slots_[slot].number;
        return none;
    }
    void reserve(std::size_t count) {
        while ((count + 1) * 4 > slots_.size() * 3) grow();
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        const char* text = nullptr;  // free while null
        std::uint32_t size = 0;
        std::int32_t number = none;
    };
    static bool holds(const Slot& slot, std::uint64_t hash, std::string_view text) {
        return slot.hash == hash && slot.size == text.size() &&
               std::memcmp(slot.text, text.data(), text.size()) == 0;
    }
    void grow() {
        std::vector<Slot> slots(slots_.empty() ? 1024 : slots_.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (const Slot& held : slots_) {
            if (!held.text) continue;
            std::size_t slot = static_cast<std::size_t>(held.hash) & mask;
            while (slots[slot].text) slot = (slot + 1) & mask;
            slots[slot] = held;
        }
        slots_ = std::move(slots);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    TextBlocks texts_;
};

}  // namespace plimsy
