// The rules every sync connection, listener and browser follows: plain TCP between peers of
// the local network only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "local-sync/sync_connection.h"
#include "local-sync/sync_endpoint.h"

namespace plimsy {

// A prefix of IPv6 addresses that is on one of this machine's links.
struct SyncIPv6Prefix {
    std::array<std::uint8_t, 16> address{};
    int length = 0;  // 1 to 128

    bool contains(const SyncIPv6Address& candidate) const;
    bool operator==(const SyncIPv6Prefix&) const = default;
};

namespace SyncNetworkPolicy {

// The service-discovery domain.
inline constexpr std::string_view domain = "local.";
// Whole seconds a TCP connection attempt may take.
inline constexpr int connectionTimeoutSeconds = 4;

// Plain TCP, no-delay, the 4 s connection timeout, no cellular, no peer-to-peer, local peers
// only; loopback-only requires the loopback interface.
SyncNetworkParameters parameters(bool loopbackOnly);

// Whether a peer is on the local network: IPv4 10/8, 127/8, 169.254/16, 172.16/12, 192.168/16;
// IPv6 loopback, link-local and unique-local (fc00::/7); a mapped IPv4 address by the IPv4
// rule; any other IPv6 address only inside one of `onLink`. Names and services are not local.
bool isLocal(const SyncEndpoint& endpoint, const std::vector<SyncIPv6Prefix>& onLink);
// The same against the on-link IPv6 prefixes of this machine's interfaces now.
bool isLocal(const SyncEndpoint& endpoint);
// The IPv6 prefixes of this machine's interface addresses (address and netmask), link-local
// ones left out.
std::vector<SyncIPv6Prefix> onLinkPrefixes();

// "127.0.0.1:8123" (a loopback IPv4 address in dotted form, a colon, a decimal port with an
// optional "+") as an endpoint; nothing for any other text.
std::optional<SyncEndpoint> directEndpoint(std::string_view text);

}  // namespace SyncNetworkPolicy

}  // namespace plimsy
