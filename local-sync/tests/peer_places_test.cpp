// Which place among those of peers that proved nothing gives way to a newcomer.
#include "local-sync/peer_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plimsy {
namespace peer_places_test {

PlaceHolder holderOf(const std::string& address) {
    if (auto v4 = SyncIPv4Address::parse(address)) return placeHolderOf(SyncEndpoint::hostPort(*v4, 50000));
    return placeHolderOf(SyncEndpoint::hostPort(*SyncIPv6Address::parse(address), 50000));
}

TEST(PeerPlaces, TheHeaviestHoldersOldestGivesWayAndAProvenAddressKeepsOne) {
    struct Case {
        const char* name;
        std::vector<std::string> places;  // oldest first
        std::string newcomer;
        std::optional<std::string> kept;
        std::optional<std::size_t> givesWay;
    };
    const std::vector<Case> cases{
        {"the flood's own oldest, whoever comes",
         {"10.0.0.9", "10.0.5.2", "10.0.0.9", "10.0.0.9"},
         "10.0.0.9",
         std::nullopt,
         0},
        {"a phone pushes out the flood's oldest, not the older phone",
         {"10.0.5.2", "10.0.0.9", "10.0.0.9"},
         "10.0.6.3",
         std::nullopt,
         1},
        {"spare addresses of one network count as one: the phone's older place is kept",
         {"192.168.1.10", "192.168.7.2", "192.168.7.3", "192.168.7.4"},
         "192.168.7.5",
         std::nullopt,
         1},
        {"one place each, every network another: the oldest, never the newcomer turned away",
         {"10.0.1.2", "10.0.2.3", "10.0.3.4"},
         "10.0.4.5",
         std::nullopt,
         0},
        {"within one network, the address holding the most",
         {"192.168.1.10", "192.168.1.20", "192.168.1.20"},
         "192.168.1.30",
         std::nullopt,
         1},
        {"the proven address's place is kept from another address of its network",
         {"192.168.1.10", "192.168.1.20", "192.168.1.30"},
         "192.168.1.40",
         "192.168.1.10",
         1},
        {"the proven address's place is kept from a flood's own",
         {"192.168.1.10", "10.0.0.9", "10.0.0.9"},
         "10.0.0.9",
         "192.168.1.10",
         1},
        {"the proven address's place is not kept from that address",
         {"192.168.1.10", "192.168.1.20", "192.168.1.10"},
         "192.168.1.10",
         "192.168.1.10",
         0},
        {"only one place of the proven address is kept",
         {"192.168.1.10", "192.168.1.10", "192.168.1.10"},
         "192.168.1.20",
         "192.168.1.10",
         1},
        {"only the kept place is taken: the newcomer is turned away",
         {"192.168.1.10"},
         "192.168.1.20",
         "192.168.1.10",
         std::nullopt},
        {"link-local addresses count as one network",
         {"fd00:1::5", "fe80::1", "fe80::2"},
         "fe80::3",
         std::nullopt,
         1},
    };
    for (const Case& c : cases) {
        std::vector<PlaceHolder> places;
        for (const std::string& address : c.places) places.push_back(holderOf(address));
        EXPECT_EQ(placeThatGivesWay(places, holderOf(c.newcomer), c.kept), c.givesWay) << c.name;
    }
}

TEST(PeerPlaces, AHolderIsItsAddressWithoutThePortAndItsPrefix) {
    EXPECT_EQ(holderOf("192.168.1.20").address, "192.168.1.20");
    EXPECT_EQ(holderOf("::ffff:192.168.1.20"), holderOf("192.168.1.20"));
    EXPECT_EQ(holderOf("192.168.1.20").prefix, holderOf("192.168.1.200").prefix);
    EXPECT_NE(holderOf("192.168.1.20").prefix, holderOf("192.168.2.20").prefix);
    EXPECT_EQ(holderOf("2001:db8:0:1::1").prefix, holderOf("2001:db8:0:1:ffff::2").prefix);
    EXPECT_NE(holderOf("2001:db8:0:1::1").prefix, holderOf("2001:db8:0:2::1").prefix);
    EXPECT_NE(holderOf("2001:db8:0:1::1").address, holderOf("2001:db8:0:1:ffff::2").address);
}

}  // namespace peer_places_test
}  // namespace plimsy
