// The kernel's own layout of the argument to sched_setattr and sched_getattr
// (linux/sched/types.h), which glibc names neither of, and the two calls on a thread by its id.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>

namespace plimsy {

struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0;  // for the standard and batch policies, the thread's slice in ns
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

// False where the kernel refuses the call. Thread 0 is the calling thread.
inline bool setSchedulingAttributes(pid_t thread, const SchedulingAttributes& attributes) {
    return ::syscall(SYS_sched_setattr, thread, &attributes, 0U) == 0;
}

// Reads the thread's attributes into `attributes`; false where the kernel refuses the call.
inline bool getSchedulingAttributes(pid_t thread, SchedulingAttributes& attributes) {
    return ::syscall(SYS_sched_getattr, thread, &attributes, sizeof attributes, 0U) == 0;
}

}  // namespace plimsy
