// Where a launch lands: what an outside request asked for, the onboarding, the strip that asks
// the user to place the first people, the chosen opening place, or staying put.
#pragma once

#include <compare>
#include <optional>

namespace plimsy {

enum class LaunchKind { coldIcon, coldOutside, warmReturn };

enum class Landing { outsideOpen, onboarding, placeFirst, openTo, stay, home };

struct PlaceFirstInputs {
    LaunchKind launch = LaunchKind::coldIcon;
    bool outsideOpenPending = false;
    int placed = 0;
    int unplaced = 0;
    bool contactsDenied = false;
    bool onboarding = false;
    bool demo = false;
    bool demoAsksForPlaceFirst = false;

    auto operator<=>(const PlaceFirstInputs&) const = default;
};

namespace PlaceFirst {

// Placed people from which launches no longer land on the strip.
inline constexpr int target = 30;
// The launch argument with which a demonstration run asks for the strip.
inline constexpr const char* demoArgument = "PlimsyDemoPlaceFirst";

Landing landing(const PlaceFirstInputs& inputs);

}  // namespace PlaceFirst

// The landing state of one launch: it lands once, and a warm return never lands.
struct PlaceFirstLaunch {
    std::optional<Landing> landed;
    bool saidNotNow = false;

    void land(const PlaceFirstInputs& inputs);
    // Dismisses the strip; gives the landing to go to instead.
    Landing notNow();
    // The strip stays up for the rest of the launch once shown, whatever the count.
    bool stripShows(int placed) const;

    auto operator<=>(const PlaceFirstLaunch&) const = default;
};

}  // namespace plimsy
