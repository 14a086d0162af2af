/*
 * Keeps one set of pairing secrets pulling over the loopback address while the port behind it may
 * change. FollowedMac::pull tries the port it holds and turns to its find callback only after a
 * cantReach failure or when it holds none. Each of the two finders, one reading a file and one
 * browsing, answers with a bare port number, because loopbackRoute supplies the host for every
 * pull.
 */
#include "tools/plimsy-phone/followed_mac.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_client_helpers.h"
#include "local-sync/sync_queue.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

namespace {

SyncClient::Route loopbackRoute(std::uint16_t port) {
    return SyncClient::Route::direct(SyncEndpoint::hostPort(SyncIPv4Address::loopback(), port));
}

bool unreachable(const SyncClientFailure& failure) {
    return failure.kind() == SyncClientFailure::Kind::cantReach;
}

// Whether the address is a loopback one or one of this computer's interfaces'.
bool onThisComputer(const SyncEndpoint::Host& host) {
    // Loopback is settled before the interfaces are listed, so such a host is accepted even when
    // getifaddrs fails.
    if (const auto* v4 = std::get_if<SyncIPv4Address>(&host); v4 && v4->isLoopback()) return true;
    if (const auto* v6 = std::get_if<SyncIPv6Address>(&host); v6 && v6->isLoopback()) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    // The loop ends through found instead of returning, so the list is freed on either outcome. An
    // entry may carry no address, hence the null check before its family is read.
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        if (const auto* v4 = std::get_if<SyncIPv4Address>(&host);
            v4 && entry->ifa_addr->sa_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // sin_addr is in network byte order, so this match relies on raw holding its four
            // bytes in that order too.
            found = std::memcmp(&address->sin_addr, v4->raw.data(), 4) == 0;
        } else if (const auto* v6 = std::get_if<SyncIPv6Address>(&host);
                   v6 && entry->ifa_addr->sa_family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            found = std::memcmp(address->sin6_addr.s6_addr, v6->raw.data(), 16) == 0;
        }
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

FollowedMac::Pulled FollowedMac::pull(const SyncSecrets& secrets, SyncPhoneStore& store,
                                      const SyncClient::Budget& budget) {
    const auto pullAt = [&](std::uint16_t port) {
        return SyncClient::pull(secrets, store, SyncWants::app(), loopbackRoute(port), budget,
                                SyncWire::version, std::nullopt, true);
    };
    // Stays empty when no port was held. An empty optional never equals a found port, so the first
    // port found is then tried.
    std::optional<std::uint16_t> failed;
    if (port_) {
        try {
            return pullAt(*port_);
        } catch (const SyncClientFailure& failure) {
            if (!unreachable(failure)) throw;
            failed = port_;
        }
    }
    const std::optional<std::uint16_t> found = find_ ? find_() : std::nullopt;
    // With 5000 held and unreachable, finding 5000 again throws here without a second attempt,
    // while finding 5001 goes on.
    if (!found || found == failed) throw SyncClientFailure::cantReach();
    // Stored before the pull, so if that pull throws, the next call starts at the new port.
    port_ = found;
    if (moved_) moved_(*port_);
    return pullAt(*port_);
}

std::optional<std::uint16_t> statusFilePort(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed or half-written JSON gives a discarded value, which
    // the object check below turns into nothing.
    const nlohmann::json status = nlohmann::json::parse(text, nullptr, false);
    if (!status.is_object()) return std::nullopt;
    const auto listening = status.find("listening");
    const auto port = status.find("port");
    if (listening == status.end() || !listening->is_boolean() || !listening->get<bool>()) return std::nullopt;
    if (port == status.end() || !port->is_number_unsigned()) return std::nullopt;
    const auto number = port->get<std::uint64_t>();
    // Checked at 64 bits before narrowing: 65535 passes, while 65536 would be cut to 0 by the
    // cast.
    if (number == 0 || number > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

std::optional<std::uint16_t> discoveredPort(SyncDuration within) {
    SyncQueue queue("app.plimsy.phone.find");
    // The first match in browse order wins. Endpoints on other computers are passed over, since
    // their port would mean nothing on this computer's loopback.
    for (const SyncEndpoint& endpoint : SyncClient::browse(within, queue))
        if (const auto* hostPort = endpoint.asHostPort(); hostPort && onThisComputer(hostPort->host))
            return hostPort->port;
    return std::nullopt;
}

}  // namespace plimsy
