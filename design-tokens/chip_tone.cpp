/*
 * Maps each chip tone to its text, fill and outline colours, and converts tones to and from their
 * raw names. Only the tinted case uses the tint stored in the value; the others take fixed palette
 * colours.
 */
#include "design-tokens/chip_tone.h"

#include <array>

namespace plimsy::PlimsyStyle {

namespace {
// The order must follow ChipTone::Case, because positions are cast to cases and back.
constexpr std::array<std::string_view, 6> toneNames{"tinted", "bordered", "picked",
                                                    "gold",   "dashed",   "dashedQuiet"};
}

plimsy::HexColor ChipTone::foreground() const {
    switch (tone) {
        case Case::tinted:
            return tint;
        case Case::bordered:
        case Case::dashedQuiet:
            return Hex::text;
        case Case::picked:
            return Hex::onPrimary;
        case Case::gold:
        case Case::dashed:
            return Hex::gold;
    }
    // Reached only when tone holds a value outside the listed cases.
    return Hex::text;
}

std::optional<plimsy::HexColor> ChipTone::fill() const {
    if (tone == Case::picked) return Hex::primary;
    return std::nullopt;
}

plimsy::HexColor ChipTone::outline() const {
    switch (tone) {
        case Case::tinted:
            return tint;
        case Case::bordered:
        case Case::dashedQuiet:
            return Hex::line2;
        case Case::picked:
            // Same colour as the fill, so a picked chip shows no separate edge.
            return Hex::primary;
        case Case::gold:
        case Case::dashed:
            return Hex::gold;
    }
    return Hex::line2;
}

std::string_view rawValue(ChipTone::Case tone) {
    return toneNames[static_cast<std::size_t>(tone)];
}

std::optional<ChipTone::Case> chipToneFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < toneNames.size(); ++i) {
        if (toneNames[i] == raw) return static_cast<ChipTone::Case>(i);
    }
    return std::nullopt;
}

}  // namespace plimsy::PlimsyStyle
