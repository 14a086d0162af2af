// The people store's two exception lists beside the placements: people the user marked as no
// longer living, and people the user put on the reconnect list by hand. Both are kept by
// contact key, so they survive a rebuild of the person ids.
#pragma once

#include <string>
#include <vector>

#include "people/repository/orbit_entries.h"

namespace plimsy {

class PlaceExceptionsRepository {
public:
    virtual ~PlaceExceptionsRepository() = default;

    // Marks or unmarks the person as no longer living. unknownPerson.
    virtual void setNoLongerLiving(const std::string& personID, bool on) = 0;
    // The marked people who still have a card, by name (case aside), then id.
    virtual std::vector<NotPlacedEntry> notPlaced() = 0;
    // Puts the person on the reconnect list by hand, once. unknownPerson.
    virtual void addToReconnectByHand(const std::string& personID) = 0;
    // Takes the person off it; never fails.
    virtual void removeFromReconnectByHand(const std::string& personID) = 0;
    // The listed people who can still be listed, in the order they were added.
    virtual std::vector<std::string> reconnectByHand() = 0;
};

}  // namespace plimsy
