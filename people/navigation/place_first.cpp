/*
 * Tests the landing rules in a fixed order, the first match winning, and stores the first result
 * other than stay, which the strip's visibility then reads.
 */
#include "people/navigation/place_first.h"

namespace plimsy {

Landing PlaceFirst::landing(const PlaceFirstInputs& in) {
    if (in.outsideOpenPending || in.launch == LaunchKind::coldOutside) return Landing::outsideOpen;
    if (in.launch == LaunchKind::warmReturn) return Landing::stay;
    if (in.onboarding) return Landing::onboarding;
    if (in.demo && !in.demoAsksForPlaceFirst) return Landing::openTo;
    if (in.placed >= target) return Landing::openTo;
    if (in.unplaced <= 0 || in.contactsDenied) return Landing::openTo;
    return Landing::placeFirst;
}

void PlaceFirstLaunch::land(const PlaceFirstInputs& inputs) {
    if (landed) return;
    Landing landing = PlaceFirst::landing(inputs);
    // Stay is not stored, so a warm return leaves the launch open for a later call to land it.
    if (landing != Landing::stay) landed = landing;
}

Landing PlaceFirstLaunch::notNow() {
    saidNotNow = true;
    return Landing::home;
}

bool PlaceFirstLaunch::stripShows(int) const {
    return landed == Landing::placeFirst && !saidNotNow;
}

}  // namespace plimsy
