// Where a process's resident memory lies, read from /proc/PID/smaps: each mapping sorted into a
// kind (heap and stacks, libraries, fonts, databases, shared memory and GPU buffers, QML caches,
// other files) with its resident and anonymous sizes, for the memory cases' breakdown.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace plimsy::bench {

struct MemoryKind {
    std::string name;
    long residentKiB = 0;
    long anonymousKiB = 0;  // of residentKiB: the pages written (heap, or a library's own data)
    long mappings = 0;
    // The largest mappings of this kind by resident size, as "path or [kind] size".
    std::vector<std::pair<std::string, long>> largest;
};

// The kinds in a fixed order, with the largest few mappings of each (files of the same path
// added up); empty when the process is gone.
std::vector<MemoryKind> memoryMapBreakdown(pid_t pid, std::size_t largestPerKind = 4);

// The breakdown as indented lines, sizes in MiB.
std::string describeBreakdown(const std::vector<MemoryKind>& kinds);

}  // namespace plimsy::bench
