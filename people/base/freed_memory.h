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

// The arenas the C library may keep, at most. By default it gives each thread that meets a taken
// arena one of its own (up to eight per core), and what a pool thread frees there is reused only
// by the threads on that arena: a window whose pools each read, build and drop large tables now
// and then keeps the freed holes of every arena. Too few, though, and the pool's threads share
// the window thread's arena: a worker, which runs below the window, put off its core while it
// holds that arena's lock keeps the window waiting for it (with two, a window whose phone pushes
// every second on three cores stalled for 30 ms at a time doing nothing; with eight, no more than
// its own work, for about 35 MiB more at idle). Call once at the start of the program, before
// any thread is made: arenas made earlier stay. Does nothing where the C library has no such
// setting (or under the address sanitizer, whose allocator is its own).
inline constexpr int fewAllocatorArenas = 8;
void limitAllocatorArenas(int arenas = fewAllocatorArenas);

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
