// The "sync-pull" case of the benchmark program: the Mac sync host behind the Wi-Fi server on
// loopback, and the phone's client pulling from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "people/base/date.h"

namespace plimsy::bench {

// Seconds of the exchanges of one run.
struct SyncPullFigures {
    double firstFull = 0;  // the first pull: every read from nothing, book facts included
    double warmFull = 0;   // a full pull again, from the kept read state
    std::vector<double> incremental;
};

// Full and incremental pulls of a working copy of `sample` (made in `data`), with `rounds`
// rounds of 100 appended messages; prints time and bytes each way and fills `figures` when
// given. 0 on success.
int syncPull(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
             std::uint64_t seed, SyncPullFigures* figures = nullptr);

}  // namespace plimsy::bench
