// Which place among those of peers that proved nothing gives way to a newcomer.
#include "local-sync/peer_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plimsy {
namespace peer_places_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(PeerPlaces, TheAddressHoldingTheMostGivesWayAndAYoungPlaceOfOneIsKept) {
    const Clock::time_point now = Clock::now();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::chrono::milliseconds>> places;  // address, age; oldest first
        std::string newcomer;
        std::optional<std::size_t> givesWay;
    };
    const std::vector<Case> cases{
        {"the flood's own oldest, whoever comes",
         {{"10.0.0.9", 500ms}, {"10.0.0.2", 400ms}, {"10.0.0.9", 300ms}, {"10.0.0.9", 1ms}},
         "10.0.0.9",
         0},
        {"a phone pushes out the flood's oldest, not the older phone",
         {{"10.0.0.2", 500ms}, {"10.0.0.9", 400ms}, {"10.0.0.9", 1ms}},
         "10.0.0.3",
         1},
        {"one address: its oldest, young or not", {{"10.0.0.9", 2ms}, {"10.0.0.9", 1ms}}, "10.0.0.9", 0},
        {"one place each: the oldest once no longer young",
         {{"10.0.0.2", 1500ms}, {"10.0.0.3", 1ms}},
         "10.0.0.4",
         0},
        {"one place each, all young: the newcomer is turned away",
         {{"10.0.0.2", 900ms}, {"10.0.0.3", 1ms}},
         "10.0.0.4",
         std::nullopt},
        {"a second place of one address against one each: its own oldest",
         {{"10.0.0.2", 900ms}, {"10.0.0.3", 800ms}},
         "10.0.0.3",
         1},
    };
    for (const Case& c : cases) {
        std::vector<PeerPlace> places;
        for (const auto& [address, age] : c.places) places.push_back(PeerPlace{address, now - age});
        EXPECT_EQ(placeThatGivesWay(places, c.newcomer, now, 1s), c.givesWay) << c.name;
    }
}

TEST(PeerPlaces, AnAddressIsCountedWithoutItsPort) {
    const auto v4 = SyncEndpoint::hostPort(*SyncIPv4Address::parse("192.168.1.20"), 50000);
    const auto mapped = SyncEndpoint::hostPort(*SyncIPv6Address::parse("::ffff:192.168.1.20"), 50001);
    EXPECT_EQ(placeAddressOf(v4), "192.168.1.20");
    EXPECT_EQ(placeAddressOf(mapped), "192.168.1.20");
}

}  // namespace peer_places_test
}  // namespace plimsy
