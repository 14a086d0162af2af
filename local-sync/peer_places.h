// The few places the server keeps for peers that have proven nothing yet (connections waiting
// for their first frame, sessions whose phone has not yet confirmed the code or opened a sealed
// message), shared among the peers. When they are all taken, a newcomer always gets one: the
// oldest place of the heaviest holder gives way, the prefix holding the most places and, within
// it, the address holding the most, the newcomer counted with its own. So a flood from one prefix
// or one address only ever pushes out its own, and spare addresses of one network count as one.
// One place of the address a phone last proved itself from is kept from every other address.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "local-sync/sync_endpoint.h"

namespace plimsy {

// Who holds a place: the peer's address, and the prefix it shares with its neighbours on one
// network (an IPv4 address's /24, an IPv6 address's /64), which hands its addresses out for
// nothing.
struct PlaceHolder {
    std::string address;
    std::string prefix;

    bool operator==(const PlaceHolder&) const = default;
};

// The holder of a peer's places: its IP address without the port (an IPv4 address in IPv6 form
// counts as the IPv4 one) and that address's prefix.
PlaceHolder placeHolderOf(const SyncEndpoint& peer);

// Which of the taken places (their holders, oldest first) gives way to a newcomer: its position.
// The oldest place of `kept` (the address a phone last proved itself from) gives way only to a
// newcomer from that address. Nothing only when that place is the only one taken.
std::optional<std::size_t> placeThatGivesWay(const std::vector<PlaceHolder>& places,
                                             const PlaceHolder& newcomer,
                                             const std::optional<std::string>& kept);

}  // namespace plimsy
