// Network endpoints of the local-network transport: an IPv4 or IPv6 address or a host name with
// a port, or a service found by discovery. Plain values, stored, copied and compared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plimsy {

struct SyncIPv4Address {
    std::array<std::uint8_t, 4> raw{};

    static SyncIPv4Address loopback() { return {{127, 0, 0, 1}}; }
    // Strict dotted-quad text ("127.0.0.1"); nothing for anything else.
    static std::optional<SyncIPv4Address> parse(std::string_view text);

    // 127.0.0.0/8.
    bool isLoopback() const { return raw[0] == 127; }
    std::string text() const;

    bool operator==(const SyncIPv4Address&) const = default;
};

struct SyncIPv6Address {
    std::array<std::uint8_t, 16> raw{};
    // The interface a link-local address belongs to; 0 when none.
    std::uint32_t scopeId = 0;

    // Standard IPv6 text, optionally with "%" and an interface index or name.
    static std::optional<SyncIPv6Address> parse(std::string_view text);

    bool isLoopback() const;
    // fe80::/10.
    bool isLinkLocal() const;
    // The IPv4 address of the mapped form ::ffff:a.b.c.d; nothing for any other address.
    std::optional<SyncIPv4Address> asIPv4() const;
    std::string text() const;

    bool operator==(const SyncIPv6Address&) const = default;
};

class SyncEndpoint {
public:
    using Host = std::variant<std::string, SyncIPv4Address, SyncIPv6Address>;  // a name, or an address

    struct HostPort {
        Host host;
        std::uint16_t port = 0;
        bool operator==(const HostPort&) const = default;
    };

    struct Service {
        std::string name;
        std::string type;
        std::string domain;
        bool operator==(const Service&) const = default;
    };

    static SyncEndpoint hostPort(Host host, std::uint16_t port) {
        return SyncEndpoint(HostPort{std::move(host), port});
    }
    static SyncEndpoint service(std::string name, std::string type, std::string domain) {
        return SyncEndpoint(Service{std::move(name), std::move(type), std::move(domain)});
    }

    // The host-and-port form; nullptr for a service.
    const HostPort* asHostPort() const { return std::get_if<HostPort>(&value_); }
    const Service* asService() const { return std::get_if<Service>(&value_); }

    // "127.0.0.1:8123", "[fe80::1%2]:8123", "name:8123", or the service's name.type.domain.
    std::string text() const;

    bool operator==(const SyncEndpoint&) const = default;

private:
    explicit SyncEndpoint(std::variant<HostPort, Service> value) : value_(std::move(value)) {}
    std::variant<HostPort, Service> value_;
};

}  // namespace plimsy
