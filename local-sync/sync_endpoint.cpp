#include "local-sync/sync_endpoint.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <algorithm>
#include <charconv>

namespace plimsy {

std::optional<SyncIPv4Address> SyncIPv4Address::parse(std::string_view text) {
    std::string copy(text);
    SyncIPv4Address address;
    if (copy.size() != text.size() || inet_pton(AF_INET, copy.c_str(), address.raw.data()) != 1)
        return std::nullopt;
    return address;
}

std::string SyncIPv4Address::text() const {
    char buffer[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, raw.data(), buffer, sizeof buffer);
    return buffer;
}

std::optional<SyncIPv6Address> SyncIPv6Address::parse(std::string_view text) {
    SyncIPv6Address address;
    std::string_view addressText = text;
    std::size_t percent = text.find('%');
    if (percent != std::string_view::npos) {
        addressText = text.substr(0, percent);
        std::string_view scope = text.substr(percent + 1);
        if (scope.empty()) return std::nullopt;
        std::uint32_t index = 0;
        auto [end, error] = std::from_chars(scope.data(), scope.data() + scope.size(), index);
        if (error == std::errc() && end == scope.data() + scope.size()) {
            address.scopeId = index;
        } else {
            address.scopeId = if_nametoindex(std::string(scope).c_str());
            if (address.scopeId == 0) return std::nullopt;
        }
    }
    std::string copy(addressText);
    if (copy.find('\0') != std::string::npos || inet_pton(AF_INET6, copy.c_str(), address.raw.data()) != 1)
        return std::nullopt;
    return address;
}

bool SyncIPv6Address::isLoopback() const {
    return std::all_of(raw.begin(), raw.end() - 1, [](std::uint8_t byte) { return byte == 0; }) &&
           raw[15] == 1;
}

bool SyncIPv6Address::isLinkLocal() const {
    return raw[0] == 0xfe && (raw[1] & 0xc0) == 0x80;
}

std::optional<SyncIPv4Address> SyncIPv6Address::asIPv4() const {
    bool mapped = std::all_of(raw.begin(), raw.begin() + 10, [](std::uint8_t byte) { return byte == 0; }) &&
                  raw[10] == 0xff && raw[11] == 0xff;
    if (!mapped) return std::nullopt;
    return SyncIPv4Address{{raw[12], raw[13], raw[14], raw[15]}};
}

std::string SyncIPv6Address::text() const {
    char buffer[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, raw.data(), buffer, sizeof buffer);
    std::string out = buffer;
    if (scopeId != 0) out += "%" + std::to_string(scopeId);
    return out;
}

std::string SyncEndpoint::text() const {
    if (const Service* service = asService())
        return service->name + "." + service->type + "." + service->domain;
    const HostPort& hostPort = std::get<HostPort>(value_);
    std::string port = std::to_string(hostPort.port);
    if (const auto* name = std::get_if<std::string>(&hostPort.host)) return *name + ":" + port;
    if (const auto* v4 = std::get_if<SyncIPv4Address>(&hostPort.host)) return v4->text() + ":" + port;
    return "[" + std::get<SyncIPv6Address>(hostPort.host).text() + "]:" + port;
}

}  // namespace plimsy
