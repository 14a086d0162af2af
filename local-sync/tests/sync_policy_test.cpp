#include "local-sync/sync_network_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plimsy {
namespace sync_policy_test {

SyncEndpoint at(const std::string& address) {
    if (auto v4 = SyncIPv4Address::parse(address)) return SyncEndpoint::hostPort(*v4, 8123);
    if (auto v6 = SyncIPv6Address::parse(address)) return SyncEndpoint::hostPort(*v6, 8123);
    return SyncEndpoint::hostPort(address, 8123);
}

SyncIPv6Prefix prefix(const std::string& address, int length) {
    SyncIPv6Prefix prefix;
    prefix.address = SyncIPv6Address::parse(address)->raw;
    prefix.length = length;
    return prefix;
}

TEST(SyncPolicyTest, IsLocalTable) {
    // One link of this machine carries 2001:db8::/64.
    const std::vector<SyncIPv6Prefix> onLink = {prefix("2001:db8::", 64)};
    const std::vector<std::pair<std::string, bool>> cases = {
        {"10.1.2.3", true},
        {"127.0.0.1", true},
        {"169.254.1.1", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"192.168.0.2", true},
        {"169.253.1.1", false},
        {"172.15.0.1", false},
        {"172.32.0.1", false},
        {"192.169.0.1", false},
        {"8.8.8.8", false},
        {"0.0.0.0", false},
        {"::1", true},
        {"fe80::1", true},
        {"fd00::1", true},
        {"fc00::5", true},
        {"::ffff:192.168.1.2", true},
        {"::ffff:8.8.8.8", false},
        {"2001:db8::1", true},
        {"2001:db8:0:1::1", false},
        {"2a00:1450::1", false},
        {"desk.local", false},
        {"localhost", false},
    };
    for (const auto& [address, local] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(SyncNetworkPolicy::isLocal(at(address), onLink), local);
    }
    // Without an on-link prefix a global IPv6 peer is a stranger; the other rules stand.
    EXPECT_FALSE(SyncNetworkPolicy::isLocal(at("2001:db8::1"), {}));
    EXPECT_TRUE(SyncNetworkPolicy::isLocal(at("fe80::1"), {}));
    EXPECT_FALSE(
        SyncNetworkPolicy::isLocal(SyncEndpoint::service("Desk", "_plimsy-hs._tcp", "local."), onLink));
}

TEST(SyncPolicyTest, PrefixesMatchByTheirLength) {
    auto v6 = [](const std::string& text) { return *SyncIPv6Address::parse(text); };
    EXPECT_TRUE(prefix("2001:db8:aa80::", 41).contains(v6("2001:db8:aaff::1")));
    EXPECT_FALSE(prefix("2001:db8:aa80::", 41).contains(v6("2001:db8:ab00::1")));
    EXPECT_TRUE(prefix("2001:db8::7", 128).contains(v6("2001:db8::7")));
    EXPECT_FALSE(prefix("2001:db8::7", 128).contains(v6("2001:db8::8")));
    EXPECT_FALSE(prefix("::", 0).contains(v6("2001:db8::8")));  // a zero prefix is no link
    // This machine's own prefixes never include link-local ones and never an empty one.
    for (const SyncIPv6Prefix& own : SyncNetworkPolicy::onLinkPrefixes()) {
        EXPECT_GT(own.length, 0);
        EXPECT_FALSE(own.address[0] == 0xfe && (own.address[1] & 0xc0) == 0x80);
    }
}

TEST(SyncPolicyTest, DirectEndpointTable) {
    EXPECT_EQ(SyncNetworkPolicy::directEndpoint("127.0.0.1:8123"),
              SyncEndpoint::hostPort(SyncIPv4Address::loopback(), 8123));
    EXPECT_EQ(SyncNetworkPolicy::directEndpoint("127.5.0.9:+65535"),
              SyncEndpoint::hostPort(SyncIPv4Address{{127, 5, 0, 9}}, 65535));
    for (const char* text : {"192.168.1.2:8123", "127.0.0.1", "127.0.0.1:", "127.0.0.1:99999",
                             "localhost:8123", "127.0.0.1:80:1", "127.1:8123", "127.0.0.1:-1", "127.0.0.1:8o",
                             "", ":", "[::1]:8123", "127.0.0.1:+"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SyncNetworkPolicy::directEndpoint(text));
    }
}

}  // namespace sync_policy_test
}  // namespace plimsy
