// The "linkedin-refusal" case of the benchmark program: what a crafted LinkedIn export costs
// before it is refused, and how soon an import stops once the application quits while it writes.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/bench/read_send_road_case.h"

namespace plimsy::bench {

// Prints the peak memory and time of importing, in a child of its own, the large sample export
// crafted with names, companies and titles of 2,500 bytes (30,000 connections of about 10 KB,
// refused: aim under 256 MiB), and the words it is refused with; then, over `rounds` rounds, the
// time from a stop asked 100 ms into the store's write of the large sample export to the import's
// end (aim under 2 s), against the time that write takes whole. 0 on success.
int linkedInRefusal(const std::filesystem::path& data, std::uint64_t seed, int rounds,
                    const ChildRunner& runInChild);

}  // namespace plimsy::bench
