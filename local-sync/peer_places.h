// The few places the server keeps for peers that have proven nothing yet (connections waiting
// for their first frame, sessions whose phone has not yet confirmed the code or opened a sealed
// message), shared among the peers. When they are all taken, a newcomer always gets one: the
// oldest place of the heaviest holder gives way, the prefix holding the most places and, within
// it, the address holding the most, the newcomer counted with its own. So a flood from one prefix
// or one address only ever pushes out its own, and spare addresses of one network count as one.
// Among places of equal weight, the one whose address has been coming the longest gives way: a
// flood that spreads over many addresses of one network keeps coming from the same few hundred,
// so an address new to it (a phone that changed its address) outlasts the whole churn and is
// never the one pushed out, however long it needs. One place of the address a phone last proved
// itself from is kept from every other address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "local-sync/sync_endpoint.h"

namespace plimsy {

// Who holds a place: the peer's address, and the prefix it shares with its neighbours on one
// network (an IPv4 address's /24, an IPv6 address's /64), which hands its addresses out for
// nothing.
struct PlaceHolder {
    std::string address;
    std::string prefix;
    // Since when the address has been coming: the number of its first arrival among those the
    // server remembers (PeerArrivals). A smaller number has been coming longer.
    std::uint64_t comingSince = 0;

    bool operator==(const PlaceHolder&) const = default;
};

// The holder of a peer's places: its IP address without the port (an IPv4 address in IPv6 form
// counts as the IPv4 one) and that address's prefix, coming since 0.
PlaceHolder placeHolderOf(const SyncEndpoint& peer);

// The last few thousand arrivals at the server, by address: since which arrival each address has
// been coming. An address none of whose arrivals is among them is forgotten, and when it comes
// again it is new. Not thread-safe: its owner keeps it on one thread.
class PeerArrivals {
public:
    // The most arrivals remembered: many times the addresses one network hands out, so every
    // address of a churn stays remembered while it goes on.
    static constexpr std::size_t remembered = 4096;

    // Notes the arrival of `holder` and returns it coming since its first remembered arrival
    // (this one, when the address is new).
    PlaceHolder arrived(PlaceHolder holder);

private:
    struct Address {
        std::uint64_t since = 0;
        std::size_t arrivals = 0;
    };
    std::uint64_t next_ = 0;
    std::deque<std::string> order_;  // the remembered arrivals' addresses, oldest first
    std::unordered_map<std::string, Address> addresses_;
};

// Which of the taken places (their holders, oldest first) gives way to a newcomer: its position.
// Among places of equal weight, the one of the address coming the longest; among those, the oldest.
// The oldest place of `kept` (the address a phone last proved itself from) gives way only to a
// newcomer from that address. Nothing only when that place is the only one taken.
std::optional<std::size_t> placeThatGivesWay(const std::vector<PlaceHolder>& places,
                                             const PlaceHolder& newcomer,
                                             const std::optional<std::string>& kept);

}  // namespace plimsy
