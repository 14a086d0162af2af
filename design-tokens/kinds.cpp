/*
 * Turns kinds and areas into raw texts and colours, and raw texts back into values. Names are read
 * by enumerator position, and the reverse lookups scan the list of values and compare through
 * rawValue, so each text is spelled once. A register's accent ends in the same colour switches.
 */
#include "design-tokens/kinds.h"

namespace plimsy::PlimsyStyle {

namespace {
// The order must match the enumerators of Kind, because rawValue uses the value as the index.
constexpr std::array<std::string_view, 6> kindNames{"city",      "crew",       "place",
                                                    "reconnect", "duplicates", "tag"};
// Same rule for Area: a new area needs its name at the matching position.
constexpr std::array<std::string_view, 5> areaNames{"today", "orbit", "composer", "me", "plans"};
}  // namespace

std::string_view rawValue(Kind kind) {
    return kindNames[static_cast<std::size_t>(kind)];
}
std::string_view rawValue(Area area) {
    return areaNames[static_cast<std::size_t>(area)];
}

std::optional<Kind> kindFromRaw(std::string_view raw) {
    for (Kind kind : allKinds) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

std::optional<Area> areaFromRaw(std::string_view raw) {
    for (Area area : allAreas) {
        if (rawValue(area) == raw) return area;
    }
    return std::nullopt;
}

plimsy::HexColor color(Kind kind) {
    switch (kind) {
        case Kind::city:
            return Hex::kindCity;
        case Kind::crew:
            return Hex::kindCrew;
        case Kind::place:
            return Hex::kindPlace;
        case Kind::reconnect:
            return Hex::kindReconnect;
        case Kind::duplicates:
            return Hex::kindDuplicates;
        case Kind::tag:
            return Hex::kindTag;
    }
    // Reached only by a value outside the enumerators.
    return Hex::kindCity;
}

plimsy::HexColor color2(Kind kind) {
    switch (kind) {
        case Kind::city:
            return Hex::kindCity2;
        case Kind::crew:
            return Hex::kindCrew2;
        case Kind::place:
            return Hex::kindPlace2;
        case Kind::reconnect:
            return Hex::kindReconnect2;
        case Kind::duplicates:
            // Duplicates has no second colour here, so both ends of its gradient are equal.
            return Hex::kindDuplicates;
        case Kind::tag:
            return Hex::kindTag2;
    }
    return Hex::kindCity2;
}

plimsy::HexColor color(Area area) {
    switch (area) {
        case Area::today:
            return Hex::areaToday;
        case Area::orbit:
            return Hex::areaOrbit;
        case Area::composer:
            return Hex::areaComposer;
        case Area::me:
            return Hex::areaMe;
        // Plans has no constant of its own: it takes the colour of kind city.
        case Area::plans:
            return Hex::kindCity;
    }
    return Hex::areaToday;
}

plimsy::HexColor Register::accent() const {
    // The generic lambda is instantiated for Kind and for Area, and overload resolution picks the
    // matching color(). Calm plans and loud city both give 0xB88CFF, yet the two registers compare
    // unequal.
    return std::visit([](auto carried) { return color(carried); }, value);
}

}  // namespace plimsy::PlimsyStyle
