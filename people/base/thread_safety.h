// The rules of a lock, written where the compiler checks them: clang's thread-safety analysis
// (-Wthread-safety) reads these; other compilers see nothing.
// - CAPABILITY on a lock type, SCOPED_CAPABILITY on a guard that holds one for its scope;
// - GUARDED_BY(lock) on a field read or written only with the lock held;
// - REQUIRES(lock) on a function its callers call with the lock held;
// - EXCLUDES(lock) on a function that takes the lock itself (its callers must not hold it);
// - ACQUIRE / TRY_ACQUIRE / RELEASE on the functions that take and let go of a lock;
// - RETURN_CAPABILITY(lock) on an accessor that hands the lock out.
#pragma once

#if defined(__clang__)
#define PLIMSY_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define PLIMSY_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) PLIMSY_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY PLIMSY_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) PLIMSY_THREAD_ATTRIBUTE(guarded_by(x))
#define PT_GUARDED_BY(x) PLIMSY_THREAD_ATTRIBUTE(pt_guarded_by(x))
#define REQUIRES(...) PLIMSY_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) PLIMSY_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) PLIMSY_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) PLIMSY_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) PLIMSY_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
#define RETURN_CAPABILITY(x) PLIMSY_THREAD_ATTRIBUTE(lock_returned(x))
