// The "sync-pull" case of the benchmark program: the Mac sync host behind the Wi-Fi server on
// loopback, and the phone's client pulling from it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Full and incremental pulls of a working copy of `sample` (made in `data`), with `rounds`
// rounds of 100 appended messages; prints time and bytes each way. 0 on success.
int syncPull(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
             std::uint64_t seed);

}  // namespace plimsy::bench
