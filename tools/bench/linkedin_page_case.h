// The "linkedin-page" case of the benchmark program: over the large LinkedIn export (30,000
// connections), the longest single step the GUI thread takes while the LinkedIn page model
// reloads its snapshot and while it applies an import, each event's handling timed on its own.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plimsy::bench {

int linkedInPage(const std::filesystem::path& data, std::uint64_t seed, int rounds);

}  // namespace plimsy::bench
