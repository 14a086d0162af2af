#include "people/base/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <thread>

#include "people/base/sanitized_allocator.h"

namespace plimsy {

void giveBackFreedMemory() {
#if defined(__GLIBC__) && !defined(PLIMSY_SANITIZED_ALLOCATOR)
    ::malloc_trim(0);
#endif
    // Under the address sanitizer the C library's allocator holds nothing of ours, and its trim,
    // called from two threads before it has ever been set up, can crash: there is nothing to give.
}

int arenasForEveryThread() {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return 16 * cores + 64;
}

void limitAllocatorArenas(int arenas) {
#if defined(__GLIBC__) && !defined(PLIMSY_SANITIZED_ALLOCATOR)
    ::mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

void mapLargeBlocksApart(std::size_t from) {
#if defined(__GLIBC__) && !defined(PLIMSY_SANITIZED_ALLOCATOR)
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(from));
#else
    (void)from;
#endif
}

}  // namespace plimsy
