// The "linkedin-delta" case of the benchmark program: the LinkedIn part of a sync over the large
// sample export's 30,000 imported records.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plimsy::bench {

// Imports the large sample export once (kept in `data`), then times over `rounds` rounds: a
// full delta (no mark), an incremental delta after one Mac answer (aim: within 5% of the full
// delta's time and bytes), and one answer's whole round through the engine (apply, queue,
// rescore, snapshot; aim: under 0.5 s). Prints medians. 0 on success.
int linkedInDelta(const std::filesystem::path& data, std::uint64_t seed, int rounds);

}  // namespace plimsy::bench
