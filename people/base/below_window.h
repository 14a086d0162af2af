// The application's own threads run below the window's: a thread that does work the window waits
// for (a read, a rebuild, a save, a sync session) yields its share of the processor to the
// window's thread, so it never takes the window's core in the middle of a frame, and still runs
// at once on a core the window leaves free.
//
// Linux keeps a nice value per thread, and that is what this sets: Qt's QThread::LowPriority is
// scheduled exactly as a normal thread under the standard policy (which has no priorities), and
// QThread::IdlePriority (SCHED_IDLE) runs only when nothing else on the machine wants the core,
// which would starve the reads behind any other busy program. A thread lowered here still has a
// share when the machine is busy, a few times smaller than the window's, and runs under the batch
// policy, which keeps that share but never takes a core from a running thread as it wakes (Qt has
// no name for it). That share is as small
// beside any other busy program, so a read the user sits waiting for with nothing else to look at
// (the first read) is not lowered: it runs at the window's share (app/core/worker_pool.h).
//
// A lowered thread also asks for the shortest slice of the processor the kernel grants. The batch
// policy keeps a waking worker off the window's core, but not the window off a worker's: the
// window's thread, waking for a press on a core a worker held, waited for the scheduler's next
// tick (4 ms at 250 Hz) while the worker ran out a slice as long as its own. With a worker's slice
// long spent by then, the window's thread is chosen as it wakes, unless the worker has only just
// begun and is still owed its share: then the window still waits for the tick (about 200 of its
// wake-ups in 50 rounds of clicks while the phone pushes). A kernel without slices of a thread's
// own choosing (before 6.12) leaves the slice as it was.
#pragma once

#include <cstdint>

namespace plimsy::below_window {

// How far below the window's thread a worker runs, as a nice value above the window's.
inline constexpr int niceAboveTheWindow = 5;

// The slice a lowered thread asks for, in nanoseconds: the shortest the kernel grants.
inline constexpr std::uint64_t workerSliceNs = 100'000;

// Lowers the calling thread below the window's, once per thread; a thread it starts later takes
// the same value and policy. Never the window's thread (the one marked by window_thread::mark, or the
// process's first thread). Any thread; never throws.
void lowerThisThread();

// Whether the calling thread is the window's (marked, or the process's first thread).
bool onWindowThread();

}  // namespace plimsy::below_window
