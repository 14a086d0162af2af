#include "people/base/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSY_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLIMSY_OWN_ALLOCATOR 1
#endif

namespace plimsy {

void giveBackFreedMemory() {
#if defined(__GLIBC__) && !defined(PLIMSY_OWN_ALLOCATOR)
    ::malloc_trim(0);
#endif
    // Under the address sanitizer the C library's allocator holds nothing of ours, and its trim,
    // called from two threads before it has ever been set up, can crash: there is nothing to give.
}

void limitAllocatorArenas(int arenas) {
#if defined(__GLIBC__) && !defined(PLIMSY_OWN_ALLOCATOR)
    ::mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

void mapLargeBlocksApart(std::size_t from) {
#if defined(__GLIBC__) && !defined(PLIMSY_OWN_ALLOCATOR)
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(from));
#else
    (void)from;
#endif
}

}  // namespace plimsy
