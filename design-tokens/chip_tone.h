// The tone of every chip-shaped control: text colour, fill, outline colour and pattern.
#pragma once

#include <optional>
#include <string_view>

#include "design-tokens/palette.h"

namespace plimsy::PlimsyStyle {

struct ChipTone {
    enum class Case { tinted, bordered, picked, gold, dashed, dashedQuiet };
    Case tone = Case::bordered;
    plimsy::HexColor tint = 0;  // the carried colour; meaningful for `tinted` only

    static ChipTone tinted(plimsy::HexColor colour) { return {Case::tinted, colour & 0xFFFFFF}; }
    static ChipTone of(Case tone) { return {tone, 0}; }

    plimsy::HexColor foreground() const;
    // Only `picked` is filled; every other tone has a clear fill.
    std::optional<plimsy::HexColor> fill() const;
    plimsy::HexColor outline() const;
    bool isDashed() const { return tone == Case::dashed || tone == Case::dashedQuiet; }

    // Same case, and for `tinted` the same colour.
    friend bool operator==(const ChipTone& a, const ChipTone& b) {
        return a.tone == b.tone && (a.tone != Case::tinted || a.tint == b.tint);
    }
};

// A dashed outline draws 4 points and leaves 3 out, from phase 0.
inline constexpr double chipDashOn = 4;
inline constexpr double chipDashOff = 3;

std::string_view rawValue(ChipTone::Case tone);
std::optional<ChipTone::Case> chipToneFromRaw(std::string_view raw);

}  // namespace plimsy::PlimsyStyle
