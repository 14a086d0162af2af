// Kinds, areas and the loud or calm register: the colours chosen by value.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "design-tokens/palette.h"

namespace plimsy::PlimsyStyle {

enum class Kind { city, crew, place, reconnect, duplicates, tag };
inline constexpr std::array<Kind, 6> allKinds{Kind::city,      Kind::crew,       Kind::place,
                                              Kind::reconnect, Kind::duplicates, Kind::tag};

enum class Area { today, orbit, composer, me, plans };
inline constexpr std::array<Area, 5> allAreas{Area::today, Area::orbit, Area::composer, Area::me,
                                              Area::plans};

std::string_view rawValue(Kind kind);
std::string_view rawValue(Area area);
// Exact, case-sensitive match of the raw text; anything else gives nothing.
std::optional<Kind> kindFromRaw(std::string_view raw);
std::optional<Area> areaFromRaw(std::string_view raw);

// The kind's main colour and its lighter partner (the gradient runs from color2 to color).
plimsy::HexColor color(Kind kind);
plimsy::HexColor color2(Kind kind);
plimsy::HexColor color(Area area);

// Loud with a kind, or calm with an area; supplies the accent of a subtree.
struct Register {
    std::variant<Kind, Area> value{Area::today};

    static Register loud(Kind kind) { return Register{kind}; }
    static Register calm(Area area) { return Register{area}; }

    bool isLoud() const { return std::holds_alternative<Kind>(value); }
    plimsy::HexColor accent() const;
    friend bool operator==(const Register&, const Register&) = default;
};

}  // namespace plimsy::PlimsyStyle
