// The "linkedin-table" case of the benchmark program: the LinkedIn table page over the large
// LinkedIn export (30,000 connections) in an offscreen window with the software renderer: how
// long a search keystroke takes until the new rows are drawn, and how long each frame of a
// scroll down the table takes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plimsy::bench {

int linkedInTable(const std::filesystem::path& data, std::uint64_t seed, int rounds);

}  // namespace plimsy::bench
