// The "read-send-road" case of the benchmark program: the whole head-start road on the large
// sample as the application runs it under a pretended send (read, seal, record the send: the
// next mark, the run folder's removal, the last-send summary), against the prepare step alone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "people/base/date.h"

namespace plimsy::bench {

// Runs `work` in a child process and gives its text and peak resident memory in KiB; false when
// the child fails.
using ChildRunner =
    std::function<bool(const std::function<std::string()>& work, std::string& output, long& peakKiB)>;

// Prints the time and peak memory of the prepare step and of the whole road, each in a child
// of its own, taken in turns over `rounds` rounds so that both see the same machine: medians of
// the times, the highest peaks, and the median of each round's ratio (aim: at most 1.3). 0 on
// success.
int readSendRoad(const std::filesystem::path& sample, Date now, const std::filesystem::path& workRoot,
                 int rounds, const ChildRunner& runInChild);

}  // namespace plimsy::bench
