// The "linkedin-list" case of the benchmark program: the LinkedIn list built over the large
// sample export's 30,000 imported records.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plimsy::bench {

// Imports the large sample export once (kept in `data`), then times over `rounds` rounds:
// the list rows with their search keys (aim: under 150 ms), the list with a three-letter search
// and the reach-back-out sort, and with a company chip and the signals header sort (aim: each
// under 50 ms). Prints medians. 0 on success.
int linkedInList(const std::filesystem::path& data, std::uint64_t seed, int rounds);

}  // namespace plimsy::bench
