/*
 * Decides which unproven peer loses its place when a newcomer needs one. A peer's endpoint becomes
 * an address and a network prefix, PeerArrivals stamps it with how long that address has been
 * coming, and placeThatGivesWay weighs the taken places by those three values. The caller must
 * pass the places oldest first, as ties are settled by position.
 */
#include "local-sync/peer_places.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <variant>

namespace plimsy {

namespace {

// Two lowercase digits per byte, so 192, 168, 1 gives "c0a801". The count must not exceed N, as
// the loop doesn't check it.
template <std::size_t N>
std::string hexPrefix(const std::array<std::uint8_t, N>& raw, std::size_t bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        text += digits[raw[i] >> 4];
        text += digits[raw[i] & 0xf];
    }
    return text;
}

}  // namespace

PlaceHolder placeHolderOf(const SyncEndpoint& peer) {
    const SyncEndpoint::HostPort* hostPort = peer.asHostPort();
    // An endpoint without a host and port has no network to share, so its text serves as both
    // address and prefix; a host name below is treated alike.
    if (!hostPort) return PlaceHolder{peer.text(), peer.text()};
    std::optional<SyncIPv4Address> v4;
    if (const auto* address = std::get_if<SyncIPv4Address>(&hostPort->host)) v4 = *address;
    if (const auto* v6 = std::get_if<SyncIPv6Address>(&hostPort->host)) {
        v4 = v6->asIPv4();
        if (!v4) return PlaceHolder{v6->text(), hexPrefix(v6->raw, 8) + "/64"};
    }
    if (v4) return PlaceHolder{v4->text(), hexPrefix(v4->raw, 3) + "/24"};
    const std::string& name = std::get<std::string>(hostPort->host);
    return PlaceHolder{name, name};
}

PlaceHolder PeerArrivals::arrived(PlaceHolder holder) {
    // The oldest arrival leaves before the new one is added, so at most 4096 are remembered. An
    // address goes with its last remembered arrival, even if it is the one arriving now, and then
    // counts as new.
    if (order_.size() == remembered) {
        auto forgotten = addresses_.find(order_.front());
        if (forgotten != addresses_.end() && --forgotten->second.arrivals == 0) addresses_.erase(forgotten);
        order_.pop_front();
    }
    auto [address, isNew] = addresses_.try_emplace(holder.address);
    // Arrivals from A, B and A again are numbered 0, 1 and 2, but A keeps 0 as its since.
    if (isNew) address->second.since = next_;
    ++next_;
    ++address->second.arrivals;
    order_.push_back(holder.address);
    holder.comingSince = address->second.since;
    return holder;
}

std::optional<std::size_t> placeThatGivesWay(const std::vector<PlaceHolder>& places,
                                             const PlaceHolder& newcomer,
                                             const std::optional<std::string>& kept) {
    // The keys are views into the newcomer's and the places' strings, which outlive both maps.
    std::map<std::string_view, std::size_t> byPrefix{{newcomer.prefix, 1}};
    std::map<std::string_view, std::size_t> byAddress{{newcomer.address, 1}};
    for (const PlaceHolder& place : places) {
        ++byPrefix[place.prefix];
        ++byAddress[place.address];
    }
    const bool keptFromNewcomer = kept && *kept != newcomer.address;
    bool keptSeen = false;
    std::optional<std::size_t> gives;
    // The prefix's places, the address's, and how long the address has been coming (a smaller
    // number weighs more).
    std::tuple<std::size_t, std::size_t, std::uint64_t> heaviest{0, 0, 0};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PlaceHolder& place = places[i];
        // Only the first match is passed over; further places of the kept address compete like the
        // others.
        if (keptFromNewcomer && !keptSeen && place.address == *kept) {
            keptSeen = true;
            continue;
        }
        // Oldest first: a later place of the same weight does not take over.
        std::tuple<std::size_t, std::size_t, std::uint64_t> weight{
            byPrefix[place.prefix], byAddress[place.address], ~place.comingSince};
        // Tuples compare left to right, and the complement makes a smaller comingSince weigh more.
        // With two places under one prefix, one address each, coming since 3 and 7, the counts tie
        // and the one since 3 gives way.
        if (!gives || weight > heaviest) {
            gives = i;
            heaviest = weight;
        }
    }
    return gives;
}

}  // namespace plimsy
