// The "paired-memory" case of the benchmark program: the application itself, started on the
// large sample with a stand-in phone that pairs and pulls once, its memory followed from outside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace plimsy::bench {

// Starts `app` (offscreen) on `sample` (the large sample of `seed`) with a fresh state folder in
// `data` (the large LinkedIn export imported into it first), pairs a stand-in phone by the launch code that
// pushes the sample's phone side and pulls once in full, then lets the window idle for `idleSeconds`, shows
// every page in turn and idles again. Prints the resident size at listening, the resident peak up to the end
// of the first sync, the resident size while idle after it, and while idle after every page. 0 on success.
int pairedMemory(const std::filesystem::path& app, const std::filesystem::path& sample,
                 const std::filesystem::path& data, int idleSeconds, std::uint64_t seed);

}  // namespace plimsy::bench
