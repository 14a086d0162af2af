// Handing memory that is already freed back to the system after a large read or a sync.
#pragma once

namespace plimsy {

// The C library keeps freed memory in per-thread arenas for reuse, so a window that has read a
// large database once stays that large while it idles. This returns the unused pages of every
// arena to the system. It takes a few milliseconds: call it off the main thread, after a read's
// working tables are gone. Does nothing where the C library has no such call.
void giveBackFreedMemory();

}  // namespace plimsy
