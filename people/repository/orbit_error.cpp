/*
 * Gives each error case its name and builds the error, whose what() text is either the supplied
 * text or that name.
 */
#include "people/repository/orbit_error.h"

namespace plimsy {

// There is no default label, so a compiler that warns about unhandled enumerators can point here
// when a Kind is added. The return after the switch is reached only by a value outside the
// enumerators.
std::string_view name(OrbitError::Kind kind) {
    switch (kind) {
        case OrbitError::Kind::unknownPerson:
            return "unknownPerson";
        case OrbitError::Kind::excludedPerson:
            return "excludedPerson";
        case OrbitError::Kind::badHeadStartFile:
            return "badHeadStartFile";
        case OrbitError::Kind::badBenchFile:
            return "badBenchFile";
        case OrbitError::Kind::storage:
            return "storage";
        case OrbitError::Kind::unknownCrew:
            return "unknownCrew";
        case OrbitError::Kind::invalidCrew:
            return "invalidCrew";
        case OrbitError::Kind::noAccess:
            return "noAccess";
        case OrbitError::Kind::noOpenSession:
            return "noOpenSession";
        case OrbitError::Kind::nothingToUndo:
            return "nothingToUndo";
    }
    return "unknownPerson";
}

// The base is initialized before the members, so text is still whole when it is read for what()
// and is moved into text_ only afterwards. unknownPerson("p7") gives "p7"; noAccess() gives
// "noAccess".
OrbitError::OrbitError(Kind kind, std::optional<std::string> text)
    : Error(text ? *text : std::string(name(kind))), kind_(kind), text_(std::move(text)) {}

}  // namespace plimsy
