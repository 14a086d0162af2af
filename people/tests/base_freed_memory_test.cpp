// The arena limit: threads that allocate at the same time share the arenas allowed, and with the
// program's own limit no thread shares the main thread's (the window's) arena.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <barrier>
#include <cstdint>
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

// Whether a block came from the main thread's arena: the C library marks every chunk of another
// arena in the size word before it.
bool fromTheMainArena(const void* block) {
    constexpr std::size_t otherArena = 0x4;
    const auto* sizeWord =
        reinterpret_cast<const std::size_t*>(reinterpret_cast<std::uintptr_t>(block) - sizeof(std::size_t));
    return (*sizeWord & otherArena) == 0;
}

// How many of `threads` threads, allocating at once while the main thread holds a block, were
// given the main thread's arena.
int threadsOnTheMainArena(int threads) {
    void* mainBlock = std::malloc(64);
    std::barrier allHold(threads);
    std::atomic<int> onMain{0};
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&] {
            void* block = std::malloc(64);
            if (fromTheMainArena(block)) ++onMain;
            allHold.arrive_and_wait();
            std::free(block);
        });
    for (std::thread& thread : running) thread.join();
    std::free(mainBlock);
    return onMain.load();
}

// Each in a process of its own, as above. With eight arenas, workers past the seventh were handed
// the window thread's arena and kept it waiting on its lock; with the program's limit, threads
// by the dozen each have an arena of their own.
TEST(FreedMemory, WithTheProgramsLimitNoThreadSharesTheMainThreadsArena) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        int limit;
        bool sharesMain;
    };
    for (const Case& each : {Case{"eight arenas", 8, true}, Case{"the program's limit", 0, false}}) {
        SCOPED_TRACE(each.name);
        EXPECT_EXIT(
            {
                if (each.limit > 0)
                    plimsy::limitAllocatorArenas(each.limit);
                else
                    plimsy::limitAllocatorArenas();
                std::_Exit((threadsOnTheMainArena(48) > 0) == each.sharesMain ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

#else

TEST(FreedMemory, WithTheProgramsLimitNoThreadSharesTheMainThreadsArena) {
    GTEST_SKIP() << "the C library's arenas are not in use here";
}

TEST(FreedMemory, ThreadsShareTheArenasAllowed) {
    GTEST_SKIP() << "the C library's arenas are not in use here";
}

#endif

}  // namespace base_freed_memory_test
