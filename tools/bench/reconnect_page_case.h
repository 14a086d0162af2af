// The "reconnect-page" case of the benchmark program: one rebuild of the Mac's Reconnect page
// with a new directory.
#pragma once

#include <cstdint>

namespace plimsy::bench {

// 5,000 people rows with the phone's key map, a live snapshot of 500 rows and a book of 1,000
// topic members; times the directory and the page built together over `rounds` rounds (aim
// under 50 ms). 0 on success, 1 when the median misses the aim.
int reconnectPage(int rounds, std::uint64_t seed);

}  // namespace plimsy::bench
