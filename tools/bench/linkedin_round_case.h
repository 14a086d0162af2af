// The "linkedin-round" case of the benchmark program: over the large LinkedIn export, with
// 2,000 cards waiting in the match-and-update round, how long a key answer takes until the round
// shows the next card, and the longest single step the GUI thread takes meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>

namespace plimsy::bench {

int linkedInRound(const std::filesystem::path& data, std::uint64_t seed, int rounds);

}  // namespace plimsy::bench
