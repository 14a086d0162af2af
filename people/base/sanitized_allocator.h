// PLIMSY_SANITIZED_ALLOCATOR is defined where the address sanitizer's allocator stands in for the C
// library's: its malloc_trim and mallopt then reach nothing of the program's, and its hooks, not
// the C library's `free`, see the program's frees.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSY_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PLIMSY_SANITIZED_ALLOCATOR)
#define PLIMSY_SANITIZED_ALLOCATOR 1
#endif
