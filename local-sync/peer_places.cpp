#include "local-sync/peer_places.h"

#include <algorithm>
#include <map>
#include <variant>

namespace plimsy {

std::optional<std::size_t> placeThatGivesWay(const std::vector<PeerPlace>& places,
                                             const std::string& newcomer,
                                             std::chrono::steady_clock::time_point now,
                                             std::chrono::steady_clock::duration youngFor) {
    if (places.empty()) return std::nullopt;
    std::map<std::string_view, std::size_t> held;
    for (const PeerPlace& place : places) ++held[place.address];
    const std::size_t newcomerHolds = held.contains(newcomer) ? held.at(newcomer) : 0;
    std::size_t most = newcomerHolds + 1;
    for (const auto& [address, count] : held) most = std::max(most, count);

    auto oldestOf = [&](auto&& ofAddress) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < places.size(); ++i)
            if (ofAddress(places[i].address)) return i;
        return std::nullopt;
    };
    // The newcomer's own address holds the most: its own oldest gives way.
    if (newcomerHolds > 0 && newcomerHolds + 1 == most)
        return oldestOf([&](const std::string& address) { return address == newcomer; });
    // Another address holds more than the newcomer's would: its oldest gives way.
    if (most > newcomerHolds + 1)
        return oldestOf([&](const std::string& address) { return held.at(address) == most; });
    // Every address holds one place, and the newcomer's none: the oldest gives way once it is
    // no longer young.
    if (now - places.front().since >= youngFor) return 0;
    return std::nullopt;
}

std::string placeAddressOf(const SyncEndpoint& peer) {
    const SyncEndpoint::HostPort* hostPort = peer.asHostPort();
    if (!hostPort) return peer.text();
    if (const auto* v4 = std::get_if<SyncIPv4Address>(&hostPort->host)) return v4->text();
    if (const auto* v6 = std::get_if<SyncIPv6Address>(&hostPort->host)) {
        if (std::optional<SyncIPv4Address> v4 = v6->asIPv4()) return v4->text();
        return v6->text();
    }
    return std::get<std::string>(hostPort->host);
}

}  // namespace plimsy
