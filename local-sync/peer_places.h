// The few places the server keeps for peers that have proven nothing yet (connections waiting
// for their first frame, sessions whose phone has not yet confirmed the code or opened a sealed
// message), shared among the peers' addresses. When they are all taken, a newcomer takes the
// place of the oldest peer of the address holding the most; so a flood from one address only ever
// pushes out its own, and a phone on another address keeps its place however fast the flood comes.
// Where every address holds one place, a place younger than the round trips of a phone on a slow
// link is kept and the newcomer turned away.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "local-sync/sync_endpoint.h"

namespace plimsy {

struct PeerPlace {
    std::string address;
    std::chrono::steady_clock::time_point since;
};

// Which of the taken `places` (oldest first) gives way to a newcomer from `newcomer`: its
// position, or nothing when the newcomer is turned away. A place is young until `youngFor` has
// passed since it was taken.
std::optional<std::size_t> placeThatGivesWay(const std::vector<PeerPlace>& places,
                                             const std::string& newcomer,
                                             std::chrono::steady_clock::time_point now,
                                             std::chrono::steady_clock::duration youngFor);

// The address a peer's places are counted under: its IP address (an IPv4 address in IPv6 form
// counts as the IPv4 one), without the port.
std::string placeAddressOf(const SyncEndpoint& peer);

}  // namespace plimsy
