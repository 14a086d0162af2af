/*
 * Gives each refusal kind its case name, and builds both error types with that name as their
 * message.
 */
#include "people/mirror/mirror_outcome.h"

#include <string>

namespace plimsy {

std::string_view caseName(SyncMacPlacingError::Kind kind) {
    switch (kind) {
        case SyncMacPlacingError::Kind::noKeys:
            return "noKeys";
        case SyncMacPlacingError::Kind::notPlaced:
            return "notPlaced";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a kind added without a name. This return serves only a value outside the enum.
    return "noKeys";
}

// The base is built before kind_, so the name is taken from the parameter, not from the member.
SyncMacPlacingError::SyncMacPlacingError(Kind kind) : Error(std::string(caseName(kind))), kind_(kind) {}

std::string_view caseName(SyncMacEditError::Kind kind) {
    switch (kind) {
        case SyncMacEditError::Kind::noKeys:
            return "noKeys";
        case SyncMacEditError::Kind::notPlaced:
            return "notPlaced";
        case SyncMacEditError::Kind::notOnPhone:
            return "notOnPhone";
        case SyncMacEditError::Kind::phoneNeedsUpdate:
            return "phoneNeedsUpdate";
        case SyncMacEditError::Kind::unknownCrew:
            return "unknownCrew";
        case SyncMacEditError::Kind::smartCrew:
            return "smartCrew";
        case SyncMacEditError::Kind::lastInCrew:
            return "lastInCrew";
        case SyncMacEditError::Kind::blank:
            return "blank";
    }
    return "noKeys";
}

SyncMacEditError::SyncMacEditError(Kind kind) : Error(std::string(caseName(kind))), kind_(kind) {}

}  // namespace plimsy
