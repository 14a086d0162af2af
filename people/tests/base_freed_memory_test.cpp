// The arena limit: threads that allocate at the same time share the arenas allowed, so that what
// one pool thread frees is there for the others.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "people/base/freed_memory.h"
#include "people/base/sanitized_allocator.h"

namespace base_freed_memory_test {

#if defined(__GLIBC__) && !defined(PLIMSY_SANITIZED_ALLOCATOR)

// The C library's arenas, as its own report lists them.
int arenas() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = ::open_memstream(&text, &size);
    ::malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos;
         at = report.find("<heap nr=", at + 1))
        ++count;
    return count;
}

// Arenas after `threads` threads allocate at once: each waits until all hold a block.
int arenasAfterThreadsAllocate(int threads) {
    std::barrier allHold(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&allHold] {
            void* block = std::malloc(4096);
            allHold.arrive_and_wait();
            std::free(block);
        });
    for (std::thread& thread : running) thread.join();
    return arenas();
}

// In a process of its own (the test program started again for this test alone), where no other
// test has made arenas before the limit is set: more threads than arenas allowed share them.
TEST(FreedMemory, ThreadsShareTheArenasAllowed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plimsy::limitAllocatorArenas(2);
            std::_Exit(arenasAfterThreadsAllocate(10) <= 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

#else

TEST(FreedMemory, ThreadsShareTheArenasAllowed) {
    GTEST_SKIP() << "the C library's arenas are not in use here";
}

#endif

}  // namespace base_freed_memory_test
