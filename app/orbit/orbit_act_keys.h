// The act door's keys of the placing acts, the same on the grid, the map, the card and the
// LinkedIn table: a key names the act and whom and which Type it is on.
#pragma once

#include <string>

#include "app/core/act_door.h"
#include "people/model/placement.h"

namespace plimsy {

struct OrbitActKeys {
    static ActDoor::Key line(const char* act, const std::string& row, Layer layer);
    // A ring set names the ring too: a second click on the same stop is the same act, a click on
    // another stop meanwhile is the user's next choice, written after the first.
    static ActDoor::Key ring(const std::string& row, Layer layer, Ring ring);
    static ActDoor::Key undo();
};

}  // namespace plimsy
