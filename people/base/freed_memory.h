// Handing memory that is already freed back to the system after a large read or a sync, and
// keeping the C library from spreading it over many arenas in the first place.
#pragma once

#include <cstddef>

namespace plimsy {

// The C library keeps freed memory in per-thread arenas for reuse, so a window that has read a
// large database once stays that large while it idles. This returns the unused pages of every
// arena to the system. It takes a few milliseconds and holds each arena's lock meanwhile: the
// program's work asks for it through giveBackFreedMemoryOnceQuiet (give_back_once_quiet.h), which
// makes it once the work has stopped. Does nothing where the C library has no such call.
void giveBackFreedMemory();

// The arenas the C library may keep, at most. A thread gets an arena of its own at its first
// allocation while there are fewer than this; past it, threads share the arenas there are, the
// window thread's among them. A worker, which runs below the window, put off its core while it
// holds that arena's lock keeps the window waiting for it: with eight, while the phone pushed every
// second on three cores, the window's thread gave up its core to wait for that lock over 1,500
// times in 100 s, up to 23 ms at a time (a process of 26 threads). The limit is kept above any
// number of threads the program makes (each pool at most one per core; Qt, the sync server and the
// savers a few dozen), so that no thread shares the window's arena. An arena is made only for a
// thread that allocates, and what threads free goes back to the system once the program is quiet
// (below), so a limit not reached costs nothing: a window that has shown every page idles the same
// with 32 as with eight. Call once at the start of the program, before any thread is made: arenas
// made earlier stay. Does nothing where the C library has no such setting (or under the address
// sanitizer, whose allocator is its own).
int arenasForEveryThread();
void limitAllocatorArenas(int arenas = arenasForEveryThread());

// Blocks of at least `from` bytes are mapped on their own and handed back to the system as they
// are freed. By default the C library raises that size each time such a block is freed, up to
// 32 MiB, and from then on makes the large tables of a read, a sync or a page in its arenas,
// where what they leave when they go stays with the window: with the size held at its start
// (128 KiB), a window that has shown every page idles about 20 MiB smaller, and its first read
// beside a busy program on every core is no slower. Call once at the start of the program.
// Does nothing where the C library has no such setting (or under the address sanitizer).
inline constexpr std::size_t largeBlockBytes = 128 * 1024;
void mapLargeBlocksApart(std::size_t from = largeBlockBytes);

}  // namespace plimsy
