/*
 * Decides which peers count as local, supplies the connection parameters that go with that rule,
 * and parses a loopback address typed as text. An endpoint passes through isLocal, which settles
 * IPv4 and the fixed IPv6 ranges by their leading bytes and falls back to prefix matching for
 * other IPv6 addresses. Those prefixes come from onLinkPrefixes, which asks the system afresh on
 * every call, so no state is kept.
 */
#include "local-sync/sync_network_policy.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace plimsy {

// Compares whole bytes first, then the leftover bits. For length 60, seven bytes must be equal,
// and mask 0xF0 then checks the top four bits of the eighth. Length 0 matches nothing rather than
// everything.
bool SyncIPv6Prefix::contains(const SyncIPv6Address& candidate) const {
    if (length <= 0 || length > 128) return false;
    int whole = length / 8;
    for (int i = 0; i < whole; ++i)
        if (candidate.raw[i] != address[i]) return false;
    int rest = length % 8;
    // Also keeps length 128 from reading index 16, one past the end of the array.
    if (rest == 0) return true;
    auto mask = static_cast<std::uint8_t>(0xFF << (8 - rest));
    return (candidate.raw[whole] & mask) == (address[whole] & mask);
}

namespace SyncNetworkPolicy {

namespace {

bool isLocalIPv4(const SyncIPv4Address& address) {
    std::uint8_t a = address.raw[0];
    std::uint8_t b = address.raw[1];
    switch (a) {
        case 10:
        case 127:
            return true;
        case 169:
            return b == 254;
        case 172:
            // Keeps second bytes 16 to 31: 20 is 0x14 and masks to 0x10, while 32 is 0x20 and
            // fails.
            return (b & 0xF0) == 0x10;
        case 192:
            return b == 168;
        default:
            return false;
    }
}

}  // namespace

SyncNetworkParameters parameters(bool loopbackOnly) {
    SyncNetworkParameters parameters;
    parameters.noDelay = true;
    parameters.connectionTimeoutSeconds = connectionTimeoutSeconds;
    parameters.prohibitCellular = true;
    parameters.includePeerToPeer = false;
    parameters.acceptLocalOnly = true;
    if (loopbackOnly) parameters.requiredInterfaceType = SyncInterfaceType::loopback;
    return parameters;
}

bool isLocal(const SyncEndpoint& endpoint, const std::vector<SyncIPv6Prefix>& onLink) {
    const SyncEndpoint::HostPort* hostPort = endpoint.asHostPort();
    if (!hostPort) return false;
    if (const auto* v4 = std::get_if<SyncIPv4Address>(&hostPort->host)) return isLocalIPv4(*v4);
    if (const auto* v6 = std::get_if<SyncIPv6Address>(&hostPort->host)) {
        if (v6->isLoopback() || v6->isLinkLocal()) return true;
        if ((v6->raw[0] & 0xFE) == 0xFC) return true;
        // The IPv4 rule is final here, so a mapped public address is refused without consulting
        // the prefixes.
        if (std::optional<SyncIPv4Address> v4 = v6->asIPv4()) return isLocalIPv4(*v4);
        // A global address is a neighbour only when it sits on one of this machine's links;
        // nothing else keeps the wider internet out of the listener.
        for (const SyncIPv6Prefix& prefix : onLink)
            if (prefix.contains(*v6)) return true;
        return false;
    }
    return false;
}

bool isLocal(const SyncEndpoint& endpoint) {
    const SyncEndpoint::HostPort* hostPort = endpoint.asHostPort();
    // Only IPv6 hosts need the interface list, so other endpoints skip the system call.
    if (hostPort && std::holds_alternative<SyncIPv6Address>(hostPort->host))
        return isLocal(endpoint, onLinkPrefixes());
    return isLocal(endpoint, {});
}

std::vector<SyncIPv6Prefix> onLinkPrefixes() {
    std::vector<SyncIPv6Prefix> prefixes;
    ifaddrs* list = nullptr;
    // On failure the empty list makes isLocal refuse global IPv6 addresses instead of admitting
    // them.
    if (getifaddrs(&list) != 0) return prefixes;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET6) continue;
        const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
        const auto* mask = reinterpret_cast<const sockaddr_in6*>(entry->ifa_netmask);
        SyncIPv6Prefix prefix;
        std::memcpy(prefix.address.data(), address->sin6_addr.s6_addr, 16);
        // Counts the mask's set bits: eight bytes of 0xFF give length 64.
        for (std::uint8_t byte : mask->sin6_addr.s6_addr) prefix.length += std::popcount(byte);
        SyncIPv6Address asAddress;
        asAddress.raw = prefix.address;
        if (prefix.length == 0 || asAddress.isLinkLocal()) continue;
        // The stored address keeps its host bits, so two addresses within one /64 remain separate
        // entries; contains ignores those bits.
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(prefix);
    }
    freeifaddrs(list);
    return prefixes;
}

std::optional<SyncEndpoint> directEndpoint(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t colon = text.find(':', start);
        std::size_t end = colon == std::string_view::npos ? text.size() : colon;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (pieces.size() != 2) return std::nullopt;

    std::string_view portText = pieces[1];
    if (!portText.empty() && portText.front() == '+') portText.remove_prefix(1);
    if (portText.empty()) return std::nullopt;
    std::uint32_t port = 0;
    for (char c : portText) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + static_cast<std::uint32_t>(c - '0');
        // Checking after each digit also prevents overflow, since port never exceeds 65535 before
        // the next multiplication. "65536" is rejected at its last digit; 0 is accepted.
        if (port > 0xFFFF) return std::nullopt;
    }

    std::optional<SyncIPv4Address> address = SyncIPv4Address::parse(pieces[0]);
    if (!address || !address->isLoopback()) return std::nullopt;
    return SyncEndpoint::hostPort(*address, static_cast<std::uint16_t>(port));
}

}  // namespace SyncNetworkPolicy

}  // namespace plimsy
