// What one thread frees while it is watched: every block of at least a given size that thread
// gives back to the allocator, for tests of where the pieces a change replaces are let go. The
// C library's allocator is watched through its `free`, the address sanitizer's through its hooks.
#pragma once

#include <cstddef>
#include <vector>

namespace plimsy::testing {

class LargeFreesHere {
public:
    // Watches this thread's frees of blocks of `atLeast` bytes or more until destroyed.
    explicit LargeFreesHere(std::size_t atLeast);
    ~LargeFreesHere();
    LargeFreesHere(const LargeFreesHere&) = delete;
    LargeFreesHere& operator=(const LargeFreesHere&) = delete;

    // The sizes freed so far, the first ones when there were very many.
    std::vector<std::size_t> sizes() const;
};

}  // namespace plimsy::testing
