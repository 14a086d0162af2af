#include "people/base/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plimsy {

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace plimsy
