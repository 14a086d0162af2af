// Many small texts kept in a few large blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace plimsy {

// Texts copied side by side into blocks that never move: a few large allocations for many
// small texts, all let go of at once.
class TextBlocks {
public:
    // The two texts one after the other; a pointer that stays valid, even for two empty texts.
    const char* keep(std::string_view first, std::string_view second = {}) {
        const std::size_t size = first.size() + second.size();
        if (blocks_.empty() || used_ + size > blockSize_) {
            blockSize_ = std::max(blockBytes, size);
            blocks_.push_back(std::make_unique<char[]>(blockSize_));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        if (!first.empty()) std::memcpy(at, first.data(), first.size());
        if (!second.empty()) std::memcpy(at + first.size(), second.data(), second.size());
        used_ += size;
        return at;
    }

private:
    static constexpr std::size_t blockBytes = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
};

}  // namespace plimsy
