/*
 * Builds the act door's keys by joining a subject with "|", from the row outwards.
 */
#include "app/orbit/orbit_act_keys.h"

namespace plimsy {

ActDoor::Key OrbitActKeys::line(const char* act, const std::string& row, Layer layer) {
    return {act, row + "|" + std::string(rawValue(layer))};
}

ActDoor::Key OrbitActKeys::ring(const std::string& row, Layer layer, Ring ring) {
    // Extends the line key, so row, layer and ring end up as "row|layer|ring".
    ActDoor::Key key = line("placing.ring", row, layer);
    key.subject += "|" + std::string(rawValue(ring));
    return key;
}

ActDoor::Key OrbitActKeys::undo() {
    return {"placing.undo", "people"};
}

}  // namespace plimsy
