// The "store" case of the benchmark program: the phone's in-memory people store over the address
// book of the large sample's cards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plimsy::bench {

// Makes a head-start file for the pairing code: the sealed bytes the Mac would send.
using HeadStartFileMaker = std::function<std::string(const std::string& code)>;

// Times the placing queue (a batch of 10) without a head start, the full import of the file
// the maker gives for the store's pairing code, and the queue again with that head start, each
// over `rounds` rounds. Prints the figures against their aims; 0 when every aim is met.
int storeCase(int rounds, std::uint64_t seed, const HeadStartFileMaker& makeFile);

}  // namespace plimsy::bench
