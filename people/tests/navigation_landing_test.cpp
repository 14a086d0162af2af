// Where a launch lands, and the place-first strip within one launch.
#include "people/navigation/place_first.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace navigation_landing_test {

// Sets only the two counts; the launch kind and all the flags keep their defaults, which the first
// rows below rely on as a plain launch.
PlaceFirstInputs icon(int placed, int unplaced) {
    PlaceFirstInputs in;
    in.placed = placed;
    in.unplaced = unplaced;
    return in;
}

TEST(PlaceFirst, LandingRules) {
    struct Case {
        const char* what;
        PlaceFirstInputs in;
        Landing expected;
    };
    // Takes the inputs by value, so each row changes its own copy.
    auto with = [](PlaceFirstInputs in, auto change) {
        change(in);
        return in;
    };
    // The rows fix the precedence. Something opened from outside wins over onboarding and over a
    // warm return, and a warm return without it stays put. Place-first then needs people left to
    // place, contacts not denied and fewer than 30 placed. A demo skips it unless it asks, and
    // even then the target of 30 still applies.
    const Case cases[] = {
        {"few placed", icon(12, 200), Landing::placeFirst},
        {"target reached", icon(30, 200), Landing::openTo},
        {"nothing to place", icon(0, 0), Landing::openTo},
        {"contacts denied", with(icon(0, 10), [](auto& i) { i.contactsDenied = true; }), Landing::openTo},
        {"outside over onboarding",
         with(icon(0, 10), [](auto& i) { i.launch = LaunchKind::coldOutside, i.onboarding = true; }),
         Landing::outsideOpen},
        {"warm with pending",
         with(icon(0, 10), [](auto& i) { i.launch = LaunchKind::warmReturn, i.outsideOpenPending = true; }),
         Landing::outsideOpen},
        {"warm", with(icon(0, 10), [](auto& i) { i.launch = LaunchKind::warmReturn; }), Landing::stay},
        {"onboarding", with(icon(0, 10), [](auto& i) { i.onboarding = true; }), Landing::onboarding},
        {"demo", with(icon(0, 10), [](auto& i) { i.demo = true; }), Landing::openTo},
        {"demo asks", with(icon(0, 10), [](auto& i) { i.demo = i.demoAsksForPlaceFirst = true; }),
         Landing::placeFirst},
        {"demo asks, target reached",
         with(icon(30, 10), [](auto& i) { i.demo = i.demoAsksForPlaceFirst = true; }), Landing::openTo},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceFirst::landing(c.in), c.expected) << c.what;
}

TEST(PlaceFirst, OneLaunchLandsOnce) {
    PlaceFirstLaunch launch;
    PlaceFirstInputs warm = icon(0, 10);
    warm.launch = LaunchKind::warmReturn;
    // A warm return is not a landing, so the slot stays empty and the next call can still decide.
    launch.land(warm);
    EXPECT_EQ(launch.landed, std::nullopt);

    launch.land(icon(0, 10));
    // On its own, 40 placed would land on openTo. The first real landing is kept, so this second
    // call changes nothing.
    launch.land(icon(40, 10));
    EXPECT_EQ(launch.landed, Landing::placeFirst);
    EXPECT_TRUE(launch.stripShows(45));  // stays up once the target is reached
    // Declining sends the user home and retires the strip for the rest of the launch, even with
    // nobody placed.
    EXPECT_EQ(launch.notNow(), Landing::home);
    EXPECT_FALSE(launch.stripShows(0));
}

}  // namespace navigation_landing_test
}  // namespace plimsy
