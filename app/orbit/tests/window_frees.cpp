#include "app/orbit/tests/window_frees.h"

#include <malloc.h>

#include <array>
#include <atomic>
#include <utility>

#include "people/base/sanitized_allocator.h"

#if defined(PLIMSY_SANITIZED_ALLOCATOR)
#include <sanitizer/allocator_interface.h>
#endif

namespace plimsy::testing {

namespace {

// Read inside the allocator: nothing here allocates, locks or is destroyed.
thread_local bool freesWatchedHere = false;
std::atomic<std::size_t> smallestFreeWatched{0};
constexpr std::size_t keptFrees = 64;
std::array<std::atomic<std::size_t>, keptFrees> freedSizes{};
std::atomic<std::size_t> freesCounted{0};

void tallyFree(std::size_t size) {
    if (size < smallestFreeWatched.load(std::memory_order_relaxed)) return;
    const std::size_t at = freesCounted.fetch_add(1, std::memory_order_relaxed);
    if (at < keptFrees) freedSizes[at].store(size, std::memory_order_relaxed);
}

#if defined(PLIMSY_SANITIZED_ALLOCATOR)

void onFree(const volatile void* block) {
    if (freesWatchedHere && block) tallyFree(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

void onAllocate(const volatile void*, std::size_t) {}

// Installed once, before main: the hooks cannot be taken away again. The sanitizer installs none
// without both.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);

#endif

}  // namespace

LargeFreesHere::LargeFreesHere(std::size_t atLeast) {
    freesCounted = 0;
    smallestFreeWatched = atLeast;
    freesWatchedHere = true;
}

LargeFreesHere::~LargeFreesHere() {
    freesWatchedHere = false;
}

std::vector<std::size_t> LargeFreesHere::sizes() const {
    // Read with the watch paused: the vector's own blocks are this thread's too.
    const bool watching = std::exchange(freesWatchedHere, false);
    std::vector<std::size_t> sizes;
    const std::size_t total = freesCounted.load();
    for (std::size_t i = 0; i < total && i < keptFrees; ++i) sizes.push_back(freedSizes[i].load());
    freesWatchedHere = watching;
    return sizes;
}

}  // namespace plimsy::testing

#if !defined(PLIMSY_SANITIZED_ALLOCATOR)

// The C library's own free, under the other name it goes by.
extern "C" void __libc_free(void* block);

extern "C" void free(void* block) {
    if (plimsy::testing::freesWatchedHere && block) plimsy::testing::tallyFree(malloc_usable_size(block));
    __libc_free(block);
}

#endif
