// The "linkedin-import" case of the benchmark program: the large sample LinkedIn export
// (30,000 connections) imported into a fresh LinkedIn database with the large sample's people,
// against unzip alone piping the same entries into a plain CSV splitter; and the import's peak
// memory as its messages file doubles.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/bench/read_send_road_case.h"

namespace plimsy::bench {

// Prints, over `rounds` rounds taken in turns: the import's time (in a child of its own), the
// floor's time, the median ratio (aim: within 2); then, over as many rounds of each size, the
// bytes of peak memory per added message row when the messages double, taken from the reading
// of the export, which holds the rows (aim: at most 32), with the whole import's peaks beside
// it. 0 on success.
int linkedInImport(const std::filesystem::path& data, std::uint64_t seed, int rounds,
                   const ChildRunner& runInChild);

}  // namespace plimsy::bench
