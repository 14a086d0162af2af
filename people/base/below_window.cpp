#include "people/base/below_window.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "people/base/scheduling_attributes.h"
#include "people/base/window_thread.h"

namespace plimsy::below_window {

namespace {

// Puts the thread under the batch policy at the nice value with a short slice of the processor:
// the window's thread, waking for an input event on a core a worker holds, is then chosen at once
// (a worker's slice is long spent) instead of at the scheduler's next tick, up to 4 ms later.
// Kernels before custom slices take the slice as unset. False where the call is refused.
bool setBatchWithShortSlice(pid_t thread, int nice) {
    SchedulingAttributes attributes;
    attributes.policy = SCHED_BATCH;
    attributes.nice = nice;
    attributes.runtime = workerSliceNs;
    return setSchedulingAttributes(thread, attributes);
}

}  // namespace

void lowerThisThread() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    // The nice value is the thread's, addressed by its id (the process's first thread has the
    // process's). A thread may go lower but never back up, so a pool's thread stays lowered for
    // the jobs it runs later.
    if (onWindowThread()) return;
    const pid_t thread = gettid();
    errno = 0;
    const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (window == -1 && errno != 0) return;
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (now == -1 && errno != 0) return;
    if (now < window + niceAboveTheWindow)
        setpriority(PRIO_PROCESS, static_cast<id_t>(thread), window + niceAboveTheWindow);
    // A batch thread keeps its share but takes no core from a running thread as it wakes: its
    // turn comes with the scheduler's tick. Waking workers had put the window's thread off its
    // core in the middle of a click (a ring click's press waited about as long again as it ran).
    if (!setBatchWithShortSlice(thread, std::min(19, std::max(now, window + niceAboveTheWindow)))) {
        sched_param standard{};
        standard.sched_priority = 0;
        sched_setscheduler(thread, SCHED_BATCH, &standard);
    }
}

bool onWindowThread() {
    return window_thread::isMarked() || gettid() == getpid();
}

}  // namespace plimsy::below_window
