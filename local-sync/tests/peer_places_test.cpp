// Which place among those of peers that proved nothing gives way to a newcomer.
#include "local-sync/peer_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimsy {
namespace peer_places_test {

// Tries the text as IPv4, then as IPv6, and dereferences the second result unchecked, so the
// address must be valid in one of the two forms. The port is the same for all, which leaves the
// address as the only difference between two holders.
PlaceHolder holderOf(const std::string& address) {
    if (auto v4 = SyncIPv4Address::parse(address)) return placeHolderOf(SyncEndpoint::hostPort(*v4, 50000));
    return placeHolderOf(SyncEndpoint::hostPort(*SyncIPv6Address::parse(address), 50000));
}

// These holders never pass through PeerArrivals, so no arrival history separates them: how many
// places a network and an address hold decides, then the order of the list.
TEST(PeerPlaces, TheHeaviestHoldersOldestGivesWayAndAProvenAddressKeepsOne) {
    struct Case {
        const char* name;
        std::vector<std::string> places;  // oldest first
        std::string newcomer;
        // The proven address, one of whose places is kept from other addresses; empty when none
        // has proved itself.
        std::optional<std::string> kept;
        // Index into places, so 0 is the oldest; empty means that nobody gives way and the
        // newcomer is turned away.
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

// A churn spread over many addresses of one network leaves every place equal; the address that
// has been coming the longest gives way, never one new to the churn, however long it has held.
TEST(PeerPlaces, AmongEqualPlacesTheAddressComingTheLongestGivesWay) {
    // Unlike the cases above, these need a history: the same address may arrive several times, and
    // its earliest arrival counts even when the place it holds is a recent one.
    struct Case {
        const char* name;
        // Their holders are thrown away after being recorded, so they affect the outcome only
        // through the comingSince of addresses that arrive again.
        std::vector<std::string> before;  // arrivals that hold no place now
        std::vector<std::string> places;  // arrivals that hold one, oldest first
        std::string newcomer;
        std::size_t givesWay;
    };
    const std::vector<Case> cases{
        {"a phone new to the churn outlasts it",
         {"10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"},
         {"10.0.0.200", "10.0.0.3", "10.0.0.2", "10.0.0.4"},
         "10.0.0.5",
         2},
        {"nothing came before: the oldest", {}, {"10.0.0.200", "10.0.0.3", "10.0.0.2"}, "10.0.0.4", 0},
        {"an address holding two gives way before one coming longer",
         {"10.0.0.2"},
         {"10.0.0.2", "10.0.0.200", "10.0.0.200"},
         "10.0.0.3",
         1},
        {"a network holding more gives way before an address coming longer",
         {"192.168.1.10"},
         {"192.168.1.10", "10.0.0.2", "10.0.0.3"},
         "10.0.0.4",
         1},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, fed in the order of arrival: the earlier ones, the places
        // from oldest to newest, then the newcomer. Another order would change who has been coming
        // the longest.
        PeerArrivals arrivals;
        for (const std::string& address : c.before) arrivals.arrived(holderOf(address));
        std::vector<PlaceHolder> places;
        for (const std::string& address : c.places) places.push_back(arrivals.arrived(holderOf(address)));
        const PlaceHolder newcomer = arrivals.arrived(holderOf(c.newcomer));
        EXPECT_EQ(placeThatGivesWay(places, newcomer, std::nullopt), c.givesWay) << c.name;
    }
}

TEST(PeerPlaces, AnAddressIsComingSinceItsFirstRememberedArrival) {
    PeerArrivals arrivals;
    const std::uint64_t first = arrivals.arrived(holderOf("10.0.0.2")).comingSince;
    // Coming all along, among many others: it stays the one coming longest.
    for (std::size_t i = 0; i < 3 * PeerArrivals::remembered; ++i)
        arrivals.arrived(holderOf(i % 100 == 0 ? "10.0.0.2" : "10.0.0." + std::to_string(3 + i % 200)));
    // It came back at every hundredth arrival of the loop, so its first number is carried on
    // although three times the remembered count has passed.
    EXPECT_EQ(arrivals.arrived(holderOf("10.0.0.2")).comingSince, first);
    EXPECT_LT(first, arrivals.arrived(holderOf("10.0.0.3")).comingSince);

    // Gone for longer than the arrivals remembered: new when it comes back.
    const std::uint64_t stayed = arrivals.arrived(holderOf("10.0.0.3")).comingSince;
    for (std::size_t i = 0; i < PeerArrivals::remembered; ++i) arrivals.arrived(holderOf("10.0.0.3"));
    EXPECT_GT(arrivals.arrived(holderOf("10.0.0.2")).comingSince, stayed);
    // The address that filled the memory keeps its number, since it was never absent from the
    // remembered arrivals.
    EXPECT_EQ(arrivals.arrived(holderOf("10.0.0.3")).comingSince, stayed);
}

TEST(PeerPlaces, AHolderIsItsAddressWithoutThePortAndItsPrefix) {
    EXPECT_EQ(holderOf("192.168.1.20").address, "192.168.1.20");
    // An IPv4-mapped IPv6 address is the same holder as the plain IPv4 one, so a peer gains no
    // second identity by changing the form.
    EXPECT_EQ(holderOf("::ffff:192.168.1.20"), holderOf("192.168.1.20"));
    EXPECT_EQ(holderOf("192.168.1.20").prefix, holderOf("192.168.1.200").prefix);
    EXPECT_NE(holderOf("192.168.1.20").prefix, holderOf("192.168.2.20").prefix);
    // The two share their first four groups and differ after them, so they are one network; a
    // different fourth group makes another. Their full addresses stay distinct, as the last check
    // shows.
    EXPECT_EQ(holderOf("2001:db8:0:1::1").prefix, holderOf("2001:db8:0:1:ffff::2").prefix);
    EXPECT_NE(holderOf("2001:db8:0:1::1").prefix, holderOf("2001:db8:0:2::1").prefix);
    EXPECT_NE(holderOf("2001:db8:0:1::1").address, holderOf("2001:db8:0:1:ffff::2").address);
}

}  // namespace peer_places_test
}  // namespace plimsy
