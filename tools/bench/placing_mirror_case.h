// The "placing-mirror" case of the benchmark program: placing and tagging people through the
// mirror-backed sink over the large sample's phone mirror.
#pragma once

#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Prints the time of placing 100 people from the dock and of tagging 100 people, each through
// the mirror-backed sink on a paired host, and the time per sink call (aim at most 10 ms; 100
// people under 1 s). 0 on success.
int placingMirror(const std::filesystem::path& sample, Date now, const std::filesystem::path& data,
                  int rounds, unsigned long long seed);

}  // namespace plimsy::bench
