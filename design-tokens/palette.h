// Colour constants of both token namespaces and the helpers over them; no Qt, so
// C++ painting and the QML singletons read the same values.
#pragma once

#include <cstdint>
#include <string>

namespace plimsy {

// A colour constant holds 0xRRGGBB in its low 24 bits; the top byte is ignored everywhere.
using HexColor = std::uint32_t;

// The older, smaller set. The application reads frame, sidebar, goldDeep, lean and drift.
namespace DesignTokens::Hex {
inline constexpr plimsy::HexColor page = 0x211018;
inline constexpr plimsy::HexColor card = 0x2C1A22;
inline constexpr plimsy::HexColor blush = 0x33202A;
inline constexpr plimsy::HexColor line = 0x3D2A34;
inline constexpr plimsy::HexColor lineStrong = 0x8A6B78;
inline constexpr plimsy::HexColor desk = 0x0A0507;
inline constexpr plimsy::HexColor frame = 0x150C10;
inline constexpr plimsy::HexColor sidebar = 0x1B0F15;
inline constexpr plimsy::HexColor ink = 0xFBF0EA;
inline constexpr plimsy::HexColor ink2 = 0xCBB3BD;
inline constexpr plimsy::HexColor dim = 0xA58A94;
inline constexpr plimsy::HexColor rose = 0xFF3EB5;
inline constexpr plimsy::HexColor onRose = 0x1A1015;
inline constexpr plimsy::HexColor gold = 0xF0B25A;
inline constexpr plimsy::HexColor goldDeep = 0xFFC978;
inline constexpr plimsy::HexColor onGold = 0x1A1015;
inline constexpr plimsy::HexColor good = 0x6FB583;
inline constexpr plimsy::HexColor lean = 0xFFC978;
inline constexpr plimsy::HexColor drift = 0x7FA7D6;
inline constexpr plimsy::HexColor gradientA = 0xEC4D8F;
inline constexpr plimsy::HexColor gradientB = 0xE8A94B;
// Colours of the relationship Types; `friend` is a C++ keyword, hence the underscore.
inline constexpr plimsy::HexColor family = 0xEC4D8F;
inline constexpr plimsy::HexColor friend_ = 0xF0B25A;
inline constexpr plimsy::HexColor social = 0xF59E6B;
inline constexpr plimsy::HexColor business = 0x8FB06A;
inline constexpr plimsy::HexColor providers = 0x7FB7C9;
inline constexpr plimsy::HexColor community = 0xD8B8E6;
}  // namespace DesignTokens::Hex

// The current set, used by every styled component.
namespace PlimsyStyle::Hex {
inline constexpr plimsy::HexColor bg = 0x1C1117;
inline constexpr plimsy::HexColor surface = 0x2A1C23;
inline constexpr plimsy::HexColor surface2 = 0x33242C;
inline constexpr plimsy::HexColor raise = 0x3D2C35;
inline constexpr plimsy::HexColor line = 0x3A2A33;
inline constexpr plimsy::HexColor line2 = 0x4D3A44;
inline constexpr plimsy::HexColor text = 0xF7EEF2;
inline constexpr plimsy::HexColor muted = 0xA8939D;
inline constexpr plimsy::HexColor dim = 0x7D6A74;
inline constexpr plimsy::HexColor primary = 0xFF3EB5;
inline constexpr plimsy::HexColor onPrimary = 0x1A0D13;
inline constexpr plimsy::HexColor gold = 0xF0B25A;
inline constexpr plimsy::HexColor good = 0x6FD0A6;
inline constexpr plimsy::HexColor warn = 0xFF8A8A;
inline constexpr plimsy::HexColor sheet = 0x251920;
inline constexpr plimsy::HexColor tilePill = 0x2A1218;
inline constexpr plimsy::HexColor toast = 0x3A2530;
inline constexpr plimsy::HexColor toastLine = 0x5A4250;
inline constexpr plimsy::HexColor grabber = 0x5A4A54;
inline constexpr plimsy::HexColor toggleOff = 0x4A3A44;
inline constexpr plimsy::HexColor kindCity = 0xB88CFF;
inline constexpr plimsy::HexColor kindCity2 = 0xD2B0FF;
inline constexpr plimsy::HexColor kindCrew = 0xFF8A5C;
inline constexpr plimsy::HexColor kindCrew2 = 0xFFB08A;
inline constexpr plimsy::HexColor kindPlace = 0x6FD0A6;
inline constexpr plimsy::HexColor kindPlace2 = 0x9EE6C4;
inline constexpr plimsy::HexColor kindReconnect = 0xF0B25A;
inline constexpr plimsy::HexColor kindReconnect2 = 0xFFD08A;
inline constexpr plimsy::HexColor kindDuplicates = 0xE9D6C8;
inline constexpr plimsy::HexColor kindTag = 0xF4B88F;
inline constexpr plimsy::HexColor kindTag2 = 0xFFD3B3;
inline constexpr plimsy::HexColor areaToday = 0xF0B25A;
inline constexpr plimsy::HexColor areaOrbit = 0xFF6FC8;
inline constexpr plimsy::HexColor areaComposer = 0x8FCBEA;
inline constexpr plimsy::HexColor areaMe = 0xC3B2FF;
// Declared with the tile components; no component reads these seven.
inline constexpr plimsy::HexColor tileInk = 0x1A0712;
inline constexpr plimsy::HexColor kindTagPeople = 0xF4C27A;
inline constexpr plimsy::HexColor kindTagPeople2 = 0xF8D7A6;
inline constexpr plimsy::HexColor kindUnsaved = 0xF6B896;
inline constexpr plimsy::HexColor kindUnsaved2 = 0xFBD6C2;
inline constexpr plimsy::HexColor kindCrewLight = 0xFFAD8D;
inline constexpr plimsy::HexColor kindDuplicatesLight = 0xF0E4DA;
}  // namespace PlimsyStyle::Hex

// The three bytes of a constant, top byte dropped.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
constexpr Rgb rgbOf(plimsy::HexColor value) {
    return {static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>(value & 0xFF)};
}

// "#RRGGBB": six upper-case, zero-padded hexadecimal digits of the low 24 bits.
std::string hexString(plimsy::HexColor value);

// Contrast ratio of two constants, (lighter + 0.05) / (darker + 0.05), from the relative
// luminance with the 0.03928 linearisation threshold; symmetric and at least 1.
double contrast(plimsy::HexColor a, plimsy::HexColor b);

// Relative luminance of a constant, between 0 and 1.
double relativeLuminance(plimsy::HexColor value);

}  // namespace plimsy
